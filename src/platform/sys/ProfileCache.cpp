/*
 * Keeps parsed profiles in a most-recently-used list with a map from path to list node, and
 * decides at each lookup whether the parsed copy can be reused. Get first drains the inotify
 * queue; an event raises one generation counter shared by all entries, and a watched entry last
 * checked at the current generation is returned without a stat. Otherwise a stat compares
 * identities, and a mismatch drops the entry and sends the path through Load. Directory watches
 * are shared and counted by users. Get, Put, Forget and Loads take the mutex; the private helpers
 * take none and rely on their caller.
 */
#include "platform/sys/ProfileCache.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"

namespace sarvo {

namespace {

// Storing a 33rd file evicts the one used longest ago; holders of its shared pointer keep the
// parsed content.
constexpr size_t kMaxFiles = 32;
// Language tables run to a few megabytes; a larger file is not read.
constexpr size_t kMaxProfileBytes = size_t(256) << 20;
// A replacement by rename shows as a move into the directory, and a bare timestamp change as
// IN_ATTRIB, so both bring back the comparison.
constexpr uint32_t kWatchEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE |
                                  IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;

// Set in a forked child: the inotify queue is shared with the parent there,
// and reading it would steal the parent's events.
std::atomic<bool> g_forked{false};

// Only sets a flag; the next Get or Put in the child does the real reset under the mutex.
void MarkForked() { g_forked.store(true, std::memory_order_relaxed); }

// "/etc/app/a.ini" gives "/etc/app", "/a.ini" gives "/" and "a.ini" gives ".".
std::string DirectoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

ProfileCache& ProfileCache::Instance()
{
    static ProfileCache* cache = new ProfileCache;  // outlives every static destructor
    return *cache;
}

ProfileCache::ProfileCache() { pthread_atfork(nullptr, nullptr, MarkForked); }

ProfileCache::~ProfileCache() { StopWatching(); }

ProfileCache::Identity ProfileCache::IdentityOf(const struct stat& st)
{
    return Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

uint64_t ProfileCache::Loads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loads;
}

// Clearing the watched flags sends later lookups back to stat, and keeps Erase from dropping
// watches that are already gone.
void ProfileCache::StopWatching()
{
    if (m_inotify >= 0)
        close(m_inotify);
    m_inotify = -1;
    m_watches.clear();
    for (Entry& e : m_order)
        e.watched = false;
}

void ProfileCache::AfterFork()
{
    g_forked.store(false, std::memory_order_relaxed);
    StopWatching();  // closes only this process's copy of the descriptor
    // Lets the child open its own queue even if the parent had failed to.
    m_inotifyFailed = false;
}

// False means the caller must leave the entry unwatched. Two files in one directory share a single
// kernel watch with users at 2.
bool ProfileCache::AddWatch(const std::string& dir)
{
    if (m_inotify < 0 && !m_inotifyFailed) {
        // Poll reads until the queue is empty while holding the mutex, so a blocking descriptor
        // would hang every lookup.
        m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        m_inotifyFailed = m_inotify < 0;
    }
    if (m_inotify < 0)
        return false;
    Watch& watch = m_watches[dir];
    if (watch.users == 0) {
        watch.descriptor = inotify_add_watch(m_inotify, dir.c_str(), kWatchEvents);
        if (watch.descriptor < 0) {
            m_watches.erase(dir);
            return false;
        }
    }
    ++watch.users;
    return true;
}

void ProfileCache::DropWatch(const std::string& dir)
{
    auto it = m_watches.find(dir);
    if (it == m_watches.end())
        return;
    // Removing a kernel watch queues an event of its own, which costs the remaining entries one
    // extra comparison.
    if (--it->second.users == 0) {
        if (m_inotify >= 0)
            inotify_rm_watch(m_inotify, it->second.descriptor);
        m_watches.erase(it);
    }
}

void ProfileCache::Poll()
{
    if (m_inotify < 0)
        return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(m_inotify, buffer, sizeof buffer);
        if (n > 0) {
            // Events are not decoded: one in any watched directory makes every entry due for a
            // comparison.
            ++m_generation;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            // The queue is unusable: compare identities at every lookup.
            StopWatching();
            m_inotifyFailed = true;
            ++m_generation;
        }
        return;
    }
}

std::shared_ptr<const ProfileFile> ProfileCache::Get(std::string_view pathView)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (g_forked.load(std::memory_order_relaxed))
        AfterFork();
    Poll();

    auto it = m_entries.find(pathView);
    if (it != m_entries.end()) {
        Entry& entry = *it->second;
        if (entry.watched && entry.checked == m_generation) {
            // splice moves the node without invalidating the iterator held in m_entries.
            m_order.splice(m_order.begin(), m_order, it->second);
            return entry.file;
        }
        struct stat st {};
        if (stat(entry.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            Erase(it);
            return nullptr;
        }
        if (IdentityOf(st) == entry.identity) {
            // A change made after Poll leaves its event queued, so marking the entry as checked
            // here cannot hide it.
            entry.checked = m_generation;
            m_order.splice(m_order.begin(), m_order, it->second);
            return entry.file;
        }
        Erase(it);
    }
    return Load(std::string(pathView));
}

std::shared_ptr<const ProfileFile> ProfileCache::Load(const std::string& path)
{
    Entry entry;
    entry.path = path;
    entry.dir = DirectoryOf(path);
    // Watch before reading, so a change made while we read is not missed. A
    // relative path would follow the working directory, which a watch does not.
    entry.watched = path[0] == '/' && AddWatch(entry.dir);
    struct stat link {};
    if (entry.watched && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // The target may live in a directory we do not watch.
        DropWatch(entry.dir);
        entry.watched = false;
    }

    struct stat st {};
    const std::optional<std::string> content = ReadRegularFile(path, kMaxProfileBytes, &st);
    if (!content) {
        // The watch was counted before the read, so a failed read has to give it back.
        if (entry.watched)
            DropWatch(entry.dir);
        return nullptr;
    }
    ++m_loads;
    entry.identity = IdentityOf(st);
    entry.file = std::make_shared<const ProfileFile>(*content);
    entry.checked = m_generation;
    std::shared_ptr<const ProfileFile> file = entry.file;
    Store(std::move(entry));
    return file;
}

// The new entry's watch is counted before the old entry is erased. With both watched and no other
// users, the count goes 1, 2, 1 and the kernel watch survives.
void ProfileCache::Store(Entry entry)
{
    auto it = m_entries.find(entry.path);
    if (it != m_entries.end())
        Erase(it);
    m_order.push_front(std::move(entry));
    m_entries.emplace(m_order.front().path, m_order.begin());
    if (m_order.size() > kMaxFiles)
        Erase(m_entries.find(m_order.back().path));
}

// Accepts end(), so callers can pass a find result directly. The list node goes first because the
// map element holds its iterator.
void ProfileCache::Erase(EntryMap::iterator it)
{
    if (it == m_entries.end())
        return;
    if (it->second->watched)
        DropWatch(it->second->dir);
    m_order.erase(it->second);
    m_entries.erase(it);
}

// Expects the file to be on disk already, since the identity is taken from there. If stat fails,
// an older entry for the path is dropped too.
void ProfileCache::Put(const std::string& path, std::shared_ptr<const ProfileFile> file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (g_forked.load(std::memory_order_relaxed))
        AfterFork();
    Poll();
    Entry entry;
    entry.path = path;
    entry.dir = DirectoryOf(path);
    entry.watched = !path.empty() && path[0] == '/' && AddWatch(entry.dir);
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || S_ISLNK(link.st_mode)) {
        if (entry.watched)
            DropWatch(entry.dir);
        entry.watched = false;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (entry.watched)
            DropWatch(entry.dir);
        Erase(m_entries.find(path));
        return;
    }
    entry.identity = IdentityOf(st);
    entry.file = std::move(file);
    // Our own rename is still in the event queue; the next lookup compares
    // identities once and then trusts the watch again.
    entry.checked = m_generation;
    Store(std::move(entry));
}

void ProfileCache::Forget(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Erase(m_entries.find(path));
}

}  // namespace sarvo
