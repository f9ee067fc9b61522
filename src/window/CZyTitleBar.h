#pragma once
// A panel that drags its window when pressed.

#include "window/CZyPanel.h"

class CZyTitleBar : public CZyPanel {
public:
    CZyTitleBar();
    ~CZyTitleBar() override;
    int CreateScriptObject() override;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    // Unlike a panel, the title bar takes the mouse itself.
    LRESULT OnNcHitTest(CPoint screenPoint) override;
};
