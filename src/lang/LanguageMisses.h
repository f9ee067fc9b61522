#pragma once
// Keys looked up and not found, waiting to be written into the "miss"
// section of their language file. Rewriting a whole language file for every
// miss costs a full write and sync each time; here a miss costs a set
// insertion, and each file is rewritten once (atomically, every other line
// kept) with all its misses: when the user-interface thread is next idle, at
// a language switch, when the language table goes (DestorySarvo), at exit, or
// when very many are waiting. Any thread may record.

#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sarvo {

class LanguageMisses {
public:
    static LanguageMisses& Instance();

    void Record(const std::string& file, const std::string& key);
    // Writes every waiting miss. A file that cannot be written (read-only)
    // keeps none of them: the record is best effort, as the lookup goes on.
    void Flush();

private:
    LanguageMisses() = default;

    struct File {
        std::vector<std::pair<std::string, std::string>> entries;  // key and "", in the order missed
        std::unordered_set<std::string> keys;
    };
    std::mutex m_lock;
    std::map<std::string, File> m_files;
    size_t m_waiting = 0;
    bool m_idleQueued = false;
    bool m_exitHandler = false;
};

}  // namespace sarvo
