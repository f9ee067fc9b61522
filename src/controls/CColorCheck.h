#pragma once
// The check box's native part: a button that, owner-drawn, paints a skin
// image's half for its state (left half unchecked, right half checked) or a
// drawn box, with its caption to the right, over the background its owner
// supplies. Without owner drawing it is the system's check box or radio
// button. It never changes its state by itself: a press of the left button or
// of Space goes to OnPressed, and the owner decides.

#include <string>

#include "platform/controls/CButton.h"
#include "style/ZyLazyFont.h"
#include "window/CxImage.h"

class CDC;

class CColorCheck : public CButton {
public:
    static constexpr int kBoxSize = 15;   // the drawn box, square
    static constexpr int kCaptionGap = 4;  // between the picture or box and the caption

    CColorCheck();
    ~CColorCheck() override;

    // 1 checked, 0 unchecked; repaints when the window exists.
    void SetCheckState(int state);
    int GetCheckState() const { return checkState; }
    // Owner-drawn from the image or the drawn box.
    void UseOwnerDraw();
    // The system look: a radio button or a check box showing the current
    // state, the caption as its window text.
    void UseSystemLook(bool radio);

    // The part of the image for a state: x from 0 to W/2 unchecked, from W/2 to W checked.
    RECT HalfRect(int state) const;

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    std::string caption;
    int checkState = 0;
    COLORREF checkColor = 0xFA0000;
    COLORREF boxColor = 0xFFFFFF;
    COLORREF textColor = 0;
    COLORREF disabledTextColor;
    CxImage checkImage;
    ZyLazyFont font;
    int drawWidth = 0;  // off-screen bitmap size, kept equal to the widget size
    int drawHeight = 0;

protected:
    // A press of the left button or of Space on the box, after it took the focus.
    virtual void OnPressed() {}
    // What lies under the box: the context to copy the background from and
    // the box's position in it; null paints white.
    virtual CDC* BackgroundSource(POINT& origin);

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT ch, UINT repeat, UINT flags) override;

private:
    void Press();
    void DrawBox(CDC& dc) const;
};
