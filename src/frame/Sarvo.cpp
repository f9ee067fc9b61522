#include "frame/Sarvo.h"

#include "frame/CZySetting.h"
#include "frame/ZyAppPref.h"
#include "lang/CZyLanguage.h"
#include "platform/sys/Registry.h"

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
}  // namespace

namespace sarvo {
void SetScriptEngineHooks(const ScriptEngineHooks& hooks) { Hooks() = hooks; }
ScriptEngineHooks GetScriptEngineHooks() { return Hooks(); }
}  // namespace sarvo

void InitSarvo()
{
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
    delete g_Setting;
    g_Setting = nullptr;
    delete g_Language;
    g_Language = nullptr;
    delete g_Pref;
    g_Pref = nullptr;
    // After DestorySarvo the preference file alone holds every value.
    sarvo::CloseRegistryDatabases();
    const sarvo::ScriptEngineHooks& hooks = Hooks();
    if (g_JavaScript && hooks.shutdown)
        hooks.shutdown(g_JavaScript);
}
