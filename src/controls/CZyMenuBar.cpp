#include "controls/CZyMenuBar.h"

#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kBarStyle =
    WS_CHILD | WS_VISIBLE | CMenuBarXP::kFlat | CMenuBarXP::kNoDivider | CMenuBarXP::kNoResize;  // 0x50000844
}  // namespace

CZyMenuBar::CZyMenuBar()
{
    styleSelector = "menubar";
}

CZyMenuBar::~CZyMenuBar() = default;

int CZyMenuBar::preCreateControl()
{
    CZyWidget::preCreateControl();

    if (height == 0)
        height = kDefaultHeight;
    return 0;
}

bool CZyMenuBar::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return Create(kBarStyle, rect, parentWindow, id) != FALSE;
}

int CZyMenuBar::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::MenuBar, {.children = true});
}
