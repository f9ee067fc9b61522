#pragma once
// The hyperlink's native part: a static control that draws its text in the
// link, hover or visited colour and opens its URL when clicked.

#include <string>

#include "platform/controls/CStatic.h"
#include "style/ZyLazyFont.h"

class CHyperLink : public CStatic {
public:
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
