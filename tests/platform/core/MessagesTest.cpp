/*
 * Exercises message delivery end to end: timers, blocking and modal loops, idle tasks, sends and
 * posts from other threads, reflected notifications, and what happens when windows die on the way.
 * Tests typically create Probe windows, cause traffic, and read the record back through CountOf,
 * LastOf or the Journal. Those counts add up, so a test that cares only about the next step clears
 * the Journal first. Some tests move a manual clock for exact timing, while others wait on real
 * time.
 */
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/IdleTasks.h"

#include "WindowTestKit.h"

namespace {

using Messages = WindowTest;

TEST_F(Messages, TimersFireAtTheirIntervalWithoutBacklog)
{
    // On the manual clock time passes only when the test advances it, which makes the tick counts
    // below exact.
    hl::UseManualClock(true);
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 50, 50}));
    // Static because the timer procedure must be a plain function pointer, and so a lambda without
    // captures. The assignment after it resets the count if the test runs more than once in a
    // process.
    static int procTicks = 0;
    procTicks = 0;
    top.SetTimer(1, 100);
    top.SetTimer(2, 250, [](HWND, UINT, UINT_PTR, DWORD) { ++procTicks; });
    hl::AdvanceClock(99);
    EXPECT_EQ(CountOf(top, WM_TIMER), 0);
    hl::AdvanceClock(1);
    EXPECT_EQ(CountOf(top, WM_TIMER), 1);
    // The clock now stands at 350: timer 1 was due at 100, 200 and 300, which makes 3 in total,
    // and timer 2 once at 250.
    hl::AdvanceClock(250);
    EXPECT_EQ(CountOf(top, WM_TIMER), 3);
    EXPECT_EQ(procTicks, 1) << "a timer with a procedure calls it instead of sending WM_TIMER";
    EXPECT_EQ(LastOf(top, WM_TIMER)->wParam, 1u);

    // A long stall gives one tick, not one per missed interval.
    Journal().clear();
    // Moving the backend clock directly lets the whole second pass before any message is handled.
    // Ten intervals of timer 1 fall due at once, and the single pump must turn them into one tick.
    hl::Backend()->Advance(1000);
    hl::Pump();
    EXPECT_EQ(CountOf(top, WM_TIMER), 1);

    EXPECT_TRUE(top.KillTimer(1));
    EXPECT_FALSE(top.KillTimer(1));
    Journal().clear();
    // Timer 2 is still running, but it calls its procedure and so adds no WM_TIMER.
    hl::AdvanceClock(300);
    EXPECT_EQ(CountOf(top, WM_TIMER), 0);
}

TEST_F(Messages, ABlockingLoopSleepsUntilTheNextTimer)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 50, 50}));
    top.SetTimer(7, 30);
    auto start = std::chrono::steady_clock::now();
    MSG msg;
    // Uses the real clock: GetMessage has to sleep by itself and wake for the timer. The tick ends
    // the loop without being dispatched.
    while (::GetMessage(&msg, nullptr, 0, 0) && msg.message != WM_TIMER)
        ::DispatchMessage(&msg);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(msg.wParam, 7u);
    // The bound lies a little under the 30 ms interval, so a tick that comes slightly early
    // passes. There is no upper bound, so a slow machine does not fail the test.
    EXPECT_GE(waited, std::chrono::milliseconds(25));
}

TEST_F(Messages, PutOffWorkRunsWhenTheLoopIsAboutToWait)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 50, 50}));
    // Clears out what creating the window queued, so that the first message fetched below is the
    // posted one.
    hl::Pump();
    std::vector<std::string> order;
    const HWND hwnd = top;
    // The task and the message log write to the same vector, so its contents show how idle work
    // and messages interleave.
    sarvo::core::RunWhenIdle([&] {
        order.push_back("first");
        // Queued from a task: waits for the next idle moment.
        sarvo::core::RunWhenIdle([&] { order.push_back("again"); });
        ::PostMessage(hwnd, WM_USER + 2, 0, 0);
    });
    ::PostMessage(hwnd, WM_USER + 1, 0, 0);
    MSG msg;
    // Takes exactly one message, blocking if need be, and logs it as its distance from WM_USER:
    // WM_USER + 2 becomes "2".
    auto next = [&] {
        if (::GetMessage(&msg, nullptr, 0, 0))
            order.push_back(msg.message == WM_TIMER ? "timer" : std::to_string(msg.message - WM_USER));
    };

    // A message waiting is handed out first; with the queue empty the task
    // runs, and what it posted comes before the loop waits.
    next();
    EXPECT_EQ(order, (std::vector<std::string>{"1"}));
    next();
    EXPECT_EQ(order, (std::vector<std::string>{"1", "first", "2"}));
    // "again" is still pending, because the message posted by "first" was returned before another
    // idle moment came. It posts nothing itself, so without this timer the next GetMessage would
    // wait forever.
    top.SetTimer(3, 20);
    next();
    EXPECT_EQ(order, (std::vector<std::string>{"1", "first", "2", "again", "timer"}));

    // Peeking does not count as idle.
    sarvo::core::RunWhenIdle([&] { order.push_back("peeked"); });
    ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    // The log still ends with the tick, so the peek did not start the task; RunIdleTasks then runs
    // it directly, with no loop involved.
    EXPECT_EQ(order.back(), "timer");
    sarvo::core::RunIdleTasks();
    EXPECT_EQ(order.back(), "peeked");
}

TEST_F(Messages, DestroyedWindowsNeverResolveAndTheirTimersStop)
{
    hl::UseManualClock(true);
    // On the heap so that it can be deleted mid-test, while a message is still queued for its
    // window and its timer is still set.
    auto* w = new Probe;
    ASSERT_TRUE(w->Make(nullptr, RECT{0, 0, 50, 50}));
    HWND h = *w;
    w->SetTimer(1, 10);
    ::PostMessage(h, WM_APP, 0, 0);
    delete w;
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    EXPECT_FALSE(::PostMessage(h, WM_APP, 0, 0));
    EXPECT_EQ(::SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 0);
    Journal().clear();
    hl::AdvanceClock(50);  // the posted message and the timer find nothing
    EXPECT_EQ(CountOf(h, WM_TIMER), 0);
    EXPECT_EQ(CountOf(h, WM_APP), 0);
    Probe next;
    ASSERT_TRUE(next.Make(nullptr, RECT{0, 0, 10, 10}));
    // With a reused handle, a stale copy of h would reach the wrong window.
    EXPECT_NE(next.m_hWnd, h) << "handles are not reused";
}

TEST_F(Messages, DestructionSendsDestroyParentFirstAndNcDestroyChildFirst)
{
    Probe top, child, grandchild;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(child.Make(&top, RECT{0, 0, 50, 50}));
    ASSERT_TRUE(grandchild.Make(&child, RECT{0, 0, 20, 20}));
    // The objects' own handles become null during destruction, so copies are needed to compare
    // with the recorded ones.
    HWND t = top, c = child, g = grandchild;
    Journal().clear();
    top.DestroyWindow();
    std::vector<std::pair<HWND, UINT>> order;
    // The Journal records other messages too; only these two kinds matter for the order.
    for (auto& r : Journal())
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY)
            order.emplace_back(r.hwnd, r.msg);
    // WM_DESTROY goes down the tree while all three windows still exist, and WM_NCDESTROY comes
    // back up, so a parent's last message follows those of its children.
    std::vector<std::pair<HWND, UINT>> expected = {
        {t, WM_DESTROY}, {c, WM_DESTROY}, {g, WM_DESTROY}, {g, WM_NCDESTROY}, {c, WM_NCDESTROY}, {t, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(top.m_hWnd, nullptr) << "the objects let go of their handles";
    EXPECT_EQ(grandchild.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(g));
}

TEST_F(Messages, AWindowMayDestroyItselfInsideItsOwnHandler)
{
    // DestroyWindow ends in PostNcDestroy, which deletes the object while WindowProc is still on
    // the stack. That is why the handler returns a constant straight away instead of going on to
    // the base class.
    struct SelfDeleting : CWnd {
        bool* gone;
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            if (msg == WM_LBUTTONDOWN) {
                DestroyWindow();
                return 0;  // nothing of the object may be touched any more
            }
            return CWnd::WindowProc(msg, wParam, lParam);
        }
        // Writes through gone before the delete, since the pointer is a member and dies with the
        // object. The bool it points to belongs to the test and remains valid.
        void PostNcDestroy() override
        {
            *gone = true;
            delete this;
        }
    };
    bool gone = false;
    auto* w = new SelfDeleting;
    w->gone = &gone;
    ASSERT_TRUE(w->CreateEx(0, Probe::ClassName(), "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    HWND h = *w;
    // The point lies inside the visible 50 by 50 window, so the click reaches it as
    // WM_LBUTTONDOWN.
    hl::Click(10, 10);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(::IsWindow(h));
}

TEST_F(Messages, PostAndSendFromAnotherThreadRunOnTheWindowsThread)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 50, 50}));
    // The first paint is over before the worker starts: otherwise its
    // invalidation can join the whole window's and the check below races.
    hl::Pump();
    DWORD uiThread = ::GetCurrentMessageThreadId();
    DWORD handlerThread = 0;
    // Returning true ends handling with *result as the answer; false lets the message take its
    // usual course.
    top.hook = [&](UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
        if (msg == WM_APP + 1) {
            handlerThread = ::GetCurrentMessageThreadId();
            *result = static_cast<LRESULT>(wParam * 2);
            return true;
        }
        return false;
    };
    HWND h = top;
    std::atomic<LRESULT> answer{0};
    // SendMessage holds the worker until the window's thread has answered, here 21 * 2 = 42, so
    // the later calls cannot overtake it. The thread message goes last and tells the loop that
    // everything before it has been issued.
    std::thread worker([h, &answer] {
        answer = ::SendMessage(h, WM_APP + 1, 21, 0);
        ::PostMessage(h, WM_APP + 2, 5, 6);
        RECT r{0, 0, 10, 10};
        ::InvalidateRect(h, &r, FALSE);
        ::PostThreadMessage(::GetWindowThreadProcessId(h, nullptr), WM_APP + 3, 0, 0);
    });
    // The loop blocks until the worker's messages wake it.
    MSG msg;
    bool threadMessage = false;
    while (!threadMessage && ::GetMessage(&msg, nullptr, 0, 0)) {
        // A thread message carries no window, and that null handle is what tells it apart from
        // window messages.
        if (!msg.hwnd && msg.message == WM_APP + 3)
            threadMessage = true;
        ::DispatchMessage(&msg);
    }
    worker.join();
    // Handles whatever is still pending, such as the paint for the invalidated rectangle, before
    // the results are checked.
    hl::Pump();
    EXPECT_EQ(answer.load(), 42);
    EXPECT_EQ(handlerThread, uiThread);
    ASSERT_NE(LastOf(top, WM_APP + 2), nullptr);
    EXPECT_EQ(LastOf(top, WM_APP + 2)->lParam, 6);
    ASSERT_FALSE(top.paints.empty());
    EXPECT_EQ(CRect(top.paints.back()), CRect(0, 0, 10, 10)) << "the worker's invalidation was carried over";
}

TEST_F(Messages, SendingToAWindowThatDiesBeforeItIsServedReturnsZero)
{
    auto* w = new Probe;
    ASSERT_TRUE(w->Make(nullptr, RECT{0, 0, 50, 50}));
    HWND h = *w;
    std::atomic<bool> sent{false};
    // Starts at -1 so that the final 0 can only have come from SendMessage.
    std::atomic<LRESULT> answer{-1};
    std::thread worker([&] {
        sent = true;
        answer = ::SendMessage(h, WM_GETTEXTLENGTH, 0, 0);
    });
    while (!sent)
        std::this_thread::yield();
    // The flag is set just before the call, so it proves only that the worker is about to send.
    // The pause gives it time to be waiting inside SendMessage when the window goes away.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    delete w;  // destroyed before the loop served the call
    hl::Pump();
    // Joined only after the pump: the worker stays blocked until its call is answered, and joining
    // earlier could hang.
    worker.join();
    EXPECT_EQ(answer.load(), 0);
}

TEST_F(Messages, NestedModalLoopsEndInnermostFirst)
{
    Probe outer, inner;
    ASSERT_TRUE(outer.Make(nullptr, RECT{0, 0, 100, 100}));
    // Placed beside outer, from x = 200 on, so that a click at (50, 50) can only be meant for
    // outer.
    ASSERT_TRUE(inner.Make(nullptr, RECT{200, 0, 300, 100}, 0, 0));
    inner.ShowWindow(SW_HIDE);
    std::vector<std::string> steps;
    outer.hook = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_APP) {
            steps.push_back("inner starts");
            outer.EnableWindow(FALSE);
            inner.ShowWindow(SW_SHOW);
            ::PostMessage(inner, WM_APP, 0, 0);
            // Runs inside outer's own handler, which stays suspended until inner calls
            // EndModalLoop(3); that number comes back as r. The message to inner was posted rather
            // than sent, so this loop, and not the code before it, delivers it.
            int r = inner.RunModalLoop(MLF_NOIDLEMSG | MLF_NOKICKIDLE | MLF_SHOWONIDLE);
            steps.push_back("inner ended " + std::to_string(r));
            // Only once the inner loop is over does outer take input again and end its own loop
            // with 7.
            outer.EnableWindow(TRUE);
            outer.EndModalLoop(7);
        }
        return false;
    };
    inner.hook = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_APP) {
            // While the inner loop runs, the disabled outer window gets no clicks.
            hl::Click(50, 50);
            steps.push_back(CountOf(outer, WM_LBUTTONDOWN) ? "outer clicked" : "outer not clicked");
            inner.EndModalLoop(3);
        }
        return false;
    };
    ::PostMessage(outer, WM_APP, 0, 0);
    int r = outer.RunModalLoop(MLF_NOIDLEMSG | MLF_NOKICKIDLE | MLF_SHOWONIDLE);
    EXPECT_EQ(r, 7);
    std::vector<std::string> expected = {"inner starts", "outer not clicked", "inner ended 3"};
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(outer.ContinueModal());
}

TEST_F(Messages, AModalLoopShowsItsWindowOnIdleAndLeavesOnQuit)
{
    Probe w;
    ASSERT_TRUE(w.Make(nullptr, RECT{0, 0, 100, 100}));
    w.ShowWindow(SW_HIDE);
    // Quits as soon as the window is shown. Since it starts hidden, the loop can only end if
    // MLF_SHOWONIDLE really showed it.
    w.hook = [&](UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_SHOWWINDOW && wParam)
            ::PostQuitMessage(4);
        return false;
    };
    // A quit makes the loop return -1 instead of a value from EndModalLoop. The exit code 4 must
    // still be in the queue afterwards, for whichever loop runs outside this one.
    EXPECT_EQ(w.RunModalLoop(MLF_SHOWONIDLE), -1);
    EXPECT_TRUE(w.IsWindowVisible());
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the quit goes on to the outer loop";
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(Messages, RegisteredMessagesShareTheirNumberByName)
{
    UINT a = ::RegisterWindowMessage("NEM_GETPOS-{C513E47E-D128-4513-8460-B6C944A49131}");
    // The same name in lower case must give the same number as above. Registered messages lie
    // between 0xC000 and 0xFFFF.
    UINT b = ::RegisterWindowMessage("nem_getpos-{c513e47e-d128-4513-8460-b6c944a49131}");
    UINT c = ::RegisterWindowMessage("WM_XLISTCTRL_COMBO_SELECTION");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(::RegisterWindowMessage(""), 0u);
}

// A control that takes reflected notifications, and a parent that sees what is left.
struct Control : Probe {
    bool takeReflected = true;
    std::vector<UINT> reflected;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // A reflected message is the original number plus OCM__BASE, and WM_PARENTNOTIFY is the
        // upper end of the range accepted here. With takeReflected off, the message falls through
        // to Probe unrecorded.
        if (msg >= OCM__BASE && msg <= OCM__BASE + WM_PARENTNOTIFY && takeReflected) {
            reflected.push_back(msg);
            // The reply to a colour request is a brush handle, so the sender can check that it got
            // exactly the control's answer.
            if (msg == OCM_CTLCOLOREDIT)
                return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_HIGHLIGHT));
            return msg == OCM_DRAWITEM ? TRUE : 0;
        }
        return Probe::WindowProc(msg, wParam, lParam);
    }
};

// Records only what reaches the parent's own handlers, meaning whatever the control did not take.
struct Parent : Probe {
    std::vector<WPARAM> commands;
    int drawItems = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(wParam);
        return TRUE;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) override { ++drawItems; }
};

TEST_F(Messages, NotificationsAreReflectedToTheControlFirst)
{
    Parent parent;
    Control control;
    ASSERT_TRUE(parent.Make(nullptr, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(control.Make(&parent, RECT{0, 0, 50, 20}, 0, 0, 1001));
    // The low word is the control id and the high word the notification code. The control's handle
    // travels in lParam, or in hwndItem for WM_DRAWITEM.
    const WPARAM clicked = MAKEWPARAM(1001, 0 /* BN_CLICKED */);
    ASSERT_EQ(control.reflected, std::vector<UINT>{OCM_PARENTNOTIFY}) << "its creation was reported to the parent";
    control.reflected.clear();

    ::SendMessage(parent, WM_COMMAND, clicked, reinterpret_cast<LPARAM>(control.m_hWnd));
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 1001;
    dis.hwndItem = control;
    // TRUE is the control's own reply, handed back through the message sent to the parent;
    // drawItems stays 0.
    EXPECT_EQ(::SendMessage(parent, WM_DRAWITEM, 1001, reinterpret_cast<LPARAM>(&dis)), TRUE);
    LRESULT brush = ::SendMessage(parent, WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_HIGHLIGHT)));
    std::vector<UINT> expected = {OCM_COMMAND, OCM_DRAWITEM, OCM_CTLCOLOREDIT};
    EXPECT_EQ(control.reflected, expected);
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_EQ(parent.drawItems, 0);

    // A control that leaves them to its default procedure leaves them to the parent.
    control.takeReflected = false;
    ::SendMessage(parent, WM_COMMAND, clicked, reinterpret_cast<LPARAM>(control.m_hWnd));
    ::SendMessage(parent, WM_DRAWITEM, 1001, reinterpret_cast<LPARAM>(&dis));
    // The same two notifications now arrive once each, with wParam unchanged.
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0], clicked);
    EXPECT_EQ(parent.drawItems, 1);
    // Menu commands (no control) go straight to the parent.
    ::SendMessage(parent, WM_COMMAND, 8001, 0);
    EXPECT_EQ(parent.commands.back(), 8001u);
}

TEST_F(Messages, SubclassingAnExistingWindowRoutesItsMessagesThroughTheObject)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 100, 100}));
    HWND raw = ::CreateWindowEx(0, "AfxWnd", "plain", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(raw, nullptr);
    // The window was made without an object, so there is no permanent one to find. FromHandle
    // still answers, with a temporary wrapper around the handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    CWnd* temporary = CWnd::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, raw);
    {
        Probe sub;
        ASSERT_TRUE(sub.SubclassWindow(raw));
        EXPECT_EQ(CWnd::FromHandle(raw), &sub);
        ::SendMessage(raw, WM_APP, 1, 2);
        EXPECT_EQ(CountOf(raw, WM_APP), 1);
        CString text;
        sub.GetWindowText(text);
        EXPECT_STREQ(text, "plain") << "unhandled messages reach the window's own procedure";
        // Letting go has to come before the end of the scope: a Probe that still holds a window
        // destroys it in its destructor.
        EXPECT_EQ(sub.UnsubclassWindow(), raw);
    }
    EXPECT_TRUE(::IsWindow(raw)) << "an unsubclassed window outlives the object";
    ::SendMessage(raw, WM_APP, 1, 2);
    // Still 1: the second message went to the window's own procedure, not through the object, so
    // it was not recorded.
    EXPECT_EQ(CountOf(raw, WM_APP), 1);
}

TEST_F(Messages, WindowTextIsUtf8AndCutOnlyAtCharacterBoundaries)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 10, 10}));
    top.SetWindowText("Grüße €");
    // Lengths are in bytes: "G", "r", "e" and the space take one each, "ü" and "ß" two each and
    // "€" three, which makes 11.
    EXPECT_EQ(top.GetWindowTextLength(), 11);
    char buffer[4];
    // Four bytes leave three for text. "Gr" uses two, and the remaining one cannot hold "ü", so
    // copying stops there.
    EXPECT_EQ(top.GetWindowText(buffer, sizeof buffer), 2) << "half of the two bytes of \"ü\" is not copied";
    EXPECT_STREQ(buffer, "Gr");
    CString all;
    top.GetWindowText(all);
    EXPECT_STREQ(all, "Grüße €");
}

}  // namespace

TEST_F(Messages, AModalLoopWhoseWindowObjectDiesInsideItEndsWithoutTouchingIt)
{
    // EndModalLoop has to come first, because DestroyWindow leads to PostNcDestroy, which deletes
    // the object. The 5 goes with it, so the loop must notice the loss and return -1.
    struct SelfDeleting : CWnd {
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            if (msg == WM_APP) {
                EndModalLoop(5);
                DestroyWindow();
                return 0;
            }
            return CWnd::WindowProc(msg, wParam, lParam);
        }
        void PostNcDestroy() override { delete this; }
    };
    auto* w = new SelfDeleting;
    ASSERT_TRUE(w->CreateEx(0, Probe::ClassName(), "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    HWND h = *w;
    ::PostMessage(h, WM_APP, 0, 0);
    // AddressSanitizer reports a read of the freed object if the loop reads its result.
    EXPECT_EQ(w->RunModalLoop(MLF_NOIDLEMSG | MLF_NOKICKIDLE), -1);
    EXPECT_FALSE(::IsWindow(h));
}

// Needs a process whose thread has no window yet, so it runs in a fresh one.
TEST(MessagesFreshProcess, ATimerSetBeforeTheFirstWindowStillFires)
{
    // This style starts the test program anew for the child instead of only forking it, so no
    // window from an earlier test exists there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 2 if the window could not be made, 1 for a wrong
    // tick count, 0 for success. Advancing 25 ms passes the 20 ms interval once and stops short of
    // 40, so exactly one tick is expected.
    EXPECT_EXIT(
        {
            hl::UseManualClock(true);
            static int ticks = 0;
            ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
            Probe first;
            if (!first.Make(nullptr, RECT{0, 0, 50, 50}))
                std::exit(2);
            hl::AdvanceClock(25);
            std::exit(ticks == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
