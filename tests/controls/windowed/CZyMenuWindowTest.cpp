#include "controls/CZyMenu.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "controls/CZyButton.h"
#include "controls/CZyMenuItem.h"
#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// Steps run one per tick of a thread timer while a menu is open; when they
// are used up the menu is ended, so a fault cannot hang the test.
std::deque<std::function<void()>> g_steps;

void Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_steps.empty()) {
        EndMenu();
        return;
    }
    auto step = std::move(g_steps.front());
    g_steps.pop_front();
    step();
}

HWND OpenPopup()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND h, LPARAM p) {
            char name[16] = {};
            GetClassName(h, name, sizeof name);
            if (std::string(name) == "#32768")
                *reinterpret_cast<HWND*>(p) = h;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class MenuOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_steps.clear();
        timer = SetTimer(nullptr, 0, 5, Tick);
    }
    void TearDown() override
    {
        KillTimer(nullptr, timer);
        g_steps.clear();
    }
    UINT_PTR timer = 0;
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
    g_steps = {[&] {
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
    g_steps = {[] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_DOWN); },
               [] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_RETURN); },
               [] { headless::KeyPress(VK_ESCAPE); }};
    Eval("host.ok.PopUpMenu(host.m)");
    EXPECT_FALSE(PeekMessage(&command, host.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));

    // Not a menu: nothing opens.
    g_steps = {[] { ADD_FAILURE() << "a menu opened"; }};
    Eval("host.ok.PopUpMenu(host.ok); host.ok.PopUpMenu()");
    g_steps.clear();
}

}  // namespace
