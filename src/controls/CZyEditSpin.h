#pragma once
// The number field of a document ("editspin"): up and down arrows, a range,
// a step, a balloon that warns when a typed number leaves the range, and a
// script function offered every candidate value.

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
    using CZyWidget::LoadSkin;
    // The arrow strips come again from the skin with reloadSkinImages; the
    // colours the skin's stylesheet gives the selector replace the field's.
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int CreateScriptObject() override;

    std::string changeFunction;  // copied from "onchange" at creation

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    void OnValueOffered(int candidate) override;
};
