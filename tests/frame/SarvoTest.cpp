/*
 * Checks how the library starts and stops through InitSarvo and DestorySarvo, as seen in its
 * global pointers. The first test runs two cycles in its own process. The second runs a separate
 * probe program once per mode, because the status a process ends with after main can be seen only
 * from outside.
 */
#include "frame/Sarvo.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/ScratchDir.h"
#include "frame/CZySetting.h"
#include "frame/ZyAppPref.h"
#include "lang/CZyLanguage.h"
#include "script/CJavaScript.h"
#include "xul/ZyScriptLink.h"

namespace {

class SarvoTest : public ::testing::Test {
protected:
    // Built before the test body, so the directory is in place when InitSarvo runs.
    sarvo::test::ScratchDir dir;
};

}  // namespace

// The engine starts once per process, so the first IsRunning check holds only where no earlier
// test has started and stopped it.
TEST_F(SarvoTest, StartsTheEngineAndTheServicesAndStopsThemAgain)
{
    InitSarvo();
    EXPECT_EQ(g_JavaScript, &CJavaScript::LibraryHost());
    EXPECT_TRUE(g_JavaScript->IsRunning());
    EXPECT_NE(g_ScriptLink, nullptr);  // the widgets reach the engine from now on
    ASSERT_NE(g_Setting, nullptr);
    ASSERT_NE(g_Language, nullptr);
    ASSERT_NE(g_Pref, nullptr);
    // InitSarvo alone sets up no skin stylesheet.
    EXPECT_EQ(g_SkinCss, nullptr);
    EXPECT_EQ(g_Language->directory, g_Setting->getLanguagePath());
    EXPECT_EQ(g_Setting->getSkinName(), "default");
    EXPECT_EQ(g_Setting->getLanguageName(), "english");

    DestorySarvo();
    EXPECT_EQ(g_Setting, nullptr);
    EXPECT_EQ(g_Language, nullptr);
    EXPECT_EQ(g_Pref, nullptr);
    EXPECT_FALSE(g_JavaScript->IsRunning());
    EXPECT_EQ(g_ScriptLink, nullptr);
    EXPECT_EQ(g_JavaScript, &CJavaScript::LibraryHost());  // static: kept

    // A second cycle makes the services again; the engine does not start twice in a process.
    InitSarvo();
    EXPECT_NE(g_Setting, nullptr);
    EXPECT_FALSE(g_JavaScript->IsRunning());
    EXPECT_EQ(g_ScriptLink, nullptr);
    DestorySarvo();
    EXPECT_EQ(g_Language, nullptr);
    EXPECT_EQ(g_JavaScript, &CJavaScript::LibraryHost());
}

// The document names app.js without a directory, while the script lies in script/.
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
    // Each mode gets a fresh process, as what is tested happens while that process ends.
    for (const char* mode : {"services", "global-document", "static-document", "static-window"}) {
        SCOPED_TRACE(mode);
        const std::string err = dir.Path("stderr.txt");
        // The probe's path is joined in as a string literal. Its error output goes to a file so
        // that a failure can show it.
        const std::string command = "SARVO_BACKEND=headless '" SARVO_EXIT_PROBE "' " + std::string(mode) + " '" +
                                    dir.path() + "' 2>'" + err + "'";
        // system returns a wait status, not an exit code. A crash can show in two ways: as a
        // signal if the shell replaced itself with the probe, or as exit status 128 plus the
        // signal number (139 for signal 11) if the shell waited for it. The two checks together
        // catch both.
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << "signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0) << ": "
                                    << sarvo::test::ScratchDir::Read(err);
        EXPECT_EQ(WEXITSTATUS(raw), 0) << sarvo::test::ScratchDir::Read(err);
    }
}
