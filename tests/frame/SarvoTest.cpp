#include "frame/Sarvo.h"

#include <gtest/gtest.h>

#include "../support/ScratchDir.h"
#include "frame/CZySetting.h"
#include "frame/ZyAppPref.h"
#include "lang/CZyLanguage.h"
#include "script/CJavaScript.h"
#include "xul/ZyScriptLink.h"

namespace {

class SarvoTest : public ::testing::Test {
protected:
    sarvo::test::ScratchDir dir;
};

}  // namespace

TEST_F(SarvoTest, StartsTheEngineAndTheServicesAndStopsThemAgain)
{
    InitSarvo();
    EXPECT_EQ(g_JavaScript, &CJavaScript::LibraryHost());
    EXPECT_TRUE(g_JavaScript->IsRunning());
    EXPECT_NE(g_ScriptLink, nullptr);  // the widgets reach the engine from now on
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
