/*
 * Paints small known pictures onto canvases in memory and reads single pixels back, to fix where a
 * picture lands, how it is scaled, blended and clipped, and how it travels to and from a bitmap
 * handle. A test usually fills a canvas with one colour, paints through its device context and
 * compares the surface with the reference table or the four-colour quad. Pixels that still have
 * the background colour show where nothing was painted, so the sampled points often sit just
 * inside and just outside an edge.
 */
#include <gtest/gtest.h>

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "window/CxImage.h"
#include "ImageTestUtil.h"

namespace {

using namespace imagetest;

const COLORREF kWhite = RGB(255, 255, 255);

// A window-like context on a fresh picture filled with one colour.
struct Canvas {
    // The surface is declared before the context so that it is built first and destroyed last, and
    // the context never outlives what it is attached to.
    CSurface surface;
    CDC dc;
    Canvas(int w, int h, COLORREF background = kWhite) : surface(w, h)
    {
        dc.AttachSurface(surface);
        dc.FillSolidRect(0, 0, w, h, background);
    }
    HDC hdc() const { return dc.GetSafeHdc(); }
    COLORREF At(int x, int y) const { return surface.PixelColor(x, y); }
};

// The table is indexed row first and its alpha is dropped here, so the result is what a canvas
// shows only for opaque pixels.
COLORREF RefColour(int x, int y)
{
    const Rgba& c = kRef[y][x];
    return RGB(c.r, c.g, c.b);
}

::testing::AssertionResult Near(COLORREF got, COLORREF want, int tolerance)
{
    // Shifts 0, 8 and 16 compare red, green and blue one by one, each within the tolerance.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
        if (a - b > tolerance || b - a > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << got << " is not near 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

// A 2 x 2 picture: red, green / blue, yellow.
CxImage Quad()
{
    return MakeImage(2, 2, [](int x, int y) {
        static const Rgba c[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}}, {{0, 0, 255, 255}, {255, 255, 0, 255}}};
        return c[y][x];
    });
}
// The same four pixels as Quad, as canvas colours and also row first; the two tables must change
// together.
const COLORREF kQuad[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), RGB(255, 255, 0)}};

TEST(CxImageDraw, DrawBlendsByAlphaAtItsOwnSize)
{
    CxImage img;
    ASSERT_TRUE(img.Load(Fixture("ref-alpha.png").c_str()));
    Canvas canvas(8, 6);
    // The 5 x 3 picture covers x 2 to 6 and y 1 to 3, so (1, 1) and (7, 3) are the nearest pixels
    // outside it.
    EXPECT_EQ(img.Draw(canvas.hdc(), 2, 1), 1);
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    EXPECT_EQ(canvas.At(2, 1), RefColour(0, 0));
    EXPECT_EQ(canvas.At(6, 3), RefColour(4, 2));
    EXPECT_EQ(canvas.At(7, 3), kWhite);
    EXPECT_EQ(canvas.At(2, 3), kWhite) << "the clear pixel leaves the background";
    // Grey 100 at alpha 128 over white is 100 * 128 / 255 + 255 * 127 / 255, about 177.
    EXPECT_TRUE(Near(canvas.At(3, 3), RGB(177, 177, 177), 1)) << "half grey over white";
}

TEST(CxImageDraw, DrawStretchesWithoutSmoothingAndHonoursTheClip)
{
    CxImage img = Quad();
    Canvas canvas(8, 8);
    EXPECT_EQ(img.Draw(canvas.hdc(), RECT{0, 0, 8, 8}), 1);
    // Each source pixel becomes a 4 x 4 block, so dividing by 4 finds it; any smoothing would show
    // at the block edges.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(canvas.At(x, y), kQuad[y / 4][x / 4]) << x << "," << y;

    Canvas clipped(8, 8);
    // The right edge is exclusive: column 3 is painted and column 4 is not.
    RECT clip{0, 0, 4, 8};
    EXPECT_EQ(img.Draw(clipped.hdc(), 0, 0, 8, 8, &clip), 1);
    EXPECT_EQ(clipped.At(3, 7), kQuad[1][0]);
    EXPECT_EQ(clipped.At(4, 0), kWhite);
    // The clip is undone afterwards.
    clipped.dc.FillSolidRect(6, 6, 1, 1, RGB(1, 2, 3));
    EXPECT_EQ(clipped.At(6, 6), RGB(1, 2, 3));
}

TEST(CxImageDraw, NothingIsDrawnFromAnInvalidImageOrOnABadContext)
{
    Canvas canvas(4, 4);
    CxImage empty;
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(empty.Draw(canvas.hdc(), r), 0);
    EXPECT_EQ(empty.Tile(canvas.hdc(), &r), 0);
    EXPECT_EQ(empty.Stretch(canvas.hdc(), r), 0);
    EXPECT_EQ(empty.MakeBitmap(), nullptr);
    CxImage img = Quad();
    EXPECT_EQ(img.Draw(nullptr, r), 0);
    // A zero width is refused even with a good image and context.
    EXPECT_EQ(img.Draw(canvas.hdc(), 0, 0, 0, 4), 0);
    EXPECT_EQ(img.Tile(canvas.hdc(), nullptr), 0);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
}

TEST(CxImageDraw, TileRepeatsFromTheTopLeftCornerAndClipsTheLastTiles)
{
    CxImage img = Quad();
    Canvas canvas(9, 7);
    RECT r{1, 1, 6, 6};  // 5 x 5: tiles at x 1, 3, 5 and y 1, 3, 5
    EXPECT_EQ(img.Tile(canvas.hdc(), &r), 1);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            // The last tile in each direction starts at 5 and shows only its first column or row,
            // because 6 is already outside.
            const bool inside = x >= 1 && x < 6 && y >= 1 && y < 6;
            const COLORREF want = inside ? kQuad[(y - 1) % 2][(x - 1) % 2] : kWhite;
            ASSERT_EQ(canvas.At(x, y), want) << x << "," << y;
        }

    // Under a clip, the tiles that show keep their places.
    Canvas clipped(9, 7);
    // Tiles are still counted from (0, 0), so (5, 5) falls on odd row and odd column, which is
    // yellow. Tiling from the corner of the clip would put red there.
    clipped.dc.IntersectClipRect(5, 5, 9, 7);
    RECT all{0, 0, 9, 7};
    EXPECT_EQ(img.Tile(clipped.hdc(), &all), 1);
    EXPECT_EQ(clipped.At(4, 4), kWhite);
    EXPECT_EQ(clipped.At(5, 5), kQuad[1][1]);
    EXPECT_EQ(clipped.At(6, 6), kQuad[0][0]);
    EXPECT_EQ(clipped.At(8, 5), kQuad[1][0]);
}

TEST(CxImageDraw, StretchIsAnOpaqueCopy)
{
    CxImage img;
    ASSERT_TRUE(img.Load(Fixture("ref-alpha.png").c_str()));
    // A blue background makes any blending visible in the clear and half-covered pixels.
    Canvas canvas(10, 6, RGB(0, 0, 255));
    // The picture is doubled, so canvas (0, 4) comes from source (0, 2) and canvas (2, 4) from
    // source (1, 2).
    EXPECT_EQ(img.Stretch(canvas.hdc(), RECT{0, 0, 10, 6}), 1);
    EXPECT_EQ(canvas.At(0, 0), RefColour(0, 0));
    EXPECT_EQ(canvas.At(9, 5), RefColour(4, 2));
    EXPECT_EQ(canvas.At(0, 4), RGB(0, 0, 0)) << "a clear pixel is copied, not blended";
    EXPECT_TRUE(Near(canvas.At(2, 4), RGB(100, 100, 100), 1)) << "a half-covered pixel keeps its colour";
    EXPECT_EQ(canvas.surface.PixelARGB(2, 4) >> 24, 255u);
}

TEST(CxImageDraw, MakeBitmapGivesTheCallerAnIndependentBitmap)
{
    CxImage img;
    ASSERT_TRUE(img.Load(Fixture("ref-alpha.png").c_str()));
    HBITMAP hbmp = img.MakeBitmap();
    ASSERT_NE(hbmp, nullptr);
    // The image goes before the bitmap is read, so a bitmap that only borrowed its pixels would be
    // caught.
    img.Destroy();
    CBitmap* bitmap = CBitmap::FromHandle(hbmp);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObject(hbmp, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(bitmap->Surface().PixelColor(3, 1), RefColour(3, 1));
    EXPECT_EQ(bitmap->Surface().PixelARGB(0, 2) >> 24, 0u);

    // Drawn like any bitmap.
    Canvas canvas(5, 3);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&canvas.dc));
    CBitmap* old = memory.SelectObject(bitmap);
    canvas.dc.BitBlt(0, 0, 5, 3, &memory, 0, 0, SRCCOPY);
    // The old bitmap goes back in first, since a bitmap should not be deleted while a context has
    // it selected.
    memory.SelectObject(old);
    EXPECT_EQ(canvas.At(4, 0), RefColour(4, 0));

    EXPECT_TRUE(DeleteObject(hbmp));
    EXPECT_EQ(CBitmap::FromHandle(hbmp), nullptr);
}

TEST(CxImageDraw, CreateFromHBITMAPCopiesTheBitmap)
{
    HBITMAP hbmp = CreateCompatibleBitmap(nullptr, 6, 4);
    ASSERT_NE(hbmp, nullptr);
    {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
        CBitmap* old = memory.SelectObject(CBitmap::FromHandle(hbmp));
        memory.FillSolidRect(0, 0, 6, 4, RGB(10, 20, 30));
        // This block covers x 3 to 4 and y 1 to 2, so (4, 2) below is its last pixel and (5, 3)
        // lies outside it.
        memory.FillSolidRect(3, 1, 2, 2, RGB(200, 100, 0));
        memory.SelectObject(old);
    }
    CxImage img;
    ASSERT_TRUE(img.CreateFromHBITMAP(hbmp));
    // Deleting the source before looking at the image proves that the pixels were copied.
    DeleteObject(hbmp);
    EXPECT_TRUE(img.IsValid());
    EXPECT_EQ(img.GetWidth(), 6u);
    EXPECT_EQ(img.GetHeight(), 4u);
    EXPECT_TRUE(PixelIs(img, 0, 0, {10, 20, 30, 255}));
    EXPECT_TRUE(PixelIs(img, 4, 2, {200, 100, 0, 255}));
    EXPECT_TRUE(PixelIs(img, 5, 3, {10, 20, 30, 255}));

    // A round trip keeps every pixel, alpha included.
    CxImage ref;
    ASSERT_TRUE(ref.Load(Fixture("ref-alpha.png").c_str()));
    HBITMAP made = ref.MakeBitmap();
    CxImage back;
    ASSERT_TRUE(back.CreateFromHBITMAP(made));
    DeleteObject(made);
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 5; ++x) {
            const RGBQUAD a = ref.GetPixelColor(x, y), b = back.GetPixelColor(x, y);
            EXPECT_EQ(memcmp(&a, &b, sizeof a), 0) << x << "," << y;
        }

    // A handle that is not a live bitmap changes nothing.
    EXPECT_FALSE(img.CreateFromHBITMAP(hbmp));
    EXPECT_FALSE(img.CreateFromHBITMAP(nullptr));
    EXPECT_EQ(img.GetWidth(), 6u);
}

} // namespace
