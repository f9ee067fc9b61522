/*
 * Runs sarvo-run with --drive and compares its exit status, its TAP lines and its error text with
 * fixed expectations. The fixture writes an application into a scratch directory before each test;
 * Drive then puts a script at one fixed path beside it and hands both to SarvoRun, which blocks
 * until the child ends. The scripts press widgets through Test and read the globals that the
 * application's handlers change, so a check in a script depends on the steps before it. Status 0
 * means passed checks, 1 a failed one, 2 a run that bailed out or never started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/CSurface.h"

#include "../support/ScratchDir.h"
#include "RunSarvo.h"

namespace {

namespace fs = std::filesystem;

using sarvo::test::RunResult;
using sarvo::test::Lines;
using sarvo::test::SarvoRun;

const fs::path kShowcase = fs::path(SARVO_BINARY_ROOT) / "examples" / "showcase";
const fs::path kShowcaseTest = fs::path(SARVO_SOURCE_ROOT) / "examples" / "showcase" / "test" / "drive.js";

// A centred main window whose "count" button lies partly under the centred
// "cover" window once that is shown, a disabled button with the same
// handler, an edit, a title bar, and a free strip at the bottom where the
// window's own right-click handler is reached.
class DriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running. Without it an empty scratch
        // would make app the relative path "app", and the files would land in the working
        // directory.
        ASSERT_FALSE(scratch.empty());
        fs::create_directories(app / "script");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a child reads it.
        std::ofstream(app / "main.xul") << R"(<?xml version="1.0"?>
<?script href="app.js"?>
<window id="main" width="300" height="200" center="true" onrightclick="onRight">
  <titlebar id="caption" height="30"/>
  <button id="count" label="Count" width="280" height="100" onclick="onCount"/>
  <button id="off" label="Off" width="80" height="24" enable="false" onclick="onCount"/>
  <edit id="name" height="24"/>
</window>
<window id="cover" width="200" height="60" center="true">
  <button id="inner" label="Inner" width="60" height="24"/>
</window>
)";
        std::ofstream(app / "script" / "app.js") << "var clicks = 0, rights = 0, ticks = 0, answer = 0;\n"
                                                    "function onCount() { clicks++; }\n"
                                                    "function onRight() { rights++; }\n"
                                                    "function tick() { ticks++; }\n"
                                                    "function ask() { answer = Msg('Really?', 'Question', 4); }\n";
    }

    // Writes over the script of an earlier call, which lets a test call it in a loop. Both paths
    // stand in single quotes for the shell, so neither may contain one.
    RunResult Drive(const std::string& script, const fs::path& dir)
    {
        std::ofstream(test) << script;
        return SarvoRun("'" + dir.string() + "' --drive '" + test.string() + "'", scratch);
    }
    RunResult Drive(const std::string& script) { return Drive(script, app); }

    // Members are initialised in the order of declaration: scratch reads dir, and app and test
    // read scratch, so none of them may move up.
    sarvo::test::TempDir dir{"drive"};
    fs::path scratch = dir.path();
    fs::path app = scratch / "app";
    fs::path test = scratch / "test.js";
};

TEST_F(DriveTest, TheShowcaseTestPassesAsTap)
{
    RunResult run = SarvoRun("'" + kShowcase.string() + "' --drive '" + kShowcaseTest.string() + "'", scratch);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_GT(lines.size(), 1u) << run.out;
    // Stops before the last line, which is the plan. Each line before it must start with "ok ",
    // its number counted from 1 and " - ", so a failed check, a gap in the numbers or a diagnostic
    // line breaks the match.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("ok " + std::to_string(i + 1) + " - ", 0), 0u) << lines[i];
    EXPECT_EQ(lines.back(), "1.." + std::to_string(lines.size() - 1));
    EXPECT_EQ(run.err.find("Script Error"), std::string::npos) << run.err;
}

TEST_F(DriveTest, AFailingCheckNamesItsLineAndFailsTheRun)
{
    // The showcase test with a wrong expectation put in before its last step.
    std::ifstream in(kShowcaseTest);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::string quit = "Test.Click(\"main.statusbar.quit\");";
    auto at = std::find(lines.begin(), lines.end(), quit);
    ASSERT_NE(at, lines.end());
    const size_t lineNumber = static_cast<size_t>(at - lines.begin()) + 1;
    lines.insert(at, "Test.Equal(Test.Text(\"main.body.demo.hello\"), \"Say hello\", \"still English\");");
    std::string script;
    for (const std::string& line : lines)
        script += line + "\n";

    RunResult run = Drive(script, kShowcase);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    // Begins at the dash and not at the check's number, which would change with each check added
    // before it in the showcase script.
    const std::string expected = " - still English\n#   at " + test.string() + ":" + std::to_string(lineNumber) +
                                 "\n#   actual:   \"Hallo sagen\"\n#   expected: \"Say hello\"\n";
    size_t failed = run.out.find("not ok ");
    ASSERT_NE(failed, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.find(" - ", failed), expected.size()), expected) << run.out;
    // Only that one check failed, and the rest of the script still ran.
    EXPECT_EQ(run.out.find("not ok ", failed + 1), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Quit closes the window"), std::string::npos) << run.out;
}

TEST_F(DriveTest, InputReachesOnlyWhatTheDisplayShowsAtThePoint)
{
    // The script is one chain. Leaving gaps aside, the button covers about y 30 to 130 of the 300
    // by 200 window and the 200 by 60 cover x 50 to 250 and y 70 to 130, so the button's middle
    // near (140, 80) is hidden while its corner (5, 5) is not. clicks therefore goes 1, 1, 1, 2.
    // The left click at (150, 190) comes before the right one, so rights being 1 shows that it did
    // not count. The double click selects "hello", which the typed "bye" replaces.
    RunResult run = Drive(R"(Test.Click("main.count");
Test.Equal(clicks, 1, "a click on the button runs its handler");
Test.Click("main.off");
Test.Equal(clicks, 1, "a disabled button with the same handler takes no click");
cover.ShowModalLess();
Test.Check(Test.Visible("cover"), "the cover window is shown");
Test.Click("main.count");
Test.Equal(clicks, 1, "the middle of the button lies under the cover: the cover gets the click");
Test.Click("main.count", 5, 5);
Test.Equal(clicks, 2, "its corner is still uncovered");
var before = Test.Rect("main");
Test.Drag("main.caption", 40, 30);
var after = Test.Rect("main");
Test.Equal([after[0] - before[0], after[1] - before[1]], [40, 30], "dragging the title bar moves the window");
Test.Click("main", 150, 190);
Test.RightClick("main", 150, 190);
Test.Equal(rights, 1, "only the right button reaches the window's right-click handler");
Test.Type("main.name", "hello world");
Test.DoubleClick("main.name", 8, 12);
Test.Type("main.name", "bye");
Test.Equal(Test.Text("main.name"), "bye world", "a double click selects the word under it");
)");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ok 1 - a click on the button runs its handler\n"
                       "ok 2 - a disabled button with the same handler takes no click\n"
                       "ok 3 - the cover window is shown\n"
                       "ok 4 - the middle of the button lies under the cover: the cover gets the click\n"
                       "ok 5 - its corner is still uncovered\n"
                       "ok 6 - dragging the title bar moves the window\n"
                       "ok 7 - only the right button reaches the window's right-click handler\n"
                       "ok 8 - a double click selects the word under it\n"
                       "1..8\n");
}

TEST_F(DriveTest, KeysClockMessageBoxesAndPictures)
{
    const fs::path png = scratch / "shot.png";
    // The timer set for 300 ms has not fired after 299 and fires with the next 1; WaitFor then
    // needs ticks two and three, 600 ms more, which fits its limit of 1000. The answer "no" serves
    // the first box, giving 7, and the second box gets 6. Typing "x" leaves just "x" because ctrl
    // with a selected the whole text. The literal is cut around the picture's path, so the quotes
    // that enclose the path in the script stand at the ends of the two pieces.
    RunResult run = Drive(R"(Test.Type("main.name", "Grüße, 世界");
Test.Equal(Test.Text("main.name"), "Grüße, 世界", "typing focuses the edit and enters every character");
Test.Key("Backspace");
Test.Key("a", "ctrl");
Test.Type("main.name", "x");
Test.Equal(Test.Text("main.name"), "x", "keys with modifiers reach the focused edit");
main.SetTimer(7, 300, "tick");
Test.Wait(299);
Test.Equal(ticks, 0, "time stands still between waits");
Test.Wait(1);
Test.Equal(ticks, 1, "the timer fires at its moment");
Test.Check(Test.WaitFor(function () { return ticks >= 3; }, 1000), "WaitFor returns once the condition holds");
Test.Equal(ticks, 3, "and advances no further");
Test.Check(!Test.WaitFor(function () { return false; }, 50), "WaitFor gives up after its time");
Test.Answer("no");
ask();
ask();
Test.Equal(Test.MessageBoxes().map(function (b) { return [b.caption, b.text, b.type, b.result]; }),
           [["Question", "Really?", 4, 7], ["Question", "Really?", 4, 6]],
           "boxes are recorded; an answer serves the next box only");
var r = Test.Rect("main");
Test.Equal(Test.Pixel(r[0] + 2, r[1] + 2), "#ffffff", "Pixel reads the display");
Test.Equal(Test.Pixel(-5, -5), null, "no window there");
Test.Check(Test.Screenshot(")" + png.string() + R"("), "Screenshot writes the picture");
Test.Equal(Test.Find("main.nosuch"), null, "Find answers null for a path without a widget");
Test.Equal(Test.Find("main.count"), main.count, "and the widget's own object for one");
)");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("not ok"), std::string::npos) << run.out;
    // It ran to its end.
    EXPECT_TRUE(run.out.ends_with("ok 13 - and the widget's own object for one\n1..13\n")) << run.out;
    CSurface picture;
    ASSERT_TRUE(picture.LoadPng(png.c_str()));
    EXPECT_EQ(picture.Width(), 300);
    EXPECT_EQ(picture.Height(), 200);
}

TEST_F(DriveTest, ChecksPrintTapAndSetTheExitStatus)
{
    struct Case {
        const char* script;
        int status;
        const char* out;  // with FILE for the test file's path
    } cases[] = {
        {"Test.Check(true, 'a # b');", 0, "ok 1 - a \\# b\n1..1\n"},
        {"Test.Check(false);\n", 1, "not ok 1\n#   at FILE:1\n1..1\n# 1 of 1 checks failed\n"},
        {"Test.Equal(NaN, NaN, 'nan');\nTest.Equal([1, [2]], [1, [2]], 'deep');\nTest.Equal('1', 1, 'types');", 1,
         "ok 1 - nan\nok 2 - deep\nnot ok 3 - types\n#   at FILE:3\n#   actual:   \"1\"\n#   expected: 1\n1..3\n"
         "# 1 of 3 checks failed\n"},
        {"var a = {}, b = {};\na.self = a;\nb.self = b;\nTest.Equal(a, a, 'same');\nTest.Equal(a, b, 'cycles');", 1,
         "ok 1 - same\nnot ok 2 - cycles\n#   at FILE:5\n#   actual:   [object Object]\n#   expected: [object Object]\n"
         "1..2\n# 1 of 2 checks failed\n"},
        {"function expect(v) { Test.Equal(v, 2, 'line\\nbreak'); }\n\nexpect(3);", 1,
         "not ok 1 - line break\n#   at FILE:1\n#   actual:   3\n#   expected: 2\n1..1\n# 1 of 1 checks failed\n"},
        {"", 0, "1..0\n"},
        // A modal window blocks the script's call until it closes.
        {"cover.ShowModal();\nTest.Check(true, 'never');", 2,
         "Bail out! FILE:1: a modal window waited 60 s for input the test script cannot give\n"},
        {"main.SetTimer(9, 5000, 'closeCover');\n"
         "this.closeCover = function () { main.KillTimer(9); cover.Close(); };\n"
         "cover.ShowModal();\nTest.Check(true, 'closed by the application');",
         0, "ok 1 - closed by the application\n1..1\n"},
        {"Test.Check(true, 'fine');\nthrow new Error('boom');", 2, "ok 1 - fine\nBail out! FILE:2: Error: boom\n"},
        {"Test.Check(", 2, "Bail out! FILE:1: SyntaxError: expected expression, got end of script\n"},
        {"Test.Click('main.nosuch');", 2, "Bail out! FILE:1: Error: Test.Click: no widget at \"main.nosuch\"\n"},
        {"Test.Type('main.name', 5);", 2, "Bail out! FILE:1: Error: Test.Type: the text must be a string\n"},
        {"Test.Click(42);", 2, "Bail out! FILE:1: Error: Test.Click: the first argument must be a widget's path\n"},
        {"Test.Wait(-1);", 2, "Bail out! FILE:1: Error: Test.Wait: ms must be between 0 and 3600000\n"},
        {"Test.Key('Hyper');", 2, "Bail out! FILE:1: Error: Test.Key: unknown key \"Hyper\"\n"},
        {"Test.Key('A', 'meta');", 2,
         "Bail out! FILE:1: Error: Test.Key: unknown modifier \"meta\" (shift, ctrl or alt)\n"},
        {"Test.WaitFor(1, 10);", 2, "Bail out! FILE:1: Error: Test.WaitFor: the first argument must be a function\n"},
        {"Test.Answer('maybe');", 2,
         "Bail out! FILE:1: Error: Test.Answer: the button must be \"ok\", \"cancel\", \"yes\", \"no\", \"abort\", "
         "\"retry\", \"ignore\" or its number 1 to 7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult run = Drive(c.script);
        EXPECT_EQ(run.status, c.status) << run.err;
        std::string expected = c.out;
        // Puts the real path in for every FILE. The search starts at the front again after each
        // replacement, so it ends only when the path itself does not contain that text.
        for (size_t at; (at = expected.find("FILE")) != std::string::npos;)
            expected.replace(at, 4, test.string());
        EXPECT_EQ(run.out, expected);
    }
}

TEST_F(DriveTest, AnApplicationThatDoesNotStartOrAMissingScriptIsStatusTwo)
{
    std::ofstream(test) << "Test.Check(true);\n";
    // scratch serves twice as a wrong argument: as an application it has no main.xul, since that
    // lies in its subdirectory app, and as a script it is a directory.
    struct Case {
        std::string args;
        const char* err;
    } cases[] = {
        {"'" + scratch.string() + "' --drive '" + test.string() + "'", "has no main.xul"},
        {"'" + app.string() + "' --drive '" + (scratch / "none.js").string() + "'", "cannot read the test script"},
        {"'" + app.string() + "' --drive '" + scratch.string() + "'", "cannot read the test script"},
        {"'" + app.string() + "' --drive '" + test.string() + "' --dump", "usage: sarvo-run DIR"},
        {"'" + app.string() + "' --drive '" + test.string() + "' --backend sdl", "usage: sarvo-run DIR"},
        {"'" + app.string() + "' --drive", "--drive needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult run = SarvoRun(c.args, scratch);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Standard output is either empty or holds a single bail-out line, so no check result and
        // no plan may appear.
        EXPECT_TRUE(run.out.empty() || (run.out.rfind("Bail out! ", 0) == 0 && Lines(run.out).size() == 1)) << run.out;
    }
}

}  // namespace
