#include "controls/CZyMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/CZyButton.h"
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
    auto add = [&](Attributes a) {
        auto* item = new CZyMenuItem();
        item->parent = menu;
        menu->AddChild(item);
        for (const auto& [key, value] : a)
            item->Put(key, value);
        item->preCreateControl();
        return item;
    };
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

}  // namespace
