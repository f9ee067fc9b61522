/*
 * Claims a name for the process at start-up and, when another process holds it, passes a new-file
 * or open-file request to that process. The sender packs the file name into a global atom, whose
 * text then goes through the instance channel. The holder meets the request as a registered
 * message in PreTranslateMessage and opens the file or raises its window. Both sides derive the
 * message number from the instance name, so the name must be the same in both. The remaining code
 * writes or removes the shell's open keys for the document templates.
 */
#include "app/CWinAppEx.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/sys/Atoms.h"
#include "platform/sys/InstanceChannel.h"
#include "platform/sys/Path.h"
#include "platform/sys/Registry.h"

CWinAppEx::CWinAppEx(LPCTSTR) : CWinApp(nullptr) {}

BOOL CWinAppEx::InitInstance(LPCTSTR instanceName)
{
    if (!instanceName)
        return CWinApp::InitInstance();
    m_instanceName = instanceName;
    // Registering the same text again yields the same number, so FindAnotherInstance claims the
    // name with the number that PreTranslateMessage compares against.
    m_uMsgCheckInst = ::RegisterWindowMessage(instanceName);
    if (FindAnotherInstance(instanceName)) {
        CCommandLineInfo info;
        ParseCommandLine(info);
        if (info.m_nShellCommand == CCommandLineInfo::FileNew || info.m_nShellCommand == CCommandLineInfo::FileOpen) {
            if (HandOver(info))
                return FALSE;
            // Nobody took it: the holder may have died meanwhile, leaving the name to us.
            if (FindAnotherInstance(instanceName))
                std::fprintf(stderr, "sarvo: instance \"%s\": the running instance does not answer; starting "
                                     "another\n", instanceName);
        }
    }
    return CWinApp::InitInstance();
}

BOOL CWinAppEx::HandOver(const CCommandLineInfo& info)
{
    // An atom of 0 stands for a request without a file, as a new-file command sends it.
    ATOM atom = 0;
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen) {
        std::string file = sarvo::ToNativePath(info.m_strFileName.str());
        std::error_code ec;
        // The holder may run in a different current directory, where a relative name would point
        // elsewhere. If the path cannot be resolved, the name goes as given.
        std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        if (!ec)
            file = absolute.lexically_normal().string();
        atom = ::GlobalAddAtom(file.c_str());
        if (!atom)
            return FALSE;
    }
    // PostInstanceMessage reads the atom's text before it returns, so the atom can be deleted
    // straight afterwards, sent or not.
    BOOL sent = PostInstanceMessage(atom, 0);
    if (atom)
        ::GlobalDeleteAtom(atom);
    return sent;
}

BOOL CWinAppEx::FindAnotherInstance(LPCTSTR instanceName)
{
    if (!instanceName)
        return FALSE;
    UINT message = ::RegisterWindowMessage(instanceName);
    return sarvo::ClaimInstance(instanceName, message, ::GetCurrentMessageThreadId()) == sarvo::InstanceClaim::Taken;
}

BOOL CWinAppEx::PostInstanceMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_instanceName.empty())
        return FALSE;
    std::string file;
    if (wParam) {
        // An atom without text fails here; sent on, it would look like a request without a file.
        file = sarvo::GlobalAtomText(static_cast<ATOM>(wParam));
        if (file.empty())
            return FALSE;
    }
    return sarvo::SendToInstance(m_instanceName, file, lParam);
}

BOOL CWinAppEx::PreTranslateMessage(MSG* msg)
{
    // Without a registered name the number is 0, which would otherwise match WM_NULL.
    if (msg && m_uMsgCheckInst && msg->message == m_uMsgCheckInst)
        return OnAnotherInstanceMessage(msg);
    return CWinApp::PreTranslateMessage(msg);
}

BOOL CWinAppEx::OnAnotherInstanceMessage(MSG* msg)
{
    std::string file;
    if (msg->wParam) {
        auto atom = static_cast<ATOM>(msg->wParam);
        file = sarvo::GlobalAtomText(atom);
        ::GlobalDeleteAtom(atom);
    }
    if (!file.empty() && m_pDocManager) {
        BeginWaitCursor();
        m_pDocManager->OpenDocumentFile(file.c_str());
        EndWaitCursor();
        return TRUE;
    }
    HWND main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    if (!::IsWindow(main))
        return TRUE;
    // With a dialog open this is the dialog, otherwise the main window itself.
    HWND popup = ::GetLastActivePopup(main);
    ::BringWindowToTop(popup);
    if (!::IsWindowVisible(main))
        ::ShowWindow(main, SW_SHOWNORMAL);
    else if (::IsIconic(main))
        ::ShowWindow(main, SW_RESTORE);
    ::BringWindowToTop(popup);
    ::SetForegroundWindow(popup);
    return TRUE;
}

BOOL CWinAppEx::EnableTokenPrivilege(LPCTSTR, BOOL) { return FALSE; }

void CWinAppEx::RegisterShellFileTypes(BOOL compatibility) { RegisterShellFileTypesEx(compatibility, TRUE); }

void CWinAppEx::UnregisterShellFileTypes() { RegisterShellFileTypesEx(FALSE, FALSE); }

void CWinAppEx::RegisterShellFileTypesEx(BOOL compatibility, BOOL registering)
{
    // The framework's own keys are written before the additions below; removal runs in the
    // opposite order.
    if (registering)
        CWinApp::RegisterShellFileTypes(compatibility);
    for (int i = 0; m_pDocManager && i < m_pDocManager->GetDocTemplateCount(); ++i) {
        CString typeId, title;
        CDocTemplate* t = m_pDocManager->GetDocTemplate(i);
        if (!t->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty() ||
            !t->GetDocString(title, CDocTemplate::windowTitle) || title.IsEmpty())
            continue;
        std::string key = typeId.str() + "\\shell\\open\\ddeexec";
        if (!registering) {
            ::RegDeleteTree(HKEY_CLASSES_ROOT, key.c_str());
            continue;
        }
        // The length passed below leaves out the terminating null: 12 of the 13 bytes.
        static const char kOpen[] = "[open(\"%1\")]";
        if (::RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, kOpen, sizeof kOpen - 1) != ERROR_SUCCESS)
            continue;
        std::string application = key + "\\Application";
        ::RegSetValue(HKEY_CLASSES_ROOT, application.c_str(), REG_SZ, m_pszAppName,
                      static_cast<DWORD>(std::strlen(m_pszAppName)));
        ::RegFlushKey(HKEY_CLASSES_ROOT);
    }
    if (!registering)
        CWinApp::UnregisterShellFileTypes();
}
