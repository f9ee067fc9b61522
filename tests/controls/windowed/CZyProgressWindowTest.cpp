/*
 * Puts progress bars on a headless host window and checks them mostly by the pixels they paint. A
 * test adds its bars with attributes, shows the host and then reads single pixels or the box
 * around the pixels of one kind, which it compares with a box worked out from position and size.
 * Where a test changes a bar afterwards, it pumps messages before reading, so that the repaint has
 * happened. The script tests use Show(true) and reach the bar through its id. Picture files are
 * written by the tests that need them.
 */
#include "controls/CZyProgress.h"

#include <gtest/gtest.h>

#include <set>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// Has to equal the colour the host window paints behind its controls, since the transparency test
// compares bar pixels with it directly.
const COLORREF kHostBackground = RGB(10, 200, 30);
// DoneBox takes each pixel of another colour for the done part, so a test that uses it must give
// the bar this background. The attribute strings repeat the value as rgb(250,250,250), and the two
// have to change together.
const COLORREF kGround = RGB(250, 250, 250);
const COLORREF kBar = RGB(0, 120, 200);
const COLORREF kRed = RGB(220, 30, 30);
const COLORREF kBlue = RGB(30, 30, 220);
const COLORREF kYellow = RGB(230, 230, 20);


COLORREF At(CZyProgress& bar, int x, int y) { return PixelOf(bar.GetSafeHwnd(), x, y); }

// The box of the pixels that are not the ground colour.
RECT DoneBox(CZyProgress& bar, int w, int h)
{
    // The box starts inside out, so the first hit sets all four sides. Right and bottom are one
    // past the last pixel: columns 0 to 41 filled give a right side of 42. Without a hit, right
    // stays 0 and the result is the empty RECT that the case for position 0 expects.
    RECT box{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (At(bar, x, y) != kGround) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.right > box.left ? box : RECT{};
}

// The box of the dark pixels (text in black, anti-aliased).
RECT TextBox(CZyProgress& bar, int w, int h)
{
    RECT box{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF p = At(bar, x, y);
            // A pixel counts as ink when its three channels add up to less than 300. The light
            // ground adds up to 750, so the faint edges of the letters are left out and the box
            // may be slightly smaller than the text.
            if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 300) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    return box.right > box.left ? box : RECT{};
}

void WritePlain(const std::string& name, int w, int h, COLORREF colour)
{
    // WriteStrip stacks four bands of h rows each, so the picture is 4 * h high: w = 6 and h = 2
    // give 6 x 8.
    const COLORREF bands[4] = {colour, colour, colour, colour};
    WriteStrip(name, w, h, bands);
}

TEST(ProgressOnWindow, CreationMakesTheBarWithOrWithoutItsEdge)
{
    HostWindow host;
    // No width or height is given, so the 100 x 25 checked below is the default size.
    auto* plain = host.Add<CZyProgress>({{"left", "10"}, {"top", "10"}, {"pos", "30"}});
    auto* framed = host.Add<CZyProgress>({{"left", "10"}, {"top", "50"}, {"border", "true"}});
    auto* upright = host.Add<CZyProgress>({{"left", "10"}, {"top", "90"}, {"style", "vertical"}, {"pos", "250"}});
    host.Show();

    ASSERT_TRUE(plain->HasWindow());
    EXPECT_EQ(plain->GetStyle(), 0x54000001u);
    // The two style words differ in a single bit, 4, which the vertical style adds.
    EXPECT_EQ(upright->GetStyle(), 0x54000005u);
    EXPECT_EQ(plain->GetExStyle() & WS_EX_STATICEDGE, 0u);
    EXPECT_NE(framed->GetExStyle() & WS_EX_STATICEDGE, 0u);
    CRect client;
    plain->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(100, 25));
    EXPECT_EQ(plain->width, 100);
    EXPECT_EQ(plain->height, 25);
    framed->GetClientRect(&client);
    EXPECT_LT(client.Width(), 100);  // the edge takes its share
    EXPECT_EQ(plain->Position(), 30);
    EXPECT_EQ(upright->Position(), 100);  // clamped by the native bar
}

TEST(ProgressOnWindow, TheDonePartCoversThePositionShareOfTheLength)
{
    struct Case {
        const char* style;
        const char* width;
        const char* height;
        const char* pos;
        RECT done;
    };
    // The done part is the length times pos / 100: 300 wide at 50 ends at 150. A vertical bar
    // fills from the bottom, so 42 of 100 rows begin at 100 - 42 = 58. The percentage is switched
    // off, because DoneBox would count its letters too.
    const Case cases[] = {
        {"", "100", "25", "42", {0, 0, 42, 25}},
        {"", "300", "20", "50", {0, 0, 150, 20}},
        {"vertical", "20", "100", "42", {0, 58, 20, 100}},
        {"", "100", "25", "0", {}},
        {"", "100", "25", "100", {0, 0, 100, 25}},
    };
    for (const Case& c : cases) {
        HostWindow host;
        auto* bar = host.Add<CZyProgress>({{"left", "10"}, {"top", "10"}, {"width", c.width}, {"height", c.height},
                                          {"style", c.style}, {"pos", c.pos}, {"show-progress", "false"},
                                          {"background-color", "rgb(250,250,250)"},
                                          {"foreground-color", "rgb(0,120,200)"}});
        host.Show();
        EXPECT_EQ(CRect(DoneBox(*bar, bar->width, bar->height)), CRect(c.done)) << c.style << " " << c.pos;
    }
}

TEST(ProgressOnWindow, TheShadedBarUsesOnlyItsShadesAndShowsItsColour)
{
    HostWindow host;
    auto* bar = host.Add<CZyProgress>({{"left", "10"}, {"top", "10"}, {"width", "100"}, {"height", "25"},
                                      {"pos", "60"}, {"show-progress", "false"}, {"foreground-color", "rgb(0,120,200)"}});
    host.Show();
    const auto shades = CMacProgressCtrl::ShadesOf(kBar);
    // At position 60 on a width of 100, columns 0 to 59 are done, and each pixel there must come
    // from this set. Column 60 is the first of the ground, which is white because no background
    // colour is given.
    std::set<COLORREF> allowed(shades.begin(), shades.end());
    allowed.insert(kBar);
    // Collects the colours really drawn, since a bar in one flat colour would also pass the check
    // against the allowed set.
    std::set<COLORREF> seen;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF p = At(*bar, x, y);
            EXPECT_TRUE(allowed.count(p)) << x << "," << y << " " << std::hex << p;
            seen.insert(p);
        }
    EXPECT_TRUE(seen.count(kBar));
    EXPECT_GE(seen.size(), 5u);  // shaded, not flat
    EXPECT_EQ(At(*bar, 60, 12), RGB(255, 255, 255));
}

TEST(ProgressOnWindow, ShadesLightenAndDarkenByFiftyOneWhereTheyFit)
{
    struct Case {
        COLORREF colour, lighter, darker;
    };
    // Each channel moves by 51 on its own and stays as it is when the step would leave 0 to 255.
    // Green 210 would become 261 and is kept, while 204 just reaches 255; going down, 51 just
    // reaches 0 and 30 is kept.
    const Case cases[] = {
        {RGB(100, 210, 30), RGB(151, 210, 81), RGB(49, 159, 30)},
        {RGB(204, 205, 51), RGB(255, 205, 102), RGB(153, 154, 0)},
        {RGB(0, 0, 0), RGB(51, 51, 51), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMacProgressCtrl::Lighter(c.colour), c.lighter) << std::hex << c.colour;
        EXPECT_EQ(CMacProgressCtrl::Darker(c.colour), c.darker) << std::hex << c.colour;
    }
    // A COLORREF has red in its lowest byte, so this colour has red 0x97, green 0xAE and blue
    // 0xD2. The second light and dark shades are the same step taken twice, and the middle shadow
    // is the average with the system's shadow colour, channel by channel and rounded down.
    const auto s = CMacProgressCtrl::ShadesOf(0xD2AE97);
    EXPECT_EQ(s[CMacProgressCtrl::Light2], CMacProgressCtrl::Lighter(CMacProgressCtrl::Lighter(0xD2AE97)));
    EXPECT_EQ(s[CMacProgressCtrl::Dark2], CMacProgressCtrl::Darker(CMacProgressCtrl::Darker(0xD2AE97)));
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    EXPECT_EQ(s[CMacProgressCtrl::ShadowMid], RGB((GetRValue(shadow) + 0x97) / 2, (GetGValue(shadow) + 0xAE) / 2,
                                                  (GetBValue(shadow) + 0xD2) / 2));
}

TEST(ProgressOnWindow, PicturesAreTiledOverTheBackgroundAndTheDonePart)
{
    // Two-row pictures show their tiling: rows alternate.
    const COLORREF fg[4] = {kRed, kYellow, kRed, kYellow};
    const COLORREF bg[4] = {kBlue, kGround, kBlue, kGround};
    WriteStrip("fg.png", 3, 1, fg);  // 3 x 4
    WriteStrip("bg.png", 3, 1, bg);
    HostWindow host;
    auto* bar = host.Add<CZyProgress>({{"left", "10"}, {"top", "10"}, {"pos", "50"}, {"show-progress", "false"},
                                      {"foreground-image", "fg.png"}, {"background-image", "bg.png"}});
    host.Show();
    // The pictures are four rows high, so rows 4 and 24 fall on picture row 0 again and row 5 on
    // row 1. Columns 49 and 50 lie on either side of the done part's end.
    const int rows[] = {0, 1, 4, 5, 24};
    for (int y : rows) {
        EXPECT_EQ(At(*bar, 10, y), y % 2 ? kYellow : kRed) << y;
        EXPECT_EQ(At(*bar, 49, y), y % 2 ? kYellow : kRed) << y;
        EXPECT_EQ(At(*bar, 50, y), y % 2 ? kGround : kBlue) << y;
        EXPECT_EQ(At(*bar, 99, y), y % 2 ? kGround : kBlue) << y;
    }

    // Missing pictures leave the drawn look.
    bar->Put("foreground-image", "none.png");
    bar->Put("background-image", "none.png");
    // Loads the pictures again from the changed attributes. Neither file exists, so the old
    // pictures must go and not stay in use.
    bar->LoadSkin(true, true);
    headless::Pump();
    EXPECT_EQ(At(*bar, 80, 12), RGB(255, 255, 255));
    EXPECT_NE(At(*bar, 10, 12), kRed);
}

TEST(ProgressOnWindow, TransparentBarsShowTheWindowBehind)
{
    HostWindow host;
    // The background colour is given to show that transparent overrules it. The done part ends at
    // column 20, so 50 and 99 show the window behind, while column 10 must still be painted.
    auto* bar = host.Add<CZyProgress>({{"left", "10"}, {"top", "10"}, {"pos", "20"}, {"show-progress", "false"},
                                      {"transparent", "true"}, {"background-color", "rgb(250,250,250)"}});
    host.Show();
    EXPECT_EQ(At(*bar, 50, 12), kHostBackground);
    EXPECT_EQ(At(*bar, 99, 0), kHostBackground);
    EXPECT_NE(At(*bar, 10, 12), kHostBackground);
}

TEST(ProgressOnWindow, PercentageIsCentredAndCaptionsAlign)
{
    struct Case {
        const char* showProgress;
        const char* text;
        const char* align;
        int side;  // -1 ink at the left, 0 centred, 1 at the right
    };
    // The last case has no alignment and expects the left side, so left is the default for a
    // caption. The percentage in the first case is centred without asking for it.
    const Case cases[] = {
        {"true", "", "", 0},
        {"false", "Copy", "left", -1},
        {"false", "Copy", "right", 1},
        {"false", "Copy", "center", 0},
        {"false", "Copy", "", -1},
    };
    for (const Case& c : cases) {
        HostWindow host;
        auto* bar = host.Add<CZyProgress>({{"left", "10"}, {"top", "10"}, {"width", "200"}, {"pos", "42"},
                                          {"show-progress", c.showProgress}, {"text", c.text}, {"text-align", c.align},
                                          {"foreground-color", "rgb(250,250,250)"},
                                          {"background-color", "rgb(250,250,250)"}});
        host.Show();
        // Only the text is dark: every shade of the bar is made light.
        bar->SetBarColour(RGB(250, 250, 250));
        // The bar keeps its shades apart from its colour, so both are overridden before the
        // repaint.
        bar->shades.fill(RGB(250, 250, 250));
        bar->Invalidate();
        headless::Pump();
        RECT ink = TextBox(*bar, 200, 25);
        // Stops here when no text was drawn: the empty box has its left side at 0, which would
        // pass the check for left-aligned text.
        ASSERT_LT(ink.left, ink.right) << c.text << c.align;
        const int centre = (ink.left + ink.right) / 2;
        if (c.side < 0)
            EXPECT_LT(ink.left, 5) << c.align;
        else if (c.side > 0)
            EXPECT_GT(ink.right, 195) << c.align;
        else
            EXPECT_NEAR(centre, 100, 3) << c.text << c.align;
        // Row 12 is the middle of a bar 25 rows high.
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 12, 3) << c.text << c.align;
    }
}

TEST(ProgressOnWindow, ExtraPicturesAndTheDecorationGoOverTheBar)
{
    WritePlain("red.png", 4, 1, kRed);
    WritePlain("deco.png", 6, 2, kBlue);  // 6 x 8
    HostWindow host;
    auto* bar = host.Add<CZyProgress>({{"id", "bar"}, {"left", "10"}, {"top", "10"}, {"width", "200"}, {"pos", "50"},
                                      {"show-progress", "false"}, {"background-color", "rgb(250,250,250)"}});
    host.Show(true);
    // The numbers of SetForeImage2 are percentages of the width: 10 and 80 of 200 give columns 20
    // to 160, of which the done part at 50 leaves 20 to 100. The number of SetDecorateImage is a
    // pixel column.
    Eval("host.bar.SetForeImage2(10, 80, 'red.png'); host.bar.SetDecorateImage(150, 'deco.png')");
    headless::Pump();
    EXPECT_NE(At(*bar, 19, 12), kRed);
    EXPECT_EQ(At(*bar, 20, 12), kRed);
    EXPECT_EQ(At(*bar, 99, 12), kRed);   // cut at the done part's end (100), not 160
    EXPECT_EQ(At(*bar, 100, 12), kGround);
    // The 6 x 8 decoration starts at column 150 and is centred in height, (25 - 8) / 2 = 8. It
    // lies past the done part and is still drawn whole.
    EXPECT_EQ(CRect(InkBox(bar->GetSafeHwnd(), 200, 25, kBlue)), CRect(150, 8, 156, 16));
    EXPECT_EQ(bar->Get(std::string("decorate-image"), false), "deco.png");

    Eval("host.bar.ClearForeImage2()");
    headless::Pump();
    EXPECT_NE(At(*bar, 20, 12), kRed);
    EXPECT_TRUE(bar->extraImages.empty());
}

TEST(ProgressOnWindow, ScriptMethodsFollowTheArgumentRules)
{
    WritePlain("blue.png", 4, 1, kBlue);
    HostWindow host;
    auto* bar = host.Add<CZyProgress>({{"id", "bar"}, {"left", "10"}, {"top", "10"}, {"pos", "5"}});
    host.Show(true);

    struct Case {
        const char* code;
        const char* result;
    };
    // The cases run in order on one bar. Calls with a wrong number of arguments, or with NaN,
    // change nothing, so the fourth case still answers the 100 that 420 was limited to. A numeric
    // string such as '12' is converted. The last two cases use an object without a bar, whose
    // position reads 0 and whose methods still return.
    const Case cases[] = {
        {"host.bar.GetPos()", "5"},
        {"host.bar.SetPos(42); host.bar.GetPos()", "42"},
        {"host.bar.SetPos(420); host.bar.GetPos()", "100"},
        {"host.bar.SetPos(7, 8); host.bar.SetPos(); host.bar.SetPos(NaN); host.bar.GetPos()", "100"},
        {"host.bar.SetPos('12'); host.bar.GetPos()", "12"},
        {"host.bar.SetText('Working'); host.bar.SetText('a', 'b'); 0", "0"},
        {"host.bar.SetTextAlign('right'); host.bar.SetTextAlign('middle'); 0", "0"},
        {"host.bar.SetProgressShow(false); host.bar.SetProgressShow(true, 1); 0", "0"},
        {"host.bar.SetBackGroundImage('blue.png'); host.bar.SetDecorateImage(3); host.bar.SetForeImage2(1, 2); 0", "0"},
        {"new JSProgress().GetPos()", "0"},
        {"var made = new JSProgress(); made.SetPos(3); made.SetText('x'); made.ClearForeImage2(); 'done'", "done"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.code), c.result) << c.code;
    // The cases that answer 0 are checked here by their effect. The second call in each pair had
    // to be refused: 'middle' leaves the caption at the right, and SetProgressShow with an extra
    // argument leaves the percentage off.
    EXPECT_EQ(bar->caption, "Working");
    EXPECT_EQ(bar->Get(std::string("text"), false), "Working");
    EXPECT_EQ(bar->captionAlign, "right");
    EXPECT_FALSE(bar->showProgress);
    EXPECT_EQ(bar->Get(std::string("background-image"), false), "blue.png");
    EXPECT_TRUE(bar->backgroundImage.IsValid());
    EXPECT_TRUE(bar->extraImages.empty());
    headless::Pump();
    // The position is 12 by now, so column 90 lies well past the done part and shows the
    // background picture set by the script.
    EXPECT_EQ(At(*bar, 90, 2), kBlue);
}

TEST(ProgressOnWindow, OnlyABarWithAnIdHasAScriptObject)
{
    HostWindow host;
    auto* named = host.Add<CZyProgress>({{"id", "bar"}, {"left", "10"}, {"top", "10"}});
    auto* anonymous = host.Add<CZyProgress>({{"left", "10"}, {"top", "50"}});
    host.Show(true);
    // Both bars went through the same Show(true), so the id alone makes the difference.
    EXPECT_NE(named->scriptObject, nullptr);
    EXPECT_EQ(anonymous->scriptObject, nullptr);
    EXPECT_EQ(Eval("host.bar instanceof JSProgress"), "true");
}

}  // namespace
