/*
 * Paints a progress bar in layers: background, finished part, extra pictures, decoration and then
 * text. OnPaint supplies an off-screen context and PaintBar does the layering, using ShownPosition
 * for the percentage. Without a foreground picture the finished part goes to PaintShaded, which
 * draws bevelled edges from a table of shades. That table is derived from the bar colour, so the
 * colour should be changed through SetBarColour, which keeps the two in step.
 */
#include "controls/CMacProgressCtrl.h"

#include <algorithm>
#include <cstdio>

#include "controls/ZyControl.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

namespace {

constexpr int kShadeStep = 51;

COLORREF EachChannel(COLORREF colour, int (*change)(int))
{
    return RGB(change(GetRValue(colour)), change(GetGValue(colour)), change(GetBValue(colour)));
}

}  // namespace

COLORREF CMacProgressCtrl::Lighter(COLORREF colour)
{
    // A channel that would pass 255 stays as it is and is not cut to 255. For red 151, green 174,
    // blue 210 the result is 202, 225, 210.
    return EachChannel(colour, [](int c) { return c + kShadeStep < 256 ? c + kShadeStep : c; });
}

COLORREF CMacProgressCtrl::Darker(COLORREF colour)
{
    return EachChannel(colour, [](int c) { return c >= kShadeStep ? c - kShadeStep : c; });
}

CMacProgressCtrl::Shades CMacProgressCtrl::ShadesOf(COLORREF colour)
{
    Shades s{};
    // Each shade is built from the one before, so the order of these lines matters. A channel that
    // can no longer move keeps its value in the later shades.
    s[Light1] = Lighter(colour);
    s[Light2] = Lighter(s[Light1]);
    s[Light3] = Lighter(s[Light2]);
    s[Dark1] = Darker(colour);
    s[Dark2] = Darker(s[Dark1]);
    s[DarkShadow] = GetSysColor(COLOR_3DDKSHADOW);
    s[Shadow] = GetSysColor(COLOR_3DSHADOW);
    s[ShadowMid] = RGB((GetRValue(s[Shadow]) + GetRValue(colour)) / 2, (GetGValue(s[Shadow]) + GetGValue(colour)) / 2,
                       (GetBValue(s[Shadow]) + GetBValue(colour)) / 2);
    return s;
}

void CMacProgressCtrl::SetBarColour(COLORREF colour)
{
    barColor = colour;
    shades = ShadesOf(colour);
    if (m_hWnd && ::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

int CMacProgressCtrl::ShownPosition() const
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        return GetPos();
    // Without a window the stored field stands in for the native position.
    return std::clamp(position, 0, 100);
}

CDC* CMacProgressCtrl::BackgroundSource(POINT&) { return nullptr; }

BOOL CMacProgressCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CMacProgressCtrl::OnPaint()
{
    ZyControl::PaintOffScreen(*this, [this](CDC& dc, int w, int h) { PaintBar(dc, w, h); });
}

// Across the bar's thickness: up to four rising shades at the leading side,
// the bar colour in the middle, up to four falling ones at the trailing side.
void CMacProgressCtrl::PaintShaded(CDC& dc, const RECT& done)
{
    const int thickness = vertical ? done.right - done.left : done.bottom - done.top;
    // Limiting each edge to a third leaves room for the bar colour. A thickness of 20 gives edges
    // of 4 and a middle of 12; below 3 there are no edges at all.
    const int edge = std::min(4, thickness / 3);
    const COLORREF rising[4] = {shades[ShadowMid], shades[Light3], shades[Light2], shades[Light1]};
    const COLORREF falling[4] = {shades[Dark1], shades[Dark2], shades[Shadow], shades[DarkShadow]};
    // One-pixel lines of the shades; the middle lines, all of the bar colour, in one go.
    auto line = [&](int from, int count, COLORREF colour) {
        if (count <= 0)
            return;
        if (vertical)
            dc.FillSolidRect(done.left + from, done.top, count, done.bottom - done.top, colour);
        else
            dc.FillSolidRect(done.left, done.top + from, done.right - done.left, count, colour);
    };
    for (int i = 0; i < edge; ++i) {
        line(i, 1, rising[4 - edge + i]);
        line(thickness - edge + i, 1, falling[i]);
    }
    line(edge, thickness - 2 * edge, barColor);
}

void CMacProgressCtrl::PaintBar(CDC& dc, int w, int h)
{
    RECT client{0, 0, w, h};
    // A plain ground covers what lies under the bar: nothing to copy then.
    if (transparent || backgroundImage.IsValid()) {
        POINT origin{};
        if (CDC* background = BackgroundSource(origin))
            dc.BitBlt(0, 0, w, h, background, origin.x, origin.y, SRCCOPY);
        else
            dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    if (!transparent) {
        if (backgroundImage.IsValid())
            backgroundImage.Tile(dc.GetSafeHdc(), &client);
        else
            dc.FillSolidRect(0, 0, w, h, backgroundColor);
    }

    // The native position is taken directly as a percentage and is not scaled by the control's
    // range, so it is bounded here.
    const int pos = std::clamp(ShownPosition(), 0, 100);
    const int length = vertical ? h : w;
    const int doneLength = length * pos / 100;
    // The part from a to b (pixels from the bar's start), cut to what is done.
    auto part = [&](int a, int b) {
        a = std::clamp(a, 0, doneLength);
        b = std::clamp(b, 0, doneLength);
        // A vertical bar grows upwards, so distances are measured from the bottom. With h = 200
        // and 25 percent done, the finished part runs from y = 150 to y = 200.
        return vertical ? RECT{0, h - b, w, h - a} : RECT{a, 0, b, h};
    };
    RECT done = part(0, doneLength);
    if (doneLength > 0) {
        if (foregroundImage.IsValid())
            foregroundImage.Tile(dc.GetSafeHdc(), &done);
        else
            PaintShaded(dc, done);
        for (ExtraImage& extra : extraImages) {
            // A picture set for 50 to 80 percent of a 200 pixel bar covers 100 to 160, but at 60
            // percent done it is cut to 100 to 120. One that starts beyond the finished part
            // becomes empty and is skipped.
            RECT band = part(length * extra.from / 100, length * extra.to / 100);
            if (extra.image.IsValid() && band.right > band.left && band.bottom > band.top)
                extra.image.Tile(dc.GetSafeHdc(), &band);
        }
    }
    // Placed decoratePos pixels from the bar's start and centred across it, whatever the progress
    // is.
    if (decorateImage.IsValid()) {
        const int iw = static_cast<int>(decorateImage.GetWidth()), ih = static_cast<int>(decorateImage.GetHeight());
        if (vertical)
            decorateImage.Draw(dc.GetSafeHdc(), (w - iw) / 2, h - decoratePos - ih);
        else
            decorateImage.Draw(dc.GetSafeHdc(), decoratePos, (h - ih) / 2);
    }

    if (!showProgress && caption.empty())
        return;
    CFont* oldFont = font ? dc.SelectObject(font.get()) : nullptr;
    const COLORREF oldColour = dc.SetTextColor(textColor);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (showProgress) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", pos);
        // Both texts use the full client area, so a centred caption lands on the percentage when
        // both are shown.
        RECT box = client;
        dc.DrawText(text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (!caption.empty()) {
        // An alignment other than "right" or "center", including an empty one, means left.
        const UINT align = captionAlign == "right" ? DT_RIGHT : captionAlign == "center" ? DT_CENTER : DT_LEFT;
        RECT box = client;
        dc.DrawText(caption.c_str(), static_cast<int>(caption.size()), &box, align | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    // Puts the earlier font back so that the context does not keep this control's font selected
    // after painting.
    if (oldFont)
        dc.SelectObject(oldFont);
}
