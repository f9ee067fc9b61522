/*
 * Loads a control library from disk and passes the engine's requests on to the functions in its
 * operation table. preCreateControl has to run first: it fetches the entry point and registers the
 * library's element names, after which MakeWidget creates widgets for them. Until that succeeds
 * Ops returns null, so the other calls do nothing and return their default result.
 */
#include "xul/CZyLibrary.h"

#include <cstdio>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/LastError.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Module.h"
#include "platform/sys/Path.h"
#include "xul/CZyXul2.h"
#include "xul/ZyScriptLink.h"

namespace {
// What a library gets of the engine: its context and global object, or nulls without one.
JSContext* ScriptContext() { return g_ScriptLink ? g_ScriptLink->Context() : nullptr; }
JSObject* ScriptGlobal() { return g_ScriptLink ? g_ScriptLink->Global() : nullptr; }
}  // namespace

CZyLibrary::CZyLibrary(const char* file) : path(file ? file : "") {}

CZyLibrary::~CZyLibrary()
{
    // No name may resolve to a handle that is gone.
    CZyXul2::UnregisterLibrary(this);
    // Ops is null after a failed load, so ExitScript is skipped then.
    if (DevOps* ops = Ops(); ops && ops->ExitScript)
        ops->ExitScript(nullptr, ScriptContext(), ScriptGlobal());
}

DevOps* CZyLibrary::Ops() { return getdevops ? getdevops() : nullptr; }

int CZyLibrary::preCreateControl()
{
    std::string file = path;
    if (!sarvo::IsAbsolutePath(path))
        file = sarvo::JoinPath(g_Setting ? g_Setting->getExePath() : std::string(), path);
    file = sarvo::ToNativePath(file);

    module = LoadLibraryEx(file.c_str(), nullptr, 0);
    if (!module)
        module = LoadLibraryEx(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        char text[1024];
        // The code shown is that of the second load attempt.
        std::snprintf(text, sizeof text, "%s %d %s", "Miss Dll,Error Code=", static_cast<int>(GetLastError()),
                      path.c_str());
        MessageBox(nullptr, text, "Confirm", MB_OKCANCEL);
        return 0;
    }

    getdevops = reinterpret_cast<GetDevOpsFunc>(reinterpret_cast<void*>(GetProcAddress(module, "getdevops")));
    if (!getdevops) {
        MessageBox(nullptr, "No entry point", "Confirm", MB_OKCANCEL);
        FreeLibrary(module);
        // With module and getdevops both null, the object counts as not loaded.
        module = nullptr;
        return 0;
    }

    DevOps* ops = Ops();
    int count = ops && ops->GetControlCount ? ops->GetControlCount() : 0;
    // A count of 3 asks for indexes 0 to 2 and registers each name for this object; zero or less
    // registers nothing.
    if (count >= 1 && (ops = Ops()) && ops->GetControlName)
        for (int i = 0; i < count; ++i)
            CZyXul2::RegisterControl(ops->GetControlName(i), this);
    return 1;
}

int CZyLibrary::CreateScriptObject()
{
    DevOps* ops = Ops();
    // Having no InitScript counts as success, so a result of 0 means that InitScript itself
    // returned false.
    if (!ops || !ops->InitScript)
        return 1;
    return ops->InitScript(nullptr, ScriptContext(), ScriptGlobal()) ? 1 : 0;
}

int CZyLibrary::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    if (DevOps* ops = Ops(); ops && ops->LoadSkin)
        ops->LoadSkin(reloadSkinImages, skinnedDraw);
    return 0;
}

int CZyLibrary::RefreshLanguage()
{
    if (DevOps* ops = Ops(); ops && ops->RefreshLanguage)
        ops->RefreshLanguage();
    return 0;
}

CZyWidget* CZyLibrary::MakeWidget(const char* name)
{
    DevOps* ops = Ops();
    return ops && ops->CreateControl ? ops->CreateControl(name) : nullptr;
}
