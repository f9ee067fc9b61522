/*
 * Keeps typed preferences as registry values under HKEY_CURRENT_USER and answers where the
 * application's directories are. Integers travel through the DWORD pair and doubles through the
 * string pair, so those two pairs hold the rules for storing and for writing defaults back. The
 * key is opened anew for each access and no preference value is cached; only the application
 * directory is. SetAppInfo has to come before the first read or write, because KeyPath starts from
 * the record it copies.
 */
#include "frame/ZyAppPref.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/Process.h"
#include "platform/sys/Registry.h"

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;  // 0x2001F

// Closes a key when the scope ends.
struct KeyHolder {
    HKEY key = nullptr;
    ~KeyHolder()
    {
        if (key)
            RegCloseKey(key);
    }
};

// "%f" and atof, but always with the '.' decimal point whatever the locale.
std::string FormatDouble(double value)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, so every finite value fits.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "0.000000";
    return std::string(buffer, result.ptr);
}

double ParseDouble(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // from_chars accepts a minus itself, so without this test "--5" would come out as 5 rather
    // than 0.
    if (*text == '+' || *text == '-')
        return 0.0;
    double value = 0.0;
    const char* end = text + std::strlen(text);
    // Parsing stops at the first character that does not belong to the number, so "12px" gives 12.
    // Text without a number, or one beyond double's range, gives 0.
    if (std::from_chars(text, end, value).ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

// A string value read whole, however long. False when the value is missing,
// not a string, or not terminated; *ioError tells a failed read apart.
bool ReadString(HKEY key, const char* name, CString* text, bool* ioError)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    LONG rc = RegQueryValueEx(key, name, nullptr, &type, nullptr, &size);
    // Another process may store a longer text between asking for the size and
    // reading it: ask again with the new size rather than take it for a failure.
    bool growing = false;
    for (int attempt = 0; rc == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && attempt < 8;
         ++attempt) {
        // Sized from the latest query: a read that finds the value grown fails with
        // ERROR_MORE_DATA but leaves the new size for the next round.
        std::string buffer(size, '\0');
        rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        growing = rc == ERROR_MORE_DATA;
        if (growing) {
            rc = ERROR_SUCCESS;
            continue;
        }
        // The type is tested again because the value may have been replaced since the size query.
        // The size counts the terminator, so an empty text has size 1 and size 0 is refused.
        if (rc == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0 &&
            buffer[size - 1] == '\0') {
            *text = CString(buffer.c_str());
            return true;
        }
        break;
    }
    // A value that kept growing is kept, like one that could not be read.
    *ioError = growing || (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND);
    return false;
}

}  // namespace

CString& _AppInfo::Field(int index)
{
    // The position in this table is the field's number, so the order must not change: 10 is
    // installKey, 13 is prefKey.
    CString* fields[kFieldCount] = {&field0,  &companyName, &field2,   &field3,     &field4,
                                    &field5,  &field6,      &productName, &field8,  &field9,
                                    &installKey, &field11,  &field12,  &prefKey,    &field14,
                                    &supportEmail, &field16, &copyRight, &version};
    return *fields[index >= 0 && index < kFieldCount ? index : 0];
}

// The cast does no harm, since the other overload only picks a member and changes nothing.
const CString& _AppInfo::Field(int index) const { return const_cast<_AppInfo*>(this)->Field(index); }

void ZyAppPref::SetAppInfo(_AppInfo* info)
{
    // The record is copied, so later changes to the caller's own do not reach the preferences;
    // null keeps the present one.
    if (info)
        m_appInfo = *info;
}

// With prefKey "Software\App", subkey "Window" gives "Software\App\Window", while null or "" gives
// "Software\App".
CString ZyAppPref::KeyPath(const char* subkey) const
{
    CString path = m_appInfo.prefKey;
    if (subkey && *subkey) {
        path += "\\";
        path += subkey;
    }
    return path;
}

CString ZyAppPref::GetString(const char* name, const char* subkey, const char* def)
{
    const CString fallback(def ? def : "");
    KeyHolder key;
    // A key that does not open counts as a missing value; PutString then creates the key along
    // with the default.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, KeyPath(subkey), 0, kAccess, &key.key) != ERROR_SUCCESS) {
        PutString(name, fallback, subkey);
        return fallback;
    }
    CString text;
    bool ioError = false;
    if (ReadString(key.key, name, &text, &ioError))
        return text;
    // A value that could not be read at all is kept: only missing or
    // mistyped values are replaced.
    if (!ioError)
        PutString(name, fallback, subkey);
    return fallback;
}

int ZyAppPref::PutString(const char* name, const char* text, const char* subkey)
{
    KeyHolder key;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, KeyPath(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr,
                       &key.key, nullptr) != ERROR_SUCCESS)
        return 0;
    // Null is stored as "". The length below includes the terminator, which ReadString insists on
    // when the value is read back.
    const char* value = text ? text : "";
    return RegSetValueEx(key.key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                         static_cast<DWORD>(std::strlen(value) + 1)) == ERROR_SUCCESS
               ? 1
               : 0;
}

unsigned long ZyAppPref::GetDWord(const char* name, const char* subkey, unsigned long def)
{
    KeyHolder key;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, KeyPath(subkey), 0, kAccess, &key.key) != ERROR_SUCCESS) {
        PutDWord(name, def, subkey);
        // Cut to 32 bits like the stored value, so this first call returns what later ones will,
        // even where unsigned long is wider.
        return static_cast<DWORD>(def);
    }
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG rc = RegQueryValueEx(key.key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value)
        return value;
    // Success here means a wrong type or size, and ERROR_MORE_DATA a value longer than four bytes;
    // both are replaced by the default. Any other error leaves the stored value alone.
    if (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND || rc == ERROR_MORE_DATA)
        PutDWord(name, def, subkey);
    return static_cast<DWORD>(def);
}

int ZyAppPref::PutDWord(const char* name, unsigned long value, const char* subkey)
{
    KeyHolder key;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, KeyPath(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr,
                       &key.key, nullptr) != ERROR_SUCCESS)
        return 0;
    const DWORD stored = static_cast<DWORD>(value);
    return RegSetValueEx(key.key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored) ==
                   ERROR_SUCCESS
               ? 1
               : 0;
}

int ZyAppPref::GetInt(const char* name, const char* subkey, int def)
{
    // Negative numbers survive the unsigned store: -1 is kept as 0xFFFFFFFF and cast back to -1.
    return static_cast<int>(static_cast<DWORD>(GetDWord(name, subkey, static_cast<DWORD>(def))));
}

int ZyAppPref::PutInt(const char* name, int value, const char* subkey)
{
    return PutDWord(name, static_cast<DWORD>(value), subkey);
}

double ZyAppPref::GetDouble(const char* name, const char* subkey, double def)
{
    // The default makes the same trip through text, so it comes back with six decimals: 0.1234567
    // returns as 0.123457. Stored text that is no number gives 0, not the default.
    return ParseDouble(GetString(name, subkey, FormatDouble(def).c_str()));
}

int ZyAppPref::PutDouble(const char* name, double value, const char* subkey)
{
    return PutString(name, FormatDouble(value).c_str(), subkey);
}

int ZyAppPref::GetBinary(const char* name, const char* subkey, void** block)
{
    if (!block)
        return 0;
    *block = nullptr;
    KeyHolder key;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, KeyPath(subkey), 0, kAccess, &key.key) != ERROR_SUCCESS) {
        // Creates the key but no value in it; the result is the same whether or not that works.
        KeyHolder created;
        RegCreateKeyEx(HKEY_CURRENT_USER, KeyPath(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr,
                       &created.key, nullptr);
        return 0;
    }
    DWORD capacity = 1024;
    void* buffer = AllocBinary(static_cast<int>(capacity));
    DWORD type = REG_NONE;
    DWORD size = capacity;
    LONG rc = RegQueryValueEx(key.key, name, nullptr, &type, static_cast<BYTE*>(buffer), &size);
    // Grows by 1024 bytes until the value fits: 2500 bytes take buffers of 1024, 2048 and 3072.
    // size is set again each round because the failed query overwrote it with the length needed.
    while (rc == ERROR_MORE_DATA && buffer) {
        ReleaseBinay(buffer);
        capacity += 1024;
        buffer = AllocBinary(static_cast<int>(capacity));
        size = capacity;
        rc = RegQueryValueEx(key.key, name, nullptr, &type, static_cast<BYTE*>(buffer), &size);
    }
    // The buffer test matters because a query without a buffer succeeds and reports just the size.
    // The block passes to the caller, and an empty value yields 0 with a block that still needs
    // releasing.
    if (rc == ERROR_SUCCESS && type == REG_BINARY && buffer) {
        *block = buffer;
        return static_cast<int>(size);
    }
    ReleaseBinay(buffer);
    return 0;
}

int ZyAppPref::PutBinary(const char* name, void* data, int size, const char* subkey)
{
    // Null data is accepted with size 0, which stores an empty value.
    if (size < 0 || (!data && size > 0))
        return 0;
    KeyHolder key;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, KeyPath(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr,
                       &key.key, nullptr) != ERROR_SUCCESS)
        return 0;
    return RegSetValueEx(key.key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) ==
                   ERROR_SUCCESS
               ? 1
               : 0;
}

// Size 0 still allocates one byte, so a null result means a negative size or no memory.
void* ZyAppPref::AllocBinary(int size) { return size < 0 ? nullptr : std::malloc(size > 0 ? size : 1); }

void ZyAppPref::ReleaseBinay(void* block) { std::free(block); }

CString ZyAppPref::GetAppDir()
{
    // Worked out on the first call and then kept, so a later change of the settings' directory is
    // not seen here.
    if (m_appDir.IsEmpty()) {
        CString dir(g_Setting ? g_Setting->getExePath() : sarvo::ExecutableDirectory());
        dir.TrimRight('\\');
        dir.TrimRight('/');
        m_appDir = dir;
    }
    return m_appDir;
}

CString ZyAppPref::GetInstallDir()
{
    KeyHolder key;
    const CString path = m_appInfo.installKey + "\\InstallPath";
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key.key) == ERROR_SUCCESS) {
        CString dir;
        bool ioError = false;
        // The null name reads the key's default value. Unlike in GetString nothing is written
        // back, and a failure of either kind falls through to the application directory.
        if (ReadString(key.key, nullptr, &dir, &ioError))
            return dir;
    }
    return GetAppDir();
}

// This and the next three ask the settings on every call, so they follow changes there, and give
// an empty string while no settings exist.
CString ZyAppPref::GetAppHelpDir() { return g_Setting ? CString(g_Setting->getHelpPath()) : CString(); }

CString ZyAppPref::GetAppSkinDir() { return g_Setting ? CString(g_Setting->getSkinPath()) : CString(); }

CString ZyAppPref::GetAppProfileDir() { return g_Setting ? CString(g_Setting->getProfilePath()) : CString(); }

CString ZyAppPref::GetAppLangDir() { return g_Setting ? CString(g_Setting->getLanguagePath()) : CString(); }
