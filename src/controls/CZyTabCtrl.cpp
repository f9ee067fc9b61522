#include "controls/CZyTabCtrl.h"

#include "xul/CZyBoxLayout.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

CZyTabCtrl::CZyTabCtrl()
{
    styleSelector = "tabctrl";
}

CZyTabCtrl::~CZyTabCtrl() = default;

int CZyTabCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    // Every page gets the whole page area.
    if (auto* box = dynamic_cast<CZyBoxLayout*>(layout)) {
        box->outerMargins = true;
        box->hMargin = 0;
        box->vMargin = 0;
    }
    transparent = ZyProps::IsTrue(*this, "transparent");
    ZyProps::ColorIfPresent(*this, "background-color", backgroundColor);
    return 0;
}

int CZyTabCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::TabCtrl, {.children = true});
}
