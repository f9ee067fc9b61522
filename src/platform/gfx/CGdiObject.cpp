#include "platform/gfx/CGdiObject.h"

#include <mutex>
#include <unordered_map>

namespace {

struct GdiTable {
    std::mutex lock;
    std::unordered_map<uintptr_t, CGdiObject*> objects;
    uintptr_t next = 1;
};

GdiTable& table()
{
    static GdiTable t;
    return t;
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    auto& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.objects.erase(reinterpret_cast<uintptr_t>(m_hObject));
    m_hObject = nullptr;
    return TRUE;
}

void CGdiObject::AttachNewHandle()
{
    DeleteObject();
    auto& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    uintptr_t h = t.next++;
    t.objects[h] = this;
    m_hObject = reinterpret_cast<HGDIOBJ>(h);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    auto& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}
