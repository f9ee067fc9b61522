/*
 * Runs popup menus in their modal loop and checks choosing, messages to the owner, placement,
 * owner drawing, hooks and scrolling. TrackPopupMenuEx does not return until the menu ends, so a
 * test first queues its input in MenuSteps, and a MenuStepTimer runs those steps one per tick from
 * inside the loop. The queue is shared by all tests and has to be emptied between runs. Steps that
 * look at a popup find it through PopupAt, and many runs end with a step that fails if the menu is
 * still open.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "WindowTestKit.h"
#include "platform/core/CMenu.h"

#include "../../support/MenuSteps.h"

namespace {

using sarvo::test::MenuSteps;

// Wraps a key press as a step, so it happens when the step runs and not when the list is built.
std::function<void()> Key(UINT vk)
{
    return [vk] { hl::KeyPress(vk); };
}

// Depth 0 is the menu that was opened and 1 its open submenu. Null means that no popup is open at
// that depth, which the tests use to check that a menu is closed.
HWND PopupAt(size_t depth)
{
    std::vector<HWND> popups = sarvo::test::MenuPopups();
    return depth < popups.size() ? popups[depth] : nullptr;
}

// Gives each test an owner window and the same small menu. Derived tests rely on its ids and row
// order, so changing an item here changes their expected results.
class MenuLoop : public WindowTest {
protected:
    Probe owner;
    CMenu menu;
    HMENU recent = nullptr;
    // Copies of the structures from WM_DRAWITEM, because the originals are only good while the
    // message is handled.
    std::vector<DRAWITEMSTRUCT> draws;

    void SetUp() override
    {
        WindowTest::SetUp();
        // The steps and the tick count are global and would otherwise carry over from an earlier
        // test.
        MenuSteps().clear();
        sarvo::test::MenuTicks() = 0;
        ASSERT_TRUE(owner.Make(nullptr, RECT{50, 50, 450, 350}));
        ::SetActiveWindow(owner.m_hWnd);
        hl::Pump();
        // "&Open" 1, separator, "Recent" (One 11, Two 12 greyed), "E&xit" 3.
        recent = CreatePopupMenu();
        AppendMenu(recent, MF_STRING, 11, "One");
        AppendMenu(recent, MF_STRING | MF_GRAYED, 12, "Two");
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 1, "&Open");
        menu.AppendMenu(MF_SEPARATOR);
        // From here on `recent` belongs to `menu` and goes when that is destroyed, so the fixture
        // does not destroy it.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Recent");
        menu.AppendMenu(MF_STRING, 3, "E&xit");
    }
    void TearDown() override
    {
        MenuSteps().clear();
        WindowTest::TearDown();
    }

    // Tracks the menu at (x, y) with the steps queued.
    BOOL Track(UINT flags, int x = 100, int y = 100, LPTPMPARAMS params = nullptr)
    {
        // Has to exist for the whole call below: it is what runs the steps while the call blocks.
        sarvo::test::MenuStepTimer timer;
        return TrackPopupMenuEx(menu, flags, x, y, owner.m_hWnd, params);
    }

    // The screen point of the middle of item index of the popup at depth.
    static POINT ItemPoint(size_t depth, int index, int itemHeight)
    {
        // Assumes rows of equal height below a 3 pixel border, so it fits only items with no
        // separator above them.
        HWND popup = PopupAt(depth);
        POINT p{20, 3 + index * itemHeight + itemHeight / 2};
        ClientToScreen(popup, &p);
        return p;
    }
};

}  // namespace

TEST_F(MenuLoop, KeysMoveOpenCloseAndChoose)
{
    // Each row is one run: `keys` are pressed one per step and `chosen` is the id the menu
    // returns, 0 for none. For "left closes the submenu" the highlight goes to Open, past the
    // separator to Recent, into the submenu and back, up to Open, and Space chooses 1. In the
    // disabled case Enter and Space do nothing on "Two", so it takes one Escape per level to get
    // out.
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        BOOL chosen;
    } cases[] = {
        {"down enter", {VK_DOWN, VK_RETURN}, 1},
        {"separator skipped, right opens the submenu", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, 11},
        {"a disabled item is never chosen", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN, VK_SPACE, VK_ESCAPE, VK_ESCAPE}, 0},
        {"left closes the submenu", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_SPACE}, 1},
        {"end", {VK_END, VK_RETURN}, 3},
        {"home after wrapping up", {VK_UP, VK_HOME, VK_RETURN}, 1},
        {"the letter after &", {'X'}, 3},
        {"escape", {VK_ESCAPE}, 0},
        {"alt closes every level", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_MENU}, 0},
        {"f10", {VK_F10}, 0},
    };
    for (const Case& c : cases) {
        for (UINT vk : c.keys)
            MenuSteps().push_back(Key(vk));
        // Runs only if the keys failed to end the menu, so a wrong case reports itself instead of
        // hanging.
        MenuSteps().push_back(sarvo::test::FailIfMenuOpen("the menu is still open"));
        EXPECT_EQ(Track(TPM_RETURNCMD), c.chosen) << c.name;
        EXPECT_EQ(PopupAt(0), nullptr) << c.name;
        // Drops the guard step that a passing case leaves unused.
        MenuSteps().clear();
    }
    // Delivers anything still queued, so that a command posted by mistake would be counted.
    hl::Pump();
    EXPECT_EQ(CountOf(owner.m_hWnd, WM_COMMAND), 0);  // TPM_RETURNCMD posts nothing
}

TEST_F(MenuLoop, TheOwnerIsToldAndGetsTheCommandAfterTheLoop)
{
    std::vector<UINT> during;
    MenuSteps() = {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT),
               [&] {
                   // Counted while the submenu is open; the 0 checked below shows that no command
                   // came early.
                   during.push_back(static_cast<UINT>(CountOf(owner.m_hWnd, WM_COMMAND)));
                   EXPECT_EQ(hl::DisplayFocus(), owner.m_hWnd);  // popups never take the focus
                   EXPECT_EQ(GetFocus(), owner.m_hWnd);
               },
               Key(VK_RETURN)};
    // Without TPM_RETURNCMD the result only says that the call succeeded, not which item was
    // chosen.
    EXPECT_TRUE(Track(0));
    EXPECT_EQ(during, std::vector<UINT>{0});
    std::vector<UINT> order;
    for (const Received& r : Journal())
        if (r.hwnd == owner.m_hWnd &&
            (r.msg == WM_ENTERMENULOOP || r.msg == WM_INITMENUPOPUP || r.msg == WM_EXITMENULOOP))
            order.push_back(r.msg);
    // WM_INITMENUPOPUP comes twice, once for the menu and once for its submenu.
    EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
    const Received* select = nullptr;
    for (const Received& r : Journal())
        if (r.hwnd == owner.m_hWnd && r.msg == WM_MENUSELECT && LOWORD(r.wParam) == 11)
            select = &r;
    ASSERT_NE(select, nullptr);
    // lParam names the menu that holds the item, here the submenu and not the one that was opened.
    EXPECT_EQ(reinterpret_cast<HMENU>(select->lParam), recent);
    // The command waits in the queue after the loop and reaches the owner only when pumped.
    hl::Pump();
    ASSERT_NE(LastOf(owner.m_hWnd, WM_COMMAND), nullptr);
    EXPECT_EQ(LOWORD(LastOf(owner.m_hWnd, WM_COMMAND)->wParam), 11);
}

TEST_F(MenuLoop, MouseHoverOpensTheSubmenuAReleaseChoosesAPressOutsideEnds)
{
    // Filled in by the first step and used by the later ones, also in the runs further down.
    int row = 0;
    MenuSteps() = {[&] {
                   RECT r{};
                   GetClientRect(PopupAt(0), &r);
                   // The 6 is the 3 pixel border at top and bottom, the 8 the separator's height.
                   row = (r.bottom - 6 - 8) / 3;  // three string rows and one separator
                   POINT p = ItemPoint(0, 0, row);
                   // The middle of "Recent": the border, the Open row, the separator and half a
                   // row. With rows of 20 that would be 3 + 20 + 8 + 10 = 41.
                   p.y = 3 + row + 8 + row / 2;
                   POINT s{20, p.y};
                   ClientToScreen(PopupAt(0), &s);
                   hl::MouseMove(s.x, s.y);
               },
               [] { EXPECT_EQ(PopupAt(1), nullptr); }};  // not yet
    // Empty steps that only let ticks pass until the hover delay is over.
    for (int i = 0; i < 120; ++i)
        MenuSteps().push_back([] {});
    MenuSteps().push_back([&] {
        ASSERT_NE(PopupAt(1), nullptr);  // opened after the hover delay
        POINT p = ItemPoint(1, 0, row);
        hl::Click(p.x, p.y);
    });
    EXPECT_EQ(Track(TPM_RETURNCMD), 11);

    // The popup opens at (100, 100), so (5, 5) lies outside it.
    MenuSteps() = {[] { hl::Click(5, 5); }, sarvo::test::FailIfMenuOpen("a press outside did not end the menu")};
    // Earlier runs stay in the Journal; only entries from here on are looked at.
    size_t before = Journal().size();
    EXPECT_EQ(Track(TPM_RETURNCMD), 0);
    for (size_t i = before; i < Journal().size(); ++i)
        EXPECT_NE(Journal()[i].msg, WM_LBUTTONDOWN);  // the press is not passed on

    // The right button chooses only when allowed.
    MenuSteps() = {[&] {
                   // Without TPM_RIGHTBUTTON the right click chooses nothing and the menu stays
                   // open, so the Escape that follows is needed to end the run.
                   POINT p = ItemPoint(0, 0, row);
                   hl::Click(p.x, p.y, sarvo::MouseButton::Right);
               },
               Key(VK_ESCAPE)};
    EXPECT_EQ(Track(TPM_RETURNCMD), 0);
    MenuSteps() = {[&] {
        POINT p = ItemPoint(0, 0, row);
        hl::Click(p.x, p.y, sarvo::MouseButton::Right);
    }};
    // Needs no Escape: here the right click itself chooses Open and ends the loop.
    EXPECT_EQ(Track(TPM_RETURNCMD | TPM_RIGHTBUTTON), 1);
}

TEST_F(MenuLoop, PlacedAtThePointFlippedToStayOnTheScreenAndOffTheExcludedRectangle)
{
    SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // `check` gets the popup's screen rectangle. An empty `exclude` keeps nothing clear. With the
    // excluded button (100, 100) to (180, 124) the popup starts at its lower edge, 124; for the
    // button at the bottom of the screen there is no room below, so the popup ends at the button's
    // upper edge.
    struct Case {
        const char* name;
        int x, y;
        UINT flags;
        RECT exclude;
        std::function<void(const RECT&)> check;
    } cases[] = {
        {"at the point", 100, 120, 0, {}, [](const RECT& r) {
             EXPECT_EQ(r.left, 100);
             EXPECT_EQ(r.top, 120);
         }},
        {"flipped left and up", screen.cx - 10, screen.cy - 10, 0, {}, [&](const RECT& r) {
             EXPECT_EQ(r.right, screen.cx - 10);
             EXPECT_EQ(r.bottom, screen.cy - 10);
         }},
        {"right and bottom aligned", 300, 300, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {}, [](const RECT& r) {
             EXPECT_EQ(r.right, 300);
             EXPECT_EQ(r.bottom, 300);
         }},
        {"below the excluded button", 100, 100, TPM_VERTICAL, {100, 100, 180, 124}, [](const RECT& r) {
             EXPECT_EQ(r.left, 100);
             EXPECT_EQ(r.top, 124);
         }},
        {"above the button at the bottom", 100, screen.cy - 20, TPM_VERTICAL, {100, screen.cy - 20, 180, screen.cy},
         [&](const RECT& r) { EXPECT_EQ(r.bottom, screen.cy - 20); }},
    };
    for (const Case& c : cases) {
        RECT seen{};
        // Measured from inside the loop, since the popup is gone once Track returns.
        MenuSteps() = {[&] { GetWindowRect(PopupAt(0), &seen); }, Key(VK_ESCAPE)};
        TPMPARAMS params;
        params.rcExclude = c.exclude;
        Track(TPM_RETURNCMD | c.flags, c.x, c.y, &params);
        SCOPED_TRACE(c.name);
        // Fails if the measuring step never ran, as `seen` would then still be all zero.
        EXPECT_GT(seen.right - seen.left, 0);
        c.check(seen);
    }
}

TEST_F(MenuLoop, OwnerDrawnItemsAreMeasuredAtEveryOpeningAndDrawnWithTheirState)
{
    // Only their addresses matter: each is the itemData by which the owner recognises its item.
    static int records[3];
    CMenu drawn;
    drawn.CreatePopupMenu();
    drawn.AppendMenu(MF_OWNERDRAW, 0, reinterpret_cast<LPCSTR>(&records[0]));  // a side bar: no height
    // Position -1 appends. MF_MENUBARBREAK starts a new column here, which leaves the side bar
    // alone in the first.
    drawn.InsertMenu(static_cast<UINT>(-1), MF_OWNERDRAW | MF_BYPOSITION | MF_MENUBARBREAK | MF_CHECKED, 21,
                     reinterpret_cast<LPCSTR>(&records[1]));
    drawn.AppendMenu(MF_OWNERDRAW | MF_GRAYED, 22, reinterpret_cast<LPCSTR>(&records[2]));
    int measured = 0;
    owner.hook = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            ++measured;
            // The bar asks for a width of 4 and no height; the menu stretches it to the height of
            // the popup.
            bool bar = mis->itemData == reinterpret_cast<ULONG_PTR>(&records[0]);
            mis->itemWidth = bar ? 4 : 50;
            mis->itemHeight = bar ? 0 : 20;
        } else if (msg == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // Keeps a copy for the checks below; the hDC in it is used only here, while the
            // message runs.
            draws.push_back(*dis);
            // Red for the selected state and blue otherwise, so that one pixel shows whether the
            // highlight was painted.
            CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(255, 0, 0)
                                                                                                 : RGB(0, 0, 255));
        } else {
            return false;
        }
        *result = TRUE;
        return true;
    };
    COLORREF selectedPixel = 0;
    // Held by pointer so that it can be stopped before the checks and started anew for the second
    // opening.
    auto timer = std::make_unique<sarvo::test::MenuStepTimer>();
    // The bar is an item like any other: the second Down reaches the checked entry.
    MenuSteps() = {Key(VK_DOWN), Key(VK_DOWN), [&] { selectedPixel = hl::Pixel(PopupAt(0), 3 + 16 + 5, 3 + 5); },
                   Key(VK_ESCAPE)};
    draws.clear();
    measured = 0;
    TrackPopupMenuEx(drawn, TPM_RETURNCMD, 100, 100, owner.m_hWnd, nullptr);
    timer.reset();
    EXPECT_EQ(measured, 3);
    EXPECT_EQ(selectedPixel, RGB(255, 0, 0));
    // These will point into `draws`, so they must be used before anything is drawn again, which
    // could move the vector's contents.
    const DRAWITEMSTRUCT* bar = nullptr;
    const DRAWITEMSTRUCT* checked = nullptr;
    const DRAWITEMSTRUCT* grey = nullptr;
    for (const DRAWITEMSTRUCT& d : draws) {
        EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_MENU));
        // For menu items this field carries the menu handle, not a window.
        EXPECT_EQ(d.hwndItem, reinterpret_cast<HWND>(HMENU(drawn)));
        if (d.itemData == reinterpret_cast<ULONG_PTR>(&records[0]))
            bar = &d;
        // Takes the last drawing of the checked entry in its selected state; it may also have been
        // drawn unselected.
        if (d.itemID == 21 && (d.itemState & ODS_SELECTED))
            checked = &d;
        if (d.itemID == 22)
            grey = &d;
    }
    ASSERT_TRUE(bar && checked && grey);
    int check = GetSystemMetrics(SM_CXMENUCHECK);
    // The menu adds the check mark's width less one to the width the owner asked for: a check
    // width of 15 would give 4 + 14 = 18 here and 50 + 14 = 64 for the entries.
    EXPECT_EQ(bar->rcItem.right - bar->rcItem.left, 4 + check - 1);
    // Two entries of 20 in the second column make the 40.
    EXPECT_EQ(bar->rcItem.bottom - bar->rcItem.top, 40);  // alone in its column: the popup's height
    EXPECT_EQ(checked->rcItem.left, bar->rcItem.right);
    EXPECT_EQ(checked->rcItem.right - checked->rcItem.left, 50 + check - 1);
    EXPECT_EQ(checked->rcItem.bottom - checked->rcItem.top, 20);
    EXPECT_TRUE(checked->itemState & ODS_CHECKED);
    // The mask covers both bits, so this also shows that the greyed entry was not selected.
    EXPECT_EQ(grey->itemState & (ODS_GRAYED | ODS_SELECTED), static_cast<UINT>(ODS_GRAYED));

    // Opened again, every item is measured again (its text may have changed meanwhile).
    measured = 0;
    timer = std::make_unique<sarvo::test::MenuStepTimer>();
    MenuSteps() = {Key(VK_ESCAPE)};
    TrackPopupMenuEx(drawn, TPM_RETURNCMD, 100, 100, owner.m_hWnd, nullptr);
    timer.reset();
    EXPECT_EQ(measured, 3);
}

TEST_F(MenuLoop, TimersRunMeanwhileAndCancelModeFromATimerEndsTheLoop)
{
    for (int i = 0; i < 5; ++i)
        MenuSteps().push_back([] {});
    MenuSteps().push_back([&] { SendMessage(owner.m_hWnd, WM_CANCELMODE, 0, 0); });
    MenuSteps().push_back(sarvo::test::FailIfMenuOpen("WM_CANCELMODE did not end the menu"));
    EXPECT_EQ(Track(TPM_RETURNCMD), 0);
    // Five empty steps and the one that cancels; the guard step after them never got its tick.
    EXPECT_EQ(sarvo::test::MenuTicks(), 6);
    EXPECT_FALSE(sarvo::InMenuLoop());
}

TEST_F(MenuLoop, OneLoopAtATime)
{
    BOOL second = TRUE;
    // A second menu is asked for from inside the first one's loop. It has to fail at once and
    // leave the first running, so that Down and Enter still choose Open.
    MenuSteps() = {[&] { second = TrackPopupMenu(recent, TPM_RETURNCMD, 10, 10, 0, owner.m_hWnd, nullptr); },
               Key(VK_DOWN), Key(VK_RETURN)};
    EXPECT_EQ(Track(TPM_RETURNCMD), 1);
    EXPECT_FALSE(second);
    // Without a menu, and next without an owner window, no loop starts.
    EXPECT_FALSE(TrackPopupMenu(nullptr, 0, 0, 0, 0, owner.m_hWnd, nullptr));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr));
    // No menu is open any more, so there is nothing to end.
    EXPECT_FALSE(EndMenu());
}

TEST_F(MenuLoop, DestroyingTheMenuOrTheOwnerMeanwhileEndsTheLoop)
{
    // Destroyed with the submenu open, so both levels have to close.
    MenuSteps() = {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), [&] { menu.DestroyMenu(); },
               sarvo::test::FailIfMenuOpen("still open")};
    // Created here because this test calls TrackPopupMenuEx directly; it serves both runs below.
    sarvo::test::MenuStepTimer timer;
    HMENU handle = menu;
    EXPECT_EQ(TrackPopupMenuEx(handle, TPM_RETURNCMD, 100, 100, owner.m_hWnd, nullptr), 0);
    EXPECT_EQ(PopupAt(0), nullptr);

    // A new menu, since the fixture's own was destroyed in the first run.
    HMENU other = CreatePopupMenu();
    AppendMenu(other, MF_STRING, 5, "Five");
    MenuSteps() = {Key(VK_DOWN), [&] { owner.DestroyWindow(); }, sarvo::test::FailIfMenuOpen("still open")};
    EXPECT_EQ(TrackPopupMenuEx(other, TPM_RETURNCMD, 100, 100, owner.m_hWnd, nullptr), 0);
    EXPECT_EQ(PopupAt(0), nullptr);
    // Not attached to a window or another menu, so the test has to destroy it.
    DestroyMenu(other);
}

namespace {

// Global because a hook procedure is a plain function and cannot carry state of its own.
std::vector<UINT> g_hooked;
bool g_swallowedOne = false;

// Logs every message of the menu loop and swallows the first Enter by answering nonzero; the flag
// lets later ones through.
LRESULT MenuFilter(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_MENU)
        g_hooked.push_back(msg->message);
    if (code == MSGF_MENU && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && !g_swallowedOne) {
        g_swallowedOne = true;
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST_F(MenuLoop, TheHookSeesEveryMessageOfTheLoopAndCanSwallowOne)
{
    g_hooked.clear();
    g_swallowedOne = false;
    HHOOK hook = SetWindowsHookEx(WH_MSGFILTER, MenuFilter, nullptr, GetCurrentMessageThreadId());
    MenuSteps() = {Key(VK_DOWN), Key(VK_RETURN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)};
    // Down highlights Open, the swallowed Enter does nothing, two more Downs pass Recent and reach
    // Exit, and the second Enter chooses 3.
    EXPECT_EQ(Track(TPM_RETURNCMD), 3);  // the first Enter was swallowed, so the highlight went on to "Exit"
    UnhookWindowsHookEx(hook);
    auto count = [](UINT m) { return std::count(g_hooked.begin(), g_hooked.end(), m); };
    EXPECT_GE(count(WM_TIMER), 4);
    // The swallowed Enter counts too, as the hook logs a message before deciding about it.
    EXPECT_EQ(count(WM_KEYDOWN), 5);
    EXPECT_TRUE(g_swallowedOne);
}

TEST_F(MenuLoop, APopupTallerThanTheScreenScrollsWithArrowRows)
{
    CMenu tall;
    tall.CreatePopupMenu();
    // A thousand rows are far more than a screen holds, and each id equals its position, so a
    // returned id tells which row was hit.
    for (UINT id = 1; id <= 1000; ++id)
        tall.AppendMenu(MF_STRING, id, ("Item " + std::to_string(id)).c_str());
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Makes a new timer for each run and returns the chosen id, or 0.
    auto track = [&] {
        sarvo::test::MenuStepTimer timer;
        return TrackPopupMenuEx(tall, TPM_RETURNCMD, 100, 100, owner.m_hWnd, nullptr);
    };
    // The item at the middle of the client row y of the open popup, by clicking there.
    auto clickAt = [](int y) {
        // Returns a step, so y is turned into a screen point only when the step runs and the popup
        // exists.
        return [y] {
            POINT p{40, y};
            ClientToScreen(PopupAt(0), &p);
            hl::MouseMove(p.x, p.y);
            hl::Click(p.x, p.y);
        };
    };
    RECT popup{};
    int itemRow = 0;
    MenuSteps() = {[&] { GetWindowRect(PopupAt(0), &popup); }, Key(VK_END), Key(VK_RETURN)};
    EXPECT_EQ(track(), 1000) << "End reaches the last item";
    EXPECT_GE(popup.top, work.top);
    EXPECT_LE(popup.bottom, work.bottom) << "the popup fits the work area";

    // Down past the bottom scrolls: the item under the last row is a later one than at the start.
    MenuSteps() = {[&] {
                       RECT r{};
                       GetClientRect(PopupAt(0), &r);
                       // Measured from the bottom: 3 for the border, 12 for the arrow row, and 2
                       // more to land inside the last item.
                       itemRow = r.bottom - 3 - 12 - 2;  // just above the lower arrow row
                   },
                   clickAt(20)};
    // Despite the BOOL type this holds an item id. The upper arrow row ends at 3 + 12 = 15, so y =
    // 20 hits the first item row.
    const BOOL firstVisibleAtTop = track();
    EXPECT_EQ(firstVisibleAtTop, 1) << "unscrolled, the first row under the upper arrow row";
    MenuSteps() = {Key(VK_END), Key(VK_HOME), clickAt(20)};
    EXPECT_EQ(track(), 1) << "Home scrolls back to the top";
    MenuSteps() = {Key(VK_END), [&] { clickAt(itemRow)(); }};
    EXPECT_EQ(track(), 1000) << "scrolled to the end, the last row is the last item";
    // y = 5 lies in the upper arrow row, between 3 and 15. The click leaves the menu open, so the
    // Escape added next is what ends the run.
    MenuSteps() = {clickAt(5)};
    MenuSteps().push_back(Key(VK_ESCAPE));
    EXPECT_EQ(track(), 0) << "a click on an arrow row chooses nothing";

    // Resting on the lower arrow row scrolls on with the timer; the wheel scrolls too.
    BOOL scrolled = 0;
    MenuSteps() = {[&] {
        // 8 below the last item point is 9 above the popup's bottom, inside the lower arrow row.
        POINT p{40, itemRow + 8};
        ClientToScreen(PopupAt(0), &p);
        hl::MouseMove(p.x, p.y);
    }};
    // Scrolling needs real time to pass; 40 steps of 5 ms give it at least 200 ms while the
    // pointer rests.
    for (int i = 0; i < 40; ++i)
        MenuSteps().push_back([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
    MenuSteps().push_back(clickAt(20));
    scrolled = track();
    // The click hits the top row again, so an id above 1 means the first items have scrolled out
    // of view.
    EXPECT_GT(scrolled, 1) << "the arrow row scrolled the items";
    MenuSteps() = {[] {
                       POINT p{40, 40};
                       ClientToScreen(PopupAt(0), &p);
                       // A negative delta turns the wheel towards the user, which scrolls down.
                       hl::Wheel(p.x, p.y, -WHEEL_DELTA);
                   },
                   clickAt(20)};
    EXPECT_GT(track(), 1) << "the wheel scrolled down";
}
