#pragma once
// The registry: a hierarchical store of typed values, kept in an SQLite
// database per user ($XDG_CONFIG_HOME/sarvo/registry.sqlite, ~/.config when
// unset; the environment variable SARVO_REGISTRY names another file). Key
// paths use '\' between their parts and compare without case (ASCII), as
// value names do. Every write is one transaction, so several processes may
// write at once without losing each other's values.
//
// Results are the platform's error codes (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND,
// ERROR_MORE_DATA, ERROR_INVALID_HANDLE, ...), never exceptions.

#include <string>

#include "platform/core/WinTypes.h"
#include "platform/sys/LastError.h"

typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0x0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

// Opens an existing key below key (a root or an open key); a null or empty
// subKey opens key itself again. ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, PHKEY result);
// Opens the key, creating it and every missing parent first.
// disposition (may be null) receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                    REGSAM access, void* security, PHKEY result, LPDWORD disposition);
LONG RegCreateKey(HKEY key, const char* subKey, PHKEY result);
LONG RegOpenKey(HKEY key, const char* subKey, PHKEY result);
// Stores size bytes of data under the value name (null or empty: the key's
// unnamed value), replacing value and type. Strings include their terminator.
LONG RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD size);
// Sets the unnamed value of subKey (created when missing) to a string.
LONG RegSetValue(HKEY key, const char* subKey, DWORD type, const char* data, DWORD size);
// Reads a value. type and size may be null; with data null, *size receives the
// value's size. A buffer too small gives ERROR_MORE_DATA with *size set to the
// size needed. ERROR_FILE_NOT_FOUND for a missing value.
LONG RegQueryValueEx(HKEY key, const char* valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                     LPDWORD size);
// Reads the unnamed string value of subKey (null or empty: key itself).
LONG RegQueryValue(HKEY key, const char* subKey, char* data, LONG* size);
// Removes a value; ERROR_FILE_NOT_FOUND when absent.
LONG RegDeleteValue(HKEY key, const char* valueName);
// Deletes subKey with all its subkeys and values (a root cannot be deleted).
LONG RegDeleteKey(HKEY key, const char* subKey);
LONG RegDeleteTree(HKEY key, const char* subKey);
// The index-th direct subkey (in ascending order of lower-cased names);
// ERROR_NO_MORE_ITEMS past the end. nameSize: buffer size in, length out.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, LPDWORD nameSize, LPDWORD reserved,
                  char* keyClass, LPDWORD classSize, void* lastWriteTime);
LONG RegEnumKey(HKEY key, DWORD index, char* name, DWORD nameSize);
// Writes are committed as they happen; flushing only checks the handle.
LONG RegFlushKey(HKEY key);
LONG RegCloseKey(HKEY key);

#define RegOpenKeyExA RegOpenKeyEx
#define RegCreateKeyExA RegCreateKeyEx
#define RegSetValueExA RegSetValueEx
#define RegQueryValueExA RegQueryValueEx
#define RegDeleteKeyA RegDeleteKey

namespace sarvo {

// The database file the next key opened uses (SARVO_REGISTRY or the default).
std::string RegistryDatabasePath();
// Closes this process's database connections, folding their journals into
// the database files (also done at exit); open key handles reopen their
// database at their next use.
void CloseRegistryDatabases();

}  // namespace sarvo
