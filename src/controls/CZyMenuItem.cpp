/*
 * Holds one menu entry's attributes and passes changes of them on to the menus showing it.
 * preCreateControl turns the attributes into the entry record, and the setters and RefreshLanguage
 * change the item and then call UpdateHolders. Menus register through HeldBy and sign off through
 * ReleasedBy, once per entry shown. The same list decides how long a script-made item is kept
 * rooted against the script engine's collector.
 */
#include "controls/CZyMenuItem.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>

#include "controls/CZyMenu.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptLink.h"

unsigned int CZyMenuItem::nextUnnamedItem = 0;

namespace {

// Decodes the string sequence by sequence: the lead byte gives the number of continuation bytes,
// and each of these adds six bits. E2 82 AC has two of them and builds 0x2, 0x82, 0x20AC, which is
// accepted. An empty string is valid.
bool ValidUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Refuses stray continuation bytes, the leads C0 and C1 (overlong forms), leads above F4
        // (past the last code point) and a sequence whose last byte would lie beyond the end, so
        // the loop below can index without a check.
        if (extra < 0 || (c & 0xFE) == 0xC0 || c > 0xF4 || i + static_cast<size_t>(extra) >= s.size())
            return false;
        unsigned int code = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

std::string CZyMenuItem::ShownLabel(const std::string& label, bool unicode, int codePage)
{
    if (!unicode || ValidUtf8(label))
        return label;
    const std::string from = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return label;
    // UTF-8 needs at most four bytes per character, so four per input byte leave room; a 4-byte
    // label gets 20.
    std::string out(label.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(label.data());
    size_t inLeft = label.size();
    char* to = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1))
        return label;
    // iconv lowers outLeft by what it wrote. "Caf" plus the byte E9 in code page 1252 becomes 5
    // bytes, leaving 15 of 20, and 20 - 15 cuts the buffer to those 5.
    out.resize(out.size() - outLeft);
    return out;
}

CZyMenuItem::CZyMenuItem() = default;

CZyMenuItem::~CZyMenuItem()
{
    // Each menu keeps showing its own record of the entry.
    for (CZyMenu* menu : std::vector<CZyMenu*>(holders))
        menu->Forget(*this);
    // The root is the address of a member, so it has to be withdrawn before the object's memory
    // goes.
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
    entry.unicode = ZyProps::IsTrue(*this, "unicode");
    entry.codePage = ZyProps::Number(*this, "codepage");
    // Settled before the label is read, since ShownLabel converts with this code page.
    if (entry.codePage == 0)
        entry.codePage = kDefaultCodePage;
    entry.text = ShownLabel(ZyProps::Text(*this, "label"), entry.unicode, entry.codePage);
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
    entry.text = ShownLabel(ZyProps::Text(*this, "label"), entry.unicode, entry.codePage);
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

// Takes out one occurrence, so an item shown twice in a menu needs two calls. The root goes with
// the last holder, after which the collector may take the script object.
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
    // Works on a copy, which keeps the duplicates in holders intact for ReleasedBy. Sorting brings
    // equal pointers together for unique: holders A, B, A give one Update each for A and B.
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

// The text also goes into the property, because RefreshLanguage reads the label from there and
// would otherwise bring the old one back.
void CZyMenuItem::SetLabel(const std::string& text)
{
    // The menus draw from their records, so the next opening shows (and measures) the new text.
    Put("label", text);
    entry.text = ShownLabel(text, entry.unicode, entry.codePage);
    UpdateHolders();
}
