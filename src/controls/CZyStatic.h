#pragma once
// Static text or picture.

#include "xul/CZyWidget.h"

class CZyStatic : public CZyWidget {
public:
    CZyStatic();
    ~CZyStatic() override;

    int preCreateControl() override;
};
