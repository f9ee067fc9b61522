#pragma once
// A popup menu or submenu.

#include "xul/CZyWidget.h"

class CZyMenu : public CZyWidget {
public:
    CZyMenu();
    ~CZyMenu() override;

    int preCreateControl() override;
};
