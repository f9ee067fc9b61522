#include "controls/CZySlideCtrl.h"

CZySlideCtrl::CZySlideCtrl()
{
    styleSelector = "slider";
}

CZySlideCtrl::~CZySlideCtrl() = default;

int CZySlideCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
