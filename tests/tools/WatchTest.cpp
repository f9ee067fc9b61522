/*
 * Runs a small application under the watcher inside the test process and checks what saving its
 * files does to the window on the headless display. The fixture writes the documents, script,
 * skins and languages, and its Run() calls the test's step each time a root is shown, so a rebuild
 * appears as another call with new widgets. A step saves files, then advances the manual clock,
 * then reads the watcher's flags and counters. A requested rebuild is carried out only after the
 * step has returned; without a request, Run() closes the window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "SarvoRunner.h"
#include "Watcher.h"
#include "controls/CZyButton.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyEdit.h"
#include "controls/CZyStatic.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/MessageBox.h"
#include "support/DocumentInput.h"
#include "support/ScratchDir.h"
#include "window/CZyPanel.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace {

namespace fs = std::filesystem;
namespace headless = sarvo::headless;
using sarvo::run::Watcher;
using sarvo::test::ClickOn;
using sarvo::test::Node;

// A window with a caption, a field, a check box, a static and a button whose
// click switches skin and language and sets its own and the static's text
// from the script; a panel painted from gui.css.
std::string MainXul(const std::string& caption, const std::string& greeting = "_hello",
                    const std::string& tail = "</window>\n")
{
    // The tail is normally just the closing tag; a test passes another one to break the document.
    // Labels such as "_hello" are keys that the language files translate.
    return R"(<?xml version="1.0"?>
<?script href="app.js"?>
<window id="main" width="300" height="220">
  <button id="title" label=")" +
           caption + R"(" width="200" height="24"/>
  <box id="form" orient="vertical">
    <edit id="name" width="200" height="24"/>
    <checkbox id="agree" label="agree" width="100" height="20"/>
    <button id="go" label="Go" width="80" height="24" onclick="onGo"/>
    <static id="note" label="Note" width="100" height="20"/>
  </box>
  <panel id="pane" transparent="false" width="200" height="60"/>
  <button id="greeting" label=")" +
           greeting + R"(" width="200" height="24"/>
)" + tail;
}

// The stream is a temporary, so the file is complete and closed when Write() returns. The
// directory must exist already, as ofstream makes none.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string PanelCss(const char* rgb) { return std::string("panel {\nbackground-color: rgb(") + rgb + ")\n}\n"; }

std::string Language(const char* name, const char* hello, const char* bye)
{
    return std::string("[SYS]\nLANGUAGE=") + name + "\nCODEPAGE=65001\n[language]\n_hello=" + hello + "\n_bye=" + bye +
           "\n";
}

std::string English(const char* hello) { return Language("english", hello, "Bye"); }

// Advances the test's clock in small steps until done() holds or ms have passed.
bool AdvanceUntil(const std::function<bool()>& done, int ms)
{
    // The condition is tested before each step, so the clock stays put when it holds already; 500
    // ms allow at most 50 steps. It is asked once more for the result and must therefore bear
    // repeated calls.
    for (int t = 0; t < ms && !done(); t += 10)
        headless::AdvanceClock(10);
    return done();
}

// The script engine starts once per process, so a test that needs scripts
// runs the application once (ctest runs each test in a process of its own).
class WatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(app.empty());
        fs::create_directories(app / "script");
        fs::create_directories(app / "skin" / "default");
        fs::create_directories(app / "skin" / "blue");
        fs::create_directories(app / "lang");
        Write(app / "main.xul", MainXul("Before"));
        // The new texts differ from the labels in main.xul, so a rebuild that lost them would
        // show. In deutsch "_hello" reads "Hallo".
        Write(app / "script" / "app.js",
              "function onGo() { LoadSkin('blue'); RefreshLanguage('deutsch'); main.go.SetText('Gone');"
              " main.note.SetText('_hello'); }\n");
        Write(app / "skin" / "default" / "gui.css", PanelCss("255,255,255"));
        Write(app / "skin" / "blue" / "gui.css", PanelCss("0,0,255"));
        Write(app / "lang" / "english.lang", English("Hello"));
        Write(app / "lang" / "deutsch.lang", Language("deutsch", "Hallo", "Tschüss"));
        // The log is shared by the whole process, so boxes of an earlier run must not count here.
        sarvo::ClearMessageBoxLog();
    }

    // Runs the application with --watch; step(call, root, main) runs each
    // time a root is shown, the first time with call 0.
    int Run(const std::function<void(int, CZyXul2&, CZyWindow&)>& step)
    {
        sarvo::run::Options options;
        options.target = app.string();
        options.backend = "headless";
        options.watch = true;
        // Kept in a member so that watcher() still works after the run. On another Run() the new
        // runner is built before the old one goes.
        runner = std::make_unique<sarvo::run::Runner>(options);
        runner->SetWhileShown([&](CZyXul2& root, CZyWindow& main) {
            // Taken before the step, which may close the window; IsWindow() can still be asked
            // about the handle after that.
            const HWND handle = main.GetSafeHwnd();
            headless::UseManualClock(true);
            if (calls == 0) {
                // Past the double-click time of any click an earlier run made.
                headless::AdvanceClock(1000);
                headless::ActivateFromDisplay(handle);
            }
            // The step gets the old value, so it sees 0 on the first showing, and calls ends up as
            // the number of showings.
            step(calls++, root, main);
            // Whatever failed on the way, a shown window that asks for no
            // rebuild goes so that the run ends.
            if (::IsWindow(handle) && !runner->GetWatcher()->RebuildRequested())
                ::PostMessage(handle, WM_CLOSE, 0, 0);
        });
        int status = runner->Run();
        headless::UseManualClock(false);
        return status;
    }

    // Usable only once Run() has made the runner, since neither pointer is tested here.
    const Watcher& watcher() const { return *runner->GetWatcher(); }

    sarvo::test::TempDir dir{"watch"};
    fs::path app = dir.path();
    std::unique_ptr<sarvo::run::Runner> runner;
    int calls = 0;
};

TEST_F(WatchTest, AnEditedCaptionShowsWithinHalfASecondAndTheWidgetsKeepTheirState)
{
    uint64_t saved = 0;
    CRect placed;
    int status = Run([&](int call, CZyXul2& root, CZyWindow& main) {
        if (call == 0) {
            auto* name = Node<CZyEdit>(root, "name");
            auto* agree = Node<CZyCheckBox>(root, "agree");
            auto* go = Node<CZyButton>(root, "go");
            // A failed ASSERT leaves only the step, not the test; Run() then closes the window and
            // the run still ends.
            ASSERT_TRUE(name && agree && go);
            ClickOn(*name);
            headless::Type("typed ü");
            ClickOn(*agree);
            ClickOn(*go);  // another skin and language, then its own caption
            ASSERT_EQ(go->caption, "Gone");
            // The size differs from the 300 by 220 in the document, so a window laid out afresh
            // could not pass for a restored one.
            main.SetWindowPos(nullptr, 40, 30, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
            main.GetWindowRect(&placed);
            // Three saves close together are one reload.
            Write(app / "main.xul", MainXul("After 1"));
            headless::AdvanceClock(40);
            Write(app / "main.xul", MainXul("After 2"));
            headless::AdvanceClock(40);
            Write(app / "main.xul", MainXul("After", "_bye"));
            saved = headless::Now();
            EXPECT_TRUE(AdvanceUntil([&] { return watcher().RebuildRequested(); }, 500));
            return;
        }
        ASSERT_EQ(call, 1);
        EXPECT_LE(headless::Now() - saved, 500u);
        EXPECT_EQ(watcher().Rebuilds(), 1);
        auto* title = Node<CZyButton>(root, "title");
        auto* name = Node<CZyEdit>(root, "name");
        auto* agree = Node<CZyCheckBox>(root, "agree");
        auto* go = Node<CZyButton>(root, "go");
        ASSERT_TRUE(title && name && agree && go);
        EXPECT_TRUE(headless::IsShownOnDisplay(main.GetSafeHwnd()));
        EXPECT_EQ(title->caption, "After");
        CString typed;
        name->GetWindowText(typed);
        EXPECT_STREQ(typed, "typed ü");
        EXPECT_EQ(agree->GetCheckState(), 1);
        // The document still says "Go", so this text can only have been carried over from the old
        // button.
        EXPECT_EQ(go->caption, "Gone");
        auto* note = Node<CZyStatic>(root, "note");
        ASSERT_TRUE(note);
        EXPECT_EQ(note->text, "Hallo");
        // The skin and language the script chose; the edited label in that language.
        auto* pane = Node<CZyPanel>(root, "pane");
        auto* greeting = Node<CZyButton>(root, "greeting");
        ASSERT_TRUE(pane && greeting);
        EXPECT_EQ(g_Setting->getSkinName(), "blue");
        EXPECT_EQ(headless::Pixel(pane->GetSafeHwnd(), 10, 10), RGB(0, 0, 255));
        // This needs both halves: the saved document changed the label to "_bye", and deutsch
        // turns that into "Tschüss" where english gives "Bye".
        EXPECT_EQ(greeting->caption, "Tschüss");
        CRect now;
        main.GetWindowRect(&now);
        EXPECT_EQ(now, placed);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(calls, 2);
    for (const sarvo::MessageBoxRecord& box : sarvo::MessageBoxLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(WatchTest, ABrokenDocumentKeepsTheOldWindowAndShowsOneErrorUntilItIsFixed)
{
    HWND firstWindow = nullptr;
    int status = Run([&](int call, CZyXul2& root, CZyWindow& main) {
        if (call == 0) {
            firstWindow = main.GetSafeHwnd();
            // Saved twice with the same fault, then once with another one.
            for (const char* tail : {"<button>\n</window>\n", "<button>\n</window>\n", "<box>\n</window>\n"}) {
                Write(app / "main.xul", MainXul("Broken", "_hello", tail));
                // A wait of 300 ms lets the watcher look at each save by itself, unlike the 40 ms
                // steps of the test above.
                headless::AdvanceClock(300);
            }
            EXPECT_FALSE(watcher().RebuildRequested());
            // The third fault differs from the first two and still adds no box.
            EXPECT_EQ(watcher().ErrorsShown(), 1);
            ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
            EXPECT_NE(sarvo::MessageBoxLog()[0].text.find("could not load"), std::string::npos);
            EXPECT_NE(sarvo::MessageBoxLog()[0].text.find("Error reading end tag."), std::string::npos)
                << sarvo::MessageBoxLog()[0].text;
            // The old window is still there and still works.
            EXPECT_TRUE(::IsWindow(firstWindow));
            EXPECT_TRUE(headless::IsShownOnDisplay(firstWindow));
            auto* name = Node<CZyEdit>(root, "name");
            ASSERT_TRUE(name);
            ClickOn(*name);
            headless::Type("still here");
            CString typed;
            name->GetWindowText(typed);
            EXPECT_STREQ(typed, "still here");
            Write(app / "main.xul", MainXul("Fixed"));
            EXPECT_TRUE(AdvanceUntil([&] { return watcher().RebuildRequested(); }, 500));
            return;
        }
        EXPECT_FALSE(::IsWindow(firstWindow));
        auto* title = Node<CZyButton>(root, "title");
        auto* name = Node<CZyEdit>(root, "name");
        ASSERT_TRUE(title && name);
        EXPECT_EQ(title->caption, "Fixed");
        CString typed;
        name->GetWindowText(typed);
        // Typed into the old window while the document was broken, and carried over all the same.
        EXPECT_STREQ(typed, "still here");
        EXPECT_EQ(watcher().ErrorsShown(), 1);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(WatchTest, ASkinOrLanguageFileChangeRefreshesWithoutARebuild)
{
    // The two numbers are the refreshes expected of each kind. They also decide whether gui.css is
    // saved as well, and which colour and text must show in the end.
    struct Case {
        const char* name;
        fs::path file;
        std::string text;
        int skins, languages;
    } cases[] = {
        {"gui.css", app / "skin" / "default" / "gui.css", PanelCss("0,0,255"), 1, 0},
        {"language", app / "lang" / "english.lang", English("Howdy"), 0, 1},
        {"both", app / "lang" / "english.lang", English("Howdy"), 1, 1},
    };
    // Several runs in one process are possible here because no step clicks the button that needs
    // the script.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to write the original files back, since the case before changed one or
        // two of them.
        SetUp();
        // Run() only counts up, and the check at the end expects 1 for each case.
        calls = 0;
        int status = Run([&](int, CZyXul2& root, CZyWindow& main) {
            auto* pane = Node<CZyPanel>(root, "pane");
            auto* greeting = Node<CZyButton>(root, "greeting");
            auto* name = Node<CZyEdit>(root, "name");
            ASSERT_TRUE(pane && greeting && name);
            HWND paneWindow = pane->GetSafeHwnd();
            const int px = 10, py = 10;
            EXPECT_EQ(headless::Pixel(paneWindow, px, py), RGB(255, 255, 255));
            EXPECT_EQ(greeting->caption, "Hello");
            ClickOn(*name);
            headless::Type("typed");
            Write(c.file, c.text);
            // Both files are saved before the clock moves, so the one wait below has to bring both
            // refreshes.
            if (c.skins && c.languages)
                Write(app / "skin" / "default" / "gui.css", PanelCss("0,0,255"));
            headless::AdvanceClock(400);
            EXPECT_EQ(watcher().SkinRefreshes(), c.skins);
            EXPECT_EQ(watcher().LanguageRefreshes(), c.languages);
            EXPECT_EQ(watcher().Rebuilds(), 0);
            EXPECT_FALSE(watcher().RebuildRequested());
            // The same widgets, refreshed.
            EXPECT_EQ(Node<CZyEdit>(root, "name"), name);
            CString typed;
            name->GetWindowText(typed);
            EXPECT_STREQ(typed, "typed");
            EXPECT_EQ(headless::Pixel(paneWindow, px, py), c.skins ? RGB(0, 0, 255) : RGB(255, 255, 255));
            EXPECT_EQ(greeting->caption, c.languages ? "Howdy" : "Hello");
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(WatchTest, ClosingTheMainWindowWhileAReloadWaitsEndsTheRun)
{
    int status = Run([&](int, CZyXul2&, CZyWindow& main) {
        Write(app / "main.xul", MainXul("After"));
        ASSERT_TRUE(AdvanceUntil([&] { return watcher().RebuildRequested(); }, 500));
        // SendMessage() returns after the close is handled, so the window goes while the rebuild
        // is still waiting. The single call counted below shows that the rebuild was not carried
        // out.
        main.SendMessage(WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(WatchTest, EachFileAsksForWhatItsPlaceAndKindNeed)
{
    using sarvo::run::Change;
    // The paths are built from exeDir, so the check is made while the application runs.
    Run([&](int, CZyXul2&, CZyWindow&) {
        const std::string d = g_Setting->exeDir;
        // Place and kind decide together. A .js file is a document under script but nothing under
        // lang, and gui.css belongs to the skin under skin/default but is a document under skins.
        // Upper case makes no difference, as .XUL and .PNG show. A name with something after the
        // known ending, such as main.xul~, gives None.
        struct Case {
            std::string file;
            Change change;
        } cases[] = {
            {d + "/main.xul", Change::Document},
            {d + "/more/dialog.XUL", Change::Document},
            {d + "/style.css", Change::Document},
            {d + "/script/app.js", Change::Document},
            {d + "/pictures/logo.png", Change::Document},
            {d + "/skin/default/gui.css", Change::Skin},
            {d + "/skin/dark/button.PNG", Change::Skin},
            {d + "/skin/dark/notes.txt", Change::None},
            {d + "/lang/english.lang", Change::Language},
            {d + "/lang/english.lang~", Change::None},
            {d + "/lang/readme.js", Change::None},
            {d + "/main.xul~", Change::None},
            {d + "/.main.xul.swp", Change::None},
            {d + "/4913", Change::None},
            {d + "/skins/gui.css", Change::Document},
        };
        for (const Case& c : cases)
            EXPECT_EQ(sarvo::run::ClassifyChange(c.file), c.change) << c.file;
    });
}

}  // namespace
