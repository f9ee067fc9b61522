#pragma once
// The list control's native part: a report list view whose cells it draws
// itself by their kind (custom draw), with check boxes flipped by a click,
// choice cells opening a drop-down from their button, edit cells edited in
// place, and the rows' cell records beside the list view's own items.

#include <memory>
#include <string>
#include <vector>

#include "controls/CXComboList.h"
#include "controls/ZyHeaderCtrl.h"
#include "controls/ZyListRows.h"
#include "platform/controls/CEdit.h"
#include "platform/controls/CListCtrl.h"
#include "platform/gfx/CImageList.h"
#include "platform/sys/SystemMetrics.h"
#include "window/CZyTools.h"
#include "window/CxImage.h"

class CZyListCol;

class CXListCtrl : public CListCtrl {
public:
    // The platform's list view styles the list is made with.
    static constexpr DWORD kReport = LVS_REPORT;
    static constexpr DWORD kShowSelectionAlways = LVS_SHOWSELALWAYS;
    static constexpr DWORD kExtendedStyles =
        LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;  // 0x423

    // Timers of the choice drop-down.
    static constexpr UINT_PTR kOpenTimer = 1;      // 100 ms after the button press
    static constexpr UINT_PTR kCloseTimer = 2;     // 50 ms after Escape
    static constexpr UINT_PTR kAcceptTimer = 3;    // 50 ms after Enter or a click
    static constexpr UINT_PTR kFollowTimer = 4;    // 50 ms after another key
    static constexpr int kEditId = 1;
    // Clicks are told to scripts from the queue, so that no code of the list
    // view or header is running when a handler deletes the list.
    static constexpr UINT kItemClickPosted = WM_USER + 100;    // wParam: row
    static constexpr UINT kColumnClickPosted = WM_USER + 101;  // wParam: column
    static constexpr int kCheckSize = 16;

    // Registered message numbers ("WM_XLISTCTRL_…").
    static UINT ComboSelectionMessage();
    static UINT CheckBoxClickedMessage();
    static UINT EditClickedMessage();

    CXListCtrl();
    ~CXListCtrl() override;

    int itemWidth = 40;  // row image list size; the row height follows itemHeight
    int itemHeight = 40;
    int headerFontSize = 120;  // tenths of a point
    COLORREF highlightColor = GetSysColor(COLOR_HIGHLIGHT);
    COLORREF highlightTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    COLORREF backgroundColor = GetSysColor(COLOR_WINDOW);
    COLORREF textColor = GetSysColor(COLOR_WINDOWTEXT);
    CxImage emptyImage;  // stretched below the header while there are no rows
    ZyHeaderCtrl header;
    // The columns, in order; the list does not own them.
    std::vector<CZyListCol*> columns;
    ZyListRows rows;

    // After the window exists: extended styles, the row image list, the header.
    void SetUpList();
    // The row image list made again at itemWidth x itemHeight.
    void MakeRowImages();

    // Rows and cells. Row and column indexes outside the list do nothing;
    // getters then return "".
    int RowCount() const { return rows.Count(); }
    int ColumnCount() const { return static_cast<int>(columns.size()); }
    // Null outside the columns.
    CZyListCol* Column(int column) const;
    // A row at min(count, max(at, 0)) with column 0 set to text0: its index.
    int InsertRow(int at, const std::string& text0);
    // A row of values (one per column, missing ones ""): its index.
    int InsertRow(int at, const std::vector<std::string>& values);
    void SetCellValue(int row, int column, const std::string& value);
    // An image cell's image number, a progress cell's value, else the decimal text as value.
    void SetCellNumber(int row, int column, int number);
    std::string CellValue(int row, int column) const;
    std::string CellText(int row, int column) const;
    void SetCellText(int row, int column, const std::string& text);
    void SetCellControlVisible(int row, int column, bool visible);
    void DeleteRow(int row);
    // The distinct listed rows that exist.
    void DeleteRows(std::vector<int> list);
    void ClearRows();
    // When from differs from max(to, 0) and both are rows: the row moves there
    // with its data and is selected and shown.
    void MoveRow(int from, int to);
    void SetRowData(int row, JSObject* data);
    JSObject* RowData(int row) const;

    // Selection.
    std::vector<int> SelectedRows() const;
    bool SelectRow(int row);
    void SelectAllRows();
    void InvertSelection();
    void UnselectRow(int row);
    bool IsRowSelected(int row) const;

    void SetRowSize(int height, int width);
    void SetColumnWidthOf(int column, int width);
    // Hidden: width 0 and no divider drag; shown again with the width it had.
    void HideColumn(int column, bool hide);
    bool IsColumnHidden(int column) const;

    // Ends an in-place edit: its text into the cell. Not re-entered.
    void EndEditing();
    bool IsEditing() const { return m_editRow >= 0; }
    CEdit& InPlaceEdit() { return m_edit; }
    CXComboList* DropDown() const { return m_dropDown.get(); }
    // The drop button of a choice cell: the square at its right end.
    RECT DropButtonRect(int row, int column) const;
    RECT CellRect(int row, int column) const;
    void RedrawCell(int row, int column);

    // The header check box of a check-box column: checked when every row is.
    void UpdateHeaderCheck(int column);

protected:
    // What the element does with the events (CZyListCtrl): the list may be
    // gone when they return.
    virtual void OnItemClick(int /*row*/) {}
    virtual void OnColumnClick(int /*column*/) {}
    virtual void OnRightClick(int /*x*/, int /*y*/, UINT /*flags*/) {}
    virtual void OnDropFile(const std::string& /*path*/) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void OnDropFiles(HDROP drop) override;

private:
    LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);
    void DrawCell(CDC& dc, int row, int column, const RECT& rect);
    void DrawEmpty(CDC& dc);
    void DrawCheckBox(CDC& dc, int column, bool checked, const RECT& box);
    void DrawProgress(CDC& dc, const CZyListCol& column, const ZyListCell& cell, const RECT& rect);
    void DrawImage(CDC& dc, CZyListCol& column, const ZyListCell& cell, const RECT& rect);
    void ClickCell(int row, int column, CPoint point);
    void ClickHeader(int column);
    void StartEditing(int row, int column);
    void OpenDropDown();
    // Takes the drop-down out before destroying it, so that its last
    // messages (focus loss) find no drop-down; refocus: the list takes the
    // focus back when the drop-down has it.
    void CloseDropDown(bool refocus = true);
    void CancelDropDown();
    // The cell takes the drop-down's selection; false without an open drop-down.
    bool FollowDropDown();
    void SetNativeText(int row, int column, const ZyListCell& cell);
    void InsertNative(int at, const ZyListRow& row);
    int RowHeight() const;
    void SendToParent(UINT msg, int row, int column);

    CImageList m_rowImages;
    CEdit m_edit;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_ending = false;
    std::unique_ptr<CXComboList> m_dropDown;
    int m_comboRow = -1;
    int m_comboColumn = -1;
    int m_comboOldIndex = 0;
    std::string m_comboOldText;
    int m_pressedRow = -1;  // the drop button drawn pressed
    int m_pressedColumn = -1;
    std::vector<int> m_hiddenWidths;  // per column: the width before hiding, -1 when shown
    CZyTools m_tools;
};
