/*
 * Implements the application object: its construction makes it the current application and hooks
 * it into message pre-translation, and Run then pumps messages until the loop ends. Command-line
 * arguments are passed on to a CCommandLineInfo, and documents to a manager created on demand. The
 * templates in that manager also supply the file types for desktop registration.
 */
#include "platform/framework/CWinApp.h"

#include <sstream>

#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/sys/DesktopFileTypes.h"
#include "platform/sys/Path.h"
#include "platform/sys/Process.h"

namespace {

CWinApp* g_app = nullptr;

// The hook is a plain function, so it reaches the object through g_app.
BOOL AppPreTranslate(MSG* msg) { return g_app ? g_app->PreTranslateMessage(msg) : FALSE; }

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    // Empty parts are dropped: ".a;;.b" gives two entries.
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

sarvo::DesktopApplication DesktopEntryOf(const CWinApp& app)
{
    sarvo::DesktopApplication entry;
    entry.name = app.m_pszAppName;
    entry.exec.push_back(sarvo::ExecutablePath());
    for (const std::string& argument : app.GetShellOpenArguments())
        entry.exec.push_back(argument);
    for (int i = 0; app.m_pDocManager && i < app.m_pDocManager->GetDocTemplateCount(); ++i) {
        CDocTemplate* t = app.m_pDocManager->GetDocTemplate(i);
        CString id, name, extensions;
        t->GetDocString(id, CDocTemplate::regFileTypeId);
        t->GetDocString(name, CDocTemplate::regFileTypeName);
        t->GetDocString(extensions, CDocTemplate::filterExt);
        entry.types.push_back({id.str(), name.str(), Split(extensions.str(), ';')});
    }
    return entry;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR appName)
{
    SetAppName(appName && *appName ? appName : sarvo::PathFileName(sarvo::ExecutablePath()));
    g_app = this;
    sarvo::SetPreTranslateHook(&AppPreTranslate);
}

CWinApp::~CWinApp()
{
    // Only the current application clears the hook; if another was constructed later, that one
    // stays installed.
    if (g_app == this) {
        g_app = nullptr;
        sarvo::SetPreTranslateHook(nullptr);
    }
    delete m_pDocManager;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run()
{
    MSG msg;
    // A zero from GetMessage ends the loop, and the exit code comes from ExitInstance, not from
    // the message.
    while (::GetMessage(&msg, nullptr, 0, 0)) {
        // A message consumed by pre-translation is neither translated nor dispatched.
        if (!sarvo::PreTranslateThreadMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    return ExitInstance();
}

// The windows' own pre-translation follows in every loop.
BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

void CWinApp::SetAppName(const std::string& name)
{
    m_appName = name;
    // The pointer refers to m_appName's buffer, which an assignment may reallocate, so it must be
    // taken again after each change.
    m_pszAppName = m_appName.c_str();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    bool switches = true;
    for (size_t i = 0; i < m_arguments.size(); ++i) {
        const std::string& a = m_arguments[i];
        if (switches && a == "--") {  // what follows is plain, "-p" a file named so
            switches = false;
            continue;
        }
        // A lone "-" counts as plain, while "-pt" arrives as "pt" with the flag set.
        bool flag = switches && a.size() > 1 && a[0] == '-';
        info.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, i + 1 == m_arguments.size());
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    // Until the first template is added the manager stays null, which the other users of it check
    // for.
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(docTemplate);
}

BOOL CWinApp::OpenDocumentFile(LPCTSTR path) { return m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : FALSE; }

void CWinApp::DoWaitCursor(int code)
{
    // Codes 1, 1, -1, -1 take the count through 1, 2, 1, 0: the old cursor is saved at the first
    // and put back at the last. A surplus negative code is ignored, and zero shows the wait cursor
    // again without changing the count.
    if (code > 0 && m_waitCount++ == 0)
        m_cursorBeforeWait = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    else if (code < 0 && m_waitCount > 0 && --m_waitCount == 0)
        ::SetCursor(m_cursorBeforeWait);
    else if (code == 0 && m_waitCount > 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

void CWinApp::RegisterShellFileTypes(BOOL) { sarvo::RegisterDesktopFileTypes(DesktopEntryOf(*this)); }

void CWinApp::UnregisterShellFileTypes() { sarvo::UnregisterDesktopFileTypes(m_pszAppName); }

CWinApp* AfxGetApp() { return g_app; }
