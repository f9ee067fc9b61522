#pragma once
// Thread locale identifiers. Nothing on Linux consumes them; the value set is
// kept per thread so it can be read back.

#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

typedef DWORD LCID;
typedef WORD LANGID;

#define MAKELANGID(p, s) ((WORD)((((WORD)(s)) << 10) | (WORD)(p)))
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)
#define MAKELCID(lgid, srtid) ((DWORD)((((DWORD)((WORD)(srtid))) << 16) | ((DWORD)((WORD)(lgid)))))
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))
#define SORTIDFROMLCID(lcid) ((WORD)((((DWORD)(lcid)) >> 16) & 0xf))

#define SORT_DEFAULT 0x0
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01

// Stores the identifier for the calling thread; always succeeds.
BOOL SetThreadLocale(LCID locale);
// The calling thread's identifier: English (United States) until set.
LCID GetThreadLocale();

namespace sarvo {

// The plain English name of a language by its ISO 639 code ("es": "Spanish",
// "pt": "Portuguese"), for every language the C library has a locale for;
// "" for any other code.
std::string LanguageEnglishName(std::string_view code);
// The English name of a country by its ISO 3166 code ("BR": "Brazil"), for
// every territory of the C library's locales; "" for any other code.
std::string CountryEnglishName(std::string_view code);
// Those names for the user's locale as the environment gives it (LC_ALL,
// LC_IDENTIFICATION, LANG, the first one set); "" for C, POSIX and unknown codes.
std::string UserLanguageName();
std::string UserCountryName();

}  // namespace sarvo
