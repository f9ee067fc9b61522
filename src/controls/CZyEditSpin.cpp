#include "controls/CZyEditSpin.h"

#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

CZyEditSpin::CZyEditSpin()
{
    styleSelector = "editspin";
}

CZyEditSpin::~CZyEditSpin() = default;

int CZyEditSpin::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    if (find_Properties("min"))
        minimum = ZyProps::Number(*this, "min");
    if (find_Properties("max"))
        maximum = ZyProps::Number(*this, "max");
    if (find_Properties("step"))
        step = ZyProps::Number(*this, "step");
    return 0;
}

bool CZyEditSpin::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return Create(WS_CHILD | WS_VISIBLE | kArrows | kNotifyWhileQuiet, rect, parentWindow, id) != FALSE;
}

int CZyEditSpin::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::EditSpin, {});
}
