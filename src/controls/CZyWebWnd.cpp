#include "controls/CZyWebWnd.h"

#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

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

int CZyWebWnd::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::WebWnd, {.unnamed = true, .children = true});
}
