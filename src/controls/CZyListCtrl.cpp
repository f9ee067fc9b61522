#include "controls/CZyListCtrl.h"

#include "platform/sys/SystemMetrics.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP |
                             CXListCtrl::kShowSelectionAlways | CXListCtrl::kReport;  // 0x52030009
}  // namespace

CZyListCtrl::CZyListCtrl()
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

bool CZyListCtrl::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    const DWORD exStyle = ZyProps::IsTrue(*this, "border") ? WS_EX_CLIENTEDGE : 0;
    return CreateEx(exStyle, kListStyle, rect, parentWindow, id) != FALSE;
}

int CZyListCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::ListCtrl, {.unnamed = true, .children = true});
}
