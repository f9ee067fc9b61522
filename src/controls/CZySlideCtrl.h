#pragma once
// Time-line slider for marking trim spans: a thumb and channel, an ordered list
// of selected spans, position texts and a middle text.

#include "controls/CMacSliderCtrl.h"
#include "controls/CZyControl.h"

class CZySlideCtrl : public CZyControl<CMacSliderCtrl> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 40;

    CZySlideCtrl();
    ~CZySlideCtrl() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
