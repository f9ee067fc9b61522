#pragma once
// A panel that drags its window when pressed.

#include "window/CZyPanel.h"

class CZyTitleBar : public CZyPanel {
public:
    CZyTitleBar();
    ~CZyTitleBar() override;
    int CreateScriptObject() override;  // see ZyScriptBinding
};
