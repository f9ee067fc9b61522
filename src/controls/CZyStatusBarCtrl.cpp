#include "controls/CZyStatusBarCtrl.h"

#include "controls/ZyProps.h"

CZyStatusBarCtrl::CZyStatusBarCtrl()
{
    styleSelector = "status";
}

CZyStatusBarCtrl::~CZyStatusBarCtrl() = default;

int CZyStatusBarCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    transparent = !ZyProps::IsFalse(*this, "transparent");
    return 0;
}
