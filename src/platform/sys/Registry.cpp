/*
 * Offers the registry calls on top of SQLite-backed stores. A handle is an index into a
 * process-wide table of OpenKey records, and each record holds only a database name, a root, a
 * path and rights, not a connection. A call turns its handle into such a record, fetches the
 * shared store for that database (opening it on first use), checks the right where it asks for
 * one, and passes root and path to the store. One mutex guards the tables. It is released before a
 * store reads or writes, so slow database work does not block other handles.
 */
#include "platform/sys/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/sys/Path.h"
#include "platform/sys/RegistryStore.h"

namespace {

struct OpenKey {
    std::string database;  // file the key lives in
    int root = 0;
    std::string path;      // as given, parts joined with '\'
    // Rights asked for when the handle was made; Allowed tests them in later calls.
    REGSAM access = 0;
};

// The mutex guards all the other members. Stores are shared pointers, so a call that has fetched
// one keeps it alive even if CloseRegistryDatabases empties the map meanwhile.
struct Registry {
    std::mutex mutex;
    std::map<uintptr_t, OpenKey> keys;
    // Grows with each handle and is not wound back on close, so a closed handle does not come to
    // mean a newer key.
    uintptr_t nextIndex = 1;
    std::map<std::string, std::shared_ptr<sarvo::RegistryStore>> stores;
    pid_t owner = getpid();
};

Registry& State()
{
    static Registry* state = new Registry;  // outlives every static destructor
    return *state;
}

// Creates dir and its missing ancestors. If only /home/u exists, "/home/u/.config/sarvo" recurses
// up to /home/u, then makes .config and sarvo on the way back. An existing path that is not a
// directory gives false.
bool MakeDirectories(const std::string& dir)
{
    if (dir.empty())
        return true;
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const auto slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may create the directory between the stat
    // and this call.
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// A program that ends by returning from main still leaves a whole database
// file behind: the connections close (and fold their journals in) at exit.
void CloseAtExit() { sarvo::CloseRegistryDatabases(); }

// Returns the one store for this path text, or null when it cannot be opened. Opening happens
// under the lock, so two threads cannot open the same database twice. A failure is not remembered,
// and the next call tries again.
std::shared_ptr<sarvo::RegistryStore> StoreFor(const std::string& database)
{
    Registry& r = State();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.owner != getpid()) {
        // In a forked child the parent's connections are unusable (their
        // destructors leave them alone); start over with fresh ones.
        r.stores.clear();
        r.owner = getpid();
    }
    auto it = r.stores.find(database);
    if (it != r.stores.end())
        return it->second;
    std::shared_ptr<sarvo::RegistryStore> store = sarvo::RegistryStore::Open(database);
    if (store) {
        r.stores.emplace(database, store);
        // The initialiser of a static runs once, so the exit handler is registered a single time,
        // after the first store opens.
        static const bool registered = std::atexit(CloseAtExit) == 0;
        (void)registered;
    }
    return store;
}

// Splits at '\' and drops empty parts, so "a\\b\" and "\a\b" name a\b.
std::string NormaliseSubKey(const char* subKey)
{
    std::string result;
    if (!subKey)
        return result;
    std::string part;
    for (const char* p = subKey;; ++p) {
        // The terminator is handled like a separator, so the last part is added before the loop
        // ends.
        if (*p == '\\' || *p == '\0') {
            if (!part.empty()) {
                if (!result.empty())
                    result += '\\';
                result += part;
                part.clear();
            }
            if (*p == '\0')
                break;
        } else {
            part += *p;
        }
    }
    return result;
}

// Joins without stray separators, as a root has an empty path: "" and "a" give "a", while "a" and
// "b\c" give "a\b\c".
std::string Child(const std::string& parent, const std::string& sub)
{
    if (parent.empty())
        return sub;
    if (sub.empty())
        return parent;
    return parent + "\\" + sub;
}

// Where a handle points; false for an unknown handle.
bool Resolve(HKEY key, OpenKey* out)
{
    // The roots have no table entry. Their database path is worked out at each call, whereas an
    // opened key keeps the path recorded when it was opened.
    if (key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT) {
        out->database = sarvo::RegistryDatabasePath();
        out->root = key == HKEY_CURRENT_USER ? sarvo::RegistryStore::CurrentUser : sarvo::RegistryStore::ClassesRoot;
        out->path.clear();
        out->access = KEY_ALL_ACCESS;
        return true;
    }
    Registry& r = State();
    std::lock_guard<std::mutex> lock(r.mutex);
    // The record is copied out under the lock, so a RegCloseKey on another thread cannot pull it
    // away from a call in progress.
    const auto it = r.keys.find(IndexFromHandle(key));
    if (it == r.keys.end())
        return false;
    *out = it->second;
    return true;
}

HKEY AddHandle(OpenKey key)
{
    Registry& r = State();
    std::lock_guard<std::mutex> lock(r.mutex);
    const uintptr_t index = r.nextIndex++;
    r.keys.emplace(index, std::move(key));
    return HandleFromIndex<HKEY>(index);
}

// Only the low 16 bits count. KEY_READ (0x20019) contains KEY_QUERY_VALUE (0x0001) and passes, but
// lacks KEY_SET_VALUE (0x0002) and fails.
bool Allowed(const OpenKey& key, REGSAM right) { return (key.access & right & 0xFFFFu) == (right & 0xFFFFu); }

// Opens a handle's store; ERROR_CANTOPEN when the database cannot be used.
LONG Locate(HKEY key, OpenKey* where, std::shared_ptr<sarvo::RegistryStore>* store)
{
    if (!Resolve(key, where))
        return ERROR_INVALID_HANDLE;
    *store = StoreFor(where->database);
    return *store ? ERROR_SUCCESS : ERROR_CANTOPEN;
}

// The same for a call that needs the right on the handle: ERROR_ACCESS_DENIED without it.
LONG Locate(HKEY key, REGSAM right, OpenKey* where, std::shared_ptr<sarvo::RegistryStore>* store)
{
    // An unknown handle or an unusable database is reported before a missing right.
    if (LONG rc = Locate(key, where, store))
        return rc;
    return Allowed(*where, right) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM access, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey where;
    std::shared_ptr<sarvo::RegistryStore> store;
    if (LONG rc = Locate(key, &where, &store))
        return rc;
    // A null or empty subKey leaves the path as it is, so this makes a second, independent handle
    // to the same key with the rights asked for here.
    OpenKey opened{where.database, where.root, Child(where.path, NormaliseSubKey(subKey)), access};
    bool exists = false;
    if (LONG rc = store->KeyExists(opened.root, opened.path, &exists))
        return rc;
    if (!exists)
        return ERROR_FILE_NOT_FOUND;
    *result = AddHandle(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY key, const char* subKey, PHKEY result)
{
    return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM access, void*, PHKEY result,
                    LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey where;
    std::shared_ptr<sarvo::RegistryStore> store;
    if (LONG rc = Locate(key, &where, &store))
        return rc;
    OpenKey opened{where.database, where.root, Child(where.path, NormaliseSubKey(subKey)), access};
    // The paths differ only when subKey names something. Reopening the key itself needs neither
    // the create right nor the check below.
    if (opened.path != where.path) {
        if (!Allowed(where, KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        // CreateKey makes every missing prefix, so without this check a handle to a deleted key
        // would quietly bring that key back.
        bool parentExists = false;
        if (LONG rc = store->KeyExists(where.root, where.path, &parentExists))
            return rc;
        if (!parentExists)
            return ERROR_KEY_DELETED;
    }
    bool created = false;
    if (LONG rc = store->CreateKey(opened.root, opened.path, &created))
        return rc;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = AddHandle(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegCreateKey(HKEY key, const char* subKey, PHKEY result)
{
    return RegCreateKeyEx(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result,
                          nullptr);
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    // Null data with size 0 is accepted and stores an empty value.
    if (!data && size > 0)
        return ERROR_INVALID_PARAMETER;
    OpenKey where;
    std::shared_ptr<sarvo::RegistryStore> store;
    if (LONG rc = Locate(key, KEY_SET_VALUE, &where, &store))
        return rc;
    return store->SetValue(where.root, where.path, valueName ? valueName : "", type, data, size);
}

LONG RegSetValue(HKEY key, const char* subKey, DWORD type, const char* data, DWORD)
{
    if (type != REG_SZ || !data)
        return ERROR_INVALID_PARAMETER;
    HKEY sub = nullptr;
    if (LONG rc = RegCreateKeyEx(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr))
        return rc;
    // The length comes from the string, not from the caller's size: "abc" is stored as 4 bytes
    // with its terminator.
    const LONG rc = RegSetValueEx(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                                  static_cast<DWORD>(std::strlen(data) + 1));
    RegCloseKey(sub);
    return rc;
}

LONG RegQueryValueEx(HKEY key, const char* valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    OpenKey where;
    std::shared_ptr<sarvo::RegistryStore> store;
    if (LONG rc = Locate(key, KEY_QUERY_VALUE, &where, &store))
        return rc;
    DWORD storedType = REG_NONE;
    std::string bytes;
    if (LONG rc = store->GetValue(where.root, where.path, valueName ? valueName : "", &storedType, &bytes))
        return rc;
    // Written before the size checks, so the caller learns the type even with ERROR_MORE_DATA.
    if (type)
        *type = storedType;
    const DWORD needed = static_cast<DWORD>(bytes.size());
    // Here data is null too, or the first check would have refused the call; only the type and the
    // value's existence were asked for.
    if (!size)
        return ERROR_SUCCESS;
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // A 4-byte value and a 2-byte buffer give *size = 4, and data stays untouched.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegQueryValue(HKEY key, const char* subKey, char* data, LONG* size)
{
    HKEY sub = nullptr;
    if (LONG rc = RegOpenKeyEx(key, subKey, 0, KEY_QUERY_VALUE, &sub))
        return rc;
    DWORD type = REG_NONE;
    DWORD bytes = size ? static_cast<DWORD>(*size) : 0;
    LONG rc = RegQueryValueEx(sub, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data), size ? &bytes : nullptr);
    RegCloseKey(sub);
    // A value that is not a string is reported as missing.
    if (rc == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ)
        rc = ERROR_FILE_NOT_FOUND;
    // After any other error the caller's size keeps its old value.
    if (size && (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA))
        *size = static_cast<LONG>(bytes);
    return rc;
}

LONG RegDeleteValue(HKEY key, const char* valueName)
{
    OpenKey where;
    std::shared_ptr<sarvo::RegistryStore> store;
    if (LONG rc = Locate(key, KEY_SET_VALUE, &where, &store))
        return rc;
    return store->DeleteValue(where.root, where.path, valueName ? valueName : "");
}

LONG RegDeleteKey(HKEY key, const char* subKey)
{
    OpenKey where;
    std::shared_ptr<sarvo::RegistryStore> store;
    if (LONG rc = Locate(key, &where, &store))
        return rc;
    // With no subKey this deletes the handle's own key. Handles to deleted keys stay in the table
    // until closed, and setting a value through one gives ERROR_KEY_DELETED.
    return store->DeleteTree(where.root, Child(where.path, NormaliseSubKey(subKey)));
}

LONG RegDeleteTree(HKEY key, const char* subKey) { return RegDeleteKey(key, subKey); }

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, LPDWORD nameSize, LPDWORD, char* keyClass, LPDWORD classSize,
                  void*)
{
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    OpenKey where;
    std::shared_ptr<sarvo::RegistryStore> store;
    if (LONG rc = Locate(key, KEY_ENUMERATE_SUB_KEYS, &where, &store))
        return rc;
    std::vector<std::string> names;
    // The list is read afresh at each call, so an index refers to the keys as they are now. With
    // a, b and c, deleting a after index 0 makes index 1 return c.
    if (LONG rc = store->SubKeys(where.root, where.path, &names))
        return rc;
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    const std::string& found = names[index];
    // The size includes the terminator on the way in but not on the way out: "abc" needs 4 and
    // reports 3. When the buffer is too small, *nameSize is left unchanged.
    if (found.size() + 1 > *nameSize)
        return ERROR_MORE_DATA;
    std::memcpy(name, found.c_str(), found.size() + 1);
    *nameSize = static_cast<DWORD>(found.size());
    if (keyClass && classSize && *classSize > 0)
        keyClass[0] = '\0';
    if (classSize)
        *classSize = 0;
    return ERROR_SUCCESS;
}

LONG RegEnumKey(HKEY key, DWORD index, char* name, DWORD nameSize)
{
    // nameSize is this function's own copy, so the caller does not get the length back.
    return RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

LONG RegFlushKey(HKEY key)
{
    OpenKey where;
    return Resolve(key, &where) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegCloseKey(HKEY key)
{
    // Roots are not in the table, so the erase below would call them invalid.
    if (key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    Registry& r = State();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Erasing nothing means the handle was unknown or already closed.
    return r.keys.erase(IndexFromHandle(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace sarvo {

std::string RegistryDatabasePath()
{
    // An empty SARVO_REGISTRY counts as unset. Directories are not created for a path given this
    // way.
    if (const char* file = std::getenv("SARVO_REGISTRY"); file && *file)
        return file;
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored in favour of the home directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        base = UserHomeDirectory() + "/.config";
    }
    const std::string dir = base + "/sarvo";
    // The result is not checked; if the directory is missing, opening the database fails and the
    // caller gets ERROR_CANTOPEN.
    MakeDirectories(dir);
    return dir + "/registry.sqlite";
}

void CloseRegistryDatabases()
{
    // The stores close outside the lock: closing may wait for other
    // processes' transactions.
    std::map<std::string, std::shared_ptr<sarvo::RegistryStore>> closing;
    {
        Registry& r = State();
        std::lock_guard<std::mutex> lock(r.mutex);
        // Leaves an empty map, so the next StoreFor opens afresh. A store still used by a running
        // call closes when that call lets go of it.
        closing.swap(r.stores);
    }
}

}  // namespace sarvo
