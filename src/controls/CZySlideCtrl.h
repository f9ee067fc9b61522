#pragma once
// Slider drawn from skin images.

#include "xul/CZyWidget.h"

class CZySlideCtrl : public CZyWidget {
public:
    CZySlideCtrl();
    ~CZySlideCtrl() override;

    int preCreateControl() override;
};
