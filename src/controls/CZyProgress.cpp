#include "controls/CZyProgress.h"

#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CMacProgressCtrl::kSmooth;  // 0x54000001
}  // namespace

CZyProgress::CZyProgress()
{
    styleSelector = "progress";
}

CZyProgress::~CZyProgress() = default;

int CZyProgress::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    ZyProps::ColorIfPresent(*this, "background-color", backgroundColor);
    ZyProps::ColorIfPresent(*this, "foreground-color", barColor);
    position = ZyProps::Number(*this, "pos");
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    font = ZyProps::PrepareFont(*this);
    transparent = ZyProps::IsTrue(*this, "transparent");
    caption = ZyProps::Text(*this, "text");
    captionAlign = ZyProps::Text(*this, "text-align");
    border = ZyProps::IsTrue(*this, "border");
    showProgress = !ZyProps::IsFalse(*this, "show-progress");
    ZyProps::NumberIfNotEmpty(*this, "decorate-pos", decoratePos);
    return 0;
}

bool CZyProgress::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    const DWORD direction = Get(std::string("style"), false) == "vertical" ? kVertical : 0;
    return Create(kBarStyle | direction, rect, parentWindow, id) != FALSE;
}

int CZyProgress::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Progress, {});
}
