/*
 * Builds the shell command and its file from arguments handed over one at a time. State carries
 * over between calls: a switch sets the command, which decides how later plain arguments are
 * stored.
 */
#include "platform/framework/CCommandLineInfo.h"

#include <strings.h>


void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last)
{
    (void)last;
    if (!param)
        return;
    if (!flag) {
        ParsePlain(param);
        return;
    }
    struct Switch {
        const char* name;
        int command;
    };
    static const Switch kSwitches[] = {
        {"p", FilePrint},          {"pt", FilePrintTo},         {"dde", FileDDE},
        {"automation", AppAutomation}, {"embedding", FileNothing}, {"register", AppRegister},
        {"regserver", AppRegister},   {"unregister", AppUnregister}, {"unregserver", AppUnregister},
    };
    // A switch that matches no entry changes nothing.
    for (const Switch& s : kSwitches) {
        if (strcasecmp(param, s.name) != 0)
            continue;
        // A later switch replaces the command of an earlier one.
        m_nShellCommand = s.command;
        m_printToField = 0;
        if (s.command == AppAutomation)
            m_bRunAutomated = TRUE;
        if (strcasecmp(param, "embedding") == 0)
            m_bRunEmbedded = TRUE;
        if (s.command == AppAutomation || s.command == FileNothing || s.command == FileDDE)
            m_bShowSplash = FALSE;
        return;
    }
}

void CCommandLineInfo::ParsePlain(const char* param)
{
    if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
        // Only the default command turns into opening, so "-p a.txt" still prints.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
        return;
    }
    if (m_nShellCommand != FilePrintTo)
        return;
    CString* fields[] = {&m_strPrinterName, &m_strDriverName, &m_strPortName};
    // After "-pt a.txt P D O", P, D and O land in printer, driver and port; a further argument is
    // dropped.
    if (m_printToField < 3)
        *fields[m_printToField++] = param;
}
