#pragma once
// The up-down class: two arrow buttons that move a position within a range.
// Each move asks the parent first (UDN_DELTAPOS, refused by a non-zero
// answer), then reports the new position with WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ); releasing the arrow sends SB_ENDSCROLL. Holding an arrow
// repeats, faster as the acceleration table says. With a buddy window and
// UDS_SETBUDDYINT the position is written into the buddy's text and read
// back from it; UDS_ALIGNRIGHT/UDS_ALIGNLEFT place the control beside it.

#include <vector>

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeUpDown : public NativeControl {
public:
    NativeUpDown(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

    static constexpr UINT kRepeatDelayMs = 400;
    static constexpr UINT kRepeatMs = 100;

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimerTick(UINT_PTR id) override;

private:
    bool Horizontal() const { return (Style() & UDS_HORZ) != 0; }
    // 1: the up (or left) arrow, 2: the down (or right) one, 0: neither.
    int PartAt(POINT client) const;
    // One step toward the maximum (direction 1) or the minimum (-1).
    void Step(int direction);
    int Clamp(int pos) const;
    void SetPos(int pos);
    void WriteBuddy();
    // The position from the buddy's text; false when it is not a number in range.
    bool ReadBuddy(int* pos) const;
    void SetBuddy(HWND buddy);
    void EndPress();
    void Paint();

    int m_min = 100;  // the documented default range runs from 100 down to 0
    int m_max = 0;
    int m_pos = 0;
    UINT m_base = 10;
    HWND m_buddy = nullptr;
    std::vector<UDACCEL> m_accel;
    int m_pressed = 0;     // the arrow held down
    bool m_over = false;   // the pointer is on the held arrow
    bool m_keyHeld = false;
    DWORD m_pressedAt = 0;
};

}  // namespace sarvo::controls
