#pragma once
// Window scroll bars (WS_VSCROLL, WS_HSCROLL) and the scroll codes, with the
// platform's documented values so that a script's SendMessage keeps its
// meaning.
//
// A window's bars lie in its non-client area, inside its edge: the vertical
// one along the right (SM_CXVSCROLL wide), the horizontal one along the
// bottom (SM_CYHSCROLL high), the square where both meet left empty; the
// client area is what remains. The window system tracks presses on them:
// arrows and the track send WM_VSCROLL / WM_HSCROLL (wParam low word an SB_
// code, lParam null) at once and again while the button is held (after
// kScrollFirstDelayMs, then every kScrollRepeatMs, by a window timer with id
// kScrollTimerId); dragging the thumb sends SB_THUMBTRACK with the new
// position in the high word at every move and SB_THUMBPOSITION at the
// release; every press ends with SB_ENDSCROLL. The bars never move
// themselves: the window sets the new position (SetScrollPos/SetScrollInfo).

#include "platform/core/WinTypes.h"

// Which bar (nBar of the calls below).
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2  // scroll-bar controls: none exist, calls with it fail
#define SB_BOTH 3

// Low word of WM_HSCROLL / WM_VSCROLL.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// SCROLLINFO::fMask
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;  // GetScrollInfo only: the dragged thumb's position while a drag runs, else nPos
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

namespace sarvo {
// Id of the window timer that repeats a held arrow or track press. The timer
// calls the window system directly (a timer procedure): the window's own
// procedure never sees its WM_TIMER.
constexpr UINT_PTR kScrollTimerId = 0xFFFF5C01;
constexpr UINT kScrollFirstDelayMs = 250;
constexpr UINT kScrollRepeatMs = 50;
}  // namespace sarvo

// A bar starts with range 0..100, page 0, position 0. The page is kept within
// 0..nMax - nMin + 1 and the position within nMin..nMax - max(nPage - 1, 0).
// A range the page covers whole (nothing to scroll) hides the bar, or with
// SIF_DISABLENOSCROLL shows it disabled (arrows greyed, no thumb); a range with
// something to scroll shows it. Showing or hiding a bar changes the window's
// WS_VSCROLL / WS_HSCROLL style and client area and sends WM_SIZE.
// Returns the new position.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
// Returns the previous position (0 on failure).
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
// SB_HORZ, SB_VERT or SB_BOTH.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
