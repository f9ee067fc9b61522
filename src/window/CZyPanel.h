#pragma once
// A child window grouping other widgets: its own background (colour, the
// parent's background, or a skin image), border, rounded corners, a title area
// above the children and optionally the group-box decoration.

#include <memory>
#include <string>

#include "platform/core/WinTypes.h"
#include "xul/CZyWidget.h"

class CAutoFont;

class CZyPanel : public CZyWidget {
public:
    CZyPanel();
    ~CZyPanel() override;

    int preCreateControl() override;
    int CreateScriptObject() override;  // see ZyScriptBinding

    // Group-box part: the title text and the font it is drawn with.
    std::string titleText;
    std::unique_ptr<CAutoFont> font;

    COLORREF backgroundColor = 0x00FFFFFF;
    bool transparent = true;
    bool border = false;
    int fillMode = 0;  // 1: nine-part frame; anything else: stretch
    int splitX = 10;
    int splitY = 10;
    int roundX = 0;
    int roundY = 0;
    bool rounded = false;
    std::string groupStyle;  // "frame" or "window" draws the group-box decoration
    int titleHeight = 0;
    HBITMAP oldBitmap = nullptr;
};
