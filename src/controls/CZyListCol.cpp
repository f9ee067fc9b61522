#include "controls/CZyListCol.h"

CZyListCol::CZyListCol()
{}

CZyListCol::~CZyListCol() = default;

int CZyListCol::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
