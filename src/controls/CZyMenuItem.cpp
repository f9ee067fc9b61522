#include "controls/CZyMenuItem.h"

#include <algorithm>
#include <cstdio>

#include "controls/CZyMenu.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptLink.h"

unsigned int CZyMenuItem::nextUnnamedItem = 0;

CZyMenuItem::CZyMenuItem() = default;

CZyMenuItem::~CZyMenuItem()
{
    // Each menu keeps showing its own record of the entry.
    for (CZyMenu* menu : std::vector<CZyMenu*>(holders))
        menu->Forget(*this);
    if (rooted && g_ScriptLink)
        g_ScriptLink->RemoveRoot(&scriptObject);
}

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

int CZyMenuItem::RefreshLanguage()
{
    entry.text = ZyProps::Text(*this, "label");
    UpdateHolders();
    return 0;
}

void CZyMenuItem::HeldBy(CZyMenu* menu)
{
    holders.push_back(menu);
    // A script-made item outside the tree lives while a menu shows it.
    if (!rooted && ownedByScript && !parent && scriptObject && g_ScriptLink) {
        g_ScriptLink->AddRoot(&scriptObject);
        rooted = true;
    }
}

void CZyMenuItem::ReleasedBy(CZyMenu* menu)
{
    auto it = std::find(holders.begin(), holders.end(), menu);
    if (it != holders.end())
        holders.erase(it);
    if (holders.empty() && rooted && g_ScriptLink) {
        g_ScriptLink->RemoveRoot(&scriptObject);
        rooted = false;
    }
}

void CZyMenuItem::UpdateHolders()
{
    std::vector<CZyMenu*> menus(holders);
    std::sort(menus.begin(), menus.end());
    menus.erase(std::unique(menus.begin(), menus.end()), menus.end());
    for (CZyMenu* menu : menus)
        menu->Update(*this);
}

void CZyMenuItem::SetEnabled(bool enable)
{
    enabled = enable;
    UpdateHolders();
}

void CZyMenuItem::SetChecked(bool check)
{
    checked = check;
    UpdateHolders();
}

void CZyMenuItem::SetLabel(const std::string& text)
{
    // The menus draw from their records, so the next opening shows (and measures) the new text.
    Put("label", text);
    entry.text = text;
    UpdateHolders();
}
