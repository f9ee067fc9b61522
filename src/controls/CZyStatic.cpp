#include "controls/CZyStatic.h"

CZyStatic::CZyStatic()
{
    styleSelector = "static";
}

CZyStatic::~CZyStatic() = default;

int CZyStatic::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
