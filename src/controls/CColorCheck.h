#pragma once
// The check box's native part: a button that draws its box and caption
// itself, from the skin image's halves or as a drawn box.

#include <string>

#include "platform/controls/CButton.h"

class CColorCheck : public CButton {
public:
    std::string caption;
    int checkState = 0;  // 1 checked
    COLORREF checkColor = 0xFA0000;
    COLORREF boxColor = 0xFFFFFF;
    COLORREF textColor = 0;
};
