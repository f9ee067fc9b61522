/*
 * Defines the shared service pointers, all null until something assigns them.
 */
#include "frame/Sarvo.h"

CJavaScript* g_JavaScript = nullptr;
CZySetting* g_Setting = nullptr;
CZyLanguage* g_Language = nullptr;
ZyAppPref* g_Pref = nullptr;
UCss* g_SkinCss = nullptr;
