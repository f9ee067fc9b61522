#pragma once
// Status bar whose child widgets are parked in its panes.

#include "xul/CZyWidget.h"

class CZyStatusBarCtrl : public CZyWidget {
public:
    CZyStatusBarCtrl();
    ~CZyStatusBarCtrl() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Copy the containing window's back buffer under the bar.
    bool transparent = true;
};
