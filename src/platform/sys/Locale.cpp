/*
 * Keeps one locale identifier per thread, 0x0409 until set, and stores whatever it is given.
 */
#include "platform/sys/Locale.h"

namespace {
thread_local LCID t_threadLocale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
}

BOOL SetThreadLocale(LCID locale)
{
    t_threadLocale = locale;
    return TRUE;
}

LCID GetThreadLocale() { return t_threadLocale; }
