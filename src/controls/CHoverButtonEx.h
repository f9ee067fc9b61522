#pragma once
// The custom-drawn part of the push button: a native button that, once made
// owner-drawn, paints itself from a four-band state strip (hover, normal,
// pressed, disabled, top to bottom) over the background its owner supplies,
// with its caption on top; tracks hover and leave; and shows its tooltip when
// the pointer rests on it. Unskinned it keeps the system's look.

#include <memory>
#include <string>

#include "platform/controls/CButton.h"
#include "platform/core/WinTypes.h"
#include "style/ZyLazyFont.h"
#include "window/CxImage.h"

class CDC;
class CToolTipCtrl;

class CHoverButtonEx : public CButton {
public:
    enum Band { HoverBand = 0, NormalBand = 1, PressedBand = 2, DisabledBand = 3 };

    CHoverButtonEx();
    ~CHoverButtonEx() override;

    // The band the button shows now: disabled beats hover, hover beats pressed.
    int CurrentBand() const;
    // The rows of a band of the state image: H / 4 each, the full width.
    RECT BandRect(int band) const;

    // Sets the tooltip's text and activation; an empty text changes nothing.
    // Makes the tooltip control on first use, with one tool over the client area.
    void SetTooltip(const std::string& text, bool activate);
    CToolTipCtrl* Tooltip() const { return tooltip.get(); }

    BOOL PreTranslateMessage(MSG* msg) override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    int drawWidth = 0;  // off-screen bitmap size, kept equal to the widget size
    int drawHeight = 0;
    bool hover = false;
    CxImage stateImage;
    int imageWidth = 0;
    int imageHeight = 0;
    int mouseTracking = 0;
    std::unique_ptr<CToolTipCtrl> tooltip;
    std::string caption;
    std::string tooltipText;
    bool drawText = true;
    COLORREF textColors[3];
    COLORREF disabledTextColor;
    ZyLazyFont font;
    int textPosX = 0;
    int textPosY = 0;
    bool textPosGiven = false;

protected:
    // What lies under the button: the context to copy the background from and
    // the button's position in it; null paints white.
    virtual CDC* BackgroundSource(POINT& origin);
    // The window activated when the pointer comes to rest on the button.
    virtual CWnd* HoverActivationWindow();

    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseHover(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
};
