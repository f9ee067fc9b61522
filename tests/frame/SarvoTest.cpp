#include "frame/Sarvo.h"

#include <gtest/gtest.h>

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
