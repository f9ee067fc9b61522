/*
 * Checks how CIniFile reads, looks up, edits and writes ini text, using real files in a scratch
 * directory. Parsing tests pass text through the fixture's Read and query the model it returns, by
 * section name or by a zero-based section index that follows file order. A "key" in these method
 * names is a section, and a "value" is an entry in it. The write tests compare the resulting file
 * byte for byte, and the last test sets the global g_Setting to see where a relative name
 * resolves.
 */
#include "app/CIniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/ScratchDir.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"

using sarvo::test::ScratchDir;

namespace {

class CIniFileTest : public ::testing::Test {
protected:
    // Each call overwrites the same test.ini. The model is returned even when ReadFile fails, so a
    // test can check what was kept; ok may be null when the result does not matter.
    CIniFile Read(const std::string& content, bool* ok = nullptr)
    {
        CIniFile ini(dir.Write("test.ini", content));
        const bool result = ini.ReadFile();
        if (ok)
            *ok = result;
        return ini;
    }
    ScratchDir dir;
};

}  // namespace

TEST_F(CIniFileTest, LineKindsFollowTheFirstSpecialCharacter)
{
    bool ok = false;
    CIniFile ini = Read(
        "# header one\n"
        ";header two\n"
        "[General]\n"
        "  name  =  value with spaces  \n"
        "tabbed=\tkeep\t\n"
        "key=a;b\n"
        "a;b=c\n"
        "just text\n"
        "[ spaced name ]\r\n"
        "x=1\r\n"
        "[broken\n"
        "y=2\n",
        &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ini.HeaderComments(), (std::vector<std::string>{" header one", "header two"}));
    EXPECT_EQ(ini.GetValue("General", "name"), "value with spaces");
    // Spaces around a name or value are trimmed, but tabs are kept as part of the value.
    EXPECT_EQ(ini.GetValue("General", "tabbed"), "\tkeep\t");
    // Whichever of '=' and ';' comes first decides the line. "key=a;b" is an entry whose value is
    // "a;b", while "a;b=c" is a comment "b=c" and the "a" before it is dropped.
    EXPECT_EQ(ini.GetValue("General", "key"), "a;b");
    EXPECT_EQ(ini.GetValue("General", "a", "none"), "none");
    EXPECT_EQ(ini.KeyComments(0), (std::vector<std::string>{"b=c"}));
    // Spaces inside the brackets belong to the name, so a lookup must include them. The carriage
    // return of a CRLF line ending reaches neither the name nor the value.
    EXPECT_EQ(ini.FindKey(" spaced name "), 1);
    EXPECT_EQ(ini.GetValue(" spaced name ", "x"), "1");
    // "[broken" is no header: y lands in the section before it.
    EXPECT_EQ(ini.GetValue(" spaced name ", "y"), "2");
    EXPECT_EQ(ini.NumKeys(), 2);
}

TEST_F(CIniFileTest, RepeatsGoToTheFirstOccurrence)
{
    CIniFile ini = Read("orphan=1\n[a]\nk=1\nk=2\n[b]\n[A]\nj=3\n");
    // The entry ahead of the first header opens a section with an empty name at index 0, so [a],
    // [b] and [A] follow as 1, 2 and 3.
    EXPECT_EQ(ini.NumKeys(), 4);
    EXPECT_EQ(ini.KeyName(0), "");
    EXPECT_EQ(ini.GetValue("", "orphan"), "1");
    // Section 1 holds k and j. The second k replaced the first one's value, and j, though written
    // under [A], went to [a] because names match without regard to case. The section [A] stays in
    // the list, empty.
    EXPECT_EQ(ini.NumValues(1), 2);
    EXPECT_EQ(ini.GetValue("a", "k"), "2");
    EXPECT_EQ(ini.GetValue("a", "j"), "3");
    EXPECT_EQ(ini.NumValues(3), 0);
}

TEST_F(CIniFileTest, ReadingStopsAtALineThatStartsWithNoPrintableCharacter)
{
    // The line comes after a first section; code 0 means it is read.
    const struct {
        const char* name;
        std::string line;
        // Bytes that are not valid UTF-8 report the lead byte itself: the overlong pair C0 AF
        // gives 192, which is 0xC0. Valid sequences report the decoded character: C2 85 gives 2 *
        // 64 + 5 = 133.
        int code;
    } cases[] = {
        {"Tab", "\tk2=2", 9},
        {"Delete", "\x7Fk2=2", 127},
        {"ByteOrderMark", "\xEF\xBB\xBFk2=2", 0xFEFF},
        {"Latin1Byte", "\xE9t\xE9=2", 233},
        {"StrayContinuationByte", "\x80k2=2", 128},
        {"Overlong", "\xC0\xAFk2=2", 192},
        {"Surrogate", "\xED\xA0\x80k2=2", 237},
        {"BeyondUnicode", "\xF4\x90\x80\x80k2=2", 244},
        {"CutAtLineEnd", "\xE2\x82", 226},
        {"C1Control", "\xC2\x85k2=2", 133},
        {"Noncharacter", "\xEF\xBF\xBEk2=2", 0xFFFE},
        {"TwoByteLetter", "\xC3\xA4=2", 0},
        {"NoBreakSpace", "\xC2\xA0k=2", 0},
        {"ThreeByteLetter", "\xE6\x97\xA5=2", 0},
        {"FourByteSymbol", "\xF0\x9F\x98\x80=2", 0},
        {"LastCharacter", "\xF4\x8F\xBF\xBD=2", 0},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        bool ok = false;
        // The trailing [b] shows whether reading went on after the tested line: two sections if it
        // did, one if it stopped.
        CIniFile ini = Read("[a]\nk=1\n" + c.line + "\n[b]\n", &ok);
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.code == 0) {
            EXPECT_TRUE(ok) << c.name;
            EXPECT_EQ(ini.NumKeys(), 2) << c.name;
            EXPECT_EQ(ini.GetValue("a", c.line.substr(0, c.line.find('='))), "2") << c.name;
            EXPECT_EQ(out, "") << c.name;
        } else {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_EQ(ini.NumKeys(), 1) << c.name;  // what came before stays
            EXPECT_EQ(out, "Failing on char " + std::to_string(c.code) + "\n") << c.name;
        }
    }

    testing::internal::CaptureStdout();
    bool ok = true;
    // A byte order mark at the very start fails too, before the first header is seen, so the model
    // stays empty. 65279 is 0xFEFF.
    CIniFile bom = Read("\xEF\xBB\xBF[a]\nk=1\n", &ok);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failing on char 65279\n");
    EXPECT_FALSE(ok);
    EXPECT_EQ(bom.NumKeys(), 0);
    CIniFile utf8 = Read("[Größe]\nä=ö\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(utf8.GetValue("Größe", "ä"), "ö");
}

TEST_F(CIniFileTest, ReadFailsForMissingFilesAndFilesWithoutSections)
{
    CIniFile missing(dir.Path("nope.ini"));
    EXPECT_FALSE(missing.ReadFile());
    bool ok = true;
    // The file opens and its lines are read, yet the result is false because no section was found.
    Read("; only a comment\nno section\n", &ok);
    EXPECT_FALSE(ok);
    std::string junk;
    // The codes cycle through 32 to 128 without a newline, so this is one line of 4999 characters.
    // It starts with '!', which is printable, so the first character does not stop the reading.
    for (int i = 1; i < 5000; ++i)
        junk += static_cast<char>(i % 97 + 32);
    Read(junk, &ok);  // long line of printable junk, must simply not crash
}

TEST_F(CIniFileTest, CaseFoldingCanBeSwitchedOff)
{
    CIniFile ini = Read("[General]\nWidth=3\n");
    EXPECT_EQ(ini.FindKey("general"), 0);
    EXPECT_EQ(ini.FindValue(0, "WIDTH"), 0);
    // The switch acts on lookups in a model already loaded; stored names keep the spelling of the
    // file, so "General" is still found.
    ini.CaseSensitive();
    EXPECT_EQ(ini.FindKey("general"), -1);
    EXPECT_EQ(ini.FindValue(0, "WIDTH"), -1);
    EXPECT_EQ(ini.FindKey("General"), 0);
    ini.CaseInsensitive();
    EXPECT_EQ(ini.GetValue("GENERAL", "width"), "3");
    // A section index outside the list, above or below, gives -1 like a name that is not found.
    EXPECT_EQ(ini.FindValue(5, "Width"), -1);
    EXPECT_EQ(ini.FindValue(-1, "Width"), -1);
}

TEST_F(CIniFileTest, EditingTheModel)
{
    CIniFile ini(dir.Path("m.ini"));
    // With false as the last argument nothing is created: the call fails when the section is
    // absent, and two lines down when the section exists but the entry does not.
    EXPECT_FALSE(ini.SetValue("s", "k", "v", false));
    EXPECT_TRUE(ini.SetValue("s", "k", "v"));
    EXPECT_FALSE(ini.SetValue("s", "other", "v", false));
    EXPECT_TRUE(ini.SetValue("S", "K", "w", false));
    EXPECT_EQ(ini.GetValue("s", "k"), "w");
    // The new section gets index 1 beside the first "s"; calls that take a name still work on the
    // first, as the comment found at index 0 shows below.
    EXPECT_EQ(ini.AddKeyName("s"), 1);  // no check for an existing one
    EXPECT_TRUE(ini.DeleteValue("s", "k"));
    EXPECT_FALSE(ini.DeleteValue("s", "k"));
    EXPECT_FALSE(ini.DeleteValue("none", "k"));
    ini.AddKeyComment("none", "dropped");
    ini.AddKeyComment("s", "kept");
    EXPECT_EQ(ini.KeyComments(0), (std::vector<std::string>{"kept"}));
    ini.Clear();
    EXPECT_EQ(ini.NumKeys(), 0);
    EXPECT_TRUE(ini.HeaderComments().empty());
}

TEST_F(CIniFileTest, WriteFileRoundTripsInTheWrittenForm)
{
    CIniFile ini = Read("#head\n[one]\nb = 2\n# note\na=1\n[two]\nc=3\n");
    ASSERT_TRUE(ini.WriteFile());
    const std::string written = ScratchDir::Read(dir.Path("test.ini"));
    // Comments move ahead of their section's entries and start with ';' even if read with '#'.
    // Spaces around '=' go, entry order stays, and a blank line follows the header comments and
    // each section.
    EXPECT_EQ(written, ";head\n\n[one]\n; note\nb=2\na=1\n\n[two]\nc=3\n\n");
    EXPECT_EQ(dir.TempFileCount(), 0);

    // Reading the written form and writing it again must change nothing, and Text() gives the same
    // characters as the file.
    CIniFile again(dir.Path("test.ini"));
    ASSERT_TRUE(again.ReadFile());
    ASSERT_TRUE(again.WriteFile());
    EXPECT_EQ(ScratchDir::Read(dir.Path("test.ini")), written);
    EXPECT_EQ(again.Text(), written);

    CIniFile empty(dir.Path("empty.ini"));
    // An empty model still writes a file, with no blank line for the absent header comments.
    ASSERT_TRUE(empty.WriteFile());
    EXPECT_EQ(ScratchDir::Read(dir.Path("empty.ini")), "");
}

TEST_F(CIniFileTest, FailedWriteLeavesTheOldFileWhole)
{
    const std::string file = dir.Write("keep.ini", "[a]\nk=1\n");
    CIniFile ini(file);
    ASSERT_TRUE(ini.ReadFile());
    ini.SetValue("a", "k", "2");
    // The mode denies writing to the file itself, so the changed value lives only in the model and
    // the old text must survive.
    chmod(file.c_str(), 0444);
    EXPECT_FALSE(ini.WriteFile());
    EXPECT_EQ(ScratchDir::Read(file), "[a]\nk=1\n");
    // The parent directory does not exist, so there is nowhere to write. Neither failure may leave
    // a temporary file behind.
    CIniFile nowhere(dir.Path("missing/dir.ini"));
    nowhere.SetValue("a", "k", "1");
    EXPECT_FALSE(nowhere.WriteFile());
    EXPECT_EQ(dir.TempFileCount(), 0);
}

TEST_F(CIniFileTest, RelativePathsLieInTheApplicationDirectory)
{
    CZySetting setting;
    setting.exeDir = dir.path();
    g_Setting = &setting;
    CIniFile relative("settings.ini");
    CIniFile absolute("/etc/other.ini");
    CIniFile drive("C:\\data\\x.ini");
    // The directory was applied when the objects were constructed, so the global can be cleared
    // before the checks. It must not outlive the local setting it points to.
    g_Setting = nullptr;
    EXPECT_EQ(relative.Path(), dir.Path("settings.ini"));
    EXPECT_EQ(absolute.Path(), "/etc/other.ini");
    // A drive letter marks a path as absolute, so it is not placed under the application
    // directory.
    EXPECT_EQ(drive.Path(), "C:\\data\\x.ini");
    // Unlike the constructor, SetPath takes the name as it is, without adding a directory.
    relative.SetPath("plain.ini");
    EXPECT_EQ(relative.Path(), "plain.ini");
}
