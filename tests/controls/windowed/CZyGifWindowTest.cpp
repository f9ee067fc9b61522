/*
 * Plays GIF and still pictures in CZyGif widgets on the headless backend and checks which frame is
 * on screen at given moments. The fixture writes its pictures to the scratch directory before each
 * test and puts the clock on manual, so frames change when a test advances it. Tests then show a
 * host, call Start, Stop or LoadGif directly or through script, and compare pixels with the frame
 * due at that time. The three-frame picture repeats every 800 ms, which the expected times are
 * built on.
 */
#include "controls/CZyGif.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/gfx/CSurface.h"
#include "platform/sys/SystemMetrics.h"
#include "support/GifBytes.h"

namespace {

using namespace controltest;
using sarvo::test::GifBytes;
using sarvo::test::GifFrame;
namespace headless = sarvo::headless;

const COLORREF kRed = RGB(220, 20, 20);
const COLORREF kGreen = RGB(20, 200, 20);
const COLORREF kBlue = RGB(20, 20, 220);

// Binary mode matters: newline translation would alter the picture bytes on some platforms.
void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream(Scratch() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class GifOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Delays 0, 20 and 50: shown for 100, 200 and 500 ms. Red everywhere
        // (kept), green in the middle (cleared), blue top-left (restored).
        WriteFile("three.gif", GifBytes(20, 20, {kRed, kGreen, kBlue},
                                        {GifFrame::Filled(0, 0, 20, 20, 0, 0, 1),
                                         GifFrame::Filled(5, 5, 10, 10, 1, 20, 2),
                                         GifFrame::Filled(0, 0, 10, 10, 2, 50, 3)}));
        WriteFile("one.gif", GifBytes(6, 4, {kBlue}, {GifFrame::Filled(0, 0, 6, 4, 0)}));
        CSurface png(8, 6);
        // Opaque ARGB; it comes back as RGB(0x10, 0x20, 0x30) in the test of still pictures.
        png.Fill(0xFF102030);
        ASSERT_TRUE(png.SavePng((Scratch() + "/still.png").c_str()));
        // A valid signature followed by too few bytes for the header, so loading has to fail after
        // the signature has matched.
        WriteFile("junk.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3});
        headless::UseManualClock(true);
    }
    void TearDown() override { headless::UseManualClock(false); }

    static COLORREF At(CZyGif& g, int x, int y) { return PixelOf(g.GetSafeHwnd(), x, y); }
    // The colour of a widget that has not drawn yet; back is the colour of an area a frame has
    // cleared. Both are the button face here, named apart for what they check.
    const COLORREF neutral = GetSysColor(COLOR_BTNFACE);
    const COLORREF back = GetSysColor(COLOR_BTNFACE);
};

TEST_F(GifOnWindow, FramesShowForTheirDelaysThroughTheirDisposals)
{
    HostWindow host;
    auto* gif = host.Add<CZyGif>({{"left", "10"}, {"top", "10"}, {"image", "three.gif"}});
    host.Show();
    EXPECT_EQ(gif->width, 20);
    EXPECT_EQ(gif->height, 20);
    EXPECT_EQ(At(*gif, 1, 1), neutral) << "nothing before Start";
    // Time passing without Start must not begin the play.
    headless::AdvanceClock(500);
    EXPECT_EQ(At(*gif, 1, 1), neutral);

    gif->Start();
    headless::Pump();
    // The points are chosen by frame area: (1, 1) is outside green but inside blue, (7, 7) is in
    // both, and (12, 12) is in green only. At 300 ms green is cleared and blue covers the first 10
    // by 10 pixels, so (12, 12) shows the background.
    struct Case {
        uint64_t at;  // ms after Start
        COLORREF corner, middle, lower;  // (1, 1), (7, 7), (12, 12)
    } const cases[] = {
        {0, kRed, kRed, kRed},       // frame 0, drawn before Start returned
        {99, kRed, kRed, kRed},
        {100, kRed, kGreen, kGreen}, // frame 1
        {299, kRed, kGreen, kGreen},
        {300, kBlue, kBlue, back},   // frame 1 cleared, frame 2
        {799, kBlue, kBlue, back},
        {800, kRed, kRed, kRed},     // restored, then cleared and frame 0 again
        {900, kRed, kGreen, kGreen},
    };
    uint64_t now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The clock moves by the difference between cases; the step from 99 to 100 is a single
        // millisecond and pins the exact moment of the change.
        headless::AdvanceClock(c.at - now);
        now = c.at;
        EXPECT_EQ(At(*gif, 1, 1), c.corner);
        EXPECT_EQ(At(*gif, 7, 7), c.middle);
        EXPECT_EQ(At(*gif, 12, 12), c.lower);
    }
}

TEST_F(GifOnWindow, StopHaltsAtOnceAndStartPlaysOnceFromTheFirstFrame)
{
    HostWindow host;
    auto* gif = host.Add<CZyGif>({{"id", "anim"}, {"left", "10"}, {"top", "10"}, {"image", "three.gif"}});
    host.Show(true);
    Eval("host.anim.Start(); host.anim.Start()");
    EXPECT_TRUE(gif->IsPlaying());
    headless::AdvanceClock(100);
    EXPECT_EQ(At(*gif, 7, 7), kGreen) << "a second Start is no second player";
    headless::AdvanceClock(200);
    EXPECT_EQ(At(*gif, 1, 1), kBlue);

    Eval("host.anim.Stop()");
    EXPECT_FALSE(gif->IsPlaying());
    // More than two full rounds of 800 ms, so a player still running would have moved on.
    headless::AdvanceClock(2000);
    EXPECT_EQ(At(*gif, 1, 1), kBlue);
    EXPECT_EQ(gif->currentFrame, 2u);

    Eval("host.anim.Start()");
    headless::Pump();
    EXPECT_EQ(gif->currentFrame, 0u);
    // This pixel was background in frame 2, so red shows that the first frame was really drawn
    // again.
    EXPECT_EQ(At(*gif, 12, 12), kRed);
    headless::AdvanceClock(100);
    EXPECT_EQ(At(*gif, 7, 7), kGreen);
}

TEST_F(GifOnWindow, StillPicturesAreDrawnOnceAtStart)
{
    HostWindow host;
    auto* one = host.Add<CZyGif>({{"left", "10"}, {"top", "10"}, {"image", "one.gif"}});
    auto* png = host.Add<CZyGif>({{"left", "10"}, {"top", "40"}, {"image", "still.png"}});
    host.Show();
    EXPECT_EQ(png->width, 8);
    EXPECT_EQ(png->height, 6);
    for (CZyGif* g : {one, png}) {
        EXPECT_EQ(At(*g, 1, 1), neutral);
        // A single frame leaves nothing to time, so Start draws it without a player running.
        g->Start();
        EXPECT_FALSE(g->IsPlaying());
    }
    headless::Pump();
    // The last pixel of each picture, 6 by 4 and 8 by 6, shows that it was drawn in full.
    EXPECT_EQ(At(*one, 5, 3), kBlue);
    EXPECT_EQ(At(*png, 7, 5), RGB(0x10, 0x20, 0x30));
}

TEST_F(GifOnWindow, LoadGifFromScriptsAndBadFiles)
{
    HostWindow host;
    auto* gif = host.Add<CZyGif>({{"id", "anim"}, {"left", "10"}, {"top", "10"}, {"image", "missing.gif"}});
    host.Show(true);
    EXPECT_FALSE(gif->picture.IsLoaded());
    EXPECT_EQ(gif->width, CZyGif::kDefaultWidth) << "a picture that does not load gives no size";
    EXPECT_EQ(At(*gif, 50, 50), neutral);

    struct Case {
        const char* call;
        const char* result;
        bool loaded;
    } const cases[] = {
        {"host.anim.LoadGif('three.gif')", "true", true},
        {"host.anim.LoadGif('junk.gif')", "false", false},
        {"host.anim.LoadGif('one.gif')", "true", true},
        {"host.anim.LoadGif('nowhere/none.gif')", "false", false},
        {"host.anim.LoadGif()", "undefined", false},
    };
    // The cases build on each other. A failed load drops the picture before it, while the call
    // without arguments changes nothing and finds none because the previous load failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Eval("String(" + std::string(c.call) + ")"), c.result);
        EXPECT_EQ(gif->picture.IsLoaded(), c.loaded);
    }
    // An absolute path is taken as it is; the widget takes the picture's size.
    EXPECT_EQ(Eval("String(host.anim.LoadGif('" + Scratch() + "/three.gif'))"), "true");
    EXPECT_EQ(gif->width, 20);
    CRect r;
    gif->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 20);
    Eval("host.anim.Start()");
    EXPECT_TRUE(gif->IsPlaying());
    // Loading again stops the player first.
    EXPECT_EQ(Eval("String(host.anim.LoadGif('three.gif', 1))"), "undefined");
    // The call with two arguments was ignored, so it did not stop the player either.
    EXPECT_TRUE(gif->IsPlaying());
    EXPECT_EQ(Eval("String(host.anim.LoadGif('one.gif'))"), "true");
    EXPECT_FALSE(gif->IsPlaying());
    EXPECT_EQ(Eval("var made = new JSGif(); made.Start(); made.Stop(); String(made.LoadGif('one.gif'))"),
              "undefined");
}

TEST_F(GifOnWindow, DestroyingAPlayingPictureEndsItsPlay)
{
    HostWindow host;
    auto* gif = host.Add<CZyGif>({{"left", "10"}, {"top", "10"}, {"image", "three.gif"}});
    host.Show();
    gif->Start();
    // 150 ms falls within frame 1, so the next change is still due when the widget is deleted.
    headless::AdvanceClock(150);
    host.Window().DeleteChild(0);
    // Passes the times at which further frames were due; the play must not reach the deleted
    // widget.
    headless::AdvanceClock(2000);
    EXPECT_EQ(host.Window().GetChildCount(), 0);
}

}  // namespace
