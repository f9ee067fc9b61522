#pragma once
// Finding directory entries by a wildcard pattern ("dir\*.lang", "dir/*.*").
// Only the last part of the pattern may hold '*' and '?'; "*.*" matches every
// name, with or without a dot. Names compare case-sensitively, as the file
// system does. Entries come in ascending byte order of their names.

#include <string>
#include <vector>

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace sarvo {

struct FoundEntry {
    std::string name;      // entry name within its directory
    std::string path;      // directory of the pattern + '/' + name
    bool directory = false;
};

// Every entry matching the pattern ("." and ".." included when they match).
std::vector<FoundEntry> FindEntries(const std::string& pattern);

}  // namespace sarvo

class CFileFind : public CObject {
public:
    // Starts a search; TRUE when at least one entry matches. A null pattern
    // means "*.*" in the current directory. Call FindNextFile before reading
    // the first entry.
    BOOL FindFile(const char* pattern = nullptr, DWORD flags = 0);
    // Moves to the next entry; FALSE when the entry it moved to is the last.
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;   // name without its extension
    CString GetRoot() const;        // directory of the pattern
    BOOL IsDirectory() const;
    BOOL IsDots() const;

private:
    std::vector<sarvo::FoundEntry> m_entries;
    std::string m_root;
    int m_next = 0;      // index of the entry FindNextFile moves to
    int m_current = -1;  // entry the getters read
};
