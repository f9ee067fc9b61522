#include "controls/CZyTabItem.h"

CZyTabItem::CZyTabItem()
{
    styleSelector = "tabitem";
}

CZyTabItem::~CZyTabItem() = default;

int CZyTabItem::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
