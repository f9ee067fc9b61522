// Image lists: each image a premultiplied 32-bit bitmap of the list's size.

#include <map>
#include <memory>
#include <vector>

#include "platform/controls/ToolbarDefs.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"

namespace {

// Owns its bitmaps, so erasing the record from the map frees them too. An image's index is its
// place in the vector, in the order of adding.
struct ImageListRecord {
    int cx = 0, cy = 0;
    UINT flags = 0;
    std::vector<std::unique_ptr<CBitmap>> images;
};

// Handles are never reused, so a destroyed list's handle finds nothing.
std::map<HIMAGELIST, ImageListRecord>& Lists()
{
    static std::map<HIMAGELIST, ImageListRecord> lists;
    return lists;
}

// The pointer stays valid while other lists are created or destroyed, since map entries do not
// move, but not past the destruction of this list.
ImageListRecord* Find(HIMAGELIST list)
{
    auto it = Lists().find(list);
    return it == Lists().end() ? nullptr : &it->second;
}

// The bitmap's pixels, premultiplied BGRA rows top-down; empty when it is none.
std::vector<uint32_t> Pixels(HBITMAP bitmap, int* w, int* h)
{
    CBitmap* b = bitmap ? CBitmap::FromHandle(bitmap) : nullptr;
    if (!b || b->Width() <= 0 || b->Height() <= 0)
        return {};
    *w = b->Width();
    *h = b->Height();
    // Widened before multiplying, so that a large bitmap cannot overflow int.
    std::vector<uint32_t> px(static_cast<size_t>(*w) * static_cast<size_t>(*h));
    b->GetBitmapBits(static_cast<DWORD>(px.size() * 4), px.data());
    return px;
}

}  // namespace

// Sides from 1 to 4096 are accepted; a refused size uses up no handle value. The last two
// arguments are ignored.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    static uintptr_t next = 0x7100;
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return nullptr;
    auto handle = reinterpret_cast<HIMAGELIST>(next++);
    Lists()[handle] = ImageListRecord{cx, cy, flags, {}};
    return handle;
}

BOOL ImageList_Destroy(HIMAGELIST list) { return Lists().erase(list) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST list)
{
    const ImageListRecord* r = Find(list);
    return r ? static_cast<int>(r->images.size()) : -1;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    const ImageListRecord* r = Find(list);
    if (!r || !cx || !cy)
        return FALSE;
    *cx = r->cx;
    *cy = r->cy;
    return TRUE;
}

// Cuts the bitmap into cells of the list's width and returns the index of the first new image. A
// strip 50 wide with cx 16 gives three images, and the 2 columns left over are dropped.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    ImageListRecord* r = Find(list);
    int w = 0, h = 0, mw = 0, mh = 0;
    std::vector<uint32_t> px = r ? Pixels(image, &w, &h) : std::vector<uint32_t>{};
    // An unknown list also ends here, because its px was left empty; r is not read before that
    // test.
    if (px.empty() || w < r->cx)
        return -1;
    std::vector<uint32_t> mpx = (r->flags & ILC_MASK) ? Pixels(mask, &mw, &mh) : std::vector<uint32_t>{};
    const int first = static_cast<int>(r->images.size());
    for (int x0 = 0; x0 + r->cx <= w; x0 += r->cx) {
        // Starts out transparent, so a bitmap lower than cy leaves the rows below it clear; a
        // higher one is cut off.
        std::vector<uint32_t> out(static_cast<size_t>(r->cx) * static_cast<size_t>(r->cy), 0);
        for (int y = 0; y < std::min(h, r->cy); ++y)
            for (int x = 0; x < r->cx; ++x) {
                // The order of the next two steps matters: opacity is set first, so the mask can
                // still clear the pixel. Clearing sets the colour to 0 as well, since
                // premultiplied colour must not exceed its alpha.
                uint32_t p = px[static_cast<size_t>(y) * w + x0 + x];
                // Without an alpha channel of its own a pixel is opaque.
                if (!(r->flags & ILC_COLOR32))
                    p |= 0xFF000000u;
                // A white mask pixel leaves the image transparent there.
                if (!mpx.empty() && y < mh && x0 + x < mw && (mpx[static_cast<size_t>(y) * mw + x0 + x] & 0xFFFFFF))
                    p = 0;
                out[static_cast<size_t>(y) * r->cx + x] = p;
            }
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->CreateBitmap(r->cx, r->cy, 1, 32, nullptr))
            return -1;
        bitmap->SetBitmapBits(static_cast<DWORD>(out.size() * 4), out.data());
        r->images.push_back(std::move(bitmap));
    }
    return first;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    ImageListRecord* r = Find(list);
    CDC* target = dc ? CDC::FromHandle(dc) : nullptr;
    if (!r || !target || index < 0 || index >= static_cast<int>(r->images.size()))
        return FALSE;
    CDC memory;
    memory.CreateCompatibleDC(target);
    // The list keeps ownership of the bitmap; the memory DC only borrows it for the blend, and the
    // old one goes back before the DC is destroyed.
    CBitmap* old = memory.SelectObject(r->images[static_cast<size_t>(index)].get());
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    target->AlphaBlend(x, y, r->cx, r->cy, &memory, 0, 0, r->cx, r->cy, blend);
    memory.SelectObject(old);
    return TRUE;
}
