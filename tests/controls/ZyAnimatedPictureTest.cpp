/*
 * Feeds small GIF files, built in memory, to ZyAnimatedPicture and reads single pixels of the
 * composed image. GifFrame::Filled takes the position, the size, a palette index, a delay in
 * hundredths of a second and a disposal code. Drawing and disposing are separate calls on one
 * shared image, so a test must clear first and then draw and dispose the frames in order. Other
 * tests cover delays, clipping, transparency, still pictures and damaged data.
 */
#include "controls/ZyAnimatedPicture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/CSurface.h"
#include "support/GifBytes.h"

namespace {

using sarvo::test::GifBytes;
using sarvo::test::GifFrame;

const COLORREF kRed = RGB(220, 20, 20);
const COLORREF kGreen = RGB(20, 200, 20);
const COLORREF kBlue = RGB(20, 20, 220);
const COLORREF kBack = RGB(90, 90, 90);
// Frames name their colour by its index here: 0 red, 1 green, 2 blue.
const std::vector<COLORREF> kPalette = {kRed, kGreen, kBlue};

COLORREF At(const ZyAnimatedPicture& p, int x, int y) { return p.Image().PixelColor(x, y); }

bool Load(ZyAnimatedPicture& p, const std::vector<uint8_t>& bytes) { return p.Load(bytes.data(), bytes.size()); }

// A 20 x 20 screen: red everywhere (keep), green in the middle (clear to
// background), blue top-left (restore what was under it).
std::vector<uint8_t> ThreeFrames()
{
    return GifBytes(20, 20, kPalette,
                    {GifFrame::Filled(0, 0, 20, 20, 0, 0, 1), GifFrame::Filled(5, 5, 10, 10, 1, 20, 2),
                     GifFrame::Filled(0, 0, 10, 10, 2, 50, 3)});
}

// Walks the three frames by hand, without a timer, and probes three points after each step.
TEST(ZyAnimatedPicture, FramesAreComposedThroughTheirDisposals)
{
    ZyAnimatedPicture p;
    p.backgroundColor = kBack;
    ASSERT_TRUE(Load(p, ThreeFrames()));
    ASSERT_TRUE(p.IsAnimated());
    ASSERT_EQ(p.FrameCount(), 3u);
    EXPECT_EQ(p.Width(), 20);
    EXPECT_EQ(p.Height(), 20);

    enum Step { Draw, Dispose };
    // The steps build on each other, so the rows cannot be reordered. Point (1, 1) lies in frames
    // 0 and 2, (12, 12) in frames 0 and 1, and (7, 7) in all three. Disposing frame 1 clears 5 to
    // 14 to the background, so frame 2, covering 0 to 9, finds red at (1, 1) and background at (7,
    // 7), and its own disposal must bring both back.
    struct Case {
        Step step;
        size_t frame;
        COLORREF corner;  // (1, 1)
        COLORREF middle;  // (7, 7)
        COLORREF lower;   // (12, 12)
    } const cases[] = {
        {Draw, 0, kRed, kRed, kRed},
        {Dispose, 0, kRed, kRed, kRed},
        {Draw, 1, kRed, kGreen, kGreen},
        {Dispose, 1, kRed, kBack, kBack},
        {Draw, 2, kBlue, kBlue, kBack},
        {Dispose, 2, kRed, kBack, kBack},
    };
    p.Clear();
    EXPECT_EQ(At(p, 1, 1), kBack);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.step == Draw ? "draw " : "dispose ") << c.frame);
        if (c.step == Draw)
            p.DrawFrame(c.frame);
        else
            p.DisposeFrame(c.frame);
        EXPECT_EQ(At(p, 1, 1), c.corner);
        EXPECT_EQ(At(p, 7, 7), c.middle);
        EXPECT_EQ(At(p, 12, 12), c.lower);
    }
}

TEST(ZyAnimatedPicture, DelaysBelowFiveHundredthsShowForOneHundredMilliseconds)
{
    struct Case {
        // In hundredths of a second: 4 is below the limit and becomes 100 ms, while 5 is kept and
        // gives 5 * 10 = 50 ms. The largest 16-bit delay, 65535, must not wrap.
        int delay;
        unsigned ms;
    } const cases[] = {{0, 100}, {4, 100}, {5, 50}, {20, 200}, {65535, 655350}};
    for (const Case& c : cases) {
        ZyAnimatedPicture p;
        ASSERT_TRUE(Load(p, GifBytes(4, 4, kPalette, {GifFrame::Filled(0, 0, 4, 4, 0, c.delay),
                                                      GifFrame::Filled(0, 0, 4, 4, 1, c.delay)})));
        EXPECT_EQ(p.DelayMs(0), c.ms) << c.delay;
    }
}

TEST(ZyAnimatedPicture, FramesPartlyOutsideTheScreenAreClipped)
{
    ZyAnimatedPicture p;
    p.backgroundColor = kBack;
    ASSERT_TRUE(Load(p, GifBytes(20, 20, kPalette,
                                 {GifFrame::Filled(0, 0, 20, 20, 0), GifFrame::Filled(15, 15, 30, 30, 1, 0, 3),
                                  GifFrame::Filled(18, 2, 10, 4, 2, 0, 2)})));
    // Frame 1 would reach column 44, but the screen size decides the width.
    ASSERT_EQ(p.Width(), 20);
    p.Clear();
    p.DrawFrame(0);
    p.DrawFrame(1);
    // Of frame 1 only columns and rows 15 to 19 are on the screen, so (14, 14) stays red.
    EXPECT_EQ(At(p, 19, 19), kGreen);
    EXPECT_EQ(At(p, 14, 14), kRed);
    // Disposal 3 restores the clipped corner to the red of frame 0.
    p.DisposeFrame(1);
    EXPECT_EQ(At(p, 19, 19), kRed);
    p.DrawFrame(2);
    EXPECT_EQ(At(p, 19, 3), kBlue);
    // Disposal 2 clears only the visible columns 18 and 19; column 17 is outside the frame and
    // keeps its red.
    p.DisposeFrame(2);
    EXPECT_EQ(At(p, 19, 3), kBack);
    EXPECT_EQ(At(p, 17, 3), kRed);
}

TEST(ZyAnimatedPicture, TransparentPixelsLeaveWhatIsUnder)
{
    GifFrame holed = GifFrame::Filled(0, 0, 4, 4, 1);
    // Index 2 would be blue in the palette; declared transparent, it lets the red of frame 0 show
    // through.
    holed.transparent = 2;
    holed.pixels[5] = 2;  // (1, 1)
    ZyAnimatedPicture p;
    ASSERT_TRUE(Load(p, GifBytes(4, 4, kPalette, {GifFrame::Filled(0, 0, 4, 4, 0), holed})));
    p.Clear();
    p.DrawFrame(0);
    p.DrawFrame(1);
    EXPECT_EQ(At(p, 0, 0), kGreen);
    EXPECT_EQ(At(p, 1, 1), kRed);
}

TEST(ZyAnimatedPicture, OneFrameAndOtherFormatsAreStillPictures)
{
    ZyAnimatedPicture gif;
    ASSERT_TRUE(Load(gif, GifBytes(6, 3, kPalette, {GifFrame::Filled(0, 0, 6, 3, 2)})));
    EXPECT_FALSE(gif.IsAnimated());
    EXPECT_EQ(gif.FrameCount(), 1u);
    // Loading alone draws nothing: the image holds the neutral colour until DrawStill.
    EXPECT_EQ(At(gif, 2, 1), gif.neutralColor);
    gif.DrawStill();
    EXPECT_EQ(At(gif, 2, 1), kBlue);

    CSurface png(7, 5);
    png.Fill(0xFF102030);
    const std::string path = testing::TempDir() + "/still.png";
    ASSERT_TRUE(png.SavePng(path.c_str()));
    ZyAnimatedPicture still;
    ASSERT_TRUE(still.LoadFile(path));
    EXPECT_FALSE(still.IsAnimated());
    EXPECT_EQ(still.Width(), 7);
    EXPECT_EQ(still.Height(), 5);
    still.DrawFrame(0);
    EXPECT_EQ(At(still, 6, 4), RGB(0x10, 0x20, 0x30));
}

TEST(ZyAnimatedPicture, BadDataLoadsNothingAndDamageKeepsTheFramesBeforeIt)
{
    const std::vector<uint8_t> whole = ThreeFrames();
    // The start of each frame's image data (after its 10-byte descriptor and code size).
    std::vector<size_t> starts;
    // A 0x2C byte can also occur inside compressed data, so it counts only when a graphic control
    // extension starts exactly 8 bytes before it. The check i >= 8 keeps that look back inside the
    // buffer. The offset 11 is the 10-byte descriptor plus the code size byte.
    for (size_t i = 0; i + 1 < whole.size(); ++i)
        if (whole[i] == 0x2C && i >= 8 && whole[i - 8] == 0x21 && whole[i - 7] == 0xF9)
            starts.push_back(i + 11);
    // Asserted, since starts[0] and starts[2] are indexed below.
    ASSERT_EQ(starts.size(), 3u);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loads;
        size_t frames;
    };
    // Copies the first n bytes, leaving the whole file intact for the next cut.
    auto cut = [&](size_t n) { return std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(n)); };
    // A file is accepted once its first frame is complete. Cut 20 bytes into the third frame's
    // data, it still loads with 2 frames; cut in the first, it loads nothing.
    const Case cases[] = {
        {"empty", {}, false, 0},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}, false, 0},
        {"signature only", {'G', 'I', 'F', '8', '9', 'a'}, false, 0},
        {"first frame cut", cut(starts[0] + 20), false, 0},
        {"third frame cut", cut(starts[2] + 20), true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZyAnimatedPicture p;
        EXPECT_EQ(Load(p, c.bytes), c.loads);
        EXPECT_EQ(p.FrameCount(), c.frames);
        EXPECT_EQ(p.IsLoaded(), c.loads);
        EXPECT_EQ(p.Image().IsValid(), c.loads);
    }
    ZyAnimatedPicture missing;
    EXPECT_FALSE(missing.LoadFile(testing::TempDir() + "/no-such.gif"));
}

}  // namespace
