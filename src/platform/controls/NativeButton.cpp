/*
 * Runs and paints push buttons, check boxes, radio buttons and owner-drawn buttons. Proc receives
 * the messages: a press by mouse or Space changes the look through SetPushed, and a completed one
 * goes to Click, which updates the check state and notifies the parent. Paint only reads that
 * state and picks the drawing by type. Focus changes and requests to the parent can run code that
 * destroys the window, so Dead() is asked before the window is used again.
 */
#include "platform/controls/NativeButton.h"

#include <string>

#include "platform/gfx/CDC.h"
#include "platform/gfx/CSystemLook.h"

namespace sarvo::controls {

namespace {

constexpr int kMarkSize = 13;  // the box or round mark, square
constexpr int kMarkGap = 4;    // between the mark and the caption

bool IsCheckType(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadioType(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

}  // namespace

void NativeButton::Register() { RegisterControlClass<NativeButton>(WC_BUTTON, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW); }

NativeButton::NativeButton(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

// Mouse moves call this again and again during a press, so an unchanged state returns early and
// causes no repaint.
void NativeButton::SetPushed(bool pushed)
{
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

// The check state changes before the notification, so a parent that asks with BM_GETCHECK in its
// handler gets the new value. The types without AUTO keep theirs, leaving it to the parent to send
// BM_SETCHECK.
void NativeButton::Click()
{
    switch (Type()) {
    // An indeterminate box becomes checked here, as anything but checked does.
    case BS_AUTOCHECKBOX: m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    // Cycles 0, 1, 2, 0: unchecked, checked, indeterminate.
    case BS_AUTO3STATE: m_check = (m_check + 1) % 3; break;
    case BS_AUTORADIOBUTTON: m_check = BST_CHECKED; break;
    default: break;
    }
    NotifyCommand(BN_CLICKED);
}

std::string NativeButton::Caption() const
{
    int length = ::GetWindowTextLength(m_hwnd);
    // One byte more than the length, for the terminating zero; the resize then cuts the string to
    // what was really copied.
    std::string caption(static_cast<size_t>(length) + 1, '\0');
    caption.resize(static_cast<size_t>(::GetWindowText(m_hwnd, caption.data(), length + 1)));
    return caption;
}

void NativeButton::PaintCheck(CDC& dc, const RECT& client, const std::string& caption)
{
    // The parent may set the DC's colours and hand back a background brush; without a brush
    // nothing is filled.
    HBRUSH brush = ColourRequest(WM_CTLCOLORSTATIC, dc);
    if (Dead())
        return;
    if (brush)
        ::FillRect(dc.GetSafeHdc(), &client, brush);

    const UINT type = Type();
    const bool leftText = (Style() & BS_LEFTTEXT) != 0;
    // Centres the mark: in a client area 25 high it starts at (25 - 13) / 2 = 6.
    const int top = client.top + (client.bottom - client.top - kMarkSize) / 2;
    const int markLeft = leftText ? client.right - kMarkSize : client.left;
    RECT mark{markLeft, top, markLeft + kMarkSize, top + kMarkSize};
    UINT state = IsRadioType(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // BM_SETCHECK stores the indeterminate value for any type, but only the two three-state types
    // show it; on others it looks unchecked.
    if (m_check == BST_CHECKED)
        state |= DFCS_CHECKED;
    else if (m_check == BST_INDETERMINATE && (type == BS_3STATE || type == BS_AUTO3STATE))
        state |= DFCS_CHECKED | DFCS_BUTTON3STATE;
    if (m_pushed)
        state |= DFCS_PUSHED;
    const bool enabled = Enabled();
    if (!enabled)
        state |= DFCS_INACTIVE;
    CSystemLook::DrawFrameControl(dc, &mark, DFC_BUTTON, state);

    if (caption.empty())
        return;
    RECT text = client;
    if (leftText)
        text.right = markLeft - kMarkGap;
    else
        text.left = markLeft + kMarkSize + kMarkGap;
    // The caption needs more than 17 pixels of width beside the mark and gap; with less, only the
    // mark is drawn, without a focus rectangle.
    if (text.right <= text.left)
        return;
    CFont* oldFont = dc.SelectObject(Font());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    if (enabled)
        dc.DrawText(caption.c_str(), static_cast<int>(caption.size()), &text, format);
    else
        CSystemLook::DrawGrayText(dc, caption.c_str(), text, format);
    if (enabled && Focused()) {
        // DT_CALCRECT writes the measured size into its rectangle instead of drawing, so it works
        // on a copy and text keeps the area needed for centring.
        RECT extent = text;
        dc.DrawText(caption.c_str(), static_cast<int>(caption.size()), &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        // Vertically where the line was drawn, one pixel round it, inside the window.
        const int height = extent.bottom - extent.top;
        // With an area 25 high and a line of 16, the line starts at 4 and the rectangle at 3,
        // ending at 21.
        const int focusTop = text.top + (text.bottom - text.top - height) / 2 - 1;
        CRect focus;
        focus.IntersectRect(RECT{extent.left - 1, focusTop, extent.right + 1, focusTop + height + 2}, client);
        dc.DrawFocusRect(&focus);
    }
    dc.SetBkMode(oldMode);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void NativeButton::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    if (dc) {
        const bool focused = Focused();
        const bool enabled = Enabled();
        if (Type() == BS_OWNERDRAW) {
            UINT state = (m_pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
            OwnerDraw(ODT_BUTTON, ODA_DRAWENTIRE, state, hdc, client);
        } else if (IsCheckType(Type()) || IsRadioType(Type())) {
            PaintCheck(*dc, client, Caption());
        } else {
            UINT state = 0;
            if (m_pushed)
                state |= CSystemLook::ButtonPushed;
            // Disabled wins over focused, so a disabled button shows no focus even if it still has
            // it.
            if (!enabled)
                state |= CSystemLook::ButtonDisabled;
            else if (focused)
                state |= CSystemLook::ButtonFocused;
            if (Type() == BS_DEFPUSHBUTTON)
                state |= CSystemLook::ButtonDefault;
            CSystemLook::DrawPushButton(*dc, client, state, Caption().c_str(), Font());
        }
    }
    // The parent may have destroyed the window while drawing or answering the colour request;
    // m_hwnd must not be used then.
    if (!Dead())
        ::EndPaint(m_hwnd, &ps);
}

LRESULT NativeButton::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    // Reports the background as handled, so it is not erased before Paint and repaints flicker
    // less.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | (Type() == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click;
    // treating it as a press makes both count.
    case WM_LBUTTONDBLCLK:
        if (!Focused())
            ::SetFocus(m_hwnd);
        if (Dead())
            return 0;
        ::SetCapture(m_hwnd);
        m_tracking = true;
        SetPushed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (m_tracking) {
            RECT client;
            ::GetClientRect(m_hwnd, &client);
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The button pops up while the pointer is outside and sinks again on return. Right and
            // bottom are exclusive: in a width of 100, x = 99 is inside and 100 is not.
            SetPushed(p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom);
        }
        return Default(msg, wParam, lParam);
    case WM_LBUTTONUP: {
        if (!m_tracking)
            return 0;
        // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
        // at once and that case would take the press for a cancelled one.
        m_tracking = false;
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        bool inside = p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
        SetPushed(false);
        if (::GetCapture() == m_hwnd)
            ::ReleaseCapture();
        if (inside && !Dead())
            Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the capture: the press ends without a click.
        if (m_tracking && reinterpret_cast<HWND>(lParam) != m_hwnd) {
            m_tracking = false;
            SetPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        // Bit 30 is set when the key was already down, so auto-repeat does not start the press
        // again. A press by mouse in progress blocks the keys.
        if (wParam == VK_SPACE && !(lParam & (1L << 30)) && !m_tracking) {
            m_spaceDown = true;
            SetPushed(true);
        } else if (wParam == VK_RETURN && !m_tracking) {
            Click();
        }
        return 0;
    case WM_KEYUP:
        // Space clicks on release, and only if its press began here; a key pressed in another
        // window has no effect when let go in this one.
        if (wParam == VK_SPACE && m_spaceDown) {
            m_spaceDown = false;
            SetPushed(false);
            Click();
        }
        return 0;
    case WM_SETFOCUS:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        if (Style() & BS_NOTIFY)
            NotifyCommand(BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus while Space is held cancels the press, as the release will go
        // elsewhere.
        if (m_spaceDown) {
            m_spaceDown = false;
            SetPushed(false);
        }
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        if (Style() & BS_NOTIFY)
            NotifyCommand(BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        // Disabling drops any press in progress without a click. The capture is given up too, or
        // the disabled button would go on receiving the mouse.
        if (!wParam) {
            m_spaceDown = false;
            if (m_tracking && ::GetCapture() == m_hwnd)
                ::ReleaseCapture();
            m_tracking = false;
            m_pushed = false;
        }
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        // The text must be stored first, since Paint reads the caption from the window.
        LRESULT r = Default(msg, wParam, lParam);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return r;
    }
    case WM_STYLECHANGED:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case BM_GETSTATE:
        // The check value fills the low two bits beside the flags: checked, pushed and focused
        // gives 1 | 4 | 8 = 13.
        return (m_pushed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0) | m_check;
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;
    case BM_GETCHECK:
        return m_check;
    case BM_SETCHECK:
        // Values past indeterminate are ignored. The parent gets no notification, so it can set
        // the state from its own click handler without a loop.
        if (wParam <= BST_INDETERMINATE && wParam != m_check) {
            m_check = static_cast<UINT>(wParam);
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_SETSTYLE: {
        // Only the low word, which holds the button's own styles, is replaced; general window
        // styles such as WS_VISIBLE in the high word stay.
        DWORD style = (Style() & 0xFFFF0000u) | LOWORD(wParam);
        ::SetWindowLongPtr(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (LOWORD(lParam))
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    }
    case BM_CLICK:
        if (Enabled())
            Click();
        return 0;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
