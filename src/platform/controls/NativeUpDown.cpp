/*
 * Turns arrow presses and arrow keys into changes of one stored position, and answers the UDM_
 * messages that read or set it. Proc records which arrow is held and since when; Step then takes
 * in the buddy's text, picks an increment from the hold time, asks the parent, stores the result
 * and reports it. Mouse holds repeat through a timer, key holds through repeated key-down
 * messages, and both finish in EndPress. Messages to the parent or buddy can run code that
 * destroys or disables the control, hence the checks of Dead() and m_pressed after them.
 */
#include "platform/controls/NativeUpDown.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gfx/CDC.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 0x5A7C0201;

}  // namespace

void NativeUpDown::Register()
{
    WNDCLASS wc;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &NativeControl::Procedure<NativeUpDown>;
    wc.cbWndExtra = kExtraBytes;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = UPDOWN_CLASS;
    ::RegisterClass(&wc);
}

NativeUpDown::NativeUpDown(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd)
{
    // Held arrows speed up: one step at first, five after two seconds, twenty after five.
    m_accel = {UDACCEL{0, 1}, UDACCEL{2, 5}, UDACCEL{5, 20}};
}

// Splits the client area in half along the control's axis, with the right and bottom edges
// outside. At a width of 17 the split falls at 8, so x 0 to 7 is arrow 1 and 8 to 16 is arrow 2.
int NativeUpDown::PartAt(POINT p) const
{
    RECT r;
    ::GetClientRect(m_hwnd, &r);
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom)
        return 0;
    if (Horizontal())
        return p.x < r.left + (r.right - r.left) / 2 ? 1 : 2;
    return p.y < r.top + (r.bottom - r.top) / 2 ? 1 : 2;
}

// The default range has its minimum above its maximum and std::clamp requires ordered bounds, so
// they are sorted first: with 100 and 0, a request for 150 gives 100 and -5 gives 0.
int NativeUpDown::Clamp(int pos) const { return std::clamp(pos, std::min(m_min, m_max), std::max(m_min, m_max)); }

void NativeUpDown::SetPos(int pos)
{
    m_pos = pos;
    WriteBuddy();
}

void NativeUpDown::WriteBuddy()
{
    if (!m_buddy || !(Style() & UDS_SETBUDDYINT) || !::IsWindow(m_buddy))
        return;
    char buffer[32];
    std::string text;
    if (m_base == 16) {
        std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(m_pos));
        text = buffer;
    } else {
        std::snprintf(buffer, sizeof buffer, "%d", m_pos);
        text = buffer;
        if (!(Style() & UDS_NOTHOUSANDS)) {
            size_t digitsStart = text[0] == '-' ? 1 : 0;
            // Commas go in from the right: -1234567 becomes -1234,567 and then -1,234,567. The
            // bound keeps a comma from following the sign, so -123 stays as it is.
            for (size_t i = text.size(); i > digitsStart + 3;) {
                i -= 3;
                text.insert(i, ",");
            }
        }
    }
    ::SetWindowText(m_buddy, text.c_str());
}

// On failure *pos is left untouched, so callers can preset it with the current position.
bool NativeUpDown::ReadBuddy(int* pos) const
{
    if (!m_buddy || !(Style() & UDS_SETBUDDYINT) || !::IsWindow(m_buddy))
        return false;
    char buffer[64] = {};
    ::GetWindowText(m_buddy, buffer, sizeof buffer);
    std::string digits;
    for (const char* c = buffer; *c; ++c)
        if (*c != ',' && *c != ' ')
            digits += *c;
    if (digits.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error must be
    // wiped first.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(digits.c_str(), &end, m_base == 16 ? 16 : 10);
    if (errno || !end || *end || v < std::min(m_min, m_max) || v > std::max(m_min, m_max))
        return false;
    *pos = static_cast<int>(v);
    return true;
}

void NativeUpDown::SetBuddy(HWND buddy)
{
    m_buddy = buddy;
    if (!buddy)
        return;
    const DWORD style = Style();
    HWND parent = ::GetParent(m_hwnd);
    if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) && parent && ::GetParent(buddy) == parent) {
        RECT b;
        ::GetWindowRect(buddy, &b);
        ::ScreenToClient(parent, reinterpret_cast<POINT*>(&b.left));
        ::ScreenToClient(parent, reinterpret_cast<POINT*>(&b.right));
        RECT me;
        ::GetWindowRect(m_hwnd, &me);
        int width = me.right - me.left;
        if (width <= 0)
            width = GetSystemMetrics(SM_CXVSCROLL);
        // The control's width is cut out of the buddy, so it may not exceed it. A 17 px control
        // aligned right on a buddy from 100 to 200 takes 183 to 200 and leaves the buddy 100 to
        // 183.
        width = std::min<int>(width, b.right - b.left);
        const int height = b.bottom - b.top;
        if (style & UDS_ALIGNRIGHT) {
            ::MoveWindow(m_hwnd, b.right - width, b.top, width, height, TRUE);
            ::MoveWindow(buddy, b.left, b.top, b.right - b.left - width, height, TRUE);
        } else {
            ::MoveWindow(m_hwnd, b.left, b.top, width, height, TRUE);
            ::MoveWindow(buddy, b.left + width, b.top, b.right - b.left - width, height, TRUE);
        }
    }
    WriteBuddy();
}

void NativeUpDown::Step(int direction)
{
    UINT inc = 1;
    const DWORD held = (::GetTickCount() - m_pressedAt) / 1000;
    // The last entry reached wins, which relies on the table being sorted by time. With the
    // default table a hold of 3 seconds passes the entries for 0 and 2, giving steps of 5.
    for (const UDACCEL& a : m_accel)
        if (held >= a.nSec)
            inc = a.nInc;
    // Text typed into the buddy counts as the starting point; if it cannot be read, the stored
    // position stands.
    int current = m_pos;
    if (ReadBuddy(&current))
        m_pos = current;
    NMUPDOWN nm;
    nm.iPos = m_pos;
    // "Up" moves toward the maximum, which may lie below the minimum.
    nm.iDelta = direction * static_cast<int>(inc) * (m_max >= m_min ? 1 : -1);
    // iDelta is read again after this call, so a step size changed by the parent's handler is the
    // one applied.
    if (NotifyParent(nm.hdr, UDN_DELTAPOS) || Dead())
        return;
    const int lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    // Widened so that a step near the limits of int cannot overflow before it is compared.
    const long long wanted = static_cast<long long>(m_pos) + nm.iDelta;
    int target;
    // Wrapping jumps to the opposite end and drops the excess: in 0 to 100, 98 plus 5 gives 0, not
    // 2.
    if (Style() & UDS_WRAP)
        target = wanted > hi ? lo : wanted < lo ? hi : static_cast<int>(wanted);
    else
        target = static_cast<int>(std::clamp<long long>(wanted, lo, hi));
    if (target == m_pos)
        return;
    SetPos(target);
    if (Dead())
        return;
    // The message has room for 16 bits of the position: 70000 arrives as 4464. UDM_GETPOS32
    // returns it whole.
    if (HWND parent = Parent())
        ::SendMessage(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                      MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(m_hwnd));
}

// Ends a mouse or key hold. The state is cleared before the capture is released, because
// ReleaseCapture brings WM_CAPTURECHANGED back to Proc, which would otherwise end the same press
// again and send a second SB_ENDSCROLL.
void NativeUpDown::EndPress()
{
    const bool wasPressed = m_pressed != 0;
    m_pressed = 0;
    m_over = false;
    m_keyHeld = false;
    StopTimer(kRepeatTimer);
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    if (!wasPressed)
        return;
    if (HWND parent = Parent())
        ::SendMessage(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                      MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(m_hwnd));
}

void NativeUpDown::OnTimerTick(UINT_PTR id)
{
    if (id != kRepeatTimer)
        return;
    if (!m_pressed || m_keyHeld) {
        StopTimer(kRepeatTimer);
        return;
    }
    // With the pointer off the arrow the timer keeps running without stepping, so moving back
    // resumes the repeat; the hold time goes on counting meanwhile.
    if (m_over) {
        const int part = m_pressed;
        Step(Horizontal() ? (part == 2 ? 1 : -1) : (part == 1 ? 1 : -1));
    }
    // Step may have ended the press, for instance when the parent disabled the control. Otherwise
    // the first delay of 400 ms gives way to intervals of 100 ms.
    if (!Dead() && m_pressed)
        StartTimer(kRepeatTimer, kRepeatMs);
}

void NativeUpDown::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    if (CDC* dc = CDC::FromHandle(hdc)) {
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        CSystemLook::DrawUpDown(*dc, client, Horizontal(), m_over ? m_pressed : 0, !Enabled());
    }
    ::EndPaint(m_hwnd, &ps);
}

LRESULT NativeUpDown::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        if (Style() & UDS_AUTOBUDDY)
            SetBuddy(::GetWindow(m_hwnd, GW_HWNDNEXT));
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return (Style() & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (m_pressed)
            return 0;
        const int part = PartAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (!part)
            return 0;
        ::SetCapture(m_hwnd);
        m_pressed = part;
        m_over = true;
        m_pressedAt = ::GetTickCount();
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        Step(Horizontal() ? (part == 2 ? 1 : -1) : (part == 1 ? 1 : -1));
        if (!Dead() && m_pressed)
            StartTimer(kRepeatTimer, kRepeatDelayMs);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_pressed && !m_keyHeld) {
            const bool over = PartAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == m_pressed;
            if (over != m_over) {
                m_over = over;
                ::InvalidateRect(m_hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_pressed && !m_keyHeld)
            EndPress();
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; losing it to another one counts as a release.
        if (m_pressed && !m_keyHeld && reinterpret_cast<HWND>(lParam) != m_hwnd)
            EndPress();
        return 0;
    case WM_KEYDOWN: {
        if (!(Style() & UDS_ARROWKEYS))
            return Default(msg, wParam, lParam);
        int direction = 0;
        if (Horizontal())
            direction = wParam == VK_RIGHT ? 1 : wParam == VK_LEFT ? -1 : 0;
        else
            direction = wParam == VK_UP ? 1 : wParam == VK_DOWN ? -1 : 0;
        if (!direction || (m_pressed && !m_keyHeld))
            return 0;
        // Keyboard repeat sends this message again and again; only the first one starts the clock,
        // so that holding a key accelerates too.
        if (!m_keyHeld)
            m_pressedAt = ::GetTickCount();
        m_keyHeld = true;
        m_pressed = Horizontal() ? (direction > 0 ? 2 : 1) : (direction > 0 ? 1 : 2);
        m_over = true;
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        Step(direction);
        return 0;
    }
    case WM_KEYUP:
        if (m_keyHeld && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT))
            EndPress();
        return 0;
    case WM_KILLFOCUS:
        // The key's release will go to another window, so the hold has to end here.
        if (m_keyHeld)
            EndPress();
        return 0;
    case WM_ENABLE:
        if (!wParam && m_pressed)
            EndPress();
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case UDM_SETRANGE:
        m_max = static_cast<short>(LOWORD(lParam));
        m_min = static_cast<short>(HIWORD(lParam));
        SetPos(Clamp(m_pos));
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(static_cast<short>(m_max), static_cast<short>(m_min))));
    case UDM_SETRANGE32:
        m_min = static_cast<int>(static_cast<INT_PTR>(wParam));
        m_max = static_cast<int>(lParam);
        SetPos(Clamp(m_pos));
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_max;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int old = m_pos;
        const int wanted = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        SetPos(Clamp(wanted));
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return msg == UDM_SETPOS ? static_cast<LRESULT>(static_cast<short>(old)) : old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
        int pos = m_pos;
        bool error = false;
        // An unreadable buddy raises the error flag, and the last good position is returned with
        // it. Without a buddy that holds the number there is no error.
        if (m_buddy && (Style() & UDS_SETBUDDYINT)) {
            if (ReadBuddy(&pos))
                m_pos = pos;
            else
                error = true;
        }
        if (msg == UDM_GETPOS32) {
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
            return m_pos;
        }
        return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(static_cast<short>(m_pos), error ? 1 : 0)));
    }
    case UDM_SETBUDDY: {
        HWND old = m_buddy;
        SetBuddy(reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETACCEL: {
        auto* table = reinterpret_cast<const UDACCEL*>(lParam);
        if (!table || wParam == 0)
            return FALSE;
        m_accel.assign(table, table + wParam);
        // Step needs ascending times. Among equal times the given order is kept, so the later
        // entry wins.
        std::stable_sort(m_accel.begin(), m_accel.end(),
                         [](const UDACCEL& a, const UDACCEL& b) { return a.nSec < b.nSec; });
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* table = reinterpret_cast<UDACCEL*>(lParam);
        // Copies no more than the caller has room for but returns the full count, so a call with
        // no table tells how large one must be.
        const size_t n = std::min<size_t>(wParam, m_accel.size());
        if (table)
            std::copy(m_accel.begin(), m_accel.begin() + static_cast<long>(n), table);
        return static_cast<LRESULT>(m_accel.size());
    }
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        const UINT old = m_base;
        m_base = static_cast<UINT>(wParam);
        WriteBuddy();
        return old;
    }
    case UDM_GETBASE:
        return m_base;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
