#pragma once
// Base of the drawing objects (fonts, pens, brushes, bitmaps, regions). Each
// live object has a handle in the process-wide GDI object table, so a stale
// handle resolves to nothing.

#include "platform/core/CObject.h"
#include "platform/core/WinTypes.h"
#include "platform/gfx/GdiDefs.h"

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    // Releases the handle; the object may be created again afterwards.
    // Stock objects are never released.
    BOOL DeleteObject();

    // OBJ_PEN, OBJ_BRUSH, ...; 0 for an object of no particular kind.
    virtual int GetObjectType() const { return 0; }
    // Copies the object's description (LOGPEN, LOGBRUSH, LOGFONT, BITMAP) into
    // buffer; returns the bytes written, or the size needed when buffer is null.
    virtual int GetObject(int size, void* buffer) const { return 0; }
    bool IsStockObject() const { return m_stock; }

    // The object a handle refers to, or null when the handle is not live.
    static CGdiObject* FromHandle(HGDIOBJ handle);

    HGDIOBJ m_hObject = nullptr;

protected:
    // Gives this object a fresh handle (releasing an older one first).
    void AttachNewHandle();
    // Called before the handle goes away; derived objects free their resources here.
    virtual void ReleaseResources() {}

private:
    friend BOOL DeleteObject(HGDIOBJ);
    friend void MarkStockObject(CGdiObject*);
    template <typename T> friend T* AdoptByHandle(T* object);

    bool m_stock = false;
    bool m_ownedByHandle = false;  // made by a free function; ::DeleteObject deletes it
};

// Objects made by the free functions (CreateSolidBrush, CreatePen, ...) belong
// to their handle: ::DeleteObject frees them. Deleting a stock object does nothing.
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
// Makes an object permanent: deleting it does nothing (stock objects, system colour brushes).
void MarkStockObject(CGdiObject* object);

// Marks a freshly created heap object as owned by its handle.
template <typename T>
T* AdoptByHandle(T* object)
{
    if (!object->m_hObject) {
        delete object;
        return nullptr;
    }
    object->m_ownedByHandle = true;
    return object;
}
