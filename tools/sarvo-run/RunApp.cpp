/*
 * Connects the command line and the scripts of a running application. The constructor stores the
 * application's arguments and installs a ScriptDocManager; OpenCommandLineFile later parses them,
 * and a file to open goes as an absolute path through that manager to the scripts' own
 * OpenDocumentFile function. The script side needs a running engine: without one,
 * DefineHostFunctions adds nothing and opening a file returns FALSE.
 */
#include "RunApp.h"

#include <cstdio>
#include <filesystem>

#include "platform/sys/Path.h"
#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "xul/ZyScriptEvent.h"

namespace sarvo::run {
namespace {

// Print(text, ...): the texts on one line of standard output.
bool Print(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string line;
    for (unsigned i = 0; i < args.length(); ++i) {
        std::string text;
        if (!ZyScriptArgs::ToUtf8(cx, args[i], &text))
            return true;
        // The separator goes before each text but the first, so Print("a", "b") writes "a b" and
        // Print() an empty line.
        line += (i ? " " : "") + text;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return true;
}

bool ScriptsDefine(const char* function)
{
    JSContext* cx = g_JavaScript && g_JavaScript->IsRunning() ? g_JavaScript->GetJsContext() : nullptr;
    if (!cx)
        return false;
    JS::RootedObject global(cx, g_JavaScript->GetGlobalObject());
    JS::RootedValue value(cx);
    bool found = false;
    // The lookup can run script code, such as a getter that throws; the exception is dropped so
    // that it does not surface in a later engine call.
    if (!JS_HasProperty(cx, global, function, &found) || !found || !JS_GetProperty(cx, global, function, &value)) {
        JS_ClearPendingException(cx);
        return false;
    }
    return value.isObject() && JS_ObjectIsFunction(&value.toObject());
}

}  // namespace

BOOL ScriptDocManager::OpenDocumentFile(LPCTSTR path)
{
    if (!path || !ScriptsDefine("OpenDocumentFile"))
        return FALSE;
    return ZyScriptEvent::OpenDocumentFile.Fire("OpenDocumentFile", path);
}

RunApp::RunApp(std::string appDir, std::string instanceName, std::vector<std::string> arguments)
    : m_appDir(std::move(appDir)), m_singleInstance(std::move(instanceName))
{
    SetAppName(sarvo::PathFileName(m_appDir));
    SetCommandLine(std::move(arguments));
    m_pDocManager = new ScriptDocManager;
}

std::vector<std::string> RunApp::GetShellOpenArguments() const
{
    std::vector<std::string> arguments{m_appDir};
    if (!m_singleInstance.empty())
        arguments.insert(arguments.end(), {"--single-instance", m_singleInstance});
    // Ending with "--" makes whatever follows land in the application's own arguments when
    // ParseArguments reads the line.
    arguments.push_back("--");
    return arguments;
}

void RunApp::OpenCommandLineFile()
{
    CCommandLineInfo info;
    ParseCommandLine(info);
    if (info.m_nShellCommand != CCommandLineInfo::FileOpen)
        return;
    std::error_code ec;
    // A relative name is taken against the current working directory: started in /home/u,
    // "./a.txt" becomes "/home/u/a.txt". If that fails, the name goes on as given.
    std::filesystem::path file = std::filesystem::absolute(sarvo::ToNativePath(info.m_strFileName.str()), ec);
    std::string path = ec ? info.m_strFileName.str() : file.lexically_normal().string();
    BeginWaitCursor();
    m_pDocManager->OpenDocumentFile(path.c_str());
    EndWaitCursor();
}

void RunApp::DefineHostFunctions()
{
    JSContext* cx = g_JavaScript && g_JavaScript->IsRunning() ? g_JavaScript->GetJsContext() : nullptr;
    if (!cx)
        return;
    JS::RootedObject global(cx, g_JavaScript->GetGlobalObject());
    if (!JS_DefineFunction(cx, global, "Print", &Print, 1, 0))
        JS_ClearPendingException(cx);
}

}  // namespace sarvo::run
