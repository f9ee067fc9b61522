#pragma once
// Focus, activation, capture, key state, pointer position, hover and leave
// tracking and the layer's own move/size drag; turns raw backend input into
// window messages when the queue hands it out. User-interface thread only.

#include <deque>

#include "platform/backend/Backend.h"
#include "platform/core/ScrollBars.h"
#include "platform/core/WinInput.h"
#include "platform/core/WinStructs.h"

namespace sarvo::core {

class Window;
class ThreadQueue;

class InputState {
public:
    // Raw events from the backend (during PumpEvents).
    void OnBackendEvent(const BackendEvent& event);
    // The next input message matching the filter, routed from the raw input.
    bool NextMessage(ThreadQueue& queue, MSG* out, HWND filter, UINT min, UINT max, bool remove);
    bool HasPendingInput(ThreadQueue& queue) const;
    // WM_MOUSEHOVER when the pointer has rested long enough.
    bool TakeHover(MSG* out, uint64_t now);
    // Milliseconds until the hover is due, or -1 when none is pending.
    int64_t HoverDueIn(uint64_t now) const;

    HWND Focus() const { return m_focus; }
    HWND Active() const { return m_active; }
    HWND Capture() const { return m_capture; }
    HWND SetFocus(HWND hwnd);
    // Activates a top-level window; fromDisplay: the display already did.
    HWND SetActive(HWND hwnd, bool fromDisplay, bool byClick);
    void DeactivateApp();
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture();
    BOOL TrackMouse(TRACKMOUSEEVENT* track);
    // Starts moving (HTCAPTION) or sizing a top-level window from the pointer.
    void BeginMoveResize(Window* top, int hitCode);
    bool Dragging() const { return m_drag.hwnd != nullptr; }
    // A press on a window scroll bar being tracked.
    ScrollTracker& Scroll() { return m_scroll; }

    short KeyState(int vk) const;
    POINT Cursor() const { return m_cursor; }
    void SetCursorPos(POINT p) { m_cursor = p; }
    UINT MouseKeyFlags() const;
    HCURSOR CurrentCursor() const { return m_cursorHandle; }
    HCURSOR SetCursor(HCURSOR cursor);

    // Drops every reference to a window that is going away.
    void WindowGone(Window* w);
    // Moves the focus out of a window that is hidden or disabled.
    void FocusLeaving(Window* w);
    // The deepest window under a screen point of a top-level window, asking
    // WM_NCHITTEST on the way; code HTNOWHERE with a null window when none.
    struct Hit {
        Window* window = nullptr;
        int code = HTNOWHERE;
    };
    Hit HitTestTop(Window* top, POINT screen);
    // The answer for a display's own hit testing (caption drags, grips).
    int DisplayHitTest(Window* top, POINT screen);
    // The top-level window of the UI thread under a screen point.
    Window* TopLevelAt(POINT screen);
    // Moves the focus to the next (or previous) WS_TABSTOP window of the
    // focus window's top-level window. Returns true when it moved.
    bool TabNavigate(bool backwards);

private:
    Hit Descend(Window* w, POINT screen);
    bool Route(const BackendEvent& e, std::deque<MSG>& out);
    bool RouteMouse(const BackendEvent& e, std::deque<MSG>& out);
    bool RouteKey(const BackendEvent& e, std::deque<MSG>& out);
    bool RouteDrop(const BackendEvent& e, std::deque<MSG>& out);
    void HandleDrag(const BackendEvent& e);
    void UpdateTracking(Window* under, int code);
    void SyncModifiers(unsigned modifiers);
    void SetKey(int vk, bool down);
    void SendSetCursor(Window* target, int code, UINT msg);

    HWND m_focus = nullptr;
    HWND m_active = nullptr;
    HWND m_lastActive = nullptr;
    HWND m_capture = nullptr;
    bool m_appActive = false;
    BYTE m_keys[256] = {};
    POINT m_cursor{};
    HCURSOR m_cursorHandle = nullptr;
    HWND m_underPointer = nullptr;
    int m_underCode = HTNOWHERE;

    struct Tracking {
        HWND hwnd = nullptr;
        DWORD flags = 0;
        DWORD hoverTime = 400;
        uint64_t hoverStart = 0;
        POINT hoverPoint{};
    } m_tracking;

    struct Drag {
        HWND hwnd = nullptr;
        int code = 0;
        POINT startCursor{};
        RECT startRect{};
    } m_drag;

    ScrollTracker m_scroll;

    std::deque<BackendEvent> m_raw;  // raw input waiting to be routed
    std::deque<MSG> m_routed;
};

}  // namespace sarvo::core
