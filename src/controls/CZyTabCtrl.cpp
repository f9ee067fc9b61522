#include "controls/CZyTabCtrl.h"

CZyTabCtrl::CZyTabCtrl()
{
    styleSelector = "tabctrl";
}

CZyTabCtrl::~CZyTabCtrl() = default;

int CZyTabCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
