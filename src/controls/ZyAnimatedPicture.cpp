/*
 * Composes an animated GIF, or one still picture, into a single ARGB surface. Load decodes the
 * data and fills the frame list and the surface. A player then calls DrawFrame for a frame and
 * DisposeFrame for the same frame before drawing the next, because the pixels kept for disposal 3
 * cover one frame at a time. Drawing goes through Clip, so a frame reaching past the picture's
 * edge touches only pixels that exist. The frames refer to pixel data held by the decoded picture,
 * so both live and die together.
 */
#include "controls/ZyAnimatedPicture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/sys/SystemMetrics.h"
#include "window/CZyPicture.h"

namespace {

// The image class refuses larger data anyway; this keeps a huge file from
// being read into memory first.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(1) << 29;

// The length test comes first, so memcmp does not read past the end of short data.
bool IsGif(const BYTE* data, size_t size)
{
    return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

// COLORREF keeps red in its low byte while the surface wants it above green and blue, so the
// channels are reordered: RGB(1, 2, 3) becomes 0xFF010203.
uint32_t Opaque(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Premultiplied source over premultiplied destination.
uint32_t Over(uint32_t src, uint32_t dst)
{
    const unsigned a = src >> 24;
    if (a == 255)
        return src;
    if (a == 0)
        return dst;
    const unsigned keep = 255 - a;
    // Adding 128 and folding the high byte back in divides by 255 with rounding, without a
    // division. For d = 200 and keep = 127, t is 25528, t >> 8 is 99, and 25627 >> 8 gives 100
    // (200 * 127 / 255 is 99.6). The final mask stops a channel's sum from spilling into its
    // neighbour.
    auto channel = [&](int shift) {
        const unsigned d = (dst >> shift) & 0xFF;
        const unsigned t = d * keep + 128;
        return (((src >> shift) & 0xFF) + ((t + (t >> 8)) >> 8)) & 0xFF;
    };
    return (channel(24) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// A row of palette indices, read as the colours they index.
struct PaletteRow {
    const uint8_t* indices;
    const uint32_t* palette;
    // The colour is looked up on access, so pixels that are clipped away are not converted at all.
    uint32_t operator[](long x) const { return palette[indices[x]]; }
};

// A frame's rectangle on the logical screen.
RECT FrameRect(const CxImageFrameInfo& info)
{
    return RECT{static_cast<LONG>(info.left), static_cast<LONG>(info.top), static_cast<LONG>(info.left + info.width),
                static_cast<LONG>(info.top + info.height)};
}

// A picture of any format through the platform's picture loader.
bool LoadStill(const BYTE* data, size_t size, CxImage& out)
{
    IPicture* picture = nullptr;
    if (FAILED(CZyPicture::LoadFromMemory(data, size, &picture)) || !picture)
        return false;
    // The bitmap handle comes from the picture object, so the conversion has to run before
    // Release.
    HBITMAP bitmap = nullptr;
    const bool ok = SUCCEEDED(picture->get_Handle(&bitmap)) && bitmap && out.CreateFromHBITMAP(bitmap);
    picture->Release();
    return ok && out.IsValid();
}

}  // namespace

// Both colours start as the button face. Load fills the image with neutralColor, so a different
// one must be set before loading to show up there.
ZyAnimatedPicture::ZyAnimatedPicture()
    : neutralColor(GetSysColor(COLOR_BTNFACE)), backgroundColor(GetSysColor(COLOR_BTNFACE))
{
}

bool ZyAnimatedPicture::Load(const BYTE* data, size_t size)
{
    Unload();
    if (!data || size == 0)
        return false;
    if (IsGif(data, size)) {
        // Decoded once; the frames are then taken out of the decoded picture.
        if (!still.Decode(data, size, CXIMAGE_FORMAT_GIF))
            return false;
        const long count = still.GetNumFrames();
        if (count > 1) {
            // A GIF with one frame leaves the list empty here and is handled as a still picture
            // below.
            frames.resize(static_cast<size_t>(count));
            for (long i = 0; i < count; ++i) {
                if (!still.GetIndexedFrame(i, frames[static_cast<size_t>(i)])) {
                    Unload();
                    return false;
                }
            }
        }
    } else if (!LoadStill(data, size, still)) {
        still.Destroy();
        return false;
    }
    // A still picture gets one entry with only its size filled in. IsLoaded then answers true and
    // IsAnimated false, which sends DrawFrame to DrawStill.
    if (frames.empty()) {
        frames.resize(1);
        frames[0].info.width = static_cast<long>(still.GetWidth());
        frames[0].info.height = static_cast<long>(still.GetHeight());
    }
    width = static_cast<int>(still.GetWidth());
    height = static_cast<int>(still.GetHeight());
    if (!image.Create(width, height)) {
        Unload();
        return false;
    }
    image.Fill(Opaque(neutralColor));
    return true;
}

bool ZyAnimatedPicture::LoadFile(const std::string& path)
{
    // Unloading before the file is looked at means a missing or unreadable file also leaves
    // nothing loaded.
    Unload();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // An empty file is refused here, and a file of exactly kMaxFileBytes still passes.
    if (error || size == 0 || size > kMaxFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    // Fails when the file did not open or delivers fewer bytes than its size promised, so Load
    // gets only complete data.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return false;
    return Load(bytes.data(), bytes.size());
}

// Drops the frames before the decoded picture, since their index and palette pointers refer to its
// pixels.
void ZyAnimatedPicture::Unload()
{
    frames.clear();
    still.Destroy();
    width = height = 0;
    image.Reset();
    saved.clear();
    savedRect = RECT{};
}

// An index past the end gets the default of 100 ms. For a real frame, a delay of 4 hundredths also
// becomes 100 ms, while 5 gives 50 ms.
unsigned ZyAnimatedPicture::DelayMs(size_t index) const
{
    return index < frames.size() ? DelayForHundredths(frames[index].info.delay) : kDefaultDelayMs;
}

// Also forgets the kept pixels, so a later DisposeFrame cannot put back content from before the
// clear.
void ZyAnimatedPicture::Clear()
{
    if (image.IsValid())
        image.Fill(Opaque(backgroundColor));
    saved.clear();
}

// The rectangle is clipped first, and rows and columns are then taken relative to the unclipped
// left and top. With left = -3, the first visible column x = 0 reads row[3], so a cut frame keeps
// its place instead of shifting.
template <typename RowAt>
void ZyAnimatedPicture::Blend(long left, long top, long w, long h, RowAt rowAt)
{
    RECT area{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + w),
              static_cast<LONG>(top + h)};
    if (!Clip(area))
        return;
    for (LONG y = area.top; y < area.bottom; ++y) {
        const auto row = rowAt(y - top);
        uint32_t* dst = image.Row(y) + area.left;
        for (LONG x = area.left; x < area.right; ++x, ++dst) {
            // Most pixels of a frame are opaque: they need no blending.
            const uint32_t pixel = row[x - left];
            *dst = pixel >= 0xFF000000u ? pixel : Over(pixel, *dst);
        }
    }
    image.MarkDirty();
}

void ZyAnimatedPicture::DrawStill()
{
    const uint32_t* bits = still.GetBits();
    const long w = static_cast<long>(still.GetWidth());
    if (bits)
        Blend(0, 0, w, static_cast<long>(still.GetHeight()),
              [&](long y) { return bits + static_cast<size_t>(y) * static_cast<size_t>(w); });
}

// Changes rect even when it returns false, so callers use it only after true. The row loops rely
// on this check to stay inside the surface. A rectangle wholly outside ends with left >= right or
// top >= bottom.
bool ZyAnimatedPicture::Clip(RECT& rect) const
{
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, width);
    rect.bottom = std::min<LONG>(rect.bottom, height);
    return image.IsValid() && rect.left < rect.right && rect.top < rect.bottom;
}

void ZyAnimatedPicture::DrawFrame(size_t index)
{
    if (index >= frames.size())
        return;
    const Frame& frame = frames[index];
    if (!IsAnimated()) {
        DrawStill();
        return;
    }
    // Pixels kept for an earlier frame are dropped, so DisposeFrame cannot restore them in place
    // of this frame's.
    saved.clear();
    RECT area = FrameRect(frame.info);
    // Only the visible part is kept. In a picture 100 wide, a frame at left 90 with width 20 saves
    // 10 columns, and savedRect records that clipped area for the way back.
    if (frame.info.disposal == 3 && Clip(area)) {
        savedRect = area;
        const size_t w = static_cast<size_t>(area.right - area.left);
        saved.resize(w * static_cast<size_t>(area.bottom - area.top));
        for (LONG y = area.top; y < area.bottom; ++y)
            std::copy_n(image.Row(y) + area.left, w, saved.data() + static_cast<size_t>(y - area.top) * w);
    }
    if (!frame.indices || !frame.palette)
        return;
    // Index rows are as long as the whole frame is wide, so the row step uses the frame's width
    // and not the clipped one.
    const size_t w = static_cast<size_t>(frame.info.width);
    Blend(frame.info.left, frame.info.top, frame.info.width, frame.info.height,
          [&](long y) { return PaletteRow{frame.indices + static_cast<size_t>(y) * w, frame.palette}; });
}

// Must follow DrawFrame for the same index, and before the next one is drawn. Disposal values
// other than 2 and 3 leave the frame in place, as does a still picture.
void ZyAnimatedPicture::DisposeFrame(size_t index)
{
    if (index >= frames.size() || !IsAnimated())
        return;
    const CxImageFrameInfo& info = frames[index].info;
    if (info.disposal == 2) {
        FillRect(FrameRect(info), backgroundColor);
    } else if (info.disposal == 3 && !saved.empty()) {
        // Rows were packed at the clipped width, so the same width steps through them. They are
        // copied back rather than blended, which restores the earlier pixels exactly.
        const size_t w = static_cast<size_t>(savedRect.right - savedRect.left);
        for (LONG y = savedRect.top; y < savedRect.bottom; ++y)
            std::copy_n(saved.data() + static_cast<size_t>(y - savedRect.top) * w, w, image.Row(y) + savedRect.left);
        image.MarkDirty();
        saved.clear();
    }
}

// Takes an unclipped rectangle and overwrites what is there with opaque pixels, without blending.
void ZyAnimatedPicture::FillRect(const RECT& rect, COLORREF color)
{
    RECT area = rect;
    if (!Clip(area))
        return;
    const uint32_t pixel = Opaque(color);
    for (LONG y = area.top; y < area.bottom; ++y)
        std::fill(image.Row(y) + area.left, image.Row(y) + area.right, pixel);
    image.MarkDirty();
}
