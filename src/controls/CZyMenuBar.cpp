#include "controls/CZyMenuBar.h"

CZyMenuBar::CZyMenuBar()
{
    styleSelector = "menubar";
}

CZyMenuBar::~CZyMenuBar() = default;

int CZyMenuBar::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
