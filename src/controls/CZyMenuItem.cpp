#include "controls/CZyMenuItem.h"

#include <cstdio>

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
