/*
 * Exercises reading and writing of INI-style files through the Windows profile calls, and the
 * cache of parsed files behind them. The fixture supplies a scratch directory and a path in it,
 * and the file exists only once a test writes it. Lookups mostly go through Get, while write tests
 * compare the raw bytes, so lost comments, blank lines or line ends show up. The later tests
 * change files behind the cache's back, in place, by rename, through a link and from a forked
 * child, to fix when a parsed copy may still be used.
 */
#include "platform/sys/Profile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../../support/ScratchDir.h"
#include "platform/sys/ProfileCache.h"

using sarvo::test::ScratchDir;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    // Looks up one value through a buffer of the given size and checks that the returned count
    // equals the length of the text. That holds for single values only: lists of names contain
    // terminators inside, so the list test uses its own buffer.
    std::string Get(const char* section, const char* key, const char* def = "", DWORD size = 1024)
    {
        // A filler other than zero means the terminator must come from the call itself.
        std::string buffer(size, '\x7f');
        const DWORD n = GetPrivateProfileString(section, key, def, buffer.data(), size, file.c_str());
        EXPECT_EQ(n, std::strlen(buffer.c_str()));
        return buffer.c_str();
    }

    ScratchDir dir;
    // Must stay below dir, because members are initialized in declaration order and this one calls
    // dir.Path.
    std::string file = dir.Path("test.lang");
};

}  // namespace

TEST_F(ProfileTest, LookupRulesForSectionsKeysAndValues)
{
    // The lines cover one rule each: blanks around key and value are trimmed, one matching pair of
    // quotes is taken off, only the first "=" splits, the first of two equal keys wins, and
    // entries before the first section cannot be reached.
    dir.Write("test.lang",
              "orphan=before any section\n"
              "; comment line\n"
              "[Language]\n"
              "  _OK  =  \tOkay \t\n"
              "quoted=\"  spaced  \"\n"
              "single='x'\n"
              "twice=\"\"inner\"\"\n"
              "half=\"open\n"
              "empty=\n"
              "eq=a=b\n"
              "#hash=not a comment\n"
              "no equals sign\n"
              "_OK=second one loses\n"
              "[ SYS ]\n"
              "CODEPAGE=1252\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"language", "_ok", "Okay"},
        {"LANGUAGE", "_OK", "Okay"},
        {"language", "quoted", "  spaced  "},
        {"language", "single", "x"},
        {"language", "twice", "\"inner\""},
        {"language", "half", "\"open"},
        {"language", "empty", ""},
        {"language", "eq", "a=b"},
        {"language", "#hash", "not a comment"},
        {"language", "no equals sign", "-"},
        {"sys", "codepage", "1252"},
        {"", "orphan", "-"},
        {"language", "orphan", "-"},
        {"missing", "_OK", "-"},
    };
    // The default "-" tells an absent key from one that is present but empty, as the "empty" case
    // needs.
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.section, c.key, "-"), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, CarriageReturnsAreNotPartOfValues)
{
    // The quoted value is the harder case: with a carriage return left at the end, the closing
    // quote would not be the last character and the pair would not match.
    dir.Write("test.lang", "[a]\r\nk=v\r\nq=\"w\"\r\n");
    EXPECT_EQ(Get("a", "k"), "v");
    EXPECT_EQ(Get("a", "q"), "w");
}

TEST_F(ProfileTest, ValuesAreCutToTheBufferWithoutSplittingCharacters)
{
    std::string value(1020, 'a');
    value += "äöü";  // 6 bytes from offset 1020
    dir.Write("test.lang", "[s]\nlong=" + value + "\n");
    const std::string got = Get("s", "long");
    EXPECT_EQ(got.size(), 1022u);  // 1020 + "ä"; the next character would pass 1023
    EXPECT_EQ(got, value.substr(0, 1022));
    // Of 4 bytes one is for the terminator, which leaves three characters.
    EXPECT_EQ(Get("s", "long", "", 4), "aaa");
    EXPECT_EQ(Get("missing", "x", "fallback"), "fallback");
    char buffer[8];
    // A null default acts as an empty string when the key is not found.
    EXPECT_EQ(GetPrivateProfileString("s", "x", nullptr, buffer, sizeof buffer, file.c_str()), 0u);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ProfileTest, IntegersReadTheLeadingNumber)
{
    dir.Write("test.lang", "[s]\na=42\nb=-7\nc=12abc\nd=abc\ne=\nf=+5\n");
    // The default 99 is for an absent key only, as with "zz". A key that is present without a
    // number, such as "d" or "e", gives 0, and reading stops at the first character that is not a
    // digit, so "12abc" gives 12.
    struct Case {
        const char* key;
        UINT expected;
    } cases[] = {{"a", 42}, {"b", static_cast<UINT>(-7)}, {"c", 12}, {"d", 0}, {"e", 0}, {"f", 5}, {"zz", 99}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("s", c.key, 99, file.c_str()), c.expected) << c.key;
    // The file does not exist, so the default comes back, with -1 converted to the unsigned result
    // type.
    EXPECT_EQ(GetPrivateProfileInt("s", "a", -1, dir.Path("none.lang").c_str()), static_cast<UINT>(-1));
}

TEST_F(ProfileTest, SectionAndKeyListsEndWithAnExtraTerminator)
{
    dir.Write("test.lang", "[One]\na=1\nB=2\n[two]\n[one]\nc=3\n");
    char buffer[64];
    // A null section asks for the section names. "[one]" differs from "[One]" only in case, so it
    // is listed once, in the first spelling.
    DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
    // The count leaves out the last terminator: "One" and "two" with one terminator each make 8,
    // and the ninth byte is the extra one that ends the list.
    EXPECT_EQ(std::string(buffer, n + 1), std::string("One\0two\0\0", 9));
    n = GetPrivateProfileString("one", nullptr, "", buffer, sizeof buffer, file.c_str());
    // Keys from both "[One]" and "[one]" are joined in file order: three names of two bytes each,
    // plus the final terminator, make 7.
    EXPECT_EQ(std::string(buffer, n + 1), std::string("a\0B\0c\0\0", 7));
}

TEST_F(ProfileTest, WritingKeepsEveryOtherLine)
{
    // Uneven spacing, a comment and blank lines are there so that any reformatting of untouched
    // lines would show.
    const std::string original =
        "; translators: keep it short\n"
        "[language]\n"
        "_OK = Okay   ; not a comment\n"
        "\n"
        "[miss]\n"
        "_Old=\n"
        "\n"
        "[SYS]\n"
        "LANGUAGE=english\n";
    dir.Write("test.lang", original);

    // The new key goes after the section's last entry but before the blank line, which keeps
    // separating the section from the next one.
    ASSERT_TRUE(WritePrivateProfileString("MISS", "_New", "", file.c_str()));
    // The line keeps the key's spelling from the file, "_OK", but loses the spaces around "=". The
    // text after the semicolon goes too, as it was part of the old value.
    ASSERT_TRUE(WritePrivateProfileString("language", "_ok", "Fine", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Extra", "k", "v", file.c_str()));
    EXPECT_EQ(ScratchDir::Read(file),
              "; translators: keep it short\n"
              "[language]\n"
              "_OK=Fine\n"
              "\n"
              "[miss]\n"
              "_Old=\n"
              "_New=\n"
              "\n"
              "[SYS]\n"
              "LANGUAGE=english\n"
              "[Extra]\n"
              "k=v\n");
    EXPECT_EQ(Get("extra", "K"), "v");
    // The count shows that no temporary file is left behind by the writes.
    EXPECT_EQ(dir.TempFileCount(), 0);

    // A null value removes the key's line.
    ASSERT_TRUE(WritePrivateProfileString("miss", "_old", nullptr, file.c_str()));
    // A null key removes the whole section, with its header and the blank line after it.
    ASSERT_TRUE(WritePrivateProfileString("language", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(ScratchDir::Read(file),
              "; translators: keep it short\n"
              "[miss]\n"
              "_New=\n"
              "\n"
              "[SYS]\n"
              "LANGUAGE=english\n"
              "[Extra]\n"
              "k=v\n");
}

TEST_F(ProfileTest, ManyEntriesGoInOneWriteInTheirOrderLeavingOutWhatCannotBeALine)
{
    const std::string original = "[language]\n_A=a\n\n[miss]\n_Old=\n\n[SYS]\nLANGUAGE=english\n";
    dir.Write("test.lang", original);
    // Four names cannot be a line of their own and are skipped without failing the call. "_b"
    // matches "_B" and adds nothing, and the later "_Old" overrides the empty "_old", so only "_B"
    // and "_C" are added.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"_B", ""}, {"_old", ""}, {";comment", ""}, {"[x]", ""}, {"a=b", ""},
        {"line\nbreak", ""}, {"_C", ""}, {"_b", ""}, {"_Old", "now set"},
    };
    ASSERT_TRUE(sarvo::WriteProfileEntries("Miss", entries, file.c_str()));
    EXPECT_EQ(ScratchDir::Read(file),
              "[language]\n_A=a\n\n[miss]\n_Old=now set\n_B=\n_C=\n\n[SYS]\nLANGUAGE=english\n");
    EXPECT_EQ(dir.TempFileCount(), 0);

    // Nothing new: the file is not replaced at all.
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_TRUE(sarvo::WriteProfileEntries("miss", {{"_B", ""}, {"_c", ""}}, file.c_str()));
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // Replacing the file by a rename would give it another inode number, so an equal number shows
    // that it was left in place.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // A new file gets the section; a section name that cannot be a line writes nothing.
    const std::string fresh = dir.Path("fresh.lang");
    ASSERT_TRUE(sarvo::WriteProfileEntries("miss", {{"_X", ""}, {"_Y", ""}}, fresh.c_str()));
    EXPECT_EQ(ScratchDir::Read(fresh), "[miss]\n_X=\n_Y=\n");
    // Unlike WritePrivateProfileString, which fails on such a section name, the bulk call reports
    // success and leaves the file as it was.
    ASSERT_TRUE(sarvo::WriteProfileEntries("mi]ss", {{"_Z", ""}}, fresh.c_str()));
    EXPECT_EQ(ScratchDir::Read(fresh), "[miss]\n_X=\n_Y=\n");
}

TEST_F(ProfileTest, WritingCreatesAFileAndKeepsWindowsLineEnds)
{
    ASSERT_TRUE(WritePrivateProfileString("miss", "_X", "", file.c_str()));
    EXPECT_EQ(ScratchDir::Read(file), "[miss]\n_X=\n");

    const std::string crlf = dir.Write("crlf.ini", "[a]\r\nk=1\r\n");
    // The added line must take over the file's own line ends, or the file would end up with a mix
    // of both.
    ASSERT_TRUE(WritePrivateProfileString("a", "j", "2", crlf.c_str()));
    EXPECT_EQ(ScratchDir::Read(crlf), "[a]\r\nk=1\r\nj=2\r\n");
}

TEST_F(ProfileTest, FailedWritesLeaveTheFileAlone)
{
    dir.Write("test.lang", "[a]\nk=1\n");
    // Renaming a new file over this one would need rights on the directory only, so the refusal
    // depends on the file's own mode being respected.
    chmod(file.c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "2", file.c_str()));
    EXPECT_EQ(ScratchDir::Read(file), "[a]\nk=1\n");
    // Writable again, so the refusals that follow are due to the content and not to the mode.
    chmod(file.c_str(), 0644);

    // A line break would smuggle in lines of its own.
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "2\n[evil]\nx=1", file.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("a", "bad=key", "1", file.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("a]b", "k", "1", file.c_str()));
    // Lines that would read back as a comment or a section header.
    EXPECT_FALSE(WritePrivateProfileString("a", ";k", "1", file.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("a", " [k]", "", file.c_str()));
    EXPECT_EQ(ScratchDir::Read(file), "[a]\nk=1\n");

    // Missing parent directories are not created by a write.
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "1", dir.Path("no/such/dir.lang").c_str()));
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsNotReplaced)
{
    const std::string content = "[language]\n_A=a\n";
    dir.Write("test.lang", content);
    // A child does the work because giving up the superuser's identity could not be undone in the
    // test process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writable but not readable: as the superuser only another user sees it so.
        bool ready;
        // Permission bits do not bind the superuser, so the child opens the directory to others,
        // makes the file write-only and changes user. The group has to go first: after setuid the
        // process may no longer change it.
        if (geteuid() == 0)
            ready = chmod(dir.path().c_str(), 0777) == 0 && chmod(file.c_str(), 0222) == 0 && setgid(65534) == 0 &&
                    setuid(65534) == 0;
        else
            ready = chmod(file.c_str(), 0200) == 0;
        // Proves that reading really fails. Exit code 2 means the setup did not work, 1 that the
        // write wrongly succeeded, and 0 that it was refused.
        if (!ready || open(file.c_str(), O_RDONLY) >= 0)
            _exit(2);
        // _exit ends the child without running destructors, so the fixture's clean-up stays with
        // the parent.
        _exit(WritePrivateProfileString("miss", "_B", "", file.c_str()) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    // The parent needs read permission back to compare the content.
    chmod(file.c_str(), 0644);
    EXPECT_EQ(ScratchDir::Read(file), content);
}

TEST_F(ProfileTest, AChangeOnDiskShowsAtTheNextLookup)
{
    dir.Write("test.lang", "[a]\nk=1\n");
    EXPECT_EQ(Get("a", "k"), "1");

    // Same size, rewritten in place.
    dir.Write("test.lang", "[a]\nk=2\n");
    EXPECT_EQ(Get("a", "k"), "2");

    // Same size and modification time, but a new file (rename over it).
    struct stat before {};
    stat(file.c_str(), &before);
    const std::string other = dir.Write("other", "[a]\nk=3\n");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    utimensat(AT_FDCWD, other.c_str(), times, 0);
    rename(other.c_str(), file.c_str());
    EXPECT_EQ(Get("a", "k"), "3");

    // Removal must be noticed as well: the default has to win over the value parsed earlier.
    std::filesystem::remove(file);
    EXPECT_EQ(Get("a", "k", "gone"), "gone");
}

TEST_F(ProfileTest, MalformedFilesNeverCrash)
{
    std::string junk;
    // 7919 is odd, so each run of 256 steps yields every byte value once, including zero bytes,
    // line breaks and brackets. The 4096 steps make 16 such runs.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    junk += "\n[unclosed\nk=v\n[]\n=novalue\n[\n]\n";
    dir.Write("test.lang", junk);
    // A header without its closing bracket still opens a section.
    EXPECT_EQ(Get("unclosed", "k"), "v");
    // The "[]" header makes a section with an empty name, and "=novalue" an entry with an empty
    // key; both can be looked up.
    EXPECT_EQ(Get("", "", "d"), "novalue");
    EXPECT_TRUE(WritePrivateProfileString("miss", "x", "", file.c_str()));
    EXPECT_EQ(Get("miss", "x", "d"), "");

    mkdir(dir.Path("adir").c_str(), 0755);
    // A directory in place of the file counts as having no entries, so the default comes back.
    EXPECT_EQ(GetPrivateProfileInt("a", "b", 5, dir.Path("adir").c_str()), 5u);
}

TEST_F(ProfileTest, UnchangedFilesAreNotReadAgain)
{
    // The cache is shared by the whole process and other tests load files too, so only differences
    // of its counter mean anything.
    auto& cache = sarvo::ProfileCache::Instance();
    dir.Write("test.lang", "[a]\nk=1\n");
    // Taken before the first lookup, so that the one expected load is the first of the 50 calls.
    const uint64_t before = cache.Loads();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Get("a", "k"), "1");
    EXPECT_EQ(cache.Loads(), before + 1);

    // Our own write keeps the parsed result: no read follows it.
    ASSERT_TRUE(WritePrivateProfileString("a", "j", "2", file.c_str()));
    EXPECT_EQ(Get("a", "j"), "2");
    EXPECT_EQ(Get("a", "k"), "1");
    EXPECT_EQ(cache.Loads(), before + 1);

    // Another file in the directory changing costs a comparison, not a read.
    dir.Write("neighbour.txt", "x");
    EXPECT_EQ(Get("a", "k"), "1");
    EXPECT_EQ(cache.Loads(), before + 1);

    dir.Write("test.lang", "[a]\nk=3\n");
    EXPECT_EQ(Get("a", "k"), "3");
    EXPECT_EQ(cache.Loads(), before + 2);
}

TEST_F(ProfileTest, ChangesBehindALinkShow)
{
    mkdir(dir.Path("real").c_str(), 0755);
    const std::string target = dir.Write("real/x.lang", "[a]\nk=1\n");
    const std::string link = dir.Path("link.lang");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    char buffer[16];
    GetPrivateProfileString("a", "k", "", buffer, sizeof buffer, link.c_str());
    EXPECT_STREQ(buffer, "1");
    // The link itself does not change here and the target lies in another directory, so watching
    // only the link or its own directory would miss this.
    dir.Write("real/x.lang", "[a]\nk=22\n");
    GetPrivateProfileString("a", "k", "", buffer, sizeof buffer, link.c_str());
    EXPECT_STREQ(buffer, "22");
}

TEST_F(ProfileTest, AForkedChildDoesNotTakeTheParentsChangeEvents)
{
    dir.Write("test.lang", "[a]\nk=1\n");
    EXPECT_EQ(Get("a", "k"), "1");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Change the parent's file, then look at another file, which reads
        // whatever change events this process can see.
        dir.Write("test.lang", "[a]\nk=2\n");
        mkdir(dir.Path("child").c_str(), 0755);
        const std::string other = dir.Write("child/other.lang", "[a]\nk=c\n");
        char buffer[16];
        GetPrivateProfileString("a", "k", "", buffer, sizeof buffer, other.c_str());
        _exit(std::string(buffer) == "c" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Events read by the child from a queue shared across the fork would be gone for the parent,
    // which would then still answer "1".
    EXPECT_EQ(Get("a", "k"), "2");
}
