/*
 * Ties each drawing object to an entry in the handle table and resolves handles back to objects.
 * AttachNewHandle makes the entry, FromHandle looks it up, and deletion or destruction removes it.
 * The free functions go through FromHandle, so a handle that is not in the table ends as FALSE or
 * 0.
 */
#include "platform/gfx/CGdiObject.h"

#include "platform/gfx/GdiHandleTable.h"

CGdiObject::~CGdiObject()
{
    // Derived parts are gone by now; they release their resources in their own destructors.
    if (m_hObject) {
        GdiHandleTable::Remove(reinterpret_cast<uintptr_t>(m_hObject));
        m_hObject = nullptr;
    }
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject || m_stock)
        return FALSE;
    ReleaseResources();
    GdiHandleTable::Remove(reinterpret_cast<uintptr_t>(m_hObject));
    m_hObject = nullptr;
    return TRUE;
}

void CGdiObject::AttachNewHandle()
{
    if (m_hObject)
        GdiHandleTable::Remove(reinterpret_cast<uintptr_t>(m_hObject));
    // The table holds a void pointer, so the object goes in as CGdiObject, the same type
    // FromHandle casts back to.
    m_hObject = reinterpret_cast<HGDIOBJ>(GdiHandleTable::Add(static_cast<CGdiObject*>(this), GetObjectType()));
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    int kind = 0;
    void* object = GdiHandleTable::Find(reinterpret_cast<uintptr_t>(handle), &kind);
    // Device contexts and image lists are also table kinds, but the cast below would be wrong for
    // them.
    if (!object || kind == OBJ_DC || kind == OBJ_MEMDC || kind == GdiHandleTable::kImageList)
        return nullptr;
    return static_cast<CGdiObject*>(object);
}

BOOL DeleteObject(HGDIOBJ handle)
{
    CGdiObject* object = CGdiObject::FromHandle(handle);
    if (!object)
        return FALSE;
    // Reports success for a stock object, where the member DeleteObject returns FALSE.
    if (object->m_stock)
        return TRUE;
    if (object->m_ownedByHandle) {
        delete object;
        return TRUE;
    }
    return object->DeleteObject();
}

int GetObject(HGDIOBJ handle, int size, LPVOID buffer)
{
    CGdiObject* object = CGdiObject::FromHandle(handle);
    return object ? object->GetObject(size, buffer) : 0;
}

DWORD GetObjectType(HGDIOBJ handle)
{
    int kind = 0;
    GdiHandleTable::Find(reinterpret_cast<uintptr_t>(handle), &kind);
    return kind == GdiHandleTable::kImageList ? 0 : static_cast<DWORD>(kind);
}

void MarkStockObject(CGdiObject* object)
{
    if (object)
        object->m_stock = true;
}
