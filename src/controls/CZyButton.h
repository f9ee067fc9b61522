#pragma once
// Push button drawn from a four-state skin image strip.

#include "xul/CZyWidget.h"

class CZyButton : public CZyWidget {
public:
    CZyButton();
    ~CZyButton() override;

    int preCreateControl() override;
};
