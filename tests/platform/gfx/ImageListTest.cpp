/*
 * Exercises image lists through both the CImageList class and the ImageList_ handle functions.
 * Strip paints source bitmaps with one flat colour per cell, the list cuts them into images, and
 * Shown draws an image on white and reads one pixel back. Because of that white ground, a white
 * result stands for a clear pixel, which is why the source cells use other colours.
 */
#include <gtest/gtest.h>

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CImageList.h"
#include "platform/gfx/GdiDefs.h"

namespace {

// A bitmap of cells of w x h, cell i filled with colours[i].
void Strip(CBitmap& bitmap, int w, int h, std::initializer_list<COLORREF> colours)
{
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, w * static_cast<int>(colours.size()), h));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    int x = 0;
    for (COLORREF c : colours) {
        dc.FillSolidRect(x, 0, w, h, c);
        x += w;
    }
    // Puts the earlier bitmap back before dc goes out of scope, as the caller goes on using this
    // one.
    dc.SelectObject(old);
}

// The colour image index shows at (x, y) of its cell, drawn on white.
COLORREF Shown(CImageList& list, int index, int x, int y)
{
    CBitmap target;
    target.CreateCompatibleBitmap(nullptr, 40, 40);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    list.Draw(&dc, index, POINT{5, 5}, ILD_TRANSPARENT);
    // The image's origin is at (5, 5) on the target, so cell coordinates are shifted by the same
    // amount.
    const COLORREF c = dc.GetPixel(5 + x, 5 + y);
    dc.SelectObject(old);
    return c;
}

TEST(ImageList, AddReplaceRemoveAndCount)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 6, ILC_COLOR24, 0, 4));
    EXPECT_EQ(list.GetIconSize(), CSize(8, 6));
    CBitmap three;
    Strip(three, 8, 6, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
    // The strip is 24 pixels wide and a cell is 8, which gives three images. Add returns the index
    // of the first new one, hence 0 here and 3 for the second call.
    EXPECT_EQ(list.Add(&three, static_cast<CBitmap*>(nullptr)), 0) << "one image per whole cell";
    EXPECT_EQ(list.GetImageCount(), 3);
    EXPECT_EQ(list.Add(&three, static_cast<CBitmap*>(nullptr)), 3);
    EXPECT_EQ(list.GetImageCount(), 6);
    EXPECT_EQ(Shown(list, 1, 2, 2), RGB(0, 255, 0));

    CBitmap grey;
    Strip(grey, 8, 6, {RGB(90, 90, 90)});
    EXPECT_TRUE(list.Replace(1, &grey, nullptr));
    EXPECT_EQ(Shown(list, 1, 7, 5), RGB(90, 90, 90));
    EXPECT_FALSE(list.Replace(6, &grey, nullptr)) << "past the end";

    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 5);
    // The grey image was at index 1 and moves to 0 once the first is removed. Five images remain,
    // so index 5 is out of range below.
    EXPECT_EQ(Shown(list, 0, 2, 2), RGB(90, 90, 90)) << "the rest move down";
    EXPECT_FALSE(list.Remove(5));
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0) << "-1 removes every image";

    EXPECT_TRUE(list.SetImageCount(4));
    EXPECT_EQ(list.GetImageCount(), 4);
    // Images made by growing the count are clear even in this 24-bit list, unlike the transparent
    // bitmap added to a 24-bit list in the next test.
    EXPECT_EQ(Shown(list, 3, 2, 2), RGB(255, 255, 255)) << "new images are clear";
    EXPECT_TRUE(list.SetImageCount(1));
    EXPECT_EQ(list.GetImageCount(), 1);
}

TEST(ImageList, ColourDepthAndMasksDecideWhatIsClear)
{
    // A bitmap starts transparent: a 24-bit list makes it opaque black, a 32-bit one keeps it clear.
    CBitmap clear;
    ASSERT_TRUE(clear.CreateCompatibleBitmap(nullptr, 4, 4));
    CImageList opaque, alpha;
    ASSERT_TRUE(opaque.Create(4, 4, ILC_COLOR24, 1, 1));
    ASSERT_TRUE(alpha.Create(4, 4, ILC_COLOR32, 1, 1));
    opaque.Add(&clear, static_cast<CBitmap*>(nullptr));
    alpha.Add(&clear, static_cast<CBitmap*>(nullptr));
    EXPECT_EQ(Shown(opaque, 0, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(Shown(alpha, 0, 1, 1), RGB(255, 255, 255));

    CImageList masked;
    ASSERT_TRUE(masked.Create(4, 4, ILC_COLOR24 | ILC_MASK, 1, 1));
    CBitmap two;
    Strip(two, 4, 4, {RGB(255, 0, 255), RGB(0, 0, 200)});
    // With a colour as second argument, pixels of that colour become the mask. The first cell is
    // entirely that colour and so disappears, while the second keeps its blue.
    EXPECT_EQ(masked.Add(&two, RGB(255, 0, 255)), 0);
    EXPECT_EQ(Shown(masked, 0, 1, 1), RGB(255, 255, 255)) << "the mask colour is clear";
    EXPECT_EQ(Shown(masked, 1, 1, 1), RGB(0, 0, 200));

    EXPECT_EQ(ImageList_Create(0, 4, ILC_COLOR24, 0, 1), nullptr) << "no cell of width 0";
}

TEST(ImageList, ADestroyedHandleFindsNothing)
{
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24, 0, 1);
    ASSERT_TRUE(list);
    CBitmap one;
    Strip(one, 4, 4, {RGB(1, 2, 3)});
    EXPECT_EQ(ImageList_Add(list, one, nullptr), 0);
    // Image lists are kept apart from drawing objects: DeleteObject refuses the handle, and the
    // list is still there for ImageList_Destroy to succeed on.
    EXPECT_EQ(::GetObjectType(reinterpret_cast<HGDIOBJ>(list)), 0u) << "no drawing object";
    EXPECT_FALSE(::DeleteObject(reinterpret_cast<HGDIOBJ>(list)));
    EXPECT_TRUE(ImageList_Destroy(list));
    // From here on the stale handle is used on purpose; calls report failure through false, 0 or
    // -1.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_Add(list, one, nullptr), -1);
    int cx = 0, cy = 0;
    EXPECT_FALSE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(ImageList_Add(nullptr, one, nullptr), -1);
}

}  // namespace
