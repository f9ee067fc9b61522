/*
 * Keeps registry keys and values in two SQLite tables and turns SQLite's results into the
 * platform's error codes. Open chooses a read-write or a read-only connection. After that, each
 * public operation takes m_mutex, folds names to lower case and runs cached prepared statements.
 * Changes run inside a Transaction, which rolls back on any early return. The connection is opened
 * without SQLite's own locking, so the private helpers that touch it rely on their caller holding
 * m_mutex.
 */
#include "platform/sys/RegistryStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "platform/sys/LastError.h"

namespace sarvo {

namespace {

// How long a statement waits for a lock held by another connection before it gives up as busy.
constexpr int kBusyTimeoutMs = 10000;
// How long closing waits for other processes' transactions before it leaves
// the journal for the next one to fold in.
constexpr int kCloseBusyTimeoutMs = 2000;

// path, parent and lname are folded for lookups, while name keeps the spelling first given.
// "Software\App" is stored with path "software\app", parent "software" and name "App"; a top-level
// key has an empty parent. Roots have no row. Nothing links the two tables, so DeleteTree clears
// both itself. The script runs at each read-write open, hence IF NOT EXISTS.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS reg_keys("
    " root INTEGER NOT NULL, path TEXT NOT NULL, parent TEXT NOT NULL, name TEXT NOT NULL,"
    " PRIMARY KEY(root, path)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS reg_keys_parent ON reg_keys(root, parent);"
    "CREATE TABLE IF NOT EXISTS reg_values("
    " root INTEGER NOT NULL, path TEXT NOT NULL, lname TEXT NOT NULL, name TEXT NOT NULL,"
    " type INTEGER NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY(root, path, lname)) WITHOUT ROWID;";

// Binds text without copying; the caller keeps the string alive while the
// statement runs.
void BindText(sqlite3_stmt* s, int index, const std::string& text)
{
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Resets a cached statement when the scope ends, whatever path it leaves by.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit()
    {
        if (s) {
            // A SELECT left at its first row, as in GetValue, would keep its read open until
            // reset. Clearing the bindings drops the pointers to strings that were bound without
            // copying.
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    }
};

// path as the path part of an SQLite URI.
std::string UriPath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps bytes above 127 from turning negative, which isalnum and the table index
    // below could not take.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // '?' is 0x3F and becomes "%3F". Left as it is, it would start the URI's query part.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// "software\app" gives "software", and "software" gives "", the path of a root.
std::string ParentOf(const std::string& path)
{
    const auto pos = path.rfind('\\');
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

}  // namespace

// Changes only A to Z and ignores the locale, so the same text folds alike in every process and
// other UTF-8 bytes stay as they are. Stored paths were folded this way, so changing the rule
// would hide existing rows.
std::string RegistryFold(const std::string& text)
{
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// A write transaction, rolled back when it ends without a commit.
class RegistryStore::Transaction {
public:
    // Begin may fail, so test the object before writing.
    explicit Transaction(RegistryStore& store) : m_store(store), m_open(store.Begin()) {}
    ~Transaction()
    {
        if (m_open)
            m_store.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    explicit operator bool() const { return m_open; }
    // False when the commit failed (and was rolled back).
    bool Commit()
    {
        // Cleared first because the store's Commit rolls back by itself on failure; the destructor
        // must not do so again.
        m_open = false;
        return m_store.Commit();
    }

private:
    RegistryStore& m_store;
    bool m_open;
};

// The v2 close waits for statements that are not yet finalised, so the connection and its cached
// statements may be destroyed in either order.
void RegistryStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

std::unique_ptr<RegistryStore> RegistryStore::Open(const std::string& path)
{
    // A store that exists but cannot be changed (a system-wide default
    // profile, a mounted backup) is still read; the write attempt would only
    // fail on the first statement that needs the journal.
    struct stat st {};
    const bool exists = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const auto slash = path.rfind('/');
    // "r.sqlite" gives ".", "/r.sqlite" gives "/" and "/a/r.sqlite" gives "/a".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // The directory must be writable too, since SQLite creates its journal files beside the
    // database. A file that does not exist yet skips this and is created below.
    if (exists && (access(path.c_str(), W_OK) != 0 || access(dir.c_str(), W_OK) != 0)) {
        if (auto store = OpenReadOnly(path))
            return store;
        std::fprintf(stderr, "sarvo: registry %s: cannot be read\n", path.c_str());
        return nullptr;
    }

    std::unique_ptr<RegistryStore> store(new RegistryStore);
    store->m_path = path;
    store->m_owner = getpid();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite can hand back a connection even when opening fails, so it is owned before rc is
    // looked at and closes on every path.
    store->m_db.reset(raw);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "sarvo: registry %s: %s\n", path.c_str(),
                     raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return nullptr;
    }
    // Set before the first statement, so that the setup below already waits for other processes.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // WAL lets readers go on while another process writes; FULL makes each
    // committed write survive a crash of the machine too.
    if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA synchronous=FULL"))
        return nullptr;
    // The switch to WAL has to come before this, as it cannot be made inside a transaction.
    // Holding the write lock lets processes that start together create the tables one after
    // another. Declared after store, the transaction ends before a failed store closes.
    Transaction schema(*store);
    if (!schema || !store->Exec(kSchema) || !schema.Commit())
        return nullptr;
    return store;
}

std::unique_ptr<RegistryStore> RegistryStore::OpenReadOnly(const std::string& path)
{
    // Reading a WAL database needs its index beside it; where that cannot be
    // made either, the file alone is read as one that nobody changes.
    for (const bool immutable : {false, true}) {
        std::unique_ptr<RegistryStore> store(new RegistryStore);
        store->m_path = path;
        store->m_owner = getpid();
        store->m_readOnly = true;
        // immutable=1 makes SQLite skip locking and change checks, and it is understood only in a
        // URI. "/a b/r.sqlite" becomes "file:/a%20b/r.sqlite?immutable=1".
        const std::string name = immutable ? "file:" + UriPath(path) + "?immutable=1" : path;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0),
                                       nullptr);
        store->m_db.reset(raw);
        if (rc != SQLITE_OK)
            continue;
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        // SQLite reads the file lazily, so a successful open proves little. Reading both tables
        // shows that the file is usable and has the schema, which a read-only store cannot create.
        if (sqlite3_exec(raw, "SELECT 1 FROM reg_keys LIMIT 1; SELECT 1 FROM reg_values LIMIT 1", nullptr, nullptr,
                         nullptr) == SQLITE_OK)
            return store;
    }
    return nullptr;
}

RegistryStore::~RegistryStore()
{
    if (m_owner != getpid()) {
        // A forked child must not touch the parent's connection: leave it,
        // held where it stays reachable (it is not ours to free).
        static auto* abandoned = new std::vector<sqlite3*>;
        // Released rather than finalised, because finalising would reach into the parent's
        // connection.
        for (auto& entry : m_statements)
            (void)entry.second.release();
        abandoned->push_back(m_db.release());
        return;
    }
    // Moves every committed write into the database file itself, so that the
    // file alone holds everything even while another process keeps the
    // store open (the last connection to close removes the journal anyway).
    if (m_db && !m_readOnly) {
        sqlite3_busy_timeout(m_db.get(), kCloseBusyTimeoutMs);
        // The result is ignored: if others keep the database busy past the timeout, the committed
        // writes stay in the journal and are not lost.
        sqlite3_wal_checkpoint_v2(m_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

// Prints its message once per store but returns the error each time. The flag has no lock of its
// own; callers hold m_mutex.
LONG RegistryStore::RefuseWrite()
{
    if (!m_refusalReported) {
        m_refusalReported = true;
        std::fprintf(stderr, "sarvo: registry %s: read-only, changes are not stored\n", m_path.c_str());
    }
    return ERROR_ACCESS_DENIED;
}

// Call this right after the failing step, because the message describes the connection's latest
// call and a reset or rollback may replace it.
void RegistryStore::Report(const char* what)
{
    std::fprintf(stderr, "sarvo: registry %s: %s: %s\n", m_path.c_str(), what, sqlite3_errmsg(m_db.get()));
}

bool RegistryStore::Exec(const char* sql)
{
    char* message = nullptr;
    int rc = sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &message);
    // Switching to WAL while another process sets the database up can answer
    // "busy" without waiting on the busy handler; try again for a while.
    for (int attempt = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < 200; ++attempt) {
        sqlite3_free(message);
        message = nullptr;
        usleep(10000);
        rc = sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &message);
    }
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "sarvo: registry %s: %s\n", m_path.c_str(), message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

// IMMEDIATE takes the write lock at once, so what RequireKey reads still holds when the write
// follows, and the transaction cannot fail later while upgrading from reader to writer.
bool RegistryStore::Begin() { return Exec("BEGIN IMMEDIATE"); }

bool RegistryStore::Commit()
{
    if (Exec("COMMIT"))
        return true;
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    Rollback();
    return false;
}

// The result is ignored, since SQLite may already have rolled back after certain errors and then
// only reports that no transaction is active.
void RegistryStore::Rollback() { sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

// missing is the code for an absent key: SetValue passes ERROR_KEY_DELETED and DeleteTree
// ERROR_FILE_NOT_FOUND. A root always passes.
LONG RegistryStore::RequireKey(int root, const std::string& lowerPath, LONG missing)
{
    bool exists = false;
    if (!KeyRowExists(root, lowerPath, &exists))
        return ERROR_CANTWRITE;
    return exists ? ERROR_SUCCESS : missing;
}

// The cache owns the statement. Callers reset it through ResetOnExit and must not finalise it. A
// failed prepare is not cached.
sqlite3_stmt* RegistryStore::Prepare(const char* sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return it->second.get();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        Report("prepare");
        return nullptr;
    }
    m_statements.emplace(sql, Statement(s));
    return s;
}

// Expects a folded path. A false return means the read failed, not that the key is absent, and
// *exists is then not set.
bool RegistryStore::KeyRowExists(int root, const std::string& lowerPath, bool* exists)
{
    if (lowerPath.empty()) {
        *exists = true;
        return true;
    }
    sqlite3_stmt* s = Prepare("SELECT 1 FROM reg_keys WHERE root=?1 AND path=?2");
    if (!s)
        return false;
    ResetOnExit reset{s};
    sqlite3_bind_int(s, 1, root);
    BindText(s, 2, lowerPath);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Report("read key");
        return false;
    }
    *exists = rc == SQLITE_ROW;
    return true;
}

LONG RegistryStore::KeyExists(int root, const std::string& path, bool* exists)
{
    // KeyRowExists does not lock by itself, because CreateKey and RequireKey's callers already
    // hold this non-recursive mutex.
    std::lock_guard<std::mutex> lock(m_mutex);
    return KeyRowExists(root, RegistryFold(path), exists) ? ERROR_SUCCESS : ERROR_CANTREAD;
}

LONG RegistryStore::CreateKey(int root, const std::string& path, bool* created)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    *created = false;
    if (path.empty())
        return ERROR_SUCCESS;
    // A read-only store can still open a key that exists; only a missing one is refused.
    if (m_readOnly) {
        bool exists = false;
        if (!KeyRowExists(root, RegistryFold(path), &exists))
            return ERROR_CANTREAD;
        return exists ? ERROR_SUCCESS : RefuseWrite();
    }
    Transaction write(*this);
    if (!write)
        return ERROR_CANTWRITE;
    // An existing row is left alone, so a key keeps the spelling it was first created with.
    sqlite3_stmt* s = Prepare(
        "INSERT INTO reg_keys(root, path, parent, name) VALUES(?1, ?2, ?3, ?4)"
        " ON CONFLICT(root, path) DO NOTHING");
    if (!s)
        return ERROR_CANTWRITE;
    // Every prefix of the path, parents first.
    size_t end = 0;
    for (;;) {
        // For "a\B\c" the rounds handle "a", "a\B" and "a\B\c"; the second stores path "a\b",
        // parent "a" and name "B". On the last round end is npos and substr returns the whole
        // path. This relies on a path without leading, doubled or trailing separators.
        end = path.find('\\', end + 1);
        const std::string part = path.substr(0, end);
        const std::string lower = RegistryFold(part);
        const std::string parent = ParentOf(lower);
        const auto slash = part.rfind('\\');
        const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
        {
            ResetOnExit reset{s};
            sqlite3_bind_int(s, 1, root);
            BindText(s, 2, lower);
            BindText(s, 3, parent);
            BindText(s, 4, name);
            if (sqlite3_step(s) != SQLITE_DONE) {
                Report("create key");
                return ERROR_CANTWRITE;
            }
            // Only the last prefix is the key asked for. A skipped insert changes 0 rows, which
            // means the key was already there.
            if (end == std::string::npos)
                *created = sqlite3_changes(m_db.get()) > 0;
        }
        if (end == std::string::npos)
            break;
    }
    return write.Commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegistryStore::SetValue(int root, const std::string& path, const std::string& name, DWORD type,
                             const BYTE* data, DWORD size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string lowerPath = RegistryFold(path);
    const std::string lowerName = RegistryFold(name);
    if (m_readOnly)
        return RefuseWrite();
    Transaction write(*this);
    if (!write)
        return ERROR_CANTWRITE;
    // Checked inside the transaction, so no other process can delete the key before the value is
    // written and leave a value without a key.
    if (LONG rc = RequireKey(root, lowerPath, ERROR_KEY_DELETED))
        return rc;
    // Overwriting replaces type and data, but the name keeps its first spelling.
    sqlite3_stmt* s = Prepare(
        "INSERT INTO reg_values(root, path, lname, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
        " ON CONFLICT(root, path, lname) DO UPDATE SET type=excluded.type, data=excluded.data");
    if (!s)
        return ERROR_CANTWRITE;
    {
        ResetOnExit reset{s};
        sqlite3_bind_int(s, 1, root);
        BindText(s, 2, lowerPath);
        BindText(s, 3, lowerName);
        BindText(s, 4, name);
        // Bound as 64 bits because a DWORD can exceed the range of a signed 32-bit integer.
        sqlite3_bind_int64(s, 5, type);
        // A zero-length blob must still be a blob, not NULL.
        static const BYTE empty = 0;
        sqlite3_bind_blob(s, 6, size ? data : &empty, static_cast<int>(size), SQLITE_STATIC);
        if (sqlite3_step(s) != SQLITE_DONE) {
            Report("write value");
            return ERROR_CANTWRITE;
        }
    }
    return write.Commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegistryStore::GetValue(int root, const std::string& path, const std::string& name, DWORD* type,
                             std::string* data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3_stmt* s = Prepare("SELECT type, data FROM reg_values WHERE root=?1 AND path=?2 AND lname=?3");
    if (!s)
        return ERROR_CANTREAD;
    ResetOnExit reset{s};
    const std::string lowerPath = RegistryFold(path);
    const std::string lowerName = RegistryFold(name);
    sqlite3_bind_int(s, 1, root);
    BindText(s, 2, lowerPath);
    BindText(s, 3, lowerName);
    const int rc = sqlite3_step(s);
    // A missing key ends here as well and gives the same code as a missing value.
    if (rc == SQLITE_DONE)
        return ERROR_FILE_NOT_FOUND;
    if (rc != SQLITE_ROW) {
        Report("read value");
        return ERROR_CANTREAD;
    }
    *type = static_cast<DWORD>(sqlite3_column_int64(s, 0));
    const void* bytes = sqlite3_column_blob(s, 1);
    const int n = sqlite3_column_bytes(s, 1);
    // The bytes are copied before the reset, which invalidates SQLite's pointer. That pointer is
    // null for an empty blob.
    data->assign(static_cast<const char*>(bytes ? bytes : ""), static_cast<size_t>(n));
    return ERROR_SUCCESS;
}

LONG RegistryStore::DeleteValue(int root, const std::string& path, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_readOnly)
        return RefuseWrite();
    Transaction write(*this);
    if (!write)
        return ERROR_CANTWRITE;
    sqlite3_stmt* s = Prepare("DELETE FROM reg_values WHERE root=?1 AND path=?2 AND lname=?3");
    if (!s)
        return ERROR_CANTWRITE;
    int changed = 0;
    {
        ResetOnExit reset{s};
        const std::string lowerPath = RegistryFold(path);
        const std::string lowerName = RegistryFold(name);
        sqlite3_bind_int(s, 1, root);
        BindText(s, 2, lowerPath);
        BindText(s, 3, lowerName);
        if (sqlite3_step(s) != SQLITE_DONE) {
            Report("delete value");
            return ERROR_CANTWRITE;
        }
        // Read before the commit, while the count still belongs to this DELETE.
        changed = sqlite3_changes(m_db.get());
    }
    if (!write.Commit())
        return ERROR_CANTWRITE;
    return changed > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegistryStore::DeleteTree(int root, const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (path.empty())
        return ERROR_ACCESS_DENIED;
    const std::string lower = RegistryFold(path);
    // Descendants are the paths from lower + '\' up to (not including)
    // lower + ']', since ']' follows '\' in byte order.
    const std::string from = lower + "\\";
    // For "a" the range runs from "a\" to "a]": "a\b" falls inside, while the sibling "ab" sorts
    // after ']' and is kept.
    const std::string to = lower + "]";
    if (m_readOnly)
        return RefuseWrite();
    Transaction write(*this);
    if (!write)
        return ERROR_CANTWRITE;
    if (LONG rc = RequireKey(root, lower, ERROR_FILE_NOT_FOUND))
        return rc;
    // Both deletes share one transaction and the same four parameters, so other processes never
    // see keys gone with their values left behind.
    for (const char* sql : {"DELETE FROM reg_values WHERE root=?1 AND (path=?2 OR (path>=?3 AND path<?4))",
                            "DELETE FROM reg_keys WHERE root=?1 AND (path=?2 OR (path>=?3 AND path<?4))"}) {
        sqlite3_stmt* s = Prepare(sql);
        if (!s)
            return ERROR_CANTWRITE;
        ResetOnExit reset{s};
        sqlite3_bind_int(s, 1, root);
        BindText(s, 2, lower);
        BindText(s, 3, from);
        BindText(s, 4, to);
        if (sqlite3_step(s) != SQLITE_DONE) {
            Report("delete key");
            return ERROR_CANTWRITE;
        }
    }
    return write.Commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegistryStore::SubKeys(int root, const std::string& path, std::vector<std::string>* names)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    names->clear();
    // path is folded and siblings share the same parent prefix, so this orders them by lower-cased
    // name. An unknown key gives an empty list and success.
    sqlite3_stmt* s = Prepare("SELECT name FROM reg_keys WHERE root=?1 AND parent=?2 ORDER BY path");
    if (!s)
        return ERROR_CANTREAD;
    ResetOnExit reset{s};
    const std::string lower = RegistryFold(path);
    sqlite3_bind_int(s, 1, root);
    BindText(s, 2, lower);
    int rc;
    // Each name is copied at once, as the next step invalidates the text pointer.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        names->emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    if (rc != SQLITE_DONE) {
        Report("list keys");
        return ERROR_CANTREAD;
    }
    return ERROR_SUCCESS;
}

}  // namespace sarvo
