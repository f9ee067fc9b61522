/*
 * Maps handle numbers to object pointers and their kinds behind one lock, without owning the
 * objects.
 */
#include "platform/gfx/GdiHandleTable.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Entry {
    void* object;
    int kind;
};

struct Table {
    std::mutex lock;
    std::unordered_map<uintptr_t, Entry> entries;
    uintptr_t next = GdiHandleTable::kFirstHandle;
};

Table& table()
{
    static Table* t = new Table;  // outlives static objects that release handles at exit
    return *t;
}

}  // namespace

uintptr_t GdiHandleTable::Add(void* object, int kind)
{
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    // Counts upward from kFirstHandle and is not set back by Remove, which is what keeps an old
    // number from naming a newer object.
    uintptr_t h = t.next++;
    t.entries[h] = Entry{object, kind};
    return h;
}

void GdiHandleTable::Remove(uintptr_t handle)
{
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.entries.erase(handle);
}

void* GdiHandleTable::Find(uintptr_t handle, int* kind)
{
    if (kind)
        *kind = 0;
    // Small values, such as a colour index of 5, are turned away without taking the lock.
    if (handle < kFirstHandle)
        return nullptr;
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.entries.find(handle);
    if (it == t.entries.end())
        return nullptr;
    if (kind)
        *kind = it->second.kind;
    return it->second.object;
}
