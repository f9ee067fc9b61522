#pragma once
// The window system's side of window scroll bars: the state kept per bar,
// where the parts of a bar lie, and the tracking of a press on one.
// User-interface thread only.

#include "platform/backend/Backend.h"
#include "platform/core/WinScroll.h"

namespace sarvo::core {

class Window;

struct ScrollBarState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;  // the thumb is being dragged: it shows trackPos
    bool disabled = false;  // shown without anything to scroll (SIF_DISABLENOSCROLL)
};

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The parts of one bar, in window coordinates. All empty when the bar is
// hidden; thumb empty when the bar has none (disabled, nothing to scroll or
// too short).
struct ScrollLayout {
    RECT bar{};
    RECT lineUp{};
    RECT lineDown{};
    RECT thumb{};
};

ScrollLayout LayoutScrollBar(const Window* w, int bar);
// The square where both bars meet (empty unless both are shown).
RECT ScrollCorner(const Window* w);
ScrollPart ScrollPartAt(const Window* w, int bar, POINT windowPoint);
// HTVSCROLL, HTHSCROLL or HTNOWHERE for a point in window coordinates.
int ScrollHitCode(const Window* w, POINT windowPoint);
// Paints both bars and the corner through the window's DC.
void PaintScrollBars(Window* w);

// A press on a bar, from WM_NCLBUTTONDOWN until the left button is released.
class ScrollTracker {
public:
    // Starts tracking a press at a screen point on the bar hitCode names.
    void Begin(Window* w, int hitCode, POINT screen);
    bool Active() const { return m_hwnd != nullptr; }
    // Pointer input while tracking (the window's own procedure does not get it).
    void OnMouse(const BackendEvent& e);
    // The repeat timer fired.
    void OnTimer(HWND hwnd);
    // The pressed part the bar is drawn with (None when not pressed or not under the pointer).
    ScrollPart PressedPart(const Window* w, int bar) const;
    void WindowGone(Window* w);

private:
    void End(bool release);
    void Reset();
    void Repaint() const;
    void Send(UINT code, int pos) const;

    HWND m_hwnd = nullptr;
    HWND m_top = nullptr;  // holds the display's capture
    int m_bar = SB_VERT;
    ScrollPart m_part = ScrollPart::None;
    bool m_over = false;   // the pointer is over the pressed part
    int m_grab = 0;        // thumb: pointer offset from the thumb's start along the bar
    POINT m_pointer{};
};

}  // namespace sarvo::core
