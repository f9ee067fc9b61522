#pragma once
// The time-line slider of a document ("slider") for marking trim spans: a
// thumb and channel, an ordered list of selected spans, position texts and a
// middle text; it reports drags and position changes to scripts.

#include <string>

#include "controls/CMacSliderCtrl.h"
#include "controls/CZyControl.h"

class CZySlideCtrl : public CZyControl<CMacSliderCtrl> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 40;
    static constexpr int kRangeMax = 4800000;

    CZySlideCtrl();
    ~CZySlideCtrl() override;

    int preCreateControl() override;
    using CZyWidget::LoadSkin;
    // Discards the six pictures; with reloadSkinImages loads each one named.
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int CreateScriptObject() override;

    // What the script methods do; the getters give -1 without window.
    int Position() const;
    void SetPosition(int pos);
    int Minimum() const;
    int Maximum() const;
    // Ignored when lower is above upper; no repaint.
    void SetRangeValues(int lower, int upper);
    void SetTextTop(int top);
    void SetMidOffset(int offset);
    void SetMidText(const std::string& text);
    // The position a release at x (client coordinates) stands for.
    int PositionAt(int x, int y) const;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    CDC* BackgroundSource(POINT& origin) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int lastReported = 0;
};
