#include "controls/CZyStatic.h"

#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"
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

int CZyStatic::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    transparent = ZyProps::IsTrue(*this, "transparent");
    ZyProps::ColorIfPresent(*this, "background-color", backgroundColor);
    border = ZyProps::IsTrue(*this, "border");
    text = ZyProps::Text(*this, "label");
    if (find_Properties("text-align"))
        textAlign = ZyProps::Text(*this, "text-align");
    multiLine = ZyProps::IsTrue(*this, "multiline");
    // A multi-line text wraps inside the size it was given.
    sizeToContent = !multiLine && ZyProps::IsTrue(*this, "sizetocontent");
    sizeToImage = ZyProps::IsTrue(*this, "sizetoimage");
    // Only when present: an absent method would otherwise read as effect 0.
    if (find_Properties("drawmethod"))
        drawMethod = ZyProps::Number(*this, "drawmethod");
    ZyProps::ColorIfNotEmpty(*this, "color1", color1);
    ZyProps::ColorIfNotEmpty(*this, "color2", color2);
    ZyProps::ColorIfNotEmpty(*this, "color3", color3);
    int value = granularity;
    ZyProps::NumberIfNotEmpty(*this, "granularity", value);
    granularity = static_cast<BYTE>(value);
    value = coloring;
    ZyProps::NumberIfNotEmpty(*this, "coloring", value);
    coloring = static_cast<BYTE>(value);
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    font = ZyProps::PrepareFont(*this);
    return 0;
}

bool CZyStatic::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return CreateEx(border ? WS_EX_CLIENTEDGE : 0, WC_STATIC, "", kStaticStyle, rect, parentWindow, id) != FALSE;
}

int CZyStatic::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Static, {});
}
