/*
 * Checks process and thread ids, the least length of a sleep and the locale kept for each thread.
 */
#include "platform/sys/Process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/sys/Locale.h"

TEST(ProcessTest, IdsNameTheProcessAndEachThread)
{
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    const DWORD mine = GetCurrentThreadId();
    DWORD other = mine;
    // The join orders the write before the read below; starting from mine makes the comparison
    // fail if nothing was stored.
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, mine);
    EXPECT_EQ(GetCurrentThreadId(), mine);
}

TEST(ProcessTest, SleepBlocksAtLeastTheTimeAsked)
{
    const auto start = std::chrono::steady_clock::now();
    Sleep(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_TRUE(MessageBeep(0));
}

TEST(ProcessTest, ThreadLocaleIsKeptPerThread)
{
    EXPECT_EQ(GetThreadLocale(), 0x0409u);
    const LCID german = MAKELCID(MAKELANGID(0x07, 0x01), SORT_DEFAULT);
    // The sublanguage sits above the low ten bits: 1 << 10 | 7 is 0x0407.
    EXPECT_EQ(german, 0x0407u);
    EXPECT_TRUE(SetThreadLocale(german));
    EXPECT_EQ(GetThreadLocale(), german);
    LCID seen = 0;
    std::thread([&] { seen = GetThreadLocale(); }).join();
    // A new thread starts at the default instead of inheriting its creator's locale.
    EXPECT_EQ(seen, 0x0409u);
    EXPECT_EQ(PRIMARYLANGID(LANGIDFROMLCID(german)), 0x07);
    EXPECT_EQ(SUBLANGID(LANGIDFROMLCID(german)), 0x01);
}
