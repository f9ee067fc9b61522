/*
 * Keeps each set of dropped files in a table under a numeric handle, through which the receiver of
 * the drop reads the paths and the drop point. MakeDrop adds an entry, the query functions read
 * it, and DragFinish or ForgetDrops removes it. Queries on a removed handle answer zero or FALSE.
 * One mutex guards the table and is taken afresh by each call.
 */
#include "platform/core/DropFiles.h"

#include <cstring>
#include <map>
#include <mutex>

#include "platform/sys/Utf8Fit.h"

namespace {

struct Drop {
    HWND target = nullptr;
    std::vector<std::string> paths;
    POINT client{};
    bool inClient = false;
};

// Handles are numbers never given twice, so a finished drop's handle never
// names a later one.
struct DropTable {
    std::mutex lock;
    std::map<uintptr_t, Drop> drops;
    // Raised before use, so the first key is 1 and a null handle matches no drop.
    uintptr_t next = 0;
};

DropTable& Table()
{
    static DropTable* table = new DropTable;  // also used by windows destroyed at exit
    return *table;
}

uintptr_t Key(HDROP drop) { return reinterpret_cast<uintptr_t>(drop); }

}  // namespace

namespace sarvo::core {

HDROP MakeDrop(HWND target, std::vector<std::string> paths, POINT client, bool inClient)
{
    DropTable& t = Table();
    std::lock_guard<std::mutex> hold(t.lock);
    const uintptr_t key = ++t.next;
    t.drops[key] = Drop{target, std::move(paths), client, inClient};
    return reinterpret_cast<HDROP>(key);
}

void ForgetDrops(HWND target)
{
    DropTable& t = Table();
    std::lock_guard<std::mutex> hold(t.lock);
    // A window may have several unfinished drops, and all of them go.
    std::erase_if(t.drops, [target](const auto& entry) { return entry.second.target == target; });
}

}  // namespace sarvo::core

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    DropTable& t = Table();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.drops.find(Key(drop));
    if (it == t.drops.end())
        return 0;
    const std::vector<std::string>& paths = it->second.paths;
    // This value asks for the number of files. It must be tested before the range check, which
    // would reject it as too large.
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(paths.size());
    if (index >= paths.size())
        return 0;
    const std::string& path = paths[index];
    if (!buffer)
        return static_cast<UINT>(path.size());
    // Without this, size - 1 would wrap to a huge length.
    if (size == 0)
        return 0;
    const size_t n = sarvo::Utf8FittingLength(path, size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point)
{
    DropTable& t = Table();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.drops.find(Key(drop));
    if (it == t.drops.end())
        return FALSE;
    // The point is filled in even when it lies outside the client area; the return value tells
    // which.
    if (point)
        *point = it->second.client;
    return it->second.inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop)
{
    DropTable& t = Table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.drops.erase(Key(drop));
}

namespace sarvo {

std::string DragQueryPath(HDROP drop, UINT index)
{
    // The count request would otherwise return a number of files that is taken for a length below.
    if (index == 0xFFFFFFFFu)
        return {};
    const UINT length = ::DragQueryFile(drop, index, nullptr, 0);
    if (length == 0)
        return {};
    std::string path(length, '\0');
    // The extra byte lands on the string's own terminator. The table is unlocked between the two
    // calls, so the drop may be finished by now; got is then 0 and the path comes back empty.
    const UINT got = ::DragQueryFile(drop, index, path.data(), length + 1);
    path.resize(got);
    return path;
}

}  // namespace sarvo
