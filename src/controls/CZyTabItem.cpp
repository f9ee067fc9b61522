/*
 * Reads a page's label from its attributes, at creation and on each language change, and keeps the
 * tab record's text pointer aimed at it.
 */
#include "controls/CZyTabItem.h"

#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

CZyTabItem::CZyTabItem()
{
    styleSelector = "tabitem";
}

CZyTabItem::~CZyTabItem() = default;

int CZyTabItem::preCreateControl()
{
    CZyPanel::preCreateControl();

    tabItem.mask = TabItemRecord::kMaskText;
    label = ZyProps::Text(*this, "label");
    tabItem.text = label.c_str();
    // A page always fills the page area, whatever its "align" says.
    alignMode = 4;
    return 0;
}

int CZyTabItem::RefreshLanguage()
{
    CZyPanel::RefreshLanguage();
    label = ZyProps::Text(*this, "label");
    // Assigning to label may move its characters, so the pointer is taken again.
    tabItem.text = label.c_str();
    return 0;
}

int CZyTabItem::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::TabItem, {.children = true});
}
