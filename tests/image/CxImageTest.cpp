/*
 * Loads fixture pictures and pictures made on the spot, and compares size, type and single pixels
 * with known values. A parameterised suite puts every listed format through the same decoding and
 * truncation checks, and separate tests cover refusal, streams, animation, cropping, thumbnails
 * and copying. What an operation leaves behind when it fails matters as much as its result: a
 * failed load empties the image, while a failed crop leaves its destination alone. Most expected
 * pixels come from kRef, a table of 5 x 3 colours indexed row first, or are worked out from a
 * pattern that encodes the position.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "window/CxImage.h"
#include "window/CxIOFile.h"
#include "window/CxMemFile.h"
#include "ImageTestUtil.h"
#include "../support/PictureFiles.h"
#include "../support/ScratchDir.h"

namespace {

using namespace imagetest;

// One fixture and the ways its pixels may differ from the reference table; the flags select the
// checks in the decoding test.
struct FormatCase {
    const char* file;
    DWORD type;
    bool alpha;   // row 2 holds a clear and a half-covered pixel
    bool rleRow;  // pixel (1, 0) repeats red
};

// The test framework finds this by argument type and prints the file name in its messages instead
// of raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }

// A new row gets both parameterised tests, and its file name must stay unique once punctuation has
// become underscores.
const FormatCase kFormats[] = {
    {"ref24.bmp", CXIMAGE_FORMAT_BMP, false, false},
    {"ref8.bmp", CXIMAGE_FORMAT_BMP, false, false},
    {"ref-alpha.png", CXIMAGE_FORMAT_PNG, true, false},
    {"ref.gif", CXIMAGE_FORMAT_GIF, false, false},
    {"ref32.ico", CXIMAGE_FORMAT_ICO, true, false},
    {"ref24.tga", CXIMAGE_FORMAT_TGA, false, false},
    {"ref32-rle.tga", CXIMAGE_FORMAT_TGA, true, true},
    {"ref.tif", CXIMAGE_FORMAT_TIF, false, false},
    {"ref.ppm", CXIMAGE_FORMAT_PNM, false, false},
};

class ImageFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ImageFormat, DecodesTheReferencePictureWithDetectionAndWithItsCode)
{
    const FormatCase& fc = GetParam();
    // Each file is decoded twice, first with its format detected from the data and then with its
    // code given. Both must report the real format afterwards, so the unknown code never remains
    // as the type.
    for (DWORD type : {DWORD(CXIMAGE_FORMAT_UNKNOWN), fc.type}) {
        SCOPED_TRACE(std::string(fc.file) + " as type " + std::to_string(type));
        CxImage img;
        ASSERT_TRUE(img.Load(Fixture(fc.file).c_str(), type));
        ASSERT_TRUE(img.IsValid());
        EXPECT_EQ(img.GetType(), fc.type);
        EXPECT_EQ(img.GetWidth(), 5u);
        EXPECT_EQ(img.GetHeight(), 3u);
        // Corners and inner pixels catch flipped, mirrored and mis-padded rows.
        for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {4, 0}, {0, 1}, {1, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}})
            EXPECT_TRUE(PixelIs(img, x, y, kRef[y][x]));
        // The run-length file has red here too, so its first row really contains a run.
        EXPECT_TRUE(PixelIs(img, 1, 0, fc.rleRow ? kRef[0][0] : kRef[0][1]));
        if (fc.alpha) {
            // Only the alpha of the clear pixel is compared, as its colour does not show and is
            // not fixed here.
            EXPECT_EQ(img.GetPixelColor(0, 2).rgbReserved, 0);
            EXPECT_TRUE(PixelIs(img, 1, 2, {100, 100, 100, 128}, 1));
        } else {
            EXPECT_TRUE(PixelIs(img, 0, 2, kRef[2][0]));
        }
        // The last pixel of the GIF uses the transparent index, so it has no reference colour to
        // compare with.
        if (fc.type == CXIMAGE_FORMAT_GIF)
            EXPECT_EQ(img.GetPixelColor(4, 2).rgbReserved, 0) << "transparent index";
        else
            EXPECT_TRUE(PixelIs(img, 4, 2, kRef[2][4]));
    }
}

TEST_P(ImageFormat, TruncatedDataIsInvalid)
{
    const std::vector<BYTE> bytes = ReadBytes(Fixture(GetParam().file));
    // More than 20 bytes keeps the half-length cut above 10, apart from the fixed cuts at 0, 1 and
    // 8.
    ASSERT_GT(bytes.size(), 20u);
    // The cuts range from no data through a bare beginning to a picture that stops halfway.
    // Neither detection nor the explicit code may turn them into a partly filled image.
    for (size_t cut : {size_t(0), size_t(1), size_t(8), bytes.size() / 2}) {
        SCOPED_TRACE(cut);
        CxImage img;
        EXPECT_FALSE(img.Decode(bytes.data(), cut, CXIMAGE_FORMAT_UNKNOWN));
        EXPECT_FALSE(img.IsValid());
        EXPECT_FALSE(img.Decode(bytes.data(), cut, GetParam().type));
        EXPECT_FALSE(img.IsValid());
        EXPECT_EQ(img.GetWidth(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ImageFormat, ::testing::ValuesIn(kFormats),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // ref-alpha.png becomes ref_alpha_png.
                             std::string name = info.param.file;
                             // The cast below matters because isalnum is undefined for negative
                             // values, which a plain char can have.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(CxImage, JpegAndGreyPnmDecode)
{
    CxImage jpg;
    ASSERT_TRUE(jpg.Load(Fixture("red-blue.jpg").c_str(), CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_EQ(jpg.GetType(), DWORD(CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(jpg.GetWidth(), 16u);
    EXPECT_EQ(jpg.GetHeight(), 8u);
    // JPEG is lossy, hence the tolerance of 8 and sample points well inside the red and the blue
    // half.
    EXPECT_TRUE(PixelIs(jpg, 3, 4, {255, 0, 0, 255}, 8));
    EXPECT_TRUE(PixelIs(jpg, 12, 4, {0, 0, 255, 255}, 8));

    CxImage pgm;
    ASSERT_TRUE(pgm.Load(Fixture("ref.pgm").c_str(), CXIMAGE_FORMAT_PNM));
    // One grey sample fills all three colour channels, with full alpha.
    EXPECT_TRUE(PixelIs(pgm, 0, 0, {85, 85, 85, 255}));
    EXPECT_TRUE(PixelIs(pgm, 4, 2, {127, 127, 127, 255}));
}

TEST(CxImage, MissingUndecodableOrMislabelledFilesStayInvalid)
{
    // One image serves all the attempts, so nothing may remain in it from any of them.
    CxImage img;
    EXPECT_FALSE(img.Load(Fixture("no-such-file.png").c_str()));
    EXPECT_FALSE(img.Load(""));
    EXPECT_FALSE(img.Load(nullptr));
    EXPECT_FALSE(img.Load(Fixture("").c_str()));  // a directory
    EXPECT_FALSE(img.Load(Fixture("make_fixtures.py").c_str()));
    EXPECT_FALSE(img.IsValid());

    // A format code names the decoder: PNG bytes are not a bitmap, and formats
    // without a decoder here never load.
    for (DWORD type : {DWORD(CXIMAGE_FORMAT_BMP), DWORD(CXIMAGE_FORMAT_GIF), DWORD(CXIMAGE_FORMAT_PCX),
                       DWORD(CXIMAGE_FORMAT_WBMP), DWORD(CXIMAGE_FORMAT_WMF), DWORD(CXIMAGE_FORMAT_JP2),
                       DWORD(CXIMAGE_FORMAT_JPC), DWORD(CXIMAGE_FORMAT_PGX), DWORD(CXIMAGE_FORMAT_RAS), 16u}) {
        // The file itself is a good PNG that loads elsewhere, so only the code given can make it
        // fail.
        EXPECT_FALSE(img.Load(Fixture("ref-alpha.png").c_str(), type)) << type;
        EXPECT_FALSE(img.IsValid());
    }
    const BYTE pcx[] = {0x0A, 5, 1, 8, 0, 0, 0, 0, 4, 0, 2, 0, 72, 0, 72, 0};
    // With the type left open these bytes find no decoder either, and a null pointer is refused
    // whatever length comes with it.
    EXPECT_FALSE(img.Decode(pcx, sizeof pcx, CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_FALSE(img.Decode(nullptr, 10, CXIMAGE_FORMAT_UNKNOWN));
}

TEST(CxImage, PicturesTooWideToPaintAreRefused)
{
    // 32768 x 1 is one column more than a drawing surface can hold.
    std::string ppm = "P6\n32768 1\n255\n" + std::string(32768 * 3, '\x7f');
    // The pixel data is complete in both pictures, so the width alone decides: 32768 fails and
    // 32767 passes.
    CxImage img;
    EXPECT_FALSE(img.Decode(reinterpret_cast<const BYTE*>(ppm.data()), ppm.size(), CXIMAGE_FORMAT_UNKNOWN));
    ppm = "P6\n32767 1\n255\n" + std::string(32767 * 3, '\x7f');
    EXPECT_TRUE(img.Decode(reinterpret_cast<const BYTE*>(ppm.data()), ppm.size(), CXIMAGE_FORMAT_UNKNOWN));

    // A GIF whose logical screen is too wide for its 5 x 3 frame to be shown.
    std::vector<BYTE> gif = ReadBytes(Fixture("ref.gif"));
    // Bytes 6 and 7 of a GIF hold the width of the logical screen, low byte first, so 00 80 reads
    // as 0x8000.
    gif[6] = 0x00;
    gif[7] = 0x80;  // 32768
    EXPECT_FALSE(img.Decode(gif.data(), gif.size(), CXIMAGE_FORMAT_GIF));
}

TEST(CxImage, FailedLoadReplacesThePreviousPicture)
{
    CxImage img;
    ASSERT_TRUE(img.Load(Fixture("ref24.bmp").c_str()));
    // The old picture does not survive a failed load, so a caller who wants to keep it must load
    // into another image.
    EXPECT_FALSE(img.Load(Fixture("missing.bmp").c_str()));
    EXPECT_FALSE(img.IsValid());
    EXPECT_EQ(img.GetHeight(), 0u);
    EXPECT_EQ(img.GetBits(), nullptr);
}

TEST(CxImage, PathsWithBackslashesLoad)
{
    std::string path = Fixture("ref.ppm");
    for (char& c : path)
        if (c == '/')
            c = '\\';
    // The loop has turned the leading slash as well; this line relies on the fixture path starting
    // with one.
    path[0] = '/';  // keep it absolute
    CxImage img;
    EXPECT_TRUE(img.Load(path.c_str()));
    EXPECT_EQ(img.GetWidth(), 5u);
}

TEST(CxImage, DecodesFromTheRestOfAStream)
{
    const std::vector<BYTE> png = ReadBytes(Fixture("ref-alpha.png"));
    CxMemFile mem;
    mem.Write("junk", 1, 4);
    mem.Write(png.data(), 1, png.size());
    // Decoding starts at the current position, not at the start of the stream. After the writes
    // that position is the end, so it is moved to just behind the four junk bytes.
    mem.Seek(4, SEEK_SET);
    CxImage img;
    ASSERT_TRUE(img.Decode(&mem, CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_TRUE(PixelIs(img, 2, 0, kRef[0][2]));

    FILE* fp = fopen(Fixture("ref.tif").c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    {
        // The wrapper must be gone before fclose below, which would fail or do worse if the
        // wrapper had closed the stream too.
        CxIOFile file(fp);
        CxImage tif;
        EXPECT_TRUE(tif.Decode(&file, CXIMAGE_FORMAT_TIF));
        EXPECT_TRUE(PixelIs(tif, 1, 1, kRef[1][1]));
    }
    EXPECT_EQ(fclose(fp), 0) << "a stream handed to CxIOFile stays open";
    // The cast selects the overload that takes a stream.
    EXPECT_FALSE(img.Decode(static_cast<CxFile*>(nullptr), CXIMAGE_FORMAT_UNKNOWN));
}

TEST(CxImage, AnimatedGifKeepsEveryFrame)
{
    CxImage img;
    ASSERT_TRUE(img.Load(Fixture("anim.gif").c_str(), CXIMAGE_FORMAT_GIF));
    ASSERT_EQ(img.GetNumFrames(), 3);
    // The still picture is frame 0 on the logical screen.
    EXPECT_EQ(img.GetWidth(), 8u);
    EXPECT_EQ(img.GetHeight(), 8u);
    EXPECT_TRUE(PixelIs(img, 0, 0, {255, 255, 0, 255}));
    EXPECT_TRUE(PixelIs(img, 7, 7, {255, 0, 0, 255}));

    struct Expect {
        long left, top, width, height, delay;
        int disposal;
    };
    // Frame 0 fills the 8 x 8 screen, while the others are patches: frame 1 covers x 2 to 5 and y
    // 1 to 6. GetFrame returns each patch at its own size, not composed onto the screen.
    const Expect want[] = {{0, 0, 8, 8, 10, 1}, {2, 1, 4, 6, 25, 2}, {4, 4, 3, 3, 50, 3}};
    for (long i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CxImage frame;
        CxImageFrameInfo info;
        ASSERT_TRUE(img.GetFrame(i, &frame, &info));
        EXPECT_EQ(info.left, want[i].left);
        EXPECT_EQ(info.top, want[i].top);
        EXPECT_EQ(info.width, want[i].width);
        EXPECT_EQ(info.height, want[i].height);
        EXPECT_EQ(info.delay, want[i].delay);
        EXPECT_EQ(info.disposal, want[i].disposal);
        EXPECT_EQ(frame.GetWidth(), DWORD(want[i].width));
        EXPECT_EQ(frame.GetHeight(), DWORD(want[i].height));
    }

    // Frame 1 is interlaced; row y holds palette index y % 4.
    const Rgba palette[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    // The six interlaced rows are stored in the order 0, 4, 2, 1, 3, 5. Without reordering, row 1
    // would show the data of row 4, which is red instead of green.
    CxImage f1;
    ASSERT_TRUE(img.GetFrame(1, &f1));
    for (long y = 0; y < 6; ++y)
        EXPECT_TRUE(PixelIs(f1, 3, y, palette[y % 4])) << "row " << y;

    CxImage f2;
    ASSERT_TRUE(img.GetFrame(2, &f2));
    // The centre of this 3 x 3 frame is transparent, and that must survive in the separate frame.
    EXPECT_EQ(f2.GetPixelColor(1, 1).rgbReserved, 0);
    EXPECT_TRUE(PixelIs(f2, 0, 0, palette[2]));

    // Valid indices run from 0 to 2; both neighbours are refused.
    EXPECT_FALSE(img.GetFrame(3, &f2));
    EXPECT_FALSE(img.GetFrame(-1, &f2));

    // Any other picture is its own single frame.
    CxImage bmp;
    ASSERT_TRUE(bmp.Load(Fixture("ref24.bmp").c_str()));
    EXPECT_EQ(bmp.GetNumFrames(), 1);
    CxImage copy;
    EXPECT_TRUE(bmp.GetFrame(0, &copy));
    EXPECT_TRUE(PixelIs(copy, 2, 2, kRef[2][2]));
    // An image without a picture has no frames, not one.
    EXPECT_EQ(CxImage().GetNumFrames(), 0);
}

TEST(CxImage, GifCutAfterAWholeFrameKeepsTheFramesBeforeTheDamage)
{
    const std::vector<BYTE> bytes = ReadBytes(Fixture("anim.gif"));
    // Cutting just before the trailer keeps all frames; inside frame 2's data drops it.
    CxImage img;
    ASSERT_TRUE(img.Decode(bytes.data(), bytes.size() - 1, CXIMAGE_FORMAT_GIF));
    EXPECT_EQ(img.GetNumFrames(), 3);
    // Losing a frame is not a failure as long as a whole one comes before the damage, and the
    // damaged frame is left out rather than shown in part.
    ASSERT_TRUE(img.Decode(bytes.data(), bytes.size() - 6, CXIMAGE_FORMAT_GIF));
    EXPECT_EQ(img.GetNumFrames(), 2);
}

TEST(CxImage, GetPixelColorOutsideTheImageIsZero)
{
    CxImage img;
    ASSERT_TRUE(img.Load(Fixture("ref24.bmp").c_str()));
    // One step beyond each side of the 5 x 3 picture: left, top, right and bottom.
    for (auto [x, y] : {std::pair{-1L, 0L}, {0L, -1L}, {5L, 0L}, {0L, 3L}}) {
        const RGBQUAD c = img.GetPixelColor(x, y);
        // The combined value is zero only if all four channels are.
        EXPECT_EQ(c.rgbRed | c.rgbGreen | c.rgbBlue | c.rgbReserved, 0);
    }
    // With false as the third argument the alpha is reported as 0 even for an opaque pixel, while
    // the colour is still filled in.
    EXPECT_EQ(img.GetPixelColor(0, 0, false).rgbReserved, 0);
    EXPECT_EQ(img.GetPixelColor(0, 0, false).rgbRed, 255);
}

TEST(CxImage, CropCutsOneBandIntoTheDestination)
{
    // Red is 30 times the row and green 60 times the column, so each pixel tells where it came
    // from. The largest values, 210 and 180, still fit a byte.
    CxImage strip = MakeImage(4, 8, [](int x, int y) { return Rgba{y * 30, x * 60, 7, 255}; });
    ASSERT_TRUE(strip.IsValid());

    // The second of four bands, as a button takes its normal state.
    CxImage band;
    // The arguments are left, top, right and bottom, the last two exclusive. Rows 2 and 3 are cut
    // out, so pixel (3, 1) of the band is source (3, 3), with red 90 and green 180.
    ASSERT_TRUE(strip.Crop(0, 2, 4, 4, &band));
    EXPECT_EQ(band.GetWidth(), 4u);
    EXPECT_EQ(band.GetHeight(), 2u);
    EXPECT_TRUE(PixelIs(band, 0, 0, {60, 0, 7, 255}));
    EXPECT_TRUE(PixelIs(band, 3, 1, {90, 180, 7, 255}));
    EXPECT_EQ(strip.GetHeight(), 8u) << "the source is untouched";

    // The right half through a rectangle, clamped to the picture.
    CxImage half;
    // The rectangle shrinks to columns 2 to 3 and rows 0 to 7, so (0, 7) of the result is source
    // (2, 7): red 210, green 120.
    ASSERT_TRUE(strip.Crop(RECT{2, -5, 99, 99}, &half));
    EXPECT_EQ(half.GetWidth(), 2u);
    EXPECT_EQ(half.GetHeight(), 8u);
    EXPECT_TRUE(PixelIs(half, 0, 7, {210, 120, 7, 255}));

    // Empty parts fail and leave the destination as it was.
    for (RECT r : {RECT{2, 2, 2, 5}, RECT{0, 8, 4, 12}, RECT{3, 0, 1, 8}, RECT{-4, 0, 0, 8}}) {
        // The four cases have no width, lie below the picture, have left and right swapped, or end
        // at its left edge. The band cut earlier must still be there.
        EXPECT_FALSE(strip.Crop(r, &band));
        EXPECT_EQ(band.GetHeight(), 2u);
    }

    // Without a destination the image itself is cropped.
    ASSERT_TRUE(strip.Crop(1, 1, 3, 2));
    EXPECT_EQ(strip.GetWidth(), 2u);
    EXPECT_EQ(strip.GetHeight(), 1u);
    EXPECT_TRUE(PixelIs(strip, 0, 0, {30, 60, 7, 255}));
    EXPECT_FALSE(CxImage().Crop(0, 0, 1, 1));
}

TEST(CxImage, ThumbnailShrinksToFitAndCentresOnTheCanvas)
{
    const RGBQUAD canvas = CxImage::RGBtoRGBQUAD(RGB(10, 200, 30));
    const Rgba bg{10, 200, 30, 255};

    // 40 x 20 into 10 x 10: 10 x 5 at rows 2..6, proportions kept.
    CxImage wide = MakeImage(40, 20, [](int x, int) { return x < 20 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255}; });
    CxImage thumb;
    // The tighter limit is the width: 10 / 40 is a quarter, so the height becomes 5. The 5 spare
    // rows put (10 - 5) / 2 = 2 above the picture, and rows 1 and 7 are the first ones outside it.
    ASSERT_TRUE(wide.Thumbnail(10, 10, canvas, &thumb));
    EXPECT_EQ(thumb.GetWidth(), 10u);
    EXPECT_EQ(thumb.GetHeight(), 10u);
    EXPECT_EQ(wide.GetWidth(), 40u) << "the source is untouched";
    for (long x : {0L, 5L, 9L}) {
        EXPECT_TRUE(PixelIs(thumb, x, 1, bg));
        EXPECT_TRUE(PixelIs(thumb, x, 7, bg));
    }
    EXPECT_TRUE(PixelIs(thumb, 0, 2, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(thumb, 2, 4, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(thumb, 9, 6, {0, 0, 255, 255}));

    // A tall one is limited by its height.
    CxImage tall = MakeImage(3, 30, [](int, int) { return Rgba{255, 255, 255, 255}; });
    // The factor is 10 / 30, which makes the 3 columns 1. Without a destination the image itself
    // becomes the thumbnail.
    ASSERT_TRUE(tall.Thumbnail(10, 10, canvas));
    EXPECT_EQ(tall.GetWidth(), 10u);
    // 1 x 10 at column (10 - 1) / 2.
    EXPECT_TRUE(PixelIs(tall, 3, 0, bg));
    EXPECT_TRUE(PixelIs(tall, 4, 0, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelIs(tall, 4, 9, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelIs(tall, 5, 5, bg));

    // A small picture is not enlarged; its clear pixels show the canvas.
    CxImage small;
    ASSERT_TRUE(small.Load(Fixture("ref-alpha.png").c_str()));
    // Both limits exceed 5 x 3, so the picture keeps its size and is only centred.
    ASSERT_TRUE(small.Thumbnail(9, 7, canvas));
    EXPECT_EQ(small.GetWidth(), 9u);
    EXPECT_EQ(small.GetHeight(), 7u);
    EXPECT_TRUE(PixelIs(small, 1, 1, bg));
    EXPECT_TRUE(PixelIs(small, 2, 2, kRef[0][0]));  // offset (9 - 5) / 2, (7 - 3) / 2
    EXPECT_TRUE(PixelIs(small, 6, 4, kRef[2][4]));
    EXPECT_TRUE(PixelIs(small, 2, 4, bg));           // the clear pixel
    // Grey 100 at alpha 128 gives about 50, and the canvas adds 127 / 255 of its own 10, 200 and
    // 30, which makes 55, 150 and 65.
    EXPECT_TRUE(PixelIs(small, 3, 4, {55, 150, 65, 255}, 1));  // half grey over the canvas

    // A canvas without width and an image without a picture both fail.
    EXPECT_FALSE(small.Thumbnail(0, 10, canvas));
    EXPECT_FALSE(CxImage().Thumbnail(10, 10, canvas));
}

TEST(CxImage, LoadFittingGivesThePictureAtTheThumbnailsSize)
{
    sarvo::test::TempDir scratch("fitting");
    struct Case {
        const char* type;
        int width, height, maxWidth, maxHeight;
        long wantWidth, wantHeight;
    };
    // The wanted size is the largest with the same proportions inside the limits: 1600 x 1200
    // within 100 x 100 is divided by 16, giving 100 x 75.
    const Case cases[] = {
        {"jpeg", 1600, 1200, 100, 100, 100, 75},  // decoded at its scale
        {"jpeg", 1200, 1600, 100, 100, 75, 100},
        {"png", 640, 160, 100, 100, 100, 25},     // shrunk after decoding
        {"png", 60, 40, 100, 100, 60, 40},        // never enlarged
        {"bmp", 300, 300, 0, 0, 300, 300},        // no size: the whole picture
    };
    for (const Case& c : cases) {
        // Cases of the same type share one file name, so each picture must be written and read
        // before the next case replaces it.
        const std::string path = scratch.Path(std::string("p.") + c.type);
        ASSERT_TRUE(sarvo::test::WritePicture(path, c.width, c.height, 0x2080F0, c.type)) << c.type;
        CxImage fitted;
        ASSERT_TRUE(fitted.LoadFitting(path.c_str(), 0, c.maxWidth, c.maxHeight)) << c.type;
        EXPECT_EQ(fitted.GetWidth(), static_cast<DWORD>(c.wantWidth)) << c.type << " " << c.width;
        EXPECT_EQ(fitted.GetHeight(), static_cast<DWORD>(c.wantHeight)) << c.type << " " << c.width;
        // The middle of the flat picture is checked with a tolerance of 4, which leaves room for
        // JPEG loss.
        EXPECT_TRUE(PixelIs(fitted, fitted.GetWidth() / 2, fitted.GetHeight() / 2, {0x20, 0x80, 0xF0, 255}, 4))
            << c.type;
        // The thumbnail then only places it: the same size as from the whole picture.
        CxImage whole;
        ASSERT_TRUE(whole.Load(path.c_str()));
        // The case without limits stops here, since Thumbnail refuses a zero size.
        if (c.maxWidth > 0) {
            ASSERT_TRUE(whole.Thumbnail(c.maxWidth, c.maxHeight, CxImage::RGBtoRGBQUAD(0)));
            ASSERT_TRUE(fitted.Thumbnail(c.maxWidth, c.maxHeight, CxImage::RGBtoRGBQUAD(0)));
            // First, middle and last positions are combined in both directions. For 100 x 75 on a
            // 100 x 100 canvas the picture fills rows 12 to 86, so rows 0 and 99 must be canvas
            // and row 50 picture, whichever way it was loaded.
            for (long x : {0L, static_cast<long>(c.maxWidth) / 2, static_cast<long>(c.maxWidth) - 1})
                for (long y : {0L, static_cast<long>(c.maxHeight) / 2, static_cast<long>(c.maxHeight) - 1})
                    // Picture (blue 0xF0) or canvas (black) at the same places.
                    EXPECT_EQ(fitted.GetPixelColor(x, y).rgbBlue > 0x80, whole.GetPixelColor(x, y).rgbBlue > 0x80)
                        << c.type << " at " << x << "," << y;
        }
    }
    CxImage missing;
    EXPECT_FALSE(missing.LoadFitting(scratch.Path("none.jpg").c_str(), 0, 10, 10));
    EXPECT_FALSE(missing.IsValid());
}

TEST(CxImage, CopiesAreIndependent)
{
    CxImage a;
    ASSERT_TRUE(a.Load(Fixture("anim.gif").c_str()));
    CxImage b(a);
    CxImage c;
    c = a;
    // One copy is cropped and the other destroyed before the original is checked, so storage
    // shared between them would show up there.
    ASSERT_TRUE(b.Crop(0, 0, 2, 2));
    c.Destroy();
    EXPECT_EQ(a.GetWidth(), 8u);
    EXPECT_EQ(a.GetNumFrames(), 3);
    EXPECT_TRUE(PixelIs(a, 0, 0, {255, 255, 0, 255}));
    EXPECT_EQ(b.GetWidth(), 2u);
    EXPECT_EQ(b.GetNumFrames(), 1) << "a cropped picture is no longer animated";
    EXPECT_FALSE(c.IsValid());

    CxImage& self = a;
    // Assigning an image to itself must not release the pixels before they are copied.
    a = self;
    EXPECT_EQ(a.GetWidth(), 8u);
    CxImage moved(std::move(b));
    EXPECT_EQ(moved.GetWidth(), 2u);
    // The other checks on b have to come before the move, which leaves it without a picture.
    EXPECT_FALSE(b.IsValid());
}

TEST(CxImage, DestroyFreesAndAllowsAReload)
{
    // A type given to the constructor is remembered without any picture. It does not tie a later
    // Load to that format, as the PPM below shows.
    CxImage img(CXIMAGE_FORMAT_PNG);
    EXPECT_FALSE(img.IsValid());
    EXPECT_EQ(img.GetType(), DWORD(CXIMAGE_FORMAT_PNG));
    ASSERT_TRUE(img.Load(Fixture("ref.ppm").c_str()));
    EXPECT_TRUE(img.Destroy());
    EXPECT_FALSE(img.IsValid());
    EXPECT_EQ(img.GetWidth(), 0u);
    ASSERT_TRUE(img.Load(Fixture("ref8.bmp").c_str()));
    EXPECT_TRUE(PixelIs(img, 3, 2, kRef[2][3]));
}

TEST(CxImage, ColourConversionsKeepTheChannels)
{
    // Three different values expose a swap: a COLORREF has red in its lowest byte, while an
    // RGBQUAD stores blue first.
    const RGBQUAD q = CxImage::RGBtoRGBQUAD(RGB(1, 2, 3));
    EXPECT_EQ(q.rgbRed, 1);
    EXPECT_EQ(q.rgbGreen, 2);
    EXPECT_EQ(q.rgbBlue, 3);
    EXPECT_EQ(CxImage::RGBQUADtoRGB(q), RGB(1, 2, 3));
}

} // namespace
