/*
 * Runs the built sarvo-run through SarvoRun to dump, photograph, watch or simply show an
 * application, and checks exit status, output and error text. A test points it at an example of
 * the project or at a main.xul written into the fixture's scratch directory; pictures are read
 * back with CSurface, and scripts in the applications report through message boxes, whose text the
 * headless runner prints to the error stream. Status 0 stands for success, 1 for an application,
 * skin or language that cannot be opened, 2 for a refused command line and 3 for a missing
 * display.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/CSurface.h"

#include "../support/ScratchDir.h"
#include "RunSarvo.h"

namespace {

namespace fs = std::filesystem;

using sarvo::test::RunResult;
using sarvo::test::SarvoRun;

class SarvoRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch.empty()); }
    sarvo::test::TempDir dir{"run"};
    fs::path scratch = dir.path();
};

TEST_F(SarvoRunTest, DumpOfTheSampleShowsTheComputedRectangles)
{
    // Inside a row each child starts 2 behind the end of the one before: save at 2 + 80 + 2 = 84,
    // gap at 84 + 80 + 2 = 166, quit at 166 + 96 + 2 = 264. CONTROL_ID counts from 401 in document
    // order, so an element added to the sample renumbers all that follow it.
    const fs::path sample = fs::path(SARVO_SOURCE_ROOT) / "examples" / "sample";
    // Window 320 by 200 with margins 2. The end-aligned row lands at 174 and
    // reaches 202 because the remaining space leaves the gaps out; the same
    // holds for the end children of both rows.
    const std::string expected = "document " + (sample / "main.xul").string() + "\n" +
                                 R"(  CZyWindow id="main" CONTROL_ID=401 rect=0,0,320,200
    CZyBox id="toolbar" CONTROL_ID=402 rect=2,2,316,30
      CZyButton id="open" CONTROL_ID=403 rect=2,2,80,24
      CZyButton id="save" CONTROL_ID=404 rect=84,2,80,24
      CZyBox id="gap" CONTROL_ID=405 rect=166,2,96,30
      CZyButton id="quit" CONTROL_ID=406 rect=264,2,60,24
    CZyBox id="form" CONTROL_ID=407 rect=2,34,316,138
      CZyStatic id="nameLabel" CONTROL_ID=408 rect=2,34,316,20
      CZyEdit id="name" CONTROL_ID=409 rect=2,56,316,24
      CZyStatic id="mailLabel" CONTROL_ID=410 rect=2,82,316,20
      CZyEdit id="mail" CONTROL_ID=411 rect=2,104,316,24
    CZyBox id="buttons" CONTROL_ID=412 rect=2,174,316,28
      CZyBox id="push" CONTROL_ID=413 rect=2,174,176,28
      CZyButton id="ok" CONTROL_ID=414 rect=180,174,70,24
      CZyButton id="cancel" CONTROL_ID=415 rect=252,174,70,24
)";
    RunResult byDir = SarvoRun("'" + sample.string() + "' --dump", scratch);
    EXPECT_EQ(byDir.status, 0);
    EXPECT_EQ(byDir.out, expected);

    // A path to main.xul itself, with the option in front, has to give the same text down to the
    // document line.
    RunResult byFile = SarvoRun("--dump '" + (sample / "main.xul").string() + "'", scratch);
    EXPECT_EQ(byFile.status, 0);
    EXPECT_EQ(byFile.out, expected);
}

TEST_F(SarvoRunTest, DirectoryWithoutMainXulIsAClearError)
{
    RunResult run = SarvoRun("'" + scratch.string() + "' --dump", scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("has no main.xul"), std::string::npos) << run.err;
}

TEST_F(SarvoRunTest, MalformedMainXulFailsWithTheLoaderMessage)
{
    // The button is still open when the window's end tag arrives, so the parser stops there.
    std::ofstream(scratch / "main.xul") << "<?xml version=\"1.0\"?>\n<window>\n<button>\n</window>\n";
    RunResult run = SarvoRun("'" + scratch.string() + "' --dump", scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error reading end tag."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("could not load"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(SarvoRunTest, MissingArgumentsPrintUsage)
{
    RunResult run = SarvoRun("", scratch);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: sarvo-run DIR"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--watch"), std::string::npos) << run.err;
}

const fs::path kShowcase = fs::path(SARVO_BINARY_ROOT) / "examples" / "showcase";

// The plain mean of the three channels, 0 to 255; the sum of at most 765 is formed in int.
int Brightness(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }

TEST_F(SarvoRunTest, ScreenshotRendersTheShowcaseInEachSkin)
{
    // The body margin left of the cards shows the window background itself.
    struct Case {
        const char* skin;
        bool light;
    } cases[] = {{"default", true}, {"dark", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        // A file of its own for each skin, so a picture left by the first run cannot pass for the
        // second.
        fs::path png = scratch / (std::string(c.skin) + ".png");
        RunResult run = SarvoRun("'" + kShowcase.string() + "' --skin " + c.skin + " --screenshot '" + png.string() + "'",
                                 scratch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("wrote " + png.string()), std::string::npos) << run.out;
        CSurface picture;
        ASSERT_TRUE(picture.LoadPng(png.c_str()));
        EXPECT_EQ(picture.Width(), 680);
        EXPECT_EQ(picture.Height(), 460);
        int background = Brightness(picture.PixelColor(6, 240));
        // The bounds leave room for a skin to change its shade, but a middle grey such as 128
        // fails in both skins.
        if (c.light)
            EXPECT_GT(background, 200);
        else
            EXPECT_LT(background, 80);
        // The rounded top corner is cut out of the window.
        EXPECT_EQ(picture.PixelARGB(0, 0) >> 24, 0u);
    }
}

TEST_F(SarvoRunTest, UnknownSkinOrLanguageIsAClearError)
{
    RunResult skin = SarvoRun("'" + kShowcase.string() + "' --skin nosuch --screenshot '" +
                                  (scratch / "a.png").string() + "'",
                              scratch);
    EXPECT_EQ(skin.status, 1);
    EXPECT_NE(skin.err.find("no skin \"nosuch\""), std::string::npos) << skin.err;
    RunResult lang = SarvoRun("'" + kShowcase.string() + "' --lang klingon --screenshot '" +
                                  (scratch / "b.png").string() + "'",
                              scratch);
    EXPECT_EQ(lang.status, 1);
    EXPECT_NE(lang.err.find("no language \"klingon\""), std::string::npos) << lang.err;
    // The two runs were given different names, so each refusal is shown to have written no
    // picture.
    EXPECT_FALSE(fs::exists(scratch / "a.png"));
    EXPECT_FALSE(fs::exists(scratch / "b.png"));
}

TEST_F(SarvoRunTest, BadCommandLinesPrintUsage)
{
    // DIR is passed as it stands and no application is set up for it, so the refusal has to come
    // from the arguments alone. Several lines join options that exclude each other; --skin lacks
    // its value, and "one two" gives two paths.
    const char* lines[] = {
        "'DIR' --bogus",
        "'DIR' --backend vga",
        "'DIR' --skin",
        "'DIR' --backend sdl --screenshot x.png",
        "'DIR' --dump --screenshot x.png",
        "'DIR' --watch --dump",
        "'DIR' --watch --screenshot x.png",
        "'DIR' --watch --drive t.js",
        "one two",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        RunResult run = SarvoRun(line, scratch);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: sarvo-run DIR"), std::string::npos) << run.err;
    }
}

TEST_F(SarvoRunTest, OpeningFailsClearlyWithoutAWindowOrWithABrokenDocument)
{
    // The first document is well-formed but its root is no window, so the failure comes after
    // parsing; the second does not get past the parser.
    struct Case {
        const char* xul;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<nothing/>\n", "has no window element"},
        {"<?xml version=\"1.0\"?>\n<window>\n<button>\n</window>\n", "could not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::ofstream(scratch / "main.xul") << c.xul;
        RunResult run = SarvoRun("'" + scratch.string() + "' --screenshot '" + (scratch / "x.png").string() + "'",
                                 scratch);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(SarvoRunTest, ClosingTheMainWindowEndsTheProgramWithStatusZero)
{
    // 0x10 is WM_CLOSE; WM_DESTROY and WM_NCDESTROY (2, 0x82) are the window
    // system's own: refused (undefined), the window stays until it is closed.
    struct Case {
        // The top level of a script runs at load, so a bare main.Close() closes the window then,
        // while a function named in SetTimer runs later, when the timer fires. In the last script
        // two results come from loading and two from the timer. map(String) is needed because join
        // turns undefined into an empty text, which would print as ",,,".
        const char* script;
        const char* err;
    } cases[] = {
        {"main.SetTimer(7, 20, 'bye'); function bye() { main.Close(); }", ""},
        {"main.Close();", ""},
        {"main.SendMessage(0x10, 0, 0);", ""},
        {"var atLoad = [main.SendMessage(0x82, 0, 0), main.SendMessage(2, 0, 0)];"
         " main.SetTimer(7, 20, 'bye');"
         " function bye() {"
         "   Msg(atLoad.concat([main.SendMessage(0x82, 0, 0), main.SendMessage(2, 0, 0)]).map(String).join(), 'bye');"
         "   main.Close();"
         " }",
         "sarvo-run: message box \"bye\": undefined,undefined,undefined,undefined\n"},
    };
    fs::create_directories(scratch / "script");
    std::ofstream(scratch / "main.xul") << "<?xml version=\"1.0\"?>\n<?script href=\"bye.js\"?>\n"
                                           "<window id=\"main\" width=\"200\" height=\"100\"/>\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::ofstream(scratch / "script" / "bye.js") << c.script << "\n";
        RunResult run = SarvoRun("'" + scratch.string() + "' --backend headless", scratch);
        // A window that did not close would run into SarvoRun's time limit and give 124 here.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(SarvoRunTest, AWatchedApplicationEndsWhenItsMainWindowCloses)
{
    fs::create_directories(scratch / "script");
    std::ofstream(scratch / "main.xul") << "<?xml version=\"1.0\"?>\n<?script href=\"bye.js\"?>\n"
                                           "<window id=\"main\" width=\"200\" height=\"100\"/>\n";
    std::ofstream(scratch / "script" / "bye.js") << "main.SetTimer(7, 200, 'bye'); function bye() { main.Close(); }\n";
    // The window closes after 200 ms, while the runner is watching; the run has to end with it
    // instead of waiting for further changes to the files.
    RunResult run = SarvoRun("'" + scratch.string() + "' --watch --backend headless", scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST_F(SarvoRunTest, NoMessageAScriptSendsCrashesTheApplication)
{
    // Every message number up to past the reflected range, with parameters that
    // would be wild addresses, to every widget of a shown application that has
    // a window; WM_CLOSE (0x10) is left to the end.
    fs::create_directories(scratch / "script");
    std::ofstream(scratch / "main.xul") << R"(<?xml version="1.0"?>
<?script href="sweep.js"?>
<window id="main" width="400" height="400">
  <titlebar id="caption" height="30"/>
  <button id="ok" label="OK" tooltip-text="tip" width="80" height="24"/>
  <edit id="name" height="24"/>
  <editspin id="count" height="24"/>
  <static id="label" label="text" height="20"/>
  <checkbox id="check" label="c" height="20"/>
  <combobox id="pick" height="24"/>
  <listctrl id="list" height="60"/>
  <imageview id="pics" height="40"/>
  <tabctrl id="tabs" height="30"/>
  <slider id="slide" height="20"/>
  <progress id="prog" height="10"/>
  <link id="home" label="home" height="20"/>
  <status id="bar" height="20"/>
  <panel id="pane" height="40"><button id="inner" label="In" width="60" height="24"/></panel>
</window>
)";
    // collect walks the properties depth first and takes each object that has SendMessage and a
    // handle; the indexOf test ends cycles between widgets. main is added last, so its own sweep
    // follows the others. Each sweep sends 0x2300 - 1 = 8959 messages twice, with 1 and with -1 as
    // parameters, and returns whether the handle is still the same; every stops at the first
    // false. run removes its timer first, so that the timer does not start it again while it is
    // working.
    std::ofstream(scratch / "script" / "sweep.js") << R"(
var names = [], targets = [];
function collect(obj) {
  Object.getOwnPropertyNames(obj).forEach(function (name) {
    var v = obj[name];
    if (v && typeof v == 'object' && typeof v.SendMessage == 'function' && targets.indexOf(v) < 0 && v.GetHandle()) {
      names.push(name); targets.push(v); collect(v);
    }
  });
}
function sweep(target) {
  var handle = target.GetHandle();
  for (var m = 0; m < 0x2300; ++m)
    if (m != 0x10) { target.SendMessage(m, 1, 1); target.SendMessage(m, -1, -1); }
  return target.GetHandle() == handle;
}
main.SetTimer(7, 20, 'run');
function run() {
  main.KillTimer(7);
  collect(main);
  targets.push(main);
  Msg(names.join() + ' ' + targets.every(sweep), 'swept');
  main.Close();
}
)";
    RunResult run = SarvoRun("'" + scratch.string() + "' --backend headless", scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    // The names show that each widget inside the main window was reached, in document order, and
    // true that no sweep changed a handle. A widget added to main.xul needs its name here.
    EXPECT_EQ(run.err, "sarvo-run: message box \"swept\": caption,ok,name,count,label,check,pick,list,pics,tabs,"
                       "slide,prog,home,bar,pane,inner true\n");
}

TEST_F(SarvoRunTest, WithoutADisplayItSaysHowToRenderInstead)
{
    // SDL's offscreen driver is a display that no one sees; should the runner
    // show the application there after all, the time limit ends it.
    const char* environments[] = {
        "SARVO_BACKEND=headless",
        "SARVO_BACKEND=sdl SDL_VIDEODRIVER=offscreen timeout 60 env",
    };
    for (const char* environment : environments) {
        SCOPED_TRACE(environment);
        // SarvoRun puts environment in front of its command. In the second entry the shell's
        // assignments end at the word timeout, so the SARVO_REGISTRY setting that follows is read
        // by env; without that word timeout would take the setting for a program's name.
        RunResult run = SarvoRun("'" + kShowcase.string() + "'", scratch, environment);
        // A run stopped by a time limit would give 124, so 3 shows that the runner itself declined
        // to open the window.
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
    }
}

}  // namespace
