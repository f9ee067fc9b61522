/*
 * Checks the off-screen buffer and the handle owner used beside it. A CBackBuffer either creates
 * its own bitmap, which dies with it, or selects a borrowed one, which must survive; Repaint runs
 * a painter on the buffer and copies the picture to a target. Inner blocks end an object's life at
 * a chosen point, and the raw handles or memory kept outside them show what was deleted and what
 * was not.
 */
#include "platform/gfx/CBackBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx/ScopedGdiObject.h"

#include "GfxTestUtil.h"

using gfxtest::Canvas;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

}  // namespace

TEST(CBackBufferTest, CreateSelectsAClearedBitmapThatDiesWithTheBuffer)
{
    // Kept outside the block to ask about the handle after the buffer is gone. GetObjectType
    // answers 0 for a handle that no longer names an object.
    HBITMAP own = nullptr;
    {
        CBackBuffer buffer(nullptr, 8, 5);
        ASSERT_TRUE(buffer);
        ASSERT_NE(buffer.Bitmap(), nullptr);
        EXPECT_EQ(buffer.Dc()->GetCurrentBitmap(), buffer.Bitmap());
        EXPECT_EQ(buffer.Bitmap()->Width(), 8);
        EXPECT_EQ(buffer.Bitmap()->Height(), 5);
        // The last pixel of the 8 x 5 bitmap. All of its ARGB bits are zero, so clearing covers
        // alpha too and is not a fill with opaque black.
        EXPECT_EQ(buffer.Bitmap()->Surface().PixelARGB(7, 4), 0u);
        // The first bitmap of a memory context is the one-pixel stock bitmap.
        CBitmap* first = CBitmap::FromHandle(buffer.OldBitmap());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Width(), 1);
        own = static_cast<HBITMAP>(buffer.Bitmap()->GetSafeHandle());
    }
    EXPECT_EQ(GetObjectType(own), 0u);
}

TEST(CBackBufferTest, SelectDrawsOnABorrowedBitmapThatOutlivesTheBuffer)
{
    // A DIB section shows drawing in its memory only once it is deselected or flushed.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biWidth = 4;
    info.header.biHeight = 1;
    info.header.biBitCount = 32;
    void* bits = nullptr;
    ScopedGdiObject<HBITMAP> dib(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(dib && bits);
    // Four pixels of four bytes each. Starting from zero means the 255 found later can only come
    // from the fill.
    std::memset(bits, 0, 16);
    {
        // The end of this block deselects the bitmap, which has to happen before its memory is
        // read below.
        CBackBuffer buffer(nullptr, CBitmap::FromHandle(dib));
        ASSERT_TRUE(buffer);
        buffer.Dc()->FillSolidRect(0, 0, 4, 1, kRed);
    }
    ASSERT_NE(CBitmap::FromHandle(dib), nullptr);
    const auto* pixels = static_cast<const BYTE*>(bits);
    EXPECT_EQ(pixels[2], 255);  // BGRA: red
    EXPECT_EQ(pixels[0], 0);
}

TEST(CBackBufferTest, BuffersThatCannotBeMadeStayEmptyAndDropTheLastOne)
{
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"zero width", 0, 5}, {"zero height", 5, 0}, {"negative", -3, 4}, {"too wide", 40000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a working buffer, so a failed Create must give up the old bitmap and context
        // and not merely report the failure.
        CBackBuffer buffer(nullptr, 2, 2);
        ASSERT_TRUE(buffer);
        EXPECT_FALSE(buffer.Create(nullptr, c.width, c.height));
        EXPECT_FALSE(buffer);
        EXPECT_EQ(buffer.Dc(), nullptr);
        EXPECT_EQ(buffer.Bitmap(), nullptr);
        EXPECT_EQ(buffer.OldBitmap(), nullptr);
    }
    CBackBuffer borrowed;
    EXPECT_FALSE(borrowed.Select(nullptr, nullptr));
    EXPECT_FALSE(borrowed);
}

TEST(CBackBufferTest, RepaintCopiesTheNewPictureToTheTargetAndKeepsIt)
{
    Canvas screen(10, 6);
    CBackBuffer buffer;
    ASSERT_TRUE(buffer.Repaint(&screen.dc, 4, 3, [](CDC& dc) { dc.FillSolidRect(0, 0, 4, 3, kRed); }));
    EXPECT_EQ(screen.At(0, 0), kRed);
    EXPECT_EQ(screen.At(3, 2), kRed);
    // The picture covers x 0 to 3 and y 0 to 2. This pixel and the next one lie just outside it
    // and keep the canvas white.
    EXPECT_EQ(screen.At(4, 0), kWhite);
    EXPECT_EQ(screen.At(0, 3), kWhite);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer.Dc()->GetPixel(3, 2), kRed);

    // Each repaint starts from a cleared picture, whatever the last one held.
    ASSERT_TRUE(buffer.Repaint(&screen.dc, 4, 3, [](CDC&) {}));
    EXPECT_EQ(buffer.Bitmap()->Surface().PixelARGB(0, 0), 0u);

    // With no area or no target the painter must not run at all. The first failing call already
    // drops the picture of the earlier repaints, so the second starts with an empty buffer.
    bool painted = false;
    EXPECT_FALSE(buffer.Repaint(&screen.dc, 0, 3, [&](CDC&) { painted = true; }));
    EXPECT_FALSE(buffer.Repaint(nullptr, 4, 3, [&](CDC&) { painted = true; }));
    EXPECT_FALSE(painted);
    EXPECT_FALSE(buffer);
}

TEST(CBackBufferTest, RepaintsOfOneSizeKeepThePicturesMemoryButNotTheContextsState)
{
    Canvas screen(10, 6);
    CBackBuffer buffer;
    // Leaves a red text colour and a clip of one pixel behind. If they lasted, the next repaint
    // would see the red, and its fill would reach only (0, 0) instead of (3, 2).
    ASSERT_TRUE(buffer.Repaint(&screen.dc, 4, 3, [](CDC& dc) {
        dc.SetTextColor(kRed);
        dc.IntersectClipRect(0, 0, 1, 1);
    }));
    // Handles are never reused: the same one is the same bitmap.
    const HGDIOBJ bitmap = buffer.Bitmap()->GetSafeHandle();

    ASSERT_TRUE(buffer.Repaint(&screen.dc, 4, 3, [](CDC& dc) {
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
        dc.FillSolidRect(0, 0, 4, 3, kRed);
    }));
    EXPECT_EQ(buffer.Bitmap()->GetSafeHandle(), bitmap);
    EXPECT_EQ(screen.At(3, 2), kRed);

    // A painter that covers everything gets no clearing, and still shows only its own picture.
    ASSERT_TRUE(buffer.Repaint(&screen.dc, 4, 3, [](CDC& dc) { dc.FillSolidRect(0, 0, 4, 3, kWhite); },
                               CBackBuffer::Fill::Covers));
    EXPECT_EQ(screen.At(3, 2), kWhite);
    EXPECT_EQ(buffer.Dc()->GetPixel(0, 0), kWhite);

    // Five by two needs fewer pixels than four by three, yet the bitmap is replaced: it is kept
    // only for an equal size. The new one starts cleared, with no trace of the white picture.
    ASSERT_TRUE(buffer.Repaint(&screen.dc, 5, 2, [](CDC&) {}));
    EXPECT_NE(buffer.Bitmap()->GetSafeHandle(), bitmap);
    EXPECT_EQ(buffer.Bitmap()->Width(), 5);
    EXPECT_EQ(buffer.Bitmap()->Height(), 2);
    EXPECT_EQ(buffer.Bitmap()->Surface().PixelARGB(4, 1), 0u);
}

TEST(ScopedGdiObjectTest, DeletesItsHandleUnlessReleased)
{
    HBRUSH kept = nullptr;
    HRGN dropped = nullptr;
    HRGN replaced = nullptr;
    {
        ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(kRed));
        ScopedGdiObject<HRGN> region(CreateRectRgn(0, 0, 4, 4));
        ASSERT_TRUE(brush && region);
        // Hands the brush over to the test, which must now delete it itself, as the last line
        // does.
        kept = brush.release();
        EXPECT_FALSE(brush);
        // Reading the handle copies only its value. The region stays with the wrapper, so reset
        // deletes it and this copy goes stale.
        replaced = region;
        region.reset(CreateRectRgn(1, 1, 2, 2));
        EXPECT_EQ(GetObjectType(replaced), 0u);
        // Moving leaves the source empty, so just one wrapper deletes the second region when the
        // block ends.
        ScopedGdiObject<HRGN> moved(std::move(region));
        EXPECT_FALSE(region);
        dropped = moved;
    }
    EXPECT_EQ(GetObjectType(dropped), 0u);
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_TRUE(DeleteObject(kept));
}
