/*
 * Keeps image lists as vectors of equal-sized premultiplied pictures and offers the ImageList_*
 * calls over them. A handle is looked up in GdiHandleTable on every call, so an unknown one ends
 * in a failure value rather than a bad pointer. Incoming bitmaps pass through Cut, which applies
 * the list's alpha and mask rules once; drawing then needs only the stored pixels. Changing the
 * icon size empties the list, which keeps stored cells and the current cell size in step.
 */
#include "platform/gfx/ImageList.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CSurface.h"
#include "platform/gfx/GdiHandleTable.h"
#include "platform/sys/SystemMetrics.h"

namespace {

struct ImageListData {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    // The least number of slots added when the vector runs out; Create raises it to at least 1.
    int grow = 1;
    COLORREF bk = CLR_NONE;
    std::vector<CSurface> images;
    // The bitmaps ImageList_GetImageInfo hands out, kept until the next call.
    std::unique_ptr<CBitmap> infoImage, infoMask;

    // 0xFE strips the mask bit before the depth is compared. Masked lists keep alpha at any depth,
    // because a cleared pixel is stored as alpha 0.
    bool KeepsAlpha() const { return (flags & 0xFE) == ILC_COLOR32 || (flags & ILC_MASK); }
    bool Has(int index) const { return index >= 0 && index < static_cast<int>(images.size()); }
    // Called before images are added. With grow 4 and a full vector of 4, adding 1 reserves 8
    // slots. Reallocation moves the surfaces, so pointers to them do not survive it.
    void Reserve(size_t more)
    {
        if (images.size() + more > images.capacity())
            images.reserve(images.size() + std::max<size_t>(more, static_cast<size_t>(std::max(grow, 1))));
    }
};

// Yields null unless the handle is registered as an image list, so a handle of another kind is
// never cast to ImageListData.
ImageListData* Of(HIMAGELIST list)
{
    int kind = 0;
    void* object = GdiHandleTable::Find(reinterpret_cast<uintptr_t>(list), &kind);
    return kind == GdiHandleTable::kImageList ? static_cast<ImageListData*>(object) : nullptr;
}

// The surface still belongs to the bitmap. Null covers a null handle, an unknown one and a bitmap
// without valid pixels.
const CSurface* PictureOf(HBITMAP bitmap)
{
    CBitmap* b = bitmap ? CBitmap::FromHandle(bitmap) : nullptr;
    const CSurface* s = b ? &b->Surface() : nullptr;
    return s && s->IsValid() ? s : nullptr;
}

// How one pixel of the source becomes transparent: a mask bitmap's set
// (light) pixels, or the mask colour.
struct Mask {
    const CSurface* bitmap = nullptr;
    COLORREF colour = CLR_NONE;

    bool Clear(const CSurface& source, int x, int y) const
    {
        if (bitmap) {
            const COLORREF c = bitmap->PixelColor(x, y);
            // The channel sum must exceed 381: grey 128 gives 384 and clears the pixel, grey 127
            // gives 381 and keeps it. CLR_INVALID, meaning no pixel could be read there, also
            // keeps it.
            return c != CLR_INVALID && (GetRValue(c) + GetGValue(c) + GetBValue(c)) > 3 * 127;
        }
        // The top byte of the mask colour is dropped so that only red, green and blue are
        // compared.
        return colour != CLR_NONE && source.PixelColor(x, y) == (colour & 0x00FFFFFF);
    }
};

// The cell at (left, 0) of source as one image of the list: opaque unless the
// list keeps alpha, masked pixels cleared.
CSurface Cut(const ImageListData& data, const CSurface& source, int left, const Mask& mask)
{
    CSurface cell(data.cx, data.cy);
    // A source smaller than the cell is copied only as far as it reaches, which keeps the row
    // reads inside it.
    const int w = std::min(data.cx, source.Width() - left);
    const int h = std::min(data.cy, source.Height());
    const bool alpha = data.KeepsAlpha();
    // Without ILC_MASK in the list's flags, a mask passed by the caller has no effect.
    const bool masked = (data.flags & ILC_MASK) && (mask.bitmap || mask.colour != CLR_NONE);
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = source.Row(y) + left;
        uint32_t* to = cell.Row(y);
        for (int x = 0; x < w; ++x) {
            uint32_t p = from[x];
            if (!alpha)
                p = PremultiplyARGB(0xFF000000u | (UnpremultiplyARGB(p) & 0x00FFFFFFu));
            // The mask is read at left + x, since a mask strip is laid out like its source strip.
            if (masked && mask.Clear(source, left + x, y))
                p = 0;
            to[x] = p;
        }
    }
    cell.MarkDirty();
    return cell;
}

int AddCells(ImageListData& data, const CSurface& source, const Mask& mask)
{
    // With 32-pixel cells, a strip 100 wide gives 3 cells and its last 4 columns are dropped; one
    // 20 wide still gives a single, partly covered cell. cx is never 0 here, as Create and
    // SetIconSize refuse it.
    const int n = std::max(1, source.Width() / data.cx);
    data.Reserve(static_cast<size_t>(n));
    const int first = static_cast<int>(data.images.size());
    for (int i = 0; i < n; ++i)
        data.images.push_back(Cut(data, source, i * data.cx, mask));
    return first;
}

// A picture of the image with the blend colour laid over its opaque part.
CSurface Blended(const CSurface& image, COLORREF colour, int percent)
{
    // Works on a clone so that the list's own image keeps its colours.
    CSurface out = image.Clone();
    const uint32_t r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    for (int y = 0; y < out.Height(); ++y) {
        uint32_t* row = out.Row(y);
        for (int x = 0; x < out.Width(); ++x) {
            // Mixing is done on unpremultiplied colour and the old alpha is put back, so soft
            // edges stay soft. At 25 percent, a channel of 200 towards 100 becomes (200 * 75 + 100
            // * 25) / 100 = 175.
            const uint32_t argb = UnpremultiplyARGB(row[x]);
            const uint32_t a = argb >> 24;
            if (!a)
                continue;
            auto mix = [percent](uint32_t from, uint32_t to) { return (from * (100 - percent) + to * percent) / 100; };
            const uint32_t nr = mix((argb >> 16) & 0xFF, r), ng = mix((argb >> 8) & 0xFF, g), nb = mix(argb & 0xFF, b);
            row[x] = PremultiplyARGB((a << 24) | (nr << 16) | (ng << 8) | nb);
        }
    }
    out.MarkDirty();
    return out;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx < 1 || cy < 1 || cx > CSurface::kMaxSide || cy > CSurface::kMaxSide)
        return nullptr;
    auto* data = new ImageListData;
    data->cx = cx;
    data->cy = cy;
    data->flags = flags;
    data->grow = std::max(grow, 1);
    // The initial count is only a capacity hint, held to 65536; the list starts empty.
    data->images.reserve(static_cast<size_t>(std::clamp(initial, 0, 1 << 16)));
    return reinterpret_cast<HIMAGELIST>(GdiHandleTable::Add(data, GdiHandleTable::kImageList));
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    ImageListData* data = Of(list);
    if (!data)
        return FALSE;
    // The handle is withdrawn before the data is freed, so the table never holds a dangling
    // pointer.
    GdiHandleTable::Remove(reinterpret_cast<uintptr_t>(list));
    delete data;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    ImageListData* data = Of(list);
    return data ? static_cast<int>(data->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count)
{
    ImageListData* data = Of(list);
    if (!data || count > (1u << 24))
        return FALSE;
    if (count < data->images.size()) {
        data->images.resize(count);
        return TRUE;
    }
    // The subtraction cannot wrap, because smaller counts have already returned above.
    data->Reserve(count - data->images.size());
    while (data->images.size() < count)
        data->images.emplace_back(data->cx, data->cy);
    return TRUE;
}

// Returns the index of the first cell added, or -1. A null mask bitmap simply clears nothing.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    ImageListData* data = Of(list);
    const CSurface* source = PictureOf(image);
    if (!data || !source)
        return -1;
    return AddCells(*data, *source, Mask{PictureOf(mask), CLR_NONE});
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask)
{
    ImageListData* data = Of(list);
    const CSurface* source = PictureOf(image);
    if (!data || !source)
        return -1;
    return AddCells(*data, *source, Mask{nullptr, mask});
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask)
{
    ImageListData* data = Of(list);
    const CSurface* source = PictureOf(image);
    if (!data || !source || !data->Has(index))
        return FALSE;
    // Only the leftmost cell of the bitmap is used, even when it is a wider strip.
    data->images[static_cast<size_t>(index)] = Cut(*data, *source, 0, Mask{PictureOf(mask), CLR_NONE});
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    ImageListData* data = Of(list);
    if (!data)
        return FALSE;
    if (index == -1) {
        data->images.clear();
        return TRUE;
    }
    if (!data->Has(index))
        return FALSE;
    // Later images move down by one, so indexes held by callers shift.
    data->images.erase(data->images.begin() + index);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    ImageListData* data = Of(list);
    if (!data || !cx || !cy)
        return FALSE;
    *cx = data->cx;
    *cy = data->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy)
{
    ImageListData* data = Of(list);
    if (!data || cx < 1 || cy < 1 || cx > CSurface::kMaxSide || cy > CSurface::kMaxSide)
        return FALSE;
    data->cx = cx;
    data->cy = cy;
    // Stored cells have the old size, and drawing assumes cx by cy, so they cannot stay.
    data->images.clear();
    return TRUE;
}

// CLR_NONE comes back both for a bad handle and for a list that had no background.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour)
{
    ImageListData* data = Of(list);
    if (!data)
        return CLR_NONE;
    const COLORREF old = data->bk;
    data->bk = colour;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list)
{
    ImageListData* data = Of(list);
    return data ? data->bk : CLR_NONE;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int cx, int cy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT style)
{
    ImageListData* data = Of(list);
    CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr;
    if (!data || !dc || !data->Has(index))
        return FALSE;
    const CSurface& image = data->images[static_cast<size_t>(index)];
    // Zero or negative means the full cell, and larger values are cut to it. Part and target
    // therefore have equal size, and nothing is scaled.
    const int w = cx > 0 ? std::min(cx, data->cx) : data->cx;
    const int h = cy > 0 ? std::min(cy, data->cy) : data->cy;
    const RECT part{0, 0, w, h};
    const RECT target{x, y, x + w, y + h};
    if (style & ILD_MASK) {
        // The mask: black where the image shows, white where it is clear.
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                dc->SetPixel(x + px, y + py, (image.PixelARGB(px, py) >> 24) ? RGB(0, 0, 0) : RGB(255, 255, 255));
        return TRUE;
    }
    // CLR_DEFAULT picks the list's own background; CLR_NONE, from either source, leaves the target
    // unfilled.
    const COLORREF bk = rgbBk == CLR_DEFAULT ? data->bk : rgbBk;
    if (!(style & ILD_TRANSPARENT) && bk != CLR_NONE)
        dc->FillSolidRect(&target, bk);
    if (style & (ILD_BLEND25 | ILD_BLEND50)) {
        const COLORREF fg = rgbFg == CLR_DEFAULT || rgbFg == CLR_NONE ? ::GetSysColor(COLOR_HIGHLIGHT) : rgbFg;
        // If both blend bits are set, 50 percent wins.
        dc->DrawSurface(Blended(image, fg, (style & ILD_BLEND50) ? 50 : 25), part, target, false);
        return TRUE;
    }
    dc->DrawSurface(image, part, target, false);
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info)
{
    ImageListData* data = Of(list);
    if (!data || !info || !data->Has(index))
        return FALSE;
    // The list owns this bitmap, and replacing it destroys the previous one. The handle given out
    // lasts until the next call on the same list or until the list is destroyed.
    data->infoImage = std::make_unique<CBitmap>();
    data->infoImage->CreateFromSurface(data->images[static_cast<size_t>(index)]);
    info->hbmImage = *data->infoImage;
    info->hbmMask = nullptr;
    info->rcImage = RECT{0, 0, data->cx, data->cy};
    return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST list)
{
    ImageListData* data = Of(list);
    if (!data)
        return nullptr;
    HIMAGELIST copy = ImageList_Create(data->cx, data->cy, data->flags, 0, data->grow);
    ImageListData* to = Of(copy);
    to->bk = data->bk;
    // Cloning gives the copy its own pixels, so changing one list leaves the other alone.
    for (const CSurface& s : data->images)
        to->images.push_back(s.Clone());
    return copy;
}

namespace sarvo::gfx {

// The pointer refers into the list's vector; adding, removing or resizing images, or destroying
// the list, can leave it dangling.
const CSurface* ImageListPicture(HIMAGELIST list, int index)
{
    ImageListData* data = Of(list);
    return data && data->Has(index) ? &data->images[static_cast<size_t>(index)] : nullptr;
}

// An index equal to the count appends: with 3 images, 0 to 2 replace, 3 appends and 4 is refused.
bool ImageListSetPicture(HIMAGELIST list, int index, const CSurface& picture)
{
    ImageListData* data = Of(list);
    if (!data || !picture.IsValid() || index < 0 || index > static_cast<int>(data->images.size()))
        return false;
    // Cut finishes before the vector changes, so picture may itself be an image of this list.
    CSurface cell = Cut(*data, picture, 0, Mask{});
    if (index == static_cast<int>(data->images.size()))
        data->images.push_back(std::move(cell));
    else
        data->images[static_cast<size_t>(index)] = std::move(cell);
    return true;
}

}  // namespace sarvo::gfx
