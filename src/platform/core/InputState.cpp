/*
 * Turns display events into window messages and keeps the focus, activation, capture, pointer
 * tracking and key state. OnBackendEvent queues input in m_raw but applies moves, resizes and
 * state changes at once. NextMessage routes one raw event at a time into m_routed and hands
 * messages out from there. Routing sends messages of its own, such as hit tests and activation,
 * whose handlers may destroy windows or move the focus. State therefore holds window handles,
 * which are looked up again through Live before use.
 */
#include "platform/core/InputState.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/DropFiles.h"
#include "platform/core/WinApi.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"

namespace sarvo::core {

namespace {

WindowSystem& ws() { return WindowSystem::Get(); }

// Splits UTF-8 text into one string per code point.
std::vector<std::string> SplitUtf8(const std::string& s)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray byte counts as
        // one, which keeps the loop moving.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off at the end of the text takes the bytes that are left.
        if (i + n > s.size())
            n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Decodes the first code point only. Empty text gives 0; a bad lead byte, a short sequence or a
// bad continuation byte gives U+FFFD.
char32_t DecodeUtf8(const std::string& s)
{
    if (s.empty())
        return 0;
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (c < 0x80)
        return c;
    int n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || static_cast<int>(s.size()) < n)
        return 0xFFFD;
    // The mask strips the length bits, 0x1F for two bytes. For C3 A9 that leaves 3, and (3 << 6) |
    // 0x29 is 0xE9.
    char32_t cp = c & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
        unsigned char d = static_cast<unsigned char>(s[i]);
        if ((d & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (d & 0x3F);
    }
    return cp;
}

// Relies on the eight edge and corner codes being consecutive; HTCAPTION lies outside them.
bool IsSizingCode(int code)
{
    return code >= HTLEFT && code <= HTBOTTOMRIGHT;
}

// Signed 16-bit halves keep negative screen coordinates readable, as on a display left of the main
// one.
LPARAM PackPoint(LONG x, LONG y) { return MAKELPARAM(static_cast<short>(x), static_cast<short>(y)); }

}  // namespace

void InputState::OnBackendEvent(const BackendEvent& e)
{
    switch (e.type) {
    case BackendEvent::MouseMove:
        // A move replaces only the newest raw event, and only for the same window and buttons.
        // Move, press, move thus stay three events, and no move passes a press.
        if (!m_raw.empty() && m_raw.back().type == BackendEvent::MouseMove && m_raw.back().window == e.window &&
            m_raw.back().buttons == e.buttons) {
            m_raw.back() = e;  // coalesce: only the latest position matters
            return;
        }
        m_raw.push_back(e);
        break;
    case BackendEvent::Text:
        // Each code point becomes an event of its own, because RouteKey makes one WM_CHAR from
        // each Text event.
        for (auto& piece : SplitUtf8(e.text)) {
            BackendEvent one = e;
            one.text = piece;
            m_raw.push_back(one);
        }
        break;
    case BackendEvent::MouseDown:
    case BackendEvent::MouseUp:
    case BackendEvent::MouseWheel:
    case BackendEvent::MouseLeave:
    case BackendEvent::KeyDown:
    case BackendEvent::KeyUp:
    case BackendEvent::Activated:
    case BackendEvent::Deactivated:
    case BackendEvent::DropFiles:
        m_raw.push_back(e);
        break;
    case BackendEvent::Moved:
    case BackendEvent::Resized: {
        Window* w = ws().Live(e.window);
        if (!w || !w->IsTopLevel())
            return;
        // A resize applies the position as well, since pulling the left or top edge changes both.
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (e.type == BackendEvent::Moved)
            flags |= SWP_NOSIZE;
        ApplyWindowPos(w, nullptr, e.rect.left, e.rect.top, e.rect.right - e.rect.left, e.rect.bottom - e.rect.top,
                       flags, true);
        break;
    }
    case BackendEvent::CloseRequest:
        // The request goes through the window's own messages, where DefWindowProc turns it into
        // WM_CLOSE. A window can so refuse to close.
        if (ws().Live(e.window))
            ::PostMessage(e.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case BackendEvent::Exposed:
        if (Window* w = ws().Live(e.window))
            ws().Paint().DamageAll(w);
        break;
    case BackendEvent::Minimized:
    case BackendEvent::Restored:
        if (Window* w = ws().Live(e.window)) {
            bool min = e.type == BackendEvent::Minimized;
            // Only a real change is reported. The flag is set before WM_SIZE so that its handler
            // sees the new state.
            if (w->minimized != min) {
                w->minimized = min;
                SendTo(w, WM_SIZE, min ? SIZE_MINIMIZED : (w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED),
                       MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
                if (!min)
                    ws().Paint().InvalidateAll(w);
            }
        }
        break;
    case BackendEvent::Quit:
        ::PostThreadMessage(ws().UiThread(), WM_QUIT, 0, 0);
        break;
    }
}

// A raw event may be swallowed during routing, so true does not promise that NextMessage will find
// a message.
bool InputState::HasPendingInput(ThreadQueue&) const { return !m_raw.empty() || !m_routed.empty(); }

// Hands out routed messages in order, and routes further raw events only when none are left. With
// remove false the message stays queued for the next call.
bool InputState::NextMessage(ThreadQueue& queue, MSG* out, HWND filter, UINT min, UINT max, bool remove)
{
    if (!queue.PumpsBackend())
        return false;
    for (;;) {
        for (auto it = m_routed.begin(); it != m_routed.end(); ++it) {
            // The filter admits the window and its descendants. A routed message that it turns
            // away still holds back the raw events behind it.
            if (filter && it->hwnd != filter && !::IsChild(filter, it->hwnd))
                continue;
            if (!MessageInFilter(it->message, min, max))
                continue;
            *out = *it;
            if (remove)
                m_routed.erase(it);
            return true;
        }
        // Route the next raw event only once everything routed before it is out,
        // so that capture and focus changes made by a handler apply to it.
        if (!m_routed.empty() || m_raw.empty())
            return false;
        // The event leaves the queue before it is routed, since a handler run by Route may pump
        // messages and come back here; it would then be routed twice.
        BackendEvent e = m_raw.front();
        m_raw.pop_front();
        Route(e, m_routed);
    }
}

// The result tells whether a message was added to out. Activation and leave events act through
// sent or posted messages and return false.
bool InputState::Route(const BackendEvent& e, std::deque<MSG>& out)
{
    switch (e.type) {
    case BackendEvent::MouseMove:
    case BackendEvent::MouseDown:
    case BackendEvent::MouseUp:
    case BackendEvent::MouseWheel:
        return RouteMouse(e, out);
    case BackendEvent::MouseLeave:
        if (Window* tracked = ws().Live(m_tracking.hwnd)) {
            // Tracking is often asked by a child while the display reports the leave for the
            // top-level window, so the two are compared through TopLevel. The request is used up
            // once answered.
            if (tracked->TopLevel()->handle == e.window && (m_tracking.flags & TME_LEAVE)) {
                ::PostMessage(m_tracking.hwnd, WM_MOUSELEAVE, 0, 0);
                m_tracking = Tracking{};
            }
        }
        m_underPointer = nullptr;
        m_underCode = HTNOWHERE;
        return false;
    case BackendEvent::KeyDown:
    case BackendEvent::KeyUp:
    case BackendEvent::Text:
        return RouteKey(e, out);
    case BackendEvent::DropFiles:
        return RouteDrop(e, out);
    case BackendEvent::Activated: {
        Window* w = ws().Live(e.window);
        if (!w)
            return false;
        // A window disabled by a modal loop hands the activation to its enabled pop-up.
        if (w->style & WS_DISABLED) {
            Window* popup = ws().Live(w->lastActivePopup);
            if (popup && popup->IsShown() && !(popup->style & WS_DISABLED)) {
                // The display activated the disabled window, so fromDisplay is false here to have
                // it activate the pop-up instead.
                SetActive(popup->handle, false, false);
                return false;
            }
        }
        SetActive(w->handle, true, false);
        return false;
    }
    case BackendEvent::Deactivated:
        // Switching between two of our windows arrives as a pair; only a real
        // loss of the focus deactivates the application.
        if (!m_raw.empty() && m_raw.front().type == BackendEvent::Activated && ws().Live(m_raw.front().window))
            return false;
        // When the active window no longer lives there is nothing left to compare with, and the
        // application is deactivated as well.
        if (m_active == e.window || !ws().Live(m_active))
            DeactivateApp();
        return false;
    default:
        return false;
    }
}

// Takes the modifiers from the event itself, which corrects a key whose release went to another
// application. Toggle bits are left alone.
void InputState::SyncModifiers(unsigned modifiers)
{
    auto set = [this](int vk, bool down) {
        if (down)
            m_keys[vk] |= 0x80;
        else
            m_keys[vk] &= ~0x80;
    };
    set(VK_SHIFT, modifiers & kModShift);
    set(VK_CONTROL, modifiers & kModCtrl);
    set(VK_MENU, modifiers & kModAlt);
}

// Bit 0x80 means down and bit 0x01 is the toggle. A first press turns 0x00 into 0x81, the release
// leaves 0x01, and the next press gives 0x80.
void InputState::SetKey(int vk, bool down)
{
    if (vk <= 0 || vk > 255)
        return;
    if (down) {
        // Auto-repeat arrives as further presses without a release, and these must not flip the
        // toggle.
        if (!(m_keys[vk] & 0x80))
            m_keys[vk] ^= 0x01;  // toggle state flips on each press
        m_keys[vk] |= 0x80;
    } else {
        m_keys[vk] &= ~0x80;
    }
    int generic = 0;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT)
        generic = VK_SHIFT;
    else if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        generic = VK_CONTROL;
    else if (vk == VK_LMENU || vk == VK_RMENU)
        generic = VK_MENU;
    // The generic key stays down while either side is held, so releasing left Shift with right
    // Shift still pressed keeps VK_SHIFT down.
    if (generic) {
        bool anyDown = (m_keys[generic == VK_SHIFT ? VK_LSHIFT : generic == VK_CONTROL ? VK_LCONTROL : VK_LMENU] |
                        m_keys[generic == VK_SHIFT ? VK_RSHIFT : generic == VK_CONTROL ? VK_RCONTROL : VK_RMENU]) &
                       0x80;
        if (anyDown)
            m_keys[generic] |= 0x80;
        else
            m_keys[generic] &= ~0x80;
    }
}

// Down sets the sign bit, so callers can test for a negative value; the toggle is bit 0. A stored
// 0x81 comes back as 0x8001.
short InputState::KeyState(int vk) const
{
    if (vk < 0 || vk > 255)
        return 0;
    short s = 0;
    if (m_keys[vk] & 0x80)
        s = static_cast<short>(0x8000);
    if (m_keys[vk] & 0x01)
        s |= 1;
    return s;
}

// Reads the key table, which RouteMouse updates first. A press therefore lists its own button and
// a release does not.
UINT InputState::MouseKeyFlags() const
{
    UINT f = 0;
    if (m_keys[VK_LBUTTON] & 0x80)
        f |= MK_LBUTTON;
    if (m_keys[VK_RBUTTON] & 0x80)
        f |= MK_RBUTTON;
    if (m_keys[VK_MBUTTON] & 0x80)
        f |= MK_MBUTTON;
    if (m_keys[VK_XBUTTON1] & 0x80)
        f |= MK_XBUTTON1;
    if (m_keys[VK_XBUTTON2] & 0x80)
        f |= MK_XBUTTON2;
    if (m_keys[VK_SHIFT] & 0x80)
        f |= MK_SHIFT;
    if (m_keys[VK_CONTROL] & 0x80)
        f |= MK_CONTROL;
    return f;
}

// Looks only among shown windows of the user-interface thread. It serves when the window named by
// an event is gone or hidden.
Window* InputState::TopLevelAt(POINT screen)
{
    DWORD ui = ws().UiThread();
    return ws().FindTopLevel([&](Window* t) {
        return t->threadId == ui && t->IsShown() &&
               t->ContainsWindowPoint(POINT{screen.x - t->rect.left, screen.y - t->rect.top});
    });
}

// Finds the deepest window under a screen point. Children are tried from the last to the first, so
// the last is on top. One that answers HTTRANSPARENT lets the search go on to the sibling below,
// and in the end w is asked itself. A null window comes back if w died meanwhile.
InputState::Hit InputState::Descend(Window* w, POINT screen)
{
    POINT origin = w->ClientOriginOnScreen();
    POINT cp{screen.x - origin.x, screen.y - origin.y};
    // Children can be hit only inside the client area; a point on the frame or a scroll bar
    // belongs to w.
    if (cp.x >= 0 && cp.y >= 0 && cp.x < w->ClientWidth() && cp.y < w->ClientHeight()) {
        // Copy: a hit-test handler may change the child list.
        std::vector<std::shared_ptr<Window>> kids = w->children;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            Window* c = it->get();
            if (!c->alive || !(c->style & WS_VISIBLE))
                continue;
            if (!c->ContainsWindowPoint(POINT{cp.x - c->rect.left, cp.y - c->rect.top}))
                continue;
            if (c->style & WS_DISABLED)
                break;  // a disabled child keeps the pointer for its parent
            Hit h = Descend(c, screen);
            if (h.code != HTTRANSPARENT)
                return h;
        }
    }
    // Hit-test handlers of the children have run by now and may have destroyed this window.
    if (!w->alive)
        return Hit{nullptr, HTNOWHERE};
    int code = static_cast<int>(SendTo(w, WM_NCHITTEST, 0, PackPoint(screen.x, screen.y)));
    return Hit{w, code};
}

InputState::Hit InputState::HitTestTop(Window* top, POINT screen)
{
    if (!top || !top->alive || !top->IsShown())
        return Hit{};
    if (!top->ContainsWindowPoint(POINT{screen.x - top->rect.left, screen.y - top->rect.top}))
        return Hit{};
    // A disabled window is returned without asking its handlers; RouteMouse then drops the event
    // at its enabled test.
    if (top->style & WS_DISABLED)
        return Hit{top, HTCLIENT};
    Hit h = Descend(top, screen);
    // Transparent or nowhere for the whole window becomes an empty hit, so callers need to test
    // only the window.
    if (h.code == HTTRANSPARENT || h.code == HTNOWHERE || !h.window)
        return Hit{};
    return h;
}

// Answers the display's question about a point. During capture, a drag or scrolling it says
// client, so that the display leaves the mouse to the code here. A child's code also becomes
// HTCLIENT, since only the top-level window's own codes describe its frame.
int InputState::DisplayHitTest(Window* top, POINT screen)
{
    if (m_capture || m_drag.hwnd || m_scroll.Active() || (top->style & WS_DISABLED))
        return HTCLIENT;
    Hit h = HitTestTop(top, screen);
    if (!h.window)
        return HTNOWHERE;
    return h.window == top ? h.code : HTCLIENT;
}

void InputState::UpdateTracking(Window* under, int code)
{
    HWND h = under ? under->handle : nullptr;
    if (m_tracking.hwnd) {
        bool client = !(m_tracking.flags & TME_NONCLIENT);
        // The area counts as well as the window: with client tracking, a move from the client area
        // to the border of the same window has the code differ and counts as leaving.
        bool stillOver = h == m_tracking.hwnd && ((code == HTCLIENT) == client);
        if (!stillOver) {
            if (m_tracking.flags & TME_LEAVE)
                ::PostMessage(m_tracking.hwnd, client ? WM_MOUSELEAVE : 0x02A2 /* WM_NCMOUSELEAVE */, 0, 0);
            // A request is good for one leave; the window must ask again after it.
            m_tracking = Tracking{};
        } else if (m_tracking.flags & TME_HOVER) {
            // Moving out of the hover rectangle starts the rest period again.
            if (std::abs(m_cursor.x - m_tracking.hoverPoint.x) > 2 ||
                std::abs(m_cursor.y - m_tracking.hoverPoint.y) > 2) {
                // A drift of up to 2 pixels on each axis keeps the rest period going; 3 pixels
                // restart it.
                m_tracking.hoverPoint = m_cursor;
                m_tracking.hoverStart = ws().Display().NowMs();
            }
        }
    }
    // Kept for TrackMouse, which must know at once whether the pointer is over the asking window.
    m_underPointer = h;
    m_underCode = code;
}

void InputState::SendSetCursor(Window* target, int code, UINT msg)
{
    // The target's handle stays in wParam while the message climbs, so DefWindowProc of a parent
    // can tell it is asked for a child.
    SendTo(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target->handle), MAKELPARAM(code, msg));
}

// Brings the button state up to date, then lets a running drag or scroll take the event. Otherwise
// it finds the window, activates it on a press, settles the cursor and queues one message.
// Handlers run between these steps, so the target is tested again for being alive.
bool InputState::RouteMouse(const BackendEvent& e, std::deque<MSG>& out)
{
    m_cursor = e.screen;
    UINT downMsg = 0, upMsg = 0, dblMsg = 0;
    int vk = 0;
    switch (e.button) {
    case MouseButton::Left: downMsg = WM_LBUTTONDOWN; upMsg = WM_LBUTTONUP; dblMsg = WM_LBUTTONDBLCLK; vk = VK_LBUTTON; break;
    case MouseButton::Right: downMsg = WM_RBUTTONDOWN; upMsg = WM_RBUTTONUP; dblMsg = WM_RBUTTONDBLCLK; vk = VK_RBUTTON; break;
    case MouseButton::Middle: downMsg = WM_MBUTTONDOWN; upMsg = WM_MBUTTONUP; dblMsg = WM_MBUTTONDBLCLK; vk = VK_MBUTTON; break;
    case MouseButton::X1: downMsg = WM_XBUTTONDOWN; upMsg = WM_XBUTTONUP; dblMsg = WM_XBUTTONDBLCLK; vk = VK_XBUTTON1; break;
    case MouseButton::X2: downMsg = WM_XBUTTONDOWN; upMsg = WM_XBUTTONUP; dblMsg = WM_XBUTTONDBLCLK; vk = VK_XBUTTON2; break;
    default: break;
    }
    // The key state changes before the early returns below, so it stays right even when the event
    // reaches no window.
    SyncModifiers(e.modifiers);
    if (e.type == BackendEvent::MouseDown && vk)
        SetKey(vk, true);
    if (e.type == BackendEvent::MouseUp && vk)
        SetKey(vk, false);

    if (m_drag.hwnd) {
        HandleDrag(e);
        return false;
    }
    if (m_scroll.Active()) {
        m_scroll.OnMouse(e);
        return false;
    }

    Window* top = ws().Live(e.window);
    if (!top || !top->IsTopLevel() || !top->IsShown())
        top = TopLevelAt(e.screen);
    Hit under = top ? HitTestTop(top, e.screen) : Hit{};
    // Tracking follows the window really under the pointer, not the one that holds the capture.
    UpdateTracking(under.window, under.code);

    Window* target = under.window;
    int code = under.code;
    Window* captured = ws().Live(m_capture);
    // The capturing window gets the event as a client one wherever the pointer is, so its
    // coordinates may be negative or beyond its size. It also skips the enabled test below.
    if (captured) {
        target = captured;
        code = HTCLIENT;
    } else if (m_capture) {
        m_capture = nullptr;  // the capturing window is gone
    }
    if (!target)
        return false;
    if (!captured && !target->IsEnabledChain())
        return false;  // disabled, or disabled by a modal loop

    Window* targetTop = target->TopLevel();
    // Only a press on a window that is not yet active asks about activation. Captured presses and
    // WS_EX_NOACTIVATE windows skip it.
    if (e.type == BackendEvent::MouseDown && !captured && targetTop->handle != m_active &&
        !(targetTop->exStyle & WS_EX_NOACTIVATE)) {
        LRESULT r = SendTo(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(targetTop->handle),
                           MAKELPARAM(code, downMsg));
        // Zero counts as consent, so a handler that just returns 0 does not block activation.
        if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0)
            SetActive(targetTop->handle, false, true);
        // The window may already have been activated above; only the click itself is swallowed.
        if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT)
            return false;
        if (!target->alive)
            return false;
    }

    MSG m;
    m.hwnd = target->handle;
    m.pt = e.screen;
    m.time = static_cast<DWORD>(ws().Display().NowMs());
    bool client = code == HTCLIENT;
    UINT msg = 0;
    switch (e.type) {
    case BackendEvent::MouseMove: msg = WM_MOUSEMOVE; break;
    case BackendEvent::MouseDown:
        // Classes without CS_DBLCLKS get a second ordinary press instead.
        msg = (e.clicks >= 2 && target->cls && (target->cls->style & CS_DBLCLKS)) ? dblMsg : downMsg;
        break;
    case BackendEvent::MouseUp: msg = upMsg; break;
    case BackendEvent::MouseWheel: msg = e.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL; break;
    default: return false;
    }
    if (!msg)
        return false;
    // The cursor is settled before the move or press is delivered. During capture it is left to
    // the capturing window.
    if (!captured && (msg == WM_MOUSEMOVE || msg == downMsg || msg == dblMsg)) {
        SendSetCursor(target, code, msg);
        if (!target->alive)
            return false;
    }
    UINT keys = MouseKeyFlags();
    WPARAM xbutton = e.button == MouseButton::X1 ? 1 : e.button == MouseButton::X2 ? 2 : 0;
    if (msg == WM_MOUSEWHEEL || msg == WM_MOUSEHWHEEL) {
        m.message = msg;
        // The rotation sits in the high word with its sign: -120 is packed as 0xFF88. Wheel points
        // stay in screen coordinates, whichever part of the window was hit.
        m.wParam = MAKEWPARAM(keys, static_cast<short>(e.wheelDelta));
        m.lParam = PackPoint(e.screen.x, e.screen.y);
    } else if (client) {
        POINT o = target->ClientOriginOnScreen();
        m.message = msg;
        m.wParam = (msg >= WM_XBUTTONDOWN && msg <= WM_XBUTTONDBLCLK) ? MAKEWPARAM(keys, xbutton) : keys;
        m.lParam = PackPoint(e.screen.x - o.x, e.screen.y - o.y);
    } else {
        // Non-client messages: WM_NCMOUSEMOVE .. WM_NCMBUTTONDBLCLK mirror the client ones.
        m.message = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        // The extra buttons are not mirrored to non-client messages, so they are dropped outside
        // the client area.
        if (msg >= WM_XBUTTONDOWN)
            return false;
        // The hit code replaces the key flags; DefWindowProc uses it to start scrolling, moving or
        // sizing.
        m.wParam = static_cast<WPARAM>(code);
        m.lParam = PackPoint(e.screen.x, e.screen.y);
    }
    out.push_back(m);
    return true;
}

bool InputState::RouteDrop(const BackendEvent& e, std::deque<MSG>& out)
{
    if (e.paths.empty())
        return false;
    Window* top = ws().Live(e.window);
    if (!top || !top->IsTopLevel() || !top->IsShown())
        top = TopLevelAt(e.screen);
    if (!top)
        return false;
    Hit under = HitTestTop(top, e.screen);
    // A point the display puts outside the window still drops on it.
    Window* w = under.window ? under.window : top;
    // Climbs to the nearest window that accepts files. It stops at the top-level window, so an
    // owner is not asked.
    while (w && !(w->exStyle & WS_EX_ACCEPTFILES))
        w = w->IsChild() ? w->parent : nullptr;
    if (!w || !w->IsEnabledChain())
        return false;
    const POINT o = w->ClientOriginOnScreen();
    const POINT client{e.screen.x - o.x, e.screen.y - o.y};
    const bool inClient = client.x >= 0 && client.y >= 0 && client.x < w->ClientWidth() && client.y < w->ClientHeight();
    MSG m;
    m.hwnd = w->handle;
    m.message = WM_DROPFILES;
    // The entry is made only after the checks above, so a refused drop leaves nothing behind. The
    // receiver frees it with DragFinish; failing that, WindowGone does so through ForgetDrops.
    m.wParam = reinterpret_cast<WPARAM>(MakeDrop(w->handle, e.paths, client, inClient));
    m.pt = e.screen;
    m.time = static_cast<DWORD>(ws().Display().NowMs());
    out.push_back(m);
    return true;
}

bool InputState::RouteKey(const BackendEvent& e, std::deque<MSG>& out)
{
    SyncModifiers(e.modifiers);
    if (e.type == BackendEvent::KeyDown)
        SetKey(static_cast<int>(e.vk), true);
    else if (e.type == BackendEvent::KeyUp)
        SetKey(static_cast<int>(e.vk), false);
    // Escape puts the window back to the rectangle it had when the drag began. The key itself
    // reaches no window.
    if (e.type == BackendEvent::KeyDown && e.vk == VK_ESCAPE && m_drag.hwnd) {
        if (Window* w = ws().Live(m_drag.hwnd))
            ApplyWindowPos(w, nullptr, m_drag.startRect.left, m_drag.startRect.top,
                           m_drag.startRect.right - m_drag.startRect.left,
                           m_drag.startRect.bottom - m_drag.startRect.top, SWP_NOZORDER | SWP_NOACTIVATE, false);
        m_drag = Drag{};
        return false;
    }

    Window* target = ws().Live(m_focus);
    // With no focus, keys go to the active window.
    if (!target)
        target = ws().Live(m_active);
    if (!target || !target->IsEnabledChain())
        return false;
    MSG m;
    m.hwnd = target->handle;
    m.pt = m_cursor;
    m.time = static_cast<DWORD>(ws().Display().NowMs());
    // Ctrl and Alt together do not count as Alt, since AltGr commonly arrives as that pair and is
    // used for typing.
    bool alt = (m_keys[VK_MENU] & 0x80) && !(m_keys[VK_CONTROL] & 0x80);
    // The scan code fills bits 16 to 23 above a repeat count of 1: scan code 0x1E gives
    // 0x001E0001.
    LPARAM scan = static_cast<LPARAM>((e.scancode & 0xFF) << 16);
    if (e.type == BackendEvent::Text) {
        char32_t cp = DecodeUtf8(e.text);
        if (!cp)
            return false;
        m.message = WM_CHAR;
        // wParam holds the whole code point, so a character beyond U+FFFF comes as one WM_CHAR and
        // not as a surrogate pair.
        m.wParam = cp;
        m.lParam = 1 | scan;
    } else if (e.type == BackendEvent::KeyDown) {
        m.message = (alt || e.vk == VK_F10) ? WM_SYSKEYDOWN : WM_KEYDOWN;
        m.wParam = e.vk;
        // Bit 30 marks a key that was already down and bit 29 marks Alt, which DefWindowProc tests
        // for Alt+F4.
        m.lParam = 1 | scan | (e.repeat ? (1L << 30) : 0) | (alt ? (1L << 29) : 0);
    } else {
        // On the release of Alt, SetKey has already cleared its state and alt is false, so VK_MENU
        // is named here to keep it a system key.
        m.message = (alt || e.vk == VK_F10 || e.vk == VK_MENU) ? WM_SYSKEYUP : WM_KEYUP;
        m.wParam = e.vk;
        // Bits 30 and 31 say that the key was down and is now going up.
        m.lParam = static_cast<LPARAM>(1 | scan | (alt ? (1L << 29) : 0) | (3UL << 30));
    }
    out.push_back(m);
    return true;
}

// Starts a move or resize by the mouse. It needs the left button held and no drag under way, and a
// maximized window can be moved from here but not sized.
void InputState::BeginMoveResize(Window* top, int hitCode)
{
    if (!top || !top->IsTopLevel() || m_drag.hwnd)
        return;
    if (!(m_keys[VK_LBUTTON] & 0x80))
        return;  // the press is already over
    if (hitCode != HTCAPTION && !IsSizingCode(hitCode))
        return;
    if (IsSizingCode(hitCode) && top->maximized)
        return;
    // True means the display runs the drag itself, and m_drag stays empty.
    if (ws().Display().BeginMoveResize(top->handle, hitCode, m_cursor))
        return;
    m_drag.hwnd = top->handle;
    m_drag.code = hitCode;
    m_drag.startCursor = m_cursor;
    // HandleDrag works from this starting rectangle and cursor each time instead of adding up
    // steps, so a size held at its limit does not drift from the pointer.
    m_drag.startRect = top->rect;
    SendTo(top, WM_ENTERSIZEMOVE, 0, 0);
}

void InputState::HandleDrag(const BackendEvent& e)
{
    Window* w = ws().Live(m_drag.hwnd);
    if (!w) {
        m_drag = Drag{};
        return;
    }
    // The release is applied like a move, so the window ends where the button was let go.
    if (e.type == BackendEvent::MouseMove || e.type == BackendEvent::MouseUp) {
        int dx = e.screen.x - m_drag.startCursor.x;
        int dy = e.screen.y - m_drag.startCursor.y;
        RECT r = m_drag.startRect;
        if (m_drag.code == HTCAPTION) {
            ApplyWindowPos(w, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
                           false);
        } else {
            int c = m_drag.code;
            if (c == HTLEFT || c == HTTOPLEFT || c == HTBOTTOMLEFT)
                r.left += dx;
            if (c == HTRIGHT || c == HTTOPRIGHT || c == HTBOTTOMRIGHT)
                r.right += dx;
            if (c == HTTOP || c == HTTOPLEFT || c == HTTOPRIGHT)
                r.top += dy;
            if (c == HTBOTTOM || c == HTBOTTOMLEFT || c == HTBOTTOMRIGHT)
                r.bottom += dy;
            MINMAXINFO mm = QueryMinMax(w);
            // With a smallest width of 200, dragging the left edge of 100..400 by +150 asks for
            // 150 and gets 200; the left edge then lands at 400 - 200 = 200. The smallest size
            // must not exceed the largest, or std::clamp is undefined.
            int width = std::clamp<int>(r.right - r.left, mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x);
            int height = std::clamp<int>(r.bottom - r.top, mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y);
            // The edge being dragged moves; the opposite one stays.
            if (c == HTLEFT || c == HTTOPLEFT || c == HTBOTTOMLEFT)
                r.left = r.right - width;
            if (c == HTTOP || c == HTTOPLEFT || c == HTTOPRIGHT)
                r.top = r.bottom - height;
            ApplyWindowPos(w, nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE, false);
        }
    }
    if (e.type == BackendEvent::MouseUp && e.button == MouseButton::Left) {
        // The drag is over before WM_EXITSIZEMOVE is sent, so its handler finds no drag in
        // progress.
        m_drag = Drag{};
        if (w->alive)
            SendTo(w, WM_EXITSIZEMOVE, 0, 0);
    }
}

// Moves the focus and returns the window that had it. A window that is dead, disabled or of
// another thread is refused with null and nothing changes. Null as argument takes the focus away.
HWND InputState::SetFocus(HWND hwnd)
{
    HWND old = m_focus;
    if (hwnd == m_focus)
        return old;
    Window* w = nullptr;
    if (hwnd) {
        w = ws().Live(hwnd);
        if (!w || w->threadId != WindowSystem::CurrentThreadId() || !w->IsEnabledChain())
            return nullptr;
        Window* top = w->TopLevel();
        if (top->handle != m_active) {
            // Activation comes first because the default WM_ACTIVATE handling sets a focus itself.
            // The focus may have moved by the time this returns, so old is read again.
            SetActive(top->handle, false, false);
            if (m_focus == hwnd)
                return old;  // activation already put the focus here
            old = m_focus;
        }
    }
    // Set before WM_KILLFOCUS, so a handler that asks for the focus already sees the new window.
    m_focus = hwnd;
    if (Window* o = ws().Live(old))
        SendTo(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed w; WM_SETFOCUS would then
    // be wrong.
    if (w && m_focus == hwnd && w->alive) {
        w->TopLevel()->lastFocus = hwnd;
        SendTo(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    // Uses m_focus rather than hwnd, since a handler may have changed it.
    if (ws().HasDisplay())
        ws().Display().EnableTextInput(m_focus != nullptr);
    return old;
}

// Makes the top-level window of hwnd active and returns the earlier one. The old window loses
// focus and activation before the new one gains them. fromDisplay means the display has already
// switched and need not be told; byClick only selects the code in WM_ACTIVATE.
HWND InputState::SetActive(HWND hwnd, bool fromDisplay, bool byClick)
{
    HWND old = m_active;
    Window* w = ws().Live(hwnd);
    if (w)
        w = w->TopLevel();
    hwnd = w ? w->handle : nullptr;
    if (hwnd == m_active) {
        if (w && !fromDisplay)
            ws().Display().ActivateWindow(hwnd);
        return old;
    }
    if (Window* o = ws().Live(old)) {
        // The focus leaves with the window that loses activation.
        if (Window* f = ws().Live(m_focus); f && f->TopLevel() == o) {
            // Remembered before it is cleared, so the default WM_ACTIVATE handling can give the
            // focus back when this window becomes active again.
            o->lastFocus = m_focus;
            m_focus = nullptr;
            SendTo(f, WM_KILLFOCUS, 0, 0);
        }
        SendTo(o, WM_NCACTIVATE, FALSE, 0);
        SendTo(o, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, o->minimized ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
    }
    if (w && !m_appActive) {
        m_appActive = true;
        // The handles are collected first and looked up again one by one, since a WM_ACTIVATEAPP
        // handler may create or destroy windows.
        std::vector<HWND> tops;
        for (Window* t : ws().TopLevels())
            if (t->threadId == w->threadId)
                tops.push_back(t->handle);
        for (HWND t : tops)
            if (Window* tw = ws().Live(t))
                SendTo(tw, WM_ACTIVATEAPP, TRUE, 0);
    }
    m_active = hwnd;
    if (w) {
        m_lastActive = hwnd;
        ws().RaiseTopLevel(w, true);
        // Each owner up the chain remembers this window; Route uses that when the display
        // activates an owner disabled by a modal loop.
        for (Window* o = ws().Live(w->owner); o; o = ws().Live(o->owner))
            o->lastActivePopup = hwnd;
        if (!fromDisplay)
            ws().Display().ActivateWindow(hwnd);
        SendTo(w, WM_NCACTIVATE, TRUE, 0);
        // The WM_NCACTIVATE handler may have destroyed the window.
        if (w->alive)
            SendTo(w, WM_ACTIVATE, MAKEWPARAM(byClick ? WA_CLICKACTIVE : WA_ACTIVE, w->minimized ? 1 : 0),
                   reinterpret_cast<LPARAM>(old));
    }
    return old;
}

// Runs when the focus leaves the application. The old window remembers its focus and is told
// first, then the top-level windows of the user-interface thread get WM_ACTIVATEAPP.
void InputState::DeactivateApp()
{
    if (!m_appActive && !m_active)
        return;
    HWND old = m_active;
    if (Window* o = ws().Live(old)) {
        if (Window* f = ws().Live(m_focus)) {
            o->lastFocus = m_focus;
            m_focus = nullptr;
            SendTo(f, WM_KILLFOCUS, 0, 0);
        }
        SendTo(o, WM_NCACTIVATE, FALSE, 0);
        SendTo(o, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    }
    m_active = nullptr;
    m_focus = nullptr;
    if (m_appActive) {
        // Cleared before the messages go out, so the next SetActive announces the application as
        // active again.
        m_appActive = false;
        std::vector<HWND> tops;
        for (Window* t : ws().TopLevels())
            if (t->threadId == ws().UiThread())
                tops.push_back(t->handle);
        for (HWND t : tops)
            if (Window* tw = ws().Live(t))
                SendTo(tw, WM_ACTIVATEAPP, FALSE, 0);
    }
}

HWND InputState::SetCapture(HWND hwnd)
{
    HWND old = m_capture;
    Window* w = ws().Live(hwnd);
    // A dead or null handle leaves the present capture in place; giving it up is done by
    // ReleaseCapture.
    if (!w)
        return old;
    // The new holder is set before the old one hears of it, so the WM_CAPTURECHANGED handler sees
    // the final state.
    m_capture = hwnd;
    if (old && old != hwnd)
        if (Window* o = ws().Live(old))
            SendTo(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    ws().Display().CaptureMouse(w->TopLevel()->handle, true);
    return old;
}

void InputState::ReleaseCapture()
{
    HWND old = m_capture;
    if (!old)
        return;
    // Cleared before the message, so a handler that calls ReleaseCapture again returns at once
    // instead of recursing.
    m_capture = nullptr;
    Window* o = ws().Live(old);
    if (ws().HasDisplay())
        ws().Display().CaptureMouse(o ? o->TopLevel()->handle : nullptr, false);
    if (o)
        SendTo(o, WM_CAPTURECHANGED, 0, 0);
}

// Answers a query, cancels a request or starts one. Only one window is tracked at a time: a
// request from another window replaces the old one, while one from the same window adds to it.
BOOL InputState::TrackMouse(TRACKMOUSEEVENT* t)
{
    if (!t || t->cbSize < sizeof(TRACKMOUSEEVENT))
        return FALSE;
    if (t->dwFlags & TME_QUERY) {
        t->dwFlags = m_tracking.hwnd ? m_tracking.flags : 0;
        t->hwndTrack = m_tracking.hwnd;
        t->dwHoverTime = m_tracking.hoverTime;
        return TRUE;
    }
    if (t->dwFlags & TME_CANCEL) {
        if (m_tracking.hwnd == t->hwndTrack) {
            // Only the kinds named are withdrawn. Cancelling the hover keeps a pending leave, and
            // the record is cleared once neither is left.
            m_tracking.flags &= ~(t->dwFlags & (TME_HOVER | TME_LEAVE));
            if (!(m_tracking.flags & (TME_HOVER | TME_LEAVE)))
                m_tracking = Tracking{};
        }
        return TRUE;
    }
    Window* w = ws().Live(t->hwndTrack);
    if (!w)
        return FALSE;
    bool nonClient = (t->dwFlags & TME_NONCLIENT) != 0;
    // A non-client request over the border matches, because the code is not HTCLIENT and nonClient
    // is true; the same request over the client area does not.
    bool over = m_underPointer == t->hwndTrack && ((m_underCode == HTCLIENT) != nonClient);
    if (!over) {
        // The pointer is not over the window: the leave is due at once.
        if (t->dwFlags & TME_LEAVE)
            ::PostMessage(t->hwndTrack, nonClient ? 0x02A2 : WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    if (m_tracking.hwnd != t->hwndTrack)
        m_tracking = Tracking{};
    m_tracking.hwnd = t->hwndTrack;
    m_tracking.flags |= t->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
    if (t->dwFlags & TME_HOVER) {
        // HOVER_DEFAULT becomes 400 milliseconds.
        m_tracking.hoverTime = t->dwHoverTime == HOVER_DEFAULT ? 400 : t->dwHoverTime;
        m_tracking.hoverStart = ws().Display().NowMs();
        m_tracking.hoverPoint = m_cursor;
    }
    return TRUE;
}

// Makes the hover message once the pointer has rested long enough. Only the hover flag is cleared,
// so it comes once for each request and a wait for the leave goes on.
bool InputState::TakeHover(MSG* out, uint64_t now)
{
    if (!(m_tracking.flags & TME_HOVER) || now < m_tracking.hoverStart + m_tracking.hoverTime)
        return false;
    Window* w = ws().Live(m_tracking.hwnd);
    if (!w) {
        m_tracking = Tracking{};
        return false;
    }
    m_tracking.flags &= ~TME_HOVER;
    POINT o = w->ClientOriginOnScreen();
    out->hwnd = w->handle;
    out->message = (m_tracking.flags & TME_NONCLIENT) ? 0x02A0 /* WM_NCMOUSEHOVER */ : WM_MOUSEHOVER;
    out->wParam = MouseKeyFlags();
    out->lParam = PackPoint(m_cursor.x - o.x, m_cursor.y - o.y);
    out->pt = m_cursor;
    out->time = static_cast<DWORD>(now);
    return true;
}

// Gives the milliseconds until the hover, 0 when it is due and -1 when none is wanted. Started at
// 1000 with a time of 400, it gives 250 at 1150. The comparison comes first because the unsigned
// difference would wrap.
int64_t InputState::HoverDueIn(uint64_t now) const
{
    if (!(m_tracking.flags & TME_HOVER))
        return -1;
    uint64_t due = m_tracking.hoverStart + m_tracking.hoverTime;
    return due > now ? static_cast<int64_t>(due - now) : 0;
}

// A null cursor hides the pointer. The display is told only of a change, and the handle is kept
// even without a display.
HCURSOR InputState::SetCursor(HCURSOR cursor)
{
    HCURSOR old = m_cursorHandle;
    if (cursor != m_cursorHandle) {
        m_cursorHandle = cursor;
        if (ws().HasDisplay())
            ws().Display().SetCursor(cursor ? CursorShapeOf(cursor) : CursorShape::Hidden);
    }
    return old;
}

// Drops the focus if w holds it or is an ancestor of the window that does. The climb ends at the
// top-level window, so owners do not count.
void InputState::FocusLeaving(Window* w)
{
    Window* f = ws().Live(m_focus);
    if (!f)
        return;
    for (Window* x = f; x; x = x->IsChild() ? x->parent : nullptr) {
        if (x == w) {
            // As on the platform, the focus goes nowhere; keys then reach the active window.
            SetFocus(nullptr);
            return;
        }
    }
}

// Clears the references to a window that is going away, so that no input state points to it. Raw
// events need no clearing, as Route looks their window up again.
void InputState::WindowGone(Window* w)
{
    HWND h = w->handle;
    if (m_focus == h)
        m_focus = nullptr;
    // Goes through ReleaseCapture, not a plain reset, so that the display lets go of the mouse
    // too.
    if (m_capture == h)
        ReleaseCapture();
    if (m_active == h)
        m_active = nullptr;
    if (m_lastActive == h)
        m_lastActive = nullptr;
    if (m_tracking.hwnd == h)
        m_tracking = Tracking{};
    if (m_drag.hwnd == h)
        m_drag = Drag{};
    m_scroll.WindowGone(w);
    ForgetDrops(h);
    if (m_underPointer == h)
        m_underPointer = nullptr;
    m_routed.erase(std::remove_if(m_routed.begin(), m_routed.end(), [h](const MSG& m) { return m.hwnd == h; }),
                   m_routed.end());
}

// Moves the focus to the next or previous tab stop of the top-level window, wrapping at the ends.
// Returns false when there is no stop, or only the one that already has the focus.
bool InputState::TabNavigate(bool backwards)
{
    Window* f = ws().Live(m_focus);
    Window* top = f ? f->TopLevel() : ws().Live(m_active);
    if (!top)
        return false;
    std::vector<Window*> order;
    // Tab order: creation order, depth first, over shown and enabled windows.
    auto collect = [&](auto&& self, Window* w) -> void {
        std::vector<Window*> kids;
        for (auto& c : w->children)
            kids.push_back(c.get());
        // The child list is in stacking order, which changes as windows are raised, so tab order
        // uses seq instead.
        std::sort(kids.begin(), kids.end(), [](Window* a, Window* b) { return a->seq < b->seq; });
        for (Window* c : kids) {
            // Skipping a hidden or disabled window leaves out everything inside it as well.
            if (!c->alive || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED))
                continue;
            if (c->style & WS_TABSTOP)
                order.push_back(c);
            self(self, c);
        }
    };
    collect(collect, top);
    if (order.empty())
        return false;
    auto it = std::find(order.begin(), order.end(), f);
    size_t next;
    // When the focus is nowhere or on a window that is no tab stop, navigation begins at the first
    // stop, or at the last going backwards.
    if (it == order.end())
        next = backwards ? order.size() - 1 : 0;
    else {
        size_t i = static_cast<size_t>(it - order.begin());
        // Adding the size before taking 1 keeps the unsigned value from wrapping: from 0 of 3,
        // backwards gives 2.
        next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
    }
    if (order[next] == f)
        return false;
    SetFocus(order[next]->handle);
    return true;
}

}  // namespace sarvo::core
