#pragma once
// A child window grouping other widgets: its own background, border, title area and group-box decoration.

#include "xul/CZyWidget.h"

class CZyPanel : public CZyWidget {
public:
    CZyPanel();
    ~CZyPanel() override;

    int preCreateControl() override;
};
