#include "controls/CZyWebWnd.h"

#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kWebStyle = WS_CHILD | WS_VISIBLE;  // 0x50000000
}  // namespace

CZyWebWnd::CZyWebWnd()
{
    styleSelector = "webwnd";
}

CZyWebWnd::~CZyWebWnd() = default;

int CZyWebWnd::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    return 0;
}

bool CZyWebWnd::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    // A plain window of the framework's default class holds the browser.
    return CreateEx(0, nullptr, "", kWebStyle, rect, parentWindow, id) != FALSE;
}

int CZyWebWnd::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::WebWnd, {.unnamed = true, .children = true});
}
