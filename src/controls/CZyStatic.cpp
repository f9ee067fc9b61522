/*
 * Shows a rectangle built up in layers: background, then picture, then fill effect, then text,
 * each drawn over the one before. preCreateControl reads the attributes into fields and may size
 * the widget from its text; CreateControl can then replace that size with the picture's before the
 * window exists. The setters change an attribute or the picture and ask for a repaint, so drawing
 * itself is left to OnPaint. The attributeImage flag decides who owns the picture: once it is set,
 * LoadSkin no longer touches it.
 */
#include "controls/CZyStatic.h"

#include "controls/ZyControl.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"
#include "window/CZyTools.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kStaticStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;  // 0x54000000
}  // namespace

CZyStatic::CZyStatic()
    : color1(GetSysColor(COLOR_BTNFACE)), color2(GetSysColor(COLOR_BTNSHADOW)), color3(GetSysColor(COLOR_BTNHIGHLIGHT))
{
    styleSelector = "static";
}

CZyStatic::~CZyStatic() = default;

// Copies the stretches between the escapes and puts a real line break in place of each. The label
// a\r\nb, six characters with its escape spelled out, is found at 1, resumes at 5 and comes out as
// a, CR, LF, b. Text can only shrink here, four characters to two, so the reserved size is enough.
// A backslash-n without the backslash-r before it stays as written.
std::string CZyStatic::ShownText(const std::string& label)
{
    static const std::string escaped = "\\r\\n";
    std::string shown;
    shown.reserve(label.size());
    size_t from = 0;
    for (size_t at = label.find(escaped); at != std::string::npos; at = label.find(escaped, from)) {
        shown.append(label, from, at - from);
        shown += "\r\n";
        from = at + escaped.size();
    }
    shown.append(label, from, std::string::npos);
    return shown;
}

int CZyStatic::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    transparent = ZyProps::IsTrue(*this, "transparent");
    ZyProps::ColorIfPresent(*this, "background-color", backgroundColor);
    border = ZyProps::IsTrue(*this, "border");
    if (find_Properties("text-align"))
        textAlign = ZyProps::Text(*this, "text-align");
    multiLineAttribute = ZyProps::IsTrue(*this, "multiline");
    sizeToContentAttribute = ZyProps::IsTrue(*this, "sizetocontent");
    sizeToImage = ZyProps::IsTrue(*this, "sizetoimage");
    // Only when present: an absent method would otherwise read as effect 0.
    if (find_Properties("drawmethod"))
        drawMethod = ZyProps::Number(*this, "drawmethod");
    ZyProps::ColorIfNotEmpty(*this, "color1", color1);
    ZyProps::ColorIfNotEmpty(*this, "color2", color2);
    ZyProps::ColorIfNotEmpty(*this, "color3", color3);
    // The number is read through an int and then cut to a byte, so only values from 0 to 255
    // survive unchanged: 300 would become 44.
    int value = granularity;
    ZyProps::NumberIfNotEmpty(*this, "granularity", value);
    granularity = static_cast<BYTE>(value);
    value = coloring;
    ZyProps::NumberIfNotEmpty(*this, "coloring", value);
    coloring = static_cast<BYTE>(value);
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    // Must come before SizeToText, which measures the text with this font.
    font = ZyProps::PrepareFont(*this);
    // Sized now, so that the layout places it at its text's size.
    ReadText();
    if (sizeToContent)
        SizeToText();
    return 0;
}

void CZyStatic::ReadText()
{
    text = ShownText(ZyProps::Text(*this, "label"));
    // A line break in the text makes it multi-line even without the attribute, and that in turn
    // switches sizing to content off.
    multiLine = multiLineAttribute || text.find_first_of("\r\n") != std::string::npos;
    // A multi-line text wraps inside the size it was given.
    sizeToContent = sizeToContentAttribute && !multiLine;
}

void CZyStatic::SizeToText()
{
    const SIZE extent = ZyControl::TextExtent(text, font.get());
    width = extent.cx;
    height = extent.cy;
}

// The flag is set whether or not the file could be loaded, so a later LoadSkin leaves the image
// alone in both cases. Without a valid image the widget keeps the size it had.
void CZyStatic::LoadAttributeImage(const std::string& path)
{
    image.Load(ZyControl::AppFile(path).c_str(), 0);
    attributeImage = true;
    if (sizeToImage && image.IsValid()) {
        width = static_cast<int>(image.GetWidth());
        height = static_cast<int>(image.GetHeight());
    }
}

int CZyStatic::CreateControl()
{
    if (find_Properties("image"))
        LoadAttributeImage(ZyProps::Text(*this, "image"));
    return CZyControl<CStatic>::CreateControl();
}

bool CZyStatic::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return CreateEx(border ? WS_EX_CLIENTEDGE : 0, WC_STATIC, "", kStaticStyle, rect, parentWindow, id) != FALSE;
}

int CZyStatic::LoadSkin(bool reloadSkinImages, bool)
{
    // A skin picture is dropped before anything else, so a call without reloadSkinImages leaves
    // the control with none. The size changes only after a successful load.
    if (!attributeImage) {
        image.Destroy();
        if (reloadSkinImages && ZyControl::LoadSkinImage(*this, "background-image", image) && sizeToImage) {
            width = static_cast<int>(image.GetWidth());
            height = static_cast<int>(image.GetHeight());
        }
    }
    Repaint(false);
    return 0;
}

int CZyStatic::RefreshLanguage()
{
    ReadText();
    // With an attribute image the new text does not resize the widget, even if sizeToImage is off.
    if (sizeToContent && !attributeImage)
        SizeToText();
    DoLayout();
    Repaint(true);
    return 0;
}

void CZyStatic::SetText(const std::string& label)
{
    // Stored first, because RefreshLanguage reads the label back from the attributes.
    Put("label", label);
    RefreshLanguage();
}

void CZyStatic::SetImage(const std::string& path)
{
    LoadAttributeImage(path);
    DoLayout();
    Repaint(false);
}

void CZyStatic::SetBKColor(const std::string& color)
{
    Put("background-color", color);
    backgroundColor = CZyTools::ColorStrToRGB(color);
    Repaint(false);
}

// TRUE tells Windows that the background is done. PaintInto covers the whole client area itself,
// so erasing here would only add flicker.
BOOL CZyStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CZyStatic::OnPaint()
{
    ZyControl::PaintBuffered(*this, [this](CDC& dc, const RECT& client) { PaintInto(dc, client); });
}

void CZyStatic::PaintInto(CDC& dc, const RECT& client)
{
    const int w = client.right - client.left, h = client.bottom - client.top;
    POINT origin{};
    // BackgroundUnder gets origin to fill in; it is the point in the returned picture from which
    // the copy starts. A null result falls back to the solid colour.
    CDC* background = transparent ? ZyControl::BackgroundUnder(*this, m_hWnd, origin) : nullptr;
    // Without the parent's background the colour goes first, so that it also
    // shows where a picture drawn with its transparency is clear.
    if (background)
        dc.BitBlt(0, 0, w, h, background, origin.x, origin.y, SRCCOPY);
    else
        dc.FillSolidRect(&client, backgroundColor);
    if (image.IsValid()) {
        if (sizeToImage)
            image.Draw(dc.GetSafeHdc(), 0, 0);
        else
            image.Stretch(dc.GetSafeHdc(), client);
    }
    if (drawMethod != kNoDrawMethod) {
        if (!effects)
            effects = std::make_unique<CZyTools>();
        effects->FillEffect(dc.GetSafeHdc(), static_cast<unsigned>(drawMethod), client, color1, color2, color3,
                            granularity, coloring);
    }
    if (text.empty())
        return;
    UINT format = ZyControl::TextAlignFormat(textAlign);
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the top of the
    // control instead of its middle.
    format |= multiLine ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    ZyControl::DrawText(dc, text, client, format, IsWindowEnabled() ? textColor : GetSysColor(COLOR_GRAYTEXT),
                        font.get());
}

int CZyStatic::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Static, {});
}
