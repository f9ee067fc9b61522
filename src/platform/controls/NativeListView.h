#pragma once
// The list view class (geometry and codes in ListViewDefs.h). Rows live in
// one contiguous array, each with its cells indexed by sub-item; painting
// visits only the rows the update region shows.
//
// Selection by the user: a left press on an item selects only it (Ctrl
// toggles it, Shift selects from the selection mark to it), on empty space
// clears the selection unless Ctrl is held; a right press on an unselected
// item selects only it and leaves a selection it falls in alone. Up, Down,
// PageUp, PageDown, Home and End (Left and Right in the icon and list
// layouts) move the focus and select only the focused item; with Shift they
// select from the mark, with Ctrl they move the focus alone. Ctrl+A selects
// everything; LVS_SINGLESEL keeps at most one item selected. Every state
// change sends LVN_ITEMCHANGED (iItem -1 when it was every item at once).
// NM_CLICK / NM_RCLICK follow a press and release over the list, with the
// item and sub-item of the press (-1 on empty space). Setting a sub-item
// that no column shows fails.

#include <string>
#include <vector>

#include "platform/controls/NativeControl.h"
#include "platform/gfx/CSurface.h"

namespace sarvo::controls {

class NativeHeader;

class NativeListView : public NativeControl {
public:
    NativeListView(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

    static constexpr int kHeaderId = 0;
    static constexpr int kDefaultIcon = 32;   // icon cell image size without a normal image list
    static constexpr int kIconCellExtraX = 16;
    static constexpr int kIconCellExtraY = 40;
    static constexpr int kIconTop = 4;        // image below the cell's top
    static constexpr int kIconGap = 2;        // between the image and the caption
    static constexpr int kTextMargin = 4;     // text inside its cell, each side
    static constexpr int kImageMargin = 2;    // small images inside their cell
    static constexpr int kWheelLines = 3;
    static constexpr int kHorizontalLine = 16;  // report: pixels per horizontal line
    static constexpr int kMaxSubItem = 1023;    // LVCF_SUBITEM is kept within 0..this
    static constexpr int kMaxReserve = 1 << 20;  // rows LVM_SETITEMCOUNT makes room for at most

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Cell {
        std::string text;
        int image = -1;
    };
    struct Row {
        std::vector<Cell> cells;  // by sub-item; missing ones are empty
        LPARAM param = 0;
        UINT state = 0;
        int indent = 0;
    };
    struct Column {
        int fmt = LVCFMT_LEFT;
        int subItem = 0;
        int image = -1;
        std::string text;
    };
    // Where an item's parts are, in client coordinates.
    struct ItemParts {
        RECT bounds{};
        RECT icon{};
        RECT label{};
    };

    DWORD View() const { return m_style & LVS_TYPEMASK; }
    bool Report() const { return View() == LVS_REPORT; }
    bool IconLayout() const { return View() == LVS_ICON || View() == LVS_SMALLICON; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Has(int i) const { return i >= 0 && i < Count(); }
    // The client rectangle, read again on every size change and paint.
    const RECT& Client() const { return m_client; }
    void ReadClient();

    // --- geometry
    void MeasureFont();
    int HeaderHeight() const;
    int RowHeight() const;
    SIZE SmallImage() const;
    SIZE NormalImage() const;
    SIZE IconCell() const;
    int IconsPerRow() const;
    int RowsPerColumn() const;  // list layout
    int ListColumnWidth() const;
    int PerPage() const;  // whole rows (report), whole rows of cells (icon), items (list)
    // Report: the columns' left edges and widths in content coordinates (display order).
    int ColumnLeft(int column) const;
    int ColumnWidth(int column) const;
    int TotalWidth() const;
    int ColumnAtX(int contentX) const;
    int ColumnOfSubItem(int subItem) const;
    ItemParts Parts(int item) const;
    RECT CellRect(int item, int column) const;
    RECT CellLabel(int item, int column, RECT* icon) const;
    // The item (and column) under a client point with LVHT_ flags.
    int Hit(POINT p, UINT* flags, int* column) const;

    // --- scrolling
    int MaxScrollX() const;
    int MaxScrollY() const;
    void ScrollTo(int x, int y);
    void ScrollLines(int dx, int dy);
    void EnsureVisible(int item, bool partial);
    void LayoutHeader();
    void UpdateScrollBars();
    // Rows came or went: the bars are set once, at the next message that
    // may depend on the client area (posted, so a bulk insert sets them once).
    void BarsChanged();
    static bool KeepsBarsPending(UINT msg);
    static constexpr UINT kFlushBars = WM_USER + 0x7FF;
    void OnScroll(bool vertical, UINT code);

    // --- items
    const Cell* CellOf(int item, int subItem) const;
    Cell& CellAt(int item, int subItem);
    int InsertItem(const LVITEM& item);
    bool SetItem(const LVITEM& item);
    bool DeleteItem(int item);
    void DeleteAll();
    // Sets the state bits of mask on item; true when they changed. Keeps
    // one focused item and the selected count; notifies when asked.
    bool SetState(int item, UINT state, UINT mask, bool notify);
    // Every item: one LVN_ITEMCHANGED with iItem -1.
    void SetStateAll(UINT state, UINT mask);
    bool NotifyChanged(int item, UINT oldState, UINT newState);
    void SelectOnly(int item);
    void SelectRange(int from, int to, bool keepOthers);
    void MoveFocus(int item);
    int NextItem(int start, UINT flags) const;
    // False when the item surely lies outside the client area.
    bool MaybeVisible(int item) const;
    void InvalidateItem(int item);
    void InvalidateFrom(int item);

    // --- columns
    int InsertColumn(int at, const LVCOLUMN& column);
    bool SetColumn(int at, const LVCOLUMN& column);
    bool GetColumn(int at, LVCOLUMN& column) const;
    bool DeleteColumn(int at);
    int TextWidth(const std::string& text) const;
    int AutoWidth(int column, bool useHeader) const;
    bool SetColumnWidth(int column, int width);

    // --- input
    void OnPress(UINT msg, WPARAM keys, POINT p);
    void OnRelease(UINT msg, POINT p);
    void OnKey(UINT vk);
    void OnWheel(int delta);
    void UpdateInfoTip(POINT p);
    LRESULT OnHeaderNotify(NMHDR* hdr);

    // --- painting
    void Paint();
    void PaintArea(CDC& dc, const PAINTSTRUCT& ps);
    void PaintBackground(CDC& dc, const RECT& area);
    void PaintItem(CDC& dc, int item, DWORD answer);
    void PaintCell(CDC& dc, int item, int column, const RECT& cell, bool selected, COLORREF text, COLORREF back);
    void PaintIconItem(CDC& dc, int item, bool selected, COLORREF text, COLORREF back);
    void PaintListItem(CDC& dc, int item, bool selected, COLORREF text, COLORREF back);
    bool ShowsSelection() const;
    bool SetBkImage(const LVBKIMAGE& image);

    DWORD m_style;  // the window's style, kept in step by WM_STYLECHANGED
    RECT m_client{};
    NativeHeader* m_headerState = nullptr;  // the header's state while it lives

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    HWND m_header = nullptr;
    HWND m_tip = nullptr;
    HIMAGELIST m_normal = nullptr, m_small = nullptr, m_state = nullptr;
    COLORREF m_bk, m_text, m_textBk;
    CSurface m_bkImage;
    LVBKIMAGE m_bkInfo{};
    std::string m_bkPath;
    DWORD m_exStyle = 0;
    int m_lineHeight = 13;
    int m_listColumnWidth = 0;  // list layout, 0: from the widest caption
    mutable int m_widestCaption = -1;

    int m_scrollX = 0;  // report: pixels; list: columns
    int m_scrollY = 0;  // report: rows; icon: pixels
    int m_wheel = 0;
    bool m_inBars = false;  // setting the scroll bars (their WM_SIZE comes back inside)
    bool m_barsSet = false;
    bool m_barsPending = false;
    SCROLLINFO m_barV, m_barH;  // what the bars were last given

    int m_focus = -1;
    int m_mark = -1;
    int m_selected = 0;

    // The press a click is made of.
    UINT m_pressButton = 0;  // WM_LBUTTONDOWN / WM_RBUTTONDOWN, 0 for none
    bool m_pressDouble = false;
    POINT m_pressPoint{};
    int m_pressItem = -1;
    int m_pressSubItem = -1;
    UINT m_pressKeys = 0;

    int m_tipItem = -1, m_tipColumn = -1;
    std::string m_tipText;
};

}  // namespace sarvo::controls
