#include "controls/CZyListCtrl.h"

#include "platform/sys/SystemMetrics.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

CZyListCtrl::CZyListCtrl()
    : highlightColor(GetSysColor(COLOR_HIGHLIGHT)),
      highlightTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      backgroundColor(GetSysColor(COLOR_WINDOW)),
      textColor(GetSysColor(COLOR_WINDOWTEXT))
{
    styleSelector = "listctrl";
}

CZyListCtrl::~CZyListCtrl() = default;

int CZyListCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::NumberIfNotEmpty(*this, "itemHeight", itemHeight);
    ZyProps::NumberIfNotEmpty(*this, "itemWidth", itemWidth);
    ZyProps::NumberIfNotEmpty(*this, "headHeight", headerFontSize);
    ZyProps::ColorIfNotEmpty(*this, "highlight", highlightColor);
    ZyProps::ColorIfNotEmpty(*this, "highlight-text", highlightTextColor);
    ZyProps::ColorIfNotEmpty(*this, "background-color", backgroundColor);
    ZyProps::ColorIfNotEmpty(*this, "listctrl-font-color", textColor);
    return 0;
}

int CZyListCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::ListCtrl, {.unnamed = true, .children = true});
}
