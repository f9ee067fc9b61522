#pragma once
// The slider's native part: a time-line slider with a thumb and channel, an
// ordered list of selected spans, position texts and a middle text, painted
// over the background its owner supplies at the places the trackbar's own
// geometry puts its channel and thumb.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/CSliderCtrl.h"
#include "style/ZyLazyFont.h"
#include "window/CxImage.h"

class CDC;

struct _trimspan {
    int start = 0;
    int end = 0;
    bool operator==(const _trimspan&) const = default;
};

struct _PosText {
    int position = 0;
    int alignment = 0;  // 0: ends at the position, 1: centred on it, 2: starts at it
    std::string text;
};

class CMacSliderCtrl : public CSliderCtrl {
public:
    // The platform's slider styles.
    static constexpr DWORD kAutoTicks = TBS_AUTOTICKS;
    static constexpr DWORD kVertical = TBS_VERT;
    static constexpr DWORD kSelectionRange = TBS_ENABLESELRANGE;

    // The span algebra on an ordered list of disjoint spans in the range [lo, hi].
    // A span starts at p: see the control's documentation for each case.
    static void SpanStart(std::vector<_trimspan>& spans, int lo, int hi, int p);
    // A span ends at p.
    static void SpanEnd(std::vector<_trimspan>& spans, int lo, int hi, int p);
    // The sum of the spans' lengths.
    static int64_t SpanLength(const std::vector<_trimspan>& spans);

    // Where value v is drawn along a length of `along` pixels: the thumb's
    // centre x(v) and the span and text mark X(v).
    static int ThumbPixel(int64_t v, int lo, int hi, int along);
    static int MarkPixel(int64_t v, int lo, int hi, int along);
    static int MarkPixelExact(int64_t v, int lo, int hi, int along);  // in floating point, for span ends

    // The range while the window exists, else (0, 4800000).
    int RangeMin() const;
    int RangeMax() const;
    int ShownPosition() const;

    void StartSpan(int p);
    void EndSpan(int p);
    void ClearSpans();
    // Replaces the text of the entry at position, else adds one.
    void SetPosText(int position, int alignment, const std::string& text);

    // Paints the whole w x h slider onto dc.
    void PaintSlider(CDC& dc, int w, int h);

    COLORREF thumbColor = 0;
    COLORREF selectionColor = 0;
    COLORREF goneColor = 0;
    int thumbWidth = 10;  // thumb drawn without a thumb image
    int thumbHeight = 15;
    int channelHeight = 0;
    int position = 0;
    bool horizontal = true;
    std::vector<_trimspan> spans;  // disjoint, ascending
    std::vector<_PosText> posTexts;
    std::string midText = "00:00:00";
    int midTextCentre = 0;  // the middle text is centred on half this value
    int textTop = 0;
    int midOffset = 0;
    COLORREF textColor = 0;  // 0: the system grey-text colour
    ZyLazyFont font;
    CxImage thumbImage, channelImage, selectionImage, goneImage, startImage, endImage;

protected:
    // What lies under the slider: the context to copy the background from and
    // the slider's position in it; null starts from white.
    virtual CDC* BackgroundSource(POINT& origin);
    void Repaint();

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
};
