/*
 * Runs sarvo-run with --lint as a child process and compares its findings, as text and as JSON,
 * with a fixed table or with documents built for the purpose. The fixture's Lint method quotes the
 * application path and leaves the rest to SarvoRun, which puts its registry and error file in the
 * scratch directory and not beside the application. The lint-fixture directory in the source tree
 * is shared by several tests and must stay unchanged, which one test verifies with snapshots.
 * Status 0 stands for no findings, 1 for findings and 2 for a refused or impossible run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"
#include "RunSarvo.h"

namespace {

namespace fs = std::filesystem;

using sarvo::test::RunResult;
using sarvo::test::Lines;
using sarvo::test::SarvoRun;

class LintTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch.empty()); }
    // extra is joined directly to --lint, so it has to begin with a blank: " --json", not
    // "--json".
    RunResult Lint(const fs::path& app, const std::string& extra = "")
    {
        return SarvoRun("'" + app.string() + "' --lint" + extra, scratch);
    }
    sarvo::test::TempDir dir{"lint"};
    fs::path scratch = dir.path();
};

const fs::path kFixture = fs::path(SARVO_SOURCE_ROOT) / "tests" / "tools" / "lint-fixture";

TEST_F(LintTest, ExamplesAreClean)
{
    for (const fs::path& app : {fs::path(SARVO_BINARY_ROOT) / "examples" / "showcase",
                               fs::path(SARVO_SOURCE_ROOT) / "examples" / "sample"}) {
        const RunResult run = Lint(app);
        EXPECT_EQ(run.status, 0) << app;
        EXPECT_EQ(run.out, "") << app;
        // Without findings the text form prints nothing at all, but the JSON form still has to be
        // a document, here an empty array.
        EXPECT_EQ(Lint(app, " --json").out, "[]\n") << app;
    }
}

TEST_F(LintTest, NoApplicationIsStatusTwo)
{
    // scratch holds at most what SarvoRun itself puts there, so it is a directory without a
    // main.xul.
    const RunResult run = Lint(scratch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no main.xul"), std::string::npos) << run.err;
}

// The fixture holds one instance of each mistake; every finding names its
// file and line, in order of file and line.
struct Expected {
    const char* where;  // path:line: severity
    const char* says;   // a part of the message
};

// The order is part of the expectation: entry i is held against output line i, sorted by path and
// then by line. A mistake added to the fixture needs its entry at the sorted place, and a line
// inserted in a fixture file shifts the numbers of the entries behind it.
const Expected kFindings[] = {
    {"app.css:2: error", "needs a blank before \"{\""},
    {"app.css:5: warning", "has another block on line 13"},
    {"app.css:6: error", "\"height:20\" needs a blank after \":\""},
    {"app.css:7: warning", "property \"widht\" (did you mean \"width\"?)"},
    {"app.css:8: warning", "colour \"red\" does not parse"},
    {"app.css:10: warning", "selector \"buton\" is no element type or .class (did you mean \"button\"?)"},
    {"app.css:14: error", "70 characters long, more than the 63"},
    {"broken.xul:4: error", "XML error: Error reading end tag."},
    {"lang/deutsch.lang:6: warning", "key _unused is used by no document or script"},
    {"lang/deutsch.lang:7: warning", "key _long is used by no document or script"},
    {"lang/english.lang:7: warning", "key _unused is used by no document or script"},
    {"lang/english.lang:8: warning", "skips \"this line has no equals sign\""},
    {"lang/english.lang:9: warning", "1100 characters long; the reader keeps 1023"},
    {"lang/english.lang:9: warning", "key _long is used by no document or script"},
    {"main.xul:4: error", "stylesheet missing.css does not exist"},
    {"main.xul:6: error", "script missing.js does not exist"},
    {"main.xul:8: error", "included document nothere.xul does not exist"},
    {"main.xul:9: error", "control library missing.so does not exist"},
    {"main.xul:11: warning", "<button> does not read attribute \"widht\" (did you mean \"width\"?)"},
    {"main.xul:12: error", "unknown element <buton> (did you mean \"button\"?)"},
    {"main.xul:13: error", "id \"ok\" is already used on line 11"},
    {"main.xul:13: warning", "CONTROL_ID 900 is replaced by the loader's own number"},
    {"main.xul:14: warning", "CONTROL_ID 900 is replaced by the loader's own number (every element gets the next one from 401); it is also written at main.xul:13"},
    {"main.xul:14: warning", "strip.png is 101 pixels high, not a multiple of four"},
    {"main.xul:15: error", "picture ok.png is missing from skin default, which has OK.PNG"},
    {"main.xul:16: error", "picture absent.png is missing from skin default"},
    {"main.xul:17: error", "broken.png does not decode"},
    {"main.xul:18: warning", "check.png is 15 pixels wide and cannot be halved"},
    {"main.xul:19: error", "split point (40, 5) lies outside picture skin/default/frame.png (20 x 20)"},
    {"main.xul:20: warning", "colour \"red\" does not parse"},
    {"main.xul:20: error", "language key _only_english is missing from lang/deutsch.lang"},
    {"main.xul:21: error", "language key _in_list_only is missing from lang/deutsch.lang"},
    {"main.xul:21: error", "language key _in_list_only is missing from lang/english.lang"},
    {"main.xul:22: error", "picture Pictures/Spin.png does not exist (it is looked up in the application directory); there is pictures/spin.png"},
    {"one.css:1: error", "block on one line: the parser reads \"width: 10 }\" as one property value"},
    {"script/app.js:3: error", "picture scriptpic.png is missing from skin default"},
    {"script/app.js:4: error", "language key _script_key is missing from lang/deutsch.lang"},
    {"script/app.js:4: error", "language key _script_key is missing from lang/english.lang"},
    {"script/app.js:5: error", "missing ) after condition"},
    {"skin/default/gui.css:2: error", "picture cssmissing.png is missing from skin default"},
};

// Every file of a tree with its contents and modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& root)
{
    // Keyed by path, so two snapshots compare equal whatever order the directory walk takes. An
    // added or removed file changes the set of keys, and a file rewritten with the same bytes can
    // still show by its time.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = {std::string(std::istreambuf_iterator<char>(in), {}), entry.last_write_time()};
    }
    return files;
}

TEST_F(LintTest, FixtureReportsEachMistakeWithFileAndLine)
{
    const auto before = Snapshot(kFixture);
    const RunResult run = Lint(kFixture);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    // Equal sizes are needed before the loop, which uses one index for both lists.
    ASSERT_EQ(lines.size(), std::size(kFindings)) << run.out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Expected& e = kFindings[i];
        EXPECT_EQ(lines[i].rfind(std::string(e.where) + ": ", 0), 0u) << lines[i] << "\nexpected " << e.where;
        EXPECT_NE(lines[i].find(e.says), std::string::npos) << lines[i] << "\nexpected " << e.says;
    }
    EXPECT_EQ(Snapshot(kFixture), before) << "the linter changed a file";
}

// Puts a backslash before each quote and backslash and copies the rest. Line ends cannot occur in
// the messages passed in, as Lines has already split the output at them.
std::string JsonEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

TEST_F(LintTest, JsonHoldsTheSameFindings)
{
    // The expected JSON is built from the text output of a run of its own, so both forms must
    // agree in content and order, and the table of findings need not be repeated.
    const std::vector<std::string> text = Lines(Lint(kFixture).out);
    const RunResult json = Lint(kFixture, " --json");
    EXPECT_EQ(json.status, 1);
    ASSERT_FALSE(text.empty());
    std::string expected = "[";
    for (size_t i = 0; i < text.size(); ++i) {
        // path:line: severity: message
        const std::string& line = text[i];
        // For "app.css:2: error: needs" the colons are at 7, 9 and 16: the path is the first 7
        // characters, the line number the one at 8, the severity the 16 - 9 - 2 = 5 from 11, the
        // message all from 18. Colons further on stay in the message, but a path may not contain
        // one.
        const size_t a = line.find(':'), b = line.find(':', a + 1), c = line.find(':', b + 1);
        ASSERT_NE(c, std::string::npos) << line;
        expected += std::string(i ? "," : "") + "\n  {\"path\": \"" + JsonEscaped(line.substr(0, a)) +
                    "\", \"line\": " + line.substr(a + 1, b - a - 1) + ", \"severity\": \"" +
                    line.substr(b + 2, c - b - 2) + "\", \"message\": \"" + JsonEscaped(line.substr(c + 2)) + "\"}";
    }
    expected += "\n]\n";
    EXPECT_EQ(json.out, expected);
}

// The loader numbers elements from 401 and menu items from 8001: the
// 7601st element (here the menu around the item) and the first menu item
// get the same control id.
TEST_F(LintTest, ElementNumbersReachingTheMenuItemsCollide)
{
    // With 7597 boxes the window is 401, the boxes end at 7998, the menubar is 7999 and the menu
    // 8000, just below the first item. One more box moves the menu to 8001. The finding's line is
    // 7601 as well: two lines, 7598 boxes, then the menubar's.
    for (const int boxes : {7597, 7598}) {
        const fs::path app = scratch / ("app" + std::to_string(boxes));
        fs::create_directories(app);
        std::ofstream xul(app / "main.xul");
        xul << "<?xml version=\"1.0\"?>\n<window id=\"m\">\n";
        for (int i = 0; i < boxes; ++i)
            xul << "<box/>\n";
        xul << "<menubar><menu label=\"m\"><item label=\"i\"/></menu></menubar>\n</window>\n";
        // The stream lives until the end of the loop body, so it has to be closed by hand before
        // the child reads the file.
        xul.close();
        const RunResult run = Lint(app);
        if (boxes == 7597) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, "");
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out.rfind("main.xul:7601: error: this element's CONTROL_ID 8001 is also the first menu item's", 0), 0u)
                << run.out;
        }
    }
}

TEST_F(LintTest, OptionsThatShowSomethingAreRefused)
{
    for (const char* extra : {" --dump", " --watch", " --screenshot x.png", " --backend sdl"}) {
        const RunResult run = Lint(kFixture, extra);
        EXPECT_EQ(run.status, 2) << extra;
        EXPECT_NE(run.err.find("--lint shows nothing"), std::string::npos) << extra << run.err;
    }
    // --json is refused by itself too; it needs --lint.
    EXPECT_EQ(SarvoRun("'" + kFixture.string() + "' --json", scratch).status, 2);
}

}  // namespace
