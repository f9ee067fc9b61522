#include "controls/CZyStatusBarCtrl.h"

#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

CZyStatusBarCtrl::CZyStatusBarCtrl()
{
    styleSelector = "status";
}

CZyStatusBarCtrl::~CZyStatusBarCtrl() = default;

int CZyStatusBarCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    transparent = !ZyProps::IsFalse(*this, "transparent");
    return 0;
}

int CZyStatusBarCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::StatusBarCtrl, {.children = true});
}
