#pragma once
// The framework's list view control: a CWnd over the list view class
// (ListViewDefs.h). Indexes are 0-based; -1 means none. The header of the
// report layout is GetHeaderCtrl(); a font set on the list (WM_SETFONT) is
// set on its header too, so a header font of its own is set after the
// list's. Image lists set on the list are not owned by it.

#include <string>

#include "platform/controls/CHeaderCtrl.h"
#include "platform/controls/ControlDefs.h"
#include "platform/core/CString.h"
#include "platform/core/CWnd.h"

class CImageList;

// An iterator over the selected items (GetFirstSelectedItemPosition); null at the end.
typedef struct __POSITION* POSITION;

class CListCtrl : public CWnd {
public:
    CListCtrl() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    // Colours. CLR_NONE: no background fill (bk) or captions on what lies below (text bk).
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF colour);
    COLORREF GetTextColor() const;
    BOOL SetTextColor(COLORREF colour);
    COLORREF GetTextBkColor() const;
    BOOL SetTextBkColor(COLORREF colour);
    BOOL SetBkImage(LVBKIMAGE* image);
    // A picture file, tiled or placed at (x%, y%).
    BOOL SetBkImage(LPCTSTR path, BOOL tile = TRUE, int xOffsetPercent = 0, int yOffsetPercent = 0);
    BOOL GetBkImage(LVBKIMAGE* image) const;

    // kind: LVSIL_NORMAL or LVSIL_SMALL. Returns the previous list (the
    // CImageList form returns null: the previous list stays with its owner).
    HIMAGELIST SetImageList(HIMAGELIST list, int kind);
    CImageList* SetImageList(CImageList* list, int kind);
    HIMAGELIST GetImageList(int kind) const;

    DWORD GetExtendedStyle() const;
    // Sets every extended style to styles; returns the previous ones.
    DWORD SetExtendedStyle(DWORD styles);
    DWORD SetExtendedStyle(DWORD mask, DWORD styles);

    // Columns.
    int InsertColumn(int column, const LVCOLUMN* info);
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    BOOL GetColumn(int column, LVCOLUMN* info) const;
    BOOL SetColumn(int column, const LVCOLUMN* info);
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    // The header's permanent object when one subclassed it, else a stand-in; null without a window.
    CHeaderCtrl* GetHeaderCtrl() const;

    // Items.
    int GetItemCount() const;
    // Makes room for count rows at once.
    void SetItemCount(int count);
    int InsertItem(const LVITEM* item);
    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, LPCTSTR text, int image);
    int InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItem(const LVITEM* item);
    BOOL SetItem(int index, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                 LPARAM param);
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    // The text of a cell, "" outside the list.
    CString GetItemText(int index, int subItem) const;
    // Copies at most size - 1 bytes (whole characters); returns the bytes copied.
    int GetItemText(int index, int subItem, LPTSTR buffer, int size) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL SetItemState(int index, LVITEM* item);
    UINT GetItemState(int index, UINT mask) const;
    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int index);
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;

    // Geometry and scrolling.
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int index, int subItem, int code, CRect& rect) const;
    int HitTest(LVHITTESTINFO* info) const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int SubItemHitTest(LPLVHITTESTINFO info);
    BOOL EnsureVisible(int index, BOOL partialOK);
    // By pixels (the report and list layouts round to whole rows or columns).
    BOOL Scroll(CSize size);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL RedrawItems(int first, int last);
    BOOL Update(int index);
    BOOL Arrange(UINT code);
    int GetStringWidth(LPCTSTR text) const;

private:
    // Stands for the header when nothing has subclassed it.
    mutable CHeaderCtrl m_headerView;
};
