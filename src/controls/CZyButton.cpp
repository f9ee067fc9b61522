#include "controls/CZyButton.h"

CZyButton::CZyButton()
{
    styleSelector = "button";
}

CZyButton::~CZyButton() = default;

int CZyButton::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
