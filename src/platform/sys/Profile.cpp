#include "platform/sys/Profile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sys/AtomicFile.h"
#include "platform/sys/Path.h"
#include "platform/sys/ProfileCache.h"
#include "platform/sys/Utf8Fit.h"
#include "platform/sys/ProfileFile.h"

namespace {

// The parsed file; paths with '\' are converted only when they hold one.
std::shared_ptr<const sarvo::ProfileFile> LookUp(const char* fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    if (std::strchr(fileName, '\\'))
        return sarvo::ProfileCache::Instance().Get(sarvo::ToNativePath(fileName));
    return sarvo::ProfileCache::Instance().Get(fileName);
}

// Serialises this process's read-modify-write cycles.
std::mutex& WriteMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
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
    std::shared_ptr<const sarvo::ProfileFile> file = LookUp(fileName);

    if (!section || !key) {
        std::vector<std::string> names;
        if (file)
            names = section ? file->KeyNames(section) : file->SectionNames();
        return CopyList(names, buffer, size);
    }

    const std::string* found = file ? file->Find(section, key) : nullptr;
    const std::string fallback = defaultValue ? defaultValue : "";
    const std::string& value = found ? *found : fallback;
    const size_t n = sarvo::Utf8FittingLength(value, size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

UINT GetPrivateProfileInt(const char* section, const char* key, INT def, const char* fileName)
{
    if (!section || !key || !fileName)
        return static_cast<UINT>(def);
    std::shared_ptr<const sarvo::ProfileFile> file = LookUp(fileName);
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

namespace {

// The read-modify-write cycle of every writer: edit gets a copy of the file
// (empty when there is none) and says whether it changed anything; false
// from it means the change cannot be written. A file that is there but
// cannot be read is never replaced, and one that does not change is left
// untouched. createMissing: a missing file may be made.
template <class Edit>
BOOL EditProfile(const char* fileName, bool createMissing, Edit edit)
{
    const std::string path = sarvo::ToNativePath(fileName);
    std::lock_guard<std::mutex> lock(WriteMutex());

    std::shared_ptr<const sarvo::ProfileFile> current = sarvo::ProfileCache::Instance().Get(path);
    if (!current) {
        // A file that is there but cannot be read must not be replaced by
        // the new entries alone.
        struct stat st {};
        if (stat(path.c_str(), &st) == 0)
            return FALSE;
        if (!createMissing)
            return TRUE;
    }
    auto edited = std::make_shared<sarvo::ProfileFile>(current ? *current : sarvo::ProfileFile());
    bool changed = false;
    if (!edit(*edited, &changed))
        return FALSE;
    if (!changed)
        return TRUE;
    if (!sarvo::ReplaceFileAtomically(path, edited->Text())) {
        sarvo::ProfileCache::Instance().Forget(path);
        return FALSE;
    }
    sarvo::ProfileCache::Instance().Put(path, std::move(edited));
    return TRUE;
}

}  // namespace

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    if (!section || !fileName || !*fileName)
        return FALSE;
    // Deleting from a file that does not exist has nothing to do.
    return EditProfile(fileName, key && value, [&](sarvo::ProfileFile& file, bool* changed) {
        // The same entry again changes nothing: leave the file alone.
        if (key && value)
            if (const std::string* raw = file.RawValue(section, key); raw && *raw == value)
                return true;
        *changed = true;
        if (!key)
            return file.DeleteSection(section);
        if (!value)
            return file.DeleteKey(section, key);
        return file.Set(section, key, value);
    });
}

namespace sarvo {

BOOL WriteProfileEntries(const char* section, const std::vector<std::pair<std::string, std::string>>& entries,
                         const char* fileName)
{
    if (!section || !fileName || !*fileName)
        return FALSE;
    if (entries.empty())
        return TRUE;
    return EditProfile(fileName, true, [&](ProfileFile& file, bool* changed) {
        *changed = file.SetAll(section, entries) > 0;
        return true;
    });
}

}  // namespace sarvo
