// InitSarvo and DestorySarvo (declared in frame/Sarvo.h): the one place that
// sees every service, so it sits above them all.

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "frame/ZyAppPref.h"
#include "lang/CZyLanguage.h"
#include "script/CJavaScript.h"

void InitSarvo()
{
    // The engine starts first; from here on the widgets reach it through the
    // link it installs (g_ScriptLink).
    g_JavaScript = &CJavaScript::LibraryHost();
    g_JavaScript->InitializeEngine();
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
    // Last: the engine takes its link away and keeps its host (g_JavaScript stays).
    if (g_JavaScript)
        g_JavaScript->DestoryEngine();
}
