#pragma once
// The application object of the framework: its name, main window, command
// line, document templates and wait cursor. The one live application is
// AfxGetApp(); while it lives, its PreTranslateMessage sees every message a
// framework loop pumps (modal, menu and its own Run loop) before the windows'
// own pre-translation, thread messages included.

#include <string>
#include <vector>

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinStructs.h"
#include "platform/core/WinTypes.h"
#include "platform/framework/CCommandLineInfo.h"
#include "platform/framework/CDocManager.h"

class CWnd;

class CWinApp : public CObject {
public:
    // Without a name the application is named after its executable.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Pumps messages until WM_QUIT; then ExitInstance's result.
    virtual int Run();
    // The application's look at a message before its window does; TRUE swallows it.
    virtual BOOL PreTranslateMessage(MSG* msg);

    void SetAppName(const std::string& name);
    // The arguments after the program's name, as ParseCommandLine reads them.
    void SetCommandLine(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }
    const std::vector<std::string>& GetCommandLine() const { return m_arguments; }
    // Feeds every argument to info.ParseParam ("-x" as the switch "x"); after
    // an argument "--" every argument is plain.
    void ParseCommandLine(CCommandLineInfo& info) const;

    // The templates live in the document manager, made on first use.
    void AddDocTemplate(CDocTemplate* docTemplate);
    virtual BOOL OpenDocumentFile(LPCTSTR path);

    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    void RestoreWaitCursor() { DoWaitCursor(0); }
    // 1 shows the wait cursor, -1 takes one away, 0 shows it again while any is on.
    virtual void DoWaitCursor(int code);

    // The desktop's entries for the templates with a file type id and an
    // extension: a MIME type each and one desktop entry that runs this
    // executable with GetShellOpenArguments() and the file.
    void RegisterShellFileTypes(BOOL compatibility = FALSE);
    void UnregisterShellFileTypes();
    virtual std::vector<std::string> GetShellOpenArguments() const { return {}; }

    LPCTSTR m_pszAppName = "";
    CWnd* m_pMainWnd = nullptr;
    CDocManager* m_pDocManager = nullptr;  // owned; null until a template is added
    int m_nCmdShow = 1;

private:
    std::string m_appName;
    std::vector<std::string> m_arguments;
    int m_waitCount = 0;
    HCURSOR m_cursorBeforeWait = nullptr;
};

// The live application object, or null.
CWinApp* AfxGetApp();
