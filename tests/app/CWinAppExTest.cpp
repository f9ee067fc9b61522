/*
 * Checks what CWinAppEx does with the desktop and with a second program instance: registering
 * document types, starting without an instance name, and handling the message another instance
 * sends. The fixture installs the headless backend and points the user's data directory at a
 * scratch directory, where the tests read back the files that registration wrote. Small parsers
 * undo the desktop entry's escaping so results can be compared as plain arguments. A test
 * application and document manager supply the open arguments and record which paths get opened.
 */
#include "app/CWinAppEx.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/sys/Atoms.h"
#include "platform/sys/Process.h"
#include "platform/sys/Registry.h"

#include "../support/ScratchDir.h"

namespace fs = std::filesystem;
using sarvo::test::ScratchDir;

namespace {

class OpeningManager : public CDocManager {
public:
    BOOL OpenDocumentFile(LPCTSTR path) override
    {
        opened.push_back(path);
        // The cursor has to be sampled during the call, because it is restored by the time the
        // caller can look.
        waitCursorOn = GetCursor() == LoadCursor(nullptr, IDC_WAIT);
        return TRUE;
    }
    std::vector<std::string> opened;
    bool waitCursorOn = false;
};

class TestApp : public CWinAppEx {
public:
    TestApp() : CWinAppEx("unused") {}
    std::vector<std::string> GetShellOpenArguments() const override { return arguments; }
    std::vector<std::string> arguments;
};

// The arguments of a desktop entry's Exec value, undoing its string escapes
// and then its quoting, as a desktop would.
std::vector<std::string> ParseExec(const std::string& value)
{
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            char c = value[++i];
            // Any other escaped character stands for itself, so a doubled backslash becomes one.
            // This pass must come first: a file's \\$ becomes \$ here, and the quoting pass below
            // turns that into $.
            unescaped += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            unescaped += value[i];
        }
    }
    std::vector<std::string> arguments;
    std::string current;
    // started tells an empty quoted argument, which counts, from a run of spaces, which does not.
    bool inQuotes = false, started = false;
    for (size_t i = 0; i < unescaped.size(); ++i) {
        char c = unescaped[i];
        if (inQuotes) {
            // A backslash escapes the next character only inside quotes; outside them it is an
            // ordinary character.
            if (c == '\\' && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == '"')
                inQuotes = false;
            else
                current += c;
        } else if (c == '"') {
            inQuotes = started = true;
        } else if (c == ' ') {
            if (started)
                arguments.push_back(current);
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    // The last argument has no space after it to end it.
    if (started)
        arguments.push_back(current);
    // Field codes are expanded after the quoting is undone.
    for (std::string& a : arguments)
        for (size_t at = a.find("%%"); at != std::string::npos; at = a.find("%%", at + 1))
            a.erase(at, 1);
    // Each doubled percent sign is now a single one, so "100%%" reads "100%", while a lone field
    // code such as %f is left for the comparison.
    return arguments;
}

std::string EntryValue(const std::string& entry, const std::string& key)
{
    // The leading newline ties the match to the start of a line, so "Name" cannot match inside
    // "GenericName=". The offset of 2 skips that newline and the '='. A last line without a
    // newline also works, since substr stops at the end of the text.
    size_t at = entry.find("\n" + key + "=");
    if (at == std::string::npos)
        return "<missing>";
    at += key.size() + 2;
    return entry.substr(at, entry.find('\n', at) - at);
}

std::string UnnamedValue(const std::string& key)
{
    char data[256] = {};
    // The size goes in as the room in the buffer and comes back as the length of the value.
    LONG size = sizeof data;
    return RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), data, &size) == ERROR_SUCCESS ? data : "<missing>";
}

bool Installed(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        // When no colon is left, find gives npos and min turns it into the end of the text. With
        // "/bin:/usr/bin" the ends are 4 and 13, and the next start, 14, is past the size and ends
        // the loop.
        size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

class CWinAppExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sarvo::headless::Install();
        // Registration writes under XDG_DATA_HOME, so this must be set before a test runs or it
        // would change the real user's desktop files.
        setenv("XDG_DATA_HOME", scratch.Path("data").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_DATA_HOME"); }
    ScratchDir scratch{"appex"};
};

TEST_F(CWinAppExTest, RegistersDesktopTypesAndShellKeysAndUnregistersAll)
{
    TestApp app;
    app.SetAppName("Sarvo Notes");
    // Holds a space, both kinds of quote, a dollar sign, backquotes, a percent sign and a
    // backslash, each of which could be altered on the way through the Exec line.
    const std::string dir = "/opt/my apps/it's \"$HOME\" `x` 100% back\\slash";
    app.arguments = {dir, "--"};
    // The template string has seven parts split by newlines: window title, document name, new-file
    // name, filter name, filter extensions, file type id and file type name. This one lists two
    // extensions, and its type name needs escaping in XML.
    app.AddDocTemplate(new CDocTemplate("Notes\nNote\nNew\nNotes (*.note)\n.note;.nt\nSarvo.Note\nSarvo & <note>"));
    app.AddDocTemplate(new CDocTemplate("\nUntitled\n\n\n.x\nSarvo.NoTitle\nNo title"));
    app.AddDocTemplate(new CDocTemplate("Plain\n\n\n\n\n\n"));
    app.RegisterShellFileTypes(FALSE);

    const std::string data = scratch.Path("data");
    const std::string entry = ScratchDir::Read(data + "/applications/Sarvo_Notes.desktop");
    EXPECT_EQ(EntryValue(entry, "Type"), "Application");
    EXPECT_EQ(EntryValue(entry, "Name"), "Sarvo Notes");
    // Each MIME type is the file type id in lower case after "application/x-". The template
    // without a window title still gets one, and the one without an id gets none.
    EXPECT_EQ(EntryValue(entry, "MimeType"), "application/x-sarvo.note;application/x-sarvo.notitle;");
    // Arguments from the application stand between the program path and %f, where the desktop puts
    // the file to open.
    EXPECT_EQ(ParseExec(EntryValue(entry, "Exec")),
              (std::vector<std::string>{sarvo::ExecutablePath(), dir, "--", "%f"}));

    const std::string package = ScratchDir::Read(data + "/mime/packages/Sarvo_Notes.xml");
    EXPECT_NE(package.find("<mime-type type=\"application/x-sarvo.note\">\n"
                           "    <comment>Sarvo &amp; &lt;note&gt;</comment>\n"
                           "    <glob pattern=\"*.note\"/>\n"
                           "    <glob pattern=\"*.nt\"/>\n"
                           "  </mime-type>"),
              std::string::npos)
        << package;
    // The databases are built by separate tools, so their results are checked only where the tool
    // is on the PATH.
    if (Installed("update-mime-database"))
        EXPECT_TRUE(fs::exists(data + "/mime/application/x-sarvo.note.xml")) << "the MIME database was updated";
    if (Installed("update-desktop-database"))
        EXPECT_NE(ScratchDir::Read(data + "/applications/mimeinfo.cache").find("application/x-sarvo.note=Sarvo_Notes"),
                  std::string::npos);

    // The shell keys do need a window title, unlike the MIME types, so the second template has
    // none.
    EXPECT_EQ(UnnamedValue("Sarvo.Note\\shell\\open\\ddeexec"), "[open(\"%1\")]");
    EXPECT_EQ(UnnamedValue("Sarvo.Note\\shell\\open\\ddeexec\\Application"), "Sarvo Notes");
    EXPECT_EQ(UnnamedValue("Sarvo.NoTitle\\shell\\open\\ddeexec"), "<missing>") << "no window title: skipped";

    app.UnregisterShellFileTypes();
    EXPECT_FALSE(fs::exists(data + "/applications/Sarvo_Notes.desktop"));
    EXPECT_FALSE(fs::exists(data + "/mime/packages/Sarvo_Notes.xml"));
    EXPECT_FALSE(fs::exists(data + "/mime/application/x-sarvo.note.xml"));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Sarvo.Note\\shell\\open\\ddeexec", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Sarvo.Note\\shell\\open", 0, KEY_READ, &key), ERROR_SUCCESS)
        << "only the ddeexec key goes";
    RegCloseKey(key);
}

TEST_F(CWinAppExTest, WithoutANameItIsTheFrameworksStartAndHasNoPrivileges)
{
    // An instance claim would show up as "sarvo" in the runtime directory, so that directory is
    // moved to the scratch one to make its absence meaningful.
    setenv("XDG_RUNTIME_DIR", scratch.path().c_str(), 1);
    TestApp app;
    EXPECT_TRUE(app.InitInstance(nullptr));
    EXPECT_EQ(app.GetInstanceMessage(), 0u);
    EXPECT_FALSE(fs::exists(scratch.Path("sarvo"))) << "no instance was claimed";
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(app.EnableTokenPrivilege("SeTcbPrivilege", TRUE));
}

TEST_F(CWinAppExTest, AHandedOverFileOpensUnderTheWaitCursorAndOtherwiseTheWindowComesBack)
{
    TestApp app;
    auto* manager = new OpeningManager;
    app.m_pDocManager = manager;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 200),
                              nullptr, 0));
    // It overlaps the main window and is activated later, so the main window has to be raised to
    // end up on top.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, CRect(50, 50, 300, 300),
                               nullptr, 0));
    app.m_pMainWnd = &main;
    UINT message = RegisterWindowMessage("appex-test");

    // The path travels as a global atom in wParam, and the receiver deletes the atom once it has
    // the text. The handler is called directly, without a message loop.
    MSG msg{nullptr, message, GlobalAddAtom("/docs/a b.txt"), 0};
    EXPECT_TRUE(app.OnAnotherInstanceMessage(&msg));
    EXPECT_EQ(manager->opened, (std::vector<std::string>{"/docs/a b.txt"}));
    EXPECT_TRUE(manager->waitCursorOn);
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    EXPECT_EQ(GlobalFindAtom("/docs/a b.txt"), 0) << "the atom is deleted";

    main.ShowWindow(SW_MINIMIZE);
    other.SetActiveWindow();
    // Without this check the later one could pass with a window that was never minimized.
    ASSERT_TRUE(IsIconic(main.m_hWnd));
    // No atom means no file to open, only a request to bring the main window back.
    msg.wParam = 0;
    EXPECT_TRUE(app.OnAnotherInstanceMessage(&msg));
    EXPECT_FALSE(IsIconic(main.m_hWnd));
    EXPECT_EQ(GetForegroundWindow(), main.m_hWnd);
    EXPECT_EQ(GetTopWindow(nullptr), main.m_hWnd);
    EXPECT_TRUE(sarvo::headless::IsShownOnDisplay(main.m_hWnd));

    main.ShowWindow(SW_HIDE);
    EXPECT_TRUE(app.OnAnotherInstanceMessage(&msg));
    EXPECT_TRUE(IsWindowVisible(main.m_hWnd)) << "a hidden main window is shown";
    // Still the one path from the first message, so neither request without a file opened
    // anything.
    EXPECT_EQ(manager->opened.size(), 1u);
    other.DestroyWindow();
    main.DestroyWindow();
}

}  // namespace
