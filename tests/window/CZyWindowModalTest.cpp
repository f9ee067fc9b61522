// Modal and modeless display, the owner chain, closing, and the window's
// script object, events, methods and timers.

#include <gtest/gtest.h>

#include "script/CJavaScript.h"
#include "xul/CZySingleXul.h"

#include "WindowTestEnv.h"

namespace {

using wintest::AppTest;

// Adjacent literals join into one string holding three sibling windows. The tests find them by id
// through WindowNamed, and scripts use the same ids as global names, as in dlg.Close(). Closing
// main destroys it, while dlg and inner are only hidden.
const char* kTwoWindows =
    "<window id=\"main\" width=\"300\" height=\"200\" left=\"10\" top=\"10\"/>"
    "<window id=\"dlg\" width=\"120\" height=\"80\" left=\"50\" top=\"50\"/>"
    "<window id=\"inner\" width=\"60\" height=\"40\" left=\"70\" top=\"70\"/>";

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
// calling test is marked failed but carries on with its next line. The script text is added to the
// failure message.
void RunJs(const std::string& code) { ASSERT_TRUE(g_JavaScript->RunScript(code.c_str())) << code; }

using ModalDisplay = AppTest;

// ShowModal does not return until the window closes, so what holds during the loop is checked in a
// lambda handed to RunInsideLoop before the call. What the close must undo is checked after it.
TEST_F(ModalDisplay, ModalChildDisablesItsOwnerAndClosingReenablesAndShowsIt)
{
    Open(kTwoWindows);
    CZyWindow* main = WindowNamed("main");
    CZyWindow* dlg = WindowNamed("dlg");
    main->ShowModalLess();
    hl::Pump();
    // No parent is passed to ShowModal below, and main is still expected to become the owner, so
    // main has to be the active window first.
    ASSERT_EQ(::GetActiveWindow(), main->m_hWnd);

    // If the lambda were never run, its expectations would be skipped without a failure. This
    // flag, tested after ShowModal returns, rules that out.
    bool ran = false;
    RunInsideLoop([&] {
        ran = true;
        EXPECT_TRUE(::IsWindowVisible(dlg->m_hWnd));
        EXPECT_FALSE(::IsWindowEnabled(main->m_hWnd));
        EXPECT_FALSE(dlg->modalReady);
        // The field points opposite ways at the two ends of the chain: dlg names the window it
        // disabled, while main names the modal window now on top. With nothing modal open, main
        // names itself and dlg holds null, as checked at the end.
        EXPECT_EQ(dlg->ownerWindow, main->m_hWnd);
        EXPECT_EQ(main->ownerWindow, dlg->m_hWnd);  // the top of the chain
        // The owner is hidden meanwhile; closing the child shows it again.
        main->ShowWindow(SW_HIDE);
        // This ends the loop, without which ShowModal below would not return. SendMessage runs the
        // close handling before the lambda itself returns.
        dlg->SendMessage(WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(dlg->ShowModal(nullptr), 0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(::IsWindowEnabled(main->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(main->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(dlg->m_hWnd));
    // Closing a window other than the main one keeps its native handle, so it can be shown again
    // later.
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd));
    EXPECT_TRUE(dlg->modalReady);
    EXPECT_FALSE(dlg->inModal);
    EXPECT_FALSE(dlg->visible);
    EXPECT_EQ(dlg->ownerWindow, nullptr);
    EXPECT_EQ(main->ownerWindow, main->m_hWnd);
}

// The order is: dlg's loop starts, the outer lambda runs, inner's loop starts inside it, the inner
// lambda closes inner, the outer lambda goes on and closes dlg, and only then does dlg->ShowModal
// return.
TEST_F(ModalDisplay, NestedModalWindowsUnwindTheChainInOrder)
{
    Open(kTwoWindows);
    CZyWindow* main = WindowNamed("main");
    CZyWindow* dlg = WindowNamed("dlg");
    CZyWindow* inner = WindowNamed("inner");
    main->ShowModalLess();
    hl::Pump();
    RunInsideLoop([&] {
        RunInsideLoop([&] {
            EXPECT_EQ(inner->ownerWindow, dlg->m_hWnd);
            // main skips over dlg and names the topmost window. After inner closes it steps back
            // to dlg, and after dlg closes to itself.
            EXPECT_EQ(main->ownerWindow, inner->m_hWnd);
            EXPECT_FALSE(::IsWindowEnabled(dlg->m_hWnd));
            EXPECT_FALSE(::IsWindowEnabled(main->m_hWnd));
            inner->SendMessage(WM_CLOSE, 0, 0);
        });
        inner->ShowModal(nullptr);
        EXPECT_TRUE(::IsWindowEnabled(dlg->m_hWnd));
        // Each close enables just the window that it had disabled. main was disabled by dlg, which
        // is still open here, so it has to stay disabled.
        EXPECT_FALSE(::IsWindowEnabled(main->m_hWnd));
        EXPECT_EQ(main->ownerWindow, dlg->m_hWnd);
        dlg->SendMessage(WM_CLOSE, 0, 0);
    });
    dlg->ShowModal(nullptr);
    EXPECT_TRUE(::IsWindowEnabled(main->m_hWnd));
    EXPECT_EQ(main->ownerWindow, main->m_hWnd);
}

// Here main and dlg are both shown without a loop, and dlg is passed to ShowModal explicitly, so
// the owner comes from the argument.
TEST_F(ModalDisplay, AVisibleParentBecomesTheOwner)
{
    Open(kTwoWindows);
    CZyWindow* main = WindowNamed("main");
    CZyWindow* dlg = WindowNamed("dlg");
    CZyWindow* inner = WindowNamed("inner");
    main->ShowModalLess();
    dlg->ShowModalLess();
    hl::Pump();
    RunInsideLoop([&] {
        EXPECT_EQ(inner->ownerWindow, dlg->m_hWnd);
        EXPECT_FALSE(::IsWindowEnabled(dlg->m_hWnd));
        // Only the owner is disabled. main is not part of this chain, as dlg was shown modeless,
        // and it keeps taking input.
        EXPECT_TRUE(::IsWindowEnabled(main->m_hWnd));
        inner->SendMessage(WM_CLOSE, 0, 0);
    });
    inner->ShowModal(dlg);
    EXPECT_TRUE(::IsWindowEnabled(dlg->m_hWnd));
}

TEST_F(ModalDisplay, ShowModalOnAWindowAlreadyInItsLoopOnlyShowsIt)
{
    Open(kTwoWindows);
    CZyWindow* dlg = WindowNamed("dlg");
    WindowNamed("main")->ShowModalLess();
    hl::Pump();
    // Counts the two repeated calls that came back, one from C++ and one from script. A call that
    // started a second loop would stay inside it and the count would fall short of 2.
    int steps = 0;
    RunInsideLoop([&] {
        // Hidden first, so that the visibility check after the repeated call proves that the call
        // showed the window.
        dlg->ShowWindow(SW_HIDE);
        // Returns at once instead of running a second loop.
        EXPECT_EQ(dlg->ShowModal(nullptr), 0);
        EXPECT_TRUE(::IsWindowVisible(dlg->m_hWnd));
        ++steps;
        dlg->ShowWindow(SW_HIDE);
        RunJs("dlg.ShowModal()");
        EXPECT_TRUE(::IsWindowVisible(dlg->m_hWnd));
        ++steps;
        // Ends the one loop that is running, so the outer ShowModal at the end of the test can
        // return.
        RunJs("dlg.Close()");
    });
    dlg->ShowModal(nullptr);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(::IsWindowVisible(dlg->m_hWnd));
}

using Closing = AppTest;

TEST_F(Closing, ClosingTheMainWindowDestroysItAndEndsDoModal)
{
    CZyWindow* main = Open(kTwoWindows);
    // Copied before the close, because the check after DoModal is about this very handle.
    HWND handle = main->m_hWnd;
    ::PostMessage(handle, WM_CLOSE, 0, 0);
    // The WM_CLOSE was posted, not sent, so it waits in the queue until this loop takes it. Sent
    // directly, it would destroy the window before the loop had begun.
    EXPECT_EQ(root->DoModal(), 0);
    EXPECT_FALSE(::IsWindow(handle));
    // The CZyWindow object outlives its native window: it is still read here after the handle has
    // gone.
    EXPECT_FALSE(main->visible);
}

TEST_F(Closing, AScriptTimerClosingTheMainWindowLetsTheApplicationReturn)
{
    // The script starts its timer while the markup is being opened. It may name bye before the
    // line that defines it, since JavaScript hoists function declarations.
    Open(kTwoWindows, "main.SetTimer(3, 20, 'bye');\nfunction bye() { main.Close(); }\n");
    HWND handle = WindowNamed("main")->m_hWnd;
    hl::UseManualClock(true);
    // Nothing in this test advances the clock itself, so the 20 ms timer has to fall due while
    // DoModal waits.
    EXPECT_EQ(root->DoModal(), 0);
    EXPECT_FALSE(::IsWindow(handle));
}

TEST_F(Closing, OtherWindowsAreOnlyHiddenAndCanBeShownAgain)
{
    Open(kTwoWindows);
    CZyWindow* dlg = WindowNamed("dlg");
    dlg->ShowModalLess();
    hl::Pump();
    EXPECT_TRUE(hl::IsShownOnDisplay(dlg->m_hWnd));
    RunJs("dlg.Close()");
    // Checks on the display side come after a pump, which lets the pending messages be handled
    // first.
    hl::Pump();
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd));
    EXPECT_FALSE(hl::IsShownOnDisplay(dlg->m_hWnd));
    // The field must follow the native state in both directions: false after the close, true again
    // after the second showing.
    EXPECT_FALSE(dlg->visible);
    RunJs("dlg.ShowModalLess()");
    hl::Pump();
    EXPECT_TRUE(hl::IsShownOnDisplay(dlg->m_hWnd));
    EXPECT_TRUE(dlg->visible);
}

TEST_F(Closing, TheDisplaysCloseRequestTakesTheSamePath)
{
    Open(kTwoWindows);
    CZyWindow* dlg = WindowNamed("dlg");
    dlg->ShowModalLess();
    hl::Pump();
    // A close that comes from the display has to end like dlg.Close() from script: the handle
    // stays valid and the window is hidden.
    hl::RequestClose(dlg->m_hWnd);
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(dlg->m_hWnd));
}

TEST_F(Closing, AnimatedDisplayShowsTheWindow)
{
    Open(kTwoWindows);
    CZyWindow* dlg = WindowNamed("dlg");
    dlg->ShowAnimate();
    hl::Pump();
    EXPECT_TRUE(hl::IsShownOnDisplay(dlg->m_hWnd));
    EXPECT_TRUE(dlg->visible);
    EXPECT_FALSE(dlg->inModal);
    // Shown this way, closing has no loop to end and no owner to restore.
    RunJs("dlg.Close()");
    EXPECT_FALSE(::IsWindowVisible(dlg->m_hWnd));
}

using WindowScript = AppTest;

TEST_F(WindowScript, WindowsAreBoundOnTheGlobalObjectAndTheirMethodsAct)
{
    Open(kTwoWindows);
    CZyWindow* main = WindowNamed("main");
    CZyWindow* dlg = WindowNamed("dlg");
    ASSERT_NE(main->scriptObject, nullptr);
    // The script object leads back to its C++ widget. The cast gives both sides of the comparison
    // the same base pointer type.
    EXPECT_EQ(g_JavaScript->GetWidget(main->scriptObject), static_cast<CZyWidget*>(main));
    RunJs("main.ShowModalLess()");
    hl::Pump();
    EXPECT_TRUE(::IsWindowVisible(main->m_hWnd));
    RunJs("main.Maximize()");
    EXPECT_TRUE(::IsZoomed(main->m_hWnd));
    // Maximize is a toggle: called on a window that is already maximized, it restores it.
    RunJs("main.Maximize()");
    EXPECT_FALSE(::IsZoomed(main->m_hWnd));
    RunJs("main.Minimize()");
    EXPECT_TRUE(::IsIconic(main->m_hWnd));
    ::ShowWindow(main->m_hWnd, SW_RESTORE);
    RunJs("main.HideWindow()");
    EXPECT_FALSE(::IsWindowVisible(main->m_hWnd));
    EXPECT_TRUE(main->modalReady);  // no close processing

    RunJs("main.SetBuddy(dlg)");
    EXPECT_EQ(main->buddy, dlg);
    // A second argument of 1 removes the buddy, even though a valid window is passed as the first.
    RunJs("main.SetBuddy(dlg, 1)");
    EXPECT_EQ(main->buddy, nullptr);
    // The buddy is set again first, so that the null found afterwards comes from the second call.
    // That call passes a string, not a window object, and this clears the buddy too.
    RunJs("main.SetBuddy(dlg); main.SetBuddy('dlg')");
    EXPECT_EQ(main->buddy, nullptr);

    // Objects made by scripts have no window: their methods do nothing.
    RunJs("var w = new JSWindow(); w.ShowModal(); w.Close(); w.Msg('x'); w.SetTimer(1, 10, 'f');");
    // An empty log shows that w.Msg('x') opened no box either.
    EXPECT_EQ(Boxes(), "");
}

TEST_F(WindowScript, MsgIsOwnedByTheWindowAndReturnsTheAnswer)
{
    Open(kTwoWindows, "var answer = 0;\nfunction ask() { answer = main.Msg('Sure?', 'Ask', 4); Msg('got ' + answer); }\n"
                      "function plain() { Msg('plain ' + main.Msg('Hi')); }\n");
    // Boxes of type 4 are answered with 6 and others with 1. The script puts the answer into its
    // next box, which gives "got 6" and "plain 1" below.
    sarvo::SetMessageBoxPolicy([](const sarvo::MessageBoxRecord& box) { return box.type == 4 ? 6 : 1; });
    RunJs("ask(); plain(); main.Msg();");
    const auto& log = sarvo::MessageBoxLog();
    // ask() and plain() make two boxes each: the window's own, then a global Msg with its answer.
    // main.Msg() without arguments adds none, or there would be five.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].text, "Sure?");
    EXPECT_EQ(log[0].caption, "Ask");
    EXPECT_EQ(log[0].owner, WindowNamed("main")->m_hWnd);
    EXPECT_EQ(log[1].text, "got 6");
    // With only a text given, the caption becomes "Confirm" and the type 0. This box comes before
    // "plain 1" because its answer is part of that text.
    EXPECT_EQ(log[2].caption, "Confirm");
    EXPECT_EQ(log[2].type, 0u);
    EXPECT_EQ(log[3].text, "plain 1");
}

TEST_F(WindowScript, TimersCallTheirFunctionOnTheGlobalObject)
{
    Open(kTwoWindows, "var ticks = 0;\n"
                      "function tick() { ticks++; if (this === globalThis) Msg('tick ' + ticks); }\n");
    hl::UseManualClock(true);
    RunJs("main.SetTimer(5, 30, 'tick')");
    // A period of 30 ms fits three times into 100 ms, at 30, 60 and 90. The function opens a box
    // only if this is the global object, so the three boxes also prove the receiver.
    hl::AdvanceClock(100);
    EXPECT_EQ(Boxes(), "tick 1|tick 2|tick 3");
    RunJs("main.KillTimer(5)");
    hl::AdvanceClock(100);
    EXPECT_EQ(Boxes(), "tick 1|tick 2|tick 3");
    EXPECT_EQ(CZyWindow::TimerFunction(5), "tick");  // the table keeps its entry
}

TEST_F(WindowScript, TimerIdsShareOneTableAcrossWindows)
{
    Open(kTwoWindows, "function a() { Msg('a'); }\nfunction b() { Msg('b'); }\n");
    hl::UseManualClock(true);
    // Both windows use id 9, and the later call replaces 'a' by 'b' in the shared table. At 40 ms
    // only main's 30 ms timer is due, yet it runs b.
    RunJs("main.SetTimer(9, 30, 'a'); dlg.SetTimer(9, 1000, 'b');");
    hl::AdvanceClock(40);
    // The main window's tick calls what was recorded last for id 9.
    EXPECT_EQ(Boxes(), "b");
    // Only the function table is shared. Each window has its own timer with id 9, so both are
    // stopped.
    RunJs("main.KillTimer(9); dlg.KillTimer(9);");
    RunJs("main.SetTimer(11, 30, '')");
    hl::AdvanceClock(100);
    EXPECT_EQ(Boxes(), "b");
}

TEST_F(WindowScript, MenuCommandsReachTheNodeWithThatId)
{
    Open("<window id=\"main\" width=\"300\" height=\"200\">"
         "<button id=\"open\" onclick=\"onOpen\"/><button id=\"quiet\"/></window>",
         "function onOpen(a) { Msg('open ' + a[2]); }\n");
    CZyWindow* main = WindowNamed("main");
    CZyWidget* open = Node("open");
    ASSERT_NE(open, nullptr);
    // The id travels in the low word of WPARAM and comes back to the handler as a[2].
    ASSERT_NE(open->getID(), 0u);
    ::SendMessage(main->m_hWnd, WM_COMMAND, MAKEWPARAM(open->getID(), 0), 0);
    EXPECT_EQ(Boxes(), "open " + std::to_string(open->getID()));
    // No handler, an unknown id, or a control's notification: nothing is called.
    ::SendMessage(main->m_hWnd, WM_COMMAND, MAKEWPARAM(Node("quiet")->getID(), 0), 0);
    ::SendMessage(main->m_hWnd, WM_COMMAND, MAKEWPARAM(7, 0), 0);
    ::SendMessage(main->m_hWnd, WM_COMMAND, MAKEWPARAM(open->getID(), 0), reinterpret_cast<LPARAM>(main->m_hWnd));
    // Boxes() joins its entries with "|", so an extra call from the three messages above would
    // show as a second part.
    EXPECT_EQ(Boxes(), "open " + std::to_string(open->getID()));
}

TEST_F(WindowScript, InputEventsCallTheirHandlers)
{
    // In these handlers a[0] is an event number, 5 for a right click, and the message's own values
    // start at a[2]. The msg handler lets through just two message numbers, because other messages
    // reach it too and would fill the log.
    const char* script =
        "function rc(a) { Msg('rc ' + a[0] + ' ' + a[2] + ',' + a[3] + ',' + a[4]); }\n"
        "function mv(a) { Msg('mv ' + a[2] + ',' + a[3]); }\n"
        "function msg(a) { if (a[2] == 0x201 || a[2] == 0xA1) Msg('down ' + a[2] + ' ' + a[3]); }\n"
        "function dev(a) { Msg('dev ' + a[2] + ' ' + a[3]); }\n";
    Open("<window id=\"main\" width=\"300\" height=\"200\" left=\"100\" top=\"100\" onrightclick=\"rc\" "
         "onmove=\"mv\" onmessage=\"msg\" ondevchange=\"dev\" movewindow=\"false\"/>"
         "<window id=\"drag\" width=\"100\" height=\"100\" left=\"500\" top=\"100\" onrightclick=\"rc\" "
         "onmessage=\"msg\"/>",
         script);
    CZyWindow* main = WindowNamed("main");
    CZyWindow* drag = WindowNamed("drag");
    main->ShowModalLess();
    drag->ShowModalLess();
    hl::Pump();
    // Showing the windows may already have run handlers, so the log is emptied here and again
    // before each step.
    sarvo::ClearMessageBoxLog();

    POINT p = At(main->m_hWnd, 10, 20);
    hl::Click(p.x, p.y, sarvo::MouseButton::Right);
    EXPECT_EQ(Boxes(), "rc 5 0,10,20");  // key flags, x, y

    sarvo::ClearMessageBoxLog();
    hl::Click(p.x, p.y);
    // 513 is 0x201, WM_LBUTTONDOWN, and 1 is its key flag for the left button being held.
    EXPECT_EQ(Boxes(), "down 513 1");

    // Where the client area drags the window, presses are caption presses;
    // a right click still reaches the handler.
    sarvo::ClearMessageBoxLog();
    POINT q = At(drag->m_hWnd, 30, 40);
    hl::Click(q.x, q.y, sarvo::MouseButton::Right);
    hl::Click(q.x, q.y);
    // 161 is 0xA1, WM_NCLBUTTONDOWN, and 2 is HTCAPTION. The right click still reports client
    // coordinates, 30,40, although the point counts as caption.
    EXPECT_EQ(Boxes(), "rc 5 0,30,40|down 161 2");

    sarvo::ClearMessageBoxLog();
    // SWP_NOSIZE makes the two zeros for the size meaningless. The handler receives the new
    // position, 150,160.
    main->SetWindowPos(nullptr, 150, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(Boxes(), "mv 150,160");

    sarvo::ClearMessageBoxLog();
    EXPECT_EQ(::SendMessage(main->m_hWnd, WM_DEVICECHANGE, 0x8000, 5), TRUE);
    // 32768 is 0x8000: the handler gets both message parameters in decimal, and the sender still
    // gets TRUE.
    EXPECT_EQ(Boxes(), "dev 32768 5");
    EXPECT_EQ(::SendMessage(main->m_hWnd, WM_THEMECHANGED, 0, 0), 1);
    EXPECT_EQ(::SendMessage(main->m_hWnd, WM_ERASEBKGND, 0, 0), TRUE);
}

TEST_F(WindowScript, KillFocusNeedsTheScriptObject)
{
    Open("<window id=\"main\" width=\"300\" height=\"200\" onkillfocus=\"lost\"/>"
         "<window id=\"dlg\" width=\"100\" height=\"80\" left=\"400\" top=\"300\"/>",
         "function lost() { Msg('lost'); }\n");
    CZyWindow* main = WindowNamed("main");
    CZyWindow* dlg = WindowNamed("dlg");
    main->ShowModalLess();
    hl::Pump();
    // main must hold the focus before dlg is activated, or it would have none to lose and the
    // handler would not run.
    main->SetFocus();
    dlg->ShowModalLess();
    dlg->SetActiveWindow();
    hl::Pump();
    EXPECT_EQ(Boxes(), "lost");
}

TEST_F(WindowScript, LanguageRefreshRereadsTheTitle)
{
    CZyWindow* main = Open("<window id=\"main\" width=\"100\" height=\"80\" title=\"First\"/>");
    main->Put("title", "Second");
    // The changed attribute has to reach both the native caption and the title field, and this
    // call is what reads it again.
    root->RefreshLanguage();
    char text[32] = {};
    ::GetWindowText(main->m_hWnd, text, sizeof(text));
    EXPECT_STREQ(text, "Second");
    EXPECT_EQ(main->title, "Second");
}

TEST_F(WindowScript, IconIsKeptAndAnswersTheDragIconQuery)
{
    CZyWindow* main = Open("<window id=\"main\" width=\"100\" height=\"80\"/>");
    // A made-up handle value. It is only stored and compared here, never drawn.
    HICON icon = reinterpret_cast<HICON>(uintptr_t(0x5150));
    main->SetIcon(icon);
    EXPECT_EQ(main->icon, icon);
    EXPECT_EQ(::SendMessage(main->m_hWnd, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(icon));
}

}  // namespace
