#include "controls/CZyMenu.h"

#include <algorithm>

#include "controls/CZyMenuItem.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/SystemMetrics.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

const CZyMenu::ColorProperty CZyMenu::kColorProperties[5] = {
    {"background-color", &Colors::background, COLOR_MENU},
    {"selbar-color", &Colors::selectionBar, COLOR_HIGHLIGHT},
    {"text-color", &Colors::text, COLOR_MENUTEXT},
    {"seltext-color", &Colors::selectedText, COLOR_HIGHLIGHTTEXT},
    {"disabletext-color", &Colors::disabledText, COLOR_GRAYTEXT},
};

CZyMenu::CZyMenu()
{
    styleSelector = "menu";
    for (const ColorProperty& p : kColorProperties)
        colors.*p.member = GetSysColor(p.systemColor);
    sideBarEntry.sideBar = true;
}

CZyMenu::~CZyMenu() = default;

int CZyMenu::preCreateControl()
{
    CZyWidget::preCreateControl();

    label = ZyProps::Text(*this, "label");
    entry.text = label;
    sideBar = ZyProps::IsTrue(*this, "sidebar");
    // Read here too, so the bar shows its text before any language switch.
    sideBarEntry.text = ZyProps::Text(*this, "bar-text");
    for (const ColorProperty& p : kColorProperties)
        ZyProps::ColorIfPresent(*this, p.name, colors.*p.member);
    return 0;
}

int CZyMenu::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Menu, {.children = true});
}

int CZyMenu::CreateControl()
{
    CZyWidget::CreateControl();
    entry.id = id;
    popup.CreatePopupMenu();
    CreateChildControl();
    backgroundBrush.DeleteObject();
    backgroundBrush.CreateSolidBrush(colors.background);
    MENUINFO info;
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = static_cast<HBRUSH>(backgroundBrush.GetSafeHandle());
    popup.SetMenuInfo(&info);
    return 0;
}

int CZyMenu::CreateChildControl()
{
    auto data = [](CMenuXPItem& record) { return reinterpret_cast<LPCSTR>(&record); };
    // The bar first, then a break: the entries form a column to its right and
    // the bar runs the menu's full height.
    UINT breakFlag = 0;
    if (sideBar) {
        popup.AppendMenu(MF_OWNERDRAW | MF_DISABLED, 0, data(sideBarEntry));
        breakFlag = MF_MENUBARBREAK;
    }
    for (CZyWidget* child : children) {
        child->CreateControl();
        if (auto* item = dynamic_cast<CZyMenuItem*>(child)) {
            if (!item->visible)  // a hidden item keeps its widget but stays out of the menu
                continue;
            if (item->entry.separator) {
                popup.AppendMenu(MF_SEPARATOR | MF_OWNERDRAW | breakFlag, 0, data(item->entry));
            } else {
                popup.AppendMenu(MF_OWNERDRAW | breakFlag, item->id, data(item->entry));
                if (!item->enabled)
                    popup.EnableMenuItem(item->id, MF_GRAYED);
                if (item->checked)
                    popup.CheckMenuItem(item->id, MF_CHECKED);
            }
        } else if (auto* sub = dynamic_cast<CZyMenu*>(child)) {
            popup.AppendMenu(MF_POPUP | MF_OWNERDRAW | breakFlag, reinterpret_cast<UINT_PTR>(HMENU(sub->popup)),
                             data(sub->entry));
        } else {
            continue;
        }
        breakFlag = 0;
    }
    return 0;
}

bool CZyMenu::Measure(ULONG_PTR itemData, LPMEASUREITEMSTRUCT mis)
{
    const auto* record = reinterpret_cast<const CMenuXPItem*>(itemData);
    if (!record || !mis || record->magic != CMenuXPItem::kMagic)
        return false;
    if (record->sideBar) {
        mis->itemWidth = static_cast<UINT>(std::max(0, record->iconSize - GetSystemMetrics(SM_CXMENUCHECK) + 1));
        mis->itemHeight = 0;
        return true;
    }
    if (record->separator) {
        mis->itemWidth = 0;
        mis->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENUCHECK) / 2);
        return true;
    }
    CDC* dc = CDC::FromHandle(GetDC(nullptr));
    HGDIOBJ old = dc->SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    CSize text = dc->GetTextExtent(record->text.c_str(), static_cast<int>(record->text.size()));
    if (record->text.empty())
        text.cy = dc->GetTextExtent("Ag", 2).cy;
    dc->SelectObject(old);
    ReleaseDC(nullptr, dc->GetSafeHdc());
    mis->itemHeight = static_cast<UINT>(std::max<int>(text.cy, record->iconSize + 4));
    mis->itemWidth = static_cast<UINT>(record->button ? text.cx : 2 * record->iconSize + 12 + text.cx);
    return true;
}
