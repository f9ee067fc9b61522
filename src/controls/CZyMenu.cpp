#include "controls/CZyMenu.h"

CZyMenu::CZyMenu()
{
    styleSelector = "menu";
}

CZyMenu::~CZyMenu() = default;

int CZyMenu::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
