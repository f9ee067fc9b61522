#pragma once
// sarvo-run's application object: the application's command line (the
// arguments after "--"), one running instance per name with
// --single-instance, and documents opened through the scripts' global
// function "OpenDocumentFile".

#include <string>
#include <vector>

#include "app/CWinAppEx.h"

namespace sarvo::run {

// Calls the scripts' OpenDocumentFile([3, null, path]) when they define one.
class ScriptDocManager : public CDocManager {
public:
    BOOL OpenDocumentFile(LPCTSTR path) override;
};

class RunApp : public CWinAppEx {
public:
    RunApp(std::string appDir, std::string instanceName, std::vector<std::string> arguments);

    // The application directory, then "--single-instance NAME" when it runs so, then "--".
    std::vector<std::string> GetShellOpenArguments() const override;

    // Opens the file the command line names (an open command), made absolute.
    void OpenCommandLineFile();

    // The host's own script functions (Print) on the engine's global object.
    static void DefineHostFunctions();

private:
    std::string m_appDir;
    std::string m_singleInstance;
};

}  // namespace sarvo::run
