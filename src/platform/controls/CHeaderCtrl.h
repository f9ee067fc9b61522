#pragma once
// The framework's header control: a CWnd over the header class (a row of
// items with text, width, format, bitmap and image). A list view's header is
// reached with CListCtrl::GetHeaderCtrl; a subclass attached to it with
// SubclassWindow gets its notifications (HDN_, NM_CUSTOMDRAW) reflected
// through the list's CWnd.

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CImageList;

class CHeaderCtrl : public CWnd {
public:
    CHeaderCtrl() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    int GetItemCount() const;
    // The new item's index, -1 when it could not be inserted.
    int InsertItem(int index, HDITEM* item);
    BOOL DeleteItem(int index);
    BOOL GetItem(int index, HDITEM* item) const;
    BOOL SetItem(int index, HDITEM* item);
    BOOL GetItemRect(int index, LPRECT rect) const;
    // The item under info->pt (-1 for none); info->flags says where (HHT_).
    int HitTest(LPHDHITTESTINFO info) const;
    BOOL Layout(HDLAYOUT* layout);
    // The previous list (the header owns neither); the CImageList form returns null.
    HIMAGELIST SetImageList(HIMAGELIST list);
    CImageList* SetImageList(CImageList* list);
    HIMAGELIST GetImageList() const;
    int GetBitmapMargin() const;
    int SetBitmapMargin(int width);
};
