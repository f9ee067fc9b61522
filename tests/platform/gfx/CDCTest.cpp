/*
 * Draws through a device context and reads single pixels back, so clipping, origins, pens, brushes
 * and copies are judged by what reaches the surface. A Canvas pairs a surface, white unless a
 * colour is given, with a context drawing on it; its At takes surface coordinates, whatever origin
 * or clip the context has. Copy tests add a memory context, which needs a bitmap selected before
 * it is filled or read. Probes often sit on the last pixel inside a shape and the first outside
 * it, because right and bottom edges are exclusive. Context state carries over between steps of a
 * test, so call order matters.
 */
#include "platform/gfx/CDC.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/sys/SystemMetrics.h"

#include "GfxTestUtil.h"

using gfxtest::Canvas;

namespace {

// Also stands for "nothing was drawn here", since a Canvas built without a colour starts out
// white.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

}  // namespace

TEST(CDCTest, WindowContextDrawsAtItsOriginInsideItsSystemClip)
{
    // A child window at (20, 10) whose visible part excludes a sibling over its right half.
    CSurface surface(100, 60);
    surface.Fill(0xFFFFFFFF);
    CRgn visible;
    // The region is in window coordinates, not surface ones: attached at (20, 10), it covers
    // surface columns 20 to 39 and rows 10 to 39.
    visible.CreateRectRgn(0, 0, 20, 30);
    CDC dc;
    ASSERT_TRUE(dc.AttachSurface(surface, POINT{20, 10}, &visible));
    // Asks for twice the visible width. Window columns 20 to 39 would land on surface columns 40
    // to 59, which the region hides.
    dc.FillSolidRect(0, 0, 40, 30, kRed);
    EXPECT_EQ(surface.PixelColor(20, 10), kRed);
    EXPECT_EQ(surface.PixelColor(39, 39), kRed);
    EXPECT_EQ(surface.PixelColor(40, 10), kWhite);  // hidden part
    EXPECT_EQ(surface.PixelColor(19, 10), kWhite);  // left of the window
    EXPECT_EQ(surface.PixelColor(20, 40), kWhite);  // below it
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    // The clip box comes back in window points, so it starts at (0, 0) and not at (20, 10).
    EXPECT_EQ(box, CRect(0, 0, 20, 30));
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    // Window point (25, 5) is surface pixel (45, 15), which exists and is white, yet reading is
    // clipped like drawing and reports CLR_INVALID.
    EXPECT_EQ(dc.GetPixel(25, 5), CLR_INVALID);
}

TEST(CDCTest, ViewportOriginShiftsDrawingButNotTheClip)
{
    Canvas c(50, 50);
    // Must come before the origin moves: the clip is fixed in device points as 0..30 here, whereas
    // the same call after the shift would mean 10..40.
    c.dc.IntersectClipRect(0, 0, 30, 30);
    c.dc.SetViewportOrg(10, 10);
    c.dc.FillSolidRect(0, 0, 40, 40, kBlue);  // DC points 10..50, clipped to 30
    EXPECT_EQ(c.At(9, 9), kWhite);
    EXPECT_EQ(c.At(10, 10), kBlue);
    EXPECT_EQ(c.At(29, 29), kBlue);
    EXPECT_EQ(c.At(30, 30), kWhite);
    CRect box;
    c.dc.GetClipBox(&box);  // logical points
    // The device clip 0..30 less the origin of 10 gives -10..20 in logical points.
    EXPECT_EQ(box, CRect(-10, -10, 20, 20));
    // Returns the origin as it was before the call; the offset is added to it, so 10 + 5 gives 15
    // on the next line.
    EXPECT_EQ(c.dc.OffsetViewportOrg(5, 5), CPoint(10, 10));
    EXPECT_EQ(c.dc.GetViewportOrg(), CPoint(15, 15));
}

TEST(CDCTest, ClipOperationsCombine)
{
    Canvas c(40, 20);
    c.dc.IntersectClipRect(0, 0, 30, 20);
    // Cuts a hole in the middle, leaving two strips: columns 0 to 9 and 20 to 29.
    c.dc.ExcludeClipRect(10, 0, 20, 20);
    CRgn extra;
    extra.CreateRectRgn(35, 0, 40, 5);
    // Adding the small corner piece makes three separate rectangles, hence COMPLEXREGION. RGN_OR
    // can also widen the clip beyond the 30 columns it was cut down to first.
    EXPECT_EQ(c.dc.SelectClipRgn(&extra, RGN_OR), COMPLEXREGION);
    // One fill over the whole canvas shows the clip's shape: column 15 is in the hole, column 32
    // in the gap between 30 and 35, and (37, 10) lies below the five rows of the extra piece.
    c.dc.FillSolidRect(0, 0, 40, 20, kRed);
    EXPECT_EQ(c.At(5, 10), kRed);
    EXPECT_EQ(c.At(15, 10), kWhite);
    EXPECT_EQ(c.At(25, 10), kRed);
    EXPECT_EQ(c.At(32, 10), kWhite);
    EXPECT_EQ(c.At(37, 2), kRed);
    EXPECT_EQ(c.At(37, 10), kWhite);
    // Selecting no region removes the selected clip.
    c.dc.SelectClipRgn(nullptr);
    c.dc.FillSolidRect(0, 0, 40, 20, kBlue);
    // Column 15 was in the excluded hole, so blue here shows that the exclusion went away together
    // with the added region.
    EXPECT_EQ(c.At(15, 10), kBlue);
}

TEST(CDCTest, SaveAndRestoreBringBackClipColoursObjectsAndOrigin)
{
    Canvas c(30, 30);
    CPen red(PS_SOLID, 1, kRed);
    // Set before the first save so that level 1 holds blue; the two later colours must not leak
    // into it.
    c.dc.SetTextColor(kBlue);
    int level = c.dc.SaveDC();
    EXPECT_EQ(level, 1);
    c.dc.SelectObject(&red);
    c.dc.SetTextColor(kRed);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.IntersectClipRect(0, 0, 5, 5);
    c.dc.SetViewportOrg(3, 3);
    // The second level stores red text, the 5 x 5 clip and the origin (3, 3) on top of the first.
    EXPECT_EQ(c.dc.SaveDC(), 2);
    c.dc.SetTextColor(kWhite);
    // A negative argument counts back from the newest save, so -1 undoes just the white text
    // colour and leaves level 1 on the stack.
    EXPECT_TRUE(c.dc.RestoreDC(-1));
    EXPECT_EQ(c.dc.GetTextColor(), kRed);
    // A positive argument names a level. Restoring level 1 also takes it off the stack, which is
    // why the last call of this test fails.
    EXPECT_TRUE(c.dc.RestoreDC(level));
    EXPECT_EQ(c.dc.GetTextColor(), kBlue);
    // OPAQUE was not set by this test: it is the mode a fresh context starts with, and level 1
    // saved it.
    EXPECT_EQ(c.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(c.dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_NE(c.dc.GetCurrentPen(), &red);
    // Pixel (20, 20) lies outside the 5 x 5 clip set after the first save, so it turns blue only
    // if the old clip is back.
    c.dc.FillSolidRect(0, 0, 30, 30, kBlue);
    EXPECT_EQ(c.At(20, 20), kBlue);
    EXPECT_FALSE(c.dc.RestoreDC(1));  // nothing saved any more
}

TEST(CDCTest, LinesExcludeTheirEndPointAndRectangleOutlinesAndFills)
{
    Canvas c(40, 40);
    CPen red(PS_SOLID, 1, kRed);
    CBrush blue(kBlue);
    c.dc.SelectObject(&red);
    c.dc.MoveTo(2, 2);
    // Paints columns 2 to 11 and moves the current position to (12, 2), although that pixel is
    // still white.
    c.dc.LineTo(12, 2);
    EXPECT_EQ(c.At(2, 2), kRed);
    EXPECT_EQ(c.At(11, 2), kRed);
    EXPECT_EQ(c.At(12, 2), kWhite);
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(12, 2));
    c.dc.LineTo(12, 12);  // vertical, downwards
    // The end pixel left out by the previous line is the start pixel of this one, so joined lines
    // cover their corner exactly once.
    EXPECT_EQ(c.At(12, 2), kRed);
    EXPECT_EQ(c.At(12, 11), kRed);
    EXPECT_EQ(c.At(12, 12), kWhite);
    c.dc.MoveTo(20, 20);
    c.dc.LineTo(25, 25);  // diagonal
    // Five steps from (20, 20) reach (24, 24); the end point (25, 25) is again left out.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.At(20 + i, 20 + i), kRed) << i;
    EXPECT_EQ(c.At(25, 25), kWhite);

    // Selecting a brush replaces the brush alone; the red pen from above stays in place and draws
    // the outline.
    c.dc.SelectObject(&blue);
    // Right and bottom are exclusive, so the outline of 0..10 by 30..40 runs along column 9 and
    // row 39.
    c.dc.Rectangle(0, 30, 10, 40);
    EXPECT_EQ(c.At(0, 30), kRed);
    EXPECT_EQ(c.At(9, 39), kRed);
    EXPECT_EQ(c.At(5, 35), kBlue);
    // A null pen fills one pixel less to the right and below.
    c.dc.SelectStockObject(NULL_PEN);
    // For the box 20..30 by 30..40 the fill ends at column 28 and row 38, leaving column 29 and
    // row 39 white even though they belong to the box.
    c.dc.Rectangle(20, 30, 30, 40);
    EXPECT_EQ(c.At(20, 30), kBlue);
    EXPECT_EQ(c.At(28, 38), kBlue);
    EXPECT_EQ(c.At(29, 38), kWhite);
    EXPECT_EQ(c.At(28, 39), kWhite);
}

TEST(CDCTest, StyledPensPolygonsAnd3dRects)
{
    Canvas c(40, 40);
    CPen dots(PS_DOT, 1, kRed);
    c.dc.SelectObject(&dots);
    // Transparent mode leaves the gaps of a styled pen alone, so they stay white.
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(12, 0);
    // The dot pattern is three pixels on and three off: x = 4 gives 4 / 3 = 1, odd and a gap,
    // while x = 7 gives 2, even and red.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(c.At(x, 0), (x / 3) % 2 == 0 ? kRed : kWhite) << x;
    // With an opaque background the gaps take the background colour.
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(kBlue);
    // Uses a row of its own so the first dotted line cannot affect the result. Pixel 3 opens the
    // first gap and pixel 6 the second dash.
    c.dc.MoveTo(0, 1);
    c.dc.LineTo(12, 1);
    EXPECT_EQ(c.At(3, 1), kBlue);
    EXPECT_EQ(c.At(6, 1), kRed);

    // A three-pixel pen is centred on the path, so a line at y = 4 covers rows 3 to 5. The white
    // probes at rows 1 and 7 leave one row of slack on either side.
    CPen wide(PS_SOLID, 3, kBlue);
    c.dc.SelectObject(&wide);
    c.dc.MoveTo(20, 4);
    c.dc.LineTo(36, 4);
    EXPECT_EQ(c.At(28, 3), kBlue);
    EXPECT_EQ(c.At(28, 5), kBlue);
    EXPECT_EQ(c.At(28, 7), kWhite);
    EXPECT_EQ(c.At(28, 1), kWhite);

    CPen solid(PS_SOLID, 1, kRed);
    CBrush blue(kBlue);
    c.dc.SelectObject(&solid);
    c.dc.SelectObject(&blue);
    // A right triangle whose long side is x + y = 40: (14, 14) sums to 28 and is inside, (28, 28)
    // sums to 56 and is outside. The start point is not repeated, so the left side probed at (10,
    // 20) is drawn by the polygon closing itself.
    const POINT triangle[] = {{10, 10}, {30, 10}, {10, 30}};
    EXPECT_TRUE(c.dc.Polygon(triangle, 3));
    EXPECT_EQ(c.At(10, 10), kRed);
    EXPECT_EQ(c.At(20, 10), kRed);
    EXPECT_EQ(c.At(10, 20), kRed);
    EXPECT_EQ(c.At(14, 14), kBlue);
    EXPECT_EQ(c.At(28, 28), kWhite);
    // Passing a count of 1 offers a single point, which encloses nothing and is refused.
    EXPECT_FALSE(c.dc.Polygon(triangle, 1));

    c.dc.Draw3dRect(CRect(0, 32, 8, 40), kRed, kBlue);
    EXPECT_EQ(c.At(0, 32), kRed);
    EXPECT_EQ(c.At(6, 32), kRed);
    EXPECT_EQ(c.At(7, 32), kBlue);  // the bottom-right colour owns the far corners
    EXPECT_EQ(c.At(0, 39), kBlue);
    // The middle stays as it was: the call draws the border and does not fill.
    EXPECT_EQ(c.At(4, 36), kWhite);
}

TEST(CDCTest, EllipseAndRoundRectStayInsideTheirBox)
{
    Canvas c(60, 40);
    CBrush red(kRed);
    c.dc.SelectObject(&red);
    // No pen is selected, so the context's default black pen outlines the shape and counts as ink
    // along with the red fill.
    c.dc.Ellipse(0, 0, 30, 20);
    // The corner ellipse is 20 x 20, so each corner curves over 10 pixels and the top edge is
    // straight around x = 45.
    c.dc.RoundRect(30, 0, 60, 40, 20, 20);
    EXPECT_EQ(c.At(15, 10), kRed);
    EXPECT_EQ(c.At(0, 0), kWhite);
    EXPECT_EQ(c.At(29, 19), kWhite);
    // InkBox bounds the pixels that differ from white within the given area. Demanding the exact
    // box catches a shape that spills over as well as one that falls short, and the area keeps the
    // neighbouring round rectangle out.
    EXPECT_EQ(gfxtest::InkBox(c.surface, kWhite, CRect(0, 0, 30, 40)), CRect(0, 0, 30, 20));
    EXPECT_EQ(c.At(45, 20), kRed);
    EXPECT_EQ(c.At(30, 0), kWhite);     // rounded corner
    EXPECT_EQ(c.At(45, 0), RGB(0, 0, 0));  // top edge is the black pen
    EXPECT_EQ(gfxtest::InkBox(c.surface, kWhite, CRect(30, 0, 60, 40)), CRect(30, 0, 60, 40));
}

TEST(CDCTest, BitBltRasterOperations)
{
    // Destination 0x00F0F0 (cyan-ish), source 0x0F0FFF; every operation combines them bitwise.
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    const COLORREF dst = RGB(0xF0, 0xF0, 0x00);
    const COLORREF src = RGB(0xFF, 0x0F, 0x0F);
    // In bits 0x33 is 00110011, so both halves of a byte that is 0xF0 or 0x0F meet ones as well as
    // zeros of the pattern.
    const COLORREF pat = RGB(0x33, 0x33, 0x33);
    // The channels pair the bits differently. SRCPAINT ors them: F0|FF = FF, F0|0F = FF, 00|0F =
    // 0F. PATINVERT xors destination and brush: F0^33 = C3, 00^33 = 33. MERGECOPY ands source and
    // brush: FF&33 = 33, 0F&33 = 03. SRCERASE ands the source with the inverted destination: FF&0F
    // = 0F, 0F&0F = 0F, 0F&FF = 0F.
    const Case cases[] = {
        {SRCCOPY, src},
        {SRCPAINT, RGB(0xFF, 0xFF, 0x0F)},
        {SRCAND, RGB(0xF0, 0x00, 0x00)},
        {SRCINVERT, RGB(0x0F, 0xFF, 0x0F)},
        {NOTSRCCOPY, RGB(0x00, 0xF0, 0xF0)},
        {DSTINVERT, RGB(0x0F, 0x0F, 0xFF)},
        {PATCOPY, pat},
        {PATINVERT, RGB(0xC3, 0xC3, 0x33)},
        {MERGECOPY, RGB(0x33, 0x03, 0x03)},
        {BLACKNESS, RGB(0, 0, 0)},
        {WHITENESS, RGB(255, 255, 255)},
        {SRCERASE, RGB(0x0F, 0x0F, 0x0F)},
    };
    for (const Case& k : cases) {
        // A fresh canvas for each operation, because the copy changes the destination that the
        // next case would start from.
        Canvas c(8, 8, dst);
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(&c.dc));
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&c.dc, 8, 8));
        // Has to precede the fill: a memory context draws on the bitmap selected into it.
        mem.SelectObject(&bmp);
        mem.FillSolidRect(0, 0, 8, 8, src);
        // The PAT and MERGECOPY codes take their pattern from the brush selected in the
        // destination, not in the source context.
        CBrush brush(pat);
        c.dc.SelectObject(&brush);
        // Covers pixels 2 to 5 in both directions, so (1, 1) and (6, 6) are the nearest diagonal
        // neighbours that must keep the destination colour.
        EXPECT_TRUE(c.dc.BitBlt(2, 2, 4, 4, &mem, 0, 0, k.rop));
        EXPECT_EQ(c.At(3, 3), k.expected) << std::hex << k.rop;
        EXPECT_EQ(c.At(1, 1), dst) << std::hex << k.rop;
        EXPECT_EQ(c.At(6, 6), dst) << std::hex << k.rop;
    }
}

TEST(CDCTest, BitBltReadsTheSourceOffsetAndHonoursTheDestinationClip)
{
    Canvas c(20, 20);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(nullptr, 10, 10);
    mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 10, 10, kBlue);
    // Only the lower right quarter is red, so a copy that ignored the source offset would bring
    // blue.
    mem.FillSolidRect(5, 5, 5, 5, kRed);
    c.dc.ExcludeClipRect(0, 0, 2, 20);
    // Destination (2, 2) reads source (7, 7). Columns 0 and 1 are clipped away, and column 5 is
    // past the copied width.
    c.dc.BitBlt(0, 0, 5, 5, &mem, 5, 5, SRCCOPY);
    EXPECT_EQ(c.At(1, 1), kWhite);
    EXPECT_EQ(c.At(2, 2), kRed);
    EXPECT_EQ(c.At(4, 4), kRed);
    EXPECT_EQ(c.At(5, 5), kWhite);
    // Overlapping copy within one surface (scrolling) reads the old pixels.
    c.dc.SelectClipRgn(nullptr);
    c.dc.FillSolidRect(0, 0, 20, 20, kWhite);
    // Even columns become blue and odd ones red, so a shift by a single pixel is visible in each
    // column.
    for (int x = 0; x < 10; ++x)
        c.dc.SetPixel(x, 0, x % 2 ? kRed : kBlue);
    // Column x must receive what column x - 1 held before the call. Copying from left to right in
    // place would read its own output and smear the blue of column 0 along the row.
    c.dc.BitBlt(1, 0, 10, 1, &c.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 11; ++x)
        EXPECT_EQ(c.At(x, 0), (x - 1) % 2 ? kRed : kBlue) << x;
}

TEST(CDCTest, HugeAndInvertedExtentsAreHarmless)
{
    Canvas c(20, 20);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(nullptr, 4, 4);
    mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 4, 4, kRed);
    // Chosen so that sums stay just within int: huge + (huge - 1) is 2^31 - 1, the largest 32-bit
    // value, whereas huge + huge would overflow.
    const int huge = 1 << 30;
    EXPECT_TRUE(c.dc.BitBlt(-huge, -huge, huge + (huge - 1), huge + (huge - 1), &mem, 0, 0, SRCINVERT));
    EXPECT_TRUE(c.dc.StretchBlt(0, 0, huge, huge, &mem, 0, 0, 4, 4, SRCAND));
    EXPECT_TRUE(c.dc.TransparentBlt(0, 0, huge, huge, &mem, 0, 0, 4, 4, kBlue));
    // Here the source rectangle is the huge one, far beyond the 4 x 4 bitmap, and the call has to
    // report failure.
    EXPECT_FALSE(c.dc.AlphaBlend(0, 0, 10, 10, &mem, 0, 0, huge, huge, BLENDFUNCTION{}));
    // Starts at -2^30 and is 2^30 wide, so it ends at 0 and does not touch the canvas.
    c.dc.FillSolidRect(-huge, -huge, huge, huge, kBlue);
    c.dc.FillSolidRect(CRect(10, 10, 5, 5), kBlue);  // inverted: nothing
    // The edges fit in an int but the width between them, 2^31, does not, so centring text in this
    // box must not rely on that difference.
    CRect big(-huge, -huge, huge, huge);
    c.dc.DrawText("x", -1, big, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    c.dc.Ellipse(huge, huge, -huge, -huge);
    // Still a working context afterwards.
    EXPECT_TRUE(c.dc.StretchBlt(0, 0, 20, 20, &mem, 0, 0, 1, 1, SRCCOPY));
    // The source is one red pixel stretched over the whole canvas, so the far corner must be red
    // whatever the earlier calls left behind.
    EXPECT_EQ(c.At(19, 19), kRed);
    // SRCCOPY needs a source, so a null one makes the call fail.
    EXPECT_FALSE(c.dc.BitBlt(0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
}

TEST(CDCTest, MonochromeSourceTakesTextAndBackgroundColours)
{
    Canvas c(8, 1);
    // The highest bit is the leftmost pixel, so 0xF0 sets columns 0 to 3. Eight pixels need one
    // byte; the second pads the row to 16 bits.
    const BYTE row[2] = {0xF0, 0x00};  // four set pixels, four clear
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(8, 1, 1, 1, row));
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    mem.SelectObject(&mono);
    // Both colours are set on the destination, which supplies them: set bits take its background
    // colour and clear bits its text colour.
    c.dc.SetTextColor(kRed);
    c.dc.SetBkColor(kBlue);
    c.dc.BitBlt(0, 0, 8, 1, &mem, 0, 0, SRCCOPY);
    EXPECT_EQ(c.At(0, 0), kBlue);
    EXPECT_EQ(c.At(3, 0), kBlue);
    EXPECT_EQ(c.At(4, 0), kRed);
    EXPECT_EQ(c.At(7, 0), kRed);
}

TEST(CDCTest, StretchBltScalesAndMirrors)
{
    Canvas c(40, 20);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(nullptr, 2, 2);
    mem.SelectObject(&bmp);
    mem.SetPixel(0, 0, kRed);
    mem.SetPixel(1, 0, kBlue);
    mem.SetPixel(0, 1, RGB(0, 255, 0));
    mem.SetPixel(1, 1, RGB(0, 0, 0));
    // Each source pixel turns into a 10 x 10 block with a hard border: column 9 is still red and
    // column 10 already blue.
    c.dc.StretchBlt(0, 0, 20, 20, &mem, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(c.At(0, 0), kRed);
    EXPECT_EQ(c.At(9, 9), kRed);
    EXPECT_EQ(c.At(10, 0), kBlue);
    EXPECT_EQ(c.At(19, 9), kBlue);
    EXPECT_EQ(c.At(0, 19), RGB(0, 255, 0));
    EXPECT_EQ(c.At(19, 19), RGB(0, 0, 0));
    // A negative width mirrors left to right.
    c.dc.StretchBlt(39, 0, -20, 20, &mem, 0, 0, 2, 2, SRCCOPY);
    // The copy runs leftwards from column 39, so source column 0 ends up on the right and column 1
    // on the left.
    EXPECT_EQ(c.At(20, 0), kBlue);
    EXPECT_EQ(c.At(39, 0), kRed);
    // Stretching with another operation goes through the pixel path.
    c.dc.StretchBlt(0, 0, 20, 20, &mem, 0, 0, 2, 2, SRCINVERT);
    // The left half still holds the first stretched copy, so xoring the same picture over it
    // cancels to black.
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));  // red ^ red
}

TEST(CDCTest, BlendingCopiesHonourAlphaAndTransparentColour)
{
    // A surface with a half-transparent red pixel and an opaque blue one, wrapped as a bitmap.
    CSurface picture(2, 1);
    // The top byte is the alpha: 0x80 is 128 of 255 for the red pixel, 0xFF is fully opaque for
    // the blue one.
    picture.SetPixelARGB(0, 0, 0x80FF0000u);
    picture.SetPixelARGB(1, 0, 0xFF0000FFu);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateFromSurface(picture));
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    mem.SelectObject(&bmp);

    Canvas c(8, 4);
    // A constant alpha of 255 adds no fading, so the pixels' own alpha alone decides the result.
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_TRUE(c.dc.AlphaBlend(0, 0, 2, 1, &mem, 0, 0, 2, 1, perPixel));
    // White shows through with weight 255 - 128 = 127, which gives green and blue 127; red is full
    // in both the pixel and the background.
    EXPECT_EQ(c.At(0, 0), RGB(255, 127, 127));
    EXPECT_EQ(c.At(1, 0), kBlue);
    // Without AC_SRC_ALPHA the constant applies evenly: opaque blue at 128 over white leaves 127
    // of red and green.
    BLENDFUNCTION constant{AC_SRC_OVER, 0, 128, 0};
    EXPECT_TRUE(c.dc.AlphaBlend(0, 1, 2, 1, &mem, 0, 0, 2, 1, constant));
    EXPECT_EQ(c.At(1, 1), RGB(127, 127, 255));
    // SRCCOPY keeps the source's alpha in the destination.
    c.dc.BitBlt(4, 0, 2, 1, &mem, 0, 0, SRCCOPY);
    // Shifting by 24 isolates the alpha byte. A plain copy replaces the pixel whole instead of
    // blending it.
    EXPECT_EQ(c.surface.PixelARGB(4, 0) >> 24, 0x80u);
    // The transparent colour is left out.
    c.dc.FillSolidRect(0, 2, 8, 2, kWhite);
    // Two source pixels spread over four columns: columns 0 and 1 come from the reddish one,
    // columns 2 and 3 from the blue one, which is skipped and leaves white.
    EXPECT_TRUE(c.dc.TransparentBlt(0, 2, 4, 1, &mem, 0, 0, 2, 1, kBlue));
    EXPECT_NE(c.At(0, 2), kWhite);
    EXPECT_EQ(c.At(2, 2), kWhite);
    EXPECT_EQ(c.At(3, 2), kWhite);
    // DrawSurface scales over what is there; with opacity 0 nothing changes.
    c.dc.DrawSurface(picture, RECT{1, 0, 2, 1}, RECT{0, 3, 8, 4}, false, 0);
    EXPECT_EQ(c.At(5, 3), kWhite);
    // The source rectangle picks the opaque blue pixel alone. With the opacity argument left out,
    // it covers the whole strip.
    c.dc.DrawSurface(picture, RECT{1, 0, 2, 1}, RECT{0, 3, 8, 4}, true);
    EXPECT_EQ(c.At(5, 3), kBlue);
}

TEST(CDCTest, BrushesPatternsAndHollow)
{
    Canvas c(16, 8);
    // A null brush is a valid brush that paints nothing, so the canvas stays white.
    c.dc.FillRect(CRect(0, 0, 16, 8), CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    EXPECT_EQ(c.At(0, 0), kWhite);
    // A 2x1 pattern repeats from the brush origin.
    CBitmap tile;
    // Each pixel is stored as blue, green, red and an unused byte.
    const BYTE bgra[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, blue
    ASSERT_TRUE(tile.CreateBitmap(2, 1, 1, 32, bgra));
    CBrush pattern;
    ASSERT_TRUE(pattern.CreatePatternBrush(&tile));
    // With a tile two pixels wide, column x shows tile column x % 2, so column 14 is red again.
    c.dc.FillRect(CRect(0, 0, 16, 8), &pattern);
    EXPECT_EQ(c.At(0, 0), kRed);
    EXPECT_EQ(c.At(1, 0), kBlue);
    EXPECT_EQ(c.At(14, 7), kRed);
    // FrameRect draws one pixel inside the rectangle.
    CBrush blue(kBlue);
    c.dc.FillSolidRect(0, 0, 16, 8, kWhite);
    // The frame of 2..8 runs along rows and columns 2 and 7; the brush does not reach the inside.
    c.dc.FrameRect(CRect(2, 2, 8, 8), &blue);
    EXPECT_EQ(c.At(2, 2), kBlue);
    EXPECT_EQ(c.At(7, 7), kBlue);
    EXPECT_EQ(c.At(4, 4), kWhite);
    // The free FillRect accepts a system colour index plus one.
    FillRect(c.dc, CRect(0, 0, 1, 1), reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
    // Adding one keeps colour index 0 from looking like a null brush handle.
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNFACE));
}

TEST(CDCTest, FocusRectIsDottedAndRemovedByDrawingItAgain)
{
    Canvas c(10, 10);
    CRect r(0, 0, 10, 10);
    c.dc.DrawFocusRect(r);
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(1, 0), kWhite);
    EXPECT_EQ(c.At(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(5, 5), kWhite);
    // The dots invert what lies under them, so inverting the same dots again restores the white
    // and InkBox finds nothing.
    c.dc.DrawFocusRect(r);
    EXPECT_EQ(gfxtest::InkBox(c.surface, kWhite), CRect());
}

TEST(CDCTest, PixelsAndDeviceCaps)
{
    Canvas c(4, 4);
    EXPECT_EQ(c.dc.SetPixel(1, 2, kRed), kRed);
    EXPECT_EQ(c.dc.GetPixel(1, 2), kRed);
    // Off the 4 x 4 surface there is no pixel to set, so the result is CLR_INVALID instead of the
    // colour.
    EXPECT_EQ(c.dc.SetPixel(9, 9, kRed), CLR_INVALID);
    EXPECT_EQ(c.dc.GetPixel(9, 9), CLR_INVALID);
    EXPECT_EQ(c.dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(c.dc.GetDeviceCaps(LOGPIXELSY), 96);
}

TEST(CDCTest, StaleHandlesResolveToNothing)
{
    Canvas c(10, 10);
    HBRUSH brush = CreateSolidBrush(kRed);
    HPEN pen = CreatePen(PS_SOLID, 1, kBlue);
    ASSERT_TRUE(brush && pen);
    EXPECT_NE(SelectObject(c.dc, brush), nullptr);
    EXPECT_NE(SelectObject(c.dc, pen), nullptr);
    // Both objects are still selected in c.dc when they are deleted, and deletion succeeds all the
    // same, so the context has to cope with losing them.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(CGdiObject::FromHandle(brush), nullptr);
    EXPECT_EQ(GetObject(brush, sizeof(LOGBRUSH), nullptr), 0);
    EXPECT_EQ(SelectObject(c.dc, brush), nullptr);
    EXPECT_FALSE(DeleteObject(brush));
    // The deleted objects are no longer used: the stock black pen and white brush draw.
    c.dc.FillSolidRect(0, 0, 10, 10, kBlue);
    // Nothing was selected after the deletion. The blue fill beforehand makes the white interior
    // visible as something the rectangle painted.
    c.dc.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(5, 5), kWhite);
    // Stock objects survive deletion.
    HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    // Reports success but has no effect, as the lookup on the next line shows.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_NE(CGdiObject::FromHandle(stock), nullptr);
    // A deleted memory context's handle fails every call.
    HDC mem = CreateCompatibleDC(c.dc);
    ASSERT_NE(mem, nullptr);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_EQ(CDC::FromHandle(mem), nullptr);
    EXPECT_FALSE(BitBlt(c.dc, 0, 0, 1, 1, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(SetTextColor(mem, kRed), CLR_INVALID);
    EXPECT_FALSE(DeleteDC(mem));
}

TEST(CDCTest, GetObjectDescribesABitmap)
{
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(nullptr, 33, 7));
    BITMAP bm;
    // The return value is the number of bytes written, here the whole structure.
    EXPECT_EQ(::GetObject(bmp, sizeof bm, &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidth, 33);
    EXPECT_EQ(bm.bmHeight, 7);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_FALSE(bmp.CreateCompatibleBitmap(nullptr, 0, 7));
    // The failed call above with a width of 0 leaves the object with a bitmap handle, so its type
    // can still be queried.
    EXPECT_EQ(GetObjectType(bmp), static_cast<DWORD>(OBJ_BITMAP));
}

TEST(CDCTest, PaletteDibSectionDrawsItsBitsBottomUp)
{
    // A 4 x 2 eight-bit picture: bottom row index 1 (red), top row index 2 (blue).
    struct {
        // BITMAPINFO declares a single colour entry. Placing a full table of 256 right behind the
        // header gives the same layout with room for 8-bit pixels.
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info;
    info.header.biWidth = 4;
    info.header.biHeight = 2;
    info.header.biBitCount = 8;
    // An RGBQUAD lists blue, green, red and a reserved byte, so the third value makes this entry
    // red.
    info.colours[1] = RGBQUAD{0, 0, 255, 0};
    info.colours[2] = RGBQUAD{255, 0, 0, 0};
    // A near-white entry, there to be the closest match when pure white is drawn later.
    info.colours[3] = RGBQUAD{250, 250, 250, 0};
    void* bits = nullptr;
    // The section hands out a pointer to its pixels, which the test writes directly. A positive
    // height stores the rows from the bottom up.
    HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib && bits);
    auto* p = static_cast<BYTE*>(bits);
    std::memset(p, 1, 4);      // row 0 = bottom
    // A row of four one-byte pixels already fills the 4-byte alignment, so the second row follows
    // at p + 4 with no padding.
    std::memset(p + 4, 2, 4);  // row 1 = top
    Canvas c(4, 2);
    HDC mem = CreateCompatibleDC(c.dc);
    // Keeps the bitmap that was selected before, so it can be put back ahead of the clean-up.
    HGDIOBJ old = SelectObject(mem, dib);
    ASSERT_NE(old, nullptr);
    BitBlt(c.dc, 0, 0, 4, 2, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(c.At(0, 0), kBlue);
    EXPECT_EQ(c.At(0, 1), kRed);
    // Changing the bits changes the next copy.
    p[0] = 2;
    BitBlt(c.dc, 0, 0, 4, 2, mem, 0, 0, SRCCOPY);
    // Byte 0 is the left pixel of the bottom row, which is canvas row 1.
    EXPECT_EQ(c.At(0, 1), kBlue);
    // Drawing on the section reaches the bits after a flush, as the nearest palette colour.
    FillRect(mem, CRect(3, 1, 4, 2), reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Must come before the bits are read, since drawing on the section is not promised to be in
    // them until a flush.
    GdiFlush();
    // Bitmap pixel (3, 1) is in the bottom row and so at p[3]. White maps to index 3, whose 250 in
    // each channel is nearest; the pixel above it at p[7] keeps index 2.
    EXPECT_EQ(p[3], 3);
    EXPECT_EQ(p[4 + 3], 2);
    // Puts the old bitmap back first, so the section is no longer selected when it is deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
}

TEST(CDCTest, SurfaceSavesAndLoadsPng)
{
    Canvas c(6, 4);
    c.dc.FillSolidRect(2, 1, 2, 2, kRed);
    const std::string path = gfxtest::OutPath("gfx-roundtrip.png");
    ASSERT_TRUE(c.surface.SavePng(path.c_str()));
    CSurface loaded;
    ASSERT_TRUE(loaded.LoadPng(path.c_str()));
    EXPECT_EQ(loaded.Width(), 6);
    EXPECT_EQ(loaded.Height(), 4);
    EXPECT_EQ(loaded.PixelColor(2, 1), kRed);
    EXPECT_EQ(loaded.PixelColor(0, 0), kWhite);
    EXPECT_FALSE(loaded.LoadPng("/nonexistent/none.png"));
    // A failed load does not keep the picture loaded before: the surface ends up invalid.
    EXPECT_FALSE(loaded.IsValid());
}
