/*
 * Drives a link control inside a headless host window and checks its colours, its placement, what
 * it hands to the opener and what scripts can read or change. Each test builds the control from
 * attribute pairs, shows the host, feeds in pointer input or script calls, and reads back pixels,
 * window rectangles, fields or the opener's record. Tests that care about opening create the fake
 * opener before the click, so that the click is recorded. The fixture's helpers translate between
 * screen, host and control coordinates.
 */
#include "controls/CZyHyperLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "controls/windowed/ControlHost.h"
#include "support/FakeOpener.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/controls/CToolTipCtrl.h"
#include "platform/core/WinApi.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// The links under test get no colour attributes for these states, so the three link colours are
// what the control must show by itself.
const COLORREF kHostBackground = RGB(10, 200, 30);
const COLORREF kLink = RGB(0, 0, 255);
const COLORREF kHover = RGB(255, 0, 0);
const COLORREF kVisited = RGB(0x55, 0x1A, 0x8B);
const char* const kBlocks = "\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88";

class LinkOnWindow : public ::testing::Test {
protected:
    // The clock switch outlives a fixture object, so TearDown turns it off again for whatever test
    // runs next.
    void SetUp() override { headless::UseManualClock(true); }
    void TearDown() override { headless::UseManualClock(false); }

    static POINT Centre(CZyHyperLink& l)
    {
        // GetWindowRect answers in screen coordinates, which is what the headless mouse calls are
        // given here.
        CRect r;
        l.GetWindowRect(&r);
        return POINT{r.left + r.Width() / 2, r.top + r.Height() / 2};
    }
    static bool Shows(CZyHyperLink& l, COLORREF colour)
    {
        // An empty ink box means that no pixel of exactly this colour was found in the client
        // area.
        CRect r;
        l.GetClientRect(&r);
        return !CRect(InkBox(l.GetSafeHwnd(), r.Width(), r.Height(), colour)).IsRectEmpty();
    }
    static CRect Placed(HostWindow& host, CZyHyperLink& l)
    {
        // Maps the window into the host's client area, so the result compares directly with the
        // "left" and "top" attributes.
        CRect r;
        l.GetWindowRect(&r);
        host.Window().ScreenToClient(&r);
        return r;
    }
};

TEST_F(LinkOnWindow, LinkHoverAndVisitedColours)
{
    FakeOpener opener(Scratch());
    HostWindow host;
    auto* link = host.Add<CZyHyperLink>({{"left", "10"}, {"top", "20"}, {"width", "200"}, {"text", kBlocks},
                                         {"url", "https://example.test/"}, {"font-size", "-16"}});
    host.Show();
    EXPECT_TRUE(Shows(*link, kLink));

    const POINT p = Centre(*link);
    headless::MouseMove(p.x, p.y);
    EXPECT_TRUE(link->mouseOver);
    EXPECT_TRUE(Shows(*link, kHover));
    EXPECT_FALSE(Shows(*link, kLink));
    EXPECT_EQ(headless::DisplayCursor(), sarvo::CursorShape::Hand);

    headless::Click(p.x, p.y);
    EXPECT_TRUE(link->visited);
    // Hover wins over visited: the click sets the flag at once, but the visited colour may show
    // only after the pointer has gone.
    EXPECT_TRUE(Shows(*link, kHover)) << "still under the pointer";
    const POINT away = host.Screen(300, 250);
    headless::MouseMove(away.x, away.y);
    EXPECT_FALSE(link->mouseOver);
    EXPECT_TRUE(Shows(*link, kVisited));
    EXPECT_FALSE(Shows(*link, kHover));
    // The record starts with the number of arguments and then holds the URL on a line of its own.
    EXPECT_EQ(opener.Recorded(), "1\nhttps://example.test/\n");
}

TEST_F(LinkOnWindow, LeavingToAnotherApplicationEndsTheHover)
{
    HostWindow host;
    auto* link = host.Add<CZyHyperLink>({{"left", "10"}, {"top", "20"}, {"text", kBlocks}, {"font-size", "-16"}});
    host.Show();
    const POINT p = Centre(*link);
    headless::MouseMove(p.x, p.y);
    ASSERT_TRUE(link->mouseOver);
    // No further mouse move reaches the host here, so the hover has to end by the leave
    // notification alone.
    headless::MouseLeaveAll();
    EXPECT_FALSE(link->mouseOver);
    EXPECT_TRUE(Shows(*link, kLink));
}

TEST_F(LinkOnWindow, WindowIsFittedToTheTextInsideTheLaidOutRectangle)
{
    // The value -2 means flush with the right edge. The fitted width depends on the font, so both
    // special places are worked out from the measured width: a 50 pixel wide text would start at
    // 85 centred and at 160 on the right. "Right" shows that case is ignored, "bogus" that an
    // unknown word means left.
    struct Case {
        const char* align;
        int expectedLeft;  // -1: centred
    } const cases[] = {{"left", 10}, {"right", -2}, {"center", -1}, {"Right", -2}, {"bogus", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        HostWindow host;
        auto* link = host.Add<CZyHyperLink>({{"left", "10"}, {"top", "20"}, {"width", "200"}, {"height", "40"},
                                             {"text", "home"}, {"text-align", c.align}});
        host.Show();
        const CRect r = Placed(host, *link);
        ASSERT_GT(r.Width(), 0);
        EXPECT_LT(r.Width(), 200);
        // The laid-out rectangle runs from 20 to 60, so its middle is 40; one pixel is allowed for
        // rounding.
        EXPECT_NEAR(r.CenterPoint().y, 40, 1) << "vertically centred";
        const int expected = c.expectedLeft == -1 ? 10 + (200 - r.Width()) / 2
                             : c.expectedLeft == -2 ? 210 - r.Width()
                                                    : c.expectedLeft;
        EXPECT_EQ(r.left, expected);
        // The widget keeps the laid-out geometry.
        EXPECT_EQ(link->left, 10);
        EXPECT_EQ(link->width, 200);

        // A layout to another place fits it again there.
        link->top = 100;
        // With top at 100 and the height still 40, the middle moves to 120.
        link->DoLayout();
        EXPECT_NEAR(Placed(host, *link).CenterPoint().y, 120, 1);
        EXPECT_EQ(Placed(host, *link).Width(), r.Width());
    }

    // Never larger than the laid-out rectangle.
    HostWindow host;
    auto* tight = host.Add<CZyHyperLink>({{"left", "10"}, {"top", "20"}, {"width", "20"}, {"height", "5"},
                                          {"text", "a rather long text"}});
    host.Show();
    // The text needs more than 20 by 5 pixels, so the window takes the whole rectangle: right 10 +
    // 20, bottom 20 + 5.
    EXPECT_EQ(Placed(host, *tight), CRect(10, 20, 30, 25));
}

TEST_F(LinkOnWindow, TheUrlReachesTheOpenerUnchangedAsOneArgument)
{
    // The blank, quotes, separators and command substitutions would be split or run if the URL
    // passed through a shell. A substitution that ran would leave the file "pwned" in the scratch
    // directory, which is checked at the end.
    const std::string hostile = "https://example.test/a b?q=\"x\";y='z'&$(touch " + Scratch() + "/pwned)`id`";
    FakeOpener opener(Scratch());
    HostWindow host;
    auto* link = host.Add<CZyHyperLink>({{"left", "10"}, {"top", "20"}, {"text", kBlocks}, {"url", hostile.c_str()},
                                         {"font-size", "-16"}});
    host.Show();
    const POINT p = Centre(*link);
    headless::Click(p.x, p.y);
    EXPECT_EQ(opener.Recorded(), "1\n" + hostile + "\n");
    EXPECT_FALSE(std::filesystem::exists(Scratch() + "/pwned"));
}

TEST_F(LinkOnWindow, NothingIsOpenedForAnEmptyUrlOrOneThatLooksLikeAnOption)
{
    for (const char* url : {"", "--help"}) {
        SCOPED_TRACE(url);
        FakeOpener opener(Scratch());
        HostWindow host;
        auto* link = host.Add<CZyHyperLink>({{"left", "10"}, {"top", "20"}, {"text", kBlocks}, {"url", url},
                                             {"font-size", "-16"}});
        host.Show();
        const POINT p = Centre(*link);
        headless::Click(p.x, p.y);
        // The click counts as a visit even though nothing is opened.
        EXPECT_TRUE(link->visited);
        EXPECT_EQ(opener.Recorded(300), "");
    }
}

TEST_F(LinkOnWindow, TransparentLinkShowsTheWindowAndOtherwiseItsColour)
{
    HostWindow host;
    // Underscores leave the top left corner free of ink, so pixel (0, 0) shows only the
    // background.
    auto* clear = host.Add<CZyHyperLink>({{"left", "10"}, {"top", "20"}, {"text", "__"}, {"transparent", "true"},
                                          {"text-align", "left"}});
    auto* filled = host.Add<CZyHyperLink>({{"left", "10"}, {"top", "60"}, {"text", "__"},
                                           {"background-color", "rgb(1,2,3)"}, {"text-align", "left"}});
    host.Show();
    EXPECT_EQ(PixelOf(clear->GetSafeHwnd(), 0, 0), kHostBackground);
    EXPECT_EQ(PixelOf(filled->GetSafeHwnd(), 0, 0), RGB(1, 2, 3));
}

TEST_F(LinkOnWindow, ScriptMethodsAndTheTooltip)
{
    HostWindow host;
    auto* link = host.Add<CZyHyperLink>({{"id", "home"}, {"left", "10"}, {"top", "20"}, {"width", "200"},
                                         {"text", "ab"}, {"url", "https://a.test/"}});
    host.Show(true);
    // Reads the text of tool 1 as the tooltip control holds it. The placeholder keeps a missing
    // tool apart from a tool with empty text.
    auto tip = [&] {
        char text[256] = "";
        TOOLINFO info;
        info.lpszText = text;
        if (!link->tooltip || !link->tooltip->GetToolInfo(info, link, 1))
            return std::string("<no tool>");
        return std::string(text);
    };
    EXPECT_EQ(tip(), "https://a.test/");
    EXPECT_EQ(Eval("host.home.GetLink() + ' ' + host.home.GetText()"), "https://a.test/ ab");

    const int narrow = Placed(host, *link).Width();
    Eval("host.home.SetText('abababab'); host.home.SetLink('https://b.test/')");
    EXPECT_EQ(Eval("host.home.GetText()"), "abababab");
    // The script call alone must refit the window to the longer text; no layout is asked for here.
    EXPECT_GT(Placed(host, *link).Width(), narrow);
    EXPECT_EQ(Eval("host.home.GetLink()"), "https://b.test/");
    EXPECT_EQ(tip(), "https://b.test/");

    // Other counts change nothing; a link a script made answers nothing.
    Eval("host.home.SetText(); host.home.SetText('x', 'y'); host.home.SetLink(); host.home.SetLink('x', 'y')");
    EXPECT_EQ(link->text, "abababab");
    EXPECT_EQ(link->url, "https://b.test/");
    // Each getter answers undefined, and String() turns both into words that are then joined.
    EXPECT_EQ(Eval("var made = new JSHyperLink(); made.SetLink('x'); String(made.GetLink()) + String(made.GetText())"),
              "undefinedundefined");

    // The language refresh reads "text" again.
    link->Put("text", "cd");
    link->RefreshLanguage();
    EXPECT_EQ(link->text, "cd");
    // "cd" is as long as "ab" but its letters may differ in width, hence the small allowance.
    EXPECT_LT(Placed(host, *link).Width(), narrow + 2);
}

}  // namespace
