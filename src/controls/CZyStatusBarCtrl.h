#pragma once
// Status bar whose panes are its child widgets.

#include "xul/CZyWidget.h"

class CZyStatusBarCtrl : public CZyWidget {
public:
    CZyStatusBarCtrl();
    ~CZyStatusBarCtrl() override;

    int preCreateControl() override;
};
