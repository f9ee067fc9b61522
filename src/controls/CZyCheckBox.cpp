#include "controls/CZyCheckBox.h"

CZyCheckBox::CZyCheckBox()
{
    styleSelector = "checkbox";
}

CZyCheckBox::~CZyCheckBox() = default;

int CZyCheckBox::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
