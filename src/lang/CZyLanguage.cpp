/*
 * Looks up texts and numbers in the current language's INI file and switches between the languages
 * found in one directory. Each lookup asks FilePath for the file, so changing the language,
 * directory or extension redirects the next one. Keys without text go to LanguageMisses under that
 * file's path and are flushed on a switch and on destruction.
 */
#include "lang/CZyLanguage.h"

#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/LanguageMisses.h"
#include "platform/sys/CFileFind.h"
#include "platform/sys/Locale.h"
#include "platform/sys/Path.h"
#include "platform/sys/Profile.h"

namespace {
// Longer values are cut to 1023 characters plus the terminator.
constexpr DWORD kValueBuffer = 1024;
}

CZyLanguage::CZyLanguage()
{
    if (g_Setting)
        directory = g_Setting->getLanguagePath();
    SearchLanguageFiles();
}

CZyLanguage::~CZyLanguage() { sarvo::LanguageMisses::Instance().Flush(); }

const std::string& CZyLanguage::FilePath() const
{
    // Rebuilt only when one of its three parts differs from the last call, giving for example
    // "lang/english.lang".
    if (m_filePath.empty() || m_pathDirectory != directory || m_pathLanguage != language ||
        m_pathExtension != extension) {
        m_pathDirectory = directory;
        m_pathLanguage = language;
        m_pathExtension = extension;
        m_filePath = directory + "/" + language + extension;
    }
    return m_filePath;
}

void CZyLanguage::SearchLanguageFiles()
{
    languages.clear();
    for (const sarvo::FoundEntry& entry : sarvo::FindEntries(directory + "/*" + extension)) {
        // "german.lang" is listed as "german"; the size test keeps the subtraction from wrapping.
        if (entry.name.size() >= extension.size())
            languages.push_back(entry.name.substr(0, entry.name.size() - extension.size()));
    }
    std::sort(languages.begin(), languages.end());
}

void CZyLanguage::SetLanguage(std::string name)
{
    // A language is a file of the language directory: a name that would lead
    // out of it (or hold a wildcard) names no language.
    if (name.find_first_of("/\\*?") != std::string::npos)
        return;
    struct stat st {};
    if (stat(sarvo::ToNativePath(directory + "/" + name + extension).c_str(), &st) != 0)
        return;

    // Must precede the lookups below, which read the file that language names. Up to here a
    // refused name has changed nothing.
    language = name;
    description.displayName = GetString("SYS", "LANGUAGE");
    description.languageCode = GetString("SYS", "LANGCODE");
    description.codePage = static_cast<int>(GetInt("SYS", "CODEPAGE"));
    description.languageId = static_cast<int>(GetInt("SYS", "LANGUAGEID"));
    description.subLanguageId = static_cast<int>(GetInt("SYS", "SUBLANG"));
    charSet = static_cast<int>(GetInt("SYS", "CHARSET"));
    // GetInt gives -1 for a missing key; 1 is also the member's initial value.
    if (charSet == -1)
        charSet = 1;

    // The masks keep 10 bits for the language and 6 for the sublanguage: 9 and 1 combine to 0x409.
    SetThreadLocale(MAKELCID(MAKELANGID(description.languageId & 0x3ff, description.subLanguageId & 0x3f),
                             SORT_DEFAULT));
    // Numbers keep the '.' decimal point whatever the language.
    std::setlocale(LC_NUMERIC, "C");
    if (g_Setting)
        g_Setting->setLanguageName(name);
    // Translators of either language find its misses on file from here on.
    sarvo::LanguageMisses::Instance().Flush();
}

void CZyLanguage::SetLanguage()
{
    if (g_Setting)
        SetLanguage(g_Setting->getLanguageName());
}

// The arguments are copies, so a caller may pass in the reference from an earlier call although
// result is cleared first.
std::string& CZyLanguage::GetString(std::string section, std::string key)
{
    result.clear();
    if (language.empty())
        return result;
    char buffer[kValueBuffer];
    GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, kValueBuffer, FilePath().c_str());
    // An empty value counts as missing too.
    if (buffer[0] == '\0') {
        reportMiss(key);
        result = key;
    } else {
        result = buffer;
    }
    return result;
}

std::string& CZyLanguage::GetString(std::string key) { return GetString("language", std::move(key)); }

unsigned int CZyLanguage::GetInt(std::string section, std::string key)
{
    if (language.empty())
        return 0;
    char buffer[kValueBuffer];
    GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, kValueBuffer, FilePath().c_str());
    // No miss is recorded here, and a stored -1 looks the same as a missing key.
    if (buffer[0] == '\0')
        return static_cast<unsigned int>(-1);
    return static_cast<unsigned int>(std::atoi(buffer));
}

void CZyLanguage::reportMiss(std::string key)
{
    if (language.empty() || key.empty())
        return;
    sarvo::LanguageMisses::Instance().Record(FilePath(), key);
}

// Converts and copies nothing: the pointer leads into text itself and lasts only while that string
// lives unchanged.
char* CZyLanguage::AsciiToUnicode(const std::string& text) { return const_cast<char*>(text.c_str()); }
