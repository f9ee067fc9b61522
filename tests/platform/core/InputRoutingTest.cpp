/*
 * Feeds simulated mouse, wheel and key input to trees of Probe windows and checks which window
 * gets which message, and with which coordinates. Input enters through the hl helpers in screen
 * coordinates; the Journal records what the windows received, and CountOf and LastOf read it back.
 * Where a test needs special behaviour, a probe's hook sees the message first and returns true to
 * take it or false to let it continue. The tests clear the Journal between phases, so that each
 * count covers one phase only.
 */
#include "WindowTestKit.h"

namespace {

using InputRouting = WindowTest;

TEST_F(InputRouting, ClickGoesToTheDeepestWindowInItsClientCoordinates)
{
    Probe top, panel, button;
    ASSERT_TRUE(top.Make(nullptr, RECT{100, 100, 500, 400}));
    ASSERT_TRUE(panel.Make(&top, RECT{50, 40, 350, 240}, 0, WS_EX_CLIENTEDGE));
    ASSERT_TRUE(button.Make(&panel, RECT{10, 20, 110, 45}));
    hl::Pump();
    // Screen point = top (100,100) + panel (50,40) + edge 2 + button (10,20) + (5,6).
    hl::Click(100 + 50 + 2 + 10 + 5, 100 + 40 + 2 + 20 + 6);
    // LastOf yields null when no such message was logged, so the pointer is asserted before it is
    // read.
    const Received* down = LastOf(button, WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 6);
    // The button being pressed is already counted as down in its own press message.
    EXPECT_EQ(down->wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(CountOf(button, WM_LBUTTONUP), 1);
    EXPECT_EQ(CountOf(panel, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(CountOf(top, WM_LBUTTONDOWN), 0);
    // The panel's edge is its non-client area: a press there is a non-client message.
    Journal().clear();
    // Screen x 151 is the second pixel of the panel's 2 pixel edge, which starts at 150.
    hl::Click(100 + 50 + 1, 100 + 40 + 30);
    EXPECT_EQ(CountOf(panel, WM_NCLBUTTONDOWN), 1);
    EXPECT_EQ(LastOf(panel, WM_NCLBUTTONDOWN)->wParam, static_cast<WPARAM>(HTBORDER));
}

TEST_F(InputRouting, TransparentWindowsPassThePointerToWhatLiesBelow)
{
    Probe top, lower, panel, inner;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 400, 300}));
    ASSERT_TRUE(lower.Make(&top, RECT{0, 0, 200, 200}));
    ASSERT_TRUE(panel.Make(&top, RECT{50, 50, 250, 250}));  // above `lower`
    ASSERT_TRUE(inner.Make(&panel, RECT{100, 100, 150, 150}));
    // The panel now answers every hit test with HTTRANSPARENT, which sends the search on to the
    // windows beneath it.
    panel.hitCode = HTTRANSPARENT;
    hl::Pump();

    // The panel covers 50 to 250 and `lower` 0 to 200 in both directions, so (60, 60) lies in both
    // and (220, 220) in the panel alone. The inner window starts at screen (150, 150); (160, 160)
    // therefore also lies over `lower`, and still the inner window wins.
    struct Case {
        POINT screen;
        HWND expected;
    } cases[] = {
        {{60, 60}, lower},     // panel over lower: lower, the sibling beneath
        {{220, 220}, top},     // panel over nothing but the parent
        {{160, 160}, inner},   // a child of a transparent panel still takes the pointer
    };
    for (const Case& c : cases) {
        // Every case expects exactly one press, so the presses of the case before must go.
        Journal().clear();
        hl::Click(c.screen.x, c.screen.y);
        EXPECT_EQ(CountOf(c.expected, WM_LBUTTONDOWN), 1) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(CountOf(panel, WM_LBUTTONDOWN), 0);
        // WindowFromPoint has to agree with the way real clicks are routed.
        EXPECT_EQ(::WindowFromPoint(c.screen), c.expected);
    }
}

TEST_F(InputRouting, DisabledWindowsGetNoInput)
{
    Probe top, child;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 300, 200}));
    ASSERT_TRUE(child.Make(&top, RECT{10, 10, 110, 60}, WS_TABSTOP));
    child.SetFocus();
    hl::Pump();
    child.EnableWindow(FALSE);
    EXPECT_EQ(::GetFocus(), nullptr) << "disabling takes the focus away";
    // Inside the child, which covers (10, 10) to (110, 60).
    hl::Click(20, 20);
    EXPECT_EQ(CountOf(child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(CountOf(top, WM_LBUTTONDOWN), 1) << "the parent keeps the pointer of a disabled child";

    // A disabled top-level window (the owner of a modal one) gets nothing at all.
    Journal().clear();
    // The child is still disabled from above. (20, 20) lies over it and (200, 150) over the bare
    // top window, so both ways to reach the tree are tried.
    top.EnableWindow(FALSE);
    hl::Click(20, 20);
    hl::Click(200, 150);
    hl::KeyPress('A');
    EXPECT_EQ(CountOf(top, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(CountOf(child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(CountOf(top, WM_KEYDOWN), 0);
}

TEST_F(InputRouting, CaptureKeepsThePointerWhereverItGoes)
{
    Probe top, a, b;
    ASSERT_TRUE(top.Make(nullptr, RECT{100, 100, 500, 300}));
    ASSERT_TRUE(a.Make(&top, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(b.Make(&top, RECT{200, 0, 300, 100}));
    // Takes the capture on the press and gives it up on the release. Returning false leaves the
    // messages to their usual handling.
    a.hook = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_LBUTTONDOWN)
            a.SetCapture();
        if (msg == WM_LBUTTONUP)
            ::ReleaseCapture();
        return false;
    };
    hl::Pump();
    hl::MouseMove(110, 110);
    hl::MouseDown(110, 110);
    EXPECT_EQ(::GetCapture(), a.m_hWnd);
    // b covers (300, 100) to (400, 200) on the screen, so without the capture this move would be
    // its own.
    hl::MouseMove(310, 150);  // over b
    hl::MouseMove(50, 50);    // outside every window
    hl::MouseUp(50, 50);
    EXPECT_EQ(CountOf(b, WM_MOUSEMOVE), 0);
    ASSERT_NE(LastOf(a, WM_LBUTTONUP), nullptr);
    // a starts at (100, 100), so the release at 50 lies at -50. GET_X_LPARAM keeps the sign, where
    // LOWORD would give 65486.
    EXPECT_EQ(GET_X_LPARAM(LastOf(a, WM_LBUTTONUP)->lParam), -50);
    EXPECT_EQ(GET_Y_LPARAM(LastOf(a, WM_LBUTTONUP)->lParam), -50);
    EXPECT_EQ(CountOf(a, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The same point as before, now with the capture released.
    hl::MouseMove(310, 150);
    EXPECT_EQ(CountOf(b, WM_MOUSEMOVE), 1) << "without capture the pointer reaches b again";
}

TEST_F(InputRouting, CaptionAndGripMoveAndSizeTheTopLevelWindow)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{100, 100, 400, 300}, WS_THICKFRAME));
    top.hook = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        // The hit test carries screen coordinates, hence the conversion. The last 10 pixels in
        // both directions act as the sizing grip and the rest as a caption, so that any press
        // moves or sizes the window.
        if (msg == WM_NCHITTEST) {
            CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            top.ScreenToClient(&p);
            CRect c;
            top.GetClientRect(&c);
            *result = (p.x >= c.right - 10 && p.y >= c.bottom - 10) ? HTBOTTOMRIGHT : HTCAPTION;
            return true;
        }
        // Sets the smallest size that a sizing drag may reach; the last drag below runs into it.
        if (msg == WM_GETMINMAXINFO) {
            auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
            mm->ptMinTrackSize = POINT{150, 120};
        }
        return false;
    };
    hl::Pump();
    // A press on the "caption" moves the window by (40, -20): left 100 becomes 140, top 100
    // becomes 80, and the size stays 300 x 200.
    hl::Drag(150, 150, 190, 130);
    CRect r;
    top.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(140, 80, 440, 280));
    EXPECT_EQ(hl::DisplayRect(top), r) << "the display follows";
    EXPECT_GE(CountOf(top, WM_MOVE), 1);

    Journal().clear();
    // The window now starts at (140, 80), so the press is at client (295, 195), past the grip's
    // limits of 290 and 190.
    hl::Drag(435, 275, 465, 305);  // grip: grow by 30 x 30
    top.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(140, 80, 470, 310));
    ASSERT_NE(LastOf(top, WM_SIZE), nullptr);
    // WM_SIZE carries the new client size, 300 + 30 by 200 + 30.
    EXPECT_EQ(LastOf(top, WM_SIZE)->lParam, MAKELPARAM(330, 230));
    // Client (325, 225) is in the grip of the 330 x 230 window. The drag by (-365, -205) would
    // leave a width of -35 and a height of 25, so both are held at the minimum while the top left
    // corner stays put.
    hl::Drag(465, 305, 100, 100);  // far too small: the minimum tracking size holds
    top.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 150);
    EXPECT_EQ(r.Height(), 120);
    EXPECT_EQ(r.TopLeft(), CPoint(140, 80));
}

TEST_F(InputRouting, ClicksOutsideAWindowRegionReachTheWindowBelow)
{
    Probe below, shaped;
    ASSERT_TRUE(below.Make(nullptr, RECT{0, 0, 300, 300}));
    ASSERT_TRUE(shaped.Make(nullptr, RECT{50, 50, 250, 250}));
    // SetWindowRgn takes over the region, so the test does not delete it. The ellipse is a circle
    // of radius 100 around the window's middle.
    shaped.SetWindowRgn(::CreateEllipticRgn(0, 0, 200, 200), TRUE);
    hl::Pump();
    hl::Click(150, 150);
    EXPECT_EQ(CountOf(shaped, WM_LBUTTONDOWN), 1);
    // Window point (5, 5) is about 134 pixels from the middle, beyond the radius of 100.
    hl::Click(55, 55);  // the corner of the square, outside the ellipse
    EXPECT_EQ(CountOf(below, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(CountOf(shaped, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(::GetActiveWindow(), below.m_hWnd) << "the click activated (and raised) the window below";
}

TEST_F(InputRouting, DoubleClicksNeedTheClassStyle)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 100, 100}));
    // Static because the window procedure below must be a plain function pointer, and a lambda
    // that captures locals cannot become one.
    static int plainDowns = 0;
    WNDCLASS wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_LBUTTONDOWN)
            ++plainDowns;
        return ::DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "NoDoubleClicks";
    ::RegisterClass(&wc);
    // Covers the right half of the top window, so x = 60 reaches it and x = 10 does not.
    HWND plain = ::CreateWindowEx(0, "NoDoubleClicks", "", WS_CHILD | WS_VISIBLE, 50, 0, 50, 50, top, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    hl::Pump();
    hl::DoubleClick(10, 10);
    // The first press arrives as a plain press and only the second as a double click, so each is
    // counted once.
    EXPECT_EQ(CountOf(top, WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(CountOf(top, WM_LBUTTONDOWN), 1);
    plainDowns = 0;
    hl::DoubleClick(60, 10);
    EXPECT_EQ(plainDowns, 2) << "without CS_DBLCLKS the second press is a plain press";
}

TEST_F(InputRouting, WheelGoesUpToTheParentUnlessTaken)
{
    Probe top, child;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 200}));
    ASSERT_TRUE(child.Make(&top, RECT{0, 0, 100, 100}));
    hl::Pump();
    // The child does not handle the wheel, and default handling passes the message to its parent,
    // so both windows log it.
    hl::Wheel(10, 10, -120);
    ASSERT_NE(LastOf(child, WM_MOUSEWHEEL), nullptr);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(LastOf(child, WM_MOUSEWHEEL)->wParam), -120);
    EXPECT_EQ(CountOf(top, WM_MOUSEWHEEL), 1);
}

TEST_F(InputRouting, HoverAfterTheRestTimeAndLeaveWhenThePointerGoes)
{
    // With a manual clock, time moves only through AdvanceClock, so the hover delays can be
    // checked exactly.
    hl::UseManualClock(true);
    Probe top, button, other;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 300, 200}));
    ASSERT_TRUE(button.Make(&top, RECT{10, 10, 110, 35}));
    ASSERT_TRUE(other.Make(&top, RECT{150, 10, 250, 35}));
    DWORD hoverTime = 1;
    bool pending = false;
    button.hook = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
        // `pending` stays set from the request until the pointer leaves. Without it every move
        // would ask again, and a second hover could follow.
        if (msg == WM_MOUSEMOVE && !pending) {
            TRACKMOUSEEVENT t;
            t.dwFlags = TME_HOVER | TME_LEAVE;
            t.hwndTrack = button;
            t.dwHoverTime = hoverTime;
            pending = _TrackMouseEvent(&t) != FALSE;
        }
        if (msg == WM_MOUSELEAVE)
            pending = false;
        return false;
    };
    hl::Pump();
    hl::MouseMove(20, 20);
    EXPECT_EQ(CountOf(button, WM_MOUSEHOVER), 0);
    // The request asked for 1 ms of rest, which 2 ms exceed.
    hl::AdvanceClock(2);
    EXPECT_EQ(CountOf(button, WM_MOUSEHOVER), 1);
    ASSERT_NE(LastOf(button, WM_MOUSEHOVER), nullptr);
    // Screen (20, 20) minus the button's corner at (10, 10).
    EXPECT_EQ(LastOf(button, WM_MOUSEHOVER)->lParam, MAKELPARAM(10, 10));
    hl::AdvanceClock(50);
    EXPECT_EQ(CountOf(button, WM_MOUSEHOVER), 1) << "one hover per request";
    // Over `other`, so the button loses the pointer and its hook is ready to ask again on the next
    // entry.
    hl::MouseMove(160, 20);
    EXPECT_EQ(CountOf(button, WM_MOUSELEAVE), 1);
    EXPECT_FALSE(pending);

    // The default hover time is 400 ms of rest.
    hoverTime = HOVER_DEFAULT;
    Journal().clear();
    // Coming back to the button makes its hook ask again, this time with the default time.
    hl::MouseMove(30, 20);
    hl::AdvanceClock(390);
    EXPECT_EQ(CountOf(button, WM_MOUSEHOVER), 0);
    // 390 + 20 = 410 ms of rest, just past the limit of 400.
    hl::AdvanceClock(20);
    EXPECT_EQ(CountOf(button, WM_MOUSEHOVER), 1);
    // Leaving the whole window also ends the tracking.
    hl::MouseLeaveAll();
    EXPECT_EQ(CountOf(button, WM_MOUSELEAVE), 1);
}

TEST_F(InputRouting, MouseActivationAndActivationMessages)
{
    Probe a, b;
    ASSERT_TRUE(a.Make(nullptr, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(b.Make(nullptr, RECT{200, 0, 300, 100}));
    hl::Pump();
    EXPECT_EQ(::GetActiveWindow(), b.m_hWnd) << "showing activates";
    Journal().clear();
    // Inside `a`, which is inactive because `b` was shown after it.
    hl::Click(50, 50);
    EXPECT_EQ(::GetActiveWindow(), a.m_hWnd);
    ASSERT_NE(LastOf(b, WM_ACTIVATE), nullptr);
    EXPECT_EQ(LOWORD(LastOf(b, WM_ACTIVATE)->wParam), WA_INACTIVE);
    ASSERT_NE(LastOf(a, WM_ACTIVATE), nullptr);
    EXPECT_EQ(LOWORD(LastOf(a, WM_ACTIVATE)->wParam), WA_CLICKACTIVE);
    EXPECT_EQ(::GetFocus(), a.m_hWnd);
    EXPECT_EQ(hl::DisplayFocus(), a.m_hWnd);

    Journal().clear();
    // Stands for the user switching to another program: no window of this one stays active or
    // keeps the focus.
    hl::DeactivateApplication();
    EXPECT_EQ(::GetActiveWindow(), nullptr);
    EXPECT_EQ(::GetFocus(), nullptr);
    ASSERT_NE(LastOf(a, WM_ACTIVATEAPP), nullptr);
    EXPECT_EQ(LastOf(a, WM_ACTIVATEAPP)->wParam, static_cast<WPARAM>(FALSE));
    // b was not active, yet it is told as well: the message goes to both top-level windows.
    EXPECT_EQ(CountOf(b, WM_ACTIVATEAPP), 1);
    EXPECT_EQ(CountOf(a, WM_KILLFOCUS), 1);

    Journal().clear();
    hl::ActivateFromDisplay(b);
    EXPECT_EQ(::GetActiveWindow(), b.m_hWnd);
    EXPECT_EQ(LastOf(b, WM_ACTIVATEAPP)->wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(InputRouting, MouseMovesCoalesceButNeverPassAPress)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 200}));
    hl::Pump();
    Journal().clear();
    auto* display = hl::Backend();
    // Builds raw display events, bypassing the hl mouse helpers, so that several can wait before
    // anything is pumped. A move carries no button, presses and releases the left one.
    auto event = [&](sarvo::BackendEvent::Type type, int x) {
        sarvo::BackendEvent e;
        e.type = type;
        e.window = top;
        e.screen = POINT{x, 10};
        e.button = type == sarvo::BackendEvent::MouseMove ? sarvo::MouseButton::None : sarvo::MouseButton::Left;
        display->Inject(e);
    };
    event(sarvo::BackendEvent::MouseMove, 10);
    event(sarvo::BackendEvent::MouseMove, 20);
    event(sarvo::BackendEvent::MouseMove, 30);
    event(sarvo::BackendEvent::MouseDown, 30);
    event(sarvo::BackendEvent::MouseMove, 40);
    event(sarvo::BackendEvent::MouseMove, 50);
    event(sarvo::BackendEvent::MouseUp, 50);
    // Seven events wait here and become four messages. The moves to 10, 20 and 30 merge into the
    // last, but the moves after the press may not merge with those before it, or the press would
    // seem to happen elsewhere.
    hl::Pump();
    std::vector<std::pair<UINT, int>> seen;
    // Other messages are skipped. The window starts at the screen origin, so client x equals the
    // injected x.
    for (auto& r : Journal())
        if (r.hwnd == top.m_hWnd && (r.msg == WM_MOUSEMOVE || r.msg == WM_LBUTTONDOWN || r.msg == WM_LBUTTONUP))
            seen.emplace_back(r.msg, GET_X_LPARAM(r.lParam));
    std::vector<std::pair<UINT, int>> expected = {
        {WM_MOUSEMOVE, 30}, {WM_LBUTTONDOWN, 30}, {WM_MOUSEMOVE, 50}, {WM_LBUTTONUP, 50}};
    EXPECT_EQ(seen, expected);
}

}  // namespace
