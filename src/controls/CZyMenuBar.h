#pragma once
// A bar of drop-down menus inside a window: one flat button per menu child.

#include "platform/core/WinTypes.h"
#include "xul/CZyWidget.h"

class CZyMenuBar : public CZyWidget {
public:
    static constexpr int kDefaultHeight = 20;

    CZyMenuBar();
    ~CZyMenuBar() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Menu bar part.
    int buttonCount = 0;
    int openMenu = -1;  // index of the open menu
    bool hover = false;

    RECT lastRect{};
};
