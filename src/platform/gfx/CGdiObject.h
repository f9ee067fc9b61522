#pragma once
// Base of the drawing objects (fonts, pens, brushes, bitmaps, regions). Each
// live object has a handle in the process-wide GDI object table, so a stale
// handle resolves to nothing.

#include "platform/core/WinTypes.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Releases the handle; the object may be created again afterwards.
    BOOL DeleteObject();

    // The object a handle refers to, or null when the handle is not live.
    static CGdiObject* FromHandle(HGDIOBJ handle);

    HGDIOBJ m_hObject = nullptr;

protected:
    // Gives this object a fresh handle (releasing an older one first).
    void AttachNewHandle();
};
