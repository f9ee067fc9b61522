#pragma once
// Parsed profile files by path. A file is read again only when it changed:
// each lookup compares the file's size, modification time (nanoseconds) and
// inode with those it was read at. Where the kernel can tell us (inotify on
// the file's directory) that nothing in the directory changed since the last
// comparison, the lookup skips even that, so an unchanged file costs no
// file-system call; any event in the directory, or no watch at all, brings
// the comparison back for the next lookup.

#include <sys/stat.h>

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sys/ProfileFile.h"

namespace sarvo {

class ProfileCache {
public:
    static ProfileCache& Instance();

    // The file as it is on disk now; null when it is missing or unreadable.
    std::shared_ptr<const ProfileFile> Get(std::string_view path);
    // Records content just written to path.
    void Put(const std::string& path, std::shared_ptr<const ProfileFile> file);
    void Forget(const std::string& path);

    // How many times a file was read from disk (for tests and benchmarks).
    uint64_t Loads() const;

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        time_t mtimeSec = 0;
        long mtimeNsec = 0;
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        std::string path;
        Identity identity;
        std::shared_ptr<const ProfileFile> file;
        std::string dir;
        bool watched = false;
        uint64_t checked = 0;  // change generation the identity was last confirmed at
    };
    struct Watch {
        int descriptor = -1;
        int users = 0;
    };
    using Order = std::list<Entry>;
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using EntryMap = std::unordered_map<std::string, Order::iterator, PathHash, std::equal_to<>>;

    ProfileCache();
    ~ProfileCache();
    static Identity IdentityOf(const struct stat& st);
    std::shared_ptr<const ProfileFile> Load(const std::string& path);
    void Store(Entry entry);
    void Erase(EntryMap::iterator it);
    bool AddWatch(const std::string& dir);
    void DropWatch(const std::string& dir);
    void Poll();
    void StopWatching();
    void AfterFork();

    mutable std::mutex m_mutex;
    Order m_order;  // most recently used first
    EntryMap m_entries;
    std::unordered_map<std::string, Watch> m_watches;
    int m_inotify = -1;
    bool m_inotifyFailed = false;
    uint64_t m_generation = 1;
    uint64_t m_loads = 0;
};

}  // namespace sarvo
