/*
 * Checks regions as sets of pixels: shapes are created, combined and moved, then tested by point,
 * by bounding box and by the list of rectangles that makes them up. Right and bottom edges are
 * exclusive, which decides the probed corner points. The same operations are then run through
 * plain handles, where a deleted handle has to yield an error value.
 */
#include "platform/gfx/CRgn.h"

#include <gtest/gtest.h>

#include "platform/core/Geometry.h"

TEST(CRgnTest, RoundedRegionCutsCornersSymmetricallyAndKeepsEdges)
{
    CRgn r;
    ASSERT_TRUE(r.CreateRoundRectRgn(10, 20, 110, 80, 20, 20));
    CRect box;
    // Cut corners need more than one rectangle, so the type is COMPLEXREGION although the bounding
    // box is the full rectangle.
    EXPECT_EQ(r.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(10, 20, 110, 80));
    // Corner pixels are outside, the middles of every edge inside.
    for (POINT p : {POINT{10, 20}, POINT{109, 20}, POINT{10, 79}, POINT{109, 79}, POINT{12, 21}})
        EXPECT_FALSE(r.PtInRegion(p)) << p.x << "," << p.y;
    for (POINT p : {POINT{60, 20}, POINT{60, 79}, POINT{10, 50}, POINT{109, 50}, POINT{20, 21}})
        EXPECT_TRUE(r.PtInRegion(p)) << p.x << "," << p.y;
    // Mirror symmetry in both directions.
    for (int y = 20; y < 80; ++y)
        for (int x = 10; x < 110; ++x) {
            // The last column inside is 109 and the last row 79, so x mirrors to 10 + 109 - x:
            // column 10 pairs with 109. ASSERT stops at the first mismatch instead of reporting
            // thousands of pixels.
            bool in = r.PtInRegion(x, y);
            ASSERT_EQ(in, (bool)r.PtInRegion(10 + 109 - x, y)) << x << "," << y;
            ASSERT_EQ(in, (bool)r.PtInRegion(x, 20 + 79 - y)) << x << "," << y;
        }
    // Bands: one per curved row at each end plus the straight middle.
    EXPECT_GT(r.GetRects().size(), 3u);
    // A corner ellipse 20 high curves over 10 rows at each end, so 10 + 10 + 1 = 21 is the upper
    // limit; neighbouring rows of equal width may share a rectangle.
    EXPECT_LE(r.GetRects().size(), 21u);
}

TEST(CRgnTest, RoundedRegionWithoutCornersIsItsRectangle)
{
    CRgn round, rect;
    // A corner ellipse of size zero cuts nothing away, leaving one plain rectangle.
    round.CreateRoundRectRgn(0, 0, 30, 10, 0, 0);
    rect.CreateRectRgn(0, 0, 30, 10);
    EXPECT_TRUE(round.EqualRgn(&rect));
    EXPECT_EQ(round.GetRegionType(), SIMPLEREGION);
}

TEST(CRgnTest, CombineModes)
{
    // a = [0,10) x [0,10), b = [5,15) x [5,15)
    struct Case {
        int mode;
        int type;
        POINT inA, inBoth, inB, outside;  // is each point in the result?
        bool a, both, b;
        RECT box;
    };
    // The four points are the same in each row, and only the expected membership changes. RGN_DIFF
    // leaves an L shape whose box is still that of a, and RGN_COPY takes a and ignores b.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {2, 2}, {7, 7}, {12, 12}, {20, 20}, false, true, false, {5, 5, 10, 10}},
        {RGN_OR, COMPLEXREGION, {2, 2}, {7, 7}, {12, 12}, {20, 20}, true, true, true, {0, 0, 15, 15}},
        {RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}, {12, 12}, {20, 20}, true, false, true, {0, 0, 15, 15}},
        {RGN_DIFF, COMPLEXREGION, {2, 2}, {7, 7}, {12, 12}, {20, 20}, true, false, false, {0, 0, 10, 10}},
        {RGN_COPY, SIMPLEREGION, {2, 2}, {7, 7}, {12, 12}, {20, 20}, true, true, false, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        CRgn a, b, out;
        a.CreateRectRgn(0, 0, 10, 10);
        b.CreateRectRgn(5, 5, 15, 15);
        // The target has no region of its own yet, so the combine has to supply one.
        EXPECT_EQ(out.CombineRgn(&a, &b, c.mode), c.type) << c.mode;
        EXPECT_EQ((bool)out.PtInRegion(c.inA), c.a) << c.mode;
        EXPECT_EQ((bool)out.PtInRegion(c.inBoth), c.both) << c.mode;
        EXPECT_EQ((bool)out.PtInRegion(c.inB), c.b) << c.mode;
        EXPECT_FALSE(out.PtInRegion(c.outside));
        CRect box;
        out.GetRgnBox(&box);
        EXPECT_EQ(box, CRect(c.box)) << c.mode;
    }
}

TEST(CRgnTest, CombineIntoAnOperandAndEmptyResult)
{
    CRgn a, b;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(20, 20, 30, 30);
    HRGN before = a;
    // The target is also the first operand, so it must be read before it is overwritten. The
    // squares do not meet, which gives an empty region and not an error.
    EXPECT_EQ(a.CombineRgn(&a, &b, RGN_AND), NULLREGION);
    EXPECT_EQ(static_cast<HRGN>(a), before);  // the handle survives a combine
    EXPECT_TRUE(a.IsEmpty());
    // RGN_OR needs both operands, so a missing one is an error, as is the unknown mode 99 on the
    // next line.
    EXPECT_EQ(a.CombineRgn(&a, nullptr, RGN_OR), ERROR);
    EXPECT_EQ(a.CombineRgn(&a, &b, 99), ERROR);
}

TEST(CRgnTest, OffsetMovesEveryBand)
{
    CRgn r;
    r.CreateRoundRectRgn(0, 0, 40, 40, 16, 16);
    // Copied before the move, so the old rectangles are there to compare with.
    std::vector<RECT> before = r.GetRects();
    EXPECT_EQ(r.OffsetRgn(100, -5), COMPLEXREGION);
    std::vector<RECT> after = r.GetRects();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(CRect(after[i]), CRect(before[i].left + 100, before[i].top - 5, before[i].right + 100, before[i].bottom - 5));
    // The old centre (20, 20) moves to 20 + 100 and 20 - 5; the region now starts at column 100,
    // so (20, 15) is outside.
    EXPECT_TRUE(r.PtInRegion(120, 15));
    EXPECT_FALSE(r.PtInRegion(20, 15));
}

TEST(CRgnTest, FreeFunctionsWorkThroughHandlesAndStaleHandlesFail)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRoundRectRgn(0, 0, 20, 20, 10, 10);
    // The free CombineRgn writes into an existing region, so an empty one is made first to receive
    // the result.
    HRGN dst = CreateRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(a && b && dst);
    EXPECT_EQ(CombineRgn(dst, a, b, RGN_OR), COMPLEXREGION);
    // Point (15, 15) belongs to the rounded region alone, while (19, 19) lies in its cut corner
    // and outside the 10 x 10 square.
    EXPECT_TRUE(PtInRegion(dst, 15, 15));
    EXPECT_FALSE(PtInRegion(dst, 19, 19));
    EXPECT_EQ(OffsetRgn(dst, 5, 5), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetRgnBox(dst, &box), COMPLEXREGION);
    EXPECT_EQ(CRect(box), CRect(5, 5, 25, 25));
    EXPECT_TRUE(RectInRegion(dst, &box));
    EXPECT_TRUE(DeleteObject(a));
    // One stale operand is enough to fail the combine, even though the target and the other
    // operand are still alive.
    EXPECT_EQ(CombineRgn(dst, a, b, RGN_OR), ERROR);
    EXPECT_EQ(GetRgnBox(a, &box), ERROR);
    EXPECT_FALSE(PtInRegion(a, 1, 1));
    EXPECT_FALSE(DeleteObject(a));
    DeleteObject(b);
    DeleteObject(dst);
}

TEST(CRgnTest, HugeCoordinatesStayUsable)
{
    CRgn whole, ellipse;
    // The width here is 2^32 - 1 and does not fit in 32 bits, so point tests have to compare edges
    // and not differences.
    ASSERT_TRUE(whole.CreateRectRgn(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    EXPECT_TRUE(whole.PtInRegion(0, 0));
    EXPECT_TRUE(whole.PtInRegion(-100000, 100000));
    // The shape spans 2^31 rows, far too many to keep a rectangle for each, yet it must still
    // contain its centre and count as complex.
    ASSERT_TRUE(ellipse.CreateEllipticRgn(-(1 << 30), -(1 << 30), 1 << 30, 1 << 30));
    EXPECT_TRUE(ellipse.PtInRegion(0, 0));
    EXPECT_EQ(ellipse.GetRegionType(), COMPLEXREGION);
}
