#pragma once
// A windowless container (box, hbox, vbox, spacer): sizes itself from its
// children and places them in the coordinates of the nearest windowed ancestor.

#include "xul/CZyWidget.h"

class CZyBox : public CZyWidget {
public:
    // 1 horizontal (hbox, spacer), 2 vertical (vbox, box).
    explicit CZyBox(int orientation = 2);

    void* getwindow() override;
    int preCreateControl() override;
    int CreateControl() override;
    int CalculateLayout() override;
    void* getInvalidateRgn() override;
    void* getBackDC() override;
};
