#include "controls/CZyWebWnd.h"

#include "controls/ZyProps.h"

CZyWebWnd::CZyWebWnd()
{
    styleSelector = "webwnd";
}

CZyWebWnd::~CZyWebWnd() = default;

int CZyWebWnd::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    return 0;
}
