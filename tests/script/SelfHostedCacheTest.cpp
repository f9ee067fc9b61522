/*
 * Checks that an engine start stores a copy of its code in a cache folder, that later starts reuse
 * it, and that an unusable copy is replaced. StartEngine runs a probe program as a new process for
 * each start, because the cache matters only between processes. The tests then compare the probe's
 * exit status and output with the bytes and write time of the file that OnlyCacheFile finds.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../support/ScratchDir.h"

namespace {

// Every start must print exactly this, whatever the state of the cache.
constexpr const char* kExpected = "1-3-10|..x|ab\n";

struct Started {
    bool exited = false;
    int status = -1;
    std::string out;
};

// Starts a fresh process whose cache folder is cacheHome/sarvo.
Started StartEngine(const sarvo::test::ScratchDir& dir, const std::string& cacheHome)
{
    const std::string out = dir.Path("out.txt");
    // Registry, cache and output are redirected by path for this one command. Single quotes keep
    // spaces in a path intact, so the paths must not contain a single quote themselves.
    const std::string command = "SARVO_BACKEND=headless SARVO_REGISTRY='" + dir.Path("registry.sqlite") +
                                "' XDG_CACHE_HOME='" + cacheHome + "' '" SARVO_SCRIPT_START_PROBE "' >'" + out +
                                "' 2>'" + dir.Path("err.txt") + "'";
    const int raw = std::system(command.c_str());
    Started r;
    r.exited = WIFEXITED(raw);
    // The exit status has a meaning only after a normal exit; otherwise it stays -1.
    r.status = r.exited ? WEXITSTATUS(raw) : -1;
    r.out = sarvo::test::ScratchDir::Read(out);
    return r;
}

std::string OnlyCacheFile(const std::string& folder)
{
    std::string found;
    std::error_code ignored;
    // With the error code overload a missing folder gives no entries instead of an exception, so
    // the result is empty.
    for (const auto& e : std::filesystem::directory_iterator(folder, ignored)) {
        EXPECT_TRUE(found.empty()) << "a second file " << e.path();
        found = e.path().string();
    }
    return found;
}

TEST(SelfHostedCacheTest, TheFirstStartKeepsTheCodeAndTheNextStartsUseIt)
{
    sarvo::test::ScratchDir dir;
    const std::string home = dir.Path("cache");
    Started first = StartEngine(dir, home);
    ASSERT_TRUE(first.exited);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, kExpected);
    const std::string file = OnlyCacheFile(home + "/sarvo");
    ASSERT_FALSE(file.empty());
    const std::string kept = sarvo::test::ScratchDir::Read(file);
    // Taken before the second start. The write time would reveal a rewrite even if the bytes came
    // out the same.
    const auto written = std::filesystem::last_write_time(file);

    Started second = StartEngine(dir, home);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, kExpected);
    // A copy that decodes is used as it is, not made again.
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(sarvo::test::ScratchDir::Read(file), kept);
}

TEST(SelfHostedCacheTest, ADamagedOrForeignCopyIsCompiledAgainAndReplaced)
{
    sarvo::test::ScratchDir dir;
    const std::string home = dir.Path("cache");
    ASSERT_EQ(StartEngine(dir, home).status, 0);
    const std::string file = OnlyCacheFile(home + "/sarvo");
    ASSERT_FALSE(file.empty());
    const std::string good = sarvo::test::ScratchDir::Read(file);
    // The cases below touch bytes up to offset 32 and the one 100 before the end, so the copy must
    // be long enough for them.
    ASSERT_GT(good.size(), 1000u);

    const struct {
        const char* name;
        // The text is passed by value, so each case starts from an undamaged copy.
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
        {"header only", [](std::string s) { return s.substr(0, 32); }},
        {"a byte of the code changed", [](std::string s) { s[s.size() - 100] ^= 0x5a; return s; }},
        {"made for another engine library", [](std::string s) { s[8] ^= 1; return s; }},
        {"another format", [](std::string s) { s[0] = 'X'; return s; }},
        {"the length field wrong", [](std::string s) { s[16] ^= 4; return s; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        // Write takes a path relative to the scratch folder. With a folder "/t/a" of 4 characters,
        // substr(5) turns "/t/a/cache/sarvo/f" into "cache/sarvo/f".
        dir.Write(file.substr(dir.path().size() + 1), c.damage(good));
        Started r = StartEngine(dir, home);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, kExpected);
        // Recompiling must reproduce the first copy byte for byte.
        EXPECT_EQ(sarvo::test::ScratchDir::Read(file), good);
    }
}

TEST(SelfHostedCacheTest, WithoutACacheFolderTheEngineStillStarts)
{
    sarvo::test::ScratchDir dir;
    // The cache home is a plain file: no folder can be made below it.
    const std::string blocked = dir.Write("blocked", "not a folder");
    // The second start shows that the failed attempt to store a copy left nothing behind that
    // disturbs the next one.
    for (int i = 0; i < 2; ++i) {
        Started r = StartEngine(dir, blocked);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, kExpected);
    }
    EXPECT_EQ(sarvo::test::ScratchDir::Read(blocked), "not a folder");
}

}  // namespace
