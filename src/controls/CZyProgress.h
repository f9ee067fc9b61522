#pragma once
// Horizontal or vertical bar showing a position from 0 to 100, from skin images
// or as a shaded bar, with an optional percentage text and caption.

#include "controls/CMacProgressCtrl.h"
#include "controls/CZyControl.h"

class CZyProgress : public CZyControl<CMacProgressCtrl> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyProgress();
    ~CZyProgress() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
