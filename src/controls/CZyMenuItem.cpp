#include "controls/CZyMenuItem.h"

CZyMenuItem::CZyMenuItem()
{}

CZyMenuItem::~CZyMenuItem() = default;

int CZyMenuItem::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
