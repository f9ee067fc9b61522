#pragma once
// A popup menu or submenu, owner-drawn in a flat style with its own colours and
// an optional vertical side bar.

#include <memory>
#include <string>
#include <vector>

#include "controls/CMenuXPItem.h"
#include "platform/core/CMenu.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinTypes.h"
#include "platform/gfx/CBrush.h"
#include "xul/CZyWidget.h"

class CZyMenuItem;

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
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;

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
    // Puts item's entry in at position (appended at -1); false when the
    // position is outside the menu or the item is hidden.
    bool Insert(CZyMenuItem& item, int position);
    // Takes the entry at position out; false when there is none.
    bool Remove(int position);

    // An item's text or state changed: the entries of it this menu shows follow.
    void Update(const CZyMenuItem& item);
    // The item goes: its entries stay, drawn from this menu's own records.
    void Forget(const CZyMenuItem& item);

    // The menu a native menu handle belongs to (null when it is none of ours or gone).
    static const CZyMenu* FromHandle(HMENU menu);

    // What an item's entries draw from: records of this menu's own, so that
    // no native entry points at a record that went with another menu or item.
    struct HeldEntry {
        CMenuXPItem record;
        CZyMenuItem* item = nullptr;  // null once the item is gone
    };
    std::vector<std::unique_ptr<HeldEntry>> held;

    CMenu popup;  // the native menu, made again by every CreateControl; goes before the records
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

private:
    // Appends or inserts item's entry (position -1: appended) with flags added.
    bool PutEntry(CZyMenuItem& item, int position, UINT flags);
    void ApplyState(UINT position, const CZyMenuItem& item);
    void ReleaseHeld(ULONG_PTR data);
    void ReleaseAll();
    void ApplyBackground();
};
