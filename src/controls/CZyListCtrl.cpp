#include "controls/CZyListCtrl.h"

CZyListCtrl::CZyListCtrl()
{
    styleSelector = "listctrl";
}

CZyListCtrl::~CZyListCtrl() = default;

int CZyListCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
