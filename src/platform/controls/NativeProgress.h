#pragma once
// The progress bar class: a position in a range (0 ... 100 unless set),
// moved by setting, by a delta or by steps; drawn as a smooth bar or as
// blocks, left to right or bottom to top (PBS_VERTICAL), in the bar and
// background colours or the system's.

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeProgress : public NativeControl {
public:
    NativeProgress(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Moves to pos clamped into the range; the old position.
    int MoveTo(int pos);
    void Paint();

    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
    COLORREF m_bar = CLR_DEFAULT;
    COLORREF m_background = CLR_DEFAULT;
};

}  // namespace sarvo::controls
