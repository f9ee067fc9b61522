#pragma once
// Static text: shows a text, an image, a colour or a generated fill effect.

#include <memory>
#include <string>

#include "controls/CZyControl.h"
#include "platform/controls/CStatic.h"
#include "style/ZyLazyFont.h"
#include "window/CxImage.h"

class CZyTools;

class CZyStatic : public CZyControl<CStatic> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;
    static constexpr int kNoDrawMethod = -1;

    CZyStatic();
    ~CZyStatic() override;

    int preCreateControl() override;
    // The "image" file first (it may give the size), then the window.
    int CreateControl() override;
    using CZyWidget::LoadSkin;
    // Without an attribute image: "background-image" from the skin again
    // (with reloadSkinImages), then a repaint.
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    // "label" again, the size of the text when it sizes to content, a layout
    // and a repaint.
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // What the script methods do.
    void SetText(const std::string& label);
    // A relative path is taken from the application directory.
    void SetImage(const std::string& path);
    void SetBKColor(const std::string& color);

    // The text as shown: each backslash-r backslash-n pair a line break.
    static std::string ShownText(const std::string& label);

    CxImage image;
    bool attributeImage = false;  // the image came from "image" or SetImage
    bool transparent = false;
    COLORREF backgroundColor = 0xFFFFFF;
    bool border = false;
    std::string text;  // as shown (ShownText)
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
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    // text from "label", and what follows from it: multi-line, sizing.
    void ReadText();
    // width and height from the text's one-line extent.
    void SizeToText();
    // Loads path into the image as the attribute's; with size to image the
    // widget takes its size.
    void LoadAttributeImage(const std::string& path);
    void PaintInto(CDC& dc, const RECT& client);

    bool multiLineAttribute = false;
    bool sizeToContentAttribute = false;
    // Made when a fill effect is first drawn (its 8-bit picture is reused).
    std::unique_ptr<CZyTools> effects;
};
