#include "controls/CExtStatusControlBar.h"

bool CExtStatusControlBar::AddPaneControl(HWND window, UINT paneId, bool owned)
{
    if (!window || !::IsWindow(window) || CommandToIndex(paneId) < 0)
        return false;
    paneControls.push_back(PaneControl{window, paneId, owned});
    return true;
}

void CExtStatusControlBar::OnDestroy()
{
    // The windows may be gone already, or belong to widgets that outlive the bar.
    for (const PaneControl& c : paneControls) {
        if (!::IsWindow(c.window))
            continue;
        if (c.owned)
            ::DestroyWindow(c.window);
        else
            ::ShowWindow(c.window, SW_HIDE);
    }
    paneControls.clear();
    CStatusBar::OnDestroy();
}
