#include "controls/CZyMenu.h"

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
    for (const ColorProperty& p : kColorProperties)
        ZyProps::ColorIfPresent(*this, p.name, colors.*p.member);
    return 0;
}

int CZyMenu::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Menu, {.children = true});
}
