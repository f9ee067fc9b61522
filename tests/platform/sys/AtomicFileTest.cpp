/*
 * Checks that swapping a file's whole content in one step keeps what surrounds it: its permission
 * bits, a symbolic link leading to it, and a directory with no temporary files left behind after
 * success or refusal.
 */
#include "platform/sys/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../../support/ScratchDir.h"

using sarvo::test::ScratchDir;

TEST(AtomicFileTest, ReplacesContentAndKeepsPermissions)
{
    ScratchDir dir;
    const std::string file = dir.Write("a.ini", "old");
    chmod(file.c_str(), 0640);
    ASSERT_TRUE(sarvo::ReplaceFileAtomically(file, "new content"));
    EXPECT_EQ(ScratchDir::Read(file), "new content");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.TempFileCount(), 0);

    // A backslash separates directories just as a slash does, and a file that does not exist yet
    // is created.
    ASSERT_TRUE(sarvo::ReplaceFileAtomically(dir.path() + "\\b.ini", "made"));
    EXPECT_EQ(ScratchDir::Read(dir.Path("b.ini")), "made");
}

TEST(AtomicFileTest, LinkStaysALinkToTheReplacedFile)
{
    ScratchDir dir;
    const std::string target = dir.Write("real.ini", "old");
    ASSERT_EQ(symlink(target.c_str(), dir.Path("link.ini").c_str()), 0);
    ASSERT_TRUE(sarvo::ReplaceFileAtomically(dir.Path("link.ini"), "new"));
    struct stat st {};
    // lstat examines the link itself; stat would follow it and report the regular file behind it.
    ASSERT_EQ(lstat(dir.Path("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ScratchDir::Read(target), "new");
}

TEST(AtomicFileTest, RefusesWhatItMustNotReplace)
{
    ScratchDir dir;
    EXPECT_FALSE(sarvo::ReplaceFileAtomically(dir.Path("missing/x.ini"), "x"));
    EXPECT_FALSE(sarvo::ReplaceFileAtomically(dir.path(), "x"));
    EXPECT_FALSE(sarvo::ReplaceFileAtomically(dir.path() + "/", "x"));
    const std::string locked = dir.Write("locked.ini", "keep");
    // A rename needs write access to the directory alone, so it is the file's own missing write
    // bits that must cause the refusal.
    chmod(locked.c_str(), 0444);
    EXPECT_FALSE(sarvo::ReplaceFileAtomically(locked, "lost"));
    EXPECT_EQ(ScratchDir::Read(locked), "keep");
    EXPECT_EQ(dir.TempFileCount(), 0);
}
