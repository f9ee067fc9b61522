#pragma once
// Push button drawn from a four-state skin image strip (hover, normal,
// pressed, disabled, top to bottom), with a caption, a tooltip and a click
// function.

#include <string>

#include "platform/core/WinTypes.h"
#include "style/ZyLazyFont.h"
#include "xul/CZyWidget.h"

class CZyButton : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyButton();
    ~CZyButton() override;

    int preCreateControl() override;
    int CreateScriptObject() override;  // see ZyScriptBinding

    // Custom-drawn part.
    int drawWidth = 0;  // off-screen bitmap size, kept equal to the widget size
    int drawHeight = 0;
    bool hover = false;
    int imageWidth = 0;
    int imageHeight = 0;
    int mouseTracking = 0;
    std::string caption;
    std::string tooltipText;
    bool drawText = true;
    COLORREF textColors[3];
    COLORREF disabledTextColor;
    ZyLazyFont font;
    int textPosX = 0;
    int textPosY = 0;
    bool textPosGiven = false;

    std::string clickFunction;
};
