#pragma once
// One command item of a menu.

#include "xul/CZyWidget.h"

class CZyMenuItem : public CZyWidget {
public:
    CZyMenuItem();
    ~CZyMenuItem() override;

    int preCreateControl() override;
};
