#include "controls/CZyMenuItem.h"

#include <cstdio>

#include "controls/CZyMenu.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

unsigned int CZyMenuItem::nextUnnamedItem = 0;

CZyMenuItem::CZyMenuItem() = default;

CZyMenuItem::~CZyMenuItem() = default;

int CZyMenuItem::preCreateControl()
{
    // The id is a name, never a language key.
    name = Get(std::string("id"), true);
    if (name.empty()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s%u", "$menuitem$", nextUnnamedItem++);
        name = buffer;
    }
    languagePrefix = g_LanguagePrefix;

    type = ZyProps::Text(*this, "type");
    if (type.empty())
        type = "text";
    entry.separator = type == "separator";
    entry.button = type == "button";
    entry.text = ZyProps::Text(*this, "label");
    entry.unicode = ZyProps::IsTrue(*this, "unicode");
    entry.codePage = ZyProps::Number(*this, "codepage");
    if (entry.codePage == 0)
        entry.codePage = kDefaultCodePage;
    if (ZyProps::IsFalse(*this, "enable"))
        enabled = false;
    if (ZyProps::IsFalse(*this, "visible"))
        visible = false;
    checked = ZyProps::IsTrue(*this, "checked");
    return 0;
}

int CZyMenuItem::CreateControl()
{
    CZyWidget::CreateControl();
    entry.id = id;
    return 0;
}

int CZyMenuItem::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::MenuItem, {.unnamed = true});
}

namespace {

CMenu* HoldingMenu(CZyWidget* parent)
{
    auto* menu = dynamic_cast<CZyMenu*>(parent);
    return menu && menu->popup.GetSafeHmenu() ? &menu->popup : nullptr;
}

}  // namespace

void CZyMenuItem::SetEnabled(bool enable)
{
    enabled = enable;
    if (CMenu* menu = HoldingMenu(parent))
        menu->EnableMenuItem(id, enable ? MF_ENABLED : MF_GRAYED);
}

void CZyMenuItem::SetChecked(bool check)
{
    checked = check;
    if (CMenu* menu = HoldingMenu(parent))
        menu->CheckMenuItem(id, check ? MF_CHECKED : MF_UNCHECKED);
}

void CZyMenuItem::SetLabel(const std::string& text)
{
    // The menu draws from the entry record, so the next opening shows (and measures) the new text.
    Put("label", text);
    entry.text = text;
}
