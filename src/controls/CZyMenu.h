#pragma once
// A popup menu or submenu, owner-drawn in a flat style with its own colours and
// an optional vertical side bar.

#include <string>

#include "controls/CMenuXPItem.h"
#include "platform/core/CMenu.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinTypes.h"
#include "platform/gfx/CBrush.h"
#include "xul/CZyWidget.h"

class CZyMenu : public CZyWidget {
public:
    // Owner-drawn menu part: colours, each from a property of the given name.
    struct Colors {
        COLORREF background;
        COLORREF selectionBar;
        COLORREF text;
        COLORREF selectedText;
        COLORREF disabledText;
    };
    struct ColorProperty {
        const char* name;
        COLORREF Colors::*member;
        int systemColor;  // start value
    };
    // Read from the document and again from the skin stylesheet.
    static const ColorProperty kColorProperties[5];

    CZyMenu();
    ~CZyMenu() override;

    int preCreateControl() override;
    int CreateControl() override;
    int CreateChildControl() override;
    int CreateScriptObject() override;

    // The size of an owner-drawn entry (the menu loop adds the check-mark
    // column, menu-check width - 1); false for item data without the magic.
    static bool Measure(ULONG_PTR itemData, LPMEASUREITEMSTRUCT mis);

    // Draws an owner-drawn entry of this menu in its colours; false for item
    // data without the magic.
    bool Draw(const DRAWITEMSTRUCT* dis) const;
    // Tracks the menu at the client point (x, y) of reference (the cursor when
    // x is -1); the owner, which gets the command, is the window of the menu's
    // parent. False when there is no owner or another menu is open.
    bool Popup(CWnd* reference, int x, int y);
    // Removes every entry (submenus stay with their widgets).
    void Clear();

    // The menu a native menu handle belongs to (null when it is none of ours or gone).
    static const CZyMenu* FromHandle(HMENU menu);

    CMenu popup;  // the native menu, made again by every CreateControl
    CBrush backgroundBrush;

    Colors colors;
    // The side bar runs from green at the top to blue at the bottom; no
    // property changes these.
    COLORREF sideBarTopColor = 0x00FF00;
    COLORREF sideBarBottomColor = 0xFF0000;
    CMenuXPItem sideBarEntry;  // its text is the bar text

    CMenuXPItem entry;  // this menu's entry when it is a submenu
    std::string label;
    bool sideBar = false;
};
