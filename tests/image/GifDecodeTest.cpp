// The image class's GIF frames against giflib's own line decoder, on files
// written by giflib's encoder: real LZW with growing code widths, a full
// table, every palette size, interlacing, and every cut of such a file.

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "window/CxImage.h"

namespace {

// A frame to encode: pixels holds width * height palette indices in row order from the top, even
// when interlace is set, since Encode does the reordering. An index has to be below 1 << bits of
// the palette given to Encode.
struct Image {
    int left, top, width, height;
    bool interlace;
    std::vector<uint8_t> pixels;
};

// giflib's output callback. UserData is the vector whose address Encode passed to EGifOpen, so
// that vector must stay alive until EGifCloseFile. Returning the full length tells giflib that
// nothing was cut short.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// A GIF of the images with a global palette of 1 << bits colours.
std::vector<uint8_t> Encode(int width, int height, int bits, const std::vector<Image>& images)
{
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    EXPECT_NE(gif, nullptr);
    if (!gif)
        return out;
    std::vector<GifColorType> colours(size_t(1) << bits);
    // Red equals the palette index, which is what lets DecodedIndices turn a decoded colour back
    // into an index. With at most 256 entries red cannot wrap; blue may, as entry 37 gives 259,
    // stored as 3.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                                  static_cast<GifByteType>(i * 7)};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    // The version is written along with the screen descriptor, so it has to be chosen before that
    // call.
    EGifSetGifVersion(gif, true);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, bits, 0, map), GIF_OK);
    for (const Image& image : images) {
        // Without a local colour map the frames use the global palette and the descriptor stays 10
        // bytes long, a length the damage test's offsets count on.
        EXPECT_EQ(EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlace, nullptr),
                  GIF_OK);
        // The encoder takes the rows in the order they are stored.
        std::vector<int> rows;
        if (image.interlace) {
            // Four passes visit each row once: 11 rows are stored as 0, 8, then 4, then 2, 6, 10,
            // then 1, 3, 5, 7, 9.
            const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < image.height; y += step[pass])
                    rows.push_back(y);
        } else {
            for (int y = 0; y < image.height; ++y)
                rows.push_back(y);
        }
        for (int y : rows) {
            // EGifPutLine takes a pointer to non-const pixels, so it gets a copy of the row and
            // the caller's image stays as it was for the later comparison.
            std::vector<GifPixelType> line(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width,
                                           image.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * image.width);
            EXPECT_EQ(EGifPutLine(gif, line.data(), image.width), GIF_OK);
        }
    }
    // Closing writes the trailer through the callback, so out is complete only after this call.
    // giflib made its own copy of the colour map, which leaves ours to be freed here.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// The first size bytes of a borrowed buffer and the read position in them. at never passes size,
// so size - at cannot wrap.
struct Source {
    const std::vector<uint8_t>* bytes;
    size_t size;
    size_t at;
};

// Hands out what is left at most: with 10 bytes to go, a request for 16 gets 10 and the next one
// gets 0. giflib takes a short count as a read error, which is how a cut file shows up in
// ReferenceFrames.
int ReadFromSource(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* src = static_cast<Source*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(length), src->size - src->at);
    std::memcpy(buffer, src->bytes->data() + src->at, n);
    src->at += n;
    return static_cast<int>(n);
}

struct Read {
    int left, top, width, height;
    std::vector<uint8_t> pixels;  // palette indices in row order
    size_t end;                   // the offset after the frame's data
};

// The frames giflib's line decoder reads whole from the first size bytes;
// reading stops at the first damaged frame (or one of an unusual size).
std::vector<Read> ReferenceFrames(const std::vector<uint8_t>& bytes, size_t size)
{
    std::vector<Read> frames;
    Source src{&bytes, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, ReadFromSource, &error);
    if (!gif)
        return frames;
    for (bool done = false; !done;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            done = DGifGetExtension(gif, &code, &block) == GIF_ERROR;
            // A null block marks the end of the extension. The contents are skipped, and the
            // continue below tests done again, so a failed read ends the outer loop.
            while (block && !done)
                done = DGifGetExtensionNext(gif, &block) == GIF_ERROR;
            continue;
        }
        // The trailer also leaves the loop here, being neither an extension nor an image.
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR)
            break;
        const int w = gif->Image.Width, h = gif->Image.Height;
        // The product is taken in 64 bits because a descriptor may claim 65535 x 65535, which
        // overflows an int. The limit also keeps a damaged size from causing a huge allocation.
        if (w <= 0 || h <= 0 || int64_t(w) * h > (1 << 20))
            break;
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
        std::vector<int> rows;
        if (gif->Image.Interlace) {
            const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < h; y += step[pass])
                    rows.push_back(y);
        } else {
            for (int y = 0; y < h; ++y)
                rows.push_back(y);
        }
        // Lines arrive in stored order and go straight to row y, which undoes the interlacing. The
        // break leaves only this loop; done then keeps the partial frame out and ends the outer
        // one.
        for (int y : rows)
            if (DGifGetLine(gif, pixels.data() + static_cast<size_t>(y) * w, w) == GIF_ERROR) {
                done = true;
                break;
            }
        // With the last row giflib also reads on to the block terminator, and fails if it is cut
        // off. src.at is therefore the offset just past the frame's data.
        if (!done)
            frames.push_back({gif->Image.Left, gif->Image.Top, w, h, std::move(pixels), src.at});
    }
    DGifCloseFile(gif, &error);
    return frames;
}

// The palette index of each pixel of frame index, through the colours Encode gives.
std::vector<uint8_t> DecodedIndices(const CxImage& image, long index)
{
    CxImage frame;
    CxImageFrameInfo info;
    // A frame that cannot be fetched gives an empty vector, which no expected frame equals, as
    // they have at least one pixel.
    if (!image.GetFrame(index, &frame, &info))
        return {};
    std::vector<uint8_t> out;
    for (long y = 0; y < info.height; ++y)
        for (long x = 0; x < info.width; ++x)
            out.push_back(frame.GetPixelColor(x, y).rgbRed);
    return out;
}

// Pixels with runs and repeats, so that strings grow long and the table fills.
std::vector<uint8_t> Pixels(std::mt19937& random, size_t count, int bits, int runs)
{
    std::vector<uint8_t> out;
    std::uniform_int_distribution<int> colour(0, (1 << bits) - 1), run(1, runs);
    while (out.size() < count) {
        const uint8_t c = static_cast<uint8_t>(colour(random));
        // The second condition cuts the last run, so exactly count pixels come out. Neighbouring
        // runs may draw the same colour, so a stretch can be longer than runs.
        for (int n = run(random); n > 0 && out.size() < count; --n)
            out.push_back(c);
    }
    return out;
}

TEST(GifDecode, FramesMatchGiflibForEveryPaletteSizeAndInterlacing)
{
    // The seed fixes the generator's sequence, but std::uniform_int_distribution may map it
    // differently in another standard library, so the pixels are repeatable only within one.
    std::mt19937 random(12);
    for (int bits = 1; bits <= 8; ++bits) {
        // Runs of 1 give near noise: at 8 bits the 10800 pixels of the first frame need far more
        // codes than the 4096-entry table holds. Runs up to 40 give long strings instead.
        for (int runs : {1, 3, 40}) {
            SCOPED_TRACE(::testing::Message() << "bits " << bits << ", runs " << runs);
            std::vector<Image> images = {
                {0, 0, 120, 90, false, Pixels(random, 120 * 90, bits, runs)},
                {7, 5, 61, 37, true, Pixels(random, 61 * 37, bits, runs)},
                {0, 0, 1, 1, false, Pixels(random, 1, bits, runs)},
                {3, 2, 13, 11, true, Pixels(random, 13 * 11, bits, runs)},
            };
            const std::vector<uint8_t> bytes = Encode(120, 90, bits, images);
            const auto want = ReferenceFrames(bytes, bytes.size());
            ASSERT_EQ(want.size(), images.size());
            CxImage image;
            ASSERT_TRUE(image.Decode(bytes.data(), bytes.size(), CXIMAGE_FORMAT_GIF));
            ASSERT_EQ(image.GetNumFrames(), static_cast<long>(images.size()));
            for (size_t i = 0; i < images.size(); ++i) {
                // giflib's own reading is held against the input as well, so a fault in Encode or
                // ReferenceFrames shows apart from one in CxImage.
                EXPECT_EQ(want[i].pixels, images[i].pixels) << "giflib, frame " << i;
                EXPECT_EQ(DecodedIndices(image, static_cast<long>(i)), images[i].pixels) << "frame " << i;
            }
        }
    }
}

TEST(GifDecode, EveryCutKeepsTheFramesGiflibReadsWhole)
{
    std::mt19937 random(7);
    std::vector<Image> images;
    // Frame i is moved by i and is i smaller both ways, so its right and bottom edges stay on the
    // 40 x 30 screen's. The middle frame is interlaced.
    for (int i = 0; i < 3; ++i)
        images.push_back({i, i, 40 - i, 30 - i, i == 1, Pixels(random, static_cast<size_t>(40 - i) * (30 - i), 5, 4)});
    const std::vector<uint8_t> bytes = Encode(40, 30, 5, images);
    for (size_t size = 0; size <= bytes.size(); ++size) {
        SCOPED_TRACE(size);
        const auto want = ReferenceFrames(bytes, size);
        CxImage image;
        const bool decoded = image.Decode(bytes.data(), size, CXIMAGE_FORMAT_GIF);
        // With no whole frame Decode has to fail and leave a frame count of 0; with one or more it
        // has to succeed, even if the trailer or a later frame is cut off.
        ASSERT_EQ(decoded, !want.empty());
        ASSERT_EQ(image.GetNumFrames(), static_cast<long>(want.size()));
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(DecodedIndices(image, static_cast<long>(i)), want[i].pixels) << "frame " << i;
    }
}

// giflib shows some codes that were never defined as made-up pixels; here
// they are damage. Either way the frames before the damaged one stay whole.
TEST(GifDecode, DamagedImageDataKeepsTheFramesBeforeIt)
{
    std::mt19937 random(3);
    std::vector<Image> images;
    for (int i = 0; i < 4; ++i)
        images.push_back({0, 0, 32, 24, false, Pixels(random, 32 * 24, 4, 3)});
    const std::vector<uint8_t> clean = Encode(32, 24, 4, images);
    const auto frames = ReferenceFrames(clean, clean.size());
    ASSERT_EQ(frames.size(), images.size());
    std::uniform_int_distribution<int> value(0, 255);
    size_t lost = 0;
    // For frame 0, 13 + 48 + 10 + 2 = 73: header and screen descriptor, 16 colours, image
    // descriptor, then the code size and the first block's length byte. Later length bytes and the
    // terminator lie inside the damaged range.
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        // From the first data byte after the descriptor and code size (frame
        // 0's also follow the header and the palette) to the end of its data.
        const size_t from = (frame ? frames[frame - 1].end : 13 + 3 * 16) + 10 + 2;
        for (size_t at = from; at < frames[frame].end; ++at) {
            std::vector<uint8_t> bytes = clean;
            // The random value may equal the old one; the file is then undamaged and simply
            // decodes whole.
            bytes[at] = static_cast<uint8_t>(value(random));
            SCOPED_TRACE(::testing::Message() << "byte " << at << " = " << int(bytes[at]));
            CxImage image;
            if (!image.Decode(bytes.data(), bytes.size(), CXIMAGE_FORMAT_GIF)) {
                ASSERT_EQ(frame, 0u) << "only damage in the first frame fails the picture";
                ++lost;
                continue;
            }
            // The damaged frame may still decode, to other pixels, and later ones may or may not
            // survive, so only the frames before it are compared.
            ASSERT_GE(image.GetNumFrames(), static_cast<long>(frame));
            lost += images.size() - static_cast<size_t>(image.GetNumFrames());
            for (size_t i = 0; i < frame; ++i)
                ASSERT_EQ(DecodedIndices(image, static_cast<long>(i)), images[i].pixels) << "frame " << i;
        }
    }
    // If no damage ever cost a frame, the loop above would have proved nothing about damaged data.
    EXPECT_GT(lost, 0u);
}

}  // namespace
