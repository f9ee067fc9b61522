#include "controls/CZyHyperLink.h"

CZyHyperLink::CZyHyperLink()
{}

CZyHyperLink::~CZyHyperLink() = default;

int CZyHyperLink::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
