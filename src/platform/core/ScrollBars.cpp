// Window scroll bars: their calls, their geometry, their painting and the
// tracking of a press on one.

#include "platform/core/ScrollBars.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/WinApi.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/sys/SystemMetrics.h"

using sarvo::core::ScrollBarState;
using sarvo::core::ScrollLayout;
using sarvo::core::ScrollPart;
using sarvo::core::Window;
using sarvo::core::WindowSystem;

namespace {

WindowSystem& ws() { return WindowSystem::Get(); }

// Shortest thumb drawn for a page that is small against the range.
constexpr int kMinThumb = 8;

// The calls that change a bar go through this and so work just on windows of the calling thread.
// GetScrollInfo and GetScrollPos look the window up directly and also read those of other threads.
Window* Own(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return nullptr;
    return w;
}

bool IsBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }
DWORD StyleOf(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// How far the position can move: nMax - nMin less the page beyond its first line.
int64_t Span(const ScrollBarState& s)
{
    // Range 0 to 99 with page 10 gives 99 - 9 = 90; pages 0 and 1 both give 99. Computed in 64
    // bits because max - min can exceed an int.
    return int64_t{s.max} - s.min - std::max<int64_t>(int64_t{s.page} - 1, 0);
}

// The last position still shows a full page: with range 0 to 99 and page 10 it is 90, showing 90
// to 99.
int MaxPos(const ScrollBarState& s) { return static_cast<int>(s.min + std::max<int64_t>(Span(s), 0)); }

void Clamp(ScrollBarState& s)
{
    // The page is limited before the position because MaxPos depends on it. With range 0 to 99 a
    // page of 500 becomes 100, which leaves no span and puts pos at min.
    const int64_t room = std::max<int64_t>(int64_t{s.max} - s.min + 1, 0);
    if (s.page > room)
        s.page = static_cast<UINT>(room);
    s.pos = std::clamp(s.pos, s.min, std::max(s.min, MaxPos(s)));
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The bar's area in window coordinates as a frame invalidation.
void InvalidateBar(Window* w, int bar)
{
    const RECT r = sarvo::core::LayoutScrollBar(w, bar).bar;
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    CRgn area;
    area.SetRectRgn(&r);
    // The bar lies outside the client area, and without RDW_FRAME Invalidate would cut it away.
    ws().Paint().Invalidate(w, &area, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// Shows or hides bars by their style bits; the client area changes with them.
void SetShown(Window* w, DWORD bits, bool show)
{
    const DWORD old = w->style;
    w->style = show ? (w->style | bits) : (w->style & ~bits);
    // Leaves early when no bit changes, so repeated SetScrollInfo calls do not recalculate the
    // frame each time.
    if (w->style == old)
        return;
    ws().Paint().Invalidate(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    // Position, size and order stay; SWP_FRAMECHANGED alone asks for a new client area. Window
    // code may run during this, so callers have to check that the window still lives.
    sarvo::core::ApplyWindowPos(w, nullptr, 0, 0, 0, 0,
                                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, false);
}

void TrackTimer(HWND hwnd, UINT, UINT_PTR, DWORD) { ws().Input().Scroll().OnTimer(hwnd); }

UINT CodeOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    // Thumb and None end up here, but Begin and OnTimer deal with both before asking for a code.
    default: return SB_ENDSCROLL;
    }
}

}  // namespace

namespace sarvo::core {

// Painting, hit testing and dragging all take their rectangles from here, in window coordinates,
// so they agree on where the parts are. A bar not in the style gives empty rectangles throughout;
// a disabled, unscrollable or very short one keeps its arrows but has no thumb.
ScrollLayout LayoutScrollBar(const Window* w, int bar)
{
    ScrollLayout out;
    if (!IsBar(bar) || !(w->style & StyleOf(bar)))
        return out;
    const bool vertical = bar == SB_VERT;
    const int e = w->Edge();
    const RECT in{e, e, std::max(e, w->Width() - e), std::max(e, w->Height() - e)};
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    RECT r;
    // With both bars shown each stops short of the other, leaving the square that ScrollCorner
    // returns.
    if (vertical)
        r = RECT{in.right - cx, in.top, in.right, in.bottom - ((w->style & WS_HSCROLL) ? cy : 0)};
    else
        r = RECT{in.left, in.bottom - cy, in.right - ((w->style & WS_VSCROLL) ? cx : 0), in.bottom};
    // In a window smaller than a bar, the bar shrinks to the room inside the edge and never turns
    // inside out.
    r.left = std::max(r.left, in.left);
    r.top = std::max(r.top, in.top);
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    out.bar = r;

    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    // Two arrows never take more than the bar: at length 20 a 17 pixel arrow is cut to 10, and no
    // track remains.
    const int arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
    // Positions along the bar become rectangles across it.
    auto along = [&](int from, int to) {
        return vertical ? RECT{r.left, r.top + from, r.right, r.top + to} : RECT{r.left + from, r.top, r.left + to, r.bottom};
    };
    out.lineUp = along(0, arrow);
    out.lineDown = along(length - arrow, length);

    const ScrollBarState& s = w->scroll[bar];
    const int64_t span = Span(s);
    const int track = length - 2 * arrow;
    // Also guarantees a span above zero for the division below.
    if (s.disabled || span <= 0 || track < kMinThumb)
        return out;
    // The thumb is to the track what the page is to the range: track 100, range 0 to 99 and page
    // 10 give 10 pixels. Page 1 would give 1 and is raised to kMinThumb. Without a page the
    // system's thumb size is used, which may not fit the track.
    int64_t thumb = s.page == 0 ? GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB)
                                : std::max<int64_t>(int64_t{track} * s.page / (int64_t{s.max} - s.min + 1), kMinThumb);
    if (thumb > track)
        return out;
    // During a drag the thumb shows trackPos, so it follows the pointer even if the window does
    // not update pos. The clamp covers a range that changed in the middle of the drag.
    const int shown = std::clamp(s.tracking ? s.trackPos : s.pos, s.min, MaxPos(s));
    // With 90 pixels of free track, a span of 90 and position 45 above min, the thumb starts 45
    // pixels past the arrow.
    const int64_t offset = (track - thumb) * (int64_t{shown} - s.min) / span;
    out.thumb = along(arrow + static_cast<int>(offset), arrow + static_cast<int>(offset + thumb));
    return out;
}

RECT ScrollCorner(const Window* w)
{
    // A single bar runs the full length of its side, so there is no corner to fill.
    if ((w->style & (WS_VSCROLL | WS_HSCROLL)) != (WS_VSCROLL | WS_HSCROLL))
        return RECT{};
    const RECT v = LayoutScrollBar(w, SB_VERT).bar;
    const RECT h = LayoutScrollBar(w, SB_HORZ).bar;
    return RECT{v.left, h.top, v.right, h.bottom};
}

ScrollPart ScrollPartAt(const Window* w, int bar, POINT p)
{
    const ScrollLayout l = LayoutScrollBar(w, bar);
    // A disabled bar has no part to press, though ScrollHitCode still reports the point as on the
    // bar.
    if (!Contains(l.bar, p) || w->scroll[bar].disabled)
        return ScrollPart::None;
    if (Contains(l.lineUp, p))
        return ScrollPart::LineUp;
    if (Contains(l.lineDown, p))
        return ScrollPart::LineDown;
    // Without a thumb the track has no before or after, so a press there does nothing.
    if (l.thumb.right <= l.thumb.left)
        return ScrollPart::None;
    if (Contains(l.thumb, p))
        return ScrollPart::Thumb;
    const bool before = bar == SB_VERT ? p.y < l.thumb.top : p.x < l.thumb.left;
    return before ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int ScrollHitCode(const Window* w, POINT p)
{
    if (Contains(LayoutScrollBar(w, SB_VERT).bar, p))
        return HTVSCROLL;
    if (Contains(LayoutScrollBar(w, SB_HORZ).bar, p))
        return HTHSCROLL;
    return HTNOWHERE;
}

void PaintScrollBars(Window* w)
{
    if (!(w->style & (WS_VSCROLL | WS_HSCROLL)))
        return;
    HDC hdc = GetWindowDC(w->handle);
    CDC* dc = CDC::FromHandle(hdc);
    // Even if no drawing object is found, the context is released below.
    if (dc) {
        const ScrollTracker& tracker = ws().Input().Scroll();
        for (int bar : {SB_VERT, SB_HORZ}) {
            const ScrollLayout l = LayoutScrollBar(w, bar);
            if (l.bar.right <= l.bar.left || l.bar.bottom <= l.bar.top)
                continue;
            CSystemLook::ScrollBarLook look;
            look.bar = l.bar;
            look.lineUp = l.lineUp;
            look.lineDown = l.lineDown;
            look.thumb = l.thumb;
            look.vertical = bar == SB_VERT;
            look.disabled = w->scroll[bar].disabled;
            // A dragged thumb is not drawn pressed: PressedPart answers None for it.
            switch (tracker.PressedPart(w, bar)) {
            case ScrollPart::LineUp: look.pressed = CSystemLook::ScrollLineUp; break;
            case ScrollPart::LineDown: look.pressed = CSystemLook::ScrollLineDown; break;
            case ScrollPart::PageUp: look.pressed = CSystemLook::ScrollPageUp; break;
            case ScrollPart::PageDown: look.pressed = CSystemLook::ScrollPageDown; break;
            default: break;
            }
            CSystemLook::DrawScrollBar(*dc, look);
        }
        const RECT corner = ScrollCorner(w);
        if (corner.right > corner.left && corner.bottom > corner.top)
            dc->FillSolidRect(&corner, GetSysColor(COLOR_BTNFACE));
    }
    ReleaseDC(w->handle, hdc);
}

// ---------------------------------------------------------------- tracking

void ScrollTracker::Begin(Window* w, int hitCode, POINT screen)
{
    // One press at a time: while m_hwnd is set, a second Begin is ignored.
    if (m_hwnd || (hitCode != HTVSCROLL && hitCode != HTHSCROLL))
        return;
    if (!(GetKeyState(VK_LBUTTON) & 0x8000))
        return;  // the press is already over
    const int bar = hitCode == HTVSCROLL ? SB_VERT : SB_HORZ;
    const POINT o = w->WindowOriginOnScreen();
    const POINT p{screen.x - o.x, screen.y - o.y};
    const ScrollPart part = ScrollPartAt(w, bar, p);
    if (part == ScrollPart::None)
        return;
    m_hwnd = w->handle;
    m_bar = bar;
    m_part = part;
    m_over = true;
    m_pointer = p;
    m_top = w->TopLevel()->handle;
    // The top-level window captures the mouse, so moves and the release still arrive when the
    // pointer leaves it.
    ws().Display().CaptureMouse(m_top, true);
    if (part == ScrollPart::Thumb) {
        const RECT thumb = LayoutScrollBar(w, bar).thumb;
        // The pointer's distance into the thumb, such as 6 for a press at 46 on a thumb starting
        // at 40. OnMouse subtracts it, so the thumb does not jump to the pointer.
        m_grab = bar == SB_VERT ? p.y - thumb.top : p.x - thumb.left;
        ScrollBarState& s = w->scroll[bar];
        s.trackPos = s.pos;
        s.tracking = true;
        Repaint();
        return;
    }
    Repaint();
    // Started before the first step is sent: that handler may end the press or destroy the window,
    // and a timer set afterwards would outlive the tracking.
    SetTimer(m_hwnd, kScrollTimerId, kScrollFirstDelayMs, TrackTimer);
    Send(CodeOf(part), 0);
}

void ScrollTracker::OnMouse(const BackendEvent& e)
{
    Window* w = ws().Live(m_hwnd);
    // The window went away during the press, so the state is dropped without sending anything.
    if (!w) {
        End(false);
        return;
    }
    const POINT o = w->WindowOriginOnScreen();
    m_pointer = POINT{e.screen.x - o.x, e.screen.y - o.y};
    if (e.type == BackendEvent::MouseMove || e.type == BackendEvent::MouseUp) {
        if (m_part == ScrollPart::Thumb) {
            ScrollBarState& s = w->scroll[m_bar];
            const ScrollLayout l = LayoutScrollBar(w, m_bar);
            const bool vertical = m_bar == SB_VERT;
            const int start = vertical ? l.lineUp.bottom : l.lineUp.right;
            const int thumb = vertical ? l.thumb.bottom - l.thumb.top : l.thumb.right - l.thumb.left;
            // The free track, the same length LayoutScrollBar spreads the positions over. The
            // distance moved is clamped to it, so the thumb stops at the arrows.
            const int room = (vertical ? l.lineDown.top : l.lineDown.left) - start - thumb;
            const int at = std::clamp((vertical ? m_pointer.y : m_pointer.x) - m_grab - start, 0, std::max(room, 0));
            // The reverse of the offset in LayoutScrollBar: 30 of 90 free pixels with span 180
            // give (5400 + 45) / 90 = 60, and position 60 is drawn at 90 * 60 / 180 = 30 again.
            const int64_t span = Span(s);
            // Rounded to the nearest position, so that the thumb follows the pointer both ways alike.
            const int pos = room > 0 && span > 0 ? static_cast<int>(s.min + (int64_t{at} * span + room / 2) / room) : s.min;
            if (pos != s.trackPos) {
                // Stored before sending, so a handler that calls GetScrollInfo with SIF_TRACKPOS
                // reads the full new value. The handler may also destroy the window, so w is not
                // used after Send.
                s.trackPos = pos;
                Repaint();
                Send(SB_THUMBTRACK, pos);
            }
        } else {
            const bool over = ScrollPartAt(w, m_bar, m_pointer) == m_part;
            // Sliding off the pressed part takes its pressed look away and sliding back restores
            // it; the press itself lasts until the button is released.
            if (over != m_over) {
                m_over = over;
                Repaint();
            }
        }
    }
    // Comes after the position update above, so the final position includes the point of release.
    if (e.type == BackendEvent::MouseUp && e.button == MouseButton::Left)
        End(true);
}

void ScrollTracker::OnTimer(HWND hwnd)
{
    // A timer left from another window or an earlier press is stopped here rather than sending
    // steps.
    if (hwnd != m_hwnd || m_part == ScrollPart::Thumb) {
        KillTimer(hwnd, kScrollTimerId);
        return;
    }
    Window* w = ws().Live(m_hwnd);
    if (!w) {
        End(false);
        return;
    }
    // Setting the same id again replaces the timer, so the first delay gives way to the repeat
    // interval. It is done before sending, as the handler may end the press.
    SetTimer(m_hwnd, kScrollTimerId, kScrollRepeatMs, TrackTimer);
    // A page press stops once the thumb has reached the pointer; it goes on
    // if the pointer moves on past it.
    const bool over = ScrollPartAt(w, m_bar, m_pointer) == m_part;
    if (over != m_over) {
        m_over = over;
        Repaint();
    }
    // Off the part no step is sent, but the timer runs on, so scrolling resumes when the pointer
    // returns.
    if (m_over)
        Send(CodeOf(m_part), 0);
}

ScrollPart ScrollTracker::PressedPart(const Window* w, int bar) const
{
    if (w->handle != m_hwnd || bar != m_bar || !m_over || m_part == ScrollPart::Thumb)
        return ScrollPart::None;
    return m_part;
}

void ScrollTracker::WindowGone(Window* w)
{
    if (w->handle != m_hwnd)
        return;
    // Not End, which could still send messages to a window that is going away.
    Reset();  // its timers and paints go with it
}

void ScrollTracker::Reset()
{
    m_hwnd = nullptr;
    m_part = ScrollPart::None;
    m_over = false;
    // The display's capture is released only when no window holds the mouse through the input
    // state; otherwise that window would lose it.
    if (ws().HasDisplay() && !ws().Input().Capture())
        ws().Display().CaptureMouse(m_top, false);
    m_top = nullptr;
}

void ScrollTracker::End(bool release)
{
    // Copied before Reset clears them. Resetting first means that handlers called below find no
    // press in progress and can start a new one.
    const HWND hwnd = m_hwnd;
    const int bar = m_bar;
    const ScrollPart part = m_part;
    Reset();
    Window* w = ws().Live(hwnd);
    if (!w)
        return;
    KillTimer(hwnd, kScrollTimerId);
    ScrollBarState& s = w->scroll[bar];
    const bool thumb = part == ScrollPart::Thumb && s.tracking;
    // Read before the messages, as s goes with the window if a handler destroys it.
    const int trackPos = s.trackPos;
    // From here the thumb is laid out from pos again, so it springs back unless the window takes
    // over the dragged position.
    s.tracking = false;
    InvalidateBar(w, bar);
    // A cancelled press ends without SB_THUMBPOSITION or SB_ENDSCROLL.
    if (!release)
        return;
    const UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    if (thumb)
        SendMessage(hwnd, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(trackPos)), 0);
    // The handler of SB_THUMBPOSITION may have destroyed the window.
    if (IsWindow(hwnd))
        SendMessage(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

void ScrollTracker::Repaint() const
{
    if (Window* w = ws().Live(m_hwnd))
        InvalidateBar(w, m_bar);
}

void ScrollTracker::Send(UINT code, int pos) const
{
    // The message has 16 bits for the position: 70000 arrives as 4464. The zero lParam marks a
    // window's own bar as opposed to a scroll bar control.
    SendMessage(m_hwnd, m_bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

}  // namespace sarvo::core

// ---------------------------------------------------------------- calls

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    Window* w = Own(hwnd);
    if (!w || !info || !IsBar(bar))
        return 0;
    ScrollBarState& s = w->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        s.min = info->nMin;
        // A maximum below the minimum is raised to it, which leaves a single position.
        s.max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        s.page = info->nPage;
    if (info->fMask & SIF_POS)
        s.pos = info->nPos;
    // Runs after all fields are in, so a position is judged against the range and page given with
    // it. Range 0 to 99, page 10 and position 95 end at 90, which is also what is returned.
    Clamp(s);
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        const bool scrollable = Span(s) > 0;
        // Decided only when range or page is given, so setting a position alone never shows, hides
        // or disables the bar. With SIF_DISABLENOSCROLL an unscrollable bar stays visible but
        // disabled; without it the bar is hidden.
        s.disabled = !scrollable && (info->fMask & SIF_DISABLENOSCROLL);
        SetShown(w, StyleOf(bar), scrollable || s.disabled);
        // Changing the frame can run window code that destroys the window, after which w and s
        // must not be touched.
        if (!ws().Live(hwnd))
            return 0;
    }
    if (redraw)
        InvalidateBar(w, bar);
    return s.pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    Window* w = ws().Live(hwnd);
    // A mask that asks for none of the known fields fails and writes nothing.
    if (!w || !info || !IsBar(bar) || !(info->fMask & SIF_ALL))
        return FALSE;
    const ScrollBarState& s = w->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s.page;
    if (info->fMask & SIF_POS)
        info->nPos = s.pos;
    // Without a drag this equals the current position.
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s.tracking ? s.trackPos : s.pos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    Window* w = Own(hwnd);
    if (!w || !IsBar(bar))
        return 0;
    // Read first, since the caller gets the previous position back. The new one may be clamped by
    // SetScrollInfo.
    const int old = w->scroll[bar].pos;
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    Window* w = ws().Live(hwnd);
    // A missing window or bar also gives 0, which cannot be told apart from position 0.
    return w && IsBar(bar) ? w->scroll[bar].pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = minPos;
    si.nMax = maxPos;
    // The window and bar are checked here because SetScrollInfo returns a position, and 0 from it
    // may mean either failure or a valid place.
    return Own(hwnd) && IsBar(bar) ? (SetScrollInfo(hwnd, bar, &si, redraw), TRUE) : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    // On failure the caller's variables stay untouched; either pointer may be null if that end is
    // not wanted.
    if (!GetScrollInfo(hwnd, bar, &si))
        return FALSE;
    if (minPos)
        *minPos = si.nMin;
    if (maxPos)
        *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = Own(hwnd);
    if (!w)
        return FALSE;
    DWORD bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : IsBar(bar) ? StyleOf(bar) : 0;
    if (!bits)
        return FALSE;
    // Changes just the style, not range, page or position. A later SetScrollInfo with a range or
    // page decides the visibility anew.
    SetShown(w, bits, show != 0);
    return TRUE;
}
