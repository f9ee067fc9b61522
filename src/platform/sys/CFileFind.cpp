/*
 * Lists the directory entries that match a pattern and lets a caller step through them. The whole
 * search happens at once in FindEntries, so the class only walks a finished, sorted list and sees
 * no later changes on disk. FindFile fills the list and leaves the position before its first
 * entry; FindNextFile advances it, and the getters read the entry it stopped at. Until then they
 * return empty strings or FALSE.
 */
#include "platform/sys/CFileFind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/sys/Path.h"

namespace sarvo {

namespace {

// '*' matches any run of characters, '?' any one; nothing else is special.
bool WildcardMatch(const char* pattern, const char* name)
{
    // Remembers the last '*' and where its run ends. On a mismatch the run grows by one character
    // and matching resumes after the star: "*ab" against "aab" first fails at the second 'a', then
    // succeeds with the star covering one 'a'.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which also match nothing, may remain in the pattern.
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

bool IsDirectoryEntry(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

std::vector<FoundEntry> FindEntries(const std::string& pattern)
{
    std::vector<FoundEntry> found;
    const std::string native = ToNativePath(pattern);
    const auto slash = native.rfind('/');
    const std::string prefix = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    const std::string dir = slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : native.substr(0, slash));
    std::string namePattern = slash == std::string::npos ? native : native.substr(slash + 1);
    if (namePattern.empty())
        return found;
    if (namePattern == "*.*")
        namePattern = "*";

    if (!HasWildcard(namePattern)) {
        struct stat st {};
        const std::string path = prefix + namePattern;
        // lstat lets a symbolic link whose target is gone still count as found.
        if (lstat(path.c_str(), &st) == 0)
            found.push_back({namePattern, path, IsDirectoryEntry(path)});
        return found;
    }

    std::unique_ptr<DIR, DirCloser> d(opendir(dir.c_str()));
    if (!d)
        return found;
    while (const dirent* e = readdir(d.get())) {
        if (!WildcardMatch(namePattern.c_str(), e->d_name))
            continue;
        FoundEntry entry;
        entry.name = e->d_name;
        entry.path = prefix + entry.name;
        // The type from readdir saves a stat call; only links and file systems that report no type
        // need one, and a link to a directory counts as a directory.
        if (e->d_type == DT_DIR)
            entry.directory = true;
        else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK)
            entry.directory = IsDirectoryEntry(entry.path);
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    return found;
}

}  // namespace sarvo

BOOL CFileFind::FindFile(const char* pattern, DWORD)
{
    Close();
    const std::string p = pattern ? std::string(pattern) : std::string("*.*");
    m_root = sarvo::PathDirectory(sarvo::ToNativePath(p));
    m_entries = sarvo::FindEntries(p);
    return m_entries.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_next >= static_cast<int>(m_entries.size()))
        return FALSE;
    // With three entries the calls return TRUE, TRUE, FALSE, so a caller must still read the entry
    // after the FALSE. Further calls stay on the last entry.
    m_current = m_next++;
    return m_next < static_cast<int>(m_entries.size()) ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_entries.clear();
    m_root.clear();
    m_next = 0;
    m_current = -1;
}

CString CFileFind::GetFileName() const
{
    return m_current >= 0 ? CString(m_entries[m_current].name) : CString();
}

CString CFileFind::GetFilePath() const
{
    return m_current >= 0 ? CString(m_entries[m_current].path) : CString();
}

CString CFileFind::GetFileTitle() const
{
    if (m_current < 0)
        return CString();
    const std::string& name = m_entries[m_current].name;
    // Only the last extension goes: "a.tar.gz" gives "a.tar", while ".profile" keeps its whole
    // name.
    const auto dot = name.rfind('.');
    return CString(dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
}

CString CFileFind::GetRoot() const { return CString(m_root); }

BOOL CFileFind::IsDirectory() const
{
    return m_current >= 0 && m_entries[m_current].directory ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const
{
    if (m_current < 0)
        return FALSE;
    const std::string& name = m_entries[m_current].name;
    return name == "." || name == ".." ? TRUE : FALSE;
}
