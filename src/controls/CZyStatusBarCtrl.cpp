#include "controls/CZyStatusBarCtrl.h"

#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;  // 0x52000000
}  // namespace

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

bool CZyStatusBarCtrl::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return Create(kBarStyle, rect, parentWindow, kStatusBarId) != FALSE;
}

int CZyStatusBarCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::StatusBarCtrl, {.children = true});
}
