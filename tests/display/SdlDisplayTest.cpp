// The SDL backend on a real X display (a private Xvfb, with openbox or with
// no window manager) and as a Wayland client of weston on such an Xvfb,
// driven from outside with xdotool and checked on screenshots. Weston places
// top-level windows where it likes: the tests find them on the screen.
#include <atomic>
#include <cstring>
#include <thread>

#include "DisplayKit.h"
#include "platform/backend/sdl/SdlX11.h"
#include "platform/controls/CButton.h"
#include "platform/controls/CEdit.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CTabCtrl.h"
#include "platform/gfx/CRgn.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/MessageBoxDialog.h"
#include "platform/sys/SystemMetrics.h"

#include "../support/TopWindows.h"

using namespace display;

namespace {

constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kBlue = RGB(30, 60, 220);
constexpr COLORREF kGreen = RGB(20, 170, 60);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kKey = RGB(255, 0, 255);

// The native edit field, with the key messages it got.
class RecordingEdit : public CEdit {
public:
    std::vector<Seen> seen;
    std::string Text() const
    {
        CString text;
        GetWindowText(text);
        return std::string(static_cast<const char*>(text));
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(Seen{msg, wParam, lParam});
        return CEdit::WindowProc(msg, wParam, lParam);
    }
};

// A window with a square of the colour key in its middle.
class KeyedWindow : public TestWindow {
protected:
    void paintExtra(CDC& dc) override
    {
        CRect r;
        GetClientRect(&r);
        CRect square(r.Width() / 2 - 30, r.Height() / 2 - 30, r.Width() / 2 + 30, r.Height() / 2 + 30);
        dc.FillSolidRect(&square, kKey);
    }
};

// A skinned window's face: a red band over the top 20 pixels, rounded top
// corners (radius 20) cut again whenever the size changes.
class SkinnedWindow : public TestWindow {
public:
    SkinnedWindow()
    {
        hook = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
            if (msg == WM_SIZE)
                CutCorners(LOWORD(lParam), HIWORD(lParam));
            return false;
        };
    }

protected:
    void paintExtra(CDC& dc) override
    {
        CRect r;
        GetClientRect(&r);
        CRect band(0, 0, r.Width(), 20);
        dc.FillSolidRect(&band, kRed);
    }

private:
    void CutCorners(int width, int height)
    {
        HRGN shape = ::CreateRoundRectRgn(0, 0, width + 1, height, 40, 40);
        HRGN square = ::CreateRectRgn(0, height - 20, width, height);
        ::CombineRgn(shape, shape, square, RGN_OR);
        ::DeleteObject(square);
        SetWindowRgn(shape, TRUE);
    }
};

class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { RequireDisplay(); }
    void TearDown() override
    {
        Xdotool({"mouseup", "1"});
        sarvo::test::DestroyTopLevelWindows();
        PumpFor(20);
    }

    // Shows a top-level window and waits until the pointer over `at` (where
    // the core has it) reaches `target`. On Wayland `target` is found on the
    // screen first, by the colour of its top-left corner (its fill unless
    // told), and OnScreen() follows it from then on.
    void ShowAndReach(TestWindow& top, TestWindow& target, POINT at, COLORREF corner = CLR_INVALID)
    {
        top.ShowWindow(SW_SHOW);
        top.UpdateWindow();
        if (OnWayland()) {
            const COLORREF colour = corner == CLR_INVALID ? target.fill : corner;
            Screenshot shot;
            POINT found{};
            ASSERT_TRUE(PumpUntil([&] { return shot.Take() && FindColour(shot, colour, found); }))
                << "the window does not show";
            const RECT r = target.ScreenRect();
            m_shift = POINT{found.x - r.left, found.y - r.top};
        }
        at = OnScreen(at);
        const size_t before = target.seen.size();
        bool reached = false;
        for (int attempt = 0; attempt < 20 && !reached; ++attempt) {
            // A small jiggle makes a new motion even when the pointer is there already.
            ASSERT_EQ(MoveTo(POINT{at.x + (attempt % 2), at.y}), 0);
            reached = PumpUntil(
                [&] {
                    for (size_t i = before; i < target.seen.size(); ++i)
                        if (target.seen[i].msg == WM_MOUSEMOVE || target.seen[i].msg == WM_NCMOUSEMOVE)
                            return true;
                    return false;
                },
                250);
        }
        ASSERT_TRUE(reached) << "the window never got the pointer at " << at.x << "," << at.y;
    }

    // Where the display shows a point the core has on the screen, for the
    // window ShowAndReach() showed last.
    POINT OnScreen(POINT p) const { return POINT{p.x + m_shift.x, p.y + m_shift.y}; }
    POINT OnScreen(LONG x, LONG y) const { return OnScreen(POINT{x, y}); }
    POINT m_shift{};

    // Drags with button 1 from `from` by (dx, dy) in steps, letting the loop run between them.
    static void Drag(POINT from, int dx, int dy, const std::function<bool()>& pressed)
    {
        ASSERT_EQ(MoveTo(from), 0);
        PumpFor(30);
        ASSERT_EQ(Xdotool({"mousedown", "1"}), 0);
        ASSERT_TRUE(PumpUntil(pressed, 3000)) << "the press did not arrive";
        PumpFor(100);  // a window manager takes the pointer over
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            ASSERT_EQ(MoveTo(POINT{from.x + dx * i / steps, from.y + dy * i / steps}), 0);
            PumpFor(40);
        }
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
    }
};

}  // namespace

TEST_F(SdlDisplayTest, ScreenAndWorkAreaComeFromTheDisplay)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_GT(work.right - work.left, 0);
    EXPECT_LE(work.right, 1280);
    EXPECT_LE(work.bottom, 800);
}

TEST_F(SdlDisplayTest, ClickOnTheButtonAndTypingReachTheControls)
{
    TestWindow top;
    top.fill = kGrey;
    ASSERT_TRUE(top.MakeTop("controls", RECT{100, 100, 500, 340}));
    CButton button;
    ASSERT_TRUE(button.Create("Press", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, RECT{20, 20, 120, 50},
                              &top, 10));
    RecordingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{20, 80, 380, 110}, &top, 11));
    int clicks = 0;
    top.hook = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == 10 &&
            reinterpret_cast<HWND>(lParam) == button.m_hWnd)
            ++clicks;
        return false;
    };
    ShowAndReach(top, top, POINT{300, 300});

    ASSERT_EQ(MoveTo(OnScreen(170, 135)), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return clicks == 1; })) << "no BN_CLICKED";

    ASSERT_EQ(MoveTo(OnScreen(220, 195)), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == edit.m_hWnd; })) << "the field did not take the focus";
    // xdotool types a character missing from the keymap by remapping a spare
    // key for it; under openbox that key press is sometimes lost (to any X
    // client), so each such character is typed until it lands.
    // Weston reads the X keymap once, so there only the keys it has type.
    const std::string e = OnWayland() ? "e" : "é";
    const std::vector<std::string> pieces = {"H", e, " l'", e, "t", e, "!"};
    std::string expected;
    for (const std::string& piece : pieces) {
        expected += piece;
        const bool ascii = static_cast<unsigned char>(piece[0]) < 0x80;
        bool landed = false;
        for (int attempt = 0; attempt < (ascii ? 1 : 3) && !landed; ++attempt) {
            ASSERT_EQ(Xdotool({"type", "--delay", "20", piece}), 0);
            landed = PumpUntil([&] { return edit.Text() == expected; }, ascii ? 5000 : 1000);
        }
        ASSERT_TRUE(landed) << "typed: " << edit.Text() << ", wanted " << expected;
    }
    EXPECT_EQ(edit.Text(), "H" + e + " l'" + e + "t" + e + "!");
    EXPECT_EQ(clicks, 1);

    // Keys reach the field as virtual-key codes, and it edits with them.
    const size_t from = edit.seen.size();
    ASSERT_EQ(Xdotool({"key", "--delay", "20", "Left", "F5", "Delete", "KP_Add", "a", "semicolon", "Home",
                       "BackSpace", "shift+x", "Return"}),
              0);
    const std::vector<WPARAM> wanted = {VK_LEFT, VK_F5,   VK_DELETE, VK_ADD,   'A',      VK_OEM_1,
                                        VK_HOME, VK_BACK, VK_SHIFT,  'X',      VK_RETURN};
    std::vector<WPARAM> downs;
    ASSERT_TRUE(PumpUntil([&] {
        downs.clear();
        for (size_t i = from; i < edit.seen.size(); ++i)
            if (edit.seen[i].msg == WM_KEYDOWN && !(edit.seen[i].lParam & (1L << 30)))
                downs.push_back(edit.seen[i].wParam);
        return downs.size() >= wanted.size();
    })) << downs.size() << " keys arrived";
    EXPECT_EQ(downs, wanted);
    EXPECT_TRUE(PumpUntil([&] { return edit.Text() == "XH" + e + " l'" + e + "t" + e + "+a;"; }))
        << "edited: " << edit.Text();
}

TEST_F(SdlDisplayTest, AClickOnATabShowsItsPage)
{
    TestWindow top;
    top.fill = kGrey;
    ASSERT_TRUE(top.MakeTop("tabs", RECT{100, 100, 500, 340}));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | TCS_FOCUSNEVER | TCS_FIXEDWIDTH,
                            RECT{20, 20, 380, 220}, &top, 12));
    tabs.InsertItem(0, "One");
    tabs.InsertItem(1, "Two");
    tabs.SetItemSize(CSize(80, 20));
    // Two pages below the strip, as the library's tab control places them.
    TestWindow pages[2];
    pages[0].fill = kRed;
    pages[1].fill = kBlue;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(pages[i].MakeChild(&tabs, RECT{0, 24, 360, 200}, 20 + i));
    pages[1].ShowWindow(SW_HIDE);
    int changes = 0;
    top.hook = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) {
            ++changes;
            const int cur = tabs.GetCurSel();
            for (int i = 0; i < 2; ++i)
                pages[i].ShowWindow(i == cur ? SW_SHOW : SW_HIDE);
        }
        return false;
    };
    ShowAndReach(top, top, POINT{110, 330});  // beside the tab control

    RECT second;
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    POINT at{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    ::ClientToScreen(tabs, &at);
    ASSERT_EQ(MoveTo(OnScreen(at)), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return changes == 1; })) << "no TCN_SELCHANGE";
    EXPECT_EQ(tabs.GetCurSel(), 1);

    POINT inPage{180, 130};
    ::ClientToScreen(tabs, &inPage);
    Screenshot shot;
    EXPECT_TRUE(PumpUntil([&] { return shot.Take() && shot.At(OnScreen(inPage)) == kBlue; }))
        << "the second page does not show";
}

TEST_F(SdlDisplayTest, DraggingATrackbarThumbTracksThePointer)
{
    TestWindow top;
    top.fill = kGrey;
    ASSERT_TRUE(top.MakeTop("trackbar", RECT{100, 100, 500, 240}));
    CSliderCtrl slider;
    // A 226-px client: the thumb of 2,400,000 is centred at x = 113.
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, RECT{20, 20, 246, 60}, &top, 12));
    slider.SetRange(0, 4800000);
    slider.SetPageSize(0);
    slider.SetPos(2400000);
    std::vector<int> codes;
    top.hook = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (msg == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == slider.m_hWnd)
            codes.push_back(LOWORD(wParam));
        return false;
    };
    ShowAndReach(top, top, POINT{300, 200});

    // From the thumb's centre three quarters along: 13 + 150 = 163.
    Drag(OnScreen(120 + 113, 120 + 20), 50, 0, [&] { return ::GetCapture() == slider.m_hWnd; });
    ASSERT_TRUE(PumpUntil([&] { return !codes.empty() && codes.back() == TB_ENDTRACK; })) << codes.size();
    EXPECT_EQ(slider.GetPos(), 3600000);
    EXPECT_GE(std::count(codes.begin(), codes.end(), TB_THUMBTRACK), 2);
    EXPECT_EQ(codes[codes.size() - 2], TB_THUMBPOSITION);
    CRect thumb;
    slider.GetThumbRect(&thumb);
    EXPECT_EQ(thumb.left + 5, 163);
}

TEST_F(SdlDisplayTest, DragOnACaptionAreaMovesTheWindow)
{
    TestWindow top;
    top.fill = kGreen;
    top.hitTest = [](POINT) { return HTCAPTION; };
    ASSERT_TRUE(top.MakeTop("caption", RECT{200, 200, 500, 400}));
    ShowAndReach(top, top, POINT{250, 250});
    const POINT shown = OnScreen(200, 200);
    const int downsBefore = top.Count(WM_NCLBUTTONDOWN);
    const int hitsBefore = top.Count(WM_NCHITTEST);
    Drag(OnScreen(250, 250), 110, 70, [&] {
        return top.Count(WM_NCLBUTTONDOWN) > downsBefore || (ExpectWindowManager() && top.Count(WM_NCHITTEST) > hitsBefore);
    });
    if (OnWayland()) {
        // The compositor moved it, and keeps where to itself.
        Screenshot shot;
        POINT corner{};
        EXPECT_TRUE(PumpUntil([&] {
            return shot.Take() && FindColour(shot, kGreen, corner) && corner.x == shown.x + 110 &&
                   corner.y == shown.y + 70;
        })) << "shown at " << corner.x << "," << corner.y << ", first at " << shown.x << "," << shown.y;
        EXPECT_EQ(top.Count(WM_NCLBUTTONDOWN), downsBefore);
        EXPECT_EQ(top.Count(WM_ENTERSIZEMOVE), 0);
        return;
    }
    ASSERT_TRUE(PumpUntil([&] { return top.ScreenRect().left == 310 && top.ScreenRect().top == 270; }))
        << "window at " << top.ScreenRect().left << "," << top.ScreenRect().top;
    if (ExpectWindowManager()) {
        // The window manager carried it out: the press never reached the window.
        EXPECT_EQ(top.Count(WM_NCLBUTTONDOWN), downsBefore);
        EXPECT_EQ(top.Count(WM_ENTERSIZEMOVE), 0);
    } else {
        EXPECT_EQ(top.Count(WM_ENTERSIZEMOVE), 1);
        EXPECT_TRUE(PumpUntil([&] { return top.Count(WM_EXITSIZEMOVE) == 1; }));
    }
    EXPECT_GT(top.Count(WM_MOVE), 0);
    const RECT r = top.ScreenRect();
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);

    // The display shows it there.
    PumpFor(50);
    Screenshot shot;
    ASSERT_TRUE(shot.Take());
    EXPECT_EQ(shot.At(320, 280), kGreen);
    EXPECT_EQ(shot.At(600, 460), kGreen);
    EXPECT_NE(shot.At(210, 210), kGreen);
}

TEST_F(SdlDisplayTest, ATitleBarChildStartsAMoveAndLaterClicksStillArrive)
{
    TestWindow top;
    top.fill = kGrey;
    ASSERT_TRUE(top.MakeTop("titled", RECT{150, 150, 450, 350}));
    TestWindow bar;
    bar.fill = kBlue;
    ASSERT_TRUE(bar.MakeChild(&top, RECT{0, 0, 300, 24}, 1));
    // As a skin's title bar does: a press on it moves the window.
    bar.hook = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_LBUTTONDOWN)
            ::PostMessage(top, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        return false;
    };
    ShowAndReach(top, bar, POINT{200, 160});
    Drag(OnScreen(200, 160), -60, 90, [&] { return top.Count(WM_NCLBUTTONDOWN) > 0; });
    // Wayland starts moves from its own hit test only: this one stays put.
    const POINT moved = OnWayland() ? POINT{150, 150} : POINT{90, 240};
    ASSERT_TRUE(PumpUntil([&] { return top.ScreenRect().left == moved.x && top.ScreenRect().top == moved.y; }))
        << "window at " << top.ScreenRect().left << "," << top.ScreenRect().top;

    // With a window manager the display carried the move out, else the core did.
    EXPECT_EQ(top.Count(WM_ENTERSIZEMOVE), ExpectWindowManager() ? 0 : 1);

    // The press that started the move is over: the next click arrives whole.
    PumpFor(50);
    const int downs = bar.Count(WM_LBUTTONDOWN), ups = bar.Count(WM_LBUTTONUP);
    bar.hook = nullptr;
    ASSERT_EQ(MoveTo(OnScreen(moved.x + 60, moved.y + 10)), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return bar.Count(WM_LBUTTONDOWN) == downs + 1 && bar.Count(WM_LBUTTONUP) > ups; }))
        << "downs " << bar.Count(WM_LBUTTONDOWN) - downs << " ups " << bar.Count(WM_LBUTTONUP) - ups;
    EXPECT_EQ(top.ScreenRect().left, moved.x);
}

TEST_F(SdlDisplayTest, DragOnTheGripResizesARoundedSkinnedWindow)
{
    // As an application's skinned window is: a picture-like face with a
    // band across its top, rounded top corners cut by a region that is made
    // again at every size, and a grip at the bottom-right corner.
    TestWindow below;
    below.fill = kGreen;
    ASSERT_TRUE(below.MakeTop("below", RECT{280, 130, 720, 440}));
    SkinnedWindow top;
    top.fill = kBlue;
    top.hitTest = [&](POINT p) {
        RECT c;
        ::GetClientRect(top, &c);
        return (p.x >= c.right - 10 && p.y >= c.bottom - 10) ? HTBOTTOMRIGHT : HTCLIENT;
    };
    ASSERT_TRUE(top.MakeTop("grip", RECT{300, 150, 600, 350}, WS_THICKFRAME));
    // Wayland places each window where it likes: the one below would be anywhere.
    if (!OnWayland())
        ShowAndReach(below, below, POINT{700, 420});
    ShowAndReach(top, top, POINT{450, 250}, kRed);
    const int hits = top.Count(WM_NCHITTEST);
    const int downs = top.Count(WM_NCLBUTTONDOWN);
    Drag(OnScreen(594, 344), 80, 50, [&] {
        return top.Count(WM_NCLBUTTONDOWN) > downs || (ExpectWindowManager() && top.Count(WM_NCHITTEST) > hits);
    });
    // Weston's resize follows the pointer in fixed point: a pixel may go either way.
    const int slack = OnWayland() ? 1 : 0;
    ASSERT_TRUE(PumpUntil([&] {
        RECT r = top.ScreenRect();
        return std::abs(r.right - r.left - 380) <= slack && std::abs(r.bottom - r.top - 250) <= slack;
    })) << "size " << top.ScreenRect().right - top.ScreenRect().left << "x"
        << top.ScreenRect().bottom - top.ScreenRect().top;
    EXPECT_EQ(top.ScreenRect().left, 300);
    EXPECT_EQ(top.ScreenRect().top, 150);
    EXPECT_GT(top.Count(WM_SIZE), 0);

    // Painted and shaped at the new size, and the window still takes input.
    // (Wayland has no shapes: there the corners are the window's.)
    Screenshot shot;
    ASSERT_TRUE(PumpUntil([&] { return shot.Take() && shot.At(OnScreen(640, 380)) == kBlue; }, 5000))
        << "the grown part is " << std::hex << shot.At(OnScreen(640, 380));
    if (!OnWayland()) {
        EXPECT_EQ(shot.At(301, 151), kGreen) << "the top-left corner is cut";
        EXPECT_EQ(shot.At(678, 151), kGreen) << "the new top-right corner is cut";
    }
    EXPECT_EQ(shot.At(OnScreen(640, 160)), kRed) << "the band reaches the new width";
    EXPECT_EQ(shot.At(OnScreen(301, 398)), kBlue) << "the bottom corners stay square";
    const int clicks = top.Count(WM_LBUTTONDOWN);
    ASSERT_EQ(MoveTo(OnScreen(500, 300)), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return top.Count(WM_LBUTTONDOWN) == clicks + 1; }));
}

TEST_F(SdlDisplayTest, OwnedAndTopmostWindowsStayAbove)
{
    if (OnWayland())
        GTEST_SKIP() << "Wayland has no top-most windows and places each window itself";
    TestWindow owner, owned, topmost, other;
    owner.fill = kGrey;
    owned.fill = kGreen;
    topmost.fill = kRed;
    other.fill = kBlue;
    ASSERT_TRUE(owner.MakeTop("owner", RECT{100, 100, 500, 400}));
    ASSERT_TRUE(owned.CreateEx(0, TestWindow::ClassName(), "owned", WS_POPUP, RECT{300, 250, 600, 500}, &owner, 0));
    ASSERT_TRUE(topmost.MakeTop("topmost", RECT{450, 50, 700, 300}, 0, WS_EX_TOPMOST));
    ASSERT_TRUE(other.MakeTop("other", RECT{350, 150, 800, 450}));
    ShowAndReach(owner, owner, POINT{150, 150});
    ShowAndReach(owned, owned, POINT{550, 480});
    ShowAndReach(topmost, topmost, POINT{650, 80});
    ShowAndReach(other, other, POINT{750, 420});
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == other.m_hWnd; }));
    PumpFor(100);
    Screenshot before;
    ASSERT_TRUE(before.Take());
    EXPECT_EQ(before.At(400, 200), kBlue);  // the newest window covers the owner
    EXPECT_EQ(before.At(600, 200), kRed);   // but not the top-most one

    // Activating the owner brings its owned window along, under the top-most one.
    ASSERT_EQ(MoveTo(POINT{150, 150}), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == owner.m_hWnd; }));
    PumpFor(100);
    Screenshot after;
    ASSERT_TRUE(after.Take());
    EXPECT_EQ(after.At(400, 200), kGrey);
    EXPECT_EQ(after.At(400, 300), kGreen);  // owned over its owner
    EXPECT_EQ(after.At(550, 350), kGreen);  // and over the window the owner went above
    EXPECT_EQ(after.At(480, 200), kRed);
    EXPECT_EQ(after.At(600, 200), kRed);
    EXPECT_EQ(after.At(700, 400), kBlue);
}

TEST_F(SdlDisplayTest, APopupThatDoesNotActivateKeepsTheFocusWhereItWas)
{
    if (OnWayland())
        GTEST_SKIP() << "Wayland places each window itself and activates the ones it maps";
    TestWindow top;
    top.fill = kGrey;
    ASSERT_TRUE(top.MakeTop("typing", RECT{100, 100, 500, 400}));
    RecordingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{20, 20, 380, 50}, &top, 11));
    ShowAndReach(top, top, POINT{300, 300});
    ASSERT_EQ(MoveTo(POINT{220, 135}), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == edit.m_hWnd; }));

    // As a drop-down list is: a top-most tool pop-up that never takes the activation.
    TestWindow popup;
    popup.fill = kGreen;
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, TestWindow::ClassName(), "drop",
                               WS_POPUP, RECT{120, 160, 320, 360}, &top, 0));
    popup.ShowWindow(SW_SHOWNOACTIVATE);
    popup.UpdateWindow();
    PumpFor(100);
    Screenshot shot;
    ASSERT_TRUE(shot.Take());
    EXPECT_EQ(shot.At(121, 161), kGreen) << "placed exactly, window manager or not";
    EXPECT_EQ(shot.At(319, 359), kGreen);
    EXPECT_EQ(shot.At(119, 161), kGrey);
    EXPECT_EQ(::GetActiveWindow(), top.m_hWnd);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    // Clicks reach it, keys still go to the field.
    ASSERT_EQ(MoveTo(POINT{200, 300}), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return popup.Count(WM_LBUTTONUP) == 1; }));
    ASSERT_EQ(Xdotool({"type", "ok"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return edit.Text() == "ok"; })) << "typed: " << edit.Text();
    EXPECT_EQ(::GetActiveWindow(), top.m_hWnd);
}

TEST_F(SdlDisplayTest, ClicksOutsideARoundedRegionReachTheWindowBelow)
{
    if (OnWayland())
        GTEST_SKIP() << "Wayland has no window shapes (regions show as rectangles)";
    TestWindow below;
    below.fill = kBlue;
    ASSERT_TRUE(below.MakeTop("below", RECT{600, 150, 900, 350}));
    TestWindow above;
    above.fill = kRed;
    ASSERT_TRUE(above.MakeTop("above", RECT{600, 150, 900, 350}));
    HRGN round = CreateRoundRectRgn(0, 0, 301, 201, 160, 160);
    ASSERT_TRUE(round);
    ASSERT_NE(above.SetWindowRgn(round, TRUE), 0);  // the window owns it now
    ShowAndReach(below, below, POINT{605, 155});
    ShowAndReach(above, above, POINT{750, 250});

    PumpFor(50);
    Screenshot shot;
    ASSERT_TRUE(shot.Take());
    EXPECT_EQ(shot.At(604, 154), kBlue);  // through the cut corner
    EXPECT_EQ(shot.At(895, 345), kBlue);
    EXPECT_EQ(shot.At(750, 250), kRed);
    EXPECT_EQ(shot.At(750, 155), kRed);   // the top edge's middle is inside
    EXPECT_EQ(shot.At(605, 250), kRed);

    // The middle belongs to the upper window.
    const int belowDowns = below.Count(WM_LBUTTONDOWN), aboveDowns = above.Count(WM_LBUTTONDOWN);
    ASSERT_EQ(MoveTo(POINT{750, 250}), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return above.Count(WM_LBUTTONDOWN) == aboveDowns + 1; }));
    EXPECT_EQ(below.Count(WM_LBUTTONDOWN), belowDowns);
    // A corner lies outside the rounded shape: the press goes through (and
    // activates the window below, which comes to the top).
    ASSERT_EQ(MoveTo(POINT{604, 154}), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return below.Count(WM_LBUTTONDOWN) == belowDowns + 1; }));
    EXPECT_EQ(above.Count(WM_LBUTTONDOWN), aboveDowns + 1);
    EXPECT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == below.m_hWnd; }));
}

TEST_F(SdlDisplayTest, ColourKeyedPixelsShowAndPassWhatIsBelow)
{
    if (OnWayland())
        GTEST_SKIP() << "Wayland has no window shapes (colour keys show as colours)";
    TestWindow below;
    below.fill = kBlue;
    ASSERT_TRUE(below.MakeTop("under key", RECT{100, 420, 400, 620}));
    KeyedWindow keyed;
    keyed.fill = kGreen;
    ASSERT_TRUE(keyed.MakeTop("keyed", RECT{100, 420, 400, 620}, 0, WS_EX_LAYERED));
    ASSERT_TRUE(SetLayeredWindowAttributes(keyed, kKey, 0, LWA_COLORKEY));
    ShowAndReach(below, below, POINT{105, 425});
    ShowAndReach(keyed, keyed, POINT{110, 430});

    PumpFor(50);
    Screenshot shot;
    ASSERT_TRUE(shot.Take());
    EXPECT_EQ(shot.At(250, 520), kBlue);
    EXPECT_EQ(shot.At(150, 450), kGreen);

    // Grown, the window shows its new part and keys the square where it is now.
    keyed.MoveWindow(100, 420, 400, 300);
    keyed.UpdateWindow();
    PumpFor(100);
    Screenshot grown;
    ASSERT_TRUE(grown.Take());
    EXPECT_EQ(grown.At(480, 700), kGreen);
    EXPECT_EQ(grown.At(300, 570), kBlue);
    EXPECT_EQ(grown.At(250, 520), kGreen);

    const int belowDowns = below.Count(WM_LBUTTONDOWN), keyedDowns = keyed.Count(WM_LBUTTONDOWN);
    ASSERT_EQ(MoveTo(POINT{300, 570}), 0);
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return below.Count(WM_LBUTTONDOWN) == belowDowns + 1; }));
    EXPECT_EQ(keyed.Count(WM_LBUTTONDOWN), keyedDowns);
}

TEST_F(SdlDisplayTest, OpacityReachesTheDisplay)
{
    if (OnWayland())
        GTEST_SKIP() << "the opacity is an X11 window property";
    TestWindow top;
    top.fill = kRed;
    ASSERT_TRUE(top.MakeTop("translucent", RECT{50, 50, 250, 150}, 0, WS_EX_LAYERED));
    ASSERT_TRUE(SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA));
    ShowAndReach(top, top, POINT{100, 100});
    // Without a compositor nothing looks different; the window says it is translucent.
    unsigned long opacity = 0;
    ASSERT_TRUE(PumpUntil([&] {
        return sarvo::sdl::SdlX11::CardinalProperty(Sdl()->NativeHandle(top), "_NET_WM_WINDOW_OPACITY", opacity);
    }));
    EXPECT_NEAR(static_cast<double>(opacity) / 0xFFFFFFFFu, 128.0 / 255.0, 0.01);
}

TEST_F(SdlDisplayTest, PostingFromAnotherThreadWakesAWaitingLoop)
{
    TestWindow top;
    ASSERT_TRUE(top.MakeTop("wake", RECT{10, 10, 60, 60}));
    DispatchPending();
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::PostMessage(top, WM_APP + 7, 42, 0);
    });
    // No timer runs: only the wake-up ends this wait.
    MSG msg;
    bool got = false;
    while (!got && ::GetMessage(&msg, nullptr, 0, 0)) {
        got = msg.message == WM_APP + 7 && msg.wParam == 42;
        ::DispatchMessage(&msg);
    }
    poster.join();
    EXPECT_TRUE(got);
}

TEST_F(SdlDisplayTest, ClipboardTextGoesThroughTheDisplay)
{
    TestWindow top;
    ASSERT_TRUE(top.MakeTop("clip", RECT{10, 10, 60, 60}));
    ASSERT_TRUE(sarvo::SetClipboardText("naïve café ✓"));
    EXPECT_TRUE(sarvo::HasClipboardText());
    EXPECT_EQ(sarvo::GetClipboardText(), "naïve café ✓");
}

namespace {

// Runs `act` from inside the message box's loop once the box is shown and
// can take the pointer, then returns the box's answer.
int AnswerBox(HWND owner, UINT type, const std::function<void(HWND box)>& act, HWND* seenBox = nullptr)
{
    TestWindow timerWindow;
    timerWindow.MakeTop("timer", RECT{0, 0, 1, 1});
    bool done = false;
    timerWindow.hook = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_TIMER || done)
            return false;
        HWND box = ::GetActiveWindow();
        char name[64] = {};
        ::GetClassName(box, name, sizeof(name));
        if (std::strcmp(name, sarvo::MessageBoxDialog::ClassName()) != 0 || !::IsWindowVisible(box))
            return false;
        done = true;
        ::KillTimer(timerWindow, 1);
        if (seenBox)
            *seenBox = box;
        act(box);
        return true;
    };
    ::SetTimer(timerWindow, 1, 20, nullptr);
    return ::MessageBox(owner, "Save the changes?", "Confirm", type);
}

}  // namespace

TEST_F(SdlDisplayTest, MessageBoxIsDrawnAndAnsweredFromTheKeyboardAndThePointer)
{
    TestWindow owner;
    owner.fill = kGrey;
    ASSERT_TRUE(owner.MakeTop("owner", RECT{300, 200, 900, 600}));
    ShowAndReach(owner, owner, POINT{600, 400});
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == owner.m_hWnd; }));

    sarvo::ClearMessageBoxLog();
    bool ownerEnabled = true;
    HWND box = nullptr;
    int answer = AnswerBox(owner, MB_YESNOCANCEL | MB_ICONQUESTION, [&](HWND b) {
        ownerEnabled = ::IsWindowEnabled(owner) != FALSE;
        ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == ::GetDlgItem(b, IDYES); }));
        Xdotool({"key", "Return"});
    }, &box);
    EXPECT_EQ(answer, IDYES);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == owner.m_hWnd; }));
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
    EXPECT_EQ(sarvo::MessageBoxLog()[0].result, IDYES);

    answer = AnswerBox(owner, MB_YESNO, [](HWND) { Xdotool({"key", "Escape"}); });
    EXPECT_EQ(answer, IDNO);

    Screenshot shot;
    answer = AnswerBox(owner, MB_OKCANCEL | MB_ICONHAND, [&](HWND b) {
        PumpFor(50);
        ASSERT_TRUE(shot.Take());
        // Wayland places the box where it likes: there it is answered from the keyboard.
        if (OnWayland()) {
            Xdotool({"key", "Escape"});
            return;
        }
        RECT r;
        ::GetWindowRect(::GetDlgItem(b, IDCANCEL), &r);
        MoveTo(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Xdotool({"click", "1"});
    }, &box);
    EXPECT_EQ(answer, IDCANCEL);
    // It was on screen, centred over its owner (on Wayland: anywhere): its
    // caption bar and its icon.
    const RECT area = OnWayland() ? RECT{0, 0, shot.Width(), shot.Height()} : RECT{300, 200, 900, 600};
    bool sawIcon = false, sawCaption = false;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            sawIcon = sawIcon || shot.At(x, y) == RGB(224, 0, 0);
            sawCaption = sawCaption || shot.At(x, y) == GetSysColor(COLOR_ACTIVECAPTION);
        }
    }
    EXPECT_TRUE(sawIcon);
    EXPECT_TRUE(sawCaption);
}
