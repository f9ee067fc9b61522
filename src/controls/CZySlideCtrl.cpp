#include "controls/CZySlideCtrl.h"

#include "style/CAutoFont.h"
#include "window/CZyTools.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kSliderStyle =
    WS_CHILD | WS_VISIBLE | CMacSliderCtrl::kAutoTicks | CMacSliderCtrl::kSelectionRange;  // 0x50000021
}  // namespace

CZySlideCtrl::CZySlideCtrl()
{
    styleSelector = "slider";
}

CZySlideCtrl::~CZySlideCtrl() = default;

int CZySlideCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    // The property, not the widget's (defaulted) width.
    midTextCentre = ZyProps::Number(*this, "width");
    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    thumbColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "thumb-color"));
    selectionColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "selection-color"));
    goneColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "gone-color"));
    channelHeight = ZyProps::Number(*this, "channel-height");
    position = ZyProps::Number(*this, "pos");
    // White, which an absent property also gives, stands for the grey-text colour.
    textColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "font-color"));
    if (textColor == 0xFFFFFF)
        textColor = 0;
    font = ZyProps::PrepareFont(*this);
    return 0;
}

bool CZySlideCtrl::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    horizontal = Get(std::string("arrange"), false) != "VERT";
    const DWORD direction = horizontal ? 0 : kVertical;
    return CreateEx(WS_EX_STATICEDGE, kSliderStyle | direction, rect, parentWindow, id) != FALSE;
}

int CZySlideCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::SlideCtrl, {});
}
