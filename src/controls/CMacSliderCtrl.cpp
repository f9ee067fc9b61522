/*
 * Edits an ordered list of selected spans and paints it on a slider. StartSpan and EndSpan pass
 * the list and the current range to SpanStart and SpanEnd, which hold the editing rules, and then
 * ask for a repaint. OnPaint runs PaintSlider through an off-screen context; it turns values into
 * pixels and paints in layers, later ones over earlier ones. The span search is binary, so code
 * that fills the public list directly must keep it ascending and disjoint.
 */
#include "controls/CMacSliderCtrl.h"

#include <algorithm>

#include "controls/ZyControl.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

namespace {

constexpr int kDefaultMax = 4800000;
constexpr int kInset = 13;      // the channel's ends, from the trackbar's geometry
constexpr int kMarkInset = 12;  // spans and texts

// The number of spans that end at or before p and start before it: a prefix
// of the ordered, disjoint list.
size_t SpansBefore(const std::vector<_trimspan>& spans, int p)
{
    // The test on start matters for an empty span: {20, 20} has its end at 20 but does not count
    // as lying before 20.
    auto first = std::partition_point(spans.begin(), spans.end(),
                                      [p](const _trimspan& s) { return s.end <= p && s.start < p; });
    return static_cast<size_t>(first - spans.begin());
}

// Half-open: with {10, 20} position 10 is inside and 20 is not. An index past the last span gives
// false, so callers can pass the count from SpansBefore unchecked.
bool Inside(const std::vector<_trimspan>& spans, size_t k, int p)
{
    return k < spans.size() && spans[k].start <= p && p < spans[k].end;
}

}  // namespace

// With {10, 20} and {30, 40} in a range up to 100, a start at 5 or 15 moves the first span's start
// there, at 25 it pulls the second span back to {25, 40}, at 20 it removes the first span, and at
// 50 it adds {50, 100}.
void CMacSliderCtrl::SpanStart(std::vector<_trimspan>& spans, int lo, int hi, int p)
{
    if (p < lo || p > hi)
        return;
    // A span starting at hi would have no length, so such a start does nothing unless a span ends
    // there; that span is then removed below.
    if (p == hi && std::none_of(spans.begin(), spans.end(), [hi](const _trimspan& s) { return s.end == hi; }))
        return;
    if (spans.empty()) {
        spans.push_back({p, hi});
        return;
    }
    const size_t k = SpansBefore(spans, p);
    if (Inside(spans, k, p) || k == 0) {
        spans[k].start = p;  // inside a span, or before the first
    } else if (spans[k - 1].end == p) {
        spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(k - 1));
    } else if (k < spans.size()) {
        spans[k].start = p;
    } else {
        spans.push_back({p, hi});
    }
}

// The mirror of SpanStart. With {10, 20} and {30, 40}, an end at 15 cuts the first span to {10,
// 15}, at 25 stretches it to {10, 25}, at 10 removes it, and at 5 adds {lo, 5} in front. An empty
// list takes that last path too.
void CMacSliderCtrl::SpanEnd(std::vector<_trimspan>& spans, int lo, int hi, int p)
{
    if (p < lo || p > hi)
        return;
    if (p == lo && std::none_of(spans.begin(), spans.end(), [lo](const _trimspan& s) { return s.start == lo; }))
        return;
    const size_t k = SpansBefore(spans, p);
    if (Inside(spans, k, p)) {
        if (spans[k].start == p)
            spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(k));
        else
            spans[k].end = p;
    } else if (k > 0) {
        spans[k - 1].end = p;
    } else {
        spans.insert(spans.begin(), _trimspan{lo, p});
    }
}

int64_t CMacSliderCtrl::SpanLength(const std::vector<_trimspan>& spans)
{
    int64_t sum = 0;
    // Widened before the subtraction, so neither a long span nor the sum of many overflows int.
    for (const _trimspan& s : spans)
        sum += static_cast<int64_t>(s.end) - s.start;
    return sum;
}

// The channel loses kInset pixels at both ends. With along = 226 and a range of 0 to 100, value 50
// gives 13 + 50 * 200 / 100 = 113. The range is widened to 64 bits because hi - lo can exceed int.
int CMacSliderCtrl::ThumbPixel(int64_t v, int lo, int hi, int along)
{
    if (hi <= lo)
        return kInset;
    return kInset + static_cast<int>(static_cast<double>(v - lo) * (along - 2 * kInset) /
                                     static_cast<double>(static_cast<int64_t>(hi) - lo));
}

int CMacSliderCtrl::MarkPixel(int64_t v, int lo, int hi, int along)
{
    if (hi <= lo)
        return kMarkInset;
    return kMarkInset + static_cast<int>((v - lo) * (along - 2 * kMarkInset) / (static_cast<int64_t>(hi) - lo));
}

int CMacSliderCtrl::MarkPixelExact(int64_t v, int lo, int hi, int along)
{
    if (hi <= lo)
        return kMarkInset;
    return kMarkInset + static_cast<int>(static_cast<double>(v - lo) * (along - 2 * kMarkInset) /
                                         static_cast<double>(static_cast<int64_t>(hi) - lo));
}

// IsWindow is asked as well as the handle, so a handle left from a destroyed window falls back to
// the default.
int CMacSliderCtrl::RangeMin() const { return m_hWnd && ::IsWindow(m_hWnd) ? GetRangeMin() : 0; }
int CMacSliderCtrl::RangeMax() const { return m_hWnd && ::IsWindow(m_hWnd) ? GetRangeMax() : kDefaultMax; }
int CMacSliderCtrl::ShownPosition() const { return m_hWnd && ::IsWindow(m_hWnd) ? GetPos() : position; }

void CMacSliderCtrl::Repaint()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CMacSliderCtrl::StartSpan(int p)
{
    SpanStart(spans, RangeMin(), RangeMax(), p);
    Repaint();
}

void CMacSliderCtrl::EndSpan(int p)
{
    SpanEnd(spans, RangeMin(), RangeMax(), p);
    Repaint();
}

void CMacSliderCtrl::ClearSpans()
{
    spans.clear();
    Repaint();
}

// An entry is found by its position alone. An existing one keeps the alignment it was added with;
// the argument counts only for a new entry.
void CMacSliderCtrl::SetPosText(int at, int alignment, const std::string& text)
{
    auto it = std::find_if(posTexts.begin(), posTexts.end(), [at](const _PosText& t) { return t.position == at; });
    if (it != posTexts.end())
        it->text = text;
    else
        posTexts.push_back(_PosText{at, alignment, text});
    Repaint();
}

CDC* CMacSliderCtrl::BackgroundSource(POINT&) { return nullptr; }

BOOL CMacSliderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CMacSliderCtrl::OnPaint()
{
    ZyControl::PaintOffScreen(*this, [this](CDC& dc, int w, int h) { PaintSlider(dc, w, h); });
}

// Drawn along the channel's axis: `a` runs along it (x when horizontal),
// `c` across it; a vertical slider swaps the two.
void CMacSliderCtrl::PaintSlider(CDC& dc, int w, int h)
{
    POINT origin{};
    if (CDC* background = BackgroundSource(origin))
        dc.BitBlt(0, 0, w, h, background, origin.x, origin.y, SRCCOPY);
    else
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    CRect clip(0, 0, w, h);
    // The saved state lets RestoreDC undo the clip, which keeps pictures reaching past the edge
    // inside w x h.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&clip);

    const int along = horizontal ? w : h, across = horizontal ? h : w;
    auto box = [&](int a0, int c0, int a1, int c1) {
        return horizontal ? RECT{a0, c0, a1, c1} : RECT{c0, a0, c1, a1};
    };
    auto tile = [&](CxImage& image, int a0, int c0, int a1, int c1) {
        RECT r = box(a0, c0, a1, c1);
        if (r.right > r.left && r.bottom > r.top)
            image.Tile(dc.GetSafeHdc(), &r);
    };
    auto fill = [&](int a0, int c0, int a1, int c1, COLORREF colour) {
        RECT r = box(a0, c0, a1, c1);
        if (r.right > r.left && r.bottom > r.top)
            dc.FillSolidRect(&r, colour);
    };
    auto imageAlong = [&](const CxImage& i) { return static_cast<int>(horizontal ? i.GetWidth() : i.GetHeight()); };
    auto imageAcross = [&](const CxImage& i) { return static_cast<int>(horizontal ? i.GetHeight() : i.GetWidth()); };
    auto draw = [&](CxImage& image, int a, int c) {
        const RECT r = box(a, c, a, c);
        image.Draw(dc.GetSafeHdc(), r.left, r.top);
    };

    const int lo = RangeMin(), hi = RangeMax();
    const int thumbAt = ThumbPixel(ShownPosition(), lo, hi, along);
    const int m = midOffset;

    // The channel.
    const bool channelPicture = channelImage.IsValid();
    // Both edges of this band serve the spans below as well. A picture 10 across in a slider of 40
    // starts at (40 - 10) / 2 = 15 plus midOffset; the plainly filled channel is not shifted.
    const int bandTop = channelPicture ? (across - imageAcross(channelImage)) / 2 + m : (across - channelHeight) / 2;
    const int bandBottom = bandTop + (channelPicture ? imageAcross(channelImage) : channelHeight);
    if (channelPicture) {
        tile(channelImage, kInset, bandTop, along - kInset, bandBottom);
    } else if (channelHeight > 0) {
        fill(kInset, bandTop, along - kInset, bandBottom, GetSysColor(COLOR_3DSHADOW));
        fill(kInset + 1, bandTop + 1, along - kInset - 1, bandBottom - 1, GetSysColor(COLOR_WINDOW));
    }

    // The part before the thumb.
    if (goneImage.IsValid()) {
        const int top = (across - imageAcross(goneImage)) / 2 + m;
        // It stops at the thumb's near edge. At the lowest value thumbAt is 13, so the end is 8,
        // before the start at 13, and tile skips the rectangle.
        tile(goneImage, kInset, top, thumbAt - 5, top + imageAcross(goneImage));
    } else if (channelHeight > 0) {
        const int top = (across - channelHeight) / 2;
        fill(kInset, top, thumbAt - 5, top + channelHeight, goneColor);
    }

    // The spans.
    for (const _trimspan& s : spans) {
        const int from = MarkPixel(s.start, lo, hi, along), to = MarkPixelExact(s.end, lo, hi, along);
        if (selectionImage.IsValid()) {
            if (channelPicture)
                tile(selectionImage, from, bandTop, to, bandBottom);
        } else if (bandBottom > bandTop) {
            fill(from, bandTop, to, bandBottom, selectionColor);
        }
        // The start marker ends where the span begins and the end marker begins where it ends, so
        // both lie outside the span.
        if (startImage.IsValid())
            draw(startImage, from - imageAlong(startImage), bandBottom);
        if (endImage.IsValid())
            draw(endImage, to, bandBottom);
    }

    // The thumb.
    if (thumbImage.IsValid()) {
        draw(thumbImage, thumbAt - 5, (across - imageAcross(thumbImage)) / 2 + m);
    } else {
        // thumbWidth runs along the channel in both orientations.
        const int top = (across - thumbHeight) / 2;
        const RECT r = box(thumbAt - 5, top, thumbAt - 5 + thumbWidth, top + thumbHeight);
        dc.FillSolidRect(&r, thumbColor);
        dc.Draw3dRect(&r, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    }

    // The texts.
    CFont* oldFont = font ? dc.SelectObject(font.get()) : nullptr;
    const COLORREF oldColour = dc.SetTextColor(textColor ? textColor : GetSysColor(COLOR_GRAYTEXT));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // A text ending at (0), centred on (1) or starting at (2) the mark a, from the text top.
    auto text = [&](const std::string& t, int alignment, int a) {
        const int count = static_cast<int>(t.size());
        // DrawText aligns along a line, not down the slider, so the vertical case measures the
        // text and shifts it itself; textTop is then an x.
        if (!horizontal) {
            const int extent = dc.GetTextExtent(t.c_str(), count).cy;
            const int at = alignment == 0 ? a - extent : alignment == 1 ? a - extent / 2 : a;
            dc.TextOut(textTop, at, t.c_str(), count);
            return;
        }
        // One line placed by its alignment, so the text is laid out once.
        constexpr int kReach = 1 << 20;
        // DrawText aligns inside a rectangle, so the edge or the middle that matters is put on a
        // and the rest lies far away. For a = 100, right-aligned text gets 100 - 1048576 to 100
        // and ends at 100.
        RECT r{a, textTop, a, textTop + kReach};
        UINT format = DT_SINGLELINE | DT_NOCLIP | DT_TOP;
        if (alignment == 0) {
            r.left = a - kReach;
            format |= DT_RIGHT;
        } else if (alignment == 1) {
            r.left = a - kReach;
            r.right = a + kReach;
            format |= DT_CENTER;
        } else {
            r.right = a + kReach;
            format |= DT_LEFT;
        }
        dc.DrawText(t.c_str(), count, &r, format);
    };
    for (const _PosText& t : posTexts)
        if (t.alignment >= 0 && t.alignment <= 2 && !t.text.empty())
            text(t.text, t.alignment, MarkPixel(t.position, lo, hi, along));
    if (!midText.empty())
        text(midText, 1, midTextCentre / 2);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.RestoreDC(saved);
}
