/*
 * Checks the application object from command line to message loop: how arguments become a shell
 * command and a file, how a document template's string splits into fields, how thread messages
 * reach PreTranslateMessage, and how wait cursors nest. The parsing tests are tables of cases and
 * need no window. The loop and cursor tests run on the WindowTest fixture, with a CWinApp local to
 * each test so that it is gone before the next one makes its own.
 */
#include "platform/framework/CWinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CMenu.h"
#include "platform/framework/CWaitCursor.h"

#include "../../support/MenuSteps.h"
#include "../core/WindowTestKit.h"

namespace {

// Plain copies of the parse results, so they outlive the CWinApp and CCommandLineInfo that Parse
// makes. Parse fills the members by position, so their order here must match its return statement.
struct Parsed {
    int command;
    std::string file, printer, driver, port;
    bool embedded = false, automated = false;
};

Parsed Parse(std::vector<std::string> arguments)
{
    CWinApp app("parse");
    app.SetCommandLine(std::move(arguments));
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return {info.m_nShellCommand,     info.m_strFileName.str(), info.m_strPrinterName.str(),
            info.m_strDriverName.str(), info.m_strPortName.str(), info.m_bRunEmbedded != FALSE,
            info.m_bRunAutomated != FALSE};
}

TEST(CCommandLineInfoTest, ReadsShellCommandsAndTheFile)
{
    using C = CCommandLineInfo;
    // The rows fix these rules: only a dash starts a switch, so /p is a file; case does not
    // matter; a switch may follow the file; the first file wins; an unknown switch is skipped; a
    // lone dash is a file name; and after -- everything is a file, even -p.
    struct Case {
        std::vector<std::string> arguments;
        int command;
        std::string file;
    } cases[] = {
        {{}, C::FileNew, ""},
        {{"a.txt"}, C::FileOpen, "a.txt"},
        {{"/abs/a.txt", "ignored.txt"}, C::FileOpen, "/abs/a.txt"},
        {{"-p", "a.txt"}, C::FilePrint, "a.txt"},
        {{"a.txt", "-P"}, C::FilePrint, "a.txt"},
        {{"-dde"}, C::FileDDE, ""},
        {{"-Automation"}, C::AppAutomation, ""},
        {{"-embedding"}, C::FileNothing, ""},
        {{"-register"}, C::AppRegister, ""},
        {{"-REGSERVER"}, C::AppRegister, ""},
        {{"-unregister"}, C::AppUnregister, ""},
        {{"-unregserver"}, C::AppUnregister, ""},
        {{"-nosuchswitch", "b.txt"}, C::FileOpen, "b.txt"},
        {{"-"}, C::FileOpen, "-"},
        {{"--", "-p"}, C::FileOpen, "-p"},
        {{"/p"}, C::FileOpen, "/p"},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.arguments);
        // Labels a failing row with its arguments, for example [a.txt][-P].
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        EXPECT_EQ(p.command, c.command) << shown;
        EXPECT_EQ(p.file, c.file) << shown;
    }
    // The four values after -pt are taken strictly in order. Joining them with bars makes a value
    // that lands in the wrong field fail the comparison.
    Parsed printTo = Parse({"-pt", "a.txt", "Printer", "Driver", "Port"});
    EXPECT_EQ(printTo.command, C::FilePrintTo);
    EXPECT_EQ(printTo.file + "|" + printTo.printer + "|" + printTo.driver + "|" + printTo.port,
              "a.txt|Printer|Driver|Port");
    EXPECT_TRUE(Parse({"-embedding"}).embedded);
    EXPECT_TRUE(Parse({"-automation"}).automated);
}

TEST(CDocTemplateTest, DocStringsAreTheFieldsBetweenLineEnds)
{
    CDocTemplate full("Title\nDoc\nNew\nText files (*.txt)\n.txt\nSarvo.Text\nSarvo text");
    // Has only three fields, the middle one empty. Asking for that one, or for one past the end,
    // still succeeds and gives empty text.
    CDocTemplate shortOne("Title\n\nNew");
    struct Case {
        const CDocTemplate* t;
        CDocTemplate::DocStringIndex index;
        const char* text;
    } cases[] = {
        {&full, CDocTemplate::windowTitle, "Title"},     {&full, CDocTemplate::filterName, "Text files (*.txt)"},
        {&full, CDocTemplate::filterExt, ".txt"},        {&full, CDocTemplate::regFileTypeId, "Sarvo.Text"},
        {&full, CDocTemplate::regFileTypeName, "Sarvo text"}, {&shortOne, CDocTemplate::docName, ""},
        {&shortOne, CDocTemplate::fileNewName, "New"},   {&shortOne, CDocTemplate::regFileTypeId, ""},
    };
    for (const Case& c : cases) {
        // Starts with other text, so a GetDocString that left its output alone for an empty field
        // would be caught.
        CString out("stale");
        EXPECT_TRUE(c.t->GetDocString(out, c.index));
        EXPECT_EQ(out.str(), c.text) << c.index;
    }
}

// Takes every kMessage for itself and notes its wParam. Returning TRUE marks the message as
// handled; FALSE lets the others, such as the one that ends the modal loop, go on to their window.
class RecordingApp : public CWinApp {
public:
    static constexpr UINT kMessage = WM_APP + 7;
    RecordingApp() : CWinApp("recording") {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message != kMessage)
            return FALSE;
        seen.push_back(msg->wParam);
        return TRUE;
    }
    // A value unlike the 0 given to PostQuitMessage, so the test can tell which of the two Run
    // returns.
    int ExitInstance() override { return 5; }
    std::vector<WPARAM> seen;
};

class CWinAppTest : public WindowTest {};

TEST_F(CWinAppTest, EveryLoopShowsThreadMessagesToTheApplicationFirst)
{
    RecordingApp app;
    ASSERT_EQ(AfxGetApp(), &app);
    DWORD thread = GetCurrentMessageThreadId();

    Probe owner;
    ASSERT_TRUE(owner.Make(nullptr, RECT{10, 10, 200, 200}));
    // Ends the modal loop from inside it, when the posted message arrives. Returning false leaves
    // the message to the default handling as well.
    owner.hook = [&owner](UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_APP + 1)
            owner.EndModalLoop(1);
        return false;
    };
    // Posted ahead of the message that ends the loop, so the modal loop meets it first. The
    // numbers 1, 2 and 3 mark the modal, menu and main loops.
    PostThreadMessage(thread, RecordingApp::kMessage, 1, 0);
    PostMessage(owner.m_hWnd, WM_APP + 1, 0, 0);
    owner.RunModalLoop(0);

    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, "One");
    // The post is wrapped in a step instead of being made here, so that it happens while the menu
    // is being tracked.
    sarvo::test::MenuSteps() = {[thread] { PostThreadMessage(thread, RecordingApp::kMessage, 2, 0); }, [] {}};
    {
        sarvo::test::MenuStepTimer timer;
        TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.m_hWnd, nullptr);
    }
    // The step list is shared between tests, so it must not keep these steps.
    sarvo::test::MenuSteps().clear();

    PostThreadMessage(thread, RecordingApp::kMessage, 3, 0);
    // WM_QUIT comes out only after the messages already posted, so Run still shows number 3 to the
    // application before it ends.
    PostQuitMessage(0);
    EXPECT_EQ(app.Run(), 5) << "Run ends with ExitInstance's result";
    // Each loop showed its message once and in order; a loop that skipped PreTranslateMessage
    // would leave a gap.
    EXPECT_EQ(app.seen, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(CWinAppTest, WaitCursorsNestAndRestoreTheCursorBefore)
{
    CWinApp app("cursor");
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW), wait = LoadCursor(nullptr, IDC_WAIT);
    SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(GetCursor(), wait);
        {
            CWaitCursor inner;
            // Changes the cursor behind the wait cursor's back, so the next check passes only if
            // Restore really sets it again.
            SetCursor(arrow);
            inner.Restore();
            EXPECT_EQ(GetCursor(), wait);
        }
        EXPECT_EQ(GetCursor(), wait) << "the outer one still holds";
    }
    // Only the end of the outermost wait cursor brings back the arrow that was set before it.
    EXPECT_EQ(GetCursor(), arrow);
    app.EndWaitCursor();
    EXPECT_EQ(GetCursor(), arrow) << "an unmatched end changes nothing";
}

}  // namespace
