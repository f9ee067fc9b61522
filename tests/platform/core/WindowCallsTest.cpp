/*
 * Checks the window calls against a headless screen of 1280 x 800: placement, centring, styles,
 * stacking, ownership, fonts, classes, screen size and message boxes. Tests of live windows make
 * Probe objects, change them through the calls under test, and read the outcome back from the
 * window, from what the display shows at a point, or from the shared Journal of received messages.
 * Creation is journalled too, so a test that counts messages clears the Journal after its set-up.
 * Painting waits for hl::Pump, which makes the place of each Pump matter.
 */
#include <cstdlib>
#include <cstring>

#include "WindowTestKit.h"
#include "platform/sys/MessageBox.h"

namespace {

using WindowCalls = WindowTest;

TEST_F(WindowCalls, MaximizeMinimizeAndRestoreKeepTheNormalPlacement)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{100, 50, 500, 350}, WS_THICKFRAME));
    WINDOWPLACEMENT wp;
    ASSERT_TRUE(top.GetWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));

    top.ShowWindow(SW_MAXIMIZE);
    CRect r;
    top.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 1280, 800)) << "the work area of the headless screen";
    ASSERT_TRUE(top.GetWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // While maximised, the window fills the screen but the placement still carries the rectangle
    // it was made with. The second SW_RESTORE below returns to exactly this rectangle.
    EXPECT_EQ(CRect(wp.rcNormalPosition), CRect(100, 50, 500, 350));
    EXPECT_EQ(LastOf(top, WM_SIZE)->wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));

    top.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(top.IsIconic());
    EXPECT_FALSE(hl::IsShownOnDisplay(top));
    // The only top-level window is now minimised, so no window is left to be active.
    EXPECT_EQ(::GetActiveWindow(), nullptr);
    top.ShowWindow(SW_RESTORE);  // from minimised back to maximised
    EXPECT_FALSE(top.IsIconic());
    EXPECT_TRUE(top.IsZoomed());
    // Restoring goes back one state at a time: the first call undid the minimising, this one
    // undoes the maximising.
    top.ShowWindow(SW_RESTORE);
    top.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(100, 50, 500, 350));
    EXPECT_FALSE(top.IsZoomed());
}

TEST_F(WindowCalls, CenterWindowUsesTheOwnerOrTheWorkArea)
{
    Probe main, popup, child;
    ASSERT_TRUE(main.Make(nullptr, RECT{100, 100, 500, 400}));
    ASSERT_TRUE(popup.CreateEx(0, Probe::ClassName(), "", WS_POPUP, RECT{0, 0, 100, 50}, &main, 0));
    ASSERT_TRUE(child.Make(&main, RECT{0, 0, 40, 20}));
    // A pop-up centres on its owner. The middle of main is (300, 250), and half of 100 x 50 is
    // (50, 25), which gives (250, 225).
    popup.CenterWindow();
    CRect r;
    popup.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(250, 225));
    // Without an owner the work area counts: (1280 - 400) / 2 = 440 and (800 - 300) / 2 = 250.
    // This must come after the pop-up's check, which used main's old position.
    main.CenterWindow();
    main.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(440, 250));
    // A child centres in its parent's client area: (400 - 40) / 2 = 180 and (300 - 20) / 2 = 140,
    // added to main's new corner because GetWindowRect answers in screen coordinates.
    child.CenterWindow();
    CRect c;
    child.GetWindowRect(&c);
    EXPECT_EQ(c.TopLeft(), CPoint(440 + 180, 250 + 140));
    EXPECT_EQ(popup.GetParent(), &main) << "the owner of a pop-up is its parent for GetParent";
}

TEST_F(WindowCalls, RemovingAnEdgeGrowsTheClientAreaAndTellsTheWindow)
{
    Probe top, bar;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}));
    ASSERT_TRUE(bar.Make(&top, RECT{10, 10, 110, 30}, 0, WS_EX_STATICEDGE));
    CRect c;
    bar.GetClientRect(&c);
    // The static edge takes one pixel on each side, so 100 x 20 leaves a client area of 98 x 18.
    EXPECT_EQ(c, CRect(0, 0, 98, 18));
    // Drops the messages of creation, so the WM_SIZE and WM_STYLECHANGED found below can only come
    // from the style change.
    Journal().clear();
    EXPECT_TRUE(bar.ModifyStyleEx(WS_EX_STATICEDGE, 0, SWP_FRAMECHANGED));
    EXPECT_FALSE(bar.ModifyStyleEx(WS_EX_STATICEDGE, 0)) << "nothing left to change";
    bar.GetClientRect(&c);
    EXPECT_EQ(c, CRect(0, 0, 100, 20));
    ASSERT_NE(LastOf(bar, WM_SIZE), nullptr);
    EXPECT_EQ(LastOf(bar, WM_SIZE)->lParam, MAKELPARAM(100, 20));
    // One message for two calls: the second ModifyStyleEx changed nothing and so told the window
    // nothing.
    EXPECT_EQ(CountOf(bar, WM_STYLECHANGED), 1);
}

TEST_F(WindowCalls, ZOrderFollowsSetWindowPos)
{
    Probe top, a, b, c;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(a.Make(&top, RECT{0, 0, 50, 50}));
    ASSERT_TRUE(b.Make(&top, RECT{0, 0, 50, 50}));
    ASSERT_TRUE(c.Make(&top, RECT{0, 0, 50, 50}));
    // Lists the children from top to bottom: GW_CHILD gives the topmost one and GW_HWNDNEXT the
    // one beneath it.
    auto order = [&] {
        std::vector<HWND> v;
        for (HWND h = ::GetWindow(top, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            v.push_back(h);
        return v;
    };
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a})) << "new children go on top";
    EXPECT_EQ(::ChildWindowFromPoint(top, POINT{10, 10}), c.m_hWnd);
    a.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
    // The window passed to SetWindowPos is the one that ends up directly above. From a, c, b,
    // putting a after b gives c, b, a.
    a.SetWindowPos(&b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // just beneath b
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    c.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, a, c}));
}

TEST_F(WindowCalls, OwnedWindowsStayAboveTheirOwner)
{
    Probe owner, owned;
    ASSERT_TRUE(owner.Make(nullptr, RECT{0, 0, 200, 200}));
    ASSERT_TRUE(owned.CreateEx(0, Probe::ClassName(), "", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300}, &owner, 0));
    // The point lies in the owner but outside the owned window, which starts at (100, 100). At
    // (150, 150) both overlap, so that point tells which one is in front after the click.
    hl::Click(20, 20);  // activates and raises the owner
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
    EXPECT_EQ(::WindowFromPoint(POINT{150, 150}), owned.m_hWnd);
    EXPECT_EQ(hl::DisplayWindowAt(150, 150), owned.m_hWnd);
    EXPECT_EQ(::SetWindowLongPtr(owner, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owned.m_hWnd)), 0)
        << "ownership cannot go round in a circle";
    // SetWindowLongPtr returns the old value, which is 0 for an unowned window whether or not the
    // change took place. Only this check shows that it was refused.
    EXPECT_EQ(owner.GetOwner(), nullptr);
}

TEST_F(WindowCalls, DisplayKeepsTopmostAndOwnedLayersAsWindowsRise)
{
    // All overlap at (150, 150); what the display shows there is the top of its stack.
    Probe low, top, owner, owned, ownedOfOwned, later;
    // The rectangles are nested so that each probed point names a layer: (10, 10) meets only the
    // large windows, (110, 110) also owned, (130, 130) also ownedOfOwned, and (150, 150) also the
    // topmost window.
    ASSERT_TRUE(low.Make(nullptr, RECT{0, 0, 300, 300}));
    ASSERT_TRUE(top.Make(nullptr, RECT{140, 140, 160, 160}, 0, WS_EX_TOPMOST));
    ASSERT_TRUE(owner.Make(nullptr, RECT{0, 0, 300, 300}));
    ASSERT_TRUE(owned.CreateEx(0, Probe::ClassName(), "", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200}, &owner, 0));
    ASSERT_TRUE(ownedOfOwned.CreateEx(0, Probe::ClassName(), "", WS_POPUP | WS_VISIBLE, RECT{120, 120, 180, 180},
                                      &owned, 0));
    ASSERT_TRUE(later.Make(nullptr, RECT{0, 0, 300, 300}));
    EXPECT_EQ(hl::DisplayWindowAt(150, 150), top.m_hWnd) << "a later window stays below a topmost one";
    EXPECT_EQ(hl::DisplayWindowAt(130, 130), later.m_hWnd);

    hl::Click(10, 10);  // raises later over everything but the topmost window
    hl::Click(250, 250);
    EXPECT_EQ(hl::DisplayWindowAt(250, 250), later.m_hWnd);
    ::SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(hl::DisplayWindowAt(10, 10), owner.m_hWnd);
    // Only the owner was passed to SetWindowPos. Had its owned windows stayed behind, this point
    // would show the owner itself.
    EXPECT_EQ(hl::DisplayWindowAt(110, 110), owned.m_hWnd) << "owned windows rise with their owner";
    EXPECT_EQ(hl::DisplayWindowAt(130, 130), ownedOfOwned.m_hWnd);
    EXPECT_EQ(hl::DisplayWindowAt(150, 150), top.m_hWnd);

    ownedOfOwned.DestroyWindow();
    owned.DestroyWindow();
    ::SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // With both owned windows gone, this point again shows whichever large window is highest, now
    // low.
    EXPECT_EQ(hl::DisplayWindowAt(130, 130), low.m_hWnd);
    EXPECT_EQ(hl::DisplayWindowAt(150, 150), top.m_hWnd);
}

TEST_F(WindowCalls, FontsAndTextTravelByMessage)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 50, 50}));
    CFont font;
    LOGFONT lf;
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "tahoma");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    // Lets the first paint happen now. Left pending, it would merge with the redraw that SetFont
    // asks for, and the probe would record one WM_PAINT instead of two.
    hl::Pump();
    Journal().clear();
    top.SetFont(&font);
    EXPECT_EQ(top.GetFont(), &font);
    EXPECT_EQ(LastOf(top, WM_SETFONT)->lParam, TRUE) << "with a redraw";
    hl::Pump();
    EXPECT_EQ(top.paints.size(), 2u);
}

TEST_F(WindowCalls, ScreenContextMeasuresWithoutAWindow)
{
    HDC dc = ::GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    CDC* cdc = CDC::FromHandle(dc);
    ASSERT_NE(cdc, nullptr);
    EXPECT_GT(cdc->GetTextExtent(CString("Width")).cx, 0);
    EXPECT_EQ(::ReleaseDC(nullptr, dc), 1);
    // Releasing the context also ends its handle, so a CDC looked up from it must not be kept past
    // ReleaseDC.
    EXPECT_EQ(CDC::FromHandle(dc), nullptr);
}

TEST_F(WindowCalls, ChildrenNeedALiveParentAndClassesAreFoundByName)
{
    EXPECT_EQ(::CreateWindowEx(0, "AfxWnd", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(::CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    WNDCLASS wc;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = "Sample.Class";
    // Reserves room for one pointer-sized value in each window of the class, which is what makes
    // index 0 valid for SetWindowLongPtr below.
    wc.cbWndExtra = sizeof(LONG_PTR);
    EXPECT_NE(::RegisterClass(&wc), 0);
    EXPECT_EQ(::RegisterClass(&wc), 0) << "a name is registered once";
    // Class lookup ignores case, while GetClassName reports the spelling used at registration.
    HWND h = ::CreateWindowEx(0, "SAMPLE.class", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    char name[32];
    ::GetClassName(h, name, sizeof name);
    EXPECT_STREQ(name, "Sample.Class");
    EXPECT_EQ(::SetWindowLongPtr(h, 0, 1234), 0);
    EXPECT_EQ(::GetWindowLongPtr(h, 0), 1234) << "the class's extra bytes hold a control's data";
    ::DestroyWindow(h);
    // The window has to be destroyed first, since a class with living windows cannot be
    // unregistered.
    EXPECT_TRUE(::UnregisterClass("Sample.Class", nullptr));
}

TEST_F(WindowCalls, HeadlessScreenSizeComesFromTheEnvironment)
{
    struct Case {
        const char* value;
        LONG cx, cy;
    } cases[] = {{"1024x768", 1024, 768}, {"", 1280, 800}, {"big", 1280, 800}, {"0x5", 1280, 800}};
    for (const Case& c : cases) {
        ::setenv("SARVO_HEADLESS_SCREEN", c.value, 1);
        // A new backend for each value, made after the variable is set, so nothing carries over
        // from the row before.
        sarvo::HeadlessBackend b;
        EXPECT_EQ(b.ScreenSize().cx, c.cx) << c.value;
        EXPECT_EQ(b.ScreenSize().cy, c.cy) << c.value;
        EXPECT_EQ(CRect(b.WorkArea()), CRect(0, 0, c.cx, c.cy));
    }
    ::unsetenv("SARVO_HEADLESS_SCREEN");
}

TEST_F(WindowCalls, MessageBoxesAreAnsweredInOrderThenByDefault)
{
    sarvo::ClearMessageBoxLog();
    // Two answers for four boxes. The last two fall back to their default button: the second one,
    // No, because of MB_DEFBUTTON2, and then the first one, OK.
    hl::AnswerMessageBoxes({IDCANCEL, IDNO});
    EXPECT_EQ(MessageBox(nullptr, "one", "Confirm", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "two", "", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "three", "", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "four", "", MB_OKCANCEL), IDOK);
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 4u);
    EXPECT_EQ(sarvo::MessageBoxLog()[0].caption, "Confirm");
    // The fixture's TearDown does not reset the message box policy, so the test does it here.
    sarvo::SetMessageBoxPolicy(nullptr);
}

}  // namespace
