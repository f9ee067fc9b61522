#pragma once
// The framework's list box: a CWnd over the "ListBox" class. With
// LBS_OWNERDRAWFIXED its rows are drawn by DrawItem and measured by
// MeasureItem (the parent's WM_DRAWITEM / WM_MEASUREITEM, reflected).

#include <string>

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CListBox : public CWnd {
public:
    CListBox() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    // The number of rows left, LB_ERR for an index outside them.
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // LB_ERR (and no selection) for an index outside the rows.
    int SetCurSel(int index);
    // The row's text, "" outside the rows.
    std::string GetText(int index) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetItemHeight(int index = 0) const;
    int SetItemHeight(int index, UINT height);
    int GetItemRect(int index, LPRECT rect) const;
    // The row nearest the client point; outside is set when the point is not on a row.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;

    virtual void DrawItem(LPDRAWITEMSTRUCT dis);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);

    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
