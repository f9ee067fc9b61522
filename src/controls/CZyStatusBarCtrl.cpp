#include "controls/CZyStatusBarCtrl.h"

CZyStatusBarCtrl::CZyStatusBarCtrl()
{
    styleSelector = "status";
}

CZyStatusBarCtrl::~CZyStatusBarCtrl() = default;

int CZyStatusBarCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
