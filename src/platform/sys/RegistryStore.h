#pragma once
// The SQLite database behind the registry calls. Key paths given here are
// already split and joined with '\' (no empty parts); "" is the root itself.
// Keys compare by their ASCII lower-cased path; each key keeps the spelling it
// was created with. Every write runs in its own immediate transaction, so
// concurrent writers (threads or processes) wait for each other instead of
// losing data. A store whose file or directory cannot be written is opened
// read-only: it gives its values and refuses every change (ERROR_ACCESS_DENIED,
// said once on standard error). Closing folds the write-ahead journal into
// the database file, so that after a clean exit the file alone is the store.

#include <sqlite3.h>
#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/WinTypes.h"

namespace sarvo {

class RegistryStore {
public:
    enum Root { ClassesRoot = 0, CurrentUser = 1 };

    // Opens (and creates when missing) the database; null on failure, with
    // the reason on standard error.
    static std::unique_ptr<RegistryStore> Open(const std::string& path);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    const std::string& Path() const { return m_path; }
    bool ReadOnly() const { return m_readOnly; }

    LONG KeyExists(int root, const std::string& path, bool* exists);
    // Creates the key and its missing parents; *created tells whether the key was new.
    LONG CreateKey(int root, const std::string& path, bool* created);
    LONG SetValue(int root, const std::string& path, const std::string& name, DWORD type,
                  const BYTE* data, DWORD size);
    LONG GetValue(int root, const std::string& path, const std::string& name, DWORD* type,
                  std::string* data);
    LONG DeleteValue(int root, const std::string& path, const std::string& name);
    LONG DeleteTree(int root, const std::string& path);
    // Names of the direct subkeys, ordered by their lower-cased names.
    LONG SubKeys(int root, const std::string& path, std::vector<std::string>* names);

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    RegistryStore() = default;
    static std::unique_ptr<RegistryStore> OpenReadOnly(const std::string& path);
    LONG RefuseWrite();
    sqlite3_stmt* Prepare(const char* sql);
    bool Exec(const char* sql);
    bool Begin();
    bool Commit();
    void Rollback();
    bool KeyRowExists(int root, const std::string& lowerPath, bool* exists);
    // ERROR_SUCCESS when the key row exists, else `missing`; ERROR_CANTWRITE when it cannot be read.
    LONG RequireKey(int root, const std::string& lowerPath, LONG missing);
    class Transaction;
    void Report(const char* what);

    std::string m_path;
    pid_t m_owner = 0;
    bool m_readOnly = false;
    bool m_refusalReported = false;
    std::mutex m_mutex;
    std::unique_ptr<sqlite3, DbCloser> m_db;
    std::unordered_map<const char*, Statement> m_statements;
};

// ASCII lower case, the registry's comparison form.
std::string RegistryFold(const std::string& text);

}  // namespace sarvo
