#pragma once
// A window's menu bar.

#include "xul/CZyWidget.h"

class CZyMenuBar : public CZyWidget {
public:
    CZyMenuBar();
    ~CZyMenuBar() override;

    int preCreateControl() override;
};
