#pragma once
// Embedded HTML view.

#include "xul/CZyWidget.h"

class CZyWebWnd : public CZyWidget {
public:
    CZyWebWnd();
    ~CZyWebWnd() override;

    int preCreateControl() override;
};
