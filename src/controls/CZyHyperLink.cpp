#include "controls/CZyHyperLink.h"

#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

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

int CZyHyperLink::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::HyperLink, {});
}
