#include "frame/Sarvo.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"
#include "frame/CZySetting.h"
#include "frame/ZyAppPref.h"
#include "lang/CZyLanguage.h"

namespace {

// What the engine hooks saw of the other services when they ran.
std::vector<std::string> g_events;
int g_hostObject;  // stands in for the static engine host

CJavaScript* Host() { return reinterpret_cast<CJavaScript*>(&g_hostObject); }

std::string Services()
{
    return std::string(g_Setting ? "S" : "-") + (g_Language ? "L" : "-") + (g_Pref ? "P" : "-");
}

class SarvoTest : public ::testing::Test {
protected:
    // The tests put their own engine in place of the library's.
    void SetUp() override
    {
        g_events.clear();
        saved = sarvo::GetScriptEngineHooks();
        sarvo::SetScriptEngineHooks({});
        g_JavaScript = nullptr;
    }
    void TearDown() override
    {
        sarvo::SetScriptEngineHooks(saved);
        g_JavaScript = nullptr;
    }
    sarvo::ScriptEngineHooks saved;
    sarvo::test::ScratchDir dir;
};

}  // namespace

TEST_F(SarvoTest, EngineStartsFirstAndStopsLast)
{
    sarvo::ScriptEngineHooks hooks;
    hooks.host = Host;
    hooks.initialize = [](CJavaScript* js) { g_events.push_back("init " + Services() + (js == Host() ? " host" : "")); };
    hooks.shutdown = [](CJavaScript* js) { g_events.push_back("stop " + Services() + (js == Host() ? " host" : "")); };
    sarvo::SetScriptEngineHooks(hooks);

    InitSarvo();
    EXPECT_EQ(g_JavaScript, Host());
    ASSERT_NE(g_Setting, nullptr);
    ASSERT_NE(g_Language, nullptr);
    ASSERT_NE(g_Pref, nullptr);
    EXPECT_EQ(g_SkinCss, nullptr);
    EXPECT_EQ(g_Language->directory, g_Setting->getLanguagePath());
    EXPECT_EQ(g_Setting->getSkinName(), "default");
    EXPECT_EQ(g_Setting->getLanguageName(), "english");

    DestorySarvo();
    EXPECT_EQ(g_Setting, nullptr);
    EXPECT_EQ(g_Language, nullptr);
    EXPECT_EQ(g_Pref, nullptr);
    EXPECT_EQ(g_JavaScript, Host());  // static: kept
    EXPECT_EQ(g_events, (std::vector<std::string>{"init --- host", "stop --- host"}));
}

TEST_F(SarvoTest, WithoutAnEngineNoEngineStepRuns)
{
    // The library's engine hooks itself in when loaded; take it out.
    sarvo::SetScriptEngineHooks({});
    InitSarvo();
    EXPECT_EQ(g_JavaScript, nullptr);
    EXPECT_NE(g_Pref, nullptr);
    DestorySarvo();
    EXPECT_EQ(g_JavaScript, nullptr);
    EXPECT_EQ(g_Setting, nullptr);

    // A host with no shutdown hook is left alone, and a second cycle works.
    sarvo::ScriptEngineHooks hooks;
    hooks.host = Host;
    sarvo::SetScriptEngineHooks(hooks);
    InitSarvo();
    DestorySarvo();
    EXPECT_EQ(g_JavaScript, Host());
    EXPECT_EQ(g_Language, nullptr);
}

TEST(ExitWithoutDestroyTest, AProgramThatForgetsDestorySarvoStillEndsWithStatusZero)
{
    sarvo::test::ScratchDir dir;
    std::filesystem::create_directories(dir.Path("script"));
    dir.Write("main.xul", "<?xml version=\"1.0\"?>\n<?script href=\"app.js\"?>\n"
                          "<window id=\"main\" width=\"200\" height=\"100\">\n"
                          "  <button id=\"ok\" label=\"OK\" width=\"60\" height=\"24\"/>\n</window>\n");
    // Objects of the engine, a script-made widget, a timer, a preference and
    // a worker thread inside its function are all alive when main returns.
    dir.Write("script/app.js", "var made = new JSButton(); var reg = new JSRegister(); reg.SetString('seen', 'yes');"
                               " main.SetTimer(3, 1000, 'tick'); function tick() {}"
                               " NewThread('work'); function work() { Sleep(300); }");
    for (const char* mode : {"services", "global-document", "static-document", "static-window"}) {
        SCOPED_TRACE(mode);
        const std::string err = dir.Path("stderr.txt");
        const std::string command = "SARVO_BACKEND=headless '" SARVO_EXIT_PROBE "' " + std::string(mode) + " '" +
                                    dir.path() + "' 2>'" + err + "'";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << "signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0) << ": "
                                    << sarvo::test::ScratchDir::Read(err);
        EXPECT_EQ(WEXITSTATUS(raw), 0) << sarvo::test::ScratchDir::Read(err);
    }
}
