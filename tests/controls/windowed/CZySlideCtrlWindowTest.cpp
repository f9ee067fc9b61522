/*
 * Puts sliders on a headless host window and checks where they draw, how the mouse moves them and
 * how their script methods treat arguments. The drawing tests give the thumb, the channel and the
 * selected spans a plain colour each and find them again as boxes in client coordinates. The mouse
 * tests share a fixture whose script handlers write into one log, so that the order of the reports
 * can be compared as a string. Positions turn into pixels by a fixed rule, worked out beside the
 * expected numbers.
 */
#include "controls/CZySlideCtrl.h"

#include <gtest/gtest.h>

#include <functional>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// The pictures and the thumb are given these exact colours, so that ColourBox can tell the parts
// of a slider from one another.
const COLORREF kRed = RGB(220, 30, 30);
const COLORREF kBlue = RGB(30, 30, 220);
const COLORREF kGrey = RGB(120, 120, 120);

// The slider keeps its one-pixel static edge: client point (x, y) is window point (x + 1, y + 1).
COLORREF ClientAt(CZySlideCtrl& s, int x, int y) { return PixelOf(s.GetSafeHwnd(), x + 1, y + 1); }

RECT ClientBox(CZySlideCtrl& s, const std::function<bool(COLORREF)>& match)
{
    CRect client;
    s.GetClientRect(&client);
    // The box starts inside out and grows with each match; right and bottom are one past the last
    // pixel. Without a match the result is an empty RECT, which the tests use to show that
    // something is not drawn.
    RECT box{client.right, client.bottom, 0, 0};
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (match(ClientAt(s, x, y))) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.right > box.left ? box : RECT{};
}

RECT ColourBox(CZySlideCtrl& s, COLORREF colour)
{
    // The comparison is exact, so blended pixels at an edge do not count.
    return ClientBox(s, [colour](COLORREF p) { return p == colour; });
}

// Text ink: anything far from white in the text rows.
RECT TextBox(CZySlideCtrl& s, int rows)
{
    RECT box = ClientBox(s, [](COLORREF p) { return GetRValue(p) + GetGValue(p) + GetBValue(p) < 600; });
    EXPECT_LT(box.bottom, rows + 20);
    return box;
}

void WritePlain(const std::string& name, int w, int h, COLORREF colour)
{
    // WriteStrip stacks four bands, so h = 1 gives a picture 4 rows high. The span checks below
    // rely on that height.
    const COLORREF bands[4] = {colour, colour, colour, colour};
    WriteStrip(name, w, h, bands);
}

TEST(SliderOnWindow, CreationSetsTheRangeAndIgnoresTheRangeAttributes)
{
    HostWindow host;
    // The range attributes get values that would be noticed if they were used: the range must
    // still be 0 to 4800000 and the position 1200, which lies outside 5 to 50.
    auto* plain = host.Add<CZySlideCtrl>({{"left", "10"}, {"top", "10"}, {"pos", "1200"}, {"min", "5"}, {"max", "50"},
                                          {"selection-min", "1"}, {"selection-max", "2"}, {"ticfreq", "9"},
                                          {"label", "x"}});
    auto* upright = host.Add<CZySlideCtrl>({{"left", "10"}, {"top", "60"}, {"arrange", "VERT"}});
    // The value is case sensitive. Upper-case VERT adds one style bit, 2, and stands the slider
    // up, while vert leaves it lying.
    auto* sideways = host.Add<CZySlideCtrl>({{"left", "150"}, {"top", "60"}, {"arrange", "vert"}});
    auto* hidden = host.Add<CZySlideCtrl>({{"left", "10"}, {"top", "200"}, {"visible", "false"}});
    host.Show();

    ASSERT_TRUE(plain->HasWindow());
    EXPECT_EQ(plain->GetStyle(), 0x50000021u);
    EXPECT_EQ(upright->GetStyle(), 0x50000023u);
    EXPECT_EQ(sideways->GetStyle(), 0x50000021u);
    EXPECT_NE(plain->GetExStyle() & WS_EX_STATICEDGE, 0u);
    CRect r;
    plain->GetWindowRect(&r);
    // The default size counts the static edge, so the client area is two pixels smaller each way.
    EXPECT_EQ(r.Size(), CSize(100, 40));
    EXPECT_EQ(plain->GetRangeMin(), 0);
    EXPECT_EQ(plain->GetRangeMax(), 4800000);
    EXPECT_EQ(plain->GetPageSize(), 0);
    EXPECT_EQ(plain->GetPos(), 1200);
    EXPECT_EQ(plain->midText, "00:00:00");
    EXPECT_FALSE(hidden->IsWindowVisible());
    EXPECT_TRUE(plain->IsWindowVisible());
}

TEST(SliderOnWindow, TheThumbAndSpansSitAtTheirComputedPixels)
{
    WritePlain("channel.png", 2, 1, kGrey);  // 2 x 4
    WritePlain("sel.png", 2, 1, kRed);
    HostWindow host;
    // 228 wide with its edge: a 226-px client.
    auto* s = host.Add<CZySlideCtrl>({{"id", "trim"}, {"left", "10"}, {"top", "10"}, {"width", "228"},
                                      {"height", "40"}, {"pos", "2400000"}, {"thumb-color", "rgb(30,30,220)"},
                                      {"channel-image", "channel.png"}, {"selection-image", "sel.png"}});
    host.Show(true);
    // The slider starts with the middle text 00:00:00. It is emptied so that its letters cannot
    // cover the colours that are measured.
    Eval("host.trim.SetMidText('')");
    headless::Pump();
    CRect client;
    s->GetClientRect(&client);
    ASSERT_EQ(client.Width(), 226);

    // The drawn thumb: a 10 x 15 box whose inside is the thumb colour, left edge at 108.
    EXPECT_EQ(CRect(ColourBox(*s, kBlue)), CRect(109, 12, 117, 25));
    // A position p lies at 12 + p * (width - 24) / range. For 2400000 that is 12 + 202 / 2 = 113,
    // the centre of the thumb, so its 10-pixel box starts at 108, and a one-pixel outline leaves
    // 109 to 117 for the colour. The channel begins at 13 and ends at 213.
    EXPECT_EQ(CRect(ColourBox(*s, kGrey)).left, 13);
    EXPECT_EQ(CRect(ColourBox(*s, kGrey)).right, 213);

    Eval("host.trim.setstartpos(1200000); host.trim.setendpos(3600000)");
    headless::Pump();
    // X(s) = 12 + 1200000 * 202 / 4800000 = 62; X(e) = 12 + 151.5 = 163, over the channel band
    // (38 - 4) / 2 = 17 ... 21 of the 38-px high client.
    EXPECT_EQ(CRect(ColourBox(*s, kRed)), CRect(62, 17, 163, 21));
    // After this no span is left, so no red pixel may remain.
    Eval("host.trim.reset()");
    headless::Pump();
    EXPECT_EQ(CRect(ColourBox(*s, kRed)), CRect());
}

TEST(SliderOnWindow, AVerticalSliderIsDrawnWithTheAxesSwapped)
{
    WritePlain("channel.png", 4, 1, kGrey);  // 4 x 4
    WritePlain("sel.png", 4, 1, kRed);
    HostWindow host;
    auto* s = host.Add<CZySlideCtrl>({{"id", "trim"}, {"left", "10"}, {"top", "10"}, {"width", "40"},
                                      {"height", "228"}, {"arrange", "VERT"}, {"pos", "2400000"},
                                      {"thumb-color", "rgb(30,30,220)"}, {"channel-image", "channel.png"},
                                      {"selection-image", "sel.png"}});
    host.Show(true);
    // The same positions as in the horizontal test, so the same numbers have to appear with x and
    // y exchanged: the span runs from 62 to 163 down the slider and from 17 to 21 across it.
    Eval("host.trim.SetMidText(''); host.trim.setstartpos(1200000); host.trim.setendpos(3600000)");
    headless::Pump();
    // A 38 x 226 client: the thumb's top edge at 108, across from (38 - 15) / 2 = 11.
    EXPECT_EQ(CRect(ColourBox(*s, kBlue)), CRect(12, 109, 25, 117));
    EXPECT_EQ(CRect(ColourBox(*s, kRed)), CRect(17, 62, 21, 163));
    CRect thumb;
    s->GetThumbRect(&thumb);
    EXPECT_EQ(thumb, CRect(11, 108, 26, 118)) << "the trackbar's own thumb lies under the drawn one";
}

TEST(SliderOnWindow, SpansNearTheEndOfAWideSliderStayInPlace)
{
    WritePlain("channel.png", 2, 1, kGrey);
    WritePlain("sel.png", 2, 1, kRed);
    // The host is made wider than the slider, which would otherwise reach past its edge.
    HostWindow host({{"width", "1100"}});
    auto* s = host.Add<CZySlideCtrl>({{"id", "trim"}, {"left", "10"}, {"top", "10"}, {"width", "1002"},
                                      {"channel-image", "channel.png"}, {"selection-image", "sel.png"}});
    host.Show(true);
    // At this width 4700000 * 976 is about 4.6 billion, more than a 32-bit integer holds. The
    // product has to be formed without wrapping, or the span would land far from its place.
    Eval("host.trim.SetMidText(''); host.trim.setstartpos(4700000); host.trim.setendpos(4790000)");
    headless::Pump();
    // On 1000 px: X(4700000) = 12 + 955 = 967, X(4790000) = 12 + 973.97 = 985.
    const CRect red = ColourBox(*s, kRed);
    EXPECT_EQ(red.left, 967);
    EXPECT_EQ(red.right, 985);
}

TEST(SliderOnWindow, PositionTextsAlignOnTheirMarkAndTheMiddleTextOnHalfTheWidth)
{
    struct Case {
        int alignment;
        int side;  // -1 ends at the mark, 0 centred, 1 starts there, 2 not drawn
    };
    // Alignments 0, 1 and 2 put the text before, on and after its mark. The values 3 and -1 stand
    // for no alignment, and the text is then left out.
    const Case cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {-1, 2}};
    for (const Case& c : cases) {
        HostWindow host;
        auto* s = host.Add<CZySlideCtrl>({{"id", "trim"}, {"left", "10"}, {"top", "10"}, {"width", "228"},
                                          {"font-color", "rgb(200,0,0)"}});
        host.Show(true);
        Eval("host.trim.SetMidText(''); host.trim.SetPosText(2400000, " + std::to_string(c.alignment) + ", 'MMM')");
        headless::Pump();
        // Picks out the text by its red font. The middle text was emptied, so what is found
        // belongs to the position text.
        const RECT ink = ClientBox(*s, [](COLORREF p) { return GetRValue(p) > 120 && GetGValue(p) < 100; });
        // The position is half of the range, so the mark is 12 plus half of the 202 pixels.
        const int mark = 12 + 101;
        if (c.side == 2) {
            EXPECT_EQ(CRect(ink), CRect()) << c.alignment;
            continue;
        }
        ASSERT_LT(ink.left, ink.right) << c.alignment;
        EXPECT_LT(ink.top, 16) << "drawn from the text top";
        if (c.side < 0)
            EXPECT_NEAR(ink.right, mark, 2) << c.alignment;
        else if (c.side > 0)
            EXPECT_NEAR(ink.left, mark, 2) << c.alignment;
        else
            EXPECT_NEAR((ink.left + ink.right) / 2, mark, 2) << c.alignment;
    }

    struct Middle {
        const char* width;
        int centre;
    };
    // The middle text is centred on half of the width attribute, not of the window. Without the
    // attribute the window still gets its default width of 100, but the text is centred at 0.
    const Middle middles[] = {{"300", 150}, {nullptr, 0}};
    for (const Middle& m : middles) {
        HostWindow host;
        auto* s = m.width ? host.Add<CZySlideCtrl>({{"left", "10"}, {"top", "10"}, {"width", m.width},
                                                    {"font-color", "rgb(200,0,0)"}})
                          : host.Add<CZySlideCtrl>({{"left", "10"}, {"top", "10"}, {"font-color", "rgb(200,0,0)"}});
        host.Show();
        const RECT ink = ClientBox(*s, [](COLORREF p) { return GetRValue(p) > 120 && GetGValue(p) < 100; });
        ASSERT_LT(ink.left, ink.right);
        if (m.centre == 0)
            EXPECT_LE(ink.left, 1) << "centred at x = 0: half of it is cut off";
        else
            EXPECT_NEAR((ink.left + ink.right) / 2, m.centre, 2);
    }
}

TEST(SliderOnWindow, WhiteBlackAndAbsentTextColoursDrawGrey)
{
    const char* colours[] = {"white", "rgb(0,0,0)", nullptr};
    for (const char* colour : colours) {
        // The white host gives the letters a light ground, so their blended edges run from white
        // to the text colour.
        HostWindow host({{"background-color", "rgb(255,255,255)"}});
        auto* s = colour ? host.Add<CZySlideCtrl>({{"left", "10"}, {"top", "10"}, {"width", "200"}, {"font-color", colour}})
                         : host.Add<CZySlideCtrl>({{"left", "10"}, {"top", "10"}, {"width", "200"}});
        host.Show();
        // Anti-aliased grey text: its darkest pixels come near the grey-text colour, never black.
        const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
        int darkest = 255;
        // The middle text, centred at 100, clear of the thumb at the left.
        for (int y = 0; y < 38; ++y)
            for (int x = 40; x < 160; ++x) {
                const COLORREF p = ClientAt(*s, x, y);
                // Pixels with a tint are passed over, so only neutral ones decide. Black text
                // would bring the darkest value near 0, far outside the tolerance of 12 around the
                // system's grey.
                if (GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p))
                    darkest = std::min<int>(darkest, GetRValue(p));
            }
        EXPECT_NEAR(darkest, GetRValue(grey), 12) << (colour ? colour : "absent");
    }
}

class SliderDrags : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handlers log a letter and the position, which is element 2 of their argument: b for
        // begin, e for end, c for change. SetUp defines them again before each test, because
        // AHandlerMayDestroyTheSlider puts its own functions under the same names.
        Eval("var log = []; function onBegin(a) { log.push('b' + a[2]); } function onEnd(a) { log.push('e' + a[2]); }"
             "function onChange(a) { log.push('c' + a[2]); }");
    }
    // Makes the slider that the mouse tests share. The event attributes name the script functions
    // defined in SetUp, and 228 with the edge leaves 226 client pixels, the width for which the
    // pixel numbers are worked out.
    CZySlideCtrl* Make(HostWindow& host, const char* pos = "1200000")
    {
        auto* s = host.Add<CZySlideCtrl>({{"id", "trim"}, {"left", "10"}, {"top", "10"}, {"width", "228"},
                                          {"pos", pos}, {"onbegindrag", "onBegin"}, {"onenddrag", "onEnd"},
                                          {"onchange", "onChange"}});
        host.Show(true);
        return s;
    }
    // Screen point of a client point of the slider.
    static POINT Screen(CZySlideCtrl& s, int x, int y)
    {
        // ClientToScreen starts from the client corner, so the one-pixel edge that ClientAt adds
        // is not needed here.
        POINT p{x, y};
        ::ClientToScreen(s.GetSafeHwnd(), &p);
        return p;
    }
};

TEST_F(SliderDrags, AReleaseSetsThePositionUnderThePointer)
{
    struct Case {
        int lo, hi;
        int pressX, releaseX;  // client x; the channel runs from 13 to 213
        const char* log;
        int pos;
    };
    // The release sets low + (x - 13) / 200 of the range: at 113 that is half, so 2400000 of
    // 4800000, or 1000 + 500 = 1500 in the last case. Points outside the channel are held to its
    // ends, so 2 gives 0 and 224 the maximum.
    const Case cases[] = {
        {0, 4800000, 113, 113, "b1200000,e2400000,c2400000", 2400000},  // the middle: half the range
        {0, 4800000, 2, 2, "b1200000,e0,c0", 0},                        // beside the channel
        {0, 4800000, 224, 224, "b1200000,e4800000,c4800000", 4800000},
        // Pressed beside the thumb: the page of 0 moves nothing, but the press is reported.
        {1000, 2000, 113, 113, "b1200,c1200,e1500,c1500", 1500},
    };
    for (const Case& c : cases) {
        HostWindow host;
        auto* s = Make(host);
        // A low end other than 0 marks the case that needs its own range; the others keep the
        // default.
        if (c.lo != 0)
            Eval("host.trim.SetRange(" + std::to_string(c.lo) + ", " + std::to_string(c.hi) + "); host.trim.SetPos(1200)");
        // Cleared after the set-up, so that calls made by SetRange and SetPos cannot show up in
        // the log.
        Eval("log = []");
        const POINT down = Screen(*s, c.pressX, 20), up = Screen(*s, c.releaseX, 20);
        headless::MouseDown(down.x, down.y);
        headless::MouseUp(up.x, up.y);
        headless::Pump();
        // The joined log fixes the order as well as the values: on release the end of the drag is
        // reported before the change.
        EXPECT_EQ(Eval("log.join()"), c.log) << c.lo << " " << c.releaseX;
        EXPECT_EQ(s->GetPos(), c.pos) << c.lo << " " << c.releaseX;
    }
}

TEST_F(SliderDrags, DraggingTheThumbReportsChanges)
{
    HostWindow host;
    auto* s = Make(host, "2400000");
    Eval("log = []");
    // The thumb is centred at 113; drag it to 163 (three quarters) through the real input path.
    const POINT from = Screen(*s, 113, 20), to = Screen(*s, 163, 20);
    // The drag takes two moves, so the first stops at 138, where (138 - 13) / 200 of 4800000 is
    // 3000000. The release at 163 gives three quarters, 3600000.
    headless::Drag(from.x, from.y, to.x, to.y, 2);
    headless::Pump();
    const std::string log = Eval("log.join()");
    // Searching backwards from position 0 can match just at the start, so this asks that the log
    // begins with the start of the drag.
    EXPECT_EQ(log.rfind("b2400000,", 0), 0u) << log;
    EXPECT_NE(log.find("c3000000"), std::string::npos) << log;  // halfway through the drag
    EXPECT_NE(log.find("e3600000"), std::string::npos) << log;
    EXPECT_EQ(log.substr(log.size() - 9), ",e3600000") << log;  // the release reports no change
    EXPECT_EQ(s->GetPos(), 3600000);
}

TEST_F(SliderDrags, AHandlerMayDestroyTheSlider)
{
    struct Case {
        const char* handler;
        const char* log;
    };
    const Case cases[] = {
        {"function onBegin(a) { log.push('gone'); dropFirstChild(); }", "gone"},
        {"function onBegin(a) {} function onEnd(a) { log.push('gone'); dropFirstChild(); }", "gone"},
    };
    for (const Case& c : cases) {
        HostWindow host;
        auto* s = Make(host);
        DefineDropFirstChild(host.Window());
        // Replaces handlers of the fixture by ones that delete the slider. In the first case onEnd
        // and onChange are still those of SetUp, so a report sent after the slider is gone would
        // add to the log and fail the comparison.
        Eval(c.handler);
        Eval("log = []");
        // Taken while the slider still exists. The handler destroys it during the mouse calls, so
        // the pointer s must not be used after them.
        const POINT p = Screen(*s, 113, 20);
        headless::MouseDown(p.x, p.y);
        headless::MouseUp(p.x, p.y);
        headless::Pump();
        EXPECT_EQ(Eval("log.join()"), c.log) << c.handler;
        EXPECT_EQ(host.Window().GetChildCount(), 0);
    }
}

TEST(SliderScript, MethodsFollowTheArgumentRules)
{
    HostWindow host;
    auto* s = host.Add<CZySlideCtrl>({{"id", "trim"}, {"left", "10"}, {"top", "10"}, {"width", "228"}});
    host.Show(true);

    struct Case {
        const char* code;
        const char* result;
    };
    // The cases run in order on one slider. GetSelectRange answers the count of numbers and then
    // start and end pairs: a start alone runs to the maximum, an end alone from the minimum. Calls
    // with missing, extra or unusable arguments leave things as they were. SetRange pulls the
    // position 4000 down to the new maximum 2000, and a reversed range is refused. A slider object
    // made by script answers -1 for position and limits.
    const Case cases[] = {
        {"host.trim.getmin() + ',' + host.trim.getmax() + ',' + host.trim.GetPos()", "0,4800000,0"},
        {"host.trim.setstartpos(100); host.trim.GetSelectRange().join()", "2,100,4800000"},
        {"host.trim.setendpos(200); host.trim.GetSelectRange().join()", "2,100,200"},
        {"host.trim.geteditlen()", "100"},
        {"host.trim.setstartpos(); host.trim.setstartpos(1, 2); host.trim.setendpos('x'); host.trim.GetSelectRange().join()",
         "2,100,200"},
        {"host.trim.reset(); host.trim.GetSelectRange().join() + '/' + host.trim.geteditlen()", "0/0"},
        {"host.trim.setendpos(300); host.trim.GetSelectRange().join()", "2,0,300"},
        {"host.trim.reset(); host.trim.SetSelectRange([4, 10, 20, 30, 40]); host.trim.GetSelectRange().join()",
         "4,10,20,30,40"},
        // A count beyond the array: the missing end reads as 0 and changes nothing.
        {"host.trim.reset(); host.trim.SetSelectRange([6, 10, 20, 30]); host.trim.GetSelectRange().join()",
         "4,10,20,30,4800000"},
        // Pairs start below the count.
        {"host.trim.reset(); host.trim.SetSelectRange([3, 10, 20, 30]); host.trim.GetSelectRange().join()",
         "2,10,20"},
        {"host.trim.reset(); host.trim.SetSelectRange([2, 10, 20], 1); host.trim.SetSelectRange(5); "
         "host.trim.SetSelectRange({}); host.trim.GetSelectRange().join()",
         "0"},
        {"host.trim.SetPos(4000); host.trim.GetPos()", "4000"},
        {"host.trim.SetPos(); host.trim.SetPos(NaN); host.trim.GetPos()", "4000"},
        {"host.trim.SetRange(1000, 2000); host.trim.getmin() + ',' + host.trim.getmax() + ',' + host.trim.GetPos()",
         "1000,2000,2000"},
        {"host.trim.SetRange(3000, 2000); host.trim.SetRange(5); host.trim.getmin() + ',' + host.trim.getmax()",
         "1000,2000"},
        {"host.trim.SetPosText(1500, 1, 'a'); host.trim.SetPosText(1500, 2, 'b'); host.trim.SetPosText(1, 2); 0", "0"},
        {"host.trim.settextfromtop(4); host.trim.setfrommid(3); host.trim.SetMidText('01:02:03'); 0", "0"},
        {"var made = new JSSlideCtrl(); [made.GetPos(), made.getmax(), made.getmin(), made.geteditlen()].join()",
         "-1,-1,-1,0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.code), c.result) << c.code;
    // Two texts were given for position 1500, and the second took the place of the first. The call
    // without a text added nothing.
    ASSERT_EQ(s->posTexts.size(), 1u);
    EXPECT_EQ(s->posTexts[0].text, "b");
    // The second call asked for alignment 2, yet 1 remains: a new text at a known position changes
    // the words and keeps the alignment it had.
    EXPECT_EQ(s->posTexts[0].alignment, 1);
    EXPECT_EQ(s->textTop, 4);
    EXPECT_EQ(s->midOffset, 3);
    EXPECT_EQ(s->midText, "01:02:03");
}

}  // namespace
