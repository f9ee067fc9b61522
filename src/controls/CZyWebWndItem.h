#pragma once
// A value handed to a web window's page.

#include "xul/CZyWidget.h"

class CZyWebWndItem : public CZyWidget {
public:
    CZyWebWndItem();
    ~CZyWebWndItem() override;

    int preCreateControl() override;
};
