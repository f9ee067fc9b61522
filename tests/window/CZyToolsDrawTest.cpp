/*
 * Exercises the drawing, positioning, file name and picture loading helpers of CZyTools, and the
 * palette bitmap class CCeXDib. The drawing tests paint onto an in-memory Canvas and compare
 * single pixels with values worked out by hand, mostly with pictures from Coded, whose colour
 * depends on the pixel's position and so shows which source pixel was copied. The shade tests read
 * palette entries and pixel indices directly, allowing for a small noise term. The window snapping
 * tests replace the screen information with a fixed one, and the file tests work in a scratch
 * directory.
 */
#include "window/CZyTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/GfxTestUtil.h"
#include "platform/sys/SystemMetrics.h"
#include "support/ScratchDir.h"
#include "window/IPicture.h"

#include "TestPictures.h"

using gfxtest::Canvas;
using wintest::BmpFile;
using wintest::Coded;
using wintest::MakeBitmap;

namespace {

// Not black, so a pixel that was left alone can be told from one that was painted black.
const COLORREF kBackground = RGB(1, 2, 3);

// Deletes the bitmap at the end of the test, also when a failed ASSERT leaves the test early.
struct BitmapHolder {
    HBITMAP h;
    explicit BitmapHolder(HBITMAP b) : h(b) {}
    ~BitmapHolder() { ::DeleteObject(h); }
};

TEST(CZyToolsDrawTest, TileStartsAtTheTopLeftAndClipsTheLastRowAndColumn)
{
    BitmapHolder tile(MakeBitmap(10, 10, Coded));
    Canvas c(40, 30, kBackground);
    // The target is 25 x 15 pixels and the tile 10 x 10, so the third column of tiles is cut to 5
    // pixels and the second row to 5 rows.
    CZyTools::FillRect(&c.dc, RECT{5, 5, 30, 20}, tile.h, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 5 && x < 30 && y >= 5 && y < 20;
            // The pattern starts at the rectangle's corner and not at the canvas origin: canvas
            // pixel (27, 18) shows tile pixel (22 % 10, 13 % 10) = (2, 3).
            COLORREF expected = inside ? Coded((x - 5) % 10, (y - 5) % 10) : kBackground;
            ASSERT_EQ(c.At(x, y), expected) << x << "," << y;
        }
}

TEST(CZyToolsDrawTest, StretchCoversTheWholeRectangle)
{
    BitmapHolder quad(MakeBitmap(2, 2, Coded));
    Canvas c(30, 30, kBackground);
    // Each source pixel grows to a block of 10 x 10. The samples lie inside the blocks, away from
    // the seams, and (25, 25) is the first pixel past the right and bottom edges.
    CZyTools::FillRect(&c.dc, RECT{5, 5, 25, 25}, quad.h, 1);
    EXPECT_EQ(c.At(7, 7), Coded(0, 0));
    EXPECT_EQ(c.At(22, 7), Coded(1, 0));
    EXPECT_EQ(c.At(7, 22), Coded(0, 1));
    EXPECT_EQ(c.At(22, 22), Coded(1, 1));
    EXPECT_EQ(c.At(4, 4), kBackground);
    EXPECT_EQ(c.At(25, 25), kBackground);
}

TEST(CZyToolsDrawTest, FillRectDrawsNothingForOtherModesNullBitmapsOrEmptyRectangles)
{
    BitmapHolder tile(MakeBitmap(4, 4, Coded));
    Canvas c(20, 20, kBackground);
    // Mode 0 tiles and mode 1 stretches; other values, below or above, draw nothing.
    CZyTools::FillRect(&c.dc, RECT{0, 0, 20, 20}, tile.h, 2);
    CZyTools::FillRect(&c.dc, RECT{0, 0, 20, 20}, tile.h, -1);
    CZyTools::FillRect(&c.dc, RECT{0, 0, 20, 20}, nullptr, 0);
    // This rectangle has no width, and the next one has its right and bottom edges before its left
    // and top.
    CZyTools::FillRect(&c.dc, RECT{10, 10, 10, 20}, tile.h, 0);
    CZyTools::FillRect(&c.dc, RECT{10, 10, 5, 5}, tile.h, 1);
    CZyTools::FillRect(nullptr, RECT{0, 0, 20, 20}, tile.h, 0);
    // InkBox encloses the pixels that differ from the background. One check at the end covers the
    // six calls, as none of them may leave a mark.
    EXPECT_TRUE(gfxtest::InkBox(c.surface, kBackground).IsRectEmpty());
}

TEST(CZyToolsDrawTest, NinePartFrameCopiesCornersRepeatsTheSplitLinesAndFillsTheCentre)
{
    // 5 x 5 bitmap split at (2, 2) onto a 12 x 9 target at (3, 4).
    BitmapHolder frame(MakeBitmap(5, 5, Coded));
    Canvas c(20, 16, kBackground);
    CZyTools::FillExtRect(&c.dc, RECT{3, 4, 15, 13}, frame.h, 2, 2);
    // Reads relative to the target's corner, so that the expected positions can be worked out from
    // 0.
    auto at = [&](int x, int y) { return c.At(3 + x, 4 + y); };
    // Corners: top-left 2 x 2, top-right 3 x 2 at x = 12 - 5 + 2 = 9, bottom rows from y = 9 - 5 + 2 = 6.
    EXPECT_EQ(at(0, 0), Coded(0, 0));
    EXPECT_EQ(at(1, 1), Coded(1, 1));
    EXPECT_EQ(at(9, 0), Coded(2, 0));
    EXPECT_EQ(at(11, 1), Coded(4, 1));
    EXPECT_EQ(at(0, 6), Coded(0, 2));
    EXPECT_EQ(at(1, 8), Coded(1, 4));
    // The last target pixel maps to the last picture pixel: 11 - 12 + 5 = 4 and 8 - 9 + 5 = 4.
    EXPECT_EQ(at(11, 8), Coded(4, 4));
    // The bottom-right corner begins with the split pixel itself, so that pixel serves both as a
    // corner pixel and as the colour of the centre.
    EXPECT_EQ(at(9, 6), Coded(2, 2));
    // Edges repeat column 2 (top, bottom) and row 2 (left, right).
    for (int x = 2; x < 9; ++x) {
        EXPECT_EQ(at(x, 0), Coded(2, 0)) << x;
        EXPECT_EQ(at(x, 1), Coded(2, 1)) << x;
        EXPECT_EQ(at(x, 8), Coded(2, 4)) << x;
    }
    for (int y = 2; y < 6; ++y) {
        EXPECT_EQ(at(0, y), Coded(0, 2)) << y;
        EXPECT_EQ(at(11, y), Coded(4, 2)) << y;
        // Centre: the colour of the split pixel.
        EXPECT_EQ(at(5, y), Coded(2, 2)) << y;
    }
    // These two pixels touch the target on its left and right side and must stay as they were.
    EXPECT_EQ(c.At(2, 4), kBackground);
    EXPECT_EQ(c.At(15, 12), kBackground);
}

TEST(CZyToolsDrawTest, NegativeSplitsUseTheLastColumnAndRow)
{
    BitmapHolder frame(MakeBitmap(5, 5, Coded));
    Canvas c(12, 9, kBackground);
    // A negative split is replaced by the last index, 5 - 1 = 4. The left and top parts are then 4
    // pixels wide and high, the right and bottom ones 5 - 4 = 1.
    CZyTools::FillExtRect(&c.dc, RECT{0, 0, 12, 9}, frame.h, -1, -1);
    // sx = sy = 4: the stretchable parts are column 4 and row 4.
    EXPECT_EQ(c.At(0, 0), Coded(0, 0));
    EXPECT_EQ(c.At(3, 3), Coded(3, 3));
    EXPECT_EQ(c.At(7, 0), Coded(4, 0));   // top edge
    EXPECT_EQ(c.At(0, 6), Coded(0, 4));   // left edge
    EXPECT_EQ(c.At(11, 0), Coded(4, 0));  // top-right corner, 1 pixel wide
    EXPECT_EQ(c.At(11, 8), Coded(4, 4));
    EXPECT_EQ(c.At(6, 6), Coded(4, 4));   // centre
}

TEST(CZyToolsDrawTest, NinePartFrameOnATargetSmallerThanTheBitmapOverlapsTheCorners)
{
    BitmapHolder frame(MakeBitmap(5, 5, Coded));
    Canvas c(3, 3, kBackground);
    // The bottom-right corner is 3 x 3 and so covers the whole target, hiding the other parts. The
    // result depends on the drawing order: with another corner last, (0, 0) would show a different
    // pixel.
    CZyTools::FillExtRect(&c.dc, RECT{0, 0, 3, 3}, frame.h, 2, 2);
    // Bottom-right corner (drawn last) starts at 3 - 5 + 2 = 0.
    EXPECT_EQ(c.At(0, 0), Coded(2, 2));
    EXPECT_EQ(c.At(2, 2), Coded(4, 4));
}

TEST(CZyToolsDrawTest, DrawPictureCentresTheBitmapUnscaled)
{
    BitmapHolder pic(MakeBitmap(4, 4, Coded));
    Canvas c(12, 12, kBackground);
    // The offset is (11 - 4) / 2 = 3, so the picture fills columns and rows 3 to 6.
    CZyTools::DrawPicture(&c.dc, pic.h, RECT{0, 0, 11, 11}, 0);
    EXPECT_EQ(c.At(2, 2), kBackground);
    EXPECT_EQ(c.At(3, 3), Coded(0, 0));
    EXPECT_EQ(c.At(6, 6), Coded(3, 3));
    EXPECT_EQ(c.At(7, 7), kBackground);

    // A rectangle smaller than the bitmap: (1 - 4) / 2 truncates to -1.
    Canvas small(4, 4, kBackground);
    CZyTools::DrawPicture(&small.dc, pic.h, RECT{0, 0, 1, 1}, 0);
    // With an offset of -1 the first visible pixel is (1, 1). Rounding down instead of toward zero
    // would give -2 and show (2, 2).
    EXPECT_EQ(small.At(0, 0), Coded(1, 1));
}

TEST(CZyToolsDrawTest, DrawPictureInOtherModesWritesNotSupportInTheBitmapsBox)
{
    BitmapHolder pic(MakeBitmap(120, 24, Coded));
    Canvas c(200, 60, RGB(255, 255, 255));
    // The text goes into a box of the bitmap's size, 120 x 24, at the canvas origin. The rectangle
    // passed in begins at (50, 30), below that box, so it does not decide where the text appears.
    CZyTools::DrawPicture(&c.dc, pic.h, RECT{50, 30, 200, 60}, 1);
    CRect ink = gfxtest::InkBox(c.surface, RGB(255, 255, 255));
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, 0);
    EXPECT_LE(ink.right, 120);
    EXPECT_LE(ink.bottom, 24);
}

TEST(CZyToolsDrawTest, GradientHasSixtyFourBandsStartingAtTheFirstColour)
{
    CZyTools tools;
    Canvas c(10, 128, kBackground);
    const COLORREF first = RGB(0, 128, 255);
    const COLORREF second = RGB(255, 0, 64);
    // The height of 128 gives each of the 64 bands two rows. The last argument set to false runs
    // the gradient from top to bottom, true from left to right.
    tools.FillGradient(c.dc, RECT{0, 0, 10, 128}, first, second, false);
    EXPECT_EQ(c.At(5, 0), first);
    EXPECT_EQ(c.At(5, 1), first);
    // Band 1: (first * 63 + second) / 64.
    EXPECT_EQ(c.At(5, 2), RGB(3, 126, 252));
    // The last band stops short of the second colour.
    EXPECT_EQ(c.At(5, 127), RGB(251, 2, 66));
    EXPECT_EQ(c.At(0, 64), c.At(9, 64));
}

TEST(CZyToolsDrawTest, NarrowGradientSkipsEmptyBands)
{
    CZyTools tools;
    Canvas c(10, 4, kBackground);
    // Band i runs from column 10 * i / 64 up to 10 * (i + 1) / 64 in whole numbers. Band 5 runs
    // from 0 to 0 and is skipped, band 6 runs from 0 to 1.
    tools.FillGradient(c.dc, RECT{0, 0, 10, 4}, RGB(0, 0, 0), RGB(128, 64, 255), true);
    // Bands 0 to 5 are empty; pixel 0 is band 6, pixel 9 band 63.
    EXPECT_EQ(c.At(0, 0), RGB(12, 6, 23));
    EXPECT_EQ(c.At(9, 3), RGB(126, 63, 251));
    // Rounding may drop bands but must not leave a gap, so each column has to be painted.
    for (int x = 0; x < 10; ++x)
        EXPECT_NE(c.At(x, 2), kBackground) << x;
}

TEST(CZyToolsDrawTest, EffectZeroAndAboveFifteenFillWithTheFirstColour)
{
    for (unsigned effect : {0u, 16u, 1000u}) {
        CZyTools tools;
        Canvas c(20, 20, kBackground);
        // The other two colours and the last two arguments must have no influence on a plain fill.
        // Right and bottom are exclusive: 17 is painted, 18 is not.
        tools.FillEffect(c.dc, effect, RECT{2, 2, 18, 18}, RGB(9, 8, 7), RGB(1, 1, 1), RGB(2, 2, 2), 3, 4);
        EXPECT_EQ(c.At(2, 2), RGB(9, 8, 7)) << effect;
        EXPECT_EQ(c.At(17, 17), RGB(9, 8, 7)) << effect;
        EXPECT_EQ(c.At(1, 1), kBackground) << effect;
        EXPECT_EQ(c.At(18, 18), kBackground) << effect;
    }
}

TEST(CZyToolsDrawTest, GradientEffectsSplitAtTheMiddle)
{
    const COLORREF c1 = RGB(255, 0, 0), c2 = RGB(0, 255, 0), c3 = RGB(0, 0, 255);
    // Effects 3 and 4 go from the first colour to the third and back; 5 and 6 go from the first
    // through the second to the third. The odd numbers run across, the even ones down.
    struct Case {
        unsigned effect;
        POINT start, beforeMiddle, middle, end;
        COLORREF atStart, atMiddle, towardEnd;
    };
    // 128 x 128 at (0, 0): halves of 64 pixels, one pixel per band.
    const Case cases[] = {
        {3, {0, 5}, {63, 5}, {64, 5}, {127, 5}, c1, c3, c1},
        {4, {5, 0}, {5, 63}, {5, 64}, {5, 127}, c1, c3, c1},
        {5, {0, 5}, {63, 5}, {64, 5}, {127, 5}, c1, c2, c3},
        {6, {5, 0}, {5, 63}, {5, 64}, {5, 127}, c1, c2, c3},
    };
    for (const Case& k : cases) {
        CZyTools tools;
        Canvas c(128, 128, kBackground);
        tools.FillEffect(c.dc, k.effect, RECT{0, 0, 128, 128}, c1, c2, c3, 0, 0);
        EXPECT_EQ(c.At(k.start.x, k.start.y), k.atStart) << k.effect;
        EXPECT_EQ(c.At(k.middle.x, k.middle.y), k.atMiddle) << k.effect;
        // Pixel 63 is band 63 of the first half and so one step short of the middle colour, which
        // is reached exactly where the second half begins at 64.
        EXPECT_NE(c.At(k.beforeMiddle.x, k.beforeMiddle.y), k.atMiddle) << k.effect;
        // For effect 5 the end works out as (0, 255 / 64, 63 * 255 / 64) = (0, 3, 251).
        COLORREF end = c.At(k.end.x, k.end.y);
        // The last band is 1/64 short of the target colour.
        EXPECT_EQ(end, RGB((GetRValue(k.atMiddle) + 63 * GetRValue(k.towardEnd)) / 64,
                           (GetGValue(k.atMiddle) + 63 * GetGValue(k.towardEnd)) / 64,
                           (GetBValue(k.atMiddle) + 63 * GetBValue(k.towardEnd)) / 64))
            << k.effect;
    }
}

TEST(CZyToolsDrawTest, NoiseEffectWithoutGranularityIsTheMiddlePaletteEntry)
{
    const COLORREF c1 = RGB(200, 100, 0), c2 = RGB(0, 50, 100), c3 = RGB(9, 9, 9);
    CZyTools tools;
    Canvas c(40, 30, kBackground);
    // Effect 7 builds an indexed picture of the rectangle's size inside tools and draws it at the
    // rectangle's corner, so both the picture and the canvas can be checked afterwards.
    tools.FillEffect(c.dc, 7, RECT{5, 5, 35, 25}, c1, c2, c3, 0, 0);
    ASSERT_TRUE(tools.IsValid());
    EXPECT_EQ(tools.GetWidth(), 30);
    EXPECT_EQ(tools.GetHeight(), 20);
    // Entry 128 is the second colour with one part in 128 of the first mixed in, here (1, 50, 99).
    const COLORREF entry128 = RGB((127 * 0 + 200) / 128, (127 * 50 + 100) / 128, (127 * 100 + 0) / 128);
    EXPECT_EQ(tools.GetPaletteColor(128), entry128);
    int at128 = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            BYTE index = tools.GetPixelIndex(x, y);
            // The generator's maximum gives 129.
            ASSERT_TRUE(index == 128 || index == 129) << int(index);
            at128 += index == 128;
            // The canvas colour is looked up through the palette, which ties each index to the
            // pixel drawn 5 columns and rows further on.
            EXPECT_EQ(c.At(5 + x, 5 + y), tools.GetPaletteColor(index));
        }
    // Of the 600 pixels at most 9 may have the index 129, since the generator seldom returns its
    // maximum.
    EXPECT_GT(at128, 590);
    EXPECT_EQ(c.At(4, 4), kBackground);
    EXPECT_EQ(c.At(35, 25), kBackground);
}

TEST(CZyToolsDrawTest, ShadePaletteRunsFromTheThirdColourThroughTheSecondToTheFirst)
{
    const COLORREF c1 = RGB(255, 255, 255), c2 = RGB(128, 0, 64), c3 = RGB(0, 0, 0);
    CZyTools tools;
    tools.SetShade(RECT{0, 0, 4, 4}, 7, 0, 0, c1, c2, c3);
    EXPECT_EQ(tools.GetPaletteColor(0), c3);
    // The lower half blends from the third colour to the second in steps of 1/128, so entry 64 is
    // half of (128, 0, 64).
    EXPECT_EQ(tools.GetPaletteColor(64), RGB(64, 0, 32));
    // The upper half starts one step on from the second colour, giving (128, 1, 65) here, and so
    // arrives exactly at the first colour in entry 255.
    EXPECT_EQ(tools.GetPaletteColor(128), RGB((128 * 127 + 255) / 128, 255 / 128, (64 * 127 + 255) / 128));
    EXPECT_EQ(tools.GetPaletteColor(255), c1);
}

TEST(CZyToolsDrawTest, FullHighlightTurnsThePaletteIntoTheFirstColour)
{
    const COLORREF c1 = RGB(10, 200, 30);
    CZyTools tools;
    // The argument after the granularity is the share of the first colour, in percent, that is
    // blended into the palette. At 100 nothing of the shade colours is left.
    tools.SetShade(RECT{0, 0, 8, 8}, 9, 5, 100, c1, RGB(255, 0, 0), RGB(0, 0, 255));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(tools.GetPaletteColor(static_cast<BYTE>(i)), c1) << i;
    // Above 100 the blend is capped.
    tools.SetShade(RECT{0, 0, 8, 8}, 9, 5, 250, c1, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(tools.GetPaletteColor(0), c1);
}

// Picture rows as SetPixelIndex counts them (from the top); the formulas count from the bottom.
int FromBottom(const CZyTools& t, int x, int yFromBottom)
{
    // In a picture 256 rows high, row 0 from the bottom is row 255 from the top.
    return t.GetPixelIndex(x, t.GetHeight() - 1 - yFromBottom);
}

TEST(CZyToolsDrawTest, ShadeFormulasWithoutNoise)
{
    // Granularity 0: the noise term is 0 but for the generator's maximum (+1).
    auto near = [](int actual, int expected) { return actual == expected || actual == (expected + 1) % 256; };
    CZyTools t;
    // The colours are all 0 because the test looks at the indices and not at the palette.
    t.SetShade(RECT{0, 0, 4, 256}, 9, 0, 0, 0, 0, 0);
    EXPECT_TRUE(near(FromBottom(t, 0, 0), 0));
    EXPECT_TRUE(near(FromBottom(t, 2, 255), 254));  // 255 * 255 / 256
    EXPECT_TRUE(near(FromBottom(t, 3, 128), 127));

    t.SetShade(RECT{0, 0, 8, 2}, 10, 0, 0, 0, 0, 0);
    // 255 is the highest index, so the extra 1 from the noise wraps round to 0. That is why near
    // compares modulo 256.
    EXPECT_TRUE(near(FromBottom(t, 0, 0), 255));
    EXPECT_TRUE(near(FromBottom(t, 7, 1), 31));  // 255 * 1 / 8

    // Bump: t = 255 * y / 255 - 127; t^3 / 128 / 128 + 128.
    t.SetShade(RECT{0, 0, 2, 255}, 11, 0, 0, 0, 0, 0);
    // At y = 0, t is -127. Its cube, -2048383, is divided by 128 twice, dropping the remainder
    // each time, which gives -125, and 128 is added to make 3.
    EXPECT_TRUE(near(FromBottom(t, 0, 0), 3));
    EXPECT_TRUE(near(FromBottom(t, 1, 127), 128));
    // Here t is 127 and the result 125 + 128 = 253.
    EXPECT_TRUE(near(FromBottom(t, 1, 254), 128 + 127 * 127 * 127 / 128 / 128));

    // Granularity moves the shade into g .. 255 - g.
    t.SetShade(RECT{0, 0, 4, 100}, 9, 20, 0, 0, 0, 0);
    for (int y = 0; y < 100; ++y) {
        int v = FromBottom(t, 1, y);
        // Row 50 gives 215 * 50 / 100 + 20 = 127, so indices from 107 to 147 are accepted. The top
        // row has the base 232 and reaches 252 at most, so nothing wraps round.
        int base = (255 - 40) * y / 100 + 20;
        EXPECT_GE(v, base - 20) << y;
        EXPECT_LE(v, base + 20) << y;
    }
}

TEST(CZyToolsDrawTest, EveryShadeNumberCopesWithTinyAndExtremePictures)
{
    const RECT sizes[] = {{0, 0, 1, 1}, {0, 0, 1, 40}, {0, 0, 40, 1}, {0, 0, 5, 5}, {0, 0, 6, 2}, {0, 0, 90, 70}};
    // Shade numbers are tried on both sides of the ones with a formula. A granularity of 128 or
    // more makes the remaining range 255 - 2 * g negative, and the picture must still be created
    // at the size asked for.
    for (unsigned shade = 0; shade <= 16; ++shade)
        for (const RECT& r : sizes)
            for (int g : {0, 1, 64, 127, 128, 255}) {
                CZyTools t;
                t.SetShade(r, shade, static_cast<BYTE>(g), 50, RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));
                ASSERT_TRUE(t.IsValid());
                EXPECT_EQ(t.GetWidth(), r.right);
                EXPECT_EQ(t.GetHeight(), r.bottom);
            }
    CZyTools empty;
    // A rectangle without width creates no picture, and FillEffect on such a rectangle leaves the
    // canvas alone.
    empty.SetShade(RECT{5, 5, 5, 9}, 9, 0, 0, 0, 0, 0);
    EXPECT_FALSE(empty.IsValid());
    Canvas c(4, 4, kBackground);
    empty.FillEffect(c.dc, 12, RECT{0, 0, 0, 4}, RGB(1, 1, 1), 0, 0, 0, 0);
    EXPECT_EQ(c.At(0, 0), kBackground);
}

TEST(CZyToolsDrawTest, MetalShadeDrawsStrokesOverADiagonalBlend)
{
    CZyTools t;
    t.SetShade(RECT{0, 0, 64, 64}, 15, 0, 0, RGB(255, 255, 255), RGB(128, 128, 128), RGB(0, 0, 0));
    // Without strokes each index would be a * (W - x) / W + a * y / H with a = 107.
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The largest blend is 107 + 105 = 212, found at x = 0 in the top row, so the
            // remainder by 256 changes nothing here.
            int blend = (107 * (64 - x) / 64 + 107 * y / 64) % 256;
            int v = FromBottom(t, x, y);
            // One above the blend is still accepted because of the noise maximum. The test does
            // not say where strokes lie, just that some pixels leave the blend.
            differing += v != blend && v != blend + 1;
        }
    EXPECT_GT(differing, 0);
    EXPECT_TRUE(FromBottom(t, 0, 63) >= 107 + 105);  // top-left corner is the brightest blend
}

TEST(CZyToolsDrawTest, DibDrawsItsPaletteColoursAndFollowsPaletteChanges)
{
    CCeXDib dib;
    ASSERT_TRUE(dib.Create(3, 2, 8));
    // Rows are padded to a multiple of 4 bytes: three 8-bit pixels take 4 bytes, and two rows make
    // 8.
    EXPECT_EQ(dib.GetLineWidth(), 4u);
    EXPECT_EQ(dib.GetImageSize(), 8u);
    EXPECT_EQ(dib.GetPaletteSize(), 256u);
    dib.SetPaletteIndex(1, 255, 0, 0);
    dib.SetPaletteIndex(2, 0, 0, 255);
    dib.SetPixelIndex(0, 0, 1);  // top-left
    dib.SetPixelIndex(2, 1, 2);  // bottom-right
    // Column 3 would land in the padding byte of the row, so the width has to be tested and not
    // the row length in memory.
    dib.SetPixelIndex(3, 0, 2);  // outside: ignored
    // Byte 2 of the data is column 2 of the bottom row, the pixel set as (2, 1) counted from the
    // top.
    EXPECT_EQ(dib.GetBits()[2], 2);  // row 0 of the data is the bottom row
    Canvas c(5, 4, kBackground);
    dib.Draw(c.dc, 1, 1);
    EXPECT_EQ(c.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(c.At(3, 2), RGB(0, 0, 255));
    // This pixel was not set and has index 0, whose colour is black. The drawing is opaque, so it
    // covers the background.
    EXPECT_EQ(c.At(2, 1), RGB(0, 0, 0));
    EXPECT_EQ(c.At(4, 3), kBackground);

    dib.BlendPalette(RGB(255, 255, 255), 50);
    dib.Draw(c.dc, 1, 1);
    // Half white lifts green and blue from 0 to 255 / 2 = 127, while red is already at 255. The
    // pixels keep their indices; the palette alone has changed.
    EXPECT_EQ(c.At(1, 1), RGB(255, 127, 127));

    CCeXDib mono;
    ASSERT_TRUE(mono.Create(33, 1, 1));
    // 33 one-bit pixels need 5 bytes, which are padded to 8.
    EXPECT_EQ(mono.GetLineWidth(), 8u);
    EXPECT_EQ(mono.GetPaletteSize(), 2u);
    mono.SetPaletteIndex(2, 1, 1, 1);  // not below the palette size
    // Writing past the palette is ignored, and reading there gives 0.
    EXPECT_EQ(mono.GetPaletteColor(2), 0u);
    mono.Release();
    EXPECT_FALSE(mono.IsValid());
    EXPECT_EQ(mono.GetWidth(), 0);
}

// Gives CZyTools a fixed work area from (100, 50) to (1100, 750), so the results do not depend on
// the real screen.
class WorkAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetScreenInfoProvider([] {
            ScreenInfo info;
            info.width = 1200;
            info.height = 800;
            info.workArea = RECT{100, 50, 1100, 750};
            return info;
        });
    }
    // The provider is global, so it is cleared here to keep later tests from seeing this screen.
    void TearDown() override { SetScreenInfoProvider({}); }
};

TEST_F(WorkAreaTest, NeedAdjustPosNamesTheFirstEdgeWithinEightPixels)
{
    struct Case {
        RECT rc;
        int expected;
    };
    // The results are 1 left, 2 top, 3 right, 4 bottom and 0 for none. An edge counts when it is 1
    // to 7 pixels inside the work area: 750 - 743 = 7 counts, 8 does not, and neither does lying
    // exactly on it. The order of testing is bottom, top, left, right.
    const Case cases[] = {
        {{300, 300, 400, 400}, 0},
        {{300, 300, 400, 750}, 0},   // exactly on the bottom edge
        {{300, 300, 400, 743}, 4},
        {{300, 300, 400, 742}, 0},
        {{300, 57, 400, 400}, 2},
        {{300, 58, 400, 400}, 0},
        {{107, 300, 400, 400}, 1},
        {{300, 300, 1093, 400}, 3},
        {{100, 50, 1100, 750}, 0},
        {{105, 55, 400, 745}, 4},    // bottom is tested first
        {{105, 55, 1095, 400}, 2},
        {{105, 300, 1095, 400}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZyTools::NeedAdjustPos(c.rc), c.expected)
            << c.rc.left << "," << c.rc.top << "," << c.rc.right << "," << c.rc.bottom;
}

TEST_F(WorkAreaTest, AdjustPosSnapsOntoNearEdges)
{
    struct Case {
        RECT rc;
        RECT expected;
        int result;
    };
    // The rectangle is moved as a whole and keeps its size. Where it is too large to fit, the left
    // edge wins across and the bottom edge wins down. The result is 1 when something was moved.
    const Case cases[] = {
        {{103, 300, 203, 400}, {100, 300, 200, 400}, 1},   // 3 px right of the left edge
        {{95, 300, 195, 400}, {100, 300, 200, 400}, 1},    // a little outside
        {{300, 300, 400, 400}, {300, 300, 400, 400}, 0},
        {{104, 53, 204, 153}, {100, 50, 200, 150}, 1},     // left, then top
        {{1000, 600, 1095, 745}, {1005, 605, 1100, 750}, 1},
        {{50, 300, 1150, 400}, {100, 300, 1200, 400}, 1},  // wider: stays on the left edge
        {{300, 40, 400, 760}, {300, 30, 400, 750}, 1},     // taller: ends on the bottom edge
    };
    for (const Case& c : cases) {
        // AdjustPos changes its argument in place, so it works on a copy and the table entry stays
        // usable for the message.
        RECT rc = c.rc;
        EXPECT_EQ(CZyTools::AdjustPos(rc), c.result) << c.rc.left << "," << c.rc.top;
        EXPECT_EQ(rc.left, c.expected.left);
        EXPECT_EQ(rc.top, c.expected.top);
        EXPECT_EQ(rc.right, c.expected.right);
        EXPECT_EQ(rc.bottom, c.expected.bottom);
    }
}

TEST(CZyToolsFileNameTest, SplitsAtEitherSeparator)
{
    struct Case {
        const char* path;
        const char* ext;
        const char* name;
        const char* nameNoExt;
        const char* dir;
        const char* pathNoExt;
    };
    // The extension starts after the last dot, even if a separator follows it, and is the whole
    // path when there is no dot. GetFileNameNoExt cuts short extensions such as ".jpeg" but leaves
    // the longer ".config" in place, whereas GetFilePathNoExt cuts at the last dot regardless of
    // length.
    const Case cases[] = {
        {"a\\b\\setup.config", "config", "setup.config", "setup.config", "a\\b", "a\\b\\setup"},
        {"a\\b\\pic.jpeg", "jpeg", "pic.jpeg", "pic", "a\\b", "a\\b\\pic"},
        {"a/b/pic.jpeg", "jpeg", "pic.jpeg", "pic", "a/b", "a/b/pic"},
        {"a\\b/c.txt", "txt", "c.txt", "c", "a\\b", "a\\b/c"},
        {"readme", "readme", "readme", "readme", "", ""},
        {"", "", "", "", "", ""},
        {"dir.d\\file", "d\\file", "file", "file", "dir.d", "dir"},  // ".d\file" is too long an extension
        {"a.b\\c", "b\\c", "c", "", "a.b", "a"},                      // the dot before the name: nothing
        {"x.tar.gz", "gz", "x.tar.gz", "x.tar", "", "x.tar"},
        {"dir\\", "dir\\", "", "", "dir", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(CZyTools::GetFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(CZyTools::GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(CZyTools::GetFileNameNoExt(c.path), c.nameNoExt) << c.path;
        EXPECT_EQ(CZyTools::GetFilePath(c.path), c.dir) << c.path;
        EXPECT_EQ(CZyTools::GetFilePathNoExt(c.path), c.pathNoExt) << c.path;
    }
    const char* path = "photo.png";
    // The result points into the caller's own text, just behind the six characters of "photo.", so
    // it lasts no longer than that text.
    EXPECT_EQ(CZyTools::GetFileExt(path), path + 6);
    EXPECT_EQ(CZyTools::GetFileName(nullptr), "");
}

TEST(CZyToolsFileNameTest, FileExistFindsFilesDirectoriesAndPatterns)
{
    sarvo::test::ScratchDir dir;
    dir.Write("one.txt", "1");
    EXPECT_TRUE(CZyTools::FileExist(dir.Path("one.txt").c_str()));
    EXPECT_TRUE(CZyTools::FileExist(dir.path().c_str()));
    // Wildcards are matched against the directory, so a pattern counts as existing once one file
    // fits it.
    EXPECT_TRUE(CZyTools::FileExist(dir.Path("*.txt").c_str()));
    EXPECT_FALSE(CZyTools::FileExist(dir.Path("*.png").c_str()));
    EXPECT_FALSE(CZyTools::FileExist(dir.Path("two.txt").c_str()));
    EXPECT_FALSE(CZyTools::FileExist(nullptr));
}

TEST(CZyToolsPictureTest, LoadPictureStatusCodes)
{
    sarvo::test::ScratchDir dir;
    const std::string good = dir.Write("pic.bmp", BmpFile(6, 4, Coded));
    const std::string bad = dir.Write("bad.bmp", "BM this is not a picture");
    // A marker that is not a real object and must not be used as one. It shows whether LoadPicture
    // wrote to its output.
    IPicture* const sentinel = reinterpret_cast<IPicture*>(uintptr_t(0x1234));
    IPicture* out = sentinel;

    EXPECT_EQ(CZyTools::LoadPicture(nullptr, nullptr, 0, &out), E_INVALIDARG);
    EXPECT_EQ(CZyTools::LoadPicture(nullptr, good.c_str(), 0, nullptr), E_INVALIDARG);
    // A result of 0 does not prove that a picture was loaded: a resource name, a missing file and
    // a directory all return 0 and leave the output untouched. Callers have to set it beforehand
    // and look at it afterwards.
    EXPECT_EQ(CZyTools::LoadPicture("BITMAP", "IDB_LOGO", 0, &out), 0);
    EXPECT_EQ(out, sentinel);
    EXPECT_EQ(CZyTools::LoadPicture(nullptr, dir.Path("missing.bmp").c_str(), 0, &out), 0);
    EXPECT_EQ(out, sentinel);
    // A directory is no file that opens.
    EXPECT_EQ(CZyTools::LoadPicture(nullptr, dir.path().c_str(), 0, &out), 0);
    EXPECT_EQ(out, sentinel);
    EXPECT_EQ(CZyTools::LoadPictureEx(dir.path().c_str()), nullptr);
    // The file opens but cannot be decoded, which is reported as an error, unlike a file that is
    // missing.
    EXPECT_EQ(CZyTools::LoadPicture(nullptr, bad.c_str(), 0, &out), E_FAIL);
    EXPECT_EQ(out, sentinel);

    ASSERT_EQ(CZyTools::LoadPicture(nullptr, good.c_str(), 0, &out), 0);
    ASSERT_NE(out, sentinel);
    HBITMAP bitmap = nullptr;
    out->get_Handle(&bitmap);
    EXPECT_EQ(CZyTools::GetBitmapSize(bitmap), CSize(6, 4));
    OLE_XSIZE_HIMETRIC width = 0;
    out->get_Width(&width);
    // The width is in hundredths of a millimetre: 6 * 2540 / 96 = 158.75, rounded to 159.
    EXPECT_EQ(width, 159);  // 6 pixels at 96 per inch
    out->Release();

    out = sentinel;
    // The third argument is the colour depth in bits. 0 asks for no particular depth, and 7
    // further down is refused.
    ASSERT_EQ(CZyTools::LoadPicture(nullptr, good.c_str(), 8, &out), 0);
    out->get_Handle(&bitmap);
    BITMAP info;
    ASSERT_NE(::GetObject(bitmap, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmBitsPixel, 8);
    EXPECT_EQ(info.bmWidth, 6);
    out->Release();

    out = sentinel;
    EXPECT_EQ(CZyTools::LoadPicture(nullptr, good.c_str(), 7, &out), E_FAIL);
    EXPECT_EQ(out, sentinel);
}

TEST(CZyToolsPictureTest, PictureBitmapsKeepTheirPixels)
{
    sarvo::test::ScratchDir dir;
    const std::string good = dir.Write("pic.bmp", BmpFile(6, 4, Coded));
    // A backslash path is accepted too.
    std::string windowsStyle = good;
    windowsStyle.replace(windowsStyle.rfind('/'), 1, "\\");

    // Both loaders hand over a bitmap that the caller has to delete, which the end of the loop
    // does.
    for (HBITMAP bitmap : {CZyTools::LoadPictureEx(good.c_str()), CZyTools::LoadBitmapPic(windowsStyle.c_str())}) {
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(CZyTools::GetBitmapSize(bitmap), CSize(6, 4));
        Canvas c(6, 4, kBackground);
        // The rectangle has the size of the bitmap, so centring gives an offset of 0 and the
        // pixels can be compared one to one.
        CZyTools::DrawPicture(&c.dc, bitmap, RECT{0, 0, 6, 4}, 0);
        EXPECT_EQ(c.At(0, 0), Coded(0, 0));
        EXPECT_EQ(c.At(5, 3), Coded(5, 3));
        ::DeleteObject(bitmap);
    }
    EXPECT_EQ(CZyTools::LoadPictureEx(dir.Path("missing.png").c_str()), nullptr);
    EXPECT_EQ(CZyTools::LoadBitmapPic(dir.Path("missing.bmp").c_str()), nullptr);
    // No bitmap gives a size of 0 x 0 and not an error, so the result of a failed load can be
    // passed straight in.
    EXPECT_EQ(CZyTools::GetBitmapSize(nullptr), CSize(0, 0));
}

}  // namespace
