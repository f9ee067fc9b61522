/*
 * Runs CZyLanguage on .lang files in a scratch directory and checks both the strings it returns
 * and the bytes left on disk. The fixture publishes a setting that names the directory through
 * g_Setting, which has to happen before a table is constructed. A key that is not found normally
 * comes back as its own text and is queued for the file's [miss] section. The queue is written
 * when idle tasks run, when the language changes or when the table is destroyed, so tests pass one
 * of these points before they read a file back.
 */
#include "lang/CZyLanguage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/core/IdleTasks.h"
#include "platform/sys/Locale.h"

using sarvo::test::ScratchDir;

namespace {

// Tables are locals of the test bodies, so their destructors, which may still write misses, run
// before TearDown clears g_Setting and before dir goes away.
class CZyLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setting.getLanguagePath() = dir.path();
        g_Setting = &setting;
    }
    void TearDown() override { g_Setting = nullptr; }
    // What the user-interface thread does when its queue runs dry.
    static void Idle() { sarvo::core::RunIdleTasks(); }

    ScratchDir dir;
    CZySetting setting;
};

const char* const kGerman =
    "[SYS]\n"
    "LANGUAGE=Deutsch\n"
    "LANGCODE=deu\n"
    "CODEPAGE=1252\n"
    "LANGUAGEID=7\n"
    "SUBLANG=1\n"
    "CHARSET=0\n"
    "[language]\n"
    "_OK=OK, gut\n"
    "_Cancel=\"  Abbrechen  \"\n"
    "_Empty=\n";

}  // namespace

TEST_F(CZyLanguageTest, FreshTableWithoutAFileReturnsKeysAndRecordsThem)
{
    CZyLanguage table;
    EXPECT_EQ(table.directory, dir.path());
    EXPECT_EQ(table.GetLanguage(), "english");
    EXPECT_TRUE(table.languages.empty());
    EXPECT_EQ(table.GetString("_OK"), "_OK");
    EXPECT_EQ(table.GetString("_Cancel"), "_Cancel");
    EXPECT_EQ(table.GetString("_OK"), "_OK");
    Idle();
    // The file did not exist before; the flush creates it. Misses stand in the order they were
    // first asked for, and the second miss of _OK adds no line.
    EXPECT_EQ(ScratchDir::Read(dir.Path("english.lang")), "[miss]\n_OK=\n_Cancel=\n");
    EXPECT_EQ(table.GetInt("SYS", "CODEPAGE"), static_cast<unsigned>(-1));
}

TEST_F(CZyLanguageTest, LanguagesAreListedSorted)
{
    dir.Write("french.lang", "");
    dir.Write("english.lang", "");
    dir.Write("German.lang", "");
    dir.Write("readme.txt", "");
    mkdir(dir.Path("spare.lang").c_str(), 0755);
    CZyLanguage table;
    // Names sort by byte value, so the capital G puts German before english. The extension alone
    // decides what is listed: the directory spare.lang is in, readme.txt is not.
    EXPECT_EQ(table.languages, (std::vector<std::string>{"German", "english", "french", "spare"}));
    dir.Write("zulu.lang", "");
    table.SearchLanguageFiles();
    EXPECT_EQ(table.languages.back(), "zulu");
}

TEST_F(CZyLanguageTest, SetLanguageReadsTheDescription)
{
    dir.Write("german.lang", kGerman);
    CZyLanguage table;
    table.SetLanguage("german");
    EXPECT_EQ(table.GetLanguage(), "german");
    EXPECT_EQ(setting.getLanguageName(), "german");
    EXPECT_EQ(table.description.displayName, "Deutsch");
    EXPECT_EQ(table.description.languageCode, "deu");
    EXPECT_EQ(table.description.codePage, 1252);
    EXPECT_EQ(table.description.languageId, 7);
    EXPECT_EQ(table.description.subLanguageId, 1);
    EXPECT_EQ(table.charSet, 0);
    // The locale id combines both numbers of the file: sublanguage 1 shifted left by 10 bits, plus
    // language 7, is 0x0407.
    EXPECT_EQ(GetThreadLocale(), 0x0407u);
    // Numbers must keep the "C" format whatever the language, or a German decimal comma would
    // change how they are printed and parsed.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    EXPECT_EQ(table.GetString("_OK"), "OK, gut");
    // Keys match without regard to case, and the one-argument form looks in [language]. Below, the
    // quotes are stripped but the blanks inside them are kept.
    EXPECT_EQ(table.GetString("_ok"), "OK, gut");
    EXPECT_EQ(table.GetString("language", "_OK"), table.GetString("_OK"));
    EXPECT_EQ(table.GetString("_Cancel"), "  Abbrechen  ");
}

TEST_F(CZyLanguageTest, MissingDescriptionKeysFollowTheLookupRules)
{
    dir.Write("bare.lang", "[SYS]\nLANGUAGE=Bare\n");
    CZyLanguage table;
    table.SetLanguage("bare");
    // Absent keys end differently by kind: the character set becomes 1, the other numbers -1, and
    // a string becomes its key's name, here LANGCODE.
    EXPECT_EQ(table.charSet, 1);
    EXPECT_EQ(table.description.codePage, -1);
    EXPECT_EQ(table.description.languageId, -1);
    EXPECT_EQ(table.description.languageCode, "LANGCODE");
    // There is no Idle call before this read: the miss is already on disk when SetLanguage
    // returns.
    EXPECT_NE(ScratchDir::Read(dir.Path("bare.lang")).find("[miss]\nLANGCODE=\n"), std::string::npos);
}

TEST_F(CZyLanguageTest, UnknownLanguagesLeaveTheCurrentOne)
{
    dir.Write("german.lang", kGerman);
    CZyLanguage table;
    table.SetLanguage("german");
    // As patterns, the last two would match german.lang, and the second climbs out of the
    // directory. Names must be taken literally and found in the language directory, or the table
    // and the setting stay as they are.
    for (const char* name : {"klingon", "../german", "*", "g?rman"}) {
        table.SetLanguage(name);
        EXPECT_EQ(table.GetLanguage(), "german") << name;
    }
    EXPECT_EQ(setting.getLanguageName(), "german");
    setting.setLanguageName("german");
    CZyLanguage other;
    // Without an argument the name comes from the setting.
    other.SetLanguage();
    EXPECT_EQ(other.GetLanguage(), "german");
}

TEST_F(CZyLanguageTest, EmptyValueCountsAsMissingAndKeepsTheRestOfTheFile)
{
    const std::string file = dir.Write("german.lang", kGerman);
    CZyLanguage table;
    table.SetLanguage("german");
    EXPECT_EQ(table.GetString("_Empty"), "_Empty");
    Idle();
    // The empty entry stays in [language], and a new [miss] section goes at the end. The second
    // lookup finds the key on record there, so the file stays the same.
    EXPECT_EQ(ScratchDir::Read(file), std::string(kGerman) + "[miss]\n_Empty=\n");
    EXPECT_EQ(table.GetString("_Empty"), "_Empty");
    Idle();
    EXPECT_EQ(ScratchDir::Read(file), std::string(kGerman) + "[miss]\n_Empty=\n");
    EXPECT_EQ(dir.TempFileCount(), 0);
}

TEST_F(CZyLanguageTest, KeysThatCannotBeRecordedDoNotGrowTheFile)
{
    const std::string file = dir.Write("english.lang", "[language]\n_A=a\n");
    CZyLanguage table;
    // Written to the file, ";note=" would read back as a comment and "[language]=" as a section
    // header. Neither could be found again, so repeated lookups would add a line each time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.GetString(";note"), ";note");
        EXPECT_EQ(table.GetString("[language]"), "[language]");
    }
    Idle();
    EXPECT_EQ(ScratchDir::Read(file), "[language]\n_A=a\n");
    EXPECT_EQ(table.GetString("_A"), "a");
}

TEST_F(CZyLanguageTest, BlanksAroundAKeyAreNotPartOfIt)
{
    const std::string file = dir.Write("english.lang", "[language]\n_A=a\n");
    CZyLanguage table;
    EXPECT_EQ(table.GetString(" _A "), "a");
    // The caller gets the key back with its blank, but the file records it trimmed, as _B=. If the
    // two forms were not matched, the next lookup would record it again.
    EXPECT_EQ(table.GetString("_B "), "_B ");
    Idle();
    struct stat recorded {};
    ASSERT_EQ(stat(file.c_str(), &recorded), 0);
    // The miss is on record: looking again must not write the file again.
    EXPECT_EQ(table.GetString("_B "), "_B ");
    Idle();
    struct stat again {};
    ASSERT_EQ(stat(file.c_str(), &again), 0);
    // Replacing the file with a new one would change its inode number, which shows a rewrite even
    // when the text comes out the same.
    EXPECT_EQ(again.st_ino, recorded.st_ino);
    EXPECT_EQ(ScratchDir::Read(file), "[language]\n_A=a\n[miss]\n_B=\n");
}

TEST_F(CZyLanguageTest, AChangeOnDiskShowsAtTheNextLookup)
{
    const std::string file = dir.Write("english.lang", "[language]\n_Title=First\n");
    CZyLanguage table;
    EXPECT_EQ(table.GetString("_Title"), "First");
    // "Again" is as long as "First", so the file keeps its size and a check by size alone would
    // miss the change.
    dir.Write("english.lang", "[language]\n_Title=Again\n");
    EXPECT_EQ(table.GetString("_Title"), "Again");
}

TEST_F(CZyLanguageTest, LongValuesAreCutTo1023Bytes)
{
    dir.Write("english.lang", "[language]\n_Long=" + std::string(3000, 'w') + "\n");
    CZyLanguage table;
    EXPECT_EQ(table.GetString("_Long"), std::string(1023, 'w'));
}

TEST_F(CZyLanguageTest, EmptyLanguageNameGivesEmptyResults)
{
    CZyLanguage table;
    // An empty name differs from a missing key: GetString gives an empty string instead of the
    // key, and GetInt gives 0 instead of -1.
    table.language.clear();
    EXPECT_EQ(table.GetString("_OK"), "");
    EXPECT_EQ(table.GetInt("SYS", "CODEPAGE"), 0u);
    table.reportMiss("_OK");
    EXPECT_FALSE(std::filesystem::exists(dir.Path(".lang")));
    EXPECT_EQ(CZyLanguage::AsciiToUnicode(table.result), table.result.c_str());
}

TEST_F(CZyLanguageTest, ReadOnlyFileStillAnswersWithoutRecording)
{
    const std::string file = dir.Write("english.lang", "[language]\n_A=a\n");
    chmod(file.c_str(), 0444);
    CZyLanguage table;
    EXPECT_EQ(table.GetString("_B"), "_B");
    EXPECT_EQ(table.GetString("_A"), "a");
    Idle();
    // Mode 0444 would not stop a rename over the file, which needs only a writable directory, so
    // the unchanged bytes show that the mode itself is respected.
    EXPECT_EQ(ScratchDir::Read(file), "[language]\n_A=a\n");
}

TEST_F(CZyLanguageTest, MalformedFilesNeverCrash)
{
    // The byte order mark and the unclosed header must still give a [language] section, and _K==v=
    // splits at its first equals sign, leaving "=v=". The bytes added below run from 0 to 250,
    // zeros and line breaks included.
    std::string junk = "\xEF\xBB\xBF[language\n=\n_K==v=\n[[[]]]\n";
    for (int i = 0; i < 2000; ++i)
        junk += static_cast<char>(i % 251);
    dir.Write("english.lang", junk);
    CZyLanguage table;
    EXPECT_EQ(table.GetString("language", "_K"), "=v=");
    EXPECT_EQ(table.GetString("nothing-here"), "nothing-here");
    table.SetLanguage("english");
    EXPECT_EQ(table.GetLanguage(), "english");
}

// The new lines have to follow the last entry of [miss], before the blank line and [extra], with
// the file's own \r\n endings. Comments, spacing and quotes elsewhere stay byte for byte.
TEST_F(CZyLanguageTest, MissesAreWrittenTogetherAtEachFlushPointKeepingEveryOtherLine)
{
    const std::string english =
        "; notes for translators\r\n"
        "[SYS]\r\n"
        "LANGUAGE=English\r\n"
        "\r\n"
        "[language]\r\n"
        "_A = a\r\n"
        "_Quoted=\"  q  \"\r\n"
        "\r\n"
        "[miss]\r\n"
        "_Old=\r\n"
        "\r\n"
        "[extra]\r\n"
        "x = 1\r\n";
    auto recorded = [&](const std::vector<std::string>& keys) {
        std::string lines;
        for (const std::string& key : keys)
            lines += key + "=\r\n";
        std::string expected = english;
        // "_Old=" and its line ending are 7 characters, so the expected lines go in right after
        // that entry.
        expected.insert(expected.find("_Old=\r\n") + 7, lines);
        return expected;
    };
    std::vector<std::string> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back("_Many" + std::to_string(i));

    struct Case {
        const char* name;
        std::vector<std::string> misses;
        // Takes the owning pointer by reference so that a case can destroy the table. The lambdas
        // capture nothing, which lets them convert to a plain function pointer.
        void (*flush)(std::unique_ptr<CZyLanguage>& table);
    } cases[] = {
        {"idle", {"_B", "_C"}, [](std::unique_ptr<CZyLanguage>&) { Idle(); }},
        {"language switch", {"_B", "_C"}, [](std::unique_ptr<CZyLanguage>& t) { t->SetLanguage("german"); }},
        {"table destroyed", {"_B", "_C"}, [](std::unique_ptr<CZyLanguage>& t) { t.reset(); }},
        {"more than wait at once", many, [](std::unique_ptr<CZyLanguage>&) { Idle(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.Write("english.lang", english);
        dir.Write("german.lang", kGerman);
        auto table = std::make_unique<CZyLanguage>();
        // Found keys, a key already on record and repeated misses add nothing.
        EXPECT_EQ(table->GetString("_A"), "a");
        EXPECT_EQ(table->GetString("_Old"), "_Old");
        for (int round = 0; round < 2; ++round)
            for (const std::string& key : c.misses)
                EXPECT_EQ(table->GetString(key), key);
        // Only the two-key cases are held to this; with 5000 keys some may be written early.
        if (c.misses.size() < 100) {
            EXPECT_EQ(ScratchDir::Read(file), english) << "written before the flush point";
        }
        c.flush(table);
        EXPECT_EQ(ScratchDir::Read(file), recorded(c.misses));
        // Misses belong to the language they were looked up in, so switching to german must not
        // put them in its file.
        EXPECT_EQ(ScratchDir::Read(dir.Path("german.lang")), kGerman);
        EXPECT_EQ(dir.TempFileCount(), 0);
        // Runs whatever is still queued. After the destroyed case, a task that kept a pointer to
        // the table would use freed memory here.
        Idle();
    }
}
