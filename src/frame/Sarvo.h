#pragma once
// The library's process-wide services and their lifetime. InitSarvo makes
// them (script engine, settings, language table, preferences store, in that
// order); DestorySarvo deletes settings, language table and preferences store,
// closes the preference database (its file then holds every value) and then
// shuts the engine down. g_SkinCss belongs to the document root's LoadSkin
// and is left alone by both. The two are defined in lifetime/Lifetime.cpp,
// above every service they start. Without a DestorySarvo, the thread that
// called InitSarvo calls it as it ends: when main returns (or calls exit),
// before any static destructor runs.

class CJavaScript;
class CZySetting;
class CZyLanguage;
class ZyAppPref;
class UCss;

extern CJavaScript* g_JavaScript;
extern CZySetting* g_Setting;
extern CZyLanguage* g_Language;
extern ZyAppPref* g_Pref;
extern UCss* g_SkinCss;

void InitSarvo();
void DestorySarvo();
