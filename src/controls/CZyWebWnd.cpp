#include "controls/CZyWebWnd.h"

CZyWebWnd::CZyWebWnd()
{
    styleSelector = "webwnd";
}

CZyWebWnd::~CZyWebWnd() = default;

int CZyWebWnd::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
