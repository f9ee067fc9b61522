#include "controls/CZyWebWndItem.h"

CZyWebWndItem::CZyWebWndItem()
{}

CZyWebWndItem::~CZyWebWndItem() = default;

int CZyWebWndItem::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
