#include "controls/CZyEditSpin.h"

CZyEditSpin::CZyEditSpin()
{
    styleSelector = "editspin";
}

CZyEditSpin::~CZyEditSpin() = default;

int CZyEditSpin::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
