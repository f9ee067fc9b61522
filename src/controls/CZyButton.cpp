#include "controls/CZyButton.h"

#include "controls/ZyProps.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

CZyButton::CZyButton()
    : textColors{GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT)},
      disabledTextColor(GetSysColor(COLOR_GRAYTEXT))
{
    styleSelector = "button";
}

CZyButton::~CZyButton() = default;

int CZyButton::preCreateControl()
{
    CZyWidget::preCreateControl();

    textPosX = ZyProps::Number(*this, "textposx");
    textPosY = ZyProps::Number(*this, "textposy");
    textPosGiven = find_Properties("textposx");
    font = ZyProps::PrepareFont(*this);
    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    drawWidth = width;
    drawHeight = height;
    caption = ZyProps::Text(*this, "label");
    tooltipText = ZyProps::Text(*this, "tooltip-text");
    clickFunction = ZyProps::Text(*this, "onclick");
    return 0;
}
