/*
 * Sends tab calls as TCM_ messages to the native window, which holds the tabs, the selection and
 * the styles. The object keeps no copy, so each getter asks the window anew. Structures and
 * rectangles are passed by address, so they must stay valid for the length of the call.
 */
#include "platform/controls/CTabCtrl.h"

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }

BOOL CTabCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::CreateEx(exStyle, WC_TABCONTROL, nullptr, style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, TCITEM* item)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text)
{
    TCITEM item;
    // The mask marks the text as the one field to read, so the others need no values.
    item.mask = TCIF_TEXT;
    // The same structure serves for reading tabs back, so its text pointer is not const; an insert
    // reads the string without writing to it.
    item.pszText = const_cast<LPSTR>(text);
    return InsertItem(index, &item);
}

BOOL CTabCtrl::SetItem(int index, TCITEM* item)
{
    return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

// The caller sets the mask beforehand, and for text also a buffer and its size.
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CTabCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }

BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }

int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }

int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }

int CTabCtrl::SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const
{
    // The point goes in through info and the hit flags come back in it; the result is the tab's
    // index, or -1 for none.
    return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Width sits in the low word and height in the high word, both ways: 80 by 20 travels as
    // 0x00140050.
    auto old = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    return CSize(LOWORD(old), HIWORD(old));
}

DWORD CTabCtrl::SetExtendedStyle(DWORD newStyle, DWORD mask)
{
    // The mask limits which style bits change; 0, the default, applies newStyle to all of them.
    return static_cast<DWORD>(SendMessage(TCM_SETEXTENDEDSTYLE, mask, static_cast<LPARAM>(newStyle)));
}

DWORD CTabCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(TCM_GETEXTENDEDSTYLE)); }

void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect)
{
    // The rectangle is converted in place, so a caller that needs the old one copies it first.
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}
