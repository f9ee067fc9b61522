// InitSarvo and DestorySarvo (declared in frame/Sarvo.h): the one place that
// sees every service, so it sits above them all.

#include <thread>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "frame/ZyAppPref.h"
#include "lang/CZyLanguage.h"
#include "platform/gfx/FontFaces.h"
#include "platform/sys/Registry.h"
#include "script/CJavaScript.h"

namespace {

// Between InitSarvo and DestorySarvo, and the thread that called InitSarvo.
bool g_live = false;
std::thread::id g_initThread;

// An application that returns from main without DestorySarvo would leave the
// engine running into the static destructors of the library and of its own
// runtime. The thread that called InitSarvo tears the services down as it
// ends instead: for the main thread that is as main returns, before any
// static destructor runs.
struct TearDownAtThreadEnd {
    ~TearDownAtThreadEnd()
    {
        if (g_live && std::this_thread::get_id() == g_initThread)
            DestorySarvo();
    }
};

}  // namespace

void InitSarvo()
{
    thread_local TearDownAtThreadEnd tearDown;
    (void)tearDown;
    g_live = true;
    g_initThread = std::this_thread::get_id();
    // fontconfig loads its configuration (which the first text needs) while
    // the engine starts: the engine touches neither fonts, the environment nor
    // the locale, so the two share nothing until the join.
    FontFaces::StartLoading();
    // The engine starts first; from here on the widgets reach it through the
    // link it installs (g_ScriptLink).
    g_JavaScript = &CJavaScript::LibraryHost();
    g_JavaScript->InitializeEngine();
    // Joined before the settings: the language table sets the locale.
    FontFaces::FinishLoading();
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
    // After DestorySarvo the preference file alone holds every value.
    sarvo::CloseRegistryDatabases();
    // Last: the engine takes its link away and keeps its host (g_JavaScript stays).
    if (g_JavaScript)
        g_JavaScript->DestoryEngine();
}
