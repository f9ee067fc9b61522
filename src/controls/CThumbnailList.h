#pragma once
// The image view's native part: the platform's list view in the icon or list
// layout whose items are thumbnails with captions.

#include "platform/controls/CListCtrl.h"
#include "platform/controls/ListViewDefs.h"

class CThumbnailList : public CListCtrl {
public:
    // The list view styles the view is made with.
    static constexpr DWORD kIconLayout = LVS_ICON;
    static constexpr DWORD kListLayout = LVS_LIST;
    static constexpr DWORD kSingleSelection = LVS_SINGLESEL;
    static constexpr DWORD kShowSelectionAlways = LVS_SHOWSELALWAYS;
};
