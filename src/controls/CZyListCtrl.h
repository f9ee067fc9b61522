#pragma once
// Report-style list control with columns.

#include "xul/CZyWidget.h"

class CZyListCtrl : public CZyWidget {
public:
    CZyListCtrl();
    ~CZyListCtrl() override;

    int preCreateControl() override;
};
