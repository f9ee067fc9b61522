#pragma once
// Animated picture.

#include "xul/CZyWidget.h"

class CZyGif : public CZyWidget {
public:
    CZyGif();
    ~CZyGif() override;

    int preCreateControl() override;
};
