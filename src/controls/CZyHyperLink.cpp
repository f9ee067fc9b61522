#include "controls/CZyHyperLink.h"

#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kLinkStyle = WS_CHILD | WS_VISIBLE;  // 0x50000000
}  // namespace

CZyHyperLink::CZyHyperLink() = default;

CZyHyperLink::~CZyHyperLink() = default;

int CZyHyperLink::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    if (ZyProps::IsTrue(*this, "transparent"))
        transparent = true;
    ZyProps::ColorIfPresent(*this, "background-color", backgroundColor);
    ZyProps::ColorIfPresent(*this, "hover-color", hoverColor);
    ZyProps::ColorIfPresent(*this, "visited-color", visitedColor);
    ZyProps::ColorIfPresent(*this, "link-color", linkColor);
    font = ZyProps::PrepareFont(*this);
    url = ZyProps::Text(*this, "url");
    text = ZyProps::Text(*this, "text");
    if (find_Properties("text-align"))
        textAlign = ZyProps::Text(*this, "text-align");
    return 0;
}

bool CZyHyperLink::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return Create(text.c_str(), kLinkStyle, rect, parentWindow, id) != FALSE;
}

int CZyHyperLink::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::HyperLink, {});
}
