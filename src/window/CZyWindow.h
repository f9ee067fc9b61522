#pragma once
// The widget of a document's top-level window element: a borderless skinned pop-up window.

#include "xul/CZyWidget.h"

class CZyWindow : public CZyWidget {
public:
    CZyWindow();
    ~CZyWindow() override;

    int preCreateControl() override;
};
