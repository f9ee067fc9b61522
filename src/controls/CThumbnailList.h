#pragma once
// The image view's native part: a list view in the icon or list layout whose
// items are thumbnails with captions.

#include "controls/CChildWnd.h"

class CThumbnailList : public CChildWnd {
public:
    // The platform's list view styles the view is made with.
    static constexpr DWORD kIconLayout = 0x0000;
    static constexpr DWORD kListLayout = 0x0003;
    static constexpr DWORD kSingleSelection = 0x0004;
    static constexpr DWORD kShowSelectionAlways = 0x0008;
};
