#include "platform/gfx/CDC.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GfxTestUtil.h"

using gfxtest::Canvas;
using gfxtest::InkBox;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// Black 11-pixel "tahoma" (DejaVu Sans here) on white, transparent background.
struct TextCanvas : Canvas {
    CFont font;
    TextCanvas(int w, int h) : Canvas(w, h)
    {
        LOGFONT lf;
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::strcpy(lf.lfFaceName, "tahoma");
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
    }
    void Clear() { dc.FillSolidRect(0, 0, surface.Width(), surface.Height(), kWhite); }
    CRect Draw(const char* text, CRect rect, UINT format, int* result = nullptr)
    {
        Clear();
        int r = dc.DrawText(text, -1, rect, format);
        if (result)
            *result = r;
        return InkBox(surface, kWhite);
    }
};

}  // namespace

TEST(DrawTextTest, SingleLineAlignment)
{
    TextCanvas c(200, 60);
    const CRect box(10, 10, 190, 50);
    struct Case {
        UINT format;
        int left, right;       // where the ink may start and end
        int top, bottom;       // where the ink may lie vertically
        int result;            // DrawText's answer
    };
    // Ink of "Sample" at 11 px: about 38 px wide, 9 px from cap top to baseline.
    const Case cases[] = {
        {DT_SINGLELINE, 10, 60, 10, 24, 14},
        {DT_SINGLELINE | DT_VCENTER, 10, 60, 23, 38, 13 + 14},
        {DT_SINGLELINE | DT_BOTTOM, 10, 60, 36, 50, 40},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 70, 130, 23, 38, 13 + 14},
        {DT_SINGLELINE | DT_RIGHT | DT_VCENTER, 140, 190, 23, 38, 13 + 14},
    };
    for (const Case& k : cases) {
        int result = 0;
        CRect ink = c.Draw("Sample", box, k.format, &result);
        EXPECT_GE(ink.left, k.left) << std::hex << k.format;
        EXPECT_LE(ink.right, k.right) << std::hex << k.format;
        EXPECT_GE(ink.top, k.top) << std::hex << k.format;
        EXPECT_LE(ink.bottom, k.bottom) << std::hex << k.format;
        EXPECT_GT(ink.Width(), 30) << std::hex << k.format;
        EXPECT_EQ(result, k.result) << std::hex << k.format;
    }
    // Centring is exact to a pixel: the ink's middle is the box's middle.
    CRect centred = c.Draw("Sample", box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 100, 1.5);
    CRect right = c.Draw("Sample", box, DT_SINGLELINE | DT_RIGHT);
    EXPECT_GE(right.right, 188);
    CRect left = c.Draw("Sample", box, DT_SINGLELINE);
    EXPECT_LE(left.left, 12);
}

TEST(DrawTextTest, WordBreakWrapsAndCalcRectMeasuresTheLines)
{
    TextCanvas c(200, 120);
    const char* text = "one two three four five six";
    CRect measure(0, 0, 60, 0);
    int height = c.dc.DrawText(text, -1, measure, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(InkBox(c.surface, kWhite), CRect());  // measuring draws nothing
    EXPECT_GE(height, 3 * 14);
    EXPECT_EQ(height % 14, 0);
    EXPECT_EQ(measure.Height(), height);
    EXPECT_LE(measure.Width(), 60);
    EXPECT_GT(measure.Width(), 30);

    CRect ink = c.Draw(text, CRect(0, 0, 60, 120), DT_WORDBREAK);
    EXPECT_EQ(gfxtest::InkRowBands(c.surface, kWhite), height / 14);
    EXPECT_LE(ink.right, 60);
    EXPECT_LE(ink.bottom, height);
    // Centred wrapped lines are each centred: the short last line starts further right.
    c.Draw(text, CRect(0, 0, 60, 120), DT_WORDBREAK | DT_CENTER);
    CRect lastLine = InkBox(c.surface, kWhite, CRect(0, height - 14, 200, height));
    CRect firstLine = InkBox(c.surface, kWhite, CRect(0, 0, 200, 14));
    EXPECT_NEAR((lastLine.left + lastLine.right) / 2.0, 30, 2);
    EXPECT_NEAR((firstLine.left + firstLine.right) / 2.0, 30, 2);

    // Without the flag the text stays on one line, cut at the rectangle.
    ink = c.Draw(text, CRect(0, 0, 60, 120), 0);
    EXPECT_EQ(gfxtest::InkRowBands(c.surface, kWhite), 1);
    EXPECT_LE(ink.right, 60);
    EXPECT_GE(ink.right, 57);
    // Line feeds break lines unless the text is single-line.
    c.Draw("top\nbottom", CRect(0, 0, 200, 120), 0);
    EXPECT_EQ(gfxtest::InkRowBands(c.surface, kWhite), 2);
    c.Draw("top\nbottom", CRect(0, 0, 200, 120), DT_SINGLELINE);
    EXPECT_EQ(gfxtest::InkRowBands(c.surface, kWhite), 1);
}

TEST(DrawTextTest, EndEllipsisKeepsTheTextInsideAndEndsInDots)
{
    TextCanvas c(200, 30);
    const char* text = "A rather long caption that cannot fit";
    const CRect box(0, 0, 80, 30);
    CRect ink = c.Draw(text, box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    EXPECT_LE(ink.right, 80);
    EXPECT_GT(ink.right, 60);
    // The last few ink columns are the dots: low, short marks on the baseline.
    CRect tail = InkBox(c.surface, kWhite, CRect(ink.right - 2, 0, ink.right, 30));
    EXPECT_LE(tail.Height(), 2);
    EXPECT_GE(tail.top, ink.bottom - 4);
    // The same text clipped without the flag runs to the very edge with full-height letters.
    CRect clipped = c.Draw(text, box, DT_SINGLELINE | DT_VCENTER);
    CRect clippedTail = InkBox(c.surface, kWhite, CRect(clipped.right - 2, 0, clipped.right, 30));
    EXPECT_GT(clippedTail.Height(), 3);
    // Text that fits is untouched.
    CRect fits = c.Draw("Short", box, DT_SINGLELINE | DT_END_ELLIPSIS);
    CRect plain = c.Draw("Short", box, DT_SINGLELINE);
    EXPECT_EQ(fits, plain);
}

TEST(DrawTextTest, WrappedTextWithEllipsisKeepsTheLinesThatFit)
{
    TextCanvas c(200, 60);
    const CRect box(0, 0, 60, 28);  // room for two lines of 14
    CRect ink = c.Draw("one two three four five six seven", box, DT_WORDBREAK | DT_END_ELLIPSIS);
    EXPECT_EQ(gfxtest::InkRowBands(c.surface, kWhite), 2);
    EXPECT_LE(ink.right, 60);
    EXPECT_LE(ink.bottom, 28);
    CRect secondLine = InkBox(c.surface, kWhite, CRect(0, 14, 60, 28));
    CRect tail = InkBox(c.surface, kWhite, CRect(secondLine.right - 2, 14, secondLine.right, 28));
    EXPECT_LE(tail.Height(), 2);  // the second line ends in the dots
}

TEST(DrawTextTest, TextThatIsNotUtf8IsDrawnNotDropped)
{
    TextCanvas c(100, 20);
    CRect ink = c.Draw("ab\xff\xfe" "cd", CRect(0, 0, 100, 20), DT_SINGLELINE);
    CRect clean = c.Draw("abcd", CRect(0, 0, 100, 20), DT_SINGLELINE);
    EXPECT_GT(ink.Width(), clean.Width());
}

TEST(DrawTextTest, NoClipLetsTextOverflow)
{
    TextCanvas c(200, 30);
    const CRect tiny(10, 5, 20, 25);
    CRect clipped = c.Draw("Overflowing", tiny, DT_SINGLELINE | DT_VCENTER);
    CRect free = c.Draw("Overflowing", tiny, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    EXPECT_LE(clipped.right, 20);
    EXPECT_GT(free.right, 50);
    // Centred text wider than its box overflows on both sides.
    CRect both = c.Draw("Overflowing", CRect(90, 5, 110, 25), DT_SINGLELINE | DT_CENTER | DT_NOCLIP);
    EXPECT_LT(both.left, 90);
    EXPECT_GT(both.right, 110);
}

TEST(DrawTextTest, AmpersandMarksTheMnemonicUnlessNoPrefix)
{
    TextCanvas c(200, 30);
    const CRect box(0, 0, 200, 30);
    CRect plain = c.Draw("File", box, DT_SINGLELINE);
    CRect mnemonic = c.Draw("&File", box, DT_SINGLELINE);
    // Same letters, plus an underline below the F only (it spans the F's whole cell).
    EXPECT_LE(mnemonic.left, plain.left);
    EXPECT_GE(mnemonic.left, plain.left - 1);
    EXPECT_GT(mnemonic.bottom, plain.bottom);
    CRect underline = InkBox(c.surface, kWhite, CRect(0, plain.bottom, 200, 30));
    EXPECT_LT(underline.right, plain.left + plain.Width() / 2);
    // DT_NOPREFIX shows the ampersand; "&&" is one ampersand either way.
    CRect literal = c.Draw("&File", box, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(literal.Width(), plain.Width() + 4);
    CRect doubled = c.Draw("&&File", box, DT_SINGLELINE);
    EXPECT_EQ(doubled, literal);
}

TEST(DrawTextTest, OpaqueModeFillsBehindTheTextAndCalcRectOfOneLine)
{
    TextCanvas c(200, 30);
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(RGB(255, 0, 0));
    c.Clear();
    CRect box(5, 5, 195, 25);
    c.dc.DrawText("Text", -1, box, DT_SINGLELINE | DT_VCENTER);
    CSize extent = c.dc.GetTextExtent("Text", 4);
    EXPECT_EQ(c.At(5, 15), RGB(255, 0, 0));
    EXPECT_EQ(c.At(5 + extent.cx + 2, 15), kWhite);
    CRect calc(5, 5, 195, 25);
    c.dc.DrawText("Text", -1, calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc, CRect(5, 5, 5 + extent.cx, 5 + extent.cy));
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint32(c.dc, "Text", 4, &size));
    EXPECT_EQ(CSize(size), extent);
    // Extents grow with the text and count bytes, not characters, of UTF-8 text.
    EXPECT_GT(c.dc.GetTextExtent("Texts", 5).cx, extent.cx);
    EXPECT_EQ(c.dc.GetTextExtent("\xC3\xA9t\xC3\xA9", -1).cx, c.dc.GetTextExtent("\xC3\xA9t\xC3\xA9", 5).cx);
}

TEST(DrawTextTest, ExtentsOfEveryPrefixForCaretsAndFitting)
{
    TextCanvas c(10, 10);
    const char* text = "a\xC3\xA9" "b";  // a, e-acute (two bytes), b
    int widths[4] = {};
    int fit = -1;
    SIZE size;
    ASSERT_TRUE(c.dc.GetTextExtentExPoint(text, 4, -1, &fit, widths, &size));
    EXPECT_EQ(fit, 4);
    EXPECT_EQ(widths[0], c.dc.GetTextExtent("a", 1).cx);
    EXPECT_EQ(widths[1], widths[2]);  // both bytes of the accented letter end at the same place
    EXPECT_GT(widths[2], widths[0]);
    EXPECT_EQ(widths[3], size.cx);
    EXPECT_EQ(size.cx, c.dc.GetTextExtent(text, 4).cx);
    // Fitting counts whole characters only.
    ASSERT_TRUE(c.dc.GetTextExtentExPoint(text, 4, widths[2] - 1, &fit, nullptr, nullptr));
    EXPECT_EQ(fit, 1);
    ASSERT_TRUE(c.dc.GetTextExtentExPoint(text, 4, widths[2], &fit, nullptr, nullptr));
    EXPECT_EQ(fit, 3);
    EXPECT_FALSE(c.dc.GetTextExtentExPoint(text, -1, 0, &fit, nullptr, nullptr));
}

TEST(DrawTextTest, TextOutAlignsToItsReferencePoint)
{
    TextCanvas c(200, 40);
    c.Clear();
    c.dc.TextOut(50, 5, "Ref", 3);
    CRect topLeft = InkBox(c.surface, kWhite);
    EXPECT_GE(topLeft.left, 50);
    EXPECT_LE(topLeft.left, 52);
    EXPECT_GE(topLeft.top, 5);
    c.Clear();
    c.dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    c.dc.TextOut(50, 30, "Ref", 3);
    CRect rightBase = InkBox(c.surface, kWhite);
    EXPECT_LE(rightBase.right, 51);  // the f may overhang its advance by a pixel
    EXPECT_GE(rightBase.right, 47);
    EXPECT_EQ(rightBase.bottom, 30);  // no descenders in "Ref": the ink stops at the baseline
}
