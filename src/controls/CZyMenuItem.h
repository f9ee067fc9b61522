#pragma once
// One entry of a menu: a command, a separator or a button-style entry. It reads
// only its own attributes (no generic widget reading).

#include <string>
#include <vector>

#include "controls/CMenuXPItem.h"
#include "xul/CZyWidget.h"

class CZyMenu;

class CZyMenuItem : public CZyWidget {
public:
    static constexpr int kDefaultCodePage = 1252;

    CZyMenuItem();
    ~CZyMenuItem() override;

    int preCreateControl() override;
    int CreateControl() override;
    int CreateScriptObject() override;
    int RefreshLanguage() override;

    // Store the state and update the entry in the menu that holds it.
    void SetEnabled(bool enable);
    void SetChecked(bool check);
    void SetLabel(const std::string& text);

    CMenuXPItem entry;
    std::string type = "text";  // "separator", "button", anything else: a normal entry
    bool checked = false;

    // The menus that show this item (once per entry). A script-made item
    // stays alive while one holds it.
    void HeldBy(CZyMenu* menu);
    void ReleasedBy(CZyMenu* menu);
    const std::vector<CZyMenu*>& Holders() const { return holders; }

    // What a label shows: itself when it is valid UTF-8 (or without the
    // unicode flag), else converted from code page; unconvertible: itself.
    static std::string ShownLabel(const std::string& label, bool unicode, int codePage);

    // Numbers the names of items without an id; never reset.
    static unsigned int nextUnnamedItem;

private:
    void UpdateHolders();

    std::vector<CZyMenu*> holders;
    bool rooted = false;
};
