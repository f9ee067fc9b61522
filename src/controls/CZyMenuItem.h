#pragma once
// One entry of a menu: a command, a separator or a button-style entry. It reads
// only its own attributes (no generic widget reading).

#include <string>

#include "controls/CMenuXPItem.h"
#include "xul/CZyWidget.h"

class CZyMenuItem : public CZyWidget {
public:
    static constexpr int kDefaultCodePage = 1252;

    CZyMenuItem();
    ~CZyMenuItem() override;

    int preCreateControl() override;
    int CreateControl() override;
    int CreateScriptObject() override;

    // Store the state and update the entry in the menu that holds it.
    void SetEnabled(bool enable);
    void SetChecked(bool check);
    void SetLabel(const std::string& text);

    CMenuXPItem entry;
    std::string type = "text";  // "separator", "button", anything else: a normal entry
    bool checked = false;

    // Numbers the names of items without an id; never reset.
    static unsigned int nextUnnamedItem;
};
