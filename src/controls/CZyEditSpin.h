#pragma once
// Numeric field with up and down arrows, a range, a step and a balloon tip
// that warns when a typed value leaves the range.

#include <string>

#include "xul/CZyWidget.h"

class CZyEditSpin : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 120;
    static constexpr int kDefaultHeight = 20;

    CZyEditSpin();
    ~CZyEditSpin() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Numeric edit part.
    int minimum = 0;
    int maximum = 100;
    int value = 0;
    bool dragging = false;
    bool quiet = false;
    int step = 1;
    int lastArrowPosition = 0;
    bool reentry = false;

    std::string changeFunction;  // copied from "onchange" at creation
};
