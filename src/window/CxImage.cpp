/*
 * Turns picture files into premultiplied 32-bit ARGB pixels, and crops, scales, draws and exports
 * them through cairo surfaces. Loading gathers the whole file in memory and picks a format from
 * its first bytes unless the caller named one. GIF then goes to a decoder built here on giflib's
 * record reader, the other formats to gdk-pixbuf. Both paths end in Assign, which installs size
 * and pixels and drops older frames, so GIF frame data is attached after that call. A GIF keeps
 * its frames as palette indices beside the pixels, which show the first frame alone.
 */
#include "window/CxImage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>

#include "platform/gfx/CairoPtr.h"
#include "platform/gfx/CBackBuffer.h"
#include "platform/gfx/CSurface.h"
#include "platform/gfx/PictureFile.h"
#include "window/CxFile.h"
#include "platform/sys/RegularFile.h"

namespace {

// Larger pictures are refused: cairo cannot paint surfaces wider or taller than
// 32767, and the pixel budget keeps a hostile header from taking the memory.
constexpr long kMaxSide = 32767;
// This is 67,108,864 pixels, or 256 MiB at four bytes each. 8192 x 8192 just fits, while 32767 x
// 32767 passes the side limit and fails here.
constexpr int64_t kMaxPixels = int64_t(1) << 26;
// Counts the indices of all kept frames of one GIF together, one byte per pixel; four frames of
// the largest allowed size fill it exactly.
constexpr int64_t kMaxGifIndexBytes = int64_t(1) << 28;
constexpr size_t kMaxGifFrames = 10000;

// The sides are tested before the product, so w * h stays below 2^30 when it is computed and
// cannot overflow.
bool SizeAllowed(int64_t w, int64_t h)
{
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// The size Thumbnail shrinks a width x height picture to within maxWidth x maxHeight.
SIZE FitWithin(long width, long height, long maxWidth, long maxHeight)
{
    // A picture that already fits keeps its size; nothing is enlarged.
    if (width <= maxWidth && height <= maxHeight)
        return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
    // Fit the side that limits the shrink, keeping the proportions.
    const double scale = double(maxWidth) * height > double(maxHeight) * width ? double(maxHeight) / height
                                                                               : double(maxWidth) / width;
    // For 400 x 200 into 100 x 100 the width limits, the scale is 0.25 and the result 100 x 50.
    // The lower clamp matters for thin pictures: 10000 x 10 into the same box scales the height to
    // 0.1, which truncates to 0 and is raised to 1. The upper clamp keeps floating-point error
    // from passing the limit.
    return SIZE{static_cast<LONG>(std::clamp(static_cast<long>(scale * width), 1L, maxWidth)),
                static_cast<LONG>(std::clamp(static_cast<long>(scale * height), 1L, maxHeight))};
}

// Computes c * a / 255 to the nearest integer without dividing, for operands up to 255. With c =
// 200 and a = 128, t is 25728, t >> 8 is 100, and 25828 >> 8 gives 100; 255 times 255 gives 255
// again.
inline uint8_t Mul255(unsigned c, unsigned a)
{
    const unsigned t = c * a + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Packs the channels as 0xAARRGGBB, the word layout of cairo's ARGB32. Half-transparent red (255,
// 0, 0, 128) becomes 0x80800000. With alpha 0 the whole word is 0 whatever the colour, because a
// premultiplied channel may not exceed its alpha.
inline uint32_t Premultiply(unsigned r, unsigned g, unsigned b, unsigned a)
{
    if (a == 255)
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    if (a == 0)
        return 0;
    return (uint32_t(a) << 24) | (uint32_t(Mul255(r, a)) << 16) | (uint32_t(Mul255(g, a)) << 8) | Mul255(b, a);
}

// The caller must rule out a == 0, which would divide by zero. Adding a / 2 rounds to nearest, and
// the cap covers channels larger than their alpha. Low alpha loses precision: 200 at alpha 128 is
// stored as 100 and comes back as 199.
inline uint8_t Unpremultiply(unsigned c, unsigned a)
{
    return static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
}

// --- GIF ----------------------------------------------------------------

struct MemorySource {
    // Borrowed, so the bytes have to stay in place until DecodeGif has finished.
    const BYTE* data;
    size_t size;
    // Stays at or below size, which keeps the unsigned size - pos in ReadFromMemory from wrapping.
    size_t pos;
};

// The input callback for giflib, which passes the MemorySource back through UserData. Near the end
// it hands over what is left, and a count below the requested length is how giflib notices that
// the data ran out.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* src = static_cast<MemorySource*>(gif->UserData);
    if (length <= 0)
        return 0;
    const size_t n = std::min(static_cast<size_t>(length), src->size - src->pos);
    memcpy(buffer, src->data + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

// Lets GifPtr close the decoder on each way out of DecodeGif. The error code is dropped because
// the frames have been copied out by then and a failed close changes nothing about them.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

} // namespace

// One GIF image as stored, not combined with the frames before it. The indices are width x height
// bytes from the top row down, with interlacing already undone. The palette has a full 256
// entries, so any index byte is a valid subscript.
struct CxGifFrame {
    CxImageFrameInfo info;
    uint32_t palette[256];  // premultiplied, the transparent index already cleared
    std::vector<uint8_t> indices;
};

// The logical screen and its frames. DecodeGif returns it with at least one frame and a screen
// large enough for the first. Images copied from one another share this object, so it must not be
// changed after decoding.
struct CxGifData {
    long width = 0;
    long height = 0;
    std::vector<CxGifFrame> frames;
};

namespace {

// The LZW code table of one image, kept between images of a file.
class LzwDecoder {
public:
    // Decodes the image data (its sub-blocks joined) into count palette
    // indices. False when the data ends, or brings the end code or a code not
    // yet defined, before every pixel came; what follows the last pixel is
    // not read.
    bool Decode(const std::vector<uint8_t>& data, int minCodeSize, uint8_t* out, size_t count)
    {
        // Indices are stored as bytes, so starting sizes above 8 bits have no meaning here. The
        // limit also bounds the shift below and the table entries filled from it.
        if (minCodeSize < 0 || minCodeSize > 8)
            return false;
        // With minCodeSize 2, codes 0 to 3 are plain indices, 4 is clear, 5 is end, 6 is the first
        // code to be defined, and reading starts 3 bits wide.
        const unsigned clear = 1u << minCodeSize, end = clear + 1;
        // Plain indices are strings of length one. The slots of clear and end stay unset, since
        // both codes are handled before any table lookup.
        for (unsigned c = 0; c < clear; ++c) {
            m_suffix[c] = m_first[c] = static_cast<uint8_t>(c);
            m_length[c] = 1;
        }
        const uint8_t* in = data.data();
        const uint8_t* const inEnd = in + data.size();
        uint64_t bits = 0;
        int held = 0;
        int width = minCodeSize + 1;
        unsigned next = end + 1;
        unsigned prev = kNone;
        size_t at = 0;
        while (at < count) {
            // Codes are packed lowest bit first and may cross byte boundaries. At most 11 bits are
            // held when a byte is added, so 19 is the peak and the 64-bit store has ample room.
            // With width 3, the bytes 0x8C 0x2D give codes 4, 1, 6 and so on.
            while (held < width) {
                if (in == inEnd)
                    return false;
                bits |= uint64_t(*in++) << held;
                held += 8;
            }
            const unsigned code = static_cast<unsigned>(bits) & ((1u << width) - 1);
            bits >>= width;
            held -= width;
            // A clear forgets all defined strings by resetting next; the table itself needs no
            // wiping, because codes above next are refused.
            if (code == clear) {
                width = minCodeSize + 1;
                next = end + 1;
                prev = kNone;
                continue;
            }
            if (code == end)
                return false;
            // After a clear there is no previous string to extend, so the first code has to be a
            // plain index and defines nothing.
            if (prev == kNone) {
                if (code > clear)
                    return false;
                out[at++] = static_cast<uint8_t>(code);
            } else {
                // At most the code being defined: its string is known then too.
                if (code > next)
                    return false;
                // Once the table is full, next rests at 4096, a value no 12-bit code reaches. The
                // strings defined so far remain usable until a clear arrives.
                if (next < kCodes) {
                    // The new string is the previous one and the first index of
                    // this one, which for the code being defined is its own.
                    m_prefix[next] = static_cast<uint16_t>(prev);
                    m_first[next] = m_first[prev];
                    // Take codes 4, 1, 6 with minCodeSize 2: when 6 arrives it is itself the code
                    // being defined. It becomes the string of 1 plus its own first index, that is
                    // 1 1, and the output so far is 1 1 1.
                    m_suffix[next] = code == next ? m_first[prev] : m_first[code];
                    m_length[next] = static_cast<uint16_t>(m_length[prev] + 1);
                    ++next;
                }
                // This has to follow the definition above, because code may be the entry that was
                // just added.
                at = Put(code, clear, out, at, count);
            }
            prev = code;
            // The width grows as soon as the next code to define no longer fits: from 3 to 4 bits
            // when next reaches 8. It stops at 12, the widest GIF code.
            if (next >= (1u << width) && width < 12)
                ++width;
        }
        return true;
    }

private:
    static constexpr unsigned kCodes = 4096;
    // Lies one past the largest real code, so it cannot be mistaken for one.
    static constexpr unsigned kNone = kCodes;

    // Writes the string of code at out[at], as much of it as fits before count.
    size_t Put(unsigned code, unsigned clear, uint8_t* out, size_t at, size_t count)
    {
        if (code < clear) {
            out[at] = static_cast<uint8_t>(code);
            return at + 1;
        }
        // The prefix chain yields a string from its last index to its first. The stored length
        // tells where the string ends, so it can be written backwards into place without a second
        // pass.
        const size_t length = m_length[code];
        uint8_t* last = out + at + length - 1;
        // A string that would run past count is built whole in m_spill, and its beginning is
        // copied from there. With at = 98, count = 100 and a length of 5, the first two indices
        // are kept and three dropped.
        if (at + length > count) {
            m_spill.resize(length);
            last = m_spill.data() + length - 1;
        }
        uint8_t* p = last;
        // Each step leads to a shorter string with a smaller code, so the walk ends at a plain
        // index, which is the first of the string.
        for (; code >= clear; code = m_prefix[code])
            *p-- = m_suffix[code];
        *p = static_cast<uint8_t>(code);
        if (at + length <= count)
            return at + length;
        std::copy_n(m_spill.data(), count - at, out + at);
        return count;
    }

    // The string of a code is that of m_prefix[code] followed by m_suffix[code]. The tables start
    // uninitialized and keep entries from earlier images; Decode accepts a code only after
    // defining it since the last clear, so neither is ever read.
    uint16_t m_prefix[kCodes];
    uint16_t m_length[kCodes];
    uint8_t m_suffix[kCodes];
    // The first index of each string, kept so that defining a code needs no walk down its chain.
    uint8_t m_first[kCodes];
    std::vector<uint8_t> m_spill;
};

// The image data that follows an image descriptor, its sub-blocks joined.
bool ReadImageData(GifFileType* gif, int& minCodeSize, std::vector<uint8_t>& data)
{
    // Clearing keeps the capacity, so one buffer serves all frames of a file.
    data.clear();
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &minCodeSize, &block) == GIF_ERROR)
        return false;
    while (block) {
        // block[0] is the number of bytes that follow it in the sub-block. The bytes are copied at
        // once because giflib reuses its block buffer for the next call. A null block marks the
        // end of the data.
        data.insert(data.end(), block + 1, block + 1 + block[0]);
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// Reads past the image data without keeping it, which leaves the decoder at the start of the next
// record.
bool SkipImageData(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        return false;
    while (block) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// Entries the colour map does not cover stay opaque black, so stray indices still give a defined
// colour, as does a missing map. The transparent index is cleared last, or the map would overwrite
// it; NO_TRANSPARENT_COLOR is negative and fails the range test.
void BuildPalette(const ColorMapObject* map, int transparent, uint32_t* palette)
{
    for (int i = 0; i < 256; ++i)
        palette[i] = 0xFF000000u;
    if (map && map->Colors) {
        const int count = std::min(map->ColorCount, 256);
        for (int i = 0; i < count; ++i) {
            const GifColorType& c = map->Colors[i];
            palette[i] = Premultiply(c.Red, c.Green, c.Blue, 255);
        }
    }
    if (transparent >= 0 && transparent < 256)
        palette[transparent] = 0;
}

// Reads every frame. Frames after a damaged one are dropped as long as one
// whole frame came before; a damaged first frame fails the picture.
std::shared_ptr<CxGifData> DecodeGif(const BYTE* data, size_t size)
{
    MemorySource src{data, size, 0};
    int error = 0;
    GifPtr gif(DGifOpen(&src, ReadFromMemory, &error));
    if (!gif)
        return nullptr;

    auto result = std::make_shared<CxGifData>();
    result->width = gif->SWidth;
    result->height = gif->SHeight;
    GraphicsControlBlock gcb{};
    // Has to be set by hand: the zeroed block would otherwise declare index 0 transparent.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    int64_t indexBytes = 0;
    auto lzw = std::make_unique<LzwDecoder>();
    std::vector<uint8_t> codes, interlaced;
    bool done = false;
    while (!done) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            break;
        switch (record) {
        case IMAGE_DESC_RECORD_TYPE: {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
                done = true;
                break;
            }
            const GifImageDesc& desc = gif->Image;
            const int64_t w = desc.Width, h = desc.Height;
            // An image without area adds no frame, but its data still has to be read past for the
            // next record to be found.
            if (w <= 0 || h <= 0) {
                if (!SkipImageData(gif.get()))
                    done = true;
                break;
            }
            // Tested before the index buffer is allocated. Passing a limit ends the reading, and
            // the frames already collected are kept.
            if (!SizeAllowed(w, h) || indexBytes + w * h > kMaxGifIndexBytes
                || result->frames.size() >= kMaxGifFrames) {
                done = true;
                break;
            }
            CxGifFrame frame;
            frame.info.left = desc.Left;
            frame.info.top = desc.Top;
            frame.info.width = static_cast<long>(w);
            frame.info.height = static_cast<long>(h);
            frame.info.delay = gcb.DelayTime;
            frame.info.disposal = gcb.DisposalMode;
            // A frame's own colour map takes precedence over the one shared by the file.
            BuildPalette(desc.ColorMap ? desc.ColorMap : gif->SColorMap, gcb.TransparentColor, frame.palette);
            frame.indices.resize(static_cast<size_t>(w * h));
            int minCodeSize = 0;
            bool ok = ReadImageData(gif.get(), minCodeSize, codes);
            if (ok && desc.Interlace) {
                // Rows come in four passes: every eighth from 0, every eighth
                // from 4, every fourth from 2, every second from 1.
                interlaced.resize(frame.indices.size());
                ok = lzw->Decode(codes, minCodeSize, interlaced.data(), interlaced.size());
                // With ten rows, the stored order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9,
                // so the passes together fill each row exactly once. The row pointer moves
                // straight through the decoded data while y jumps.
                static const int start[] = {0, 4, 2, 1};
                static const int step[] = {8, 8, 4, 2};
                const uint8_t* row = interlaced.data();
                for (int pass = 0; pass < 4 && ok; ++pass)
                    for (int64_t y = start[pass]; y < h; y += step[pass], row += w)
                        std::copy_n(row, w, frame.indices.data() + y * w);
            } else if (ok) {
                ok = lzw->Decode(codes, minCodeSize, frame.indices.data(), frame.indices.size());
            }
            if (!ok) {
                done = true;
                break;
            }
            // Only whole frames get here, so a damaged one neither counts against the budget nor
            // appears in the result.
            indexBytes += w * h;
            result->frames.push_back(std::move(frame));
            // A graphics control block applies to the one image after it. Without the reset, a
            // later frame lacking its own block would inherit this delay, disposal and transparent
            // index.
            gcb = GraphicsControlBlock{};
            gcb.TransparentColor = NO_TRANSPARENT_COLOR;
            break;
        }
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) {
                done = true;
                break;
            }
            // block[0] is the sub-block's length; fewer than four bytes cannot hold the delay,
            // flags and transparent index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                DGifExtensionToGCB(block[0], block + 1, &gcb);
            // The remaining sub-blocks are read to their end even when unused, since the next
            // record starts after them.
            while (block && !done) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    done = true;
            }
            break;
        }
        case TERMINATE_RECORD_TYPE:
        default:
            done = true;
            break;
        }
    }
    if (result->frames.empty())
        return nullptr;

    // The logical screen grows to hold the first frame (some writers leave it 0).
    const CxImageFrameInfo& first = result->frames.front().info;
    // A 0 x 0 screen with a first frame of 20 x 10 at left 5, top 0 becomes 25 x 10. Later frames
    // do not enlarge it.
    result->width = std::max<long>(result->width, first.left + first.width);
    result->height = std::max<long>(result->height, first.top + first.height);
    // The frame passed this test alone, but its offset or the declared screen can still make the
    // whole too large for GifStill to allocate.
    if (!SizeAllowed(result->width, result->height))
        return nullptr;
    return result;
}

// Frame 0 on a transparent logical screen.
std::vector<uint32_t> GifStill(const CxGifData& gif)
{
    // A zero word is a transparent pixel in premultiplied form, so whatever the frame does not
    // cover shows through.
    std::vector<uint32_t> pixels(static_cast<size_t>(gif.width) * gif.height, 0);
    const CxGifFrame& f = gif.frames.front();
    for (long y = 0; y < f.info.height; ++y) {
        const long dy = f.info.top + y;
        if (dy >= gif.height)
            break;
        const uint8_t* row = f.indices.data() + static_cast<size_t>(y) * f.info.width;
        uint32_t* out = pixels.data() + static_cast<size_t>(dy) * gif.width;
        for (long x = 0; x < f.info.width && f.info.left + x < gif.width; ++x)
            out[f.info.left + x] = f.palette[row[x]];
    }
    return pixels;
}

// --- gdk-pixbuf ---------------------------------------------------------

// Decoders fill what they were given and often report success for a cut file,
// so the rows they announce as decoded are counted: all of them must come.
struct PixbufLoad {
    SIZE fit{0, 0};  // decode shrunk to fit within this, when not 0
    // Set by OnSizePrepared; it stops DecodePixbuf from feeding more chunks and makes the result a
    // failure.
    bool refused = false;
    // One flag per row, so a row announced again, as in the later passes of a progressive picture,
    // is counted once.
    std::vector<uint8_t> rowsDone;
    int rowsLeft = 0;
};

// Runs when the pixbuf exists but before rows are reported. The count is taken from the pixbuf and
// not from the file header, because a requested shrink makes the two heights differ.
void OnAreaPrepared(GdkPixbufLoader* loader, gpointer data)
{
    auto* state = static_cast<PixbufLoad*>(data);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    const int h = pixbuf ? gdk_pixbuf_get_height(pixbuf) : 0;
    state->rowsDone.assign(static_cast<size_t>(std::max(h, 0)), 0);
    state->rowsLeft = h;
}

void OnAreaUpdated(GdkPixbufLoader*, int x, int y, int width, int height, gpointer data)
{
    auto* state = static_cast<PixbufLoad*>(data);
    const int rows = static_cast<int>(state->rowsDone.size());
    // The announced range is clipped to the known rows. For a height of 4, updates of rows 0 to 1
    // and then 1 to 3 bring rowsLeft from 4 to 2 and then to 0.
    for (int r = std::max(y, 0); r < rows && r < y + height; ++r) {
        if (!state->rowsDone[static_cast<size_t>(r)]) {
            state->rowsDone[static_cast<size_t>(r)] = 1;
            --state->rowsLeft;
        }
    }
}

// Called once the header has been read, the last moment to refuse a size or ask for another before
// pixel memory is taken. With a limit of 800 x 800, a 4000 x 3000 picture is requested as 800 x
// 600.
void OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data)
{
    if (!SizeAllowed(width, height)) {
        static_cast<PixbufLoad*>(data)->refused = true;
        // A size of 0 tells the decoder to give up before it allocates.
        gdk_pixbuf_loader_set_size(loader, 0, 0);
        return;
    }
    const SIZE fit = static_cast<PixbufLoad*>(data)->fit;
    if (fit.cx > 0 && fit.cy > 0) {
        // Decoders that can (JPEG) then decode at the smaller scale directly.
        const SIZE to = FitWithin(width, height, fit.cx, fit.cy);
        if (to.cx != width || to.cy != height)
            gdk_pixbuf_loader_set_size(loader, static_cast<int>(to.cx), static_cast<int>(to.cy));
    }
}

// Gives the name under which gdk-pixbuf knows the loader. Types without one, GIF and unknown among
// them, yield null, which DecodePixbuf treats as failure.
const char* PixbufFormatName(DWORD type)
{
    switch (type) {
    case CXIMAGE_FORMAT_BMP: return "bmp";
    case CXIMAGE_FORMAT_JPG: return "jpeg";
    case CXIMAGE_FORMAT_PNG: return "png";
    case CXIMAGE_FORMAT_ICO: return "ico";
    case CXIMAGE_FORMAT_TIF: return "tiff";
    case CXIMAGE_FORMAT_TGA: return "tga";
    case CXIMAGE_FORMAT_PNM: return "pnm";
    default: return nullptr;
    }
}

// Reads a little-endian value byte by byte, so alignment and host byte order do not matter. The
// top byte is made unsigned first, because shifting it as an int could run into the sign bit. The
// caller checks that four bytes are there.
uint32_t Le32(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

// Some decoders reserve whatever a header field claims before they look at the
// rest (gigabytes for a bitmap header size or an icon offset). The whole file
// is at hand, so fields that point past its end are refused here.
bool HeaderFitsData(DWORD type, const BYTE* d, size_t size)
{
    if (type == CXIMAGE_FORMAT_BMP) {
        // Offset 10 holds the start of the pixels and offset 14 the size of the second header,
        // which begins right there, hence size - 14. Eighteen bytes are the least that contain
        // both fields, and testing that first keeps the subtraction from wrapping.
        if (size < 18 || Le32(d + 10) > size || Le32(d + 14) > size - 14)
            return false;
        // The colour count of an info header sizes the palette.
        return Le32(d + 14) < 40 || size < 50 || Le32(d + 46) <= size / 4;
    }
    if (type == CXIMAGE_FORMAT_ICO) {
        if (size < 6)
            return false;
        // The directory is a 6-byte header followed by 16 bytes per picture, so three pictures
        // need at least 54 bytes.
        const size_t count = d[4] | (d[5] << 8);
        if (count == 0 || 6 + 16 * count > size)
            return false;
        for (size_t i = 0; i < count; ++i) {
            const BYTE* entry = d + 6 + 16 * i;
            const uint32_t bytes = Le32(entry + 8), offset = Le32(entry + 12);
            // Comparing with size - offset avoids adding two untested numbers, and the offset test
            // before it keeps the difference from wrapping. In a file of 1000 bytes, a picture at
            // offset 900 may have 100 bytes but not 101.
            if (offset > size || bytes > size - offset)
                return false;
        }
    }
    return true;
}

// Decodes through gdk-pixbuf and converts to premultiplied words. The size and pixels are written
// on success alone, so a caller may try again with another type after a failure.
bool DecodePixbuf(const BYTE* data, size_t size, DWORD type, SIZE fit, long& width, long& height,
                  std::vector<uint32_t>& pixels)
{
    const char* format = PixbufFormatName(type);
    if (!format || !HeaderFitsData(type, data, size))
        return false;
    GError* error = nullptr;
    std::unique_ptr<GdkPixbufLoader, GObjectRelease> owned(gdk_pixbuf_loader_new_with_type(format, &error));
    GdkPixbufLoader* loader = owned.get();
    // GLib expects an error pointer that is null on entry, so the slot is cleared after each call
    // that may have filled it.
    g_clear_error(&error);
    if (!loader)
        return false;
    PixbufLoad state;
    state.fit = fit;
    // The handlers receive a pointer to a local variable. They run inside the write and close
    // calls below, while state is still alive.
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &state);
    g_signal_connect(loader, "area-prepared", G_CALLBACK(OnAreaPrepared), &state);
    g_signal_connect(loader, "area-updated", G_CALLBACK(OnAreaUpdated), &state);

    bool ok = true;
    constexpr size_t kChunk = 64 * 1024;
    // Feeding in pieces lets a refused size or a decoding error end the work without passing on
    // the rest of the file.
    for (size_t pos = 0; pos < size && ok && !state.refused; pos += kChunk) {
        const size_t n = std::min(kChunk, size - pos);
        ok = gdk_pixbuf_loader_write(loader, data + pos, n, &error);
        g_clear_error(&error);
    }
    // The loader must always be closed before it is released.
    const bool closed = gdk_pixbuf_loader_close(loader, &error);
    g_clear_error(&error);
    ok = ok && closed && !state.refused;

    // The pixbuf belongs to the loader and is not released here; its pixels have to be copied
    // before owned goes out of scope.
    GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) {
        const int w = gdk_pixbuf_get_width(pixbuf);
        const int h = gdk_pixbuf_get_height(pixbuf);
        const int channels = gdk_pixbuf_get_n_channels(pixbuf);
        const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        const guint8* src = gdk_pixbuf_read_pixels(pixbuf);
        // Success reported by the decoder is not enough. No row may be outstanding, and rowsDone
        // must have the pixbuf's height, because rowsLeft is also 0 when OnAreaPrepared never ran.
        // The layout tests guarantee that p[0] to p[2], and p[3] with alpha, exist in the loop
        // below.
        ok = src && SizeAllowed(w, h) && state.rowsLeft == 0 && state.rowsDone.size() == size_t(h)
            && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8
            && gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB && channels >= (alpha ? 4 : 3);
        if (ok) {
            width = w;
            height = h;
            pixels.resize(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y) {
                // Rows can carry padding, so each one is found through the stride and not by
                // continuing from the last.
                const guint8* p = src + static_cast<size_t>(y) * stride;
                uint32_t* out = pixels.data() + static_cast<size_t>(y) * w;
                for (int x = 0; x < w; ++x, p += channels)
                    out[x] = Premultiply(p[0], p[1], p[2], alpha ? p[3] : 255);
            }
        }
    } else {
        ok = false;
    }
    return ok;
}

// --- format detection ---------------------------------------------------

bool StartsWith(const BYTE* data, size_t size, const char* magic, size_t n)
{
    // The length is passed in because some signatures contain zero bytes, which would end a C
    // string early.
    return size >= n && memcmp(data, magic, n) == 0;
}

// A TGA header has no signature; accept the colour-map and image types the
// format defines and a sane pixel depth.
bool LooksLikeTga(const BYTE* d, size_t size)
{
    if (size < 18 || d[1] > 1)
        return false;
    const BYTE kind = d[2];
    // Types 9, 10 and 11 are the run-length coded forms of 1, 2 and 3.
    const bool known = kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 10 || kind == 11;
    const BYTE depth = d[16];
    const bool depthOk = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    const int w = d[12] | (d[13] << 8), h = d[14] | (d[15] << 8);
    return known && depthOk && w > 0 && h > 0;
}

// Real signatures are tried first and TGA last, because its check is only a plausibility test. The
// icon test needs a nonzero picture count: a plain true-colour TGA can also begin 0 0 2 0, but
// usually has zeros after that and so falls through to its own test.
DWORD DetectFormat(const BYTE* d, size_t size)
{
    if (StartsWith(d, size, "\x89PNG\r\n\x1a\n", 8))
        return CXIMAGE_FORMAT_PNG;
    if (StartsWith(d, size, "\xFF\xD8\xFF", 3))
        return CXIMAGE_FORMAT_JPG;
    if (StartsWith(d, size, "GIF87a", 6) || StartsWith(d, size, "GIF89a", 6))
        return CXIMAGE_FORMAT_GIF;
    if (StartsWith(d, size, "BM", 2))
        return CXIMAGE_FORMAT_BMP;
    if (StartsWith(d, size, "II*\0", 4) || StartsWith(d, size, "MM\0*", 4))
        return CXIMAGE_FORMAT_TIF;
    // Icons and cursors, with at least one picture in the directory.
    if ((StartsWith(d, size, "\0\0\1\0", 4) || StartsWith(d, size, "\0\0\2\0", 4)) && size >= 6
        && (d[4] | d[5]) != 0)
        return CXIMAGE_FORMAT_ICO;
    // The whitespace after the digit keeps ordinary text such as "P2x" from being taken for a
    // picture.
    if (size >= 3 && d[0] == 'P' && d[1] >= '1' && d[1] <= '6' && isspace(d[2]))
        return CXIMAGE_FORMAT_PNM;
    if (LooksLikeTga(d, size))
        return CXIMAGE_FORMAT_TGA;
    return CXIMAGE_FORMAT_UNKNOWN;
}

bool ReadAll(CxFile* file, std::vector<BYTE>& out)
{
    BYTE chunk[64 * 1024];
    for (;;) {
        const size_t n = file->Read(chunk, 1, sizeof chunk);
        if (n == 0)
            break;
        // Tested before appending, so the buffer does not grow past the limit however much the
        // stream delivers.
        if (out.size() + n > CxImage::kMaxFileBytes)
            return false;
        out.insert(out.end(), chunk, chunk + n);
    }
    return true;
}

} // namespace

// --- the image ----------------------------------------------------------

CxImage::CxImage(DWORD imagetype) : m_type(imagetype) {}
// A copy duplicates the pixels but shares the decoded GIF frames, which are not modified after
// decoding.
CxImage::CxImage(const CxImage& other) = default;
CxImage& CxImage::operator=(const CxImage& other) = default;
CxImage::~CxImage() = default;

CxImage::CxImage(CxImage&& other) noexcept
    : m_type(other.m_type), m_width(other.m_width), m_height(other.m_height),
      m_pixels(std::move(other.m_pixels)), m_gif(std::move(other.m_gif))
{
    // Moving the vector leaves the source's width and height behind; Destroy zeroes them so that
    // they do not describe pixels which are gone.
    other.Destroy();
}

CxImage& CxImage::operator=(CxImage&& other) noexcept
{
    // Without this test, moving an image onto itself would end with Destroy emptying it.
    if (this != &other) {
        m_type = other.m_type;
        m_width = other.m_width;
        m_height = other.m_height;
        m_pixels = std::move(other.m_pixels);
        m_gif = std::move(other.m_gif);
        other.Destroy();
    }
    return *this;
}

bool CxImage::Destroy()
{
    m_width = m_height = 0;
    // Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
    // The type is left as it was.
    std::vector<uint32_t>().swap(m_pixels);
    m_gif.reset();
    return true;
}

// Callers must pass exactly width * height pixels, since drawing and access index by these
// numbers. Frames of an earlier GIF would not match the new picture and are dropped. The type is
// not touched, so callers set it themselves.
void CxImage::Assign(long width, long height, std::vector<uint32_t>&& pixels)
{
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    m_gif.reset();
}

bool CxImage::Load(const char* filename, DWORD imagetype) { return LoadFitting(filename, imagetype, 0, 0); }

bool CxImage::LoadFitting(const char* filename, DWORD imagetype, long maxWidth, long maxHeight)
{
    // Emptying comes first, so a failed load leaves an empty image with the requested type and not
    // the previous picture.
    Destroy();
    m_type = imagetype;
    if (!filename || !*filename)
        return false;
    std::optional<std::string> data = sarvo::ReadRegularFile(filename, kMaxFileBytes);
    if (!data) {
        // The name is tried as given first, since a backslash is a legal character in a POSIX file
        // name. Only when that fails is "res\a.png" read as "res/a.png".
        std::string path(filename);
        if (path.find('\\') == std::string::npos)
            return false;
        std::replace(path.begin(), path.end(), '\\', '/');
        data = sarvo::ReadRegularFile(path, kMaxFileBytes);
    }
    // Negative limits become 0, and OnSizePrepared shrinks only when both limits are above 0, so
    // leaving out either one means full size.
    return data && DecodeFitting(reinterpret_cast<const BYTE*>(data->data()), data->size(), imagetype,
                                 SIZE{static_cast<LONG>(std::max(maxWidth, 0L)), static_cast<LONG>(std::max(maxHeight, 0L))});
}

// Reads from the stream's current position to its end; it does not rewind first.
bool CxImage::Decode(CxFile* hFile, DWORD imagetype)
{
    Destroy();
    m_type = imagetype;
    std::vector<BYTE> data;
    if (!hFile || !ReadAll(hFile, data))
        return false;
    return Decode(data.data(), data.size(), imagetype);
}

bool CxImage::Decode(const BYTE* buffer, size_t size, DWORD imagetype)
{
    return DecodeFitting(buffer, size, imagetype, SIZE{0, 0});
}

bool CxImage::DecodeFitting(const BYTE* buffer, size_t size, DWORD imagetype, SIZE fit)
{
    // The old pixels are released before the buffer is read, so the buffer must not point into
    // this image.
    Destroy();
    m_type = imagetype;
    if (!buffer || size == 0)
        return false;
    // A type named by the caller skips detection, and a mismatch with the data then fails in the
    // decoder without a second attempt. A GIF ignores the fit size and is decoded in full.
    DWORD format = imagetype == CXIMAGE_FORMAT_UNKNOWN ? DetectFormat(buffer, size) : imagetype;
    if (format == CXIMAGE_FORMAT_GIF) {
        std::shared_ptr<CxGifData> gif = DecodeGif(buffer, size);
        if (!gif)
            return false;
        // Assign resets m_gif, so the frames have to be stored after it. The still picture is
        // built first, while gif is still held here.
        Assign(gif->width, gif->height, GifStill(*gif));
        m_gif = std::move(gif);
    } else {
        long w = 0, h = 0;
        std::vector<uint32_t> pixels;
        bool ok = DecodePixbuf(buffer, size, format, fit, w, h, pixels);
        // TGA has no signature, so a file found to be something else may still be one.
        if (!ok && imagetype == CXIMAGE_FORMAT_UNKNOWN && format != CXIMAGE_FORMAT_TGA && LooksLikeTga(buffer, size)) {
            format = CXIMAGE_FORMAT_TGA;
            ok = DecodePixbuf(buffer, size, format, fit, w, h, pixels);
        }
        if (!ok)
            return false;
        Assign(w, h, std::move(pixels));
    }
    // The detected format replaces the requested one after success alone; a failure leaves the
    // caller's value.
    m_type = format;
    return true;
}

// Row 0 is the top. Coordinates outside the picture give a default RGBQUAD, and colours come back
// with the alpha divided out again.
RGBQUAD CxImage::GetPixelColor(long x, long y, bool bGetAlpha) const
{
    RGBQUAD c;
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty())
        return c;
    const uint32_t p = m_pixels[static_cast<size_t>(y) * m_width + x];
    const unsigned a = p >> 24;
    // With alpha 0 no colour was stored, and Unpremultiply would divide by zero.
    if (a != 0) {
        c.rgbRed = Unpremultiply((p >> 16) & 0xFF, a);
        c.rgbGreen = Unpremultiply((p >> 8) & 0xFF, a);
        c.rgbBlue = Unpremultiply(p & 0xFF, a);
    }
    c.rgbReserved = bGetAlpha ? static_cast<BYTE>(a) : 0;
    return c;
}

RGBQUAD CxImage::RGBtoRGBQUAD(COLORREF cr)
{
    RGBQUAD c;
    c.rgbRed = GetRValue(cr);
    c.rgbGreen = GetGValue(cr);
    c.rgbBlue = GetBValue(cr);
    return c;
}

// The reserved byte, where GetPixelColor may have put the alpha, has no place in a COLORREF and is
// lost.
COLORREF CxImage::RGBQUADtoRGB(RGBQUAD c)
{
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

bool CxImage::Crop(const RECT& rect, CxImage* iDst)
{
    return Crop(rect.left, rect.top, rect.right, rect.bottom, iDst);
}

bool CxImage::Crop(long left, long top, long right, long bottom, CxImage* iDst)
{
    if (!IsValid())
        return false;
    // Edges are cut to the picture: left -10 and right 30 give columns 0 to 29. A rectangle that
    // is inverted or lies wholly outside ends with l >= r or t >= b and is refused, leaving the
    // destination untouched.
    const long l = std::clamp(left, 0L, m_width), r = std::clamp(right, 0L, m_width);
    const long t = std::clamp(top, 0L, m_height), b = std::clamp(bottom, 0L, m_height);
    if (l >= r || t >= b)
        return false;
    const long w = r - l, h = b - t;
    // The part gets its own buffer, so the source stays intact until the copy is done, even when
    // the image is cropped into itself.
    std::vector<uint32_t> part(static_cast<size_t>(w) * h);
    for (long y = 0; y < h; ++y) {
        const uint32_t* src = m_pixels.data() + static_cast<size_t>(t + y) * m_width + l;
        std::copy(src, src + w, part.data() + static_cast<size_t>(y) * w);
    }
    CxImage* dst = iDst ? iDst : this;
    dst->m_type = m_type;
    // Assign drops the frames, so a cropped GIF is a single still although its type remains GIF.
    dst->Assign(w, h, std::move(part));
    return true;
}

namespace {

using SurfacePtr = CairoPtr<cairo_surface_t>;

// A cairo surface over pixels of ours (no copy); the pixels must outlive it.
SurfacePtr WrapPixels(const uint32_t* pixels, long w, long h)
{
    // The const is cast away because cairo takes a writable pointer. Scale does write through it
    // for its target, whose vector is not const.
    return SurfacePtr(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels)), CAIRO_FORMAT_ARGB32,
        static_cast<int>(w), static_cast<int>(h), static_cast<int>(w * 4)));
}

// Resamples premultiplied pixels to nw x nh; edges are not faded into
// transparency.
std::vector<uint32_t> Scale(const std::vector<uint32_t>& src, long w, long h, long nw, long nh)
{
    std::vector<uint32_t> out(static_cast<size_t>(nw) * nh, 0);
    SurfacePtr from = WrapPixels(src.data(), w, h);
    SurfacePtr to = WrapPixels(out.data(), nw, nh);
    CairoPtr<cairo_t> cr(cairo_create(to.get()));
    // Maps the source's full area onto the target, so a 200-wide picture going to 50 is drawn at
    // 0.25. The two axes are independent.
    cairo_scale(cr.get(), double(nw) / w, double(nh) / h);
    cairo_set_source_surface(cr.get(), from.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    // Replaces the target pixels outright, so the source's alpha is carried over and not blended
    // with what was there.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    // The context is released and the surface flushed before the vector is returned, so that all
    // drawing has reached its memory.
    cr.reset();
    cairo_surface_flush(to.get());
    return out;
}

} // namespace

bool CxImage::Thumbnail(long newx, long newy, RGBQUAD canvascolor, CxImage* iDst)
{
    if (!IsValid() || newx <= 0 || newy <= 0 || !SizeAllowed(newx, newy))
        return false;
    const SIZE fit = FitWithin(m_width, m_height, newx, newy);
    const long sw = fit.cx, sh = fit.cy;
    std::vector<uint32_t> scaled;
    // Points at the image's own pixels when no scaling is needed, which saves a copy; they are
    // only read below.
    const std::vector<uint32_t>* picture = &m_pixels;
    if (sw != m_width || sh != m_height) {
        scaled = Scale(m_pixels, m_width, m_height, sw, sh);
        picture = &scaled;
    }
    // The canvas is always opaque, whatever the reserved byte says, and so is every pixel of the
    // result.
    const uint32_t canvas = Premultiply(canvascolor.rgbRed, canvascolor.rgbGreen, canvascolor.rgbBlue, 255);
    std::vector<uint32_t> out(static_cast<size_t>(newx) * newy, canvas);
    // Centres the picture. An odd remainder goes to the right or bottom: 50 columns on a canvas of
    // 101 leave 25 on the left and 26 on the right.
    const long ox = (newx - sw) / 2, oy = (newy - sh) / 2;
    for (long y = 0; y < sh; ++y) {
        const uint32_t* src = picture->data() + static_cast<size_t>(y) * sw;
        uint32_t* dst = out.data() + static_cast<size_t>(oy + y) * newx + ox;
        for (long x = 0; x < sw; ++x) {
            const uint32_t s = src[x];
            const unsigned a = s >> 24;
            if (a == 255) {
                dst[x] = s;
            } else if (a != 0) {
                // Source over the opaque canvas, per channel on premultiplied values.
                uint32_t r = 0xFF000000u;
                // Half-transparent red, 0x80800000, on white gives red 128 + 127 = 255 and green
                // and blue 0 + 127, so 0xFFFF7F7F. The cap stops a channel above its alpha from
                // spilling into its neighbour.
                for (int shift = 0; shift < 24; shift += 8) {
                    const unsigned sc = (s >> shift) & 0xFF, dc = (canvas >> shift) & 0xFF;
                    r |= uint32_t(std::min(255u, sc + Mul255(dc, 255 - a))) << shift;
                }
                dst[x] = r;
            }
        }
    }
    // The result was built apart from m_pixels, so writing it back into this image is fine.
    CxImage* dst = iDst ? iDst : this;
    dst->m_type = m_type;
    dst->Assign(newx, newy, std::move(out));
    return true;
}

long CxImage::GetNumFrames() const
{
    if (!IsValid())
        return 0;
    return m_gif ? static_cast<long>(m_gif->frames.size()) : 1;
}

// Hands out a GIF frame at its own size, without placing it on the screen or combining it with
// earlier ones; info tells where it belongs. Either output may be null. A picture of another
// format counts as one frame and is copied whole.
bool CxImage::GetFrame(long index, CxImage* dst, CxImageFrameInfo* info) const
{
    if (index < 0 || index >= GetNumFrames())
        return false;
    if (!m_gif) {
        if (info) {
            *info = CxImageFrameInfo{};
            info->width = m_width;
            info->height = m_height;
        }
        if (dst && dst != this)
            *dst = *this;
        return true;
    }
    const CxGifFrame& frame = m_gif->frames[static_cast<size_t>(index)];
    if (info)
        *info = frame.info;
    if (dst) {
        std::vector<uint32_t> pixels(frame.indices.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = frame.palette[frame.indices[i]];
        dst->m_type = CXIMAGE_FORMAT_GIF;
        // The frame's size is passed by value before Assign drops the GIF data, which matters when
        // dst is this same image.
        dst->Assign(frame.info.width, frame.info.height, std::move(pixels));
    }
    return true;
}

bool CxImage::GetIndexedFrame(long index, IndexedFrame& out) const
{
    if (!IsValid() || !m_gif || index < 0 || index >= GetNumFrames())
        return false;
    const CxGifFrame& frame = m_gif->frames[static_cast<size_t>(index)];
    // Both pointers lead into the shared GIF data, not to copies. They hold as long as this image
    // or a copy of it keeps that data, so loading, destroying or assigning over the last holder
    // ends them.
    out.indices = frame.indices.data();
    out.palette = frame.palette;
    out.info = frame.info;
    return true;
}

// --- drawing ------------------------------------------------------------

namespace {

// The pixels as a picture the drawing layer paints from, without a copy; it
// must not outlive them.
CSurface ViewOf(const std::vector<uint32_t>& pixels, long w, long h)
{
    return CSurface::Adopt(WrapPixels(pixels.data(), w, h).release());
}

// An independent picture of the pixels; opaque drops the alpha, keeping the colour.
CSurface CopyOf(const std::vector<uint32_t>& pixels, long w, long h, bool opaque)
{
    CSurface copy(static_cast<int>(w), static_cast<int>(h));
    if (!copy.IsValid())
        return copy;
    for (long y = 0; y < h; ++y) {
        const uint32_t* src = pixels.data() + static_cast<size_t>(y) * w;
        uint32_t* dst = copy.Row(static_cast<int>(y));
        if (!opaque) {
            std::copy(src, src + w, dst);
            continue;
        }
        // The colour is restored before the alpha is forced to full; otherwise half-transparent
        // red, stored as 0x80800000, would turn into dark red instead of full red.
        for (long x = 0; x < w; ++x)
            dst[x] = UnpremultiplyARGB(src[x]) | 0xFF000000u;
    }
    // The rows were written directly and not through cairo, so the surface has to be told that its
    // contents changed.
    copy.MarkDirty();
    return copy;
}

// Values outside 32 bits stick at the nearest limit, where a plain cast would wrap and could turn
// a far right edge into a negative one.
LONG ToLong(long v)
{
    return static_cast<LONG>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

RECT Rect(long left, long top, long right, long bottom)
{
    return RECT{ToLong(left), ToLong(top), ToLong(right), ToLong(bottom)};
}

} // namespace

long CxImage::Draw(HDC hdc, long x, long y, long cx, long cy, RECT* pClipRect, bool bSmooth)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !IsValid())
        return 0;
    // A negative extent asks for the picture's natural size, while 0 draws nothing and returns 0.
    if (cx < 0)
        cx = m_width;
    if (cy < 0)
        cy = m_height;
    if (cx == 0 || cy == 0)
        return 0;
    // The state is saved only when a clip is added, and restored afterwards so that the clip does
    // not affect later drawing.
    const int saved = pClipRect ? dc->SaveDC() : 0;
    if (pClipRect)
        dc->IntersectClipRect(pClipRect);
    dc->DrawSurface(ViewOf(m_pixels, m_width, m_height), Rect(0, 0, m_width, m_height),
                    Rect(x, y, x + cx, y + cy), bSmooth);
    if (pClipRect)
        dc->RestoreDC(saved);
    return 1;
}

long CxImage::Draw(HDC hdc, const RECT& rect, RECT* pClipRect, bool bSmooth)
{
    return Draw(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, pClipRect, bSmooth);
}

long CxImage::Tile(HDC hdc, RECT* rc)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !rc || !IsValid() || rc->right <= rc->left || rc->bottom <= rc->top)
        return 0;
    // Only the tiles that can show are painted, still counted from the corner.
    CRect visible;
    RECT clip{};
    dc->GetClipBox(&clip);
    // With nothing visible there is nothing to paint, which counts as success and not as failure.
    if (!visible.IntersectRect(*rc, clip))
        return 1;
    // Steps back to the start of the tile that covers the first visible column. With rc->left 10,
    // visible.left 75 and tiles 20 wide, 65 / 20 * 20 is 60 and left becomes 70. It cannot fall
    // before rc->left, so the pattern stays anchored there.
    const long left = rc->left + (visible.left - rc->left) / m_width * m_width;
    const long top = rc->top + (visible.top - rc->top) / m_height * m_height;
    const long stripWidth = visible.right - left;
    // One row of tiles is made once and painted for every row.
    CSurface strip(static_cast<int>(stripWidth), static_cast<int>(m_height));
    if (!strip.IsValid())
        return 0;
    for (long y = 0; y < m_height; ++y) {
        const uint32_t* src = m_pixels.data() + static_cast<size_t>(y) * m_width;
        uint32_t* dst = strip.Row(static_cast<int>(y));
        // The last tile is cut to the strip: a strip of 30 with tiles of 20 takes one whole tile
        // and 10 columns of the next.
        for (long x = 0; x < stripWidth; x += m_width)
            std::copy(src, src + std::min(m_width, stripWidth - x), dst + x);
    }
    strip.MarkDirty();
    for (long y = top; y < visible.bottom; y += m_height) {
        // The bottom row is shortened to the visible edge. Source and target sizes are equal, so
        // no smoothing is asked for.
        const long h = std::min(m_height, visible.bottom - y);
        dc->DrawSurface(strip, Rect(0, 0, stripWidth, h), Rect(left, y, left + stripWidth, y + h), false);
    }
    return 1;
}

long CxImage::Stretch(HDC hdc, long xoffset, long yoffset, long xsize, long ysize, DWORD dwRop)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !IsValid())
        return 0;
    // Through a bitmap, so the context's stretch mode and the raster operation
    // apply as to any other bitmap.
    CBitmap bitmap;
    if (!bitmap.CreateFromSurface(CopyOf(m_pixels, m_width, m_height, true)))
        return 0;
    // Declared after bitmap, so it is destroyed first, while the bitmap it was given still exists.
    CBackBuffer memory(dc, &bitmap);
    if (!memory)
        return 0;
    const BOOL ok = dc->StretchBlt(ToLong(xoffset), ToLong(yoffset), ToLong(xsize), ToLong(ysize), memory.Dc(), 0,
                                   0, ToLong(m_width), ToLong(m_height), dwRop);
    return ok ? 1 : 0;
}

long CxImage::Stretch(HDC hdc, const RECT& rect, DWORD dwRop)
{
    return Stretch(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dwRop);
}

HBITMAP CxImage::MakeBitmap(HDC hdc)
{
    if (!IsValid())
        return nullptr;
    // The alpha is kept here, unlike in Stretch, so transparent parts survive in the bitmap. The
    // caller owns the returned handle and frees it with DeleteObject.
    CSurface copy = CopyOf(m_pixels, m_width, m_height, false);
    if (!copy.IsValid())
        return nullptr;
    auto* bitmap = new CBitmap;
    bitmap->CreateFromSurface(copy);
    bitmap = AdoptByHandle(bitmap);
    return bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr;
}

bool CxImage::CreateFromHBITMAP(HBITMAP hbmp, HPALETTE hpal)
{
    CBitmap* bitmap = CBitmap::FromHandle(hbmp);
    if (!bitmap)
        return false;
    const CSurface& picture = bitmap->Surface();
    if (!picture.IsValid())
        return false;
    const long w = picture.Width(), h = picture.Height();
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (long y = 0; y < h; ++y) {
        // Rows are fetched one at a time, since the surface may pad them, and packed without gaps
        // as the other methods expect.
        const uint32_t* row = picture.Row(static_cast<int>(y));
        std::copy(row, row + w, pixels.data() + static_cast<size_t>(y) * w);
    }
    // The type and pixels are set at the end, so the early returns leave the image as it was.
    m_type = CXIMAGE_FORMAT_BMP;
    Assign(w, h, std::move(pixels));
    return true;
}

namespace {

// The platform's picture files (a list view's background) decode as the image class does.
bool DecodePictureFile(const char* path, CSurface* out)
{
    CxImage image;
    if (!image.Load(path) || !image.IsValid())
        return false;
    HBITMAP made = image.MakeBitmap(nullptr);
    CBitmap* bitmap = made ? CBitmap::FromHandle(made) : nullptr;
    // The picture is cloned before the handle is deleted below, so the result does not depend on
    // the temporary bitmap.
    if (bitmap)
        *out = bitmap->Surface().Clone();
    if (made)
        ::DeleteObject(made);
    return out->IsValid();
}

// Exists for its initializer, which registers the decoder during static initialization; the comma
// expression supplies the value true.
const bool g_pictureDecoder = (sarvo::gfx::SetPictureDecoder(&DecodePictureFile), true);

}  // namespace
