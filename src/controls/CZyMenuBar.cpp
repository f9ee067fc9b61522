#include "controls/CZyMenuBar.h"

CZyMenuBar::CZyMenuBar()
{
    styleSelector = "menubar";
}

CZyMenuBar::~CZyMenuBar() = default;

int CZyMenuBar::preCreateControl()
{
    CZyWidget::preCreateControl();

    if (height == 0)
        height = kDefaultHeight;
    return 0;
}
