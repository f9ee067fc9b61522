#pragma once
// The progress bar's native part: a bar drawn from skin images or shaded in
// its colour, with a percentage text and a caption, over the background its
// owner supplies.

#include <array>
#include <string>
#include <vector>

#include "platform/controls/CProgressCtrl.h"
#include "style/ZyLazyFont.h"
#include "window/CxImage.h"

class CDC;

class CMacProgressCtrl : public CProgressCtrl {
public:
    // The platform's progress bar styles.
    static constexpr DWORD kSmooth = PBS_SMOOTH;
    static constexpr DWORD kVertical = PBS_VERTICAL;

    // The colours the shaded bar is drawn in, from its colour c: c lightened
    // once, twice and three times, darkened once and twice, the system dark
    // shadow and shadow, and the midpoint of the shadow and c.
    enum Shade { Light1, Light2, Light3, Dark1, Dark2, DarkShadow, Shadow, ShadowMid, ShadeCount };
    using Shades = std::array<COLORREF, ShadeCount>;
    static Shades ShadesOf(COLORREF colour);
    // Each channel +51 where it stays below 256; -51 where it is at least 51.
    static COLORREF Lighter(COLORREF colour);
    static COLORREF Darker(COLORREF colour);

    // A picture tiled over from ... to percent of the bar's length.
    struct ExtraImage {
        int from = 0;
        int to = 0;
        std::string file;
        CxImage image;
    };

    // The bar colour, with the shades recomputed; repaints.
    void SetBarColour(COLORREF colour);
    // The position the bar shows: the native one while the window exists.
    int ShownPosition() const;
    // Paints the whole w x h bar onto dc.
    void PaintBar(CDC& dc, int w, int h);

    COLORREF barColor = 0xD2AE97;
    Shades shades = ShadesOf(0xD2AE97);
    COLORREF backgroundColor = 0xFFFFFF;
    int position = 0;
    bool vertical = false;
    bool transparent = false;
    bool border = false;  // keep the static edge
    bool showProgress = true;
    std::string caption;
    std::string captionAlign;  // "left", "right" or "center"
    COLORREF textColor = 0;
    ZyLazyFont font;
    int decoratePos = 0;
    CxImage foregroundImage;
    CxImage backgroundImage;
    CxImage decorateImage;
    std::vector<ExtraImage> extraImages;

protected:
    // What lies under the bar: the context to copy the background from and
    // the bar's position in it; null starts from white.
    virtual CDC* BackgroundSource(POINT& origin);

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    void PaintShaded(CDC& dc, const RECT& done);
};
