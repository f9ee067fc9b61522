#pragma once
// Progress bar drawn from skin images.

#include "xul/CZyWidget.h"

class CZyProgress : public CZyWidget {
public:
    CZyProgress();
    ~CZyProgress() override;

    int preCreateControl() override;
};
