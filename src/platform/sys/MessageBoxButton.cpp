/*
 * Draws a push button and turns mouse and keyboard input into clicks reported to the parent
 * window. The mouse and Space each have their own flag for a press in progress, and both share the
 * pushed look. State changes only invalidate the window, and Paint later draws from the flags. A
 * click is sent on release, after the flags are reset, so the parent's handler finds the button at
 * rest.
 */
#include "platform/sys/MessageBoxButton.h"

#include "platform/gfx/CDC.h"
#include "platform/gfx/CSystemLook.h"

#ifndef BN_CLICKED
#define BN_CLICKED 0
#endif
#ifndef BN_SETFOCUS
#define BN_SETFOCUS 6
#endif

namespace sarvo {

BOOL MessageBoxButton::Create(const char* caption, const RECT& rect, CWnd* dialog, UINT id, CFont* font)
{
    m_caption = caption;
    m_font = font;
    // Registered once, on the first Create, and shared by later buttons.
    static LPCTSTR className = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, className, caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, dialog, id);
}

void MessageBoxButton::SetDefault(bool isDefault)
{
    if (m_default == isDefault)
        return;
    m_default = isDefault;
    Invalidate(FALSE);
}

// Finds the first single "&" and gives the letter after it, raising only a to z. "&&" stands for a
// plain ampersand and is stepped over whole, so "Save && &Exit" gives 'E'.
char MessageBoxButton::Mnemonic() const
{
    const char* s = m_caption;
    for (; s && *s; ++s) {
        if (s[0] == '&' && s[1] && s[1] != '&') {
            char c = s[1];
            return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        if (s[0] == '&' && s[1] == '&')
            ++s;
    }
    return 0;
}

void MessageBoxButton::SetPushed(bool pushed)
{
    if (m_pushed == pushed)
        return;
    m_pushed = pushed;
    Invalidate(FALSE);
}

void MessageBoxButton::Click()
{
    // The handle and control ID are read before the send, and no member is used after it, because
    // the handler may close the dialog.
    HWND self = m_hWnd;
    HWND parent = ::GetParent(self);
    if (parent)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(self));
}

void MessageBoxButton::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (CDC* dc = CDC::FromHandle(hdc)) {
        CRect r;
        GetClientRect(&r);
        // The looks add up as flags, so a pushed default button with the focus has three set.
        UINT state = CSystemLook::ButtonNormal;
        if (m_pushed)
            state |= CSystemLook::ButtonPushed;
        if (m_default)
            state |= CSystemLook::ButtonDefault;
        if (::GetFocus() == m_hWnd)
            state |= CSystemLook::ButtonFocused;
        if (!IsWindowEnabled())
            state |= CSystemLook::ButtonDisabled;
        CSystemLook::DrawPushButton(*dc, r, state, m_caption, m_font);
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT MessageBoxButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Claims the background is erased, as Paint draws the button itself; erasing first would
        // flicker.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_GETDLGCODE:
        // Tells the dialog code whether this button is currently the default one.
        return DLGC_BUTTON | (m_default ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_SETFOCUS: {
        Invalidate(FALSE);
        HWND self = m_hWnd;
        if (HWND parent = ::GetParent(self))
            ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_SETFOCUS), reinterpret_cast<LPARAM>(self));
        return 0;
    }
    case WM_KILLFOCUS:
        // Losing the focus abandons a Space press without a click. A mouse press goes on, so its
        // pushed look is kept.
        m_spaceDown = false;
        SetPushed(m_tracking && m_pushed);
        Invalidate(FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so fast clicking loses none.
    case WM_LBUTTONDBLCLK:
        SetFocus();
        // With the capture held, moves and the release arrive here even when the pointer has left
        // the button.
        SetCapture();
        m_tracking = true;
        SetPushed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (m_tracking) {
            CRect r;
            GetClientRect(&r);
            // Dragging off the button raises it and dragging back pushes it again; the release
            // reads this state.
            SetPushed(r.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            bool inside = m_pushed;
            // Tracking ends before ReleaseCapture, which sends WM_CAPTURECHANGED here; that case
            // then has nothing left to cancel.
            m_tracking = false;
            SetPushed(false);
            ::ReleaseCapture();
            if (inside)
                Click();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // The capture was taken away in mid-press, so the press is dropped without a click.
        if (m_tracking) {
            m_tracking = false;
            SetPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        // Space is not taken while the mouse holds the button. Key repeat does no harm, as
        // SetPushed ignores an unchanged state.
        if (wParam == VK_SPACE && !m_tracking) {
            m_spaceDown = true;
            SetPushed(true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // The release counts only if Space went down here, not when the focus arrived with the key
        // already held.
        if (wParam == VK_SPACE && m_spaceDown) {
            m_spaceDown = false;
            SetPushed(false);
            Click();
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace sarvo
