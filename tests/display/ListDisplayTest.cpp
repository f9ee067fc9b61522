// The list control on a real X display (a private Xvfb, with openbox or with
// no window manager) through the SDL backend, driven from outside with
// xdotool and checked on screenshots: selection with Shift and Ctrl, the
// wheel and the scroll-bar thumb over 10,000 rows, an in-place edit typed
// into, a choice made from the keyboard, and files dropped while the pointer
// is over the list.
#include <SDL.h>

#include "DisplayKit.h"
#include "controls/CZyListCol.h"
#include "controls/CZyListCtrl.h"
#include "controls/PrepareWidget.h"
#include "platform/backend/sdl/SdlX11.h"
#include "platform/core/WinScroll.h"
#include "platform/sys/SystemMetrics.h"
#include "window/CZyWindow.h"

#include "../support/LibraryServices.h"
#include "../support/ScriptEval.h"

using namespace display;

namespace {

constexpr COLORREF kHighlight = RGB(200, 30, 40);
constexpr COLORREF kBackground = RGB(250, 250, 240);

// The library, started once for the program on the display's backend.
const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new sarvo::test::LibraryServices("display-list", false));

std::string Eval(const std::string& code) { return sarvo::test::EvalScript(code); }

// The scroll codes a list was sent, recorded in front of its own procedure.
std::vector<int> g_scrollCodes;
WNDPROC g_listProc = nullptr;

LRESULT ScrollSpy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_VSCROLL)
        g_scrollCodes.push_back(LOWORD(wParam));
    return ::CallWindowProc(g_listProc, hwnd, msg, wParam, lParam);
}

// A window at (100, 100) holding a list at (10, 10), 440 x 300: a name, an
// edit and a choice column, rows 20 high, bound to scripts as host.list.
class ListOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        RequireDisplay();
        if (IsSkipped() || HasFatalFailure())
            return;
        sarvo::test::PointSettingsInto(app.path());
        host = Prepare<CZyWindow>({{"id", "host"}, {"layout", "none"}, {"left", "100"}, {"top", "100"},
                                   {"width", "480"}, {"height", "340"}, {"round", "false"},
                                   {"background-color", "rgb(10,200,30)"}});
        list = BuildChild<CZyListCtrl>(*host, {{"id", "list"}, {"left", "10"}, {"top", "10"}, {"width", "440"},
                                          {"height", "300"}, {"itemHeight", "20"}, {"highlight", "rgb(200,30,40)"},
                                          {"background-color", "rgb(250,250,240)"}, {"onitemclick", "onItem"},
                                          {"ondropfile", "onDrop"}});
        BuildChild<CZyListCol>(*list, {{"id", "name"}, {"label", "Name"}, {"width", "120"}});
        BuildChild<CZyListCol>(*list, {{"id", "note"}, {"type", "edit"}, {"label", "Note"}, {"width", "120"}});
        BuildChild<CZyListCol>(*list, {{"id", "pick"}, {"type", "combobox"}, {"list", "a,b,,c"}, {"width", "120"}});
        host->CreateControl();
        host->CreateScriptObject();
        host->LoadSkin(true, true);
        Eval("var events = []; function onItem(a) { events.push(a[2]); }"
             "var drops = []; function onDrop(a) { drops.push(a[0] + ':' + a[2]); }");
    }
    void TearDown() override
    {
        Xdotool({"keyup", "shift", "ctrl"});
        Xdotool({"mouseup", "1"});
        host.reset();
        PumpFor(20);
    }

    void Rows(int n)
    {
        for (int i = 0; i < n; ++i)
            list->InsertRow(i, std::vector<std::string>{"r" + std::to_string(i), "e", "1"});
    }
    // Shows the window and waits until the display shows the list's rows
    // there and the pointer over the list reaches the core.
    void Show()
    {
        host->ShowModalLess();
        Screenshot shot;
        const POINT inRow = CellPoint(0, 0, 110, 10);
        ASSERT_TRUE(PumpUntil([&] { return shot.Take() && shot.At(inRow) == kBackground; }, 20000))
            << "the list does not show";
        Reach(CellPoint(0, 0, 60, 10));
    }
    // Moves the pointer to p and waits until the core has it there.
    static void Reach(POINT p)
    {
        bool reached = false;
        for (int attempt = 0; attempt < 20 && !reached; ++attempt) {
            // A step aside first makes a new motion even when the pointer is there already.
            ASSERT_EQ(MoveTo(POINT{p.x + 1, p.y}), 0);
            ASSERT_EQ(MoveTo(p), 0);
            reached = PumpUntil(
                [&] {
                    POINT at{};
                    return ::GetCursorPos(&at) && at.x == p.x && at.y == p.y;
                },
                250);
        }
        ASSERT_TRUE(reached) << "the pointer never reached " << p.x << "," << p.y;
    }
    void ClickAt(POINT p, const char* modifier = nullptr)
    {
        Reach(p);
        if (modifier) {
            ASSERT_EQ(Xdotool({"keydown", modifier}), 0);
        }
        ASSERT_EQ(Xdotool({"click", "1"}), 0);
        if (modifier) {
            ASSERT_EQ(Xdotool({"keyup", modifier}), 0);
        }
    }
    POINT CellPoint(int row, int column, int dx, int dy) const
    {
        const RECT cell = list->CellRect(row, column);
        POINT p{cell.left + dx, cell.top + dy};
        ::ClientToScreen(list->GetSafeHwnd(), &p);
        return p;
    }
    POINT CellCentre(int row, int column) const
    {
        const RECT cell = list->CellRect(row, column);
        return CellPoint(row, column, (cell.right - cell.left) / 2, (cell.bottom - cell.top) / 2);
    }
    std::string Selected() { return Eval("host.list.GetCurSel().slice(1).join(',')"); }

    sarvo::test::ScratchDir app{"display-list-app"};
    std::unique_ptr<CZyWindow> host;
    CZyListCtrl* list = nullptr;
};

TEST_F(ListOnDisplay, ShiftAndCtrlClicksSelectAndTheSelectedRowsShowTheHighlight)
{
    Rows(8);
    Show();
    ClickAt(CellCentre(1, 0));
    ASSERT_TRUE(PumpUntil([&] { return Selected() == "1"; })) << Selected();
    ClickAt(CellCentre(4, 0), "shift");
    ASSERT_TRUE(PumpUntil([&] { return Selected() == "1,2,3,4"; })) << "Shift extends from the anchor: " << Selected();
    ClickAt(CellCentre(2, 0), "ctrl");
    ASSERT_TRUE(PumpUntil([&] { return Selected() == "1,3,4"; })) << "Ctrl takes one row out: " << Selected();
    ClickAt(CellCentre(6, 0), "ctrl");
    ASSERT_TRUE(PumpUntil([&] { return Selected() == "1,3,4,6"; })) << "Ctrl adds one row: " << Selected();
    EXPECT_TRUE(PumpUntil([&] { return Eval("events.join(',')") == "1,4,2,6"; })) << Eval("events.join(',')");

    // The pointer off the list, so that nothing under it changes a row's look.
    ASSERT_EQ(MoveTo(POINT{1270, 790}), 0);
    Screenshot shot;
    const int x = 110;  // right of the names' text
    auto rowShows = [&](int row) { return shot.At(CellPoint(row, 0, x, 10)); };
    EXPECT_TRUE(PumpUntil([&] {
        return shot.Take() && rowShows(1) == kHighlight && rowShows(3) == kHighlight && rowShows(4) == kHighlight &&
               rowShows(6) == kHighlight && rowShows(0) == kBackground && rowShows(2) == kBackground &&
               rowShows(5) == kBackground;
    }, 20000)) << std::hex << "rows 0..6 show " << rowShows(0) << " " << rowShows(1) << " " << rowShows(2) << " "
               << rowShows(3) << " " << rowShows(4) << " " << rowShows(5) << " " << rowShows(6);
}

TEST_F(ListOnDisplay, TheWheelAndTheThumbScrollTenThousandRows)
{
    Rows(10000);
    Show();
    ASSERT_EQ(list->GetTopIndex(), 0);
    // Three rows a notch.
    ASSERT_EQ(Xdotool({"click", "--repeat", "4", "--delay", "30", "5"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return list->GetTopIndex() == 12; })) << "top row " << list->GetTopIndex();
    ASSERT_EQ(Xdotool({"click", "4"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return list->GetTopIndex() == 9; })) << "top row " << list->GetTopIndex();

    // The thumb: 8 pixels (the shortest drawn) below the top arrow, at the
    // list's right edge. Dragged half the track down, the list follows.
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(list->GetSafeHwnd(), SB_VERT, &info));
    ASSERT_EQ(info.nMax, 9999);
    RECT r;
    ::GetWindowRect(list->GetSafeHwnd(), &r);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int track = (r.bottom - r.top) - 2 * arrow;
    const int room = track - 8;
    const int range = info.nMax - info.nMin + 1 - static_cast<int>(info.nPage);
    const POINT thumb{r.right - GetSystemMetrics(SM_CXVSCROLL) / 2, r.top + arrow + 9 * room / range + 4};
    g_scrollCodes.clear();
    g_listProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(list->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrollSpy)));
    Reach(thumb);
    ASSERT_EQ(Xdotool({"mousedown", "1"}), 0);
    PumpFor(100);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        ASSERT_EQ(MoveTo(POINT{thumb.x, thumb.y + room / 2 * i / steps}), 0);
        PumpFor(40);
    }
    ASSERT_TRUE(PumpUntil([&] { return list->GetTopIndex() > 4000; }))
        << "the list follows the thumb while it is dragged: top row " << list->GetTopIndex();
    ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
    // room / 2 pixels of room pixels: half the range, give or take a pixel's worth of rows.
    const int wanted = 9 + range / 2;
    const int slack = range / room + 1;
    EXPECT_TRUE(PumpUntil([&] {
        return std::abs(list->GetTopIndex() - wanted) <= slack &&
               ::GetScrollPos(list->GetSafeHwnd(), SB_VERT) == list->GetTopIndex();
    })) << "top row " << list->GetTopIndex() << ", wanted about " << wanted << "; bar at "
        << ::GetScrollPos(list->GetSafeHwnd(), SB_VERT);
    // The press took the thumb (a press on the track below it would page down to the pointer too).
    ASSERT_TRUE(PumpUntil([&] { return !g_scrollCodes.empty() && g_scrollCodes.back() == SB_ENDSCROLL; }));
    ::SetWindowLongPtr(list->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
    EXPECT_GE(std::count(g_scrollCodes.begin(), g_scrollCodes.end(), SB_THUMBTRACK), 2);
    EXPECT_EQ(std::count(g_scrollCodes.begin(), g_scrollCodes.end(), SB_THUMBPOSITION), 1);
    EXPECT_EQ(std::count(g_scrollCodes.begin(), g_scrollCodes.end(), SB_PAGEDOWN), 0);
    // The rows now in view are the ones drawn: the top row's name under the header.
    const int top = list->GetTopIndex();
    Screenshot shot;
    const POINT second = CellPoint(top + 1, 0, 110, 10);
    EXPECT_TRUE(PumpUntil([&] { return shot.Take() && shot.At(second) == kBackground; }))
        << "row " << top + 1 << " is not drawn where the list has it";
}

TEST_F(ListOnDisplay, TypingIntoAnInPlaceEditAndAChoiceMadeWithDownAndEnter)
{
    Rows(3);
    Show();
    ClickAt(CellCentre(0, 1));
    ASSERT_TRUE(PumpUntil([&] { return list->IsEditing() && ::GetFocus() == list->InPlaceEdit().GetSafeHwnd(); }))
        << "no in-place edit took the focus";
    ASSERT_EQ(Xdotool({"key", "End"}), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "20", "dit ok"}), 0);
    ASSERT_TRUE(PumpUntil([&] {
        CString text;
        list->InPlaceEdit().GetWindowText(text);
        return std::string(static_cast<const char*>(text)) == "edit ok";
    })) << "the keys did not reach the edit";
    // A click elsewhere ends the edit with the typed text in the cell.
    ClickAt(CellCentre(2, 0));
    ASSERT_TRUE(PumpUntil([&] { return !list->IsEditing(); }));
    EXPECT_EQ(Eval("host.list.GetText(0, 1)"), "edit ok");

    // Row 1's choice is "b": its drop button opens the choices (after its
    // timer); Down moves to "c", Enter takes it.
    const RECT button = list->DropButtonRect(1, 2);
    const RECT cell = list->CellRect(1, 2);
    ClickAt(CellPoint(1, 2, (button.left + button.right) / 2 - cell.left, (button.top + button.bottom) / 2 - cell.top));
    ASSERT_TRUE(PumpUntil([&] { return list->DropDown() && ::GetFocus() == list->DropDown()->GetSafeHwnd(); }))
        << "the drop-down did not open";
    EXPECT_EQ(list->DropDown()->GetCurSel(), 1);
    ASSERT_EQ(Xdotool({"key", "--delay", "80", "Down", "Return"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return list->DropDown() == nullptr; })) << "Enter did not close the drop-down";
    EXPECT_EQ(Eval("host.list.GetText(1, 2)"), "c");
    EXPECT_EQ(Eval("host.list.GetValue(1, 2)"), "c");
    EXPECT_EQ(Eval("host.list.GetText(0, 2) + host.list.GetText(2, 2)"), "bb") << "the other rows keep theirs";
}

TEST_F(ListOnDisplay, FilesDroppedThroughTheDisplayWithThePointerOverTheListReachTheScript)
{
    Rows(3);
    Show();
    sarvo::SdlBackend* sdl = Sdl();
    ASSERT_NE(sdl, nullptr);
    const Uint32 window = SDL_GetWindowID(sdl->NativeHandle(host->GetSafeHwnd()));
    ASSERT_NE(window, 0u);
    // As the display delivers a drop: begin, one event per file, complete.
    auto drop = [&](const std::vector<std::string>& paths) {
        auto push = [&](Uint32 type, const char* file) {
            SDL_Event e{};
            e.type = type;
            e.drop.windowID = window;
            e.drop.file = file ? SDL_strdup(file) : nullptr;  // the receiver frees it, as with SDL's own
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        };
        push(SDL_DROPBEGIN, nullptr);
        for (const std::string& path : paths)
            push(SDL_DROPFILE, path.c_str());
        push(SDL_DROPCOMPLETE, nullptr);
    };
    // The drop lands where the display has the pointer.
    SDL_Window* sdlWindow = sdl->NativeHandle(host->GetSafeHwnd());
    auto pointerAt = [&](POINT p) {
        Reach(p);
        int x = -1, y = -1;
        ASSERT_TRUE(sarvo::sdl::SdlX11::PointerPosition(sdlWindow, x, y));
        ASSERT_TRUE(x == p.x && y == p.y) << "the display has the pointer at " << x << "," << y;
    };

    const std::string longPath = "/data/" + std::string(320, 'x') + "/end.txt";
    pointerAt(CellCentre(1, 1));
    drop({"/a/first.png", longPath, "/c/th\xC3\xAFrd.ogg"});
    ASSERT_TRUE(PumpUntil([&] { return Eval("drops.length") == "3"; })) << Eval("drops.length") << " calls";
    EXPECT_EQ(Eval("drops[0]"), "3:/a/first.png");
    EXPECT_EQ(Eval("drops[1]"), "3:" + longPath);
    EXPECT_EQ(Eval("drops[2]"), "3:/c/th\xC3\xAFrd.ogg");

    // Beside the list the window takes no files: the drop is ignored, and a
    // later one on the list still arrives.
    RECT r;
    ::GetWindowRect(host->GetSafeHwnd(), &r);
    pointerAt(POINT{r.right - 10, r.bottom - 10});
    drop({"/b/ignored.txt"});
    pointerAt(CellCentre(2, 0));
    drop({"/d/last.txt"});
    ASSERT_TRUE(PumpUntil([&] { return Eval("drops.length") == "4"; })) << Eval("drops.length") << " calls";
    EXPECT_EQ(Eval("drops[3]"), "3:/d/last.txt");
}

}  // namespace
