/*
 * Keeps, draws and edits a list with columns, where a cell can act as a check box, edit field,
 * choice, progress bar or picture. The records in rows are the real content; the native list view
 * holds a copy of the texts plus the selection, so the row methods change both sides together.
 * Painting comes in as custom draw and ends in DrawCell, which reads the records. A click runs
 * from OnLButtonDown to ClickCell, which toggles a check, starts the one shared edit window or
 * arms the timer that opens the drop-down. Deleting or moving rows first ends the edit and closes
 * the drop-down, because both remember their cell by index.
 */
#include "controls/CXListCtrl.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "controls/CZyListCol.h"
#include "controls/ZyControl.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"

namespace {

// Pixels kept free at both sides of a cell's text, and between a check box and the text after it.
constexpr int kTextInset = 3;
// Used only when a check box cell also has text; a box without text is centred in its cell.
constexpr int kCheckLeft = 10;
// Kept from the cell's edge for left and right aligned pictures; centred ones ignore it.
constexpr int kImageInset = 6;
constexpr COLORREF kNoRemainingFill = 0xE0E0E0;
// Past this many rows deleted at once the list view's items are made again
// in one pass: deleting each from its contiguous array would be quadratic.
constexpr size_t kRebuildAbove = 64;
const char kEmptyMessage[] = "There are no items to show in this view.";

// The mask is needed because format can carry other bits beside the justification. Left is the
// zero value, so it falls to the default.
UINT AlignFormat(const CZyListCol& column)
{
    switch (column.columnRecord.format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

}  // namespace

// RegisterWindowMessage gives the same number for the same text, so the parent can register it
// too. The number is known only at run time, so it can't be a case label; WindowProc compares with
// if for the same reason.
UINT CXListCtrl::ComboSelectionMessage()
{
    static const UINT message = ::RegisterWindowMessage("WM_XLISTCTRL_COMBO_SELECTION");
    return message;
}

// Sent to the parent after the cell has changed, with the row in wParam and the column in lParam.
UINT CXListCtrl::CheckBoxClickedMessage()
{
    static const UINT message = ::RegisterWindowMessage("WM_XLISTCTRL_CHECKBOX_CLICKED");
    return message;
}

UINT CXListCtrl::EditClickedMessage()
{
    static const UINT message = ::RegisterWindowMessage("WM_XLISTCTRL_EDIT_CLICKED");
    return message;
}

CXListCtrl::CXListCtrl()
{
    // The header paints its boxes with the same routine as the cells, so both look alike. Its item
    // index is taken as the column index.
    header.drawCheck = [this](CDC& dc, int item, bool checked, const RECT& box) {
        DrawCheckBox(dc, item, checked, box);
    };
}

// The pop-up holds a reference to this list, so it goes first, while the other members still
// exist.
CXListCtrl::~CXListCtrl() { m_dropDown.reset(); }

void CXListCtrl::SetUpList()
{
    SetExtendedStyle(kExtendedStyles);
    // Done once: a header that already has its window is left alone, so another call only renews
    // the styles and the row images.
    if (CHeaderCtrl* native = GetHeaderCtrl(); native && native->m_hWnd && !header.m_hWnd)
        header.SubclassWindow(native->m_hWnd);
    MakeRowImages();
}

// A report view makes its rows at least as tall as its small images, so this list without pictures
// exists only to set the row height. Both sizes are held at 1 or more.
void CXListCtrl::MakeRowImages()
{
    m_rowImages.Create(std::max(1, itemWidth), std::max(1, itemHeight), ILC_COLOR24, 0, 1);
    SetImageList(&m_rowImages, LVSIL_SMALL);
}

// Null for an index outside the columns, so callers can check the range and fetch the column in
// one step.
CZyListCol* CXListCtrl::Column(int column) const
{
    return column >= 0 && column < ColumnCount() ? columns[static_cast<size_t>(column)] : nullptr;
}

int CXListCtrl::RowHeight() const
{
    // With an itemHeight of 16 and a font 17 pixels high the result is 19: the text plus 2 wins
    // over the set height.
    return std::max(itemHeight, static_cast<int>(ZyControl::TextExtent("Ag", GetFont()).cy) + 2);
}

// ------------------------------------------------------------------ rows

void CXListCtrl::SetNativeText(int row, int column, const ZyListCell& cell)
{
    SetItemText(row, column, cell.text.c_str());
}

// Copies a record into a new native item. The first cell's text makes the item itself and the
// others become its subitems; empty ones are skipped, since a new item's subitems are empty
// already.
void CXListCtrl::InsertNative(int at, const ZyListRow& row)
{
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function.
    const std::string& first = row.cells.empty() ? std::string() : row.cells[0].text;
    InsertItem(at, first.c_str());
    for (size_t c = 1; c < row.cells.size(); ++c)
        if (!row.cells[c].text.empty())
            SetItemText(at, static_cast<int>(c), row.cells[c].text.c_str());
}

int CXListCtrl::InsertRow(int at, const std::string& text0)
{
    return InsertRow(at, std::vector<std::string>{text0});
}

int CXListCtrl::InsertRow(int at, const std::vector<std::string>& values)
{
    // With 5 rows, a position of 9 becomes 5 and appends, and -2 becomes 0. The clamped index is
    // what the caller gets back.
    at = std::clamp(at, 0, RowCount());
    // The record is made before the native item, so a paint caused by the insertion finds it.
    InsertNative(at, rows.Insert(at, columns, textColor, backgroundColor, values));
    return at;
}

// Out-of-range indices are ignored, so callers may pass the -1 that marks no cell. The background
// isn't erased, as DrawCell fills the whole cell.
void CXListCtrl::RedrawCell(int row, int column)
{
    if (m_hWnd && rows.Has(row) && column >= 0 && column < ColumnCount()) {
        RECT rect = CellRect(row, column);
        InvalidateRect(&rect, FALSE);
    }
}

void CXListCtrl::SetCellValue(int row, int column, const std::string& value)
{
    ZyListCell* cell = rows.Cell(row, column);
    if (!cell)
        return;
    cell->SetValue(*columns[static_cast<size_t>(column)], value);
    SetNativeText(row, column, *cell);
    RedrawCell(row, column);
}

void CXListCtrl::SetCellNumber(int row, int column, int number)
{
    ZyListCell* cell = rows.Cell(row, column);
    if (!cell)
        return;
    const std::string& type = columns[static_cast<size_t>(column)]->type;
    if (type == "image" || type == "progress") {
        if (type == "progress")
            cell->SetValue(*columns[static_cast<size_t>(column)], std::to_string(number));
        // Stored after SetValue, so the cell ends with exactly this number. It isn't limited here;
        // DrawProgress limits the bar when it paints.
        cell->number = number;
        RedrawCell(row, column);
        return;
    }
    SetCellValue(row, column, std::to_string(number));
}

// A missing cell gives an empty string, which a caller can't tell from an empty cell.
std::string CXListCtrl::CellValue(int row, int column) const
{
    const ZyListCell* cell = rows.Cell(row, column);
    return cell ? cell->Value() : std::string();
}

std::string CXListCtrl::CellText(int row, int column) const
{
    const ZyListCell* cell = rows.Cell(row, column);
    return cell ? cell->text : std::string();
}

// Changes the text alone and leaves the cell's number as it was, while SetCellValue hands the
// value to the cell together with its column.
void CXListCtrl::SetCellText(int row, int column, const std::string& text)
{
    ZyListCell* cell = rows.Cell(row, column);
    if (!cell)
        return;
    cell->text = text;
    SetNativeText(row, column, *cell);
    RedrawCell(row, column);
}

void CXListCtrl::SetCellControlVisible(int row, int column, bool visible)
{
    if (ZyListCell* cell = rows.Cell(row, column)) {
        cell->controlVisible = visible;
        RedrawCell(row, column);
    }
}

void CXListCtrl::DeleteRow(int row)
{
    if (!rows.Has(row))
        return;
    // Ending the edit writes its text into the record by row index, so it must come before the
    // rows shift.
    EndEditing();
    CloseDropDown();
    rows.Erase(row);
    DeleteItem(row);
}

void CXListCtrl::DeleteRows(std::vector<int> list)
{
    EndEditing();
    CloseDropDown();
    const int before = RowCount();
    std::vector<int> erased = rows.EraseAll(std::move(list));
    if (erased.size() <= kRebuildAbove) {
        // Back to front, so the indices still to come stay right. With 2 and 5 to delete, taking 2
        // first would leave the old row 6 at index 5.
        for (auto it = erased.rbegin(); it != erased.rend(); ++it)
            DeleteItem(*it);
        return;
    }
    // The survivors keep their selected and focused states.
    std::vector<UINT> states;
    states.reserve(static_cast<size_t>(RowCount()));
    size_t next = 0;
    for (int i = 0; i < before; ++i) {
        // i counts old indices, and erased is walked beside it, so it must be in ascending order.
        // In small numbers, five rows with 1 and 3 erased leave the states of 0, 2 and 4, which
        // belong to the new rows 0, 1 and 2.
        if (next < erased.size() && erased[next] == i) {
            ++next;
            continue;
        }
        states.push_back(GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED));
    }
    // The states had to be read before this, as they live only in the native items.
    DeleteAllItems();
    // Tells the list view how many items will come, so it can make room once instead of growing
    // with each insertion.
    SetItemCount(RowCount());
    for (int i = 0; i < RowCount(); ++i) {
        InsertNative(i, rows.Row(i));
        if (states[static_cast<size_t>(i)])
            SetItemState(i, states[static_cast<size_t>(i)], LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CXListCtrl::ClearRows()
{
    EndEditing();
    CloseDropDown();
    DeleteAllItems();
    rows.Clear();
    // With no rows left, the next paint shows DrawEmpty's picture or message over the whole area.
    Invalidate(FALSE);
}

// The row has index to when the move is done. A negative target becomes 0, but one past the last
// row is refused, not clamped.
void CXListCtrl::MoveRow(int from, int to)
{
    to = std::max(to, 0);
    if (from == to || !rows.Has(from) || to >= RowCount())
        return;
    EndEditing();
    CloseDropDown();
    // The native item is deleted and made anew from the record at its new place. The new item
    // starts without states, which is why it is selected and focused again below.
    DeleteItem(from);
    rows.Move(from, to);
    InsertNative(to, rows.Row(to));
    SetItemState(to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(to, FALSE);
}

void CXListCtrl::SetRowData(int row, JSObject* data)
{
    // The row's record owns the root, so it goes when the row does; null data drops the one held
    // before.
    if (rows.Has(row))
        rows.Row(row).data = data ? std::make_unique<ZyScriptRoot>(data) : nullptr;
}

JSObject* CXListCtrl::RowData(int row) const
{
    if (!rows.Has(row))
        return nullptr;
    const auto& data = const_cast<ZyListRows&>(rows).Row(row).data;
    return data ? data->Get() : nullptr;
}

// ------------------------------------------------------------------ selection

std::vector<int> CXListCtrl::SelectedRows() const
{
    std::vector<int> selected;
    selected.reserve(GetSelectedCount());
    // The search starts after the index it is given, so -1 begins at the first row and the result
    // is in ascending order.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        selected.push_back(i);
    return selected;
}

// Sets the row's own states and clears no other row's here. False means there is no such row or
// the list view refused.
bool CXListCtrl::SelectRow(int row)
{
    return rows.Has(row) && SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CXListCtrl::SelectAllRows()
{
    // Index -1 stands for all items, so one call selects the whole list. The focus isn't in the
    // mask and stays where it is.
    if (RowCount())
        SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
}

void CXListCtrl::InvertSelection()
{
    for (int i = 0; i < RowCount(); ++i)
        SetItemState(i, IsRowSelected(i) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
}

void CXListCtrl::UnselectRow(int row)
{
    // A row that isn't selected is left alone, focus included; a selected one loses both.
    if (IsRowSelected(row))
        SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

bool CXListCtrl::IsRowSelected(int row) const
{
    return rows.Has(row) && (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// ------------------------------------------------------------------ geometry

void CXListCtrl::SetRowSize(int height, int width)
{
    if (height <= 0 || width <= 0)
        return;
    // The edit window lies over its cell at the old size, so it is closed before the geometry
    // changes.
    EndEditing();
    itemHeight = height;
    itemWidth = width;
    MakeRowImages();
    if (RowCount())
        EnsureVisible(0, FALSE);
    Arrange(LVA_DEFAULT);
    Invalidate(TRUE);
}

void CXListCtrl::SetColumnWidthOf(int column, int width)
{
    if (IsColumnHidden(column))
        m_hiddenWidths[static_cast<size_t>(column)] = width;  // for when it shows again
    else if (Column(column))
        SetColumnWidth(column, width);
}

// An entry of -1 marks a shown column, and 0 or more is the width kept for a hidden one. The
// vector may be shorter than the columns; a column past its end counts as shown.
bool CXListCtrl::IsColumnHidden(int column) const
{
    return column >= 0 && column < static_cast<int>(m_hiddenWidths.size()) &&
           m_hiddenWidths[static_cast<size_t>(column)] >= 0;
}

void CXListCtrl::HideColumn(int column, bool hide)
{
    // Leaving when nothing changes matters: hiding a hidden column again would save its present
    // width of 0 and lose the real one. A column 120 wide is saved as 120 and set to 0, then gets
    // its 120 back when shown.
    if (!Column(column) || hide == IsColumnHidden(column))
        return;
    m_hiddenWidths.resize(columns.size(), -1);
    int& kept = m_hiddenWidths[static_cast<size_t>(column)];
    if (hide) {
        kept = GetColumnWidth(column);
        SetColumnWidth(column, 0);
    } else {
        const int width = kept;
        kept = -1;
        SetColumnWidth(column, width);
    }
}

RECT CXListCtrl::CellRect(int row, int column) const
{
    CRect rect;
    if (!GetSubItemRect(row, column, LVIR_BOUNDS, rect))
        return RECT{};
    // Column 0's bounds are the whole row's.
    if (column == 0)
        rect.right = rect.left + GetColumnWidth(0);
    return rect;
}

// A square as wide as the cell is high, at its right end. A cell from 100 to 200 and 20 high has
// its button from 180 to 200; one narrower than it is high is all button. DrawCell and ClickCell
// both use it, so the button is hit where it is seen.
RECT CXListCtrl::DropButtonRect(int row, int column) const
{
    RECT cell = CellRect(row, column);
    const int side = cell.bottom - cell.top;
    return RECT{std::max(cell.left, cell.right - side), cell.top, cell.right, cell.bottom};
}

// ------------------------------------------------------------------ drawing

void CXListCtrl::DrawCheckBox(CDC& dc, int column, bool checked, const RECT& box)
{
    CZyListCol* col = Column(column);
    CxImage half;
    // The column's picture holds both states and CheckHalf picks the part to cut out. Without a
    // picture, or when the cut fails, the box is drawn by hand below.
    if (col && col->checkImage.IsValid()) {
        if (col->checkImage.Crop(ZyControl::CheckHalf(col->checkImage, checked), &half)) {
            half.Draw(dc.GetSafeHdc(), box.left, box.top);
            return;
        }
    }
    RECT frame = box;
    dc.FillSolidRect(&frame, GetSysColor(COLOR_WINDOW));
    dc.DrawEdge(&frame, EDGE_SUNKEN, BF_RECT);
    if (!checked)
        return;
    // A tick of two strokes, two pixels thick.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // Measured from the box's corner, the short stroke falls from (4, 7) to (6, 9) and the long
    // one rises from (7, 8) to (11, 4).
    for (int i = 0; i < 3; ++i)
        dc.FillSolidRect(box.left + 4 + i, box.top + 7 + i, 1, 2, ink);
    for (int i = 0; i < 5; ++i)
        dc.FillSolidRect(box.left + 7 + i, box.top + 8 - i, 1, 2, ink);
}

void CXListCtrl::DrawProgress(CDC& dc, const CZyListCol& column, const ZyListCell& cell, const RECT& rect)
{
    const auto* data = std::get_if<CZyListCol::ProgressData>(&column.typeData);
    CRect bar(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    if (bar.IsRectEmpty())
        return;
    // The remaining part is painted over the whole bar first, and the done part then covers it
    // from the left.
    if (data)
        m_tools.FillEffect(dc.GetSafeHdc(), static_cast<unsigned>(data->remaining.method), bar, data->remaining.color1,
                           data->remaining.color2, data->remaining.color3, data->remaining.granularity,
                           data->remaining.coloring);
    else
        dc.FillSolidRect(&bar, kNoRemainingFill);
    // A bar 200 wide with number 35 is done for 70 pixels. A number of 150 fills the bar and no
    // more, but the label made below still reads 150%.
    const int value = std::clamp(cell.number, 0, 100);
    CRect done(bar.left, bar.top, bar.left + bar.Width() * value / 100, bar.bottom);
    if (data && !done.IsRectEmpty())
        m_tools.FillEffect(dc.GetSafeHdc(), static_cast<unsigned>(data->done.method), done, data->done.color1,
                           data->done.color2, data->done.color3, data->done.granularity, data->done.coloring);
    dc.Draw3dRect(&bar, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    std::string text = cell.text;
    if (text.empty()) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d%%", cell.number);
        text = buffer;
    }
    // Flipping the 24 colour bits gives the opposite of the done colour: red, 0x0000FF, turns into
    // cyan, 0xFFFF00.
    const COLORREF ink = (data ? data->done.color1 : 0) ^ 0xFFFFFF;
    ZyControl::DrawText(dc, text, bar, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ink, GetFont());
}

void CXListCtrl::DrawImage(CDC& dc, CZyListCol& column, const ZyListCell& cell, const RECT& rect)
{
    const CxImage* picture = column.CellPicture(cell.Picture());
    // The height test also protects the division below.
    if (!picture || !picture->GetHeight())
        return;
    const int cellHeight = rect.bottom - rect.top;
    // Pictures are shrunk to the cell's height but never enlarged. One of 64 by 48 becomes 32 by
    // 24 in a cell 24 high, and keeps its size in a cell 60 high.
    const int h = std::min(cellHeight, static_cast<int>(picture->GetHeight()));
    const int w = static_cast<int>(picture->GetWidth()) * h / static_cast<int>(picture->GetHeight());
    int x = rect.left + kImageInset;
    const UINT align = AlignFormat(column);
    if (align == DT_CENTER)
        x = rect.left + (rect.right - rect.left - w) / 2;
    else if (align == DT_RIGHT)
        x = rect.right - kImageInset - w;
    const int y = rect.top + (cellHeight - h) / 2;
    // A picture wider than its cell would run over the neighbours, so it is cut to the cell's
    // sides.
    RECT clip{std::max(rect.left, x), y, std::min<LONG>(rect.right, x + w), y + h};
    if (clip.right <= clip.left)
        return;
    // Where the picture lets the ground through, it shows the colour of its own pixel at 0, 0 and
    // not the cell's.
    dc.FillSolidRect(&clip, CxImage::RGBQUADtoRGB(picture->GetPixelColor(0, 0, false)));
    const_cast<CxImage*>(picture)->Draw(dc.GetSafeHdc(), x, y, w, h, &clip, true);
}

void CXListCtrl::DrawCell(CDC& dc, int row, int column, const RECT& rect)
{
    const ZyListCell* cell = rows.Cell(row, column);
    CZyListCol* col = Column(column);
    const bool selected = IsRowSelected(row);
    if (!cell || !col) {
        dc.FillSolidRect(&rect, selected ? highlightColor : backgroundColor);
        return;
    }
    const COLORREF back = selected ? highlightColor : cell->backColor;
    const COLORREF ink = selected ? highlightTextColor : cell->textColor;
    dc.FillSolidRect(&rect, back);
    // The list view goes on using this DC for other cells, so the narrowed clipping must be
    // undone. A case in the switch has to break, not return, or RestoreDC would be skipped.
    const int save = dc.SaveDC();
    dc.IntersectClipRect(&rect);
    CRect text(rect.left + kTextInset, rect.top, rect.right - kTextInset, rect.bottom);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignFormat(*col);
    switch (cell->Shown()) {
    case ZyListCell::kCheckBox: {
        const int top = (rect.top + rect.bottom) / 2 - kCheckSize / 2;
        const int left = cell->text.empty() ? (rect.left + rect.right - kCheckSize) / 2 : rect.left + kCheckLeft;
        DrawCheckBox(dc, column, cell->Checked(), RECT{left, top, left + kCheckSize, top + kCheckSize});
        text.left = left + kCheckSize + kTextInset;
        // Text beside a box starts right after it, whatever the column's alignment.
        format = (format & ~(DT_CENTER | DT_RIGHT)) | DT_LEFT;
        break;
    }
    case ZyListCell::kEdit:
        if (selected) {
            CRect frame(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
            dc.FillSolidRect(&frame, cell->backColor);
            dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        break;
    case ZyListCell::kChoice:
        if (selected) {
            RECT button = DropButtonRect(row, column);
            button.top = rect.top;
            button.bottom = rect.bottom;
            // The button looks pressed from the click until the open timer fires and OpenDropDown
            // clears the pressed cell.
            const bool pressed = row == m_pressedRow && column == m_pressedColumn;
            dc.DrawFrameControl(&button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (pressed ? DFCS_PUSHED : 0));
            text.right = std::min<LONG>(text.right, button.left);
        }
        break;
    case ZyListCell::kProgress:
        DrawProgress(dc, *col, *cell, rect);
        // DrawProgress has written the label already; the empty rectangle keeps the text from
        // being drawn twice.
        text.SetRectEmpty();
        break;
    case ZyListCell::kImage:
        DrawImage(dc, *col, *cell, rect);
        break;
    default:
        break;
    }
    if (!text.IsRectEmpty() && !cell->text.empty())
        ZyControl::DrawText(dc, cell->text, text, format, ink, GetFont());
    dc.RestoreDC(save);
}

void CXListCtrl::DrawEmpty(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    // The header is a child window lying over the top of the client area, so its height is taken
    // off while it shows.
    if (header.m_hWnd && header.IsWindowVisible()) {
        CRect head;
        header.GetWindowRect(&head);
        client.top += head.Height();
    }
    if (client.IsRectEmpty())
        return;
    if (emptyImage.IsValid()) {
        emptyImage.Draw(dc.GetSafeHdc(), client, nullptr, true);
        return;
    }
    dc.FillSolidRect(&client, backgroundColor);
    client.top += 10;
    ZyControl::DrawText(dc, kEmptyMessage, client, DT_CENTER | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX, textColor,
                        GetFont());
}

// Each answer asks for the next finer stage: the list for its items, an item for its subitems. A
// subitem is drawn here and the default drawing skipped. The stage after painting is asked for
// only to fill a list without rows.
LRESULT CXListCtrl::CustomDraw(NMLVCUSTOMDRAW& draw)
{
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        if (CDC* dc = CDC::FromHandle(draw.nmcd.hdc))
            DrawCell(*dc, static_cast<int>(draw.nmcd.dwItemSpec), draw.iSubItem, draw.nmcd.rc);
        return CDRF_SKIPDEFAULT;
    case CDDS_POSTPAINT:
        if (RowCount() == 0)
            if (CDC* dc = CDC::FromHandle(draw.nmcd.hdc))
                DrawEmpty(*dc);
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

// ------------------------------------------------------------------ in-place edit

void CXListCtrl::StartEditing(int row, int column)
{
    // The edit window is shared and its text is replaced here, so an earlier edit must be ended
    // first, as ClickCell does.
    ZyListCell* cell = rows.Cell(row, column);
    if (!cell)
        return;
    const RECT rect = CellRect(row, column);
    // Made at the first edit, then only hidden and shown again.
    if (!m_edit.m_hWnd) {
        if (!m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, this, kEditId))
            return;
        m_edit.SetFont(GetFont(), FALSE);
    }
    m_edit.SetWindowText(cell->text.c_str());
    m_edit.MoveWindow(&rect, TRUE);
    m_edit.ShowWindow(SW_SHOW);
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
    cell->editing = true;
    m_editRow = row;
    m_editColumn = column;
}

void CXListCtrl::EndEditing()
{
    // Hiding the window and setting its text send messages at once, which may lead back here;
    // m_ending stops a second run.
    if (m_editRow < 0 || m_ending)
        return;
    m_ending = true;
    const int row = m_editRow, column = m_editColumn;
    m_editRow = m_editColumn = -1;
    CString text;
    if (m_edit.m_hWnd)
        m_edit.GetWindowText(text);
    // If the row has gone meanwhile, the typed text is dropped.
    if (ZyListCell* cell = rows.Cell(row, column)) {
        cell->text = text.GetString();
        cell->editing = false;
        SetNativeText(row, column, *cell);
    }
    if (m_edit.m_hWnd) {
        m_edit.SetWindowText("");
        m_edit.ShowWindow(SW_HIDE);
    }
    RedrawCell(row, column);
    m_ending = false;
}

// ------------------------------------------------------------------ choice drop-down

void CXListCtrl::OpenDropDown()
{
    const int row = m_pressedRow, column = m_pressedColumn;
    // Cleared and redrawn before anything is checked, so the button comes up again even when no
    // drop-down opens.
    m_pressedRow = m_pressedColumn = -1;
    RedrawCell(row, column);
    ZyListCell* cell = rows.Cell(row, column);
    const auto* data = cell ? std::get_if<CZyListCol::ComboData>(&columns[static_cast<size_t>(column)]->typeData)
                            : nullptr;
    if (!data)
        return;
    CloseDropDown();
    // With a comboHeight of 8, 3 choices show 3 rows, 20 show 8 and none still show 1. clamp
    // requires comboHeight to be at least 1.
    const int shown = std::clamp(static_cast<int>(data->choices.size()), 1, data->comboHeight);
    CRect place = CellRect(row, column);
    place.top = place.bottom - 1;
    place.right -= 1;
    place.bottom = place.top + shown * CXComboList::RowHeightFor(GetFont()) + 2;  // and the border
    ClientToScreen(&place);
    const bool inside = cell->number >= 0 && cell->number < static_cast<int>(data->choices.size());
    // Kept so CancelDropDown can put the cell back after FollowDropDown has changed it. A number
    // outside the choices counts as the first.
    m_comboOldIndex = inside ? cell->number : 0;
    m_comboOldText = cell->text;
    // Must follow CloseDropDown, which sets both to -1.
    m_comboRow = row;
    m_comboColumn = column;
    m_dropDown = std::make_unique<CXComboList>(*this);
    if (!m_dropDown->Open(place, data->choices, m_comboOldIndex, GetFont()))
        CloseDropDown();
}

void CXListCtrl::CloseDropDown(bool refocus)
{
    // Otherwise a timer left from this drop-down could act on the next one.
    KillTimer(kCloseTimer);
    KillTimer(kAcceptTimer);
    KillTimer(kFollowTimer);
    // Moved to a local, so messages that arrive while the pop-up is destroyed find no open
    // drop-down. It is destroyed when the function returns, after the focus has been handed over.
    std::unique_ptr<CXComboList> drop = std::move(m_dropDown);
    m_comboRow = m_comboColumn = -1;
    if (!drop)
        return;
    // The list takes the focus only from the pop-up itself; if another window has it by now, it
    // stays there.
    if (refocus && drop->m_hWnd && ::GetFocus() == drop->m_hWnd && m_hWnd)
        SetFocus();
}

// Copies the present choice into the cell while the pop-up stays open. False means there is none,
// or it is already closing and its cell is forgotten.
bool CXListCtrl::FollowDropDown()
{
    ZyListCell* cell = m_dropDown ? rows.Cell(m_comboRow, m_comboColumn) : nullptr;
    if (!cell)
        return false;
    cell->number = m_dropDown->GetCurSel();
    cell->text = m_dropDown->SelectedText();
    SetNativeText(m_comboRow, m_comboColumn, *cell);
    RedrawCell(m_comboRow, m_comboColumn);
    return true;
}

void CXListCtrl::CancelDropDown()
{
    if (!m_dropDown || m_comboRow < 0)
        return;
    if (ZyListCell* cell = rows.Cell(m_comboRow, m_comboColumn)) {
        cell->text = m_comboOldText;
        cell->number = m_comboOldIndex;
        SetNativeText(m_comboRow, m_comboColumn, *cell);
        RedrawCell(m_comboRow, m_comboColumn);
    }
    // Closing: later messages of this drop-down change nothing.
    m_comboRow = m_comboColumn = -1;
    // The call can come from a message the pop-up is still sending, so it isn't destroyed here but
    // by the timer. Until then m_dropDown is set while m_comboRow is -1, which is how the other
    // methods know it is closing.
    SetTimer(kCloseTimer, 50);
}

// ------------------------------------------------------------------ mouse and messages

void CXListCtrl::SendToParent(UINT msg, int row, int column)
{
    // SendMessage returns only when the parent has handled it, and the handler may delete rows or
    // destroy the list. Callers must check before they touch either again.
    if (CWnd* parent = GetParent())
        parent->SendMessage(msg, static_cast<WPARAM>(row), static_cast<LPARAM>(column));
}

void CXListCtrl::UpdateHeaderCheck(int column)
{
    const int image = header.m_hWnd ? header.ItemImage(column) : 0;
    // Only a header item that shows a check image takes part.
    if (image != ZyHeaderCtrl::kUnchecked && image != ZyHeaderCtrl::kChecked)
        return;
    // A list without rows counts as unchecked, and the loop stops at the first unchecked cell.
    bool all = RowCount() > 0;
    for (int r = 0; all && r < RowCount(); ++r)
        all = rows.Cell(r, column)->Checked();
    if (auto* data = std::get_if<CZyListCol::CheckBoxData>(&columns[static_cast<size_t>(column)]->typeData))
        data->headerChecked = all;
    header.SetItemImage(column, all ? ZyHeaderCtrl::kChecked : ZyHeaderCtrl::kUnchecked);
    header.Invalidate(FALSE);
}

void CXListCtrl::ClickHeader(int column)
{
    CZyListCol* col = Column(column);
    const int image = col && header.m_hWnd ? header.ItemImage(column) : 0;
    if (image == ZyHeaderCtrl::kUnchecked || image == ZyHeaderCtrl::kChecked) {
        const bool checked = image == ZyHeaderCtrl::kUnchecked;
        header.SetItemImage(column, checked ? ZyHeaderCtrl::kChecked : ZyHeaderCtrl::kUnchecked);
        header.Invalidate(FALSE);
        // Paints the header's new state at once, before the rows are walked.
        header.UpdateWindow();
        if (auto* data = std::get_if<CZyListCol::CheckBoxData>(&col->typeData))
            data->headerChecked = checked;
        for (int r = 0; r < RowCount(); ++r) {
            ZyListCell* cell = rows.Cell(r, column);
            // Cells of another kind in this column keep their number. The parent gets no check box
            // message for the cells changed here.
            if (cell->kind == ZyListCell::kCheckBox) {
                cell->number = checked ? 1 : 0;
                RedrawCell(r, column);
            }
        }
    }
    // Posted, so OnColumnClick runs after the header has finished with its own notice. It goes out
    // for columns without a check too.
    PostMessage(kColumnClickPosted, static_cast<WPARAM>(column));
}

void CXListCtrl::ClickCell(int row, int column, CPoint point)
{
    ZyListCell* cell = rows.Cell(row, column);
    // A drop-down that is already closing doesn't count as open.
    const bool dropOpen = m_dropDown && m_comboRow >= 0;
    if (!cell) {
        if (dropOpen)
            CancelDropDown();
        EndEditing();
        return;
    }
    switch (cell->Shown()) {
    case ZyListCell::kCheckBox: {
        EndEditing();
        cell->number = cell->number ? 0 : 1;
        RedrawCell(row, column);
        // Copied because the parent's handler may destroy this list. The handle is tested first,
        // and the members are read only if the window still stands.
        HWND self = m_hWnd;
        SendToParent(CheckBoxClickedMessage(), row, column);
        if (::IsWindow(self) && rows.Cell(row, column))
            UpdateHeaderCheck(column);
        return;
    }
    case ZyListCell::kChoice: {
        EndEditing();
        // Closed, not cancelled: a choice already copied into the former cell by FollowDropDown
        // stays.
        CloseDropDown();
        const RECT button = DropButtonRect(row, column);
        if (point.x < button.left || point.x >= button.right || point.y < button.top || point.y >= button.bottom)
            return;
        m_pressedRow = row;
        m_pressedColumn = column;
        RedrawCell(row, column);
        // The delay lets the pressed button be seen before OpenDropDown runs from OnTimer.
        SetTimer(kOpenTimer, 100);
        return;
    }
    case ZyListCell::kEdit:
        // With a drop-down open, the first click on an edit cell only cancels it; the next one
        // starts the edit.
        if (dropOpen) {
            CancelDropDown();
            return;
        }
        EndEditing();
        StartEditing(row, column);
        return;
    default:
        if (dropOpen)
            CancelDropDown();
        EndEditing();
        return;
    }
}

void CXListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // The list view's own handling sends notices before it returns, and the window may be gone by
    // then.
    HWND self = m_hWnd;
    CListCtrl::OnLButtonDown(flags, point);
    if (!::IsWindow(self))
        return;
    LVHITTESTINFO hit;
    hit.pt = point;
    SubItemHitTest(&hit);
    // A click below the rows gives item -1, which ClickCell takes as no cell: it cancels the
    // drop-down and ends the edit.
    ClickCell(hit.iItem, hit.iItem >= 0 ? hit.iSubItem : -1, point);
}

void CXListCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    HWND self = m_hWnd;
    CListCtrl::OnRButtonDown(flags, point);
    if (::IsWindow(self))
        OnRightClick(point.x, point.y, flags);
}

BOOL CXListCtrl::OnMouseWheel(UINT flags, short delta, CPoint screenPoint)
{
    // The edit window wouldn't move with its cell, so the edit ends before the rows scroll.
    EndEditing();
    return CListCtrl::OnMouseWheel(flags, delta, screenPoint);
}

void CXListCtrl::OnVScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    EndEditing();
    CListCtrl::OnVScroll(code, pos, scrollBar);
}

void CXListCtrl::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kOpenTimer:
        KillTimer(kOpenTimer);
        OpenDropDown();
        return;
    case kCloseTimer:
        CloseDropDown();
        return;
    case kAcceptTimer: {
        KillTimer(kAcceptTimer);
        // CloseDropDown sets the members to -1, so the cell is copied first for the message. The
        // parent hears of it last, when the cell is up to date and the pop-up gone.
        const int row = m_comboRow, column = m_comboColumn;
        if (!FollowDropDown())
            return;
        CloseDropDown();
        SendToParent(ComboSelectionMessage(), row, column);
        return;
    }
    case kFollowTimer:
        KillTimer(kFollowTimer);
        FollowDropDown();
        return;
    default:
        CListCtrl::OnTimer(id);
    }
}

void CXListCtrl::OnDropFiles(HDROP drop)
{
    // Whole paths, however long; the drop is let go before any script runs.
    std::vector<std::string> paths;
    // This index asks for the number of files instead of a name.
    const UINT count = ::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i)
        paths.push_back(sarvo::DragQueryPath(drop, i));
    ::DragFinish(drop);
    HWND self = m_hWnd;
    for (const std::string& path : paths) {
        OnDropFile(path);
        // A script may destroy the list while the paths are handed out. The second test covers a
        // handle that now belongs to another object.
        if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this)
            return;
    }
}

void CXListCtrl::OnDestroy()
{
    KillTimer(kOpenTimer);
    // The focus isn't taken back by a window that is being destroyed.
    CloseDropDown(false);
    CListCtrl::OnDestroy();
}

BOOL CXListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && header.m_hWnd && hdr->hwndFrom == header.m_hWnd) {
        auto* info = reinterpret_cast<NMHEADER*>(lParam);
        // Answering TRUE refuses the drag, so a hidden column can't be pulled open at its border.
        if (hdr->code == HDN_BEGINTRACK && IsColumnHidden(info->iItem)) {
            if (result)
                *result = TRUE;
            return TRUE;
        }
        if (hdr->code == HDN_ITEMCLICK && info->iItem >= 0)
            ClickHeader(info->iItem);
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

// Notices that the list sends to its parent come back here first. TRUE marks one as handled; the
// rest go on to the base class.
BOOL CXListCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (msg == WM_NOTIFY && hdr && hdr->hwndFrom == m_hWnd) {
        if (hdr->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
            const LRESULT answer = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            if (result)
                *result = answer;
            return TRUE;
        }
        if (hdr->code == LVN_DELETEALLITEMS) {
            // The rows' records go with the list's own: no notice per item.
            if (result)
                *result = TRUE;
            return TRUE;
        }
        if (hdr->code == static_cast<UINT>(NM_CLICK)) {
            const int row = reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem;
            if (result)
                *result = 0;
            // Posted, so OnItemClick runs once the list view is done with the click.
            if (row >= 0)
                PostMessage(kItemClickPosted, static_cast<WPARAM>(row));
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CXListCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kItemClickPosted) {
        OnItemClick(static_cast<int>(wParam));
        return 0;
    }
    if (msg == kColumnClickPosted) {
        OnColumnClick(static_cast<int>(wParam));
        return 0;
    }
    // Registered messages start at 0xC000, so ordinary ones pass with a single comparison.
    if (msg >= 0xC000) {
        // The drop-down's messages; one that is closing is not listened to.
        const bool open = m_dropDown && m_comboRow >= 0;
        if (msg == CXComboList::VkReturnMessage() || msg == CXComboList::LButtonUpMessage()) {
            // The pop-up is still inside its own handler while this message is sent, so accepting,
            // which destroys it, waits for the timer.
            if (open)
                SetTimer(kAcceptTimer, 50);
            return 0;
        }
        if (msg == CXComboList::VkEscapeMessage()) {
            if (open)
                CancelDropDown();
            return 0;
        }
        if (msg == CXComboList::KeyDownMessage()) {
            if (open)
                SetTimer(kFollowTimer, 50);
            return 0;
        }
        if (msg == EditClickedMessage())
            return 0;
    }
    return CListCtrl::WindowProc(msg, wParam, lParam);
}
