#pragma once
// Static text: shows a text, an image, a colour or a generated fill effect.

#include <string>

#include "controls/CZyControl.h"
#include "platform/controls/CStatic.h"
#include "style/ZyLazyFont.h"

class CZyStatic : public CZyControl<CStatic> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;
    static constexpr int kNoDrawMethod = -1;

    CZyStatic();
    ~CZyStatic() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    bool attributeImage = false;  // the image came from "image" at creation
    bool transparent = false;
    COLORREF backgroundColor = 0xFFFFFF;
    bool border = false;
    std::string text;
    std::string textAlign = "center";
    bool multiLine = false;
    bool sizeToContent = false;
    bool sizeToImage = false;
    int drawMethod = kNoDrawMethod;
    COLORREF color1;
    COLORREF color2;
    COLORREF color3;
    BYTE granularity = 0;
    BYTE coloring = 0;
    COLORREF textColor = 0;
    ZyLazyFont font;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
