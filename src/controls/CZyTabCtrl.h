#pragma once
// Tab control whose pages hold widgets.

#include "xul/CZyWidget.h"

class CZyTabCtrl : public CZyWidget {
public:
    CZyTabCtrl();
    ~CZyTabCtrl() override;

    int preCreateControl() override;
};
