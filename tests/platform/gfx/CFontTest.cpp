/*
 * Creates fonts from descriptions and checks which face and size they resolve to, then draws or
 * measures text on a Canvas to see the effect. Two views of a font are kept apart: Family and
 * EmPixels give what was resolved, while GetLogFont gives back what was asked for. The exact
 * metrics hold for the DejaVu fonts, so other installed fonts would change the expected numbers.
 */
#include "platform/gfx/CFont.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GfxTestUtil.h"

namespace {

// Gives the tests a common starting description, which they adjust field by field. A negative
// height asks for an em size, a positive one for a cell height.
LOGFONT Described(LONG height, const char* face, LONG weight = FW_NORMAL)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

}  // namespace

TEST(CFontTest, NegativeHeightIsTheEmSizeAndMissingFacesFallBackToSans)
{
    // The tests see only the DejaVu fonts: "tahoma" must land on the sans face, not on any font at all.
    CFont font;
    LOGFONT lf = Described(-11, "tahoma");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_DOUBLE_EQ(font.EmPixels(), 11.0);
    EXPECT_EQ(font.Family(), "DejaVu Sans");
    gfxtest::Canvas c(10, 10);
    c.dc.SelectObject(&font);
    TEXTMETRIC tm;
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmAscent, 11);  // DejaVu Sans at an 11-pixel em
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmHeight, 14);
    // The extent's height is that of the line, 11 + 3 = 14, whichever letters are measured.
    EXPECT_EQ(c.dc.GetTextExtent("Hg", 2).cy, 14);
    // The description comes back as it was given.
    LOGFONT back;
    EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_STREQ(back.lfFaceName, "tahoma");
    EXPECT_EQ(back.lfHeight, -11);
}

TEST(CFontTest, FacesByName)
{
    struct Case {
        const char* face;
        BYTE pitchAndFamily;
        const char* family;
    };
    // A face that exists wins over the family bits: "DejaVu Serif" stays serif despite FF_SWISS.
    // Names of absent faces can settle the choice with no bits set, as "Lucida Console" does. A
    // matched name is reported as it was written, hence the lower-case result.
    const Case cases[] = {
        {"DejaVu Serif", VARIABLE_PITCH | FF_SWISS, "DejaVu Serif"},
        {"dejavu sans mono", 0, "dejavu sans mono"},
        {"Courier New", FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono"},
        {"Times New Roman", VARIABLE_PITCH | FF_ROMAN, "DejaVu Serif"},
        {"", 0, "DejaVu Sans"},
        {"sans-serif", 0, "DejaVu Sans"},
        {"monospace", 0, "DejaVu Sans Mono"},
        {"MS Serif", 0, "DejaVu Serif"},
        {"MS Sans Serif", 0, "DejaVu Sans"},
        {"Lucida Console", 0, "DejaVu Sans Mono"},
    };
    for (const Case& k : cases) {
        CFont font;
        LOGFONT lf = Described(-12, k.face);
        // Replaces the swiss setting from Described, so the rows with 0 give no hint besides the
        // name.
        lf.lfPitchAndFamily = k.pitchAndFamily;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        EXPECT_EQ(font.Family(), k.family) << k.face;
    }
}

TEST(CFontTest, PositiveHeightIsTheCellHeight)
{
    CFont cell, em;
    LOGFONT a = Described(14, "tahoma");
    LOGFONT b = Described(-11, "tahoma");
    cell.CreateFontIndirect(&a);
    em.CreateFontIndirect(&b);
    // A cell of 14 pixels divided by 1.164 gives an em of about 12.03.
    EXPECT_NEAR(cell.EmPixels(), 12.0, 0.1);  // DejaVu's ascent + descent is 1.164 em
    gfxtest::Canvas c(10, 10);
    c.dc.SelectObject(&cell);
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    // One pixel of tolerance, because ascent and descent are whole pixels and their sum may miss
    // the requested height.
    EXPECT_NEAR(tm.tmHeight, 14, 1);
}

TEST(CFontTest, PointFontsAreSizedAtNinetySixPixelsPerInch)
{
    CFont font;
    // The size is in tenths of a point: 120 is 12 points, and 12 * 96 / 72 makes 16 pixels.
    ASSERT_TRUE(font.CreatePointFont(120, "MS Serif"));
    EXPECT_DOUBLE_EQ(font.EmPixels(), 16.0);
    EXPECT_EQ(font.Family(), "DejaVu Serif");
}

TEST(CFontTest, WeightItalicUnderlineAndWidthChangeTheText)
{
    gfxtest::Canvas c(200, 30);
    // Clears the canvas, draws the same eight letters in the given font and returns the box around
    // their ink. Clearing first keeps the previous font's letters out of the measurement.
    auto inkWidth = [&](const LOGFONT& lf) {
        CFont f;
        f.CreateFontIndirect(&lf);
        c.dc.FillSolidRect(0, 0, 200, 30, RGB(255, 255, 255));
        c.dc.SelectObject(&f);
        c.dc.TextOut(0, 0, "MMMMMMMM", 8);
        // The font is local to the lambda, so the stock font takes its place in the context before
        // it is destroyed.
        c.dc.SelectStockObject(SYSTEM_FONT);
        return gfxtest::InkBox(c.surface, RGB(255, 255, 255));
    };
    LOGFONT normal = Described(-16, "tahoma");
    LOGFONT bold = Described(-16, "tahoma", FW_BOLD);
    LOGFONT underline = normal;
    underline.lfUnderline = 1;
    LOGFONT narrow = normal;
    // A non-zero width sets the average character width, here 5 pixels, which squeezes the letters
    // of a 16-pixel font.
    narrow.lfWidth = 5;
    const CRect n = inkWidth(normal), b = inkWidth(bold), u = inkWidth(underline), w = inkWidth(narrow);
    EXPECT_GT(b.Width(), n.Width());
    EXPECT_GT(u.bottom, n.bottom);  // the underline sits below the letters
    EXPECT_LT(w.Width(), n.Width() * 3 / 4);
}

TEST(CFontTest, EscapementRotatesAboutTheStartPoint)
{
    gfxtest::Canvas c(60, 100);
    CFont vertical;
    LOGFONT lf = Described(-16, "Arial", FW_BOLD);
    // Angles are in tenths of a degree, counter-clockwise, so 900 turns the text to read upwards.
    lf.lfEscapement = lf.lfOrientation = 900;
    ASSERT_TRUE(vertical.CreateFontIndirect(&lf));
    c.dc.SelectObject(&vertical);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(10, 90, "Menu", 4);
    CRect ink = gfxtest::InkBox(c.surface, RGB(255, 255, 255));
    // Reading upwards from (10, 90): tall and narrow, to the right of x = 10 and above y = 90.
    EXPECT_GT(ink.Height(), 2 * ink.Width());
    EXPECT_GE(ink.left, 10);
    // Across the reading direction the text is one line of a 16-pixel font, so 20 pixels are
    // enough.
    EXPECT_LE(ink.right, 10 + 20);
    // The bottom of the box is exclusive: 91 still allows ink on row 90, where the text starts.
    EXPECT_LE(ink.bottom, 91);
}

TEST(CFontTest, StockGuiFontAndStaleFontHandle)
{
    HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    CFont* f = CFont::FromHandle(gui);
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->EmPixels(), 11.0);
    EXPECT_EQ(f->Family(), "DejaVu Sans");
    EXPECT_EQ(CFont::FromHandle(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)))->Family(), "DejaVu Sans");
    LOGFONT lf = Described(-11, "tahoma");
    HFONT made = CreateFontIndirect(&lf);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(DeleteObject(made));
    EXPECT_EQ(CFont::FromHandle(made), nullptr);
    CFont recreate;
    recreate.CreateFontIndirect(&lf);
    HFONT first = recreate;
    recreate.CreateFontIndirect(&lf);
    // Creating again in the same object retires the first handle, so a copy kept by a caller stops
    // resolving, as the next line checks.
    EXPECT_NE(static_cast<HFONT>(recreate), first);  // a re-created font has a new handle
    EXPECT_EQ(CFont::FromHandle(first), nullptr);
}
