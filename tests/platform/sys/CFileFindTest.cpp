/*
 * Tests file searches by pattern at two levels: a function that returns the matching entries as a
 * sorted list, and the MFC-style finder that steps through them one at a time. Each test fills a
 * scratch directory and compares names, paths and the directory flag. The finder must be started
 * with FindFile and then advanced with FindNextFile before an entry can be read.
 */
#include "platform/sys/CFileFind.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../../support/ScratchDir.h"

using sarvo::test::ScratchDir;

namespace {

std::vector<std::string> Names(const std::string& pattern)
{
    std::vector<std::string> names;
    for (const auto& e : sarvo::FindEntries(pattern))
        names.push_back(e.name);
    return names;
}

}  // namespace

TEST(CFileFindTest, PatternMatchesFilesAndDirectoriesInByteOrder)
{
    ScratchDir dir;
    dir.Write("french.lang", "");
    dir.Write("english.lang", "");
    dir.Write("English.lang", "");
    dir.Write("notes.txt", "");
    dir.Write("old.lang.bak", "");
    mkdir(dir.Path("spare.lang").c_str(), 0755);

    // Upper case sorts first because 'E' is 0x45 and 'e' is 0x65. The pattern must match up to the
    // end of the name, which leaves out old.lang.bak.
    EXPECT_EQ(Names(dir.path() + "\\*.lang"),
              (std::vector<std::string>{"English.lang", "english.lang", "french.lang", "spare.lang"}));
    const auto entries = sarvo::FindEntries(dir.path() + "/*.lang");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[3].directory);
    EXPECT_FALSE(entries[0].directory);
    EXPECT_EQ(entries[2].path, dir.path() + "/french.lang");
}

TEST(CFileFindTest, StarDotStarMatchesNamesWithoutDot)
{
    ScratchDir dir;
    dir.Write("README", "");
    dir.Write("a.png", "");
    // As on Windows, "*.*" also takes names without a dot. The directory's own "." and ".." are
    // listed too, so callers have to skip them.
    EXPECT_EQ(Names(dir.Path("*.*")), (std::vector<std::string>{".", "..", "README", "a.png"}));
    EXPECT_TRUE(Names(dir.Path("missing/*.*")).empty());
    EXPECT_EQ(Names(dir.Path("README")), (std::vector<std::string>{"README"}));
}

TEST(CFileFindTest, FindNextFileReportsFalseOnTheLastEntry)
{
    ScratchDir dir;
    dir.Write("a.jpg", "");
    dir.Write("b.jpg", "");
    mkdir(dir.Path("c.jpg").c_str(), 0755);

    CFileFind finder;
    std::vector<std::string> seen;
    BOOL more = finder.FindFile((dir.path() + "\\*.jpg").c_str());
    ASSERT_TRUE(more);
    while (more) {
        // FindFile only starts the search; this call loads an entry and tells whether another
        // follows. For three matches it returns true, true and false, so the entry must be read
        // after the call even when the result is false.
        more = finder.FindNextFile();
        seen.push_back(std::string(finder.GetFileName()) + (finder.IsDirectory() ? "/" : ""));
        EXPECT_FALSE(finder.IsDots());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg/"}));
    EXPECT_EQ(std::string(finder.GetFileTitle()), "c");
    EXPECT_EQ(std::string(finder.GetFilePath()), dir.path() + "/c.jpg");

    EXPECT_FALSE(finder.FindFile(dir.Path("*.gif").c_str()));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(std::string(finder.GetFileName()), "");
}
