#include "controls/CZyProgress.h"

CZyProgress::CZyProgress()
{
    styleSelector = "progress";
}

CZyProgress::~CZyProgress() = default;

int CZyProgress::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
