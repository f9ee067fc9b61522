#pragma once
// One page of a tab control: a panel whose tab shows its label.

#include <string>

#include "platform/core/WinTypes.h"
#include "window/CZyPanel.h"

class CZyTabItem : public CZyPanel {
public:
    // The native tab item record; only the text is set.
    struct TabItemRecord {
        static constexpr UINT kMaskText = 1;
        UINT mask = 0;
        const char* text = nullptr;
    };

    CZyTabItem();
    ~CZyTabItem() override;

    int preCreateControl() override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    TabItemRecord tabItem;  // its text points at label
    std::string label;
};
