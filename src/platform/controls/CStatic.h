#pragma once
// The framework's static control: a CWnd over the "Static" class. With
// SS_OWNERDRAW it is painted by DrawItem (the parent's WM_DRAWITEM, reflected).

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CStatic : public CWnd {
public:
    CStatic() = default;

    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

    // The picture of an SS_BITMAP static (not owned by it).
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;

    virtual void DrawItem(LPDRAWITEMSTRUCT dis);

    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
