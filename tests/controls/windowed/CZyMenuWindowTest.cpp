/*
 * Opens popup menus on a headless host window and checks what they draw, which entry they choose
 * and what scripts may do to them. A popup runs its own loop, so the call that opens it returns
 * when the menu closes; the tests therefore fill the MenuSteps queue first, and its steps are
 * played while the menu is up. Key presses and pixel reads go into the steps, and their results
 * are compared after the call returns. Ids and RecordAt read entries straight from a menu, so most
 * script effects are checked without opening it.
 */
#include "controls/CZyMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/CZyButton.h"
#include "platform/core/CMenu.h"
#include "controls/CZyMenuItem.h"
#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"

#include "../../support/MenuSteps.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

using sarvo::test::MenuSteps;

// Gives null while no menu is open and otherwise the last popup of the list. The tests that call
// it open a single popup, so the last one is the menu under test.
HWND OpenPopup()
{
    std::vector<HWND> popups = sarvo::test::MenuPopups();
    return popups.empty() ? nullptr : popups.back();
}

// An item prepared inside menu, as the document builder makes it.
CZyMenuItem* AddItem(CZyMenu& menu, Attributes attributes) { return BuildChild<CZyMenuItem>(menu, attributes); }

// Empties the step queue on both sides of each test. Steps capture locals of the test body by
// reference, so one left over from an earlier test would touch variables that are gone if the next
// menu played it.
class MenuOnWindow : public ::testing::Test {
protected:
    void SetUp() override { MenuSteps().clear(); }
    void TearDown() override { MenuSteps().clear(); }
    sarvo::test::MenuStepTimer timer;
};

TEST_F(MenuOnWindow, AButtonPopsItsMenuUnderItselfAndTheChoiceReachesTheWindowAsACommand)
{
    HostWindow host;
    host.Add<CZyButton>({{"id", "ok"}, {"left", "10"}, {"top", "20"}, {"height", "25"}, {"width", "60"}});
    auto* menu = host.Add<CZyMenu>({{"id", "m"}, {"sidebar", "true"}, {"bar-text", "Sarvo"},
                                    {"selbar-color", "rgb(0,0,200)"}});
    auto add = [&](Attributes a) { return AddItem(*menu, a); };
    // This pointer is kept because the id arriving with WM_COMMAND is compared with the item's
    // own. Off is disabled for the second round below.
    auto* open = add({{"label", "Open"}, {"CONTROL_ID", "8101"}});
    add({{"label", "Off"}, {"enable", "false"}, {"CONTROL_ID", "8102"}});
    host.Show(true);

    RECT popup{};
    COLORREF barTop = 0, selected = 0;
    // The order matters: the side bar is read before any key, Down highlights Open, the highlight
    // is read, and Return chooses the entry and so ends the loop.
    MenuSteps() = {[&] {
                   GetWindowRect(OpenPopup(), &popup);
                   barTop = headless::Pixel(OpenPopup(), 4, 4);
               },
               [] { headless::KeyPress(VK_DOWN); },
               [&] {
                   RECT r{};
                   GetClientRect(OpenPopup(), &r);
                   selected = headless::Pixel(OpenPopup(), r.right - 6, 3 + 5);
               },
               [] { headless::KeyPress(VK_RETURN); }};
    Eval("host.ok.PopUpMenu(host.m)");
    // The button has left 10, top 20 and height 25, so its lower left corner is at (10, 45). The
    // menu is expected 2 pixels further in both directions, at (12, 47).
    POINT expected = host.Screen(12, 47);
    EXPECT_EQ(popup.left, expected.x);
    EXPECT_EQ(popup.top, expected.y);
    EXPECT_GT(GetGValue(barTop), 200);  // the side bar's green top
    EXPECT_EQ(selected, RGB(0, 0, 200));
    // The command is posted to the window (whose menu handler finds the item by id).
    MSG command{};
    // PM_REMOVE takes the message out of the queue, and the check after the second round depends
    // on that: a command left here would be found there and look like a choice of the greyed item.
    ASSERT_TRUE(PeekMessage(&command, host.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(command.wParam), open->id);
    EXPECT_EQ(command.lParam, 0);

    // The greyed item is highlighted but never chosen.
    MenuSteps() = {[] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_DOWN); },
               [] { headless::KeyPress(VK_RETURN); },
               [] { headless::KeyPress(VK_ESCAPE); }};
    // Two Downs pass Open and land on Off. Return must choose nothing there, and the Escape after
    // it makes sure that the loop ends.
    Eval("host.ok.PopUpMenu(host.m)");
    EXPECT_FALSE(PeekMessage(&command, host.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));

    // Not a menu: nothing opens.
    MenuSteps() = {sarvo::test::FailIfMenuOpen("a menu opened")};
    // The first call passes a button where a menu belongs, the second passes no argument. Both
    // have to return without entering a menu loop.
    Eval("host.ok.PopUpMenu(host.ok); host.ok.PopUpMenu()");
    MenuSteps().clear();
}

TEST_F(MenuOnWindow, ScriptMethodsChangeTheEntriesAndBadArgumentsDoNothing)
{
    HostWindow host;
    auto* menu = host.Add<CZyMenu>({{"id", "m"}});
    auto add = [&](Attributes a) { return AddItem(*menu, a); };
    auto* a = add({{"id", "a"}, {"label", "A"}, {"CONTROL_ID", "8201"}});
    // The fillers bring the menu to five entries, so that ClearMenu below has more to remove than
    // the one item under test.
    for (int i = 0; i < 4; ++i)
        add({{"label", "more"}});
    host.Show(true);
    CMenu& m = menu->popup;
    ASSERT_EQ(m.GetMenuItemCount(), 5);

    // The cases run in order on the same item, so each starts from the state the one before left.
    // The string 'yes' reads as false and undoes the first check, while 'true' reads as true. The
    // calls with no argument or with two change nothing, so the third case still answers true.
    struct Case {
        const char* code;
        const char* answer;
        UINT state;  // of item a afterwards
    } cases[] = {
        {"host.m.a.SetCheck(true); host.m.a.GetCheck()", "true", MF_OWNERDRAW | MF_CHECKED},
        {"host.m.a.SetCheck('yes'); host.m.a.GetCheck()", "false", MF_OWNERDRAW},
        {"host.m.a.SetCheck('true'); host.m.a.SetCheck(); host.m.a.SetCheck(false, 1); host.m.a.GetCheck()", "true",
         MF_OWNERDRAW | MF_CHECKED},
        {"host.m.a.SetEnable(false); host.m.a.GetCheck()", "true", MF_OWNERDRAW | MF_CHECKED | MF_GRAYED},
        {"host.m.a.SetEnable(true); host.m.a.SetCheck(false); host.m.a.GetCheck()", "false", MF_OWNERDRAW},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval(c.code), c.answer) << c.code;
        // The whole state word is compared, so greying must keep the check, and a bit left over
        // from an earlier case fails as well.
        EXPECT_EQ(m.GetMenuState(8201, MF_BYCOMMAND), c.state) << c.code;
    }
    // Just the call with one argument counts. If the one with two or the empty one got through,
    // the text would no longer be Renamed in the entry and in the label attribute.
    Eval("host.m.a.SetText('Renamed'); host.m.a.SetText('x', 'y'); host.m.a.SetText()");
    EXPECT_EQ(a->entry.text, "Renamed");
    EXPECT_EQ(a->Get(std::string("label"), true), "Renamed");

    Eval("host.m.ClearMenu()");
    EXPECT_EQ(m.GetMenuItemCount(), 0);
    // A detached or foreign this does nothing.
    EXPECT_EQ(Eval("JSMenu.prototype.ClearMenu.call({}); JSMenuItem.prototype.GetCheck.call(host.m)"), "undefined");
}

// The command ids of a menu's entries, by position.
std::vector<UINT> Ids(const CMenu& m)
{
    // Repeated ids stay in the list, so an item inserted twice is seen twice, as in 8409, 8401,
    // 8402, 8409.
    std::vector<UINT> ids;
    for (int i = 0; i < m.GetMenuItemCount(); ++i)
        ids.push_back(m.GetMenuItemID(i));
    return ids;
}

// The entry record an entry of a menu draws from.
const CMenuXPItem* RecordAt(const CMenu& m, int position)
{
    MENUITEMINFO info;
    // The item data of an entry holds the pointer to its record, and TRUE below makes the number a
    // position, not a command id. A position outside the menu gives null. The record belongs to
    // one menu's entry, so fetch it again after the entries change.
    info.fMask = MIIM_DATA;
    if (!m.GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE))
        return nullptr;
    return reinterpret_cast<const CMenuXPItem*>(info.dwItemData);
}

TEST_F(MenuOnWindow, InsertAndRemoveTakeEntriesByPositionAndBadArgumentsDoNothing)
{
    HostWindow host;
    auto* m = host.Add<CZyMenu>({{"id", "m"}});
    AddItem(*m, {{"id", "a"}, {"label", "A"}, {"CONTROL_ID", "8401"}});
    AddItem(*m, {{"id", "b"}, {"label", "B"}, {"CONTROL_ID", "8402"}});
    auto* n = host.Add<CZyMenu>({{"id", "n"}});
    AddItem(*n, {{"id", "x"}, {"label", "X"}, {"CONTROL_ID", "8409"}});
    // The hidden item is there for InsertMenu to refuse. It does not become an entry of its own
    // menu either, as the last check finds just 8409 in n.
    AddItem(*n, {{"id", "hidden"}, {"label", "H"}, {"visible", "false"}, {"CONTROL_ID", "8408"}});
    host.Show(true);

    // Each case works on the list the one before left. An insert position may run from 0 up to the
    // entry count, and -1 appends: with four entries 4 still adds at the end, while later, with
    // three, the same 4 is refused.
    struct Case {
        const char* code;
        std::vector<UINT> ids;  // of m afterwards
    } cases[] = {
        {"host.m.InsertMenu(host.n.x, 0)", {8409, 8401, 8402}},
        {"host.m.InsertMenu(host.n.x, -1)", {8409, 8401, 8402, 8409}},
        {"host.m.InsertMenu(host.n.x, 4)", {8409, 8401, 8402, 8409, 8409}},
        {"host.m.RemoveMenu({}, 4); host.m.RemoveMenu(host.m, 0)", {8401, 8402, 8409}},
        // Outside the menu, the wrong class, other counts, unconvertible positions, a hidden item.
        {"host.m.InsertMenu(host.n.x, 4); host.m.InsertMenu(host.n.x, -2); host.m.InsertMenu(host.n, 0);"
         "host.m.InsertMenu(host.n.x); host.m.InsertMenu(host.n.x, 0, 1); host.m.InsertMenu(host.n.x, NaN);"
         "host.m.InsertMenu('x', 0); host.m.InsertMenu(host.n.hidden, 0)",
         {8401, 8402, 8409}},
        {"host.m.RemoveMenu({}, 3); host.m.RemoveMenu({}, -1); host.m.RemoveMenu(0); host.m.RemoveMenu(1, 0);"
         "host.m.RemoveMenu({}, 0, 1); JSMenu.prototype.RemoveMenu.call({}, {}, 0)",
         {8401, 8402, 8409}},
        {"host.m.ClearMenu(); host.m.InsertMenu(host.n.x, 0)", {8409}},
    };
    // RemoveMenu goes by the position and asks only that its first argument be an object: {} and
    // host.m both work though neither is the entry removed, while the number 1 is refused. With
    // five entries, removing 4 takes the last 8409 and removing 0 then takes the first.
    for (const Case& c : cases) {
        Eval(c.code);
        EXPECT_EQ(Ids(m->popup), c.ids) << c.code;
    }
    EXPECT_EQ(Ids(n->popup), (std::vector<UINT>{8409})) << "the item's own menu keeps it";
}

TEST_F(MenuOnWindow, AnItemShownByTwoMenusChangesInBothAndNeitherDrawsFromARecordThatWent)
{
    HostWindow host;
    auto* m = host.Add<CZyMenu>({{"id", "m"}});
    AddItem(*m, {{"id", "a"}, {"label", "A"}, {"CONTROL_ID", "8501"}});
    auto* n = host.Add<CZyMenu>({{"id", "n"}});
    AddItem(*n, {{"id", "x"}, {"label", "X"}, {"CONTROL_ID", "8509"}});
    host.Show(true);
    Eval("host.m.InsertMenu(host.n.x, 1); host.n.x.SetText('Renamed'); host.n.x.SetEnable(false);"
         "host.n.x.SetCheck(true)");
    for (CZyMenu* menu : {m, n}) {
        // The item x stands behind A in m, so at position 1, and alone in n, its own menu, so at
        // position 0.
        const int at = menu == m ? 1 : 0;
        ASSERT_NE(RecordAt(menu->popup, at), nullptr);
        EXPECT_EQ(RecordAt(menu->popup, at)->text, "Renamed");
        EXPECT_EQ(menu->popup.GetMenuState(static_cast<UINT>(at), MF_BYPOSITION),
                  UINT{MF_OWNERDRAW | MF_GRAYED | MF_CHECKED});
    }
    EXPECT_NE(RecordAt(m->popup, 1), RecordAt(n->popup, 0)) << "each menu draws from a record of its own";

    // The item's own menu goes with the item; m still shows (and measures and draws) its entry.
    host.Window().DeleteChild(1);
    RECT popup{};
    // The two Downs carry the highlight over both entries, so the lent one is drawn again after
    // its item is gone.
    MenuSteps() = {[&] { GetWindowRect(OpenPopup(), &popup); }, [] { headless::KeyPress(VK_DOWN); },
                   [] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_ESCAPE); }};
    m->Popup(nullptr, 10, 10);
    EXPECT_GT(popup.bottom - popup.top, 40) << "two entries";
    EXPECT_EQ(RecordAt(m->popup, 1)->text, "Renamed");

    // A script-made item lives while a menu shows it, however the collector runs.
    Eval("(function () { var made = new JSMenuItem(); made.SetText('Made'); host.m.InsertMenu(made, 0); })()");
    // The function held the object in a local variable, so once it returned no script variable
    // refers to it, and only the hold that m has on it keeps it from being collected.
    g_JavaScript->GCObject();
    g_JavaScript->GCObject();
    ASSERT_EQ(m->held.size(), 3u);
    // The held list follows the order in which items were added, not their positions: this one
    // went in at position 0 and is still the last, after A and X.
    const CZyMenuItem* made = m->held.back()->item;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->entry.text, "Made");
    EXPECT_EQ(made->Holders().size(), 1u);
    // The script-made item stands at position 0, so this ends the one hold on it. The pointer
    // above must not be used any more, since a collection may free the object.
    Eval("host.m.RemoveMenu({}, 0)");
    g_JavaScript->GCObject();
    EXPECT_EQ(m->held.size(), 2u) << "released: the collector may take it now";
}

TEST_F(MenuOnWindow, SkinColoursAndLanguageRefreshReachTheOpenMenu)
{
    HostWindow host;
    auto* m = host.Add<CZyMenu>({{"id", "m"}, {"sidebar", "true"}, {"bar-text", "Before"}, {"label", "Menu"},
                                 {"background-color", "rgb(1,2,3)"}});
    auto* item = AddItem(*m, {{"id", "a"}, {"label", "First"}, {"CONTROL_ID", "8601"}});
    host.Show();
    // Read before the skin is loaded, because the skin names two colours and the text colour has
    // to survive it.
    const COLORREF text = m->colors.text;
    LoadSkinWith(host.Window(), "menu {\nbackground-color: rgb(10,20,30);\nselbar-color: rgb(200,100,0)\n}\n");
    EXPECT_EQ(m->colors.background, RGB(10, 20, 30));
    EXPECT_EQ(m->colors.selectionBar, RGB(200, 100, 0));
    EXPECT_EQ(m->colors.text, text) << "not in the skin: kept";

    // Put stores new attribute values, and RefreshLanguage then has to bring them to the side bar,
    // the menu's label and the entry's record.
    m->Put("bar-text", "After");
    m->Put("label", "Renamed menu");
    item->Put("label", "Second");
    host.Window().RefreshLanguage();
    EXPECT_EQ(m->sideBarEntry.text, "After");
    EXPECT_EQ(m->label, "Renamed menu");
    // With the side bar switched on, it takes position 0 as an entry of its own, so the first item
    // is at position 1.
    EXPECT_EQ(RecordAt(m->popup, 1)->text, "Second");

    COLORREF ground = 0, bar = 0;
    // The ground is read near the lower right corner before a key is pressed, and the selection
    // bar in the first row after Down has highlighted First. Both points keep to the right edge,
    // away from the side bar and the label.
    MenuSteps() = {[&] {
                       RECT r{};
                       GetClientRect(OpenPopup(), &r);
                       ground = headless::Pixel(OpenPopup(), r.right - 6, r.bottom - 5);
                   },
                   [] { headless::KeyPress(VK_DOWN); },
                   [&] {
                       RECT r{};
                       GetClientRect(OpenPopup(), &r);
                       bar = headless::Pixel(OpenPopup(), r.right - 6, 3 + 2);
                   },
                   [] { headless::KeyPress(VK_ESCAPE); }};
    m->Popup(nullptr, 10, 10);
    EXPECT_EQ(ground, RGB(10, 20, 30)) << "the popup's brush follows the skin";
    EXPECT_EQ(bar, RGB(200, 100, 0));
}

}  // namespace

namespace {

TEST_F(MenuOnWindow, TenDeepSubmenusOpenAndASecondPopupMeanwhileIsRefused)
{
    HostWindow host;
    CZyMenu* menu = host.Add<CZyMenu>({{"id", "m"}});
    CZyMenu* level = menu;
    // Each round hangs a new menu into the last one. Ten rounds make ten submenus, and with the
    // top menu eleven popups when all are open.
    for (int depth = 0; depth < 10; ++depth)
        level = AddTo<CZyMenu>(*level, {{"label", "Deeper"}});
    AddItem(*level, {{"label", "Bottom"}, {"CONTROL_ID", "8701"}});
    AddItem(*host.Add<CZyMenu>({{"id", "other"}}), {{"label", "Other"}, {"CONTROL_ID", "8702"}});
    host.Show(true);

    size_t open = 0, duringSecond = 0;
    // Down highlights the first entry, and each Right opens the submenu under the highlight with
    // its first entry selected. After ten of them Bottom is highlighted, so Return can choose it
    // without another key.
    MenuSteps() = {[] { headless::KeyPress(VK_DOWN); }};
    for (int depth = 0; depth < 10; ++depth)
        MenuSteps().push_back([] { headless::KeyPress(VK_RIGHT); });
    MenuSteps().push_back([&] {
        open = sarvo::test::MenuPopups().size();
        // A script's Popup meanwhile (from a timer, say) returns at once and opens nothing.
        Eval("host.other.Popup()");
        // The second Popup was called from inside the loop of the first. A higher count here would
        // mean that another menu opened, a lower one that the refusal closed some of the first.
        duringSecond = sarvo::test::MenuPopups().size();
    });
    MenuSteps().push_back([] { headless::KeyPress(VK_RETURN); });
    menu->Popup(nullptr, 5, 5);
    EXPECT_EQ(open, 11u);
    EXPECT_EQ(duringSecond, 11u);
    MSG command{};
    ASSERT_TRUE(PeekMessage(&command, host.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(command.wParam), 8701);
}

TEST_F(MenuOnWindow, MenusAndEntriesThatGoWhileTheMenuIsOpenLeaveNothingDangling)
{
    HostWindow host;
    auto* m = host.Add<CZyMenu>({{"id", "m"}});
    AddItem(*m, {{"label", "Own"}, {"CONTROL_ID", "8801"}});
    auto* n = host.Add<CZyMenu>({{"id", "n"}});
    AddItem(*n, {{"id", "x"}, {"label", "Lent"}, {"CONTROL_ID", "8809"}});
    host.Show(true);
    Eval("host.m.InsertMenu(host.n.x, -1)");

    // The lent entry's own menu goes while m is open: m repaints from its own record.
    bool repainted = false;
    // The other menu and its item are deleted in the first step; the two Downs then bring the
    // highlight to the lent entry, which has to be drawn without them. The flag shows that the
    // loop got past that point.
    MenuSteps() = {[&] { host.Window().DeleteChild(1); },
                   [] { headless::KeyPress(VK_DOWN); },
                   [] { headless::KeyPress(VK_DOWN); },
                   [&] { repainted = true; },
                   [] { headless::KeyPress(VK_ESCAPE); }};
    m->Popup(nullptr, 5, 5);
    EXPECT_TRUE(repainted);
    ASSERT_EQ(m->popup.GetMenuItemCount(), 2);

    // The open menu itself goes: the loop ends.
    MenuSteps() = {[&] { host.Window().DeleteChild(0); }, sarvo::test::FailIfMenuOpen("still open")};
    // Checked before the menu opens: m must be the only child left, so that DeleteChild(0) in the
    // step hits the very menu whose loop is running.
    EXPECT_EQ(host.Window().GetChildCount(), 1);
    auto* again = dynamic_cast<CZyMenu*>(host.Window().GetChild(0));
    ASSERT_EQ(again, m);
    // The menu is destroyed inside its own Popup call. After it the pointer m is dead, so the
    // checks below ask the host window and the popup list instead.
    m->Popup(nullptr, 5, 5);
    EXPECT_EQ(host.Window().GetChildCount(), 0);
    EXPECT_TRUE(sarvo::test::MenuPopups().empty());
    MenuSteps().clear();
}

}  // namespace
