#pragma once
// The status bar's native part: a status bar whose panes hold child windows,
// sized and placed by the bar.

#include "controls/CChildWnd.h"

class CExtStatusControlBar : public CChildWnd {
public:
    // The platform's command id of a window's status bar.
    static constexpr UINT kStatusBarId = 0xE801;
};
