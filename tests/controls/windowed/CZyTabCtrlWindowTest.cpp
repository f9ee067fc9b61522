/*
 * Loads small XUL windows holding a tab control and checks tabs, pages, painting and scrolling
 * through the real windows. Open writes the markup, loads it under holder, then creates, skins and
 * shows the window; the tests go on from the tab pointer it leaves behind. They click, lay out
 * again or relabel, and compare the native tab items with the page objects and the pixels. The
 * loaded tree has to be deleted before Open is called again in the same test, since holder, window
 * and tab are shared by the whole fixture.
 */
#include "controls/CZyTabCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "controls/CZyCheckBox.h"
#include "controls/CZyGroup.h"
#include "controls/CZyTabItem.h"
#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "xul/CZySingleXul.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// The window's background changes from one colour to the other at x = 200, so a pixel tells which
// part of the window it was copied from.
constexpr COLORREF kLeftHalf = RGB(200, 40, 40);
constexpr COLORREF kRightHalf = RGB(40, 40, 200);
// One colour for each quarter of the tab strip picture. A selected tab is expected to show the
// last and an unselected one the first.
constexpr COLORREF kBand[4] = {RGB(250, 250, 0), RGB(0, 250, 250), RGB(120, 0, 120), RGB(0, 160, 0)};

// Holds one loaded window at a time. xul, window and tab point into the tree below holder, so they
// are good only from Open until holder's children are deleted.
class TabsOnWindow : public ::testing::Test {
protected:
    // The pictures are only read by the tests, so writing them once for the suite is enough.
    static void SetUpTestSuite()
    {
        WriteHalves("halves.png", 400, 300, 200, kLeftHalf, kRightHalf);
        WriteStrip("tabs.png", 40, 25, kBand);  // 100 rows high
    }
    void TearDown() override
    {
        // Deletes the tree, then pumps, so that messages left over from its windows are handled
        // before the next test starts.
        holder.DeleteAllChildren();
        headless::Pump();
    }

    // A window with a tab control of the given attributes holding the given children.
    void Open(const std::string& tabAttributes, const std::string& pages, bool skinned = true)
    {
        const std::string path = Scratch() + "/tabs.xul";
        // The stream is a temporary that dies at the end of this statement. That flushes and
        // closes the file before LoadXul reads it.
        std::ofstream(path) << "<?xml version=\"1.0\"?>\n"
                               "<window id=\"w\" layout=\"none\" left=\"100\" top=\"100\" width=\"400\" height=\"300\" "
                               "round=\"false\" background-image=\"halves.png\">\n"
                               "<tabctrl " +
                                   tabAttributes + ">\n" + pages +
                                   "</tabctrl>\n</window>\n";
        xul = CZySingleXul::LoadXul(path, &holder);
        ASSERT_NE(xul, nullptr);
        window = dynamic_cast<CZyWindow*>(xul->GetChild(0));
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetChildCount(), 1);
        tab = dynamic_cast<CZyTabCtrl*>(window->GetChild(0));
        ASSERT_NE(tab, nullptr);
        window->CreateControl();
        window->CreateScriptObject();
        // The second argument decides whether the tabs paint themselves from the skin or natively;
        // tab->skinned follows it.
        window->LoadSkin(true, skinned);
        window->ShowModalLess();
        headless::Pump();
    }
    // The button is there to be left out, and the second page asks for an alignment and a width
    // that the tab control has to ignore.
    void OpenThree(const std::string& tabAttributes = "id=\"t\" left=\"20\" top=\"30\" width=\"300\" height=\"200\"")
    {
        Open(tabAttributes,
             "  <page id=\"p0\" label=\"One\"/>\n"
             "  <button id=\"stray\" label=\"not a page\"/>\n"
             "  <page id=\"p1\" label=\"Two\" align=\"left\" width=\"50\"/>\n"
             "  <page id=\"p2\" label=\"Three\"/>\n");
    }
    // at() throws on an index without a page instead of reading past the end.
    CZyTabItem* Page(int i) { return tab->Pages().at(static_cast<size_t>(i)); }
    // Which pages are shown: their windows, then their flags, as digits.
    std::string Shown()
    {
        // Window and flag are written separately, so a page whose window is hidden but whose flag
        // still says visible shows up: with the second of three tabs chosen, the result should be
        // "010/010".
        std::string windows, flags;
        for (CZyTabItem* page : tab->Pages()) {
            windows += page->IsWindowVisible() ? '1' : '0';
            flags += page->visible ? '1' : '0';
        }
        return windows + "/" + flags;
    }
    std::string TabText(int i)
    {
        // Reads the text from the native tab, not from the page object, so the tests can tell
        // whether a label really reached the control. The buffer holds 63 characters and the
        // ending zero.
        char buffer[64] = {};
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        return tab->GetItem(i, &item) ? buffer : "<none>";
    }
    void ClickTab(int i)
    {
        RECT r;
        ASSERT_TRUE(tab->GetItemRect(i, &r));
        // The middle of the tab, turned into screen coordinates because Click takes those. The
        // selection then changes by way of mouse messages, as it would for a user.
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        tab->ClientToScreen(&p);
        headless::Click(p.x, p.y);
        headless::Pump();
    }
    COLORREF TabPixel(int x, int y) { return PixelOf(tab->GetSafeHwnd(), x, y); }
    void Relayout()
    {
        // Forgets the last place, so the control cannot be taken for unmoved. The layout is
        // calculated first and only then applied to the windows.
        tab->lastRect = RECT{};
        tab->CalculateLayout();
        tab->DoLayout();
        headless::Pump();
    }

    CZyWidget holder;
    CZySingleXul* xul = nullptr;
    CZyWindow* window = nullptr;
    CZyTabCtrl* tab = nullptr;
};

TEST_F(TabsOnWindow, OneTabPerPageInOrderAndPageZeroShows)
{
    OpenThree();
    ASSERT_EQ(tab->GetChildCount(), 3) << "an element other than page is not built";
    ASSERT_EQ(tab->GetItemCount(), 3);
    EXPECT_EQ(TabText(0), "One");
    EXPECT_EQ(TabText(1), "Two");
    EXPECT_EQ(TabText(2), "Three");
    EXPECT_EQ(tab->GetCurSel(), 0);
    EXPECT_EQ(Shown(), "100/100");
    EXPECT_EQ(tab->GetStyle() & 0xFFFFu, 0x8408u);
    EXPECT_EQ(tab->GetExtendedStyle(), DWORD{TCS_EX_FLATSEPARATORS});

    // Each click is checked for what it hides as well as what it shows; going back to the first
    // tab proves that a page can return.
    ClickTab(1);
    EXPECT_EQ(tab->GetCurSel(), 1);
    EXPECT_EQ(Shown(), "010/010") << "the second tab shows only page 1";
    ClickTab(2);
    EXPECT_EQ(Shown(), "001/001");
    ClickTab(0);
    EXPECT_EQ(Shown(), "100/100");
}

TEST_F(TabsOnWindow, PagesFillTheAreaBelowTheStripWhateverTheirAlignment)
{
    OpenThree();
    struct Case {
        const char* what;
        int tabHeight;  // 0: the font's
    };
    for (const Case& c : {Case{"tabs 20 high", 20}, Case{"tabs 40 high", 40}, Case{"the font's tabs", 0}}) {
        if (c.tabHeight)
            tab->SetItemSize(CSize(60, c.tabHeight));
        Relayout();
        RECT first;
        ASSERT_TRUE(tab->GetItemRect(0, &first));
        if (c.tabHeight) {
            EXPECT_EQ(first.top, 2) << c.what;
            EXPECT_EQ(first.bottom, 2 + c.tabHeight) << c.what;
        }
        // The tab's top margin is counted once more below it: rows 2 to 22 give 2 + 22 = 24, and
        // tabs 40 high give 2 + 42 = 44.
        const int offset = first.top + first.bottom;  // 24 for rows 2 to 22
        EXPECT_EQ(tab->PageOffset(), offset) << c.what;
        for (int i = 0; i < 3; ++i) {
            CRect r;
            Page(i)->GetWindowRect(&r);
            tab->ScreenToClient(&r);
            // All three pages get the same rectangle, also the one asking for left alignment and a
            // width of 50. With an offset of 24 that is rows 24 to 200, a height of 176.
            EXPECT_EQ(r, CRect(0, offset, 300, 200)) << c.what << ", page " << i;
            EXPECT_EQ(Page(i)->height, 200 - offset) << c.what;
        }
    }
    // Laid out again the pages stay where they are: the offset is never added twice.
    Relayout();
    CRect r;
    Page(0)->GetWindowRect(&r);
    tab->ScreenToClient(&r);
    EXPECT_EQ(r.top, tab->PageOffset());
}

TEST_F(TabsOnWindow, WithoutPagesThereIsNoOffset)
{
    Open("id=\"t\" left=\"20\" top=\"30\" width=\"300\" height=\"200\"", "");
    EXPECT_EQ(tab->GetItemCount(), 0);
    EXPECT_EQ(tab->PageOffset(), 0);
    Relayout();
    // With no strip to make room for, the full height is kept.
    EXPECT_EQ(tab->curHeight, 200);
    // Sent directly so that painting runs with no tab to draw.
    tab->SendMessage(WM_PAINT);
    headless::Pump();
}

TEST_F(TabsOnWindow, SkinnedTabsShowTheirQuarterOfTheStripOrTheFallbackColours)
{
    struct Case {
        const char* what;
        const char* image;
        bool skinned;
        COLORREF selected, unselected;
    };
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // A skinned control without a usable picture falls back to red for the selected tab and
    // magenta for the others, whether the picture is missing or was never named. Native painting
    // ignores the picture and uses the button face for both.
    const Case cases[] = {
        {"the strip picture", "image=\"tabs.png\"", true, kBand[3], kBand[0]},
        {"a missing picture", "image=\"missing.png\"", true, RGB(255, 0, 0), RGB(255, 0, 255)},
        {"no picture", "", true, RGB(255, 0, 0), RGB(255, 0, 255)},
        {"native painting", "image=\"tabs.png\"", false, face, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop opens a window per case, while TearDown runs only after the last, so the
        // previous tree is removed here.
        holder.DeleteAllChildren();
        Open(std::string("id=\"t\" left=\"20\" top=\"30\" width=\"300\" height=\"200\" ") + c.image,
             "<page label=\"A\"/><page label=\"B\"/>", c.skinned);
        EXPECT_EQ(tab->skinned, c.skinned);
        if (std::string(c.image) == "image=\"tabs.png\"") {
            // Four bands of 25 rows; each tab state uses one quarter of this height.
            EXPECT_EQ(tab->tabImageHeight, 100);
            EXPECT_EQ(tab->tabImageWidth, 40);
        }
        RECT r0, r1;
        ASSERT_TRUE(tab->GetItemRect(0, &r0));
        ASSERT_TRUE(tab->GetItemRect(1, &r1));
        // Near the left end, clear of the centred label and of the native edges.
        const int y0 = (r0.top + r0.bottom) / 2, y1 = (r1.top + r1.bottom) / 2;
        EXPECT_EQ(TabPixel(r0.left + 4, y0), c.selected);
        EXPECT_EQ(TabPixel(r1.left + 4, y1), c.unselected);
        if (c.skinned) {
            // The selected tab is grown by 2 on every side.
            EXPECT_EQ(TabPixel(r0.left + 4, r0.top - 2), c.selected);
            EXPECT_NE(TabPixel(r1.left + 4, r1.top - 2), c.unselected);
            // The label, centred, in black (dark where smoothed over the picture).
            int inkLeft = r1.right, inkRight = r1.left;
            for (int y = r1.top; y < r1.bottom; ++y)
                for (int x = r1.left; x < r1.right; ++x)
                    if (const COLORREF c = TabPixel(x, y); GetRValue(c) + GetGValue(c) + GetBValue(c) < 120) {
                        inkLeft = std::min(inkLeft, x);
                        inkRight = std::max(inkRight, x + 1);
                    }
            ASSERT_LT(inkLeft, inkRight) << "a label";
            // The free space left and right of the label may differ by 2 pixels, which covers an
            // odd remainder and smoothed edges.
            EXPECT_LE(std::abs((inkLeft - r1.left) - (r1.right - inkRight)), 2) << "centred";
        }
    }
}

TEST_F(TabsOnWindow, ATransparentPageShowsTheWindowBackgroundOfItsRealPlace)
{
    // The window's picture changes colour at x = 200; the control starts at 150.
    Open("id=\"t\" left=\"150\" top=\"30\" width=\"200\" height=\"200\" transparent=\"true\"",
         "<page id=\"p0\" label=\"A\"/>");
    // The page starts at window x 150, so its columns 20 and 80 are window columns 170 and 230, on
    // either side of the change at 200. Copied from the page's own origin instead, both would come
    // from the left half.
    const HWND page = Page(0)->GetSafeHwnd();
    EXPECT_EQ(PixelOf(page, 20, 50), kLeftHalf) << "window x 170";
    EXPECT_EQ(PixelOf(page, 80, 50), kRightHalf) << "window x 230";

    holder.DeleteAllChildren();
    Open("id=\"t\" left=\"150\" top=\"30\" width=\"200\" height=\"200\" background-color=\"rgb(16,32,48)\"",
         "<page id=\"p0\" label=\"A\"/>");
    EXPECT_EQ(PixelOf(Page(0)->GetSafeHwnd(), 80, 50), RGB(0x10, 0x20, 0x30))
        << "over an opaque control a transparent page shows the control's colour";
}

TEST_F(TabsOnWindow, ALanguageSwitchRelabelsSkinnedAndNativeTabs)
{
    for (bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "native");
        holder.DeleteAllChildren();
        Open("id=\"t\" left=\"20\" top=\"30\" width=\"300\" height=\"200\"",
             "<page id=\"p0\" label=\"Before\"/><page id=\"p1\" label=\"Other\"/>", skinned);
        // Put changes only the attribute. RefreshLanguage has to carry it into the label, the
        // item's text and the native tab, which are checked one by one below.
        Page(0)->Put("label", "After");
        tab->RefreshLanguage();
        headless::Pump();
        EXPECT_EQ(Page(0)->label, "After");
        EXPECT_STREQ(Page(0)->tabItem.text, "After");
        EXPECT_EQ(TabText(0), "After");
        EXPECT_EQ(TabText(1), "Other");
    }
}

TEST_F(TabsOnWindow, WithMoreTabsThanFitTheArrowsAndTheStripAgree)
{
    std::string pages;
    for (int i = 0; i < 8; ++i)
        pages += "<page label=\"Tab " + std::to_string(i) + "\"/>";
    Open("id=\"t\" left=\"20\" top=\"30\" width=\"200\" height=\"150\"", pages);
    // Eight tabs of 50 need 400 pixels where the control has 200, so the scroll arrows have to
    // appear.
    tab->SetItemSize(CSize(50, 20));
    headless::Pump();
    const HWND arrows = tab->Arrows();
    ASSERT_NE(arrows, nullptr);
    ASSERT_TRUE(::IsWindowVisible(arrows));
    // Taken once in screen coordinates and used for all presses, which works as long as the arrows
    // stay where they are.
    RECT a;
    ::GetWindowRect(arrows, &a);

    // Tabs scrolled off to the left have a negative left side, so the first one at 1 or more is
    // the first in view. The last tab is not examined, and 0 is returned when none qualifies.
    auto firstInView = [&] {
        for (int i = 0; i + 1 < tab->GetItemCount(); ++i) {
            RECT r;
            tab->GetItemRect(i, &r);
            if (r.left >= 1)
                return i;
        }
        return 0;
    };
    auto pressArrow = [&](bool right) {
        // Three pixels in from the outer side lands on the wanted button of the pair.
        headless::Click(right ? a.right - 3 : a.left + 3, (a.top + a.bottom) / 2);
        headless::Pump();
    };
    // Scroll right, select the tab at the strip's right end, scroll back, select the first.
    for (int step = 0; step < 4; ++step)
        pressArrow(true);
    EXPECT_GT(firstInView(), 0);
    // The picks count from the first tab in view, which may itself shift after a selection.
    for (int pick : {2, 3, 1}) {
        RECT r;
        tab->GetItemRect(firstInView() + pick, &r);
        if (r.right > 0) {
            POINT p{r.left + 5, (r.top + r.bottom) / 2};
            tab->ClientToScreen(&p);
            headless::Click(p.x, p.y);
            headless::Pump();
        }
        const int cur = tab->GetCurSel();
        tab->GetItemRect(cur, &r);
        RECT arrowsInTab = a;
        tab->ScreenToClient(&arrowsInTab);
        // The selected tab must lie wholly between the control's left margin and the arrows, not
        // half hidden under them.
        EXPECT_GE(r.left, 2) << "the selected tab is in view";
        EXPECT_LE(r.right, arrowsInTab.left);
        // The arrows keep a position of their own. It has to equal the index of the first tab in
        // view, or the next press would scroll from the wrong place.
        EXPECT_EQ(::SendMessage(arrows, UDM_GETPOS32, 0, 0), firstInView()) << "after selecting " << cur;
        EXPECT_TRUE(Page(cur)->IsWindowVisible());
    }
}

TEST_F(TabsOnWindow, PagesOfANamelessControlBindUnderTheWindow)
{
    OpenThree("left=\"20\" top=\"30\" width=\"300\" height=\"200\"");
    EXPECT_EQ(Eval("typeof w.t"), "undefined");
    // Without an id the tab control adds no level of its own, so its pages are reached directly
    // from the window.
    EXPECT_EQ(Eval("w.p1 instanceof JSTabItem"), "true");
    EXPECT_EQ(Eval("w.stray === undefined"), "true");
}

}  // namespace

// A layout pass that leaves the control where it was still lays its pages out
// again: it placed their children afresh, and a framed group's children sit
// below its title only once its own layout has run.
TEST_F(TabsOnWindow, AnUnmovedControlStillLaysItsPagesOutAgain)
{
    // The group is framed and has an 18-pixel title, so a radio button left at the group's top
    // would lie over the title.
    Open("left=\"20\" top=\"30\" width=\"300\" height=\"200\"",
         "  <page label=\"One\">\n"
         "    <group id=\"g\" width=\"200\" height=\"96\" style=\"frame\" label=\"Frame\" title-height=\"18\">\n"
         "      <radio id=\"r\" label=\"Radio\"/>\n"
         "    </group>\n"
         "  </page>\n");
    auto* group = dynamic_cast<CZyGroup*>(Page(0)->GetChild(0));
    ASSERT_NE(group, nullptr);
    auto* radio = dynamic_cast<CZyCheckBox*>(group->GetChild(0));
    ASSERT_NE(radio, nullptr);
    // The first pass may still move something. The second finds the control where it already was,
    // which is the case this test is about.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        window->CalculateLayout();
        window->DoLayout();
        headless::Pump();
        RECT placed;
        radio->GetWindowRect(&placed);
        // The radio's top counts from the group, so its window rectangle is brought into the
        // group's client area before the two are compared.
        group->ScreenToClient(&placed);
        EXPECT_EQ(radio->top, placed.top) << "the radio's place and its window agree";
        EXPECT_GE(placed.top, 18) << "below the group's title";
    }
}
