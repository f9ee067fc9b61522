#pragma once
// The "ListBox" class: one column of rows of a fixed height, each a string
// and a data value, with one selected row (or none) and a top row. It has no
// scroll bar of its own: its owner scrolls it by the top index. With
// LBS_OWNERDRAWFIXED the parent draws each row (WM_DRAWITEM) and may set the
// row height when the list is made (WM_MEASUREITEM); otherwise the list draws
// its rows in the system colours. With LBS_NOTIFY a changed selection sends
// LBN_SELCHANGE and a double click LBN_DBLCLK.

#include <string>
#include <vector>

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeListBox : public NativeControl {
public:
    NativeListBox(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Row {
        std::string text;
        ULONG_PTR data = 0;
    };

    int Count() const { return static_cast<int>(m_rows.size()); }
    // Whole rows the client area holds (at least 1).
    int RowsShown() const;
    int MaxTop() const;
    void SetTop(int top);
    int Insert(int at, const char* text);
    // Selects index (-1 none), scrolls it into view; with notify sends
    // LBN_SELCHANGE on a change. False when the list died meanwhile.
    bool Select(int index, bool notify);
    void EnsureVisible(int index);
    RECT RowRect(int index) const;
    // The row under a client point, or -1.
    int RowAt(POINT p) const;
    void MeasureRows();
    void Paint();
    void OnKey(UINT vk);

    std::vector<Row> m_rows;
    int m_selection = -1;
    int m_top = 0;
    int m_itemHeight = 16;
    int m_wheel = 0;  // wheel units not yet turned into rows
    bool m_tracking = false;
};

}  // namespace sarvo::controls
