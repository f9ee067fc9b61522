#include "controls/CZyTabCtrl.h"

#include "xul/CZyBoxLayout.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kTabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CSkinTabCtrl::kFocusNever |
                            CSkinTabCtrl::kFixedWidth | CSkinTabCtrl::kFlatButtons;  // 0x56008408
}  // namespace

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

bool CZyTabCtrl::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return Create(kTabStyle, rect, parentWindow, id) != FALSE;
}

int CZyTabCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::TabCtrl, {.children = true});
}
