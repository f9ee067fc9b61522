#pragma once
// What an application was started to do, read from its arguments by
// CWinApp::ParseCommandLine: one shell command and the file it names.
// Switches start with "-" only ("/" starts a path) and are compared without
// case; a plain argument is the file.

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppAutomation, AppRegister, AppUnregister,
           FileNothing = -1 };

    // Called once per argument: param without its "-" when flag is TRUE;
    // last is TRUE for the final argument.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;  // -pt FILE PRINTER DRIVER PORT
    CString m_strDriverName;
    CString m_strPortName;
    BOOL m_bRunEmbedded = FALSE;   // -embedding
    BOOL m_bRunAutomated = FALSE;  // -automation
    BOOL m_bShowSplash = TRUE;

private:
    void ParsePlain(const char* param);
    int m_printToField = 0;  // the -pt field the next plain argument fills
};
