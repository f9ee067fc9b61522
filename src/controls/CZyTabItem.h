#pragma once
// One page of a tab control.

#include "xul/CZyWidget.h"

class CZyTabItem : public CZyWidget {
public:
    CZyTabItem();
    ~CZyTabItem() override;

    int preCreateControl() override;
};
