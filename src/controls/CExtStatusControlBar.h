#pragma once
// The status bar's native part: a status bar whose panes host child windows,
// which the bar's owner places in them. Destroying the bar hides the hosted
// windows that still exist (and destroys those it owns).

#include <vector>

#include "platform/controls/CStatusBar.h"

class CExtStatusControlBar : public CStatusBar {
public:
    // The platform's command id of a window's status bar.
    static constexpr UINT kStatusBarId = 0xE801;

    struct PaneControl {
        HWND window = nullptr;
        UINT paneId = 0;
        bool owned = false;
    };

    // Hosts window in the pane with paneId; false without such a pane or window.
    bool AddPaneControl(HWND window, UINT paneId, bool owned);
    const std::vector<PaneControl>& PaneControls() const { return paneControls; }

protected:
    void OnDestroy() override;

    std::vector<PaneControl> paneControls;
};
