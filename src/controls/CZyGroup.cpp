#include "controls/CZyGroup.h"

CZyGroup::CZyGroup()
{
    styleSelector = "group";
}

CZyGroup::~CZyGroup() = default;

int CZyGroup::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
