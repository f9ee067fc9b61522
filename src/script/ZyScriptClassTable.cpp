/*
 * Maps a ZyScriptClass value to the engine class record that stands for it. Find searches the rows
 * by value, so their order does not matter, and a compile-time check makes sure that every value
 * up to MenuItem has one row.
 */
#include "script/ZyScriptClassTable.h"

#include "script/JSButton.h"
#include "script/JSCheckBox.h"
#include "script/JSCombobox.h"
#include "script/JSEdit.h"
#include "script/JSEditSpin.h"
#include "script/JSGif.h"
#include "script/JSGroup.h"
#include "script/JSHyperLink.h"
#include "script/JSListCtrl.h"
#include "script/JSListCtrlColumn.h"
#include "script/JSListCtrl_ImageView.h"
#include "script/JSMenu.h"
#include "script/JSMenuBar.h"
#include "script/JSMenuItem.h"
#include "script/JSPanel.h"
#include "script/JSProgress.h"
#include "script/JSSlideCtrl.h"
#include "script/JSStatic.h"
#include "script/JSStatusBarCtrl.h"
#include "script/JSTabCtrl.h"
#include "script/JSTabItem.h"
#include "script/JSWebWnd.h"
#include "script/JSWindow.h"

namespace {

struct Row {
    ZyScriptClass cls;
    const JSClass* jsClass;
};

// Only the addresses of the class records are stored. Those are constant expressions even though
// the records are not, which lets the check below read the table at compile time.
constexpr Row kRows[] = {
    {ZyScriptClass::Window, &JSWindow::jsClass},
    {ZyScriptClass::Button, &JSButton::jsClass},
    {ZyScriptClass::CheckBox, &JSCheckBox::jsClass},
    {ZyScriptClass::Combobox, &JSCombobox::jsClass},
    {ZyScriptClass::Edit, &JSEdit::jsClass},
    {ZyScriptClass::EditSpin, &JSEditSpin::jsClass},
    {ZyScriptClass::Gif, &JSGif::jsClass},
    {ZyScriptClass::HyperLink, &JSHyperLink::jsClass},
    {ZyScriptClass::Static, &JSStatic::jsClass},
    {ZyScriptClass::Progress, &JSProgress::jsClass},
    {ZyScriptClass::SlideCtrl, &JSSlideCtrl::jsClass},
    {ZyScriptClass::ListCtrlImageView, &JSListCtrl_ImageView::jsClass},
    {ZyScriptClass::Panel, &JSPanel::jsClass},
    {ZyScriptClass::Group, &JSGroup::jsClass},
    {ZyScriptClass::StatusBarCtrl, &JSStatusBarCtrl::jsClass},
    {ZyScriptClass::TabCtrl, &JSTabCtrl::jsClass},
    {ZyScriptClass::TabItem, &JSTabItem::jsClass},
    {ZyScriptClass::Menu, &JSMenu::jsClass},
    {ZyScriptClass::MenuBar, &JSMenuBar::jsClass},
    {ZyScriptClass::ListCtrl, &JSListCtrl::jsClass},
    {ZyScriptClass::WebWnd, &JSWebWnd::jsClass},
    {ZyScriptClass::ListColumn, &JSListCtrlColumn::jsClass},
    {ZyScriptClass::MenuItem, &JSMenuItem::jsClass},
};

// Every class from the first to the last has exactly one row.
constexpr bool EveryClassOnce()
{
    // MenuItem must stay the last enumerator, because this loop and the size test both end at it.
    for (int c = 0; c <= static_cast<int>(ZyScriptClass::MenuItem); ++c) {
        int rows = 0;
        for (const Row& row : kRows)
            rows += static_cast<int>(row.cls) == c;
        // Counting per value finds what a size test alone would miss: with Button listed twice and
        // Gif left out the total is still right, but Gif counts 0.
        if (rows != 1)
            return false;
    }
    // Rejects rows whose value lies outside the loop's range.
    return sizeof(kRows) / sizeof(kRows[0]) == static_cast<size_t>(ZyScriptClass::MenuItem) + 1;
}
static_assert(EveryClassOnce(), "one row per script class");

}  // namespace

const JSClass* ZyScriptClassTable::Find(ZyScriptClass cls)
{
    for (const Row& row : kRows)
        if (row.cls == cls)
            return row.jsClass;
    // Reached only by a value outside the enumeration, such as a cast integer, since the check
    // above covers the rest.
    return nullptr;
}
