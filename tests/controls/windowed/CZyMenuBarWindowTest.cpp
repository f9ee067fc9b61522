/*
 * Drives a menu bar through clicks and keys on headless windows and checks which menu is open,
 * where it drops, what the window is told and how the bar paints its ground. An open menu runs its
 * own message loop inside the click that opened it, so a test first queues its steps in MenuSteps
 * and then calls ClickButton, whose timer runs them while the menu is down. The steps note what
 * they see in local variables, which are compared after the menus have closed.
 */
#include "controls/CZyMenuBar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "controls/CZyMenu.h"
#include "controls/CZyMenuItem.h"
#include "controls/windowed/ControlHost.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"

#include "../../support/MenuSteps.h"
#include "../../support/ScratchDir.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;
using sarvo::test::MenuSteps;

// A window that notes the menu messages and menu commands it gets.
class RecordingWindow : public CZyWindow {
public:
    // Holds WM_INITMENUPOPUP and WM_MENUSELECT in the order of arrival; commands holds the ids of
    // chosen entries.
    std::vector<UINT> seen;
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_INITMENUPOPUP || msg == WM_MENUSELECT)
            seen.push_back(msg);
        // A menu command has 0 in lParam, while a control puts its window handle there, so
        // notifications from controls are left out.
        if (msg == WM_COMMAND && lParam == 0)
            commands.push_back(LOWORD(wParam));
        // Passed on after being noted, so the window still behaves as a plain CZyWindow.
        return CZyWindow::WindowProc(msg, wParam, lParam);
    }
};

// A windowless holder in the host window without a back buffer of its own.
class Bare : public CZyWidget {
public:
    // Hands out the parent's window, so a bar inside sits directly in the host window with just
    // this holder between them.
    void* getwindow() override { return parent->getwindow(); }
    int CreateControl() override
    {
        // With no window of its own to make, creating the children is all there is to do here.
        for (CZyWidget* child : children)
            child->CreateControl();
        return 0;
    }
};

// Takes the last of the open popups, or nullptr when no menu is down.
HWND OpenPopup()
{
    std::vector<HWND> popups = sarvo::test::MenuPopups();
    return popups.empty() ? nullptr : popups.back();
}

RECT ScreenRect(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return r;
}

// File (Open, Exit), Edit (Undo, More > Deep), View (Zoom) on a bar at the window's top left.
class MenuBarOnWindow : public ::testing::Test {
protected:
    // The queue is shared by all tests; steps left over from a failed one would otherwise run in
    // the next test's menu.
    void SetUp() override { MenuSteps().clear(); }
    void TearDown() override { MenuSteps().clear(); }

    void Build(HostWindow& host, CZyWidget* holder = nullptr, Attributes bar = {{"id", "bar"}, {"width", "300"}})
    {
        // The parameter bar hides the member of the same name, hence this->bar. Without a holder
        // the bar goes straight into the host window. The tests call Build before they show the
        // host.
        this->bar = AddTo<CZyMenuBar>(holder ? *holder : host.Window(), bar);
        auto menu = [&](const char* label) { return AddTo<CZyMenu>(*this->bar, {{"label", label}}); };
        auto item = [&](CZyMenu* m, const char* label, const char* id) {
            // The CONTROL_ID is what arrives as the menu command when the entry is chosen: Exit,
            // for example, gives 8302.
            return AddTo<CZyMenuItem>(*m, {{"label", label}, {"CONTROL_ID", id}, {"onclick", "chosen"}});
        };
        CZyMenu* file = menu("File");
        item(file, "Open", "8301");
        item(file, "Exit", "8302");
        CZyMenu* edit = menu("Edit");
        item(edit, "Undo", "8311");
        // A menu inside a menu: More is the second and last entry of Edit, which the arrow key
        // steps rely on.
        CZyMenu* more = AddTo<CZyMenu>(*edit, {{"label", "More"}});
        item(more, "Deep", "8312");
        CZyMenu* view = menu("View");
        item(view, "&Zoom", "8321");
    }
    POINT ButtonPoint(int index) const
    {
        const RECT r = bar->ButtonOnScreen(index);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    RECT ButtonScreenRect(int index) const { return bar->ButtonOnScreen(index); }
    std::string ButtonText(int index) const
    {
        char text[64] = {};
        TBBUTTONINFO info;
        // TBIF_BYINDEX makes the number a position on the bar; without it, it would be taken as a
        // command id.
        info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
        info.pszText = text;
        info.cchText = sizeof text;
        bar->GetButtonInfo(index, &info);
        return text;
    }
    // Clicks button index; the steps run inside the menus it opens.
    void ClickButton(int index)
    {
        // Goes in front of the test's own steps, so those have to be queued before this is called.
        MenuSteps().push_front(sarvo::test::AwaitMenu);
        // Must exist before the click: the menu's loop keeps control until the menus close, and
        // nothing after it in this function runs before then.
        sarvo::test::MenuStepTimer timer;
        POINT p = ButtonPoint(index);
        headless::Click(p.x, p.y);
        headless::Pump();
    }

    CZyMenuBar* bar = nullptr;
};

TEST_F(MenuBarOnWindow, TheBarIsTwentyHighWithAButtonPerMenuLabelledInTheLanguage)
{
    sarvo::test::TempDir languages{"menubar-lang"};
    languages.Write("english.lang", "[language]\n_file=File\n_edit=Edit\n");
    languages.Write("deutsch.lang", "[language]\n_file=Datei\n_edit=Bearbeiten\n");
    CZyLanguage* savedLanguage = g_Language;
    const std::string savedPath = g_Setting->languagePath;
    // These globals are replaced for the test and put back at the end. The inner block makes the
    // host and its bar go first, while the local language is still alive.
    g_Setting->languagePath = languages.path();
    CZyLanguage language;
    language.SetLanguage("english");
    g_Language = &language;
    const std::string savedPrefix = g_LanguagePrefix;
    g_LanguagePrefix.clear();
    {
        HostWindow host;
        auto* menuBar = host.Add<CZyMenuBar>({{"id", "bar"}, {"width", "300"}});
        AddTo<CZyMenu>(*menuBar, {{"label", "_file"}});
        AddTo<CZyMenu>(*menuBar, {{"label", "_edit"}});
        bar = menuBar;
        host.Show();
        // No height was given in the attributes; the bar sets it itself.
        EXPECT_EQ(bar->height, 20);
        RECT r{};
        bar->GetClientRect(&r);
        EXPECT_EQ(r.bottom, 20);
        ASSERT_EQ(bar->GetButtonCount(), 2);
        EXPECT_EQ(ButtonText(0), "File");
        EXPECT_EQ(ButtonText(1), "Edit");
        RECT before{};
        bar->GetItemRect(1, &before);

        language.SetLanguage("deutsch");
        // The labels are keys such as _file, so the existing buttons can be given new texts: first
        // the language is switched, then the window is told to look them up again.
        host.Window().RefreshLanguage();
        headless::Pump();
        EXPECT_EQ(ButtonText(0), "Datei");
        EXPECT_EQ(ButtonText(1), "Bearbeiten");
        RECT after{};
        bar->GetItemRect(1, &after);
        EXPECT_GT(after.left, before.left) << "the wider first label pushes the second button on";
    }
    g_Language = savedLanguage;
    g_Setting->languagePath = savedPath;
    g_LanguagePrefix = savedPrefix;
}

TEST_F(MenuBarOnWindow, AMenuDropsUnderItsButtonAndThePointerAndTheArrowsCarryItToTheOthers)
{
    // The host owns the window through the unique_ptr; this plain pointer is for reading its notes
    // and is valid while host lives.
    auto* window = new RecordingWindow();
    HostWindow host(std::unique_ptr<CZyWindow>(window), {});
    Build(host);
    host.Show();
    ASSERT_EQ(bar->buttonCount, 3);

    std::vector<int> open;  // the open menu at each look
    std::vector<RECT> popups;
    bool pressed = false;
    auto look = [&] {
        open.push_back(bar->openMenu);
        popups.push_back(ScreenRect(OpenPopup()));
    };
    // The click opens menu 0, the pointer moves to 1, Left goes back to 0, Left again wraps round
    // to 2 and Right wraps round to 0. That gives the expected 0, 1, 0, 2, 0.
    MenuSteps() = {look,
                   [&] { pressed = bar->IsButtonPressed(CMenuBarXP::kFirstButton); },
                   [&] { POINT p = ButtonPoint(1); headless::MouseMove(p.x, p.y); },
                   look,
                   [] { headless::KeyPress(VK_LEFT); },
                   look,
                   [] { headless::KeyPress(VK_LEFT); },
                   look,
                   [] { headless::KeyPress(VK_RIGHT); },
                   look,
                   [] { headless::KeyPress(VK_ESCAPE); }};
    ClickButton(0);
    // Steps run only while they are being driven, so an empty queue proves that the menus stayed
    // up through to the Escape.
    EXPECT_TRUE(MenuSteps().empty()) << "Escape closed every menu";
    EXPECT_TRUE(pressed) << "the open menu's button is shown pressed";
    EXPECT_EQ(open, (std::vector<int>{0, 1, 0, 2, 0}));
    ASSERT_EQ(popups.size(), 5u);
    for (size_t i = 0; i < popups.size(); ++i) {
        const RECT button = ButtonScreenRect(open[i]);
        EXPECT_EQ(popups[i].left, button.left) << i;
        EXPECT_EQ(popups[i].top, button.bottom) << "under the button, " << i;
    }
    EXPECT_TRUE(sarvo::test::MenuPopups().empty());
    EXPECT_EQ(bar->openMenu, -1);
    EXPECT_FALSE(bar->IsButtonPressed(CMenuBarXP::kFirstButton)) << "released afterwards";
    // CallMsgFilter reports whether a hook claims the message; with no menu down, none may.
    MSG none{};
    EXPECT_FALSE(CallMsgFilter(&none, MSGF_MENU)) << "the hook is gone";
    // The window the bar sits in saw the menus open and the highlight move.
    auto count = [&](UINT msg) { return std::count(window->seen.begin(), window->seen.end(), msg); };
    // One for each of the five menus opened in the steps above, counting the first.
    EXPECT_EQ(count(WM_INITMENUPOPUP), 5);
    EXPECT_GE(count(WM_MENUSELECT), 5) << "at least the closing of each";
}

TEST_F(MenuBarOnWindow, ASubmenuTakesTheArrowsFirstAndClicksOnTheBarSwitchOrClose)
{
    HostWindow host;
    Build(host);
    host.Show();
    std::vector<int> open;
    std::vector<size_t> depth;
    auto look = [&] {
        open.push_back(bar->openMenu);
        depth.push_back(sarvo::test::MenuPopups().size());
    };
    // Captures vk by value, since the step runs long after this call has returned.
    auto key = [](UINT vk) { return [vk] { headless::KeyPress(vk); }; };
    // Edit: Down to "More", Right opens it, Right again (no submenu under "Deep") moves to View.
    MenuSteps() = {key(VK_DOWN), key(VK_DOWN), key(VK_RIGHT), look, key(VK_LEFT), look, key(VK_DOWN),
                   key(VK_RIGHT), look, key(VK_ESCAPE)};
    ClickButton(1);
    // With the submenu open, Left closes just that: the depth falls from 2 to 1 and Edit stays
    // open. Down then leaves More, so the next Right finds no submenu to open and moves on to
    // View, which is menu 2.
    EXPECT_EQ(open, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(depth, (std::vector<size_t>{2, 1, 1}));
    EXPECT_TRUE(sarvo::test::MenuPopups().empty());

    // A press on another button opens its menu; one on the open button closes it.
    open.clear();
    depth.clear();
    // Starts as true, so the check also fails if the last step never runs.
    bool stillOpen = true;
    MenuSteps() = {[&] { POINT p = ButtonPoint(2); headless::MouseDown(p.x, p.y); }, look,
                   [&] { POINT p = ButtonPoint(2); headless::MouseDown(p.x, p.y); },
                   [&] { stillOpen = sarvo::InMenuLoop(); }};
    ClickButton(0);
    // The last step looks at the state after the menu has closed, when the timer inside
    // ClickButton may be gone. A second timer and up to 200 rounds of pumping run what is left.
    sarvo::test::MenuStepTimer timer;
    for (int i = 0; i < 200 && !MenuSteps().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        headless::Pump();
    }
    EXPECT_EQ(open, (std::vector<int>{2}));
    EXPECT_EQ(depth, (std::vector<size_t>{1}));
    EXPECT_FALSE(stillOpen) << "the press on the open button closed it";
    EXPECT_EQ(bar->openMenu, -1);
}

TEST_F(MenuBarOnWindow, AChosenEntryReachesTheWindowAsAMenuCommand)
{
    auto* window = new RecordingWindow();
    HostWindow host(std::unique_ptr<CZyWindow>(window), {});
    Build(host);
    host.Show();
    // Two presses of Down land on Exit, the second entry of File, and Return chooses it.
    MenuSteps() = {[] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_DOWN); },
                   [] { headless::KeyPress(VK_RETURN); }};
    ClickButton(0);
    // The letter after "&" chooses; Alt closes every menu without a choice.
    MenuSteps() = {[] { headless::KeyPress('Z'); }};
    ClickButton(2);
    MenuSteps() = {[] { headless::KeyPress(VK_DOWN); }, [] { headless::KeyPress(VK_MENU); }};
    ClickButton(1);
    // Handles commands that may still be queued, so that a wrong one from the Alt case would be
    // seen too.
    headless::Pump();
    // Exit and Zoom, in that order; the menu closed with Alt adds no 8311.
    EXPECT_EQ(window->commands, (std::vector<UINT>{8302, 8321}));
}

TEST_F(MenuBarOnWindow, NearTheScreensBottomTheMenuOpensAboveTheButton)
{
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    // The host starts 60 pixels above the screen's lower edge and the bar takes 20 of them, so
    // about 40 remain below the button, too few for the two entries of File.
    const std::string top = std::to_string(screen - 60);
    HostWindow host({{"top", top.c_str()}, {"height", "50"}});
    Build(host);
    host.Show();
    RECT popup{};
    // The place is noted while the menu is open, because the popup is gone once ClickButton
    // returns.
    MenuSteps() = {[&] { popup = ScreenRect(OpenPopup()); }, [] { headless::KeyPress(VK_ESCAPE); }};
    ClickButton(0);
    EXPECT_EQ(popup.bottom, ButtonScreenRect(0).top) << "flipped up, off the button";
}

TEST_F(MenuBarOnWindow, TheGroundIsTheBackBufferThenTheStretchedPictureAndBlackWithoutABuffer)
{
    // Two colours side by side: at x 10 and x 290 of a bar 300 wide they show that one picture was
    // stretched over the whole width.
    WriteHalves("bar.png", 10, 4, 5, RGB(200, 0, 0), RGB(0, 0, 200));
    struct Case {
        const char* name;
        bool picture;
        bool inPanel;
        COLORREF left, right;  // at x 10 and x 290
    } cases[] = {
        {"back buffer", false, false, RGB(10, 200, 30), RGB(10, 200, 30)},
        {"picture", true, false, RGB(200, 0, 0), RGB(0, 0, 200)},
        {"no back buffer", false, true, RGB(0, 0, 0), RGB(0, 0, 0)},
        {"picture without back buffer", true, true, RGB(200, 0, 0), RGB(0, 0, 200)},
    };
    // Each case gets a host of its own, so no bar or buffer carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostWindow host;
        CZyWidget* holder = nullptr;
        // Bare has no back buffer, so the bar in it finds none to copy and shows black unless its
        // picture covers the ground.
        if (c.inPanel)
            holder = host.Add<Bare>({});
        Attributes withPicture = {{"width", "300"}, {"background-image", "bar.png"}};
        Attributes plain = {{"width", "300"}};
        Build(host, holder, c.picture ? withPicture : plain);
        host.Show();
        EXPECT_EQ(PixelOf(bar->m_hWnd, 10, 18), c.left);
        EXPECT_EQ(PixelOf(bar->m_hWnd, 290, 10), c.right);
    }
}

TEST_F(MenuBarOnWindow, TheBarGoingWhileItsMenuIsDownEndsTheMenuAndLeavesNoHook)
{
    HostWindow host;
    Build(host);
    host.Show();
    bool gone = false;
    // Deletes the bar from inside the loop of its own menu. That loop has to end without using the
    // bar again, and the next step fails the test if a menu is still down.
    MenuSteps() = {[&] {
                       host.Window().DeleteChild(0);
                       gone = true;
                   },
                   sarvo::test::FailIfMenuOpen("the menu stayed open")};
    ClickButton(0);
    // With the menu ended early, the last step may not have run. From here on the member bar is
    // not used either, since its widget has been deleted.
    MenuSteps().clear();
    EXPECT_TRUE(gone);
    EXPECT_EQ(host.Window().GetChildCount(), 0);
    EXPECT_TRUE(sarvo::test::MenuPopups().empty());
    EXPECT_FALSE(sarvo::InMenuLoop());
    MSG none{};
    EXPECT_FALSE(CallMsgFilter(&none, MSGF_MENU)) << "the hook went with the bar";
}

}  // namespace
