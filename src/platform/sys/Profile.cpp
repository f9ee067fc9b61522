#include "platform/sys/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/sys/AtomicFile.h"
#include "platform/sys/Path.h"
#include "platform/sys/ProfileFile.h"

namespace {

// What tells one version of a file from another without reading it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t mtimeSec = 0;
    long mtimeNsec = 0;

    explicit FileIdentity(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), mtimeSec(st.st_mtim.tv_sec),
          mtimeNsec(st.st_mtim.tv_nsec)
    {
    }
    FileIdentity() = default;
    bool operator==(const FileIdentity&) const = default;
};

struct CachedFile {
    FileIdentity identity;
    std::shared_ptr<const sarvo::ProfileFile> file;
};

// Parsed files by path, the least recently used dropped beyond a few dozen.
class ProfileCache {
public:
    // The file as it is on disk now; null when it does not exist or cannot be read.
    std::shared_ptr<const sarvo::ProfileFile> Get(const std::string& path)
    {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            Forget(path);
            return nullptr;
        }
        const FileIdentity now(st);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_files.find(path);
            if (it != m_files.end() && it->second->second.identity == now) {
                Touch(it->second);
                return it->second->second.file;
            }
        }
        return Load(path);
    }

    void Put(const std::string& path, std::shared_ptr<const sarvo::ProfileFile> file)
    {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) {
            Forget(path);
            return;
        }
        Store(path, FileIdentity(st), std::move(file));
    }

    void Forget(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_files.find(path);
        if (it != m_files.end()) {
            m_order.erase(it->second);
            m_files.erase(it);
        }
    }

private:
    using Entry = std::pair<std::string, CachedFile>;
    static constexpr size_t kMaxFiles = 32;

    std::shared_ptr<const sarvo::ProfileFile> Load(const std::string& path)
    {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        struct stat st {};
        std::string content;
        bool ok = fstat(fd, &st) == 0;
        if (ok) {
            content.reserve(static_cast<size_t>(st.st_size));
            char buffer[65536];
            for (;;) {
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    ok = false;
                if (n <= 0)
                    break;
                content.append(buffer, static_cast<size_t>(n));
            }
        }
        close(fd);
        if (!ok)
            return nullptr;
        auto file = std::make_shared<const sarvo::ProfileFile>(content);
        Store(path, FileIdentity(st), file);
        return file;
    }

    void Store(const std::string& path, const FileIdentity& identity, std::shared_ptr<const sarvo::ProfileFile> file)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_files.find(path);
        if (it != m_files.end()) {
            it->second->second = CachedFile{identity, std::move(file)};
            Touch(it->second);
            return;
        }
        m_order.emplace_front(path, CachedFile{identity, std::move(file)});
        m_files.emplace(path, m_order.begin());
        if (m_order.size() > kMaxFiles) {
            m_files.erase(m_order.back().first);
            m_order.pop_back();
        }
    }

    void Touch(std::list<Entry>::iterator entry) { m_order.splice(m_order.begin(), m_order, entry); }

    std::mutex m_mutex;
    std::list<Entry> m_order;
    std::unordered_map<std::string, std::list<Entry>::iterator> m_files;
};

ProfileCache& Cache()
{
    static ProfileCache* cache = new ProfileCache;  // outlives every static destructor
    return *cache;
}

// Serialises this process's read-modify-write cycles.
std::mutex& WriteMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

// Bytes of text that fit in room bytes without cutting a UTF-8 sequence.
size_t FittingLength(const std::string& text, size_t room)
{
    if (text.size() <= room)
        return text.size();
    size_t n = room;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// Copies a list of names, each terminated, plus a final terminator.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size)
{
    if (size < 2) {
        if (size == 1)
            buffer[0] = '\0';
        return 0;
    }
    DWORD used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 2 > size) {
            // Cut like the platform does: as much as fits, then two terminators.
            const size_t room = size - 2 - used;
            std::memcpy(buffer + used, name.data(), room);
            used += static_cast<DWORD>(room);
            buffer[used] = '\0';
            buffer[used + 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += static_cast<DWORD>(name.size() + 1);
    }
    buffer[used] = '\0';
    return used;
}

}  // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    const std::string path = fileName ? sarvo::ToNativePath(fileName) : std::string();
    std::shared_ptr<const sarvo::ProfileFile> file = path.empty() ? nullptr : Cache().Get(path);

    if (!section || !key) {
        std::vector<std::string> names;
        if (file)
            names = section ? file->KeyNames(section) : file->SectionNames();
        return CopyList(names, buffer, size);
    }

    const std::string* found = file ? file->Find(section, key) : nullptr;
    const std::string fallback = defaultValue ? defaultValue : "";
    const std::string& value = found ? *found : fallback;
    const size_t n = FittingLength(value, size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

UINT GetPrivateProfileInt(const char* section, const char* key, INT def, const char* fileName)
{
    if (!section || !key || !fileName)
        return static_cast<UINT>(def);
    std::shared_ptr<const sarvo::ProfileFile> file = Cache().Get(sarvo::ToNativePath(fileName));
    const std::string* found = file ? file->Find(section, key) : nullptr;
    if (!found)
        return static_cast<UINT>(def);
    const char* p = found->c_str();
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        if (value > 0xFFFFFFFFLL)
            value = 0xFFFFFFFFLL;
    }
    return static_cast<UINT>(negative ? -value : value);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    if (!section || !fileName || !*fileName)
        return FALSE;
    const std::string path = sarvo::ToNativePath(fileName);
    std::lock_guard<std::mutex> lock(WriteMutex());

    std::shared_ptr<const sarvo::ProfileFile> current = Cache().Get(path);
    if (key && value && current) {
        // The same entry again changes nothing: leave the file alone.
        if (const std::string* raw = current->RawValue(section, key); raw && *raw == value)
            return TRUE;
    }
    if (!current && (!key || !value))
        return TRUE;  // nothing to delete from a file that does not exist

    auto edited = std::make_shared<sarvo::ProfileFile>(current ? *current : sarvo::ProfileFile());
    bool ok;
    if (!key)
        ok = edited->DeleteSection(section);
    else if (!value)
        ok = edited->DeleteKey(section, key);
    else
        ok = edited->Set(section, key, value);
    if (!ok || !sarvo::ReplaceFileAtomically(path, edited->Text())) {
        Cache().Forget(path);
        return FALSE;
    }
    Cache().Put(path, std::move(edited));
    return TRUE;
}
