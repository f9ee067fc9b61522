/*
 * Exercises the functions that scripts find on the global object: message boxes, script loading,
 * exported names, language, sleep, fonts, bitmaps and opening URLs. Each test calls them through
 * Eval, which gives the result as text, and then looks at the effect outside the script, such as
 * the recorded message boxes, the settings, fontconfig's font list or a file. GotoUrlTest extends
 * the fixture with a private tool directory at the front of PATH, so a launched program leaves a
 * record of its arguments that the test can read.
 */
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "ScriptTestSupport.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/FontFaces.h"
#include "script/CJavaScript.h"
#include "window/CxImage.h"

using namespace scripttest;
namespace fs = std::filesystem;

namespace {

class GlobalFunctionsTest : public ScriptTest {};

TEST_F(GlobalFunctionsTest, MsgShowsTextCaptionAndStyle) {
    EXPECT_EQ(Eval("String(Msg())"), "undefined");
    EXPECT_TRUE(Boxes().empty());

    // The 1 is IDOK, the answer given when no policy has been set by the test.
    EXPECT_EQ(Eval("Msg('hello')"), "1");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "hello");
    EXPECT_EQ(Boxes()[0].caption, "JavaScript Messagbox");
    EXPECT_EQ(Boxes()[0].type, MB_OK);
    EXPECT_EQ(Boxes()[0].owner, nullptr);

    // From here on each box is answered with IDNO, which is the 7 the script gets back.
    sarvo::SetMessageBoxPolicy([](const sarvo::MessageBoxRecord&) { return IDNO; });
    EXPECT_EQ(Eval("Msg('sure?', 'Ask', 0x24)"), "7");
    EXPECT_EQ(Boxes()[1].caption, "Ask");
    // 0x24 is 0x20 for the question icon plus 0x04 for the Yes and No buttons.
    EXPECT_EQ(Boxes()[1].type, MB_YESNO | MB_ICONQUESTION);

    Eval("Msg('styled', 'C', 'not a number')");
    // A style that is not a number becomes 0 instead of stopping the call.
    EXPECT_EQ(Boxes()[2].type, 0u);
    Eval("Msg(12, '')");
    EXPECT_EQ(Boxes()[3].text, "12");
    // An empty caption is kept; the default caption stands in only when the argument is absent.
    EXPECT_EQ(Boxes()[3].caption, "");
}

TEST_F(GlobalFunctionsTest, LoadScriptRunsEachFileInOrderSkippingMissingAndBadOnes) {
    WriteFile(Scratch() / "script" / "one.js", "order = (typeof order == 'string' ? order : '') + 'one';\n");
    WriteFile(Scratch() / "script" / "broken.js", "order += ;\n");
    WriteFile(Scratch() / "script" / "two.js", "order += ',two';\n");
    // A directory with a script's name: the path exists but holds nothing to run.
    fs::create_directories(Scratch() / "script" / "folder.js");
    Eval("order = ''");
    Eval("LoadScript('missing.js', 'one.js', 'folder.js', 'broken.js', 'two.js')");
    EXPECT_EQ(Eval("order"), "one,two");
    // Run from the main context, the broken file is shown; the missing one and the folder are not.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Script Error");
    // rfind with position 0 matches only at the start, so this is a prefix test. The engine's own
    // error text after the first lines is left open.
    EXPECT_EQ(Boxes()[0].text.rfind((Scratch() / "script" / "broken.js").string() + ":\nline:1: \n", 0), 0u);

    // An argument that cannot become a string ends the list.
    Eval("order = ''; LoadScript({toString() { throw 1; }}, 'one.js')");
    // The first argument throws while being converted, so one.js is not reached and order keeps
    // its empty string.
    EXPECT_EQ(Eval("order"), "");
}

TEST_F(GlobalFunctionsTest, ExportAndUnExportGlobalNames) {
    Eval("ExportObj(undefined, 'ex1')");
    // Exporting undefined creates no name, while null is exported as a value.
    EXPECT_EQ(Eval("typeof ex1"), "undefined");
    Eval("ExportObj(null, 'ex1')");
    EXPECT_TRUE(EvalBool("ex1 === null"));
    Eval("ExportObj({v: 3}, 'ex2'); ExportObj(5, 'ex3', 'extra'); ExportObj('alone')");
    EXPECT_EQ(Eval("ex2.v"), "3");
    // With any count other than two, shown here by three and by one, nothing is exported and no
    // error is raised.
    EXPECT_EQ(Eval("typeof ex3"), "undefined");
    EXPECT_EQ(Eval("String(UnExportObj('neverDefined'))"), "undefined");
    Eval("UnExportObj('ex2')");
    EXPECT_EQ(Eval("typeof ex2"), "undefined");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(GlobalFunctionsTest, SmallFunctions) {
    EXPECT_EQ(Eval("IsDebug()"), "false");
    // An empty name is refused with false, unlike the name of a library that does not exist, which
    // gives true.
    EXPECT_EQ(Eval("LoadLib('')"), "false");
    EXPECT_EQ(Eval("LoadLib()"), "false");
    EXPECT_EQ(Eval("String(demo_teststr({toString() { return 'x'; }}))"), "undefined");
    // Without a language file a key stands for itself.
    EXPECT_EQ(Eval("LanguageStr('_hello')"), "_hello");
    EXPECT_EQ(Eval("String(LanguageStr())"), "undefined");
    EXPECT_EQ(Eval("GetBitmap('no/such/picture.png')"), "0");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(GlobalFunctionsTest, RefreshLanguageWithoutArgumentUsesTheNameUndefined) {
    std::string before = g_Setting->getLanguageName();
    Eval("RefreshLanguage()");
    // The absent argument is converted like the script value undefined, so its text becomes the
    // language name.
    EXPECT_EQ(g_Setting->getLanguageName(), "undefined");
    Eval("RefreshLanguage('english')");
    EXPECT_EQ(g_Setting->getLanguageName(), "english");
    g_Setting->setLanguageName(before);
}

TEST_F(GlobalFunctionsTest, SleepBlocksForItsTime) {
    auto start = std::chrono::steady_clock::now();
    Eval("Sleep(60)");
    // Five milliseconds less than asked leaves room for clock rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(55));
    start = std::chrono::steady_clock::now();
    // Text, a negative number and a wrong argument count all have to return soon. If -5 were taken
    // as an unsigned 32-bit count of milliseconds, it would be 4294967291, a wait of about 49
    // days.
    Eval("Sleep('soon'); Sleep(-5); Sleep(1, 2)");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(GlobalFunctionsTest, RegFontAddsTheFileForTheProcess) {
    const char* font = "/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf";
    if (!fs::exists(font)) GTEST_SKIP() << "no font outside the test configuration";
    auto isListed = [&] {
        // Fonts added at run time are in fontconfig's application set, apart from the system's.
        // The set can be null while it is empty, hence the test in the loop condition.
        FcFontSet* set = FcConfigGetFonts(nullptr, FcSetApplication);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                std::string(reinterpret_cast<char*>(file)) == font)
                return true;
        }
        return false;
    };
    // This expects that nothing in the process has registered the font before; the test does not
    // remove it afterwards.
    EXPECT_FALSE(isListed());
    // Asked before registering, so a stale "missing" answer would show afterwards.
    EXPECT_FALSE(FontFaces::IsInstalled("URW Gothic"));
    Eval(std::string("RegFont('") + font + "')");
    EXPECT_TRUE(isListed());
    EXPECT_TRUE(FontFaces::IsInstalled("URW Gothic"));
}

TEST_F(GlobalFunctionsTest, GetBitmapGivesTheHandleOfANewBitmap) {
    fs::copy_file(fs::path(SARVO_TEST_SOURCE_DIR) / ".." / "image" / "fixtures" / "ref24.bmp", Scratch() / "pic.bmp",
                  fs::copy_options::overwrite_existing);
    std::string handle = Eval("GetBitmap('pic.bmp')");
    ASSERT_NE(handle, "0");
    // The script sees the handle as a decimal number, so it is parsed and turned back into a
    // handle before the lookup.
    CBitmap* bitmap = CBitmap::FromHandle(HandleFromIndex<HBITMAP>(std::stoull(handle)));
    ASSERT_NE(bitmap, nullptr);
    CxImage picture;
    ASSERT_TRUE(picture.Load((Scratch() / "pic.bmp").c_str()));
    EXPECT_EQ(bitmap->Width(), static_cast<int>(picture.GetWidth()));
    EXPECT_EQ(bitmap->Height(), static_cast<int>(picture.GetHeight()));
    EXPECT_NE(Eval("GetBitmap('pic.bmp')"), handle);  // a new bitmap each time
    DeleteObject(HandleFromIndex<HBITMAP>(std::stoull(handle)));
}

// GotoUrl starts xdg-open (here a stand-in that records its arguments), and
// $BROWSER when that is missing.
class GotoUrlTest : public GlobalFunctionsTest {
protected:
    void SetUp() override {
        GlobalFunctionsTest::SetUp();
        bin = Scratch() / "bin";
        // Clears tools left by an earlier test, so each test finds just the ones it creates with
        // Tool.
        fs::remove_all(bin);
        fs::create_directories(bin);
        record = Scratch() / "opened.txt";
        fs::remove(record);
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The system directories stay on PATH because the recording script needs mv.
        setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
        unsetenv("BROWSER");
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        unsetenv("BROWSER");
        GlobalFunctionsTest::TearDown();
    }
    void Tool(const char* name) {
        fs::path p = bin / name;
        // printf repeats its format for each argument, so the record is the tool's path and its
        // arguments, each followed by a bar. Writing to a temporary name and renaming it means a
        // waiting test sees either no record or a complete one.
        WriteFile(p, "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > " + record.string() + ".tmp && mv " +
                         record.string() + ".tmp " + record.string() + "\n");
        chmod(p.c_str(), 0755);
    }
    std::string Opened() {
        // The tool runs as a separate process, so its record may come late; this waits up to 200
        // times 10 ms, about two seconds.
        for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadFile(record);
    }
    fs::path bin, record;
    std::string savedPath;
};

TEST_F(GotoUrlTest, OpensUrlsAndAbsolutePathsUnchangedAndRelativePathsInTheApplicationDirectory) {
    Tool("xdg-open");
    // Backslashes are escaped twice, for C++ and for JavaScript, so four here are one in the path.
    // The first case has spaces, a semicolon and $(id), which must arrive as one argument that no
    // shell has interpreted.
    struct {
        const char* call;
        std::string opened;
    } cases[] = {
        {"GotoUrl('http://example.org/a b?x=1;y=$(id)')", "http://example.org/a b?x=1;y=$(id)"},
        {"GotoUrl('docs\\\\help.html')", (Scratch() / "docs" / "help.html").string()},
        {"GotoUrl('/srv/manual/index.html')", "/srv/manual/index.html"},
        {"GotoUrl('\\\\srv\\\\manual.html')", "/srv/manual.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Without this, Opened would return the record of the previous case at once.
        fs::remove(record);
        Eval(c.call);
        EXPECT_EQ(Opened(), (bin / "xdg-open").string() + "|" + c.opened + "|");
    }
}

TEST_F(GotoUrlTest, FallsBackToBrowser) {
    Tool("mybrowser");
    // BROWSER is a colon-separated list: the first entry does not exist, so the second is run,
    // with %s replaced by the URL. This needs a system where xdg-open is not found in /usr/bin or
    // /bin either.
    setenv("BROWSER", "nonexistent-browser:mybrowser --new %s", 1);
    Eval("GotoUrl('https://example.org/')");
    EXPECT_EQ(Opened(), (bin / "mybrowser").string() + "|--new|https://example.org/|");
}

TEST_F(GotoUrlTest, IgnoresWrongArgumentCounts) {
    Tool("xdg-open");
    Eval("GotoUrl(); GotoUrl('http://a', 'http://b')");
    // Absence cannot be waited for, so a started tool is given a fixed time to write its record.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record));
}

}  // namespace
