/*
 * Checks the WH_MSGFILTER hook chain by installing two hooks and passing messages through
 * CallMsgFilter. Each hook appends to g_log when it runs, so the log shows both who ran and in
 * which order. PassOn hands everything on, while SwallowKeys can stop the chain or remove itself
 * from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/core/WinApi.h"
#include "platform/sys/Process.h"

namespace {

std::string g_log;
HHOOK g_first = nullptr;
HHOOK g_second = nullptr;

LRESULT PassOn(int code, WPARAM wParam, LPARAM lParam)
{
    // The code is logged too: MSGF_MENU is 2, hence "first(2)" in the expectations.
    g_log += "first(" + std::to_string(code) + ") ";
    return CallNextHookEx(g_first, code, wParam, lParam);
}

// Swallows WM_KEYDOWN, passes on everything else; unhooks itself on WM_CLOSE.
LRESULT SwallowKeys(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    g_log += "second ";
    // A nonzero answer without CallNextHookEx keeps the older hook from running and makes
    // CallMsgFilter return it.
    if (msg->message == WM_KEYDOWN)
        return 1;
    if (msg->message == WM_CLOSE)
        UnhookWindowsHookEx(g_second);
    return CallNextHookEx(g_second, code, wParam, lParam);
}

struct HookChain : ::testing::Test {
    void SetUp() override
    {
        g_log.clear();
        g_first = SetWindowsHookEx(WH_MSGFILTER, PassOn, nullptr, GetCurrentThreadId());
        // Installed last, so it runs first. Thread id 0 hooks the calling thread here, as the test
        // with a second thread shows.
        g_second = SetWindowsHookEx(WH_MSGFILTER, SwallowKeys, nullptr, 0);
    }
    void TearDown() override
    {
        UnhookWindowsHookEx(g_first);
        UnhookWindowsHookEx(g_second);
    }
};

BOOL Filter(UINT message)
{
    MSG msg{};
    msg.message = message;
    return CallMsgFilter(&msg, MSGF_MENU);
}

}  // namespace

TEST_F(HookChain, TheNewestRunsFirstAndANonzeroAnswerSwallows)
{
    EXPECT_FALSE(Filter(WM_MOUSEMOVE));
    EXPECT_EQ(g_log, "second first(2) ");
    g_log.clear();
    EXPECT_TRUE(Filter(WM_KEYDOWN));
    EXPECT_EQ(g_log, "second ");
}

TEST_F(HookChain, AHookMayUnhookItselfWhileRunning)
{
    EXPECT_FALSE(Filter(WM_CLOSE));
    EXPECT_EQ(g_log, "second ");  // its own successor is gone with it, so the chain stops there
    g_log.clear();
    EXPECT_FALSE(Filter(WM_KEYDOWN));
    EXPECT_EQ(g_log, "first(2) ");
    // Already removed by its own call, so a second removal reports failure.
    EXPECT_FALSE(UnhookWindowsHookEx(g_second));
}

TEST_F(HookChain, OtherThreadsRunOnlyTheirOwnHooks)
{
    // Starts as TRUE so that the FALSE checked below must come from the other thread's call.
    BOOL swallowed = TRUE;
    std::thread other([&] {
        MSG msg{};
        msg.message = WM_KEYDOWN;
        swallowed = CallMsgFilter(&msg, MSGF_MENU);
    });
    other.join();
    EXPECT_FALSE(swallowed);
    EXPECT_EQ(g_log, "");
}

TEST(Hooks, OnlyMessageFiltersWithAProcAreInstalled)
{
    // A type other than WH_MSGFILTER yields no hook, even with a valid procedure.
    EXPECT_EQ(SetWindowsHookEx(3, PassOn, nullptr, 0), nullptr);
    EXPECT_EQ(SetWindowsHookEx(WH_MSGFILTER, nullptr, nullptr, 0), nullptr);
    EXPECT_FALSE(UnhookWindowsHookEx(nullptr));
    EXPECT_FALSE(CallMsgFilter(nullptr, MSGF_MENU));
    EXPECT_EQ(CallNextHookEx(nullptr, MSGF_MENU, 0, 0), 0);
}
