#pragma once
// Edit field with spin arrows.

#include "xul/CZyWidget.h"

class CZyEditSpin : public CZyWidget {
public:
    CZyEditSpin();
    ~CZyEditSpin() override;

    int preCreateControl() override;
};
