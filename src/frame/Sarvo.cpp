#include "frame/Sarvo.h"

#include <cstdlib>
#include <thread>

#include "frame/CZySetting.h"
#include "frame/ZyAppPref.h"
#include "lang/CZyLanguage.h"

CJavaScript* g_JavaScript = nullptr;
CZySetting* g_Setting = nullptr;
CZyLanguage* g_Language = nullptr;
ZyAppPref* g_Pref = nullptr;
UCss* g_SkinCss = nullptr;

namespace {
sarvo::ScriptEngineHooks& Hooks()
{
    static sarvo::ScriptEngineHooks hooks;
    return hooks;
}

// Between InitSarvo and DestorySarvo, and the thread that called InitSarvo.
bool g_live = false;
std::thread::id g_initThread;

// An application that returns from main without DestorySarvo would leave the
// engine running into the static destructors of its own runtime: the services
// are torn down here instead, after main and before those destructors (the
// handler is registered after them, so it runs first). Only on the thread
// that started them: the engine belongs to it.
void TearDownAtExit()
{
    if (g_live && std::this_thread::get_id() == g_initThread)
        DestorySarvo();
}
}  // namespace

namespace sarvo {
void SetScriptEngineHooks(const ScriptEngineHooks& hooks) { Hooks() = hooks; }
ScriptEngineHooks GetScriptEngineHooks() { return Hooks(); }
}  // namespace sarvo

void InitSarvo()
{
    static const bool registered = std::atexit(TearDownAtExit) == 0;
    (void)registered;
    g_live = true;
    g_initThread = std::this_thread::get_id();
    const sarvo::ScriptEngineHooks& hooks = Hooks();
    if (hooks.host)
        g_JavaScript = hooks.host();
    if (g_JavaScript && hooks.initialize)
        hooks.initialize(g_JavaScript);
    // The language table reads the settings, so they come first.
    g_Setting = new CZySetting;
    g_Language = new CZyLanguage;
    g_Pref = new ZyAppPref;
}

void DestorySarvo()
{
    g_live = false;
    delete g_Setting;
    g_Setting = nullptr;
    delete g_Language;
    g_Language = nullptr;
    delete g_Pref;
    g_Pref = nullptr;
    const sarvo::ScriptEngineHooks& hooks = Hooks();
    if (g_JavaScript && hooks.shutdown)
        hooks.shutdown(g_JavaScript);
}
