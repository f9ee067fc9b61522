#pragma once
// An application object with one running instance per name: a second start
// hands its new-file or open-file request to the first and ends. It also
// keeps the shell's "open" keys of its document types in the registry.

#include <string>

#include "platform/core/WinStructs.h"
#include "platform/framework/CWinApp.h"

class CWinAppEx : public CWinApp {
protected:
    // The argument is not used: the application is named as the framework names it.
    explicit CWinAppEx(LPCTSTR unused = nullptr);

public:
    using CWinApp::InitInstance;
    // Null: the framework's InitInstance. Otherwise, when another process
    // holds the name, new-file and open-file requests (the file made
    // absolute) are handed to it and 0 is returned; any other command, or a
    // hand-over nobody took, starts this instance normally.
    virtual BOOL InitInstance(LPCTSTR instanceName);
    // The instance message goes to OnAnotherInstanceMessage.
    BOOL PreTranslateMessage(MSG* msg) override;
    // A handed-over file opens through the document manager under the wait
    // cursor; without one, the main window comes to the front (shown, or
    // restored when minimized). Always TRUE.
    virtual BOOL OnAnotherInstanceMessage(MSG* msg);
    // Sends the atom's text (when wParam is an atom) and lParam to the
    // holder of the instance name; nonzero when it took them.
    BOOL PostInstanceMessage(WPARAM wParam, LPARAM lParam);
    // Linux has no token privileges: 0, nothing changes.
    BOOL EnableTokenPrivilege(LPCTSTR privilege, BOOL enable);
    void RegisterShellFileTypes(BOOL compatibility = FALSE);
    void UnregisterShellFileTypes();

    UINT GetInstanceMessage() const { return m_uMsgCheckInst; }

protected:
    // Nonzero when another process holds the name; 0 when this one does now,
    // or when the lock cannot be made (then this instance runs on its own).
    BOOL FindAnotherInstance(LPCTSTR instanceName);
    void RegisterShellFileTypesEx(BOOL compatibility, BOOL registering);

    UINT m_uMsgCheckInst = 0;

private:
    BOOL HandOver(const CCommandLineInfo& info);
    std::string m_instanceName;
};
