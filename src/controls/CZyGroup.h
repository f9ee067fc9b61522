#pragma once
// Group box: a panel holding check boxes and radio buttons that keeps exactly
// one of its radio buttons on.

#include "window/CZyPanel.h"

class CZyGroup : public CZyPanel {
public:
    CZyGroup();
    ~CZyGroup() override;
    int CreateScriptObject() override;
};
