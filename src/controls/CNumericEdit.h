#pragma once
// The spin edit's native part: a window of its own that holds the inner edit
// field, the arrow control and the popup button, and keeps the value in range.

#include "controls/CChildWnd.h"

class CNumericEdit : public CChildWnd {
public:
    // Style bits of the composite (the low bits of its window style).
    static constexpr DWORD kArrows = 0x0001;           // arrow buttons at the right
    static constexpr DWORD kPopupSlider = 0x0002;      // popup slider button at the left
    static constexpr DWORD kPositionBar = 0x0004;      // position bar along the bottom
    static constexpr DWORD kNotifyWhileQuiet = 0x0008; // change notifications also while dragging

    int minimum = 0;
    int maximum = 100;
    int value = 0;
    bool dragging = false;
    bool quiet = false;
    int step = 1;
    int lastArrowPosition = 0;
    bool reentry = false;
};
