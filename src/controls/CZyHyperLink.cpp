/*
 * Sets up a clickable text link whose window may be smaller than the space the layout gave it.
 * fitArea holds the laid-out rectangle, and a layout move or text change fits the window into it
 * again. Script changes go to the property as well as the window, so a later read of the property
 * finds them.
 */
#include "controls/CZyHyperLink.h"

#include "controls/ZyControl.h"
#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
// SS_NOTIFY: without it a static lets the pointer through and never reports a click.
constexpr DWORD kLinkStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY;  // 0x50000100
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
    if (!Create(text.c_str(), kLinkStyle, rect, parentWindow, id))
        return false;
    // Set before the URL and text, since setting them refits the window inside this area.
    fitArea = rect;
    SetURL(url);
    SetLinkText(text);
    return true;
}

void CZyHyperLink::OnLayoutMoved()
{
    fitArea = AppliedRect();
    FitToText();
}

int CZyHyperLink::LoadSkin(bool, bool)
{
    Repaint(false);
    return 0;
}

int CZyHyperLink::RefreshLanguage()
{
    SetLinkText(ZyProps::Text(*this, "text"));
    Repaint(false);
    return 0;
}

void CZyHyperLink::SetLink(const std::string& newUrl)
{
    Put("url", newUrl);
    SetURL(newUrl);
}

void CZyHyperLink::SetText(const std::string& newText)
{
    // RefreshLanguage reads the property again, so without this a language switch would bring the
    // old text back.
    Put("text", newText);
    SetLinkText(newText);
}

// The fitted window need not start at the widget's left and top, so its handle is passed to find
// the origin.
CDC* CZyHyperLink::BackgroundSource(POINT& origin) { return ZyControl::BackgroundUnder(*this, m_hWnd, origin); }

int CZyHyperLink::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::HyperLink, {});
}
