/*
 * Checks the path helpers on literal strings, then looks for real entries in a scratch directory.
 * Windows-style paths must work on a system whose native separator is the slash, so both
 * separators appear throughout.
 */
#include "platform/sys/Path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../../support/ScratchDir.h"

using sarvo::test::ScratchDir;

TEST(PathTest, BackslashesBecomeNativeSeparators)
{
    EXPECT_EQ(sarvo::ToNativePath("skin\\default\\gui.css"), "skin/default/gui.css");
    EXPECT_EQ(sarvo::ToNativePath("/a/b"), "/a/b");
    EXPECT_EQ(sarvo::JoinPath("/app", "skin"), "/app/skin");
    // An empty directory still gets a separator, which turns the relative name into an absolute
    // path.
    EXPECT_EQ(sarvo::JoinPath("", "skin"), "/skin");
}

TEST(PathTest, AbsoluteWhenColonOrLeadingSeparator)
{
    // The colon need not follow a drive letter, so a URL counts as absolute. A separator further
    // inside, as in "dir/x", does not.
    struct Case {
        const char* path;
        bool absolute;
    } cases[] = {
        {"C:\\data\\x.ini", true}, {"/etc/x", true}, {"\\x", true}, {"http://host/a", true},
        {"settings.ini", false},   {"dir/x", false}, {"", false},   {"dir\\x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sarvo::IsAbsolutePath(c.path), c.absolute) << c.path;
}

TEST(PathTest, FileNameAndDirectoryTakeEitherSeparator)
{
    EXPECT_EQ(sarvo::PathFileName("C:\\App\\run.exe"), "run.exe");
    EXPECT_EQ(sarvo::PathFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(sarvo::PathFileName("plain"), "plain");
    EXPECT_EQ(sarvo::PathDirectory("C:\\App\\run.exe"), "C:\\App");
    // The last separator of either kind is the cut, and earlier ones keep their spelling.
    EXPECT_EQ(sarvo::PathDirectory("/a/b\\c"), "/a/b");
    EXPECT_EQ(sarvo::PathDirectory("plain"), "");
}

TEST(PathTest, FileExistCoversEntriesAndPatterns)
{
    ScratchDir dir;
    dir.Write("gui.css", "x");
    mkdir(dir.Path("skin").c_str(), 0755);
    // The link's target does not exist, so a check that follows links would miss an entry that
    // must count.
    symlink("nowhere", dir.Path("dangling").c_str());

    EXPECT_TRUE(sarvo::FileExist(dir.Path("gui.css")));
    EXPECT_TRUE(sarvo::FileExist(dir.Path("skin")));
    EXPECT_TRUE(sarvo::FileExist(dir.path() + "\\gui.css"));
    EXPECT_TRUE(sarvo::FileExist(dir.Path("dangling")));
    EXPECT_TRUE(sarvo::FileExist(dir.Path("*.css")));
    EXPECT_TRUE(sarvo::FileExist(dir.Path("gu?.css")));
    EXPECT_FALSE(sarvo::FileExist(dir.Path("*.png")));
    EXPECT_FALSE(sarvo::FileExist(dir.Path("missing.css")));
    // With a trailing separator the answer is false, although the directory exists.
    EXPECT_FALSE(sarvo::FileExist(dir.Path("skin/")));
    EXPECT_FALSE(sarvo::FileExist(dir.Path("skin\\")));
    EXPECT_FALSE(sarvo::FileExist(""));
}
