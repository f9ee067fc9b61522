#pragma once
// The tab control's native part: a tab control that can paint its tabs from
// a skin image.

#include "controls/CChildWnd.h"

class CSkinTabCtrl : public CChildWnd {
public:
    // The platform's tab control styles: fixed-width flat tabs that never take
    // the focus.
    static constexpr DWORD kFlatButtons = 0x0008;
    static constexpr DWORD kFixedWidth = 0x0400;
    static constexpr DWORD kFocusNever = 0x8000;
};
