/*
 * Exercises the tab control: item storage, strip geometry, selection by mouse and keyboard,
 * scrolling when the tabs overflow, and painting. Make creates the control and fills it, then
 * hooks `top` so that the selection notifications are logged in `told`, with the selection at that
 * moment in `selAtNotify`. A test clears the log, acts, pumps, and compares the log with what it
 * expects; setting `refuse` makes the hook turn a change down. Most geometry follows from a strip
 * that starts at (2, 2) with tabs side by side.
 */
#include "ControlTestKit.h"

#include "platform/controls/CTabCtrl.h"
#include "platform/controls/NativeTab.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"

namespace {

// TCS_FOCUSNEVER keeps a press from taking the focus; the keyboard test passes its own style
// without it.
constexpr DWORD kTabStyle = WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | TCS_FIXEDWIDTH | TCS_FLATBUTTONS;

class Tab : public ControlTest {
protected:
    std::vector<UINT> told;  // TCN_ codes the probe saw, in order
    std::vector<int> selAtNotify;  // the control's selection at each of them
    bool refuse = false;

    void Make(CTabCtrl& tab, const RECT& rect, std::initializer_list<const char*> labels, DWORD style = kTabStyle)
    {
        ASSERT_TRUE(tab.Create(style, rect, &top, 7));
        for (const char* label : labels)
            tab.InsertItem(tab.GetItemCount(), label);
        // Installed after the first items are in, so filling the control is not logged. The lambda
        // keeps a reference to `tab`, and a second Make would replace the hook of the first.
        top.hook = [this, &tab](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
            if (msg != WM_NOTIFY)
                return false;
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // `top` can get notifications from other children and with other codes; these must not
            // enter the log.
            if (hdr->hwndFrom != tab.m_hWnd || (hdr->code != TCN_SELCHANGING && hdr->code != TCN_SELCHANGE))
                return false;
            told.push_back(hdr->code);
            // Read inside the notification, this shows whether the parent hears of a change before
            // or after it takes effect.
            selAtNotify.push_back(tab.GetCurSel());
            // A result of 1 to TCN_SELCHANGING refuses the change. TCN_SELCHANGE comes after the
            // fact, so there is nothing to refuse.
            if (hdr->code == TCN_SELCHANGING && refuse) {
                *result = 1;
                return true;
            }
            return false;
        };
        hl::Pump();
    }
    void TearDown() override
    {
        // The hook uses members of this fixture, so it goes before the base class tears down.
        top.hook = nullptr;
        ControlTest::TearDown();
    }
    static void ClickTab(const CTabCtrl& tab, int index)
    {
        RECT r;
        ASSERT_TRUE(tab.GetItemRect(index, &r));
        const POINT p = At(tab, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        hl::Click(p.x, p.y);
        hl::Pump();
    }
    // Finds the scroll arrows by their child id; the result is null while the control has not
    // created them.
    static HWND Arrows(const CTabCtrl& tab) { return ::GetDlgItem(tab, sarvo::controls::NativeTab::kArrowsId); }
    // The first tab whose left edge lies at 1 or more, the last one excepted.
    static int FirstInView(const CTabCtrl& tab)
    {
        for (int i = 0; i + 1 < tab.GetItemCount(); ++i) {
            RECT r;
            tab.GetItemRect(i, &r);
            // Tabs scrolled off to the left have smaller left edges, while a tab at the start of
            // the strip sits at 2.
            if (r.left >= 1)
                return i;
        }
        return 0;
    }
};

TEST_F(Tab, ItemsKeepTheirTextsAndTheSelectionFollowsInsertsAndDeletes)
{
    CTabCtrl tab;
    Make(tab, CRect(10, 10, 400, 200), {});
    EXPECT_EQ(tab.GetCurSel(), -1) << "no tabs, no selection";
    EXPECT_EQ(tab.InsertItem(5, "Beta"), 0) << "an index past the end appends";
    EXPECT_EQ(tab.GetCurSel(), 0) << "the first tab is selected";
    EXPECT_EQ(tab.InsertItem(0, "Alpha"), 0);
    EXPECT_EQ(tab.GetCurSel(), 1) << "inserting before the selection keeps the same tab selected";
    EXPECT_EQ(tab.InsertItem(-1, "Bad"), -1);
    // The cast picks the TCITEM overload; a bare nullptr would fit a text pointer too.
    EXPECT_EQ(tab.InsertItem(0, static_cast<TCITEM*>(nullptr)), -1);
    ASSERT_EQ(tab.GetItemCount(), 2);

    // Room for three characters and the terminator, so "Alpha" comes back as "Alp".
    char buffer[4] = {};
    TCITEM get;
    get.mask = TCIF_TEXT | TCIF_PARAM;
    get.pszText = buffer;
    get.cchTextMax = sizeof buffer;
    ASSERT_TRUE(tab.GetItem(0, &get));
    EXPECT_STREQ(buffer, "Alp") << "cut to the buffer, terminated";

    TCITEM set;
    set.mask = TCIF_TEXT | TCIF_PARAM;
    // pszText is not const because the same structure also receives text; here it is only the
    // source.
    set.pszText = const_cast<char*>("Gamma");
    set.lParam = 42;
    ASSERT_TRUE(tab.SetItem(1, &set));
    char big[32] = {};
    get.pszText = big;
    get.cchTextMax = sizeof big;
    ASSERT_TRUE(tab.GetItem(1, &get));
    EXPECT_STREQ(big, "Gamma");
    EXPECT_EQ(get.lParam, 42);
    EXPECT_FALSE(tab.GetItem(2, &get));
    EXPECT_FALSE(tab.SetItem(-1, &set));

    EXPECT_EQ(tab.SetCurSel(7), -1) << "not a tab";
    // The failed call left the selection where it was.
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_TRUE(tab.DeleteItem(0));
    EXPECT_EQ(tab.GetCurSel(), 0) << "deleting before the selection keeps the same tab selected";
    EXPECT_FALSE(tab.DeleteItem(3));
    EXPECT_TRUE(tab.DeleteItem(0));
    EXPECT_EQ(tab.GetCurSel(), -1) << "the selected tab went";
    tab.InsertItem(0, "A");
    tab.InsertItem(1, "B");
    EXPECT_TRUE(tab.DeleteAllItems());
    EXPECT_EQ(tab.GetItemCount(), 0);
    EXPECT_EQ(tab.GetCurSel(), -1);
    EXPECT_TRUE(told.empty()) << "nothing here notifies";
}

TEST_F(Tab, TabsStandInOneRowSizedFromTheWidestLabelOrAsSet)
{
    CTabCtrl tab;
    Make(tab, CRect(10, 10, 490, 200), {"A", "A much longer label", ""});
    HDC hdc = ::GetDC(tab);
    CDC& dc = *CDC::FromHandle(hdc);
    // The expected sizes are measured in the stock GUI font, which the control has to be using for
    // them to match, as no font was set on it.
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const int widest = dc.GetTextExtent("A much longer label", 19).cx;
    // The old font goes back in before the device context is released.
    dc.SelectObject(old);
    ::ReleaseDC(tab, hdc);

    for (int i = 0; i < 3; ++i) {
        RECT r;
        ASSERT_TRUE(tab.GetItemRect(i, &r));
        // Tabs stand edge to edge, so tab i starts i full widths after the margin of 2. The empty
        // third label gets the same width as the longest.
        EXPECT_EQ(r.left, 2 + i * (widest + 12)) << "tab " << i;
        EXPECT_EQ(r.top, 2);
        EXPECT_EQ(r.right - r.left, widest + 12) << "fixed width: the widest label and 12";
        EXPECT_EQ(r.bottom - r.top, tm.tmHeight + 6);
    }
    RECT none;
    EXPECT_FALSE(tab.GetItemRect(3, &none));

    // A separate control, because a single narrow label is needed for the minimum width to take
    // over from label width plus 12.
    CTabCtrl shortTabs;
    ASSERT_TRUE(shortTabs.Create(kTabStyle, CRect(10, 250, 300, 320), &top, 8));
    shortTabs.InsertItem(0, "i");
    RECT r;
    shortTabs.GetItemRect(0, &r);
    EXPECT_EQ(r.right - r.left, 40) << "at least 40 wide";

    tab.SetItemSize(CSize(70, 20));
    tab.GetItemRect(1, &r);
    // Tab 1 starts at 2 + 70 = 72 and ends at 142; its rows run from 2 to 2 + 20 = 22.
    EXPECT_EQ(CRect(r), CRect(72, 2, 142, 22));

    RECT page{0, 0, 200, 100};
    // FALSE turns a window rectangle into the page area and TRUE goes the other way.
    tab.AdjustRect(FALSE, &page);
    EXPECT_EQ(page.top, 2 + 20 + 2) << "the page area starts below the strip";
    tab.AdjustRect(TRUE, &page);
    EXPECT_EQ(CRect(page), CRect(0, 0, 200, 100)) << "the two directions undo each other";
}

TEST_F(Tab, APressAsksTheParentThenSelectsAndTellsIt)
{
    CTabCtrl tab;
    Make(tab, CRect(10, 10, 400, 200), {"One", "Two", "Three"});
    tab.SetItemSize(CSize(60, 20));

    struct Case {
        const char* what;
        POINT at;     // client point pressed
        bool refuse;
        int selected;                   // afterwards
        std::vector<UINT> notifications;
    };
    // The rows share one control, so their order matters: the second row presses the tab that the
    // first one selected. With 60-pixel tabs the third spans 122 to 182, so x = 152 is its middle,
    // x = 300 is past the strip's last tab and y = 100 is below the strip.
    const Case cases[] = {
        {"a press on the third tab", {2 + 120 + 30, 12}, false, 2, {TCN_SELCHANGING, TCN_SELCHANGE}},
        {"a press on the selected tab", {2 + 120 + 30, 12}, false, 2, {}},
        {"a refused change", {2 + 30, 12}, true, 2, {TCN_SELCHANGING}},
        {"a press beside the tabs", {300, 12}, false, 2, {}},
        {"a press in the page area", {30, 100}, false, 2, {}},
        {"a press on the first tab", {2 + 30, 12}, false, 0, {TCN_SELCHANGING, TCN_SELCHANGE}},
    };
    for (const Case& c : cases) {
        told.clear();
        selAtNotify.clear();
        // Has to be set before the click, since the hook reads it while the press is being
        // handled.
        refuse = c.refuse;
        TCHITTESTINFO hit;
        hit.pt = c.at;
        const int hitIndex = tab.HitTest(&hit);
        // The index and the flags must agree: a negative index goes with TCHT_NOWHERE.
        EXPECT_EQ(hit.flags, hitIndex < 0 ? UINT{TCHT_NOWHERE} : UINT{TCHT_ONITEM}) << c.what;
        const POINT p = At(tab, c.at.x, c.at.y);
        hl::Click(p.x, p.y);
        hl::Pump();
        EXPECT_EQ(tab.GetCurSel(), c.selected) << c.what;
        EXPECT_EQ(told, c.notifications) << c.what;
        // A refused change logs one code and a press without effect logs none, so before and after
        // are compared only for a completed change.
        if (told.size() == 2) {
            EXPECT_NE(selAtNotify[0], c.selected) << c.what << ": asked before the change";
            EXPECT_EQ(selAtNotify[1], c.selected) << c.what << ": told after it";
        }
    }
    EXPECT_EQ(::GetFocus() == tab.m_hWnd, false) << "never takes the focus";

    told.clear();
    tab.SetCurSel(1);
    EXPECT_TRUE(told.empty()) << "setting the selection notifies nothing";
}

TEST_F(Tab, WithFocusThePressTakesItAndArrowKeysMoveTheSelection)
{
    CTabCtrl tab;
    Make(tab, CRect(10, 10, 400, 200), {"One", "Two", "Three"}, WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH);
    // This press both gives the control the focus and selects tab 1, where the key presses below
    // start.
    ClickTab(tab, 1);
    ASSERT_EQ(::GetFocus(), tab.m_hWnd);
    struct Case {
        UINT key;
        int selected;
        size_t notifications;
    };
    // A key that moves the selection logs both codes. At either end there is no wrapping: the
    // selection stays and nothing is logged.
    for (const Case& c : {Case{VK_RIGHT, 2, 2}, Case{VK_RIGHT, 2, 0}, Case{VK_LEFT, 1, 2}, Case{VK_LEFT, 0, 2},
                          Case{VK_LEFT, 0, 0}}) {
        told.clear();
        hl::KeyPress(c.key);
        hl::Pump();
        EXPECT_EQ(tab.GetCurSel(), c.selected);
        EXPECT_EQ(told.size(), c.notifications);
    }
}

TEST_F(Tab, AParentThatDestroysTheControlWhileAskedEndsThePress)
{
    // One round for each notification, since the control has to survive losing its window at both
    // points of the press.
    for (UINT destroyOn : {TCN_SELCHANGING, TCN_SELCHANGE}) {
        CTabCtrl tab;
        Make(tab, CRect(10, 10, 400, 200), {"One", "Two"});
        tab.SetItemSize(CSize(60, 20));
        // Kept aside because the wrapper no longer holds the handle once the window is destroyed.
        const HWND hwnd = tab.m_hWnd;
        // A copy of Make's hook, captured by value below because top.hook itself is overwritten.
        auto record = top.hook;
        top.hook = [&, record, destroyOn](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
            // Recording comes first: it compares the sender with tab.m_hWnd and asks for the
            // selection, both of which need the window.
            const bool recorded = record(msg, wParam, lParam, result);
            if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == destroyOn)
                tab.DestroyWindow();
            return recorded;
        };
        const POINT p = At(tab, 2 + 60 + 30, 12);
        hl::Click(p.x, p.y);
        hl::Pump();
        EXPECT_FALSE(::IsWindow(hwnd));
        // In the first round TCN_SELCHANGING must be the last entry, so no TCN_SELCHANGE followed
        // the destruction.
        EXPECT_EQ(told.back(), destroyOn) << "nothing is told after the control went";
        // The hook refers to this round's `tab`, which ends with the loop body.
        top.hook = nullptr;
        told.clear();
    }
}

TEST_F(Tab, ExtendedStyleKeepsTheBitsOutsideTheMask)
{
    CTabCtrl tab;
    Make(tab, CRect(10, 10, 400, 200), {"One"});
    EXPECT_EQ(tab.SetExtendedStyle(TCS_EX_FLATSEPARATORS), 0u);
    EXPECT_EQ(tab.GetExtendedStyle(), DWORD{TCS_EX_FLATSEPARATORS});
    // With a mask, bits inside it take the new value and the others stay, so the flag set before
    // survives. The next call passes 0 with a mask and so clears just that flag.
    tab.SetExtendedStyle(TCS_EX_REGISTERDROP, TCS_EX_REGISTERDROP);
    EXPECT_EQ(tab.GetExtendedStyle(), DWORD{TCS_EX_FLATSEPARATORS | TCS_EX_REGISTERDROP});
    tab.SetExtendedStyle(0, TCS_EX_FLATSEPARATORS);
    EXPECT_EQ(tab.GetExtendedStyle(), DWORD{TCS_EX_REGISTERDROP});
}

TEST_F(Tab, OverflowingTabsScrollByWholeTabsWithTheArrows)
{
    CTabCtrl tab;
    // The control is 250 wide. Two 60-pixel tabs end at 122 and fit; six would end at 362 and do
    // not.
    Make(tab, CRect(10, 10, 260, 200), {"One", "Two"});
    tab.SetItemSize(CSize(60, 20));
    EXPECT_EQ(Arrows(tab), nullptr) << "no arrows while the tabs fit";
    for (const char* label : {"Three", "Four", "Five", "Six"})
        tab.InsertItem(tab.GetItemCount(), label);
    hl::Pump();
    HWND arrows = Arrows(tab);
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(::IsWindowVisible(arrows));
    RECT a;
    ::GetClientRect(arrows, &a);
    // Maps the arrows' top left corner into the tab control's coordinates, so it can be compared
    // with tab rectangles.
    POINT corner{0, 0};
    ::MapWindowPoints(arrows, tab, &corner, 1);
    EXPECT_EQ(corner.x + a.right, 250) << "at the strip's right end";
    EXPECT_EQ(corner.y, 2);

    // Pressing the right arrow twice scrolls two whole tabs.
    for (int i = 0; i < 2; ++i) {
        // Three pixels in from the right edge lands on the right-hand arrow.
        const POINT p = At(arrows, a.right - 3, a.bottom / 2);
        hl::Click(p.x, p.y);
        hl::Pump();
    }
    EXPECT_EQ(FirstInView(tab), 2);
    RECT r;
    tab.GetItemRect(2, &r);
    EXPECT_EQ(r.left, 2) << "the strip starts with a whole tab";
    // The arrows' position is the index of the first tab in view, which ties them to the scroll
    // state.
    EXPECT_EQ(::SendMessage(arrows, UDM_GETPOS32, 0, 0), 2);

    // Selecting a tab out of view brings it into view and the arrows follow.
    for (int select : {5, 0, 3}) {
        tab.SetCurSel(select);
        tab.GetItemRect(select, &r);
        EXPECT_GE(r.left, 2) << select;
        EXPECT_LE(r.right, corner.x) << select << ": left of the arrows";
        EXPECT_EQ(::SendMessage(arrows, UDM_GETPOS32, 0, 0), FirstInView(tab)) << select;
    }

    // A press on a tab the arrows cover selects nothing.
    tab.SetCurSel(0);
    told.clear();
    const POINT under = At(tab, corner.x + 3, 10);
    hl::Click(under.x, under.y);
    hl::Pump();
    EXPECT_TRUE(told.empty());

    tab.DeleteAllItems();
    EXPECT_FALSE(::IsWindowVisible(arrows)) << "hidden again once the tabs fit";
}

TEST_F(Tab, PaintsTheSelectedTabRaisedAndTheLabels)
{
    CTabCtrl tab;
    Make(tab, CRect(10, 10, 400, 200), {"One", "Two"});
    tab.SetItemSize(CSize(60, 20));
    ::UpdateWindow(tab);
    hl::Pump();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The selected tab is grown by 2: the light inner line of its raised edge runs at row 1.
    EXPECT_NE(ClientPixel(tab, 30, 1), face);
    EXPECT_EQ(ClientPixel(tab, 92, 1), face) << "the other tab starts at row 2";
    EXPECT_NE(ClientPixel(tab, 92, 3), face);
    // The rectangle is the second tab from row 4 down, which leaves out its upper edge lines.
    const CRect ink = Ink(tab, CRect(62, 4, 122, 22), Dark);
    EXPECT_FALSE(ink.IsRectEmpty()) << "the second label";
    // A label set at the left would start within 10 pixels of the tab's edge at 62.
    EXPECT_GT(ink.left, 62 + 10) << "centred";
}

}  // namespace
