#include "window/CZyTitleBar.h"

#include "platform/core/WinApi.h"
#include "xul/ZyScriptBinding.h"

CZyTitleBar::CZyTitleBar()
{
    styleSelector = "titlebar";
}

CZyTitleBar::~CZyTitleBar() = default;

void CZyTitleBar::OnLButtonDown(UINT flags, CPoint point)
{
    HWND self = m_hWnd;
    // The containing window moves as if its caption had been pressed.
    if (CZyWidget* container = getContainWindow())
        if (auto* window = static_cast<CWnd*>(container->getwindow()); window && window->m_hWnd)
            window->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    if (StillOwns(self))
        CXPGroupBox::OnLButtonDown(flags, point);
}

LRESULT CZyTitleBar::OnNcHitTest(CPoint screenPoint) { return CXPGroupBox::OnNcHitTest(screenPoint); }

int CZyTitleBar::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Panel, {});  // a title bar's object is a panel's
}
