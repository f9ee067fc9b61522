#pragma once
// Horizontal or vertical bar showing a position from 0 to 100, from skin images
// or as a shaded bar, with an optional percentage text and caption.

#include <string>

#include "platform/core/WinTypes.h"
#include "style/ZyLazyFont.h"
#include "xul/CZyWidget.h"

class CZyProgress : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyProgress();
    ~CZyProgress() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Progress bar part.
    COLORREF barColor = 0xD2AE97;
    COLORREF backgroundColor = 0xFFFFFF;
    int position = 0;
    bool transparent = false;
    bool border = false;  // keep the static edge
    bool showProgress = true;
    std::string caption;
    std::string captionAlign;  // "left", "right" or "center"
    COLORREF textColor = 0;
    ZyLazyFont font;
    int decoratePos = 0;
};
