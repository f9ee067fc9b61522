/*
 * Checks the paths, names and flags a CZySetting holds after construction and how they can be
 * changed. The directories derive from the path of the running executable, so the expected values
 * are computed from it and not written out. The second test alters names, a path and a flag, then
 * calls InitSetting to return to the starting values.
 */
#include "frame/CZySetting.h"

#include <gtest/gtest.h>

#include "platform/sys/Process.h"

TEST(CZySettingTest, DirectoriesLieBesideTheExecutable)
{
    CZySetting setting;
    const std::string exe = sarvo::ExecutablePath();
    // Cuts at the last slash and drops it: "/a/b/test" gives "/a/b".
    const std::string dir = exe.substr(0, exe.rfind('/'));
    EXPECT_EQ(setting.moduleFileName, exe);
    EXPECT_EQ(setting.getExePath(), dir);
    EXPECT_EQ(setting.getSkinPath(), dir + "/skin");
    EXPECT_EQ(setting.getLanguagePath(), dir + "/lang");
    EXPECT_EQ(setting.getHelpPath(), dir + "/help");
    EXPECT_EQ(setting.getProfilePath(), dir + "/profile");
    EXPECT_EQ(setting.getScriptPath(), dir + "/script");
    EXPECT_EQ(setting.getXulPath(), dir);
    EXPECT_EQ(setting.getTempDir(), setting.getScriptPath());
    EXPECT_EQ(setting.getSkinName(), "default");
    EXPECT_EQ(setting.getLanguageName(), "english");
    EXPECT_TRUE(setting.reloadSkinImages);
    EXPECT_TRUE(setting.skinnedDraw);
}

TEST(CZySettingTest, NamesAreStoredUncheckedAndPathsChangeThroughTheirReferences)
{
    CZySetting setting;
    EXPECT_TRUE(setting.setSkinName(""));
    EXPECT_EQ(setting.getSkinName(), "");
    EXPECT_TRUE(setting.setLanguageName("klingon"));
    EXPECT_EQ(setting.getLanguageName(), "klingon");

    // getSkinPath returns a reference to the member, so assigning to the call changes skinPath
    // itself.
    setting.getSkinPath() = "/elsewhere/skin";
    EXPECT_EQ(setting.skinPath, "/elsewhere/skin");
    // The string is a copy, so appending to it leaves the setting alone.
    std::string copy = setting.getExePath();
    copy += "/x";
    EXPECT_NE(setting.getExePath(), copy);

    // InitSetting puts everything back.
    setting.skinnedDraw = false;
    setting.InitSetting();
    EXPECT_EQ(setting.getSkinName(), "default");
    EXPECT_EQ(setting.getLanguageName(), "english");
    EXPECT_EQ(setting.getSkinPath(), setting.getExePath() + "/skin");
    EXPECT_TRUE(setting.skinnedDraw);
}
