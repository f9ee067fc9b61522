#pragma once
// The tab control's native part: the platform's tab control, whose painting
// the control replaces when it paints its tabs from a skin image.

#include "platform/controls/CTabCtrl.h"

class CSkinTabCtrl : public CTabCtrl {
public:
    // The platform's tab control styles: fixed-width flat tabs that never take
    // the focus.
    static constexpr DWORD kFlatButtons = TCS_FLATBUTTONS;
    static constexpr DWORD kFixedWidth = TCS_FIXEDWIDTH;
    static constexpr DWORD kFocusNever = TCS_FOCUSNEVER;
};
