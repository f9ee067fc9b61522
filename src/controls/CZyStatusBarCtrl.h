#pragma once
// Status bar whose child widgets are parked in its panes.

#include "controls/CExtStatusControlBar.h"
#include "controls/CZyControl.h"

class CZyStatusBarCtrl : public CZyControl<CExtStatusControlBar> {
public:
    CZyStatusBarCtrl();
    ~CZyStatusBarCtrl() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Copy the containing window's back buffer under the bar.
    bool transparent = true;

protected:
    // The bar takes the platform's status bar id, not the widget's.
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
