#pragma once
// The framework's tab control: a CWnd over the tab class.

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CTabCtrl : public CWnd {
public:
    CTabCtrl() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    // The new tab's index, -1 when it could not be inserted.
    LONG InsertItem(int index, TCITEM* item);
    LONG InsertItem(int index, LPCTSTR text);
    BOOL SetItem(int index, TCITEM* item);
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    // The previous selection, -1 when index is not a tab. Notifies nothing.
    int SetCurSel(int index);
    BOOL GetItemRect(int index, LPRECT rect) const;
    int HitTest(TCHITTESTINFO* info) const;
    // The previous size.
    CSize SetItemSize(CSize size);
    DWORD SetExtendedStyle(DWORD newStyle, DWORD mask = 0);
    DWORD GetExtendedStyle() const;
    // larger: from a page area to the window rectangle holding it; else the reverse.
    void AdjustRect(BOOL larger, LPRECT rect);
};
