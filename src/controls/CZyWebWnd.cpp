/*
 * Hosts a browser view in a plain child window and decides what it shows. With a template, the
 * children's values are filled into a generated page, which is opened as a file; otherwise the
 * link attribute is the address. The browser is kept at the size of the client area, and the
 * generated page lives until the widget is destroyed.
 */
#include "controls/CZyWebWnd.h"

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/Path.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kWebStyle = WS_CHILD | WS_VISIBLE;  // 0x50000000

std::string AppDir()
{
    // Without settings the current directory stands in for the application's.
    return g_Setting ? g_Setting->getExePath() : std::string(".");
}
}  // namespace

CZyWebWnd::CZyWebWnd()
{
    styleSelector = "webwnd";
}

CZyWebWnd::~CZyWebWnd()
{
    // The view goes before the page it shows.
    if (browser.GetSafeHwnd() && ::IsWindow(browser.GetSafeHwnd()))
        browser.DestroyWindow();
    page.Remove();
}

int CZyWebWnd::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    return 0;
}

bool CZyWebWnd::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    // A plain window of the framework's default class holds the browser.
    if (!CreateEx(0, nullptr, "", kWebStyle, rect, parentWindow, id))
        return false;
    if (Get(std::string("center"), false) == "true")
        CenterWindow();
    return true;
}

int CZyWebWnd::CreateControl()
{
    CZyControl<CWnd>::CreateControl();
    if (!HasWindow())
        return 0;
    CRect client;
    GetClientRect(&client);
    curWidth = client.Width();
    curHeight = client.Height();
    CreateChildControl();
    // Must run before page.Make, which takes its replacements from this map.
    FillValueMap();

    const std::string appDir = AppDir();
    const std::string& templateName = Get(std::string("template"), false);
    bool generated = false;
    if (!templateName.empty()) {
        generated = page.Make(appDir, sarvo::JoinPath(appDir, sarvo::ToNativePath(templateName)), valueMap);
        // If the page cannot be made, the address is left empty and the link attribute is not
        // consulted.
        address = generated ? page.Path() : std::string();
    } else {
        address = Get(std::string("link"), false);
    }

    if (!browser.Create("WEBBROWSER", CWebBrowser2::kStyle, client, this, CWebBrowser2::kId))
        return 0;
    browser.SetHomeDirectory(appDir);
    browser.ShowWindow(SW_SHOW);
    // The page's relative addresses are the application's, wherever its file went.
    if (generated)
        browser.NavigateFile(address, appDir);
    else
        browser.Navigate2(address);
    return 0;
}

// Rebuilt from scratch on each call. When two children share a key, the later one wins.
void CZyWebWnd::FillValueMap()
{
    valueMap.clear();
    for (CZyWidget* child : children) {
        const std::string& key = child->Get(std::string("value"), false);
        std::string replacement = child->Get(std::string("mapvalue"), false);
        if (child->Get(std::string("type"), false) == "link")
            replacement = ZyWebPage::LinkReplacement(replacement);
        valueMap[key] = std::move(replacement);
    }
}

void CZyWebWnd::OnLayoutMoved()
{
    // A layout can arrive before the browser exists or after its window is gone.
    if (!browser.GetSafeHwnd() || !::IsWindow(browser.GetSafeHwnd()))
        return;
    CRect client;
    GetClientRect(&client);
    browser.MoveWindow(&client, TRUE);
}

int CZyWebWnd::LoadSkin(bool, bool)
{
    return 0;
}

int CZyWebWnd::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::WebWnd, {.unnamed = true, .children = true});
}
