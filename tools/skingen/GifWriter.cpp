/*
 * Encodes a list of equally sized canvases as one looping GIF. The frames are flattened into a
 * single run of pixels, that run is reduced to one shared colour table and a byte index per pixel,
 * and the indices are then written frame by frame. The steps depend on the same order throughout:
 * frames in sequence, rows from the top, pixels from the left.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

namespace skingen {

namespace {

struct Rgb8 {
    uint8_t r, g, b;
};

// The frames' pixels one after another, alpha dropped (the frames are opaque).
std::vector<Rgb8> Pixels(const Animation& animation, int w, int h)
{
    std::vector<Rgb8> out;
    out.reserve(static_cast<size_t>(w) * h * animation.frames.size());
    for (const Canvas& frame : animation.frames) {
        cairo_surface_t* s = cairo_get_target(frame.cr());
        // Cairo may still hold pending drawing; the flush makes the bytes read below complete.
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by stride, which may be larger than four bytes times w. Each pixel
            // is one native-endian word with alpha on top, so the shifts below work on either byte
            // order.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < w; ++x)
                out.push_back({static_cast<uint8_t>(row[x] >> 16), static_cast<uint8_t>(row[x] >> 8),
                               static_cast<uint8_t>(row[x])});
        }
    }
    return out;
}

// Packs a colour into one sortable number: (1, 2, 3) becomes 65536 + 512 + 3 = 66051.
uint32_t Key(const Rgb8& p) { return (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b; }

// One colour table for every frame: the 256 most frequent colours, exact, so
// that flat areas keep their colour; any other colour (an antialiased edge)
// takes the nearest of them.
void Index(const std::vector<Rgb8>& pixels, std::vector<GifColorType>& colours, std::vector<GifByteType>& indices)
{
    std::map<uint32_t, size_t> counts;
    for (const Rgb8& p : pixels)
        ++counts[Key(p)];
    std::vector<std::pair<size_t, uint32_t>> byCount;
    for (const auto& [key, count] : counts)
        byCount.emplace_back(count, key);
    // Equal counts fall back to the smaller key, so the same pixels give the same table on every
    // run.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // An index is one byte, so 256 entries are the limit.
    if (byCount.size() > 256)
        byCount.resize(256);
    for (const auto& entry : byCount)
        colours.push_back({static_cast<GifByteType>(entry.second >> 16), static_cast<GifByteType>(entry.second >> 8),
                           static_cast<GifByteType>(entry.second)});

    std::map<uint32_t, GifByteType> index;
    // The search runs once per distinct colour, not per pixel. A colour that is in the table finds
    // itself at distance 0; on a tie the strict comparison keeps the earlier, more frequent entry.
    for (const auto& [key, count] : counts) {
        const int r = static_cast<int>(key >> 16), g = static_cast<int>((key >> 8) & 255), b = static_cast<int>(key & 255);
        size_t best = 0;
        int bestDistance = -1;
        for (size_t i = 0; i < colours.size(); ++i) {
            const int dr = r - colours[i].Red, dg = g - colours[i].Green, db = b - colours[i].Blue;
            const int distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        index.emplace(key, static_cast<GifByteType>(best));
    }
    indices.clear();
    indices.reserve(pixels.size());
    for (const Rgb8& p : pixels)
        indices.push_back(index[Key(p)]);
}

// A colour table's size must be a power of two.
int TableSize(size_t colours)
{
    // Doubles from 2 until the colours fit: 5 colours go 2, 4, 8. With at most 256 colours the
    // result stays within 256.
    int size = 2;
    while (static_cast<size_t>(size) < colours)
        size *= 2;
    return size;
}

struct MapFree {
    void operator()(ColorMapObject* m) const { GifFreeMapObject(m); }
};

}  // namespace

bool SaveGif(const Animation& animation, const std::string& path)
{
    auto fail = [&path](const char* why) {
        std::fprintf(stderr, "sarvo-skingen: cannot write %s: %s\n", path.c_str(), why);
        return false;
    };
    // Must come before the size check, which reads the first frame.
    if (animation.frames.empty())
        return fail("no frames");
    const int w = animation.frames.front().Width(), h = animation.frames.front().Height();
    for (const Canvas& frame : animation.frames)
        if (frame.Width() != w || frame.Height() != h)
            return fail("frames of different sizes");

    std::vector<GifColorType> colours;
    std::vector<GifByteType> indices;
    Index(Pixels(animation, w, h), colours, indices);
    // Pads with black up to the power of two. The indices were chosen before this, so none of them
    // points at the padding.
    colours.resize(static_cast<size_t>(TableSize(colours.size())), GifColorType{0, 0, 0});
    std::unique_ptr<ColorMapObject, MapFree> map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
    if (!map)
        return fail("out of memory");

    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif)
        return fail(GifErrorString(error));
    // Application and graphics control extensions belong to GIF89, and the version goes out with
    // the screen descriptor, so it is set first.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map.get()) == GIF_OK;
    // Loops for ever.
    static GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof netscape, netscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    // GIF counts delays in hundredths of a second: 5 is 50 ms.
    control.DelayTime = animation.delayCs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t extensionSize = EGifGCBToExtension(&control, extension);
    GifByteType* pixel = indices.data();
    for (size_t f = 0; ok && f < animation.frames.size(); ++f) {
        // A graphics control block applies only to the next image, so it is repeated for each
        // frame. The null map makes the frame use the global table.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionSize), extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        // The pointer is not reset between frames; it runs on through the flattened indices.
        for (int y = 0; ok && y < h; ++y, pixel += w)
            ok = EGifPutLine(gif, pixel, w) == GIF_OK;
    }
    // Read before closing, because the close releases gif. An earlier failure keeps its own
    // reason, and a failing close is reported only when all writes succeeded.
    const char* why = ok ? nullptr : GifErrorString(gif->Error);
    if (EGifCloseFile(gif, &error) != GIF_OK && ok) {
        ok = false;
        why = GifErrorString(error);
    }
    return ok || fail(why ? why : "write error");
}

}  // namespace skingen
