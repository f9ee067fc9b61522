#pragma once
// Coloured text that opens its URL when clicked; link, hover and visited colours.

#include <string>

#include "platform/core/WinTypes.h"
#include "style/ZyLazyFont.h"
#include "xul/CZyWidget.h"

class CZyHyperLink : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyHyperLink();
    ~CZyHyperLink() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Link part.
    COLORREF linkColor = 0x00FF0000;
    COLORREF visitedColor = 0x008B1A55;
    COLORREF hoverColor = 0x000000FF;
    bool mouseOver = false;
    bool visited = false;
    std::string url;
    std::string text;
    ZyLazyFont font;
    bool transparent = false;
    COLORREF backgroundColor = 0xFFFFFF;
    std::string textAlign = "center";
    bool fitToText = true;
};
