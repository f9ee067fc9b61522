#include "lang/LanguageMisses.h"

#include <cstdlib>

#include "platform/core/IdleTasks.h"
#include "platform/sys/Profile.h"

namespace sarvo {

namespace {

// Past this many waiting misses they are written at once, so a long run of
// lookups without an idle moment keeps its memory bounded.
constexpr size_t kMostWaiting = 4096;

void FlushAll() { LanguageMisses::Instance().Flush(); }

}  // namespace

LanguageMisses& LanguageMisses::Instance()
{
    static LanguageMisses* misses = new LanguageMisses;  // outlives every static destructor
    return *misses;
}

void LanguageMisses::Record(const std::string& file, const std::string& key)
{
    bool full = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        File& waiting = m_files[file];
        if (!waiting.keys.insert(key).second)
            return;
        waiting.entries.emplace_back(key, "");
        full = ++m_waiting >= kMostWaiting;
        if (!m_exitHandler)
            m_exitHandler = std::atexit(FlushAll) == 0;
        if (!m_idleQueued && !full) {
            m_idleQueued = true;
            core::RunWhenIdle(FlushAll);
        }
    }
    if (full)
        Flush();
}

void LanguageMisses::Flush()
{
    std::map<std::string, File> files;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        files.swap(m_files);
        m_waiting = 0;
        m_idleQueued = false;
    }
    for (const auto& [path, file] : files)
        WriteProfileEntries("miss", file.entries, path.c_str());
}

}  // namespace sarvo
