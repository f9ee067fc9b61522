#pragma once
// One column of a list control.

#include "xul/CZyWidget.h"

class CZyListCol : public CZyWidget {
public:
    CZyListCol();
    ~CZyListCol() override;

    int preCreateControl() override;
};
