/*
 * Wraps an up-down window in UDM_ messages; the window holds the range, position, buddy, base and
 * acceleration. The 16-bit calls pack values into words and the 32-bit calls carry full ints, so
 * values beyond a short need the latter.
 */
#include "platform/controls/CSpinButtonCtrl.h"

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::Create(UPDOWN_CLASS, nullptr, style, rect, parent, id);
}

// The upper limit goes in the low word and the lower in the high word, the reverse of the progress
// bar's order: 0 to 100 is sent as 0x00000064.
void CSpinButtonCtrl::SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<INT_PTR>(lower)), upper);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    auto r = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
    // Each word is read as a short before it widens, so 0xFFFB comes back as -5 and not as 65531.
    lower = static_cast<short>(HIWORD(r));
    upper = static_cast<short>(LOWORD(r));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

// The low 16 bits of pos are what travels: 70000 would arrive as 4464, so larger positions go
// through SetPos32.
int CSpinButtonCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(pos, 0))); }

int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }

int CSpinButtonCtrl::SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }

int CSpinButtonCtrl::GetPos32(BOOL* error) const
{
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    // The message answers with the previous buddy's handle, which is turned back into a window
    // object.
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(CWnd::SafeHwnd(buddy)))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

int CSpinButtonCtrl::SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }

UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }

BOOL CSpinButtonCtrl::SetAccel(int count, UDACCEL* accel)
{
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}

UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accel) const
{
    return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}
