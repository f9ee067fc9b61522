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

#include "../../support/MenuSteps.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

using sarvo::test::MenuSteps;

HWND OpenPopup()
{
    std::vector<HWND> popups = sarvo::test::MenuPopups();
    return popups.empty() ? nullptr : popups.back();
}

// An item prepared inside menu, as the document builder makes it.
CZyMenuItem* AddItem(CZyMenu& menu, Attributes attributes) { return BuildChild<CZyMenuItem>(menu, attributes); }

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
    auto* open = add({{"label", "Open"}, {"CONTROL_ID", "8101"}});
    add({{"label", "Off"}, {"enable", "false"}, {"CONTROL_ID", "8102"}});
    host.Show(true);

    RECT popup{};
    COLORREF barTop = 0, selected = 0;
    MenuSteps() = {[&] {
                   GetWindowRect(OpenPopup(), &popup);
                   barTop = headless::Pixel(OpenPopup(), 4, 4);
               },
               [] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_DOWN); },
               [&] {
                   RECT r{};
                   GetClientRect(OpenPopup(), &r);
                   selected = headless::Pixel(OpenPopup(), r.right - 6, 3 + 5);
               },
               [] { headless::KeyPress(VK_RETURN); }};
    Eval("host.ok.PopUpMenu(host.m)");
    POINT expected = host.Screen(12, 47);
    EXPECT_EQ(popup.left, expected.x);
    EXPECT_EQ(popup.top, expected.y);
    EXPECT_GT(GetGValue(barTop), 200);  // the side bar's green top
    EXPECT_EQ(selected, RGB(0, 0, 200));
    // The command is posted to the window (whose menu handler finds the item by id).
    MSG command{};
    ASSERT_TRUE(PeekMessage(&command, host.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(command.wParam), open->id);
    EXPECT_EQ(command.lParam, 0);

    // The greyed item is highlighted but never chosen.
    MenuSteps() = {[] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_DOWN); },
               [] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_RETURN); },
               [] { headless::KeyPress(VK_ESCAPE); }};
    Eval("host.ok.PopUpMenu(host.m)");
    EXPECT_FALSE(PeekMessage(&command, host.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));

    // Not a menu: nothing opens.
    MenuSteps() = {[] { ADD_FAILURE() << "a menu opened"; }};
    Eval("host.ok.PopUpMenu(host.ok); host.ok.PopUpMenu()");
    MenuSteps().clear();
}

TEST_F(MenuOnWindow, ScriptMethodsChangeTheEntriesAndBadArgumentsDoNothing)
{
    HostWindow host;
    auto* menu = host.Add<CZyMenu>({{"id", "m"}});
    auto add = [&](Attributes a) { return AddItem(*menu, a); };
    auto* a = add({{"id", "a"}, {"label", "A"}, {"CONTROL_ID", "8201"}});
    for (int i = 0; i < 4; ++i)
        add({{"label", "more"}});
    host.Show(true);
    CMenu& m = menu->popup;
    ASSERT_EQ(m.GetMenuItemCount(), 5);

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
        EXPECT_EQ(m.GetMenuState(8201, MF_BYCOMMAND), c.state) << c.code;
    }
    Eval("host.m.a.SetText('Renamed'); host.m.a.SetText('x', 'y'); host.m.a.SetText()");
    EXPECT_EQ(a->entry.text, "Renamed");
    EXPECT_EQ(a->Get(std::string("label"), true), "Renamed");

    Eval("host.m.ClearMenu()");
    EXPECT_EQ(m.GetMenuItemCount(), 0);
    // A detached or foreign this does nothing.
    EXPECT_EQ(Eval("JSMenu.prototype.ClearMenu.call({}); JSMenuItem.prototype.GetCheck.call(host.m)"), "undefined");
}

}  // namespace
