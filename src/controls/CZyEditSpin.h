#pragma once
// Numeric field with up and down arrows, a range, a step and a balloon tip
// that warns when a typed value leaves the range.

#include <string>

#include "controls/CNumericEdit.h"
#include "controls/CZyControl.h"

class CZyEditSpin : public CZyControl<CNumericEdit> {
public:
    static constexpr int kDefaultWidth = 120;
    static constexpr int kDefaultHeight = 20;

    CZyEditSpin();
    ~CZyEditSpin() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    std::string changeFunction;  // copied from "onchange" at creation

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
