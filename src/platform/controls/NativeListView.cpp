/*
 * Holds rows, cells and columns in memory and shows them as a report, as a list flowing in columns
 * or as an icon grid. Proc turns window messages into edits, queries, scrolling and painting. Item
 * positions are not stored: Parts, CellRect and Hit derive them from the index, font, image sizes
 * and scroll position, so changes to these need a clamp of the scroll position, new scroll bars
 * and a repaint. Report columns take their widths and order from the header child window.
 * Notifications may destroy the list or change its rows, so Dead() and Has() are tested after
 * them.
 */
#include "platform/controls/NativeListView.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/NativeHeader.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/gfx/PictureFile.h"
#include "platform/sys/SystemMetrics.h"
#include "platform/sys/Utf8Fit.h"

namespace sarvo::controls {

namespace {

// The tooltip has a single tool, moved from cell to cell. Adding it and updating it must use the
// same id, or the tooltip would not find it.
constexpr UINT_PTR kTipTool = 1;

// Copies whole UTF-8 characters of text into buffer (size bytes with the
// terminating zero); the bytes copied.
int CopyText(const std::string& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // One byte is kept for the zero, and a character that does not fit whole is dropped: with size
    // 5, two letters followed by a three-byte character copy only the two letters.
    const size_t n = Utf8FittingLength(text, static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Right and bottom edges are outside, so a point on the border of two neighbouring cells belongs
// to exactly one.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool Overlaps(const RECT& a, const RECT& b)
{
    // Rectangles that only touch do not overlap, as their right and bottom edges are exclusive.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

UINT TextFormat(int fmt)
{
    // Any justification other than right or centre draws left. DT_NOPREFIX shows an ampersand in
    // the data as it is instead of underlining the next letter.
    const int justify = fmt & LVCFMT_JUSTIFYMASK;
    return DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
           (justify == LVCFMT_RIGHT ? DT_RIGHT : justify == LVCFMT_CENTER ? DT_CENTER : DT_LEFT);
}

int HeaderFormat(const LVCOLUMN& c, bool hasImage)
{
    int fmt = HDF_STRING | (c.fmt & LVCFMT_JUSTIFYMASK);
    // The header shows an image only if the column has one and its format asks for it, so both
    // must be known when this is called.
    if (hasImage && (c.fmt & (LVCFMT_IMAGE | LVCFMT_BITMAP_ON_RIGHT)))
        fmt |= HDF_IMAGE;
    if (c.fmt & LVCFMT_BITMAP_ON_RIGHT)
        fmt |= HDF_BITMAP_ON_RIGHT;
    return fmt;
}

}  // namespace

void NativeListView::Register()
{
    // Without CS_DBLCLKS the window would get no double-click messages, and OnPress could not set
    // m_pressDouble.
    RegisterControlClass<NativeListView>(WC_LISTVIEW, CS_GLOBALCLASS | CS_DBLCLKS, IDC_ARROW);
}

// The window style is kept as a copy, which WM_STYLECHANGED must refresh. The system colours are
// read once here and stay until a message sets others.
NativeListView::NativeListView(HWND hwnd, const CREATESTRUCT& cs)
    : NativeControl(hwnd),
      m_style(static_cast<DWORD>(cs.style)),
      m_bk(::GetSysColor(COLOR_WINDOW)),
      m_text(::GetSysColor(COLOR_WINDOWTEXT)),
      m_textBk(::GetSysColor(COLOR_WINDOW))
{
}

void NativeListView::ReadClient() { ::GetClientRect(m_hwnd, &m_client); }

// ---------------------------------------------------------------- geometry

void NativeListView::MeasureFont()
{
    m_lineHeight = FontLineHeight(m_lineHeight);
    // The stored width was measured in the old font; -1 makes ListColumnWidth measure again when
    // it is next needed.
    m_widestCaption = -1;
}

int NativeListView::HeaderHeight() const
{
    // Gives 0 outside report view, with LVS_NOCOLUMNHEADER and when there is no header object, and
    // the rows then start at y = 0.
    if (!Report() || (m_style & LVS_NOCOLUMNHEADER) || !m_headerState)
        return 0;
    return m_headerState->Height();
}

SIZE NativeListView::SmallImage() const
{
    int cx = 0, cy = 0;
    // A size of 0 stands for no small images. Callers test cx and then leave no room for a
    // picture.
    if (!m_small || !ImageList_GetIconSize(m_small, &cx, &cy))
        return SIZE{0, 0};
    return SIZE{cx, cy};
}

SIZE NativeListView::NormalImage() const
{
    int cx = 0, cy = 0;
    // Without an image list a default square is used, so the icon grid keeps cells of a sensible
    // size.
    if (!m_normal || !ImageList_GetIconSize(m_normal, &cx, &cy))
        return SIZE{kDefaultIcon, kDefaultIcon};
    return SIZE{cx, cy};
}

// The taller of picture and text wins: a line height of 13 needs 15, so images 16 high give 16.
int NativeListView::RowHeight() const { return std::max<int>(SmallImage().cy, m_lineHeight + 2); }

SIZE NativeListView::IconCell() const
{
    const SIZE image = NormalImage();
    // The cell is the image plus fixed extra room, which Parts divides between the margins and the
    // caption.
    return SIZE{image.cx + kIconCellExtraX, image.cy + kIconCellExtraY};
}

// At least 1, because item indexes are divided by this to find their place in the grid.
int NativeListView::IconsPerRow() const { return std::max<int>(1, Client().right / IconCell().cx); }

// A row that does not fit whole starts the next column instead. The result is a divisor for item
// indexes, hence at least 1.
int NativeListView::RowsPerColumn() const { return std::max(1, static_cast<int>(Client().bottom) / RowHeight()); }

int NativeListView::ListColumnWidth() const
{
    // A width set by LVM_SETCOLUMNWIDTH wins over the measured one.
    if (m_listColumnWidth > 0)
        return m_listColumnWidth;
    // Measuring every caption is slow for long lists, so the result is kept in m_widestCaption
    // until a change that could make it wrong sets it to -1.
    if (m_widestCaption < 0) {
        int widest = 0;
        for (const Row& r : m_rows)
            if (!r.cells.empty())
                widest = std::max(widest, TextWidth(r.cells[0].text));
        m_widestCaption = widest;
    }
    const SIZE image = SmallImage();
    // All columns of the list view share one width: the widest caption with its margins, plus the
    // image with its margins when there is a small image list.
    return std::max(image.cx ? image.cx + 2 * kImageMargin : 0, 0) + m_widestCaption + 2 * kTextMargin;
}

int NativeListView::PerPage() const
{
    // Counts only whole rows, columns or cells, and never less than 1, so that a page step always
    // moves something even in a tiny window.
    const RECT c = Client();
    switch (View()) {
    case LVS_REPORT:
        return std::max(1, static_cast<int>(c.bottom - HeaderHeight()) / RowHeight());
    case LVS_LIST:
        return RowsPerColumn() * std::max(1, static_cast<int>(c.right) / ListColumnWidth());
    default:
        return IconsPerRow() * std::max(1, static_cast<int>(c.bottom) / static_cast<int>(IconCell().cy));
    }
}

// Adds up the widths of the columns displayed before this one, without the scroll offset. With
// order 2, 0, 1 and column 2 being 70 wide, column 0 starts at 70. A column that is not in the
// order gets the total width.
int NativeListView::ColumnLeft(int column) const
{
    const NativeHeader* h = m_headerState;
    if (!h)
        return 0;
    int x = 0;
    for (int k : h->Order()) {
        if (k == column)
            return x;
        x += h->ItemWidth(k);
    }
    return x;
}

int NativeListView::ColumnWidth(int column) const
{
    const NativeHeader* h = m_headerState;
    return h ? h->ItemWidth(column) : 0;
}

int NativeListView::TotalWidth() const
{
    int total = 0;
    // The display order does not matter for a sum, so this goes by index.
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i)
        total += ColumnWidth(i);
    return total;
}

// Takes an x measured from the start of the content, so callers add m_scrollX to a client x. A
// zero-width column covers no x and is passed over.
int NativeListView::ColumnAtX(int contentX) const
{
    const NativeHeader* h = m_headerState;
    if (!h || contentX < 0)
        return -1;
    int x = 0;
    for (int k : h->Order()) {
        const int w = h->ItemWidth(k);
        if (contentX >= x && contentX < x + w)
            return k < static_cast<int>(m_columns.size()) ? k : -1;
        x += w;
    }
    return -1;
}

// Column index and sub-item are separate numbers: a row stores its cells by sub-item, and a column
// names the one it shows. If several columns show the same sub-item, the first is returned.
int NativeListView::ColumnOfSubItem(int subItem) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].subItem == subItem)
            return static_cast<int>(i);
    return -1;
}

RECT NativeListView::CellRect(int item, int column) const
{
    // In report view m_scrollY counts rows while m_scrollX counts pixels. With a header of 21,
    // rows of 15 and 3 rows scrolled away, item 5 starts at 21 + 2 * 15 = 51.
    const int top = HeaderHeight() + (item - m_scrollY) * RowHeight();
    const int left = ColumnLeft(column) - m_scrollX;
    return RECT{left, top, left + ColumnWidth(column), top + RowHeight()};
}

RECT NativeListView::CellLabel(int item, int column, RECT* icon) const
{
    RECT cell = CellRect(item, column);
    // Starts as an empty rectangle at the cell's left edge. PaintCell takes an empty icon as no
    // picture.
    RECT image{cell.left, cell.top, cell.left, cell.bottom};
    const SIZE small = SmallImage();
    const int subItem = column >= 0 && column < static_cast<int>(m_columns.size())
                            ? m_columns[static_cast<size_t>(column)].subItem
                            : 0;
    const Cell* c = CellOf(item, subItem);
    // The first sub-item gets picture room even when it has no image of its own, so the captions
    // of all rows line up. Other cells get it only with LVS_EX_SUBITEMIMAGES and an image.
    const bool hasImage = small.cx > 0 && (subItem == 0 || ((m_exStyle & LVS_EX_SUBITEMIMAGES) && c && c->image >= 0));
    if (hasImage) {
        // Indents count in image widths: an indent of 2 with images 16 wide moves the picture by
        // 32 pixels.
        const int indent = subItem == 0 && Has(item) ? m_rows[static_cast<size_t>(item)].indent * small.cx : 0;
        // Both edges stop at the cell's right edge, so in a narrow column the picture is cut or
        // vanishes instead of reaching into the next column.
        image.left = std::min<LONG>(cell.right, cell.left + kImageMargin + indent);
        image.right = std::min<LONG>(cell.right, image.left + small.cx);
    }
    if (icon)
        *icon = image;
    return RECT{hasImage ? image.right : cell.left, cell.top, cell.right, cell.bottom};
}

// Gives the bounds, icon and label of one item in client coordinates for the current view.
// Painting, hit testing, repainting and the rectangle messages all use it, so they agree. It
// computes positions for items scrolled out of view as well.
NativeListView::ItemParts NativeListView::Parts(int item) const
{
    ItemParts parts;
    switch (View()) {
    case LVS_REPORT: {
        // The column showing sub-item 0 holds the item's picture and caption, wherever it is
        // displayed. If no column shows it, column 0 stands in.
        const int first = ColumnOfSubItem(0) >= 0 ? ColumnOfSubItem(0) : 0;
        const RECT cell = CellRect(item, first);
        // The bounds run across all columns, not only the one with the caption.
        parts.bounds = RECT{-m_scrollX, cell.top, TotalWidth() - m_scrollX, cell.bottom};
        // Without columns the icon and label are empty, and hence never hit, but keep the row's
        // top and bottom.
        if (m_columns.empty()) {
            parts.icon = parts.label = RECT{parts.bounds.left, cell.top, parts.bounds.left, cell.bottom};
            break;
        }
        parts.label = CellLabel(item, first, &parts.icon);
        break;
    }
    case LVS_LIST: {
        const int rpc = RowsPerColumn(), w = ListColumnWidth(), h = RowHeight();
        // Items run down each column first, and m_scrollX counts whole columns. With 10 rows per
        // column and 1 column scrolled away, item 23 is in the second visible column at row 3.
        const int left = (item / rpc - m_scrollX) * w, top = (item % rpc) * h;
        parts.bounds = RECT{left, top, left + w, top + h};
        const SIZE small = SmallImage();
        parts.icon = RECT{left, top, left, top + h};
        if (small.cx > 0)
            parts.icon = RECT{left + kImageMargin, top, left + kImageMargin + small.cx, top + h};
        parts.label = RECT{parts.icon.right, top, left + w, top + h};
        break;
    }
    default: {
        const SIZE cell = IconCell(), image = NormalImage();
        const int perRow = IconsPerRow();
        // Items run along each row first, and m_scrollY is in pixels here. With 5 per row, item 7
        // is in column 2 of row 1.
        const int left = (item % perRow) * cell.cx, top = (item / perRow) * cell.cy - m_scrollY;
        parts.bounds = RECT{left, top, left + cell.cx, top + cell.cy};
        // Centres the image in its cell.
        const int ix = left + (cell.cx - image.cx) / 2;
        parts.icon = RECT{ix, top + kIconTop, ix + image.cx, top + kIconTop + image.cy};
        const int captionTop = parts.icon.bottom + kIconGap;
        // The caption has room for two lines but ends at the cell's bottom, so it cannot run into
        // the item below.
        parts.label = RECT{left + kImageMargin, captionTop, left + cell.cx - kImageMargin,
                           std::min<int>(captionTop + 2 * m_lineHeight, top + cell.cy)};
        break;
    }
    }
    return parts;
}

int NativeListView::Hit(POINT p, UINT* flags, int* column) const
{
    // Returns the item at p or -1, the LVHT_ flags, and in column an index into m_columns, not a
    // sub-item. A point outside the client area combines flags, such as above and to the left.
    const RECT c = Client();
    UINT f = 0;
    if (p.y < c.top)
        f |= LVHT_ABOVE;
    if (p.y >= c.bottom)
        f |= LVHT_BELOW;
    if (p.x < c.left)
        f |= LVHT_TOLEFT;
    if (p.x >= c.right)
        f |= LVHT_TORIGHT;
    *column = -1;
    *flags = f ? f : LVHT_NOWHERE;
    if (f || m_rows.empty())
        return -1;
    int item = -1;
    switch (View()) {
    case LVS_REPORT: {
        const int hh = HeaderHeight();
        // Points on the header belong to no item.
        if (p.y < hh)
            return -1;
        item = m_scrollY + (p.y - hh) / RowHeight();
        if (item >= Count())
            return -1;
        // Right of the last column there is no item, even at the height of a row.
        const int col = ColumnAtX(p.x + m_scrollX);
        if (col < 0)
            return -1;
        *column = col;
        RECT icon;
        CellLabel(item, col, &icon);
        *flags = Inside(icon, p) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
        return item;
    }
    case LVS_LIST: {
        const int rpc = RowsPerColumn();
        const int row = p.y / RowHeight();
        // The strip below the last whole row belongs to no item. Without this test it would be
        // taken for the first rows of the next column.
        if (row >= rpc)
            return -1;
        item = (p.x / ListColumnWidth() + m_scrollX) * rpc + row;
        break;
    }
    default: {
        const SIZE cell = IconCell();
        const int col = p.x / cell.cx;
        // The same for the strip right of the last whole cell, which would otherwise hit an item
        // of the next grid row.
        if (col >= IconsPerRow())
            return -1;
        item = ((p.y + m_scrollY) / cell.cy) * IconsPerRow() + col;
        break;
    }
    }
    if (item < 0 || item >= Count())
        return -1;
    // In these two views only the picture and the caption count as the item; the empty rest of its
    // cell does not.
    const ItemParts parts = Parts(item);
    if (Inside(parts.icon, p))
        *flags = LVHT_ONITEMICON;
    else if (Inside(parts.label, p))
        *flags = LVHT_ONITEMLABEL;
    else
        return -1;
    *column = ColumnOfSubItem(0);
    return item;
}

// ---------------------------------------------------------------- scrolling

int NativeListView::MaxScrollX() const
{
    // The unit depends on the view and must match m_scrollX: pixels in a report, whole columns in
    // a list. Icons never scroll sideways.
    const RECT c = Client();
    switch (View()) {
    case LVS_REPORT:
        return std::max(0, TotalWidth() - static_cast<int>(c.right));
    case LVS_LIST: {
        const int rpc = RowsPerColumn();
        // Rounds up, so a partly filled column counts: 23 items at 10 per column make 3.
        const int columns = (Count() + rpc - 1) / rpc;
        return std::max(0, columns - std::max(1, static_cast<int>(c.right) / ListColumnWidth()));
    }
    default:
        return 0;
    }
}

int NativeListView::MaxScrollY() const
{
    // In the unit of m_scrollY: rows in a report, pixels in the icon grid. A report of 100 rows
    // with 10 per page stops at 90, with the last page full.
    switch (View()) {
    case LVS_REPORT:
        return std::max(0, Count() - PerPage());
    case LVS_LIST:
        return 0;
    default: {
        const int rows = (Count() + IconsPerRow() - 1) / IconsPerRow();
        return std::max(0, rows * static_cast<int>(IconCell().cy) - static_cast<int>(Client().bottom));
    }
    }
}

// Line, page, key and message scrolling all end here. Both values are clamped, so callers may
// overshoot, and nothing is redrawn when the position stays the same.
void NativeListView::ScrollTo(int x, int y)
{
    x = std::clamp(x, 0, MaxScrollX());
    y = std::clamp(y, 0, MaxScrollY());
    if (x == m_scrollX && y == m_scrollY)
        return;
    const bool moved = x != m_scrollX;
    m_scrollX = x;
    m_scrollY = y;
    // The header moves only sideways with the rows, so a vertical scroll leaves it alone.
    if (moved)
        LayoutHeader();
    // Another item may now lie under a pointer that has not moved, so the next mouse move must
    // look up the tip again.
    m_tipItem = m_tipColumn = -1;
    UpdateScrollBars();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

void NativeListView::ScrollLines(int dx, int dy)
{
    // Turns lines into the unit of each view: a fixed number of pixels sideways in a report, a
    // whole column in a list, and a row height in pixels for icons.
    switch (View()) {
    case LVS_REPORT:
        ScrollTo(m_scrollX + dx * kHorizontalLine, m_scrollY + dy);
        break;
    case LVS_LIST:
        ScrollTo(m_scrollX + dx, 0);
        break;
    default:
        ScrollTo(0, m_scrollY + dy * RowHeight());
        break;
    }
}

// Scrolls by the smallest amount that shows the item. With partial set, an item that is only
// partly visible at the bottom counts as shown.
void NativeListView::EnsureVisible(int item, bool partial)
{
    if (!Has(item))
        return;
    const RECT c = Client();
    switch (View()) {
    case LVS_REPORT: {
        // With 10 rows per page from row 0, item 14 gives a new top of 5. With partial set, item
        // 10, just below the last whole row, causes no scroll.
        const int per = PerPage();
        int y = m_scrollY;
        if (item < y)
            y = item;
        else if (item >= y + per && !(partial && item == y + per))
            y = item - per + 1;
        ScrollTo(m_scrollX, y);
        break;
    }
    case LVS_LIST: {
        // Works in whole columns, the unit of m_scrollX in this view.
        const int column = item / RowsPerColumn();
        const int shown = std::max(1, static_cast<int>(c.right) / ListColumnWidth());
        int x = m_scrollX;
        if (column < x)
            x = column;
        else if (column >= x + shown)
            x = column - shown + 1;
        ScrollTo(x, 0);
        break;
    }
    default: {
        const ItemParts parts = Parts(item);
        // Scrolling down goes no further than the item's own top, so of an item taller than the
        // client area the upper part is shown.
        int y = m_scrollY;
        if (parts.bounds.top < 0)
            y += parts.bounds.top;
        else if (parts.bounds.bottom > c.bottom && !(partial && parts.bounds.top < c.bottom))
            y += std::min<int>(parts.bounds.bottom - c.bottom, parts.bounds.top);
        ScrollTo(0, y);
        break;
    }
    }
}

// Places the header child above the rows and shifts it with the horizontal scroll. Must run after
// whatever changes the client width, the scroll position, the font or the view.
void NativeListView::LayoutHeader()
{
    if (!m_header || !::IsWindow(m_header))
        return;
    const bool show = Report() && !(m_style & LVS_NOCOLUMNHEADER);
    if (!show) {
        if (::IsWindowVisible(m_header))
            ::ShowWindow(m_header, SW_HIDE);
        return;
    }
    const RECT c = Client();
    const int h = HeaderHeight();
    RECT now;
    ::GetWindowRect(m_header, &now);
    POINT at{now.left, now.top};
    ::ScreenToClient(m_hwnd, &at);
    // The header starts left of the client area by the scroll offset, so it is made wider by the
    // same amount: a client width of 300 scrolled by 50 gives x = -50 and width 350.
    const int w = static_cast<int>(c.right) + m_scrollX;
    // Moved only on a real difference, as MoveWindow repaints and this runs before each paint.
    if (at.x != -m_scrollX || at.y != 0 || now.right - now.left != w || now.bottom - now.top != h)
        ::MoveWindow(m_header, -m_scrollX, 0, w, h, TRUE);
    // SW_SHOWNA shows the header without activating it.
    if (!::IsWindowVisible(m_header))
        ::ShowWindow(m_header, SW_SHOWNA);
}

// Marks the bars as stale instead of updating them for every inserted or deleted row. Proc then
// calls UpdateScrollBars once, before the first message that KeepsBarsPending does not list, such
// as WM_PAINT.
void NativeListView::BarsChanged()
{
    if (m_barsPending)
        return;
    m_barsPending = true;
    ::PostMessage(m_hwnd, kFlushBars, 0, 0);
}

// Lists the messages that Proc handles while the bars are still stale, mainly those sent in long
// runs while a list is filled or read. A message whose answer depends on the scroll position or
// client size must not be added.
bool NativeListView::KeepsBarsPending(UINT msg)
{
    switch (msg) {
    case kFlushBars:
    case LVM_INSERTITEM:
    case LVM_SETITEM:
    case LVM_SETITEMTEXT:
    case LVM_DELETEITEM:
    case LVM_GETITEM:
    case LVM_GETITEMTEXT:
    case LVM_GETITEMCOUNT:
    case LVM_GETITEMSTATE:
    case LVM_GETNEXTITEM:
    case LVM_GETSELECTEDCOUNT:
    case WM_NOTIFY:
    case WM_TIMER:
    case WM_DESTROY:
    case WM_NCDESTROY:
        return true;
    default:
        return false;
    }
}

void NativeListView::UpdateScrollBars()
{
    // Cleared first, so a message arriving while the bars change does not start the same update
    // again.
    m_barsPending = false;
    // Setting a bar can send WM_SIZE back to the list at once; m_inBars keeps that from entering
    // here a second time.
    if (m_inBars || (m_style & LVS_NOSCROLL))
        return;
    m_inBars = true;
    // Showing a bar narrows the client area, which may call for the other: settle in a few passes.
    for (int pass = 0; pass < 3 && !Dead(); ++pass) {
        const RECT before = m_client;
        SCROLLINFO v, h;
        v.fMask = h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        switch (View()) {
        case LVS_REPORT: {
            // Windows ranges include both ends, so 100 rows run from 0 to 99. It hides a bar whose
            // page covers the whole range.
            v.nMax = std::max(0, Count() - 1);
            v.nPage = static_cast<UINT>(PerPage());
            v.nPos = m_scrollY;
            h.nMax = std::max(0, TotalWidth() - 1);
            h.nPage = static_cast<UINT>(std::max<LONG>(0, m_client.right));
            h.nPos = m_scrollX;
            break;
        }
        case LVS_LIST: {
            const int rpc = RowsPerColumn();
            h.nMax = std::max(0, (Count() + rpc - 1) / rpc - 1);
            h.nPage = static_cast<UINT>(std::max(1, static_cast<int>(m_client.right) / ListColumnWidth()));
            h.nPos = m_scrollX;
            // A range of 0 with a page of 1 hides the bar, as a list never scrolls vertically.
            v.nPage = 1;
            break;
        }
        default: {
            const int rows = (Count() + IconsPerRow() - 1) / IconsPerRow();
            v.nMax = std::max(0, rows * static_cast<int>(IconCell().cy) - 1);
            v.nPage = static_cast<UINT>(std::max<LONG>(0, m_client.bottom));
            v.nPos = m_scrollY;
            // The icon grid never scrolls sideways, so the horizontal bar gets an empty range.
            h.nPage = 1;
            break;
        }
        }
        auto same = [](const SCROLLINFO& a, const SCROLLINFO& b) {
            return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos;
        };
        // Setting a bar to what it already shows would only cost time, so the last values are
        // remembered. Until m_barsSet is true there are none to compare with.
        if (!m_barsSet || !same(v, m_barV)) {
            ::SetScrollInfo(m_hwnd, SB_VERT, &v, TRUE);
            m_barV = v;
        }
        if (Dead())
            break;
        if (!m_barsSet || !same(h, m_barH)) {
            ::SetScrollInfo(m_hwnd, SB_HORZ, &h, TRUE);
            m_barH = h;
        }
        m_barsSet = true;
        if (Dead())
            break;
        ReadClient();
        // The client area kept its size, so neither bar appeared nor went and the values just set
        // are right.
        if (m_client.right == before.right && m_client.bottom == before.bottom)
            break;
        // A bar came or went, so the page sizes and with them the scroll limits changed. The next
        // pass sets the bars from the new values.
        m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
        m_scrollY = std::clamp(m_scrollY, 0, MaxScrollY());
        LayoutHeader();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    m_inBars = false;
}

void NativeListView::OnScroll(bool vertical, UINT code)
{
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hwnd, vertical ? SB_VERT : SB_HORZ, &si))
        return;
    // Each view picks line and page in its own scroll unit: a vertical line is 1 row in a report
    // but a row height in pixels among icons.
    int line = 1, page = 1;
    switch (View()) {
    case LVS_REPORT:
        line = vertical ? 1 : kHorizontalLine;
        page = vertical ? PerPage() : std::max<int>(1, m_client.right);
        break;
    case LVS_LIST:
        if (vertical)
            return;
        page = std::max(1, static_cast<int>(m_client.right) / ListColumnWidth());
        break;
    default:
        if (!vertical)
            return;
        line = RowHeight();
        page = std::max<int>(1, m_client.bottom);
        break;
    }
    int pos = vertical ? m_scrollY : m_scrollX;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    // Taken from GetScrollInfo, because the message itself carries only 16 bits of the position.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    // nMax lies beyond the last valid position; ScrollTo clamps it.
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    if (vertical)
        ScrollTo(m_scrollX, pos);
    else
        ScrollTo(pos, m_scrollY);
}

// ---------------------------------------------------------------- items

const NativeListView::Cell* NativeListView::CellOf(int item, int subItem) const
{
    // A row holds only the cells made so far, so null is normal for a column never filled. Callers
    // treat it as empty text with no image.
    if (!Has(item) || subItem < 0)
        return nullptr;
    const Row& r = m_rows[static_cast<size_t>(item)];
    return static_cast<size_t>(subItem) < r.cells.size() ? &r.cells[static_cast<size_t>(subItem)] : nullptr;
}

NativeListView::Cell& NativeListView::CellAt(int item, int subItem)
{
    // Unlike CellOf this adds the missing cells up to subItem. It checks nothing: the item must
    // exist and subItem must not be negative. A later call for the same row may move the cells and
    // end the reference.
    Row& r = m_rows[static_cast<size_t>(item)];
    if (static_cast<size_t>(subItem) >= r.cells.size())
        r.cells.resize(static_cast<size_t>(subItem) + 1);
    return r.cells[static_cast<size_t>(subItem)];
}

bool NativeListView::MaybeVisible(int item) const
{
    // A quick test before the costlier Parts. It may say yes to a hidden item but must not say no
    // to a visible one.
    switch (View()) {
    case LVS_REPORT:
        // The upper limit is included because a partly visible row can follow the last whole one.
        return item >= m_scrollY && item <= m_scrollY + PerPage();
    case LVS_LIST: {
        const int rpc = RowsPerColumn();
        const int shown = static_cast<int>(Client().right) / ListColumnWidth() + 1;
        return item >= m_scrollX * rpc && item < (m_scrollX + shown) * rpc;
    }
    default:
        return true;
    }
}

void NativeListView::InvalidateItem(int item)
{
    if (!Has(item) || !MaybeVisible(item))
        return;
    RECT r = Parts(item).bounds;
    // Widened to the client area, as the row is also drawn beyond the last column's edge when the
    // columns are narrow.
    if (Report()) {
        r.left = 0;
        r.right = Client().right;
    }
    if (Overlaps(r, Client()))
        ::InvalidateRect(m_hwnd, &r, TRUE);
}

void NativeListView::InvalidateFrom(int item)
{
    const RECT c = Client();
    // In a report an inserted or deleted row moves only the rows after it, so the ones above need
    // no repaint. In the other views the whole area is redrawn.
    if (Report()) {
        const int top = HeaderHeight() + (std::max(item, m_scrollY) - m_scrollY) * RowHeight();
        if (top < c.bottom) {
            const RECT r{0, top, c.right, c.bottom};
            ::InvalidateRect(m_hwnd, &r, TRUE);
        }
        return;
    }
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

int NativeListView::InsertItem(const LVITEM& item)
{
    // Only a whole item can be inserted; cells of other columns are set afterwards by SetItem.
    if (item.iSubItem != 0 || item.iItem < 0)
        return -1;
    // An index past the end appends, and the answer tells where the row went.
    const int at = std::min(item.iItem, Count());
    Row row;
    // Room for every column's cell at once: rows are filled column by column.
    int cells = 1;
    for (const Column& c : m_columns)
        cells = std::max(cells, c.subItem + 1);
    row.cells.reserve(static_cast<size_t>(cells));
    row.cells.resize(1);
    // LPSTR_TEXTCALLBACK is a marker value, not a string, and must not be read. Such a row starts
    // with an empty caption.
    if ((item.mask & LVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACK)
        row.cells[0].text = item.pszText;
    if (item.mask & LVIF_IMAGE)
        row.cells[0].image = item.iImage;
    if (item.mask & LVIF_PARAM)
        row.param = item.lParam;
    if (item.mask & LVIF_INDENT)
        row.indent = std::max(0, item.iIndent);
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // Focus and selection mark follow their rows down. An unset -1 is below every position and
    // stays.
    if (m_focus >= at)
        ++m_focus;
    if (m_mark >= at)
        ++m_mark;
    // An insertion can only widen the column, so comparing with the new caption is enough. Outside
    // list view the value may go stale, and WM_STYLECHANGED resets it before the list view needs
    // it.
    if (m_widestCaption >= 0 && IconLayout() == false && View() == LVS_LIST)
        m_widestCaption = std::max(m_widestCaption, TextWidth(m_rows[static_cast<size_t>(at)].cells[0].text));
    // The state goes through SetState rather than into the row directly, so that m_selected and
    // m_focus stay right. The parent is not notified.
    if ((item.mask & LVIF_STATE) && (item.stateMask & item.state & (LVIS_SELECTED | LVIS_FOCUSED)))
        SetState(at, item.state, item.stateMask & (LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED),
                 false);
    BarsChanged();
    InvalidateFrom(at);
    // No LVN_INSERTITEM: nothing here listens, and a notification per row
    // is a fifth of the cost of filling a large list.
    return at;
}

bool NativeListView::SetItem(const LVITEM& item)
{
    // A sub-item is a column's: cells are made only for the columns there are.
    if (!Has(item.iItem) || item.iSubItem < 0 || (item.iSubItem > 0 && ColumnOfSubItem(item.iSubItem) < 0))
        return false;
    Row& row = m_rows[static_cast<size_t>(item.iItem)];
    // These belong to the whole row, not a cell. The test comes before any write, so a refused
    // call changes nothing.
    if ((item.mask & (LVIF_PARAM | LVIF_STATE | LVIF_INDENT)) && item.iSubItem != 0)
        return false;
    if (item.mask & (LVIF_TEXT | LVIF_IMAGE)) {
        Cell& cell = CellAt(item.iItem, item.iSubItem);
        if (item.mask & LVIF_TEXT) {
            cell.text = item.pszText && item.pszText != LPSTR_TEXTCALLBACK ? item.pszText : "";
            // The old caption may have been the widest, so the maximum cannot just be raised.
            if (item.iSubItem == 0)
                m_widestCaption = -1;
        }
        if (item.mask & LVIF_IMAGE)
            cell.image = item.iImage;
    }
    if (item.mask & LVIF_PARAM)
        row.param = item.lParam;
    if (item.mask & LVIF_INDENT)
        row.indent = std::max(0, item.iIndent);
    InvalidateItem(item.iItem);
    // Done last, because SetState notifies the parent, which may change the rows and leave row and
    // cell dangling.
    if (item.mask & LVIF_STATE)
        SetState(item.iItem, item.state, item.stateMask, true);
    return true;
}

bool NativeListView::DeleteItem(int item)
{
    if (!Has(item))
        return false;
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.lParam = m_rows[static_cast<size_t>(item)].param;
    // Sent while the row still exists, so the parent can read it or free what its lParam refers
    // to.
    NotifyParent(nm.hdr, LVN_DELETEITEM);
    // The parent may have destroyed the list or deleted rows while it handled this.
    if (Dead() || !Has(item))
        return false;
    if (m_rows[static_cast<size_t>(item)].state & LVIS_SELECTED)
        --m_selected;
    m_rows.erase(m_rows.begin() + item);
    // The focus goes with the deleted row and is not passed on; a focus further down moves up by
    // one. The mark is treated the same.
    if (m_focus == item)
        m_focus = -1;
    else if (m_focus > item)
        --m_focus;
    if (m_mark == item)
        m_mark = -1;
    else if (m_mark > item)
        --m_mark;
    m_widestCaption = -1;
    m_tipItem = -1;
    // Fewer rows can pull the scroll position back: 100 rows with 10 per page scrolled to 90
    // become 99 rows and a limit of 89. Then everything moves, otherwise only the rows from the
    // deleted one on.
    const int x = m_scrollX, y = m_scrollY;
    m_scrollX = std::clamp(x, 0, MaxScrollX());
    m_scrollY = std::clamp(y, 0, MaxScrollY());
    BarsChanged();
    if (x != m_scrollX || y != m_scrollY)
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
    else
        InvalidateFrom(item);
    return true;
}

void NativeListView::DeleteAll()
{
    if (!m_rows.empty()) {
        NMLISTVIEW nm;
        nm.iItem = -1;
        // A non-zero answer asks for no LVN_DELETEITEM per item.
        const bool quiet = NotifyParent(nm.hdr, LVN_DELETEALLITEMS) != 0;
        if (Dead())
            return;
        if (!quiet) {
            // The rows stay in place during these calls, and size() is read again each turn in
            // case the parent changes them.
            for (size_t i = 0; i < m_rows.size(); ++i) {
                NMLISTVIEW one;
                one.iItem = static_cast<int>(i);
                one.lParam = m_rows[i].param;
                NotifyParent(one.hdr, LVN_DELETEITEM);
                if (Dead())
                    return;
            }
        }
    }
    m_rows.clear();
    // clear() keeps the memory; this asks for it to be given back after a large list.
    m_rows.shrink_to_fit();
    m_focus = m_mark = -1;
    m_selected = 0;
    m_widestCaption = -1;
    m_tipItem = -1;
    m_scrollY = 0;
    // In a report the horizontal position depends on the columns, which are still there, so it is
    // kept and only clamped.
    if (!Report())
        m_scrollX = 0;
    m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
    LayoutHeader();
    UpdateScrollBars();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

bool NativeListView::NotifyChanged(int item, UINT oldState, UINT newState)
{
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    // The parent gets the row's lParam with each change, so it can find its own data without
    // asking.
    if (Has(item))
        nm.lParam = m_rows[static_cast<size_t>(item)].param;
    NotifyParent(nm.hdr, LVN_ITEMCHANGED);
    return !Dead();
}

// Changes the state bits in mask of one row. It keeps two rules: m_selected counts the rows with
// LVIS_SELECTED, and m_focus is the row with LVIS_FOCUSED or -1. False means that nothing changed,
// the item does not exist, or the list or item went away during a notification.
bool NativeListView::SetState(int item, UINT state, UINT mask, bool notify)
{
    if (!Has(item))
        return false;
    Row& row = m_rows[static_cast<size_t>(item)];
    const UINT old = row.state;
    // Bits outside mask keep their value: a focused row (1) given state 2 with mask 2 becomes 3,
    // focused and selected.
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return false;
    // With LVS_SINGLESEL the old selection goes first, so the parent hears of the deselection
    // before the selection. The inner call only clears a bit and so does not come back here.
    if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (m_style & LVS_SINGLESEL) && m_selected > 0) {
        for (int i = 0; i < Count(); ++i)
            if (i != item && (m_rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) {
                SetState(i, 0, LVIS_SELECTED, notify);
                if (Dead() || !Has(item))
                    return false;
            }
    }
    // The focus moves the same way: the old row loses it, and the parent is told, before the new
    // row gets it.
    if ((now & LVIS_FOCUSED) && m_focus != item && Has(m_focus)) {
        const int was = m_focus;
        SetState(was, 0, LVIS_FOCUSED, notify);
        if (Dead() || !Has(item))
            return false;
    }
    // Looked up again, as the notifications above may have moved or changed the rows; the first
    // reference and old value are no longer usable.
    Row& r = m_rows[static_cast<size_t>(item)];
    const UINT before = r.state;
    r.state = (before & ~mask) | (state & mask);
    // The exclusive or picks out the changed bits, so the count moves only when the selection bit
    // really flipped.
    if ((before ^ r.state) & LVIS_SELECTED)
        m_selected += (r.state & LVIS_SELECTED) ? 1 : -1;
    if (r.state & LVIS_FOCUSED)
        m_focus = item;
    else if (m_focus == item)
        m_focus = -1;
    InvalidateItem(item);
    if (notify)
        NotifyChanged(item, before, r.state);
    return true;
}

// Changes all rows at once and sends one LVN_ITEMCHANGED with item -1 instead of one per row, so
// selecting everything in a long list stays quick.
void NativeListView::SetStateAll(UINT state, UINT mask)
{
    // A single-selection list cannot have all rows selected, so that bit is dropped and any others
    // still apply.
    if ((m_style & LVS_SINGLESEL) && (state & mask & LVIS_SELECTED))
        mask &= ~static_cast<UINT>(LVIS_SELECTED);
    // One item at most has the focus.
    if (state & mask & LVIS_FOCUSED)
        mask &= ~static_cast<UINT>(LVIS_FOCUSED);
    bool changed = false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        const UINT now = (r.state & ~mask) | (state & mask);
        if (now == r.state)
            continue;
        if ((now ^ r.state) & LVIS_SELECTED)
            m_selected += (now & LVIS_SELECTED) ? 1 : -1;
        r.state = now;
        changed = true;
    }
    // The loop may have cleared the focus bit of the focused row, and m_focus must then follow.
    if (m_focus >= 0 && !(m_rows[static_cast<size_t>(m_focus)].state & LVIS_FOCUSED))
        m_focus = -1;
    if (!changed)
        return;
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    NMLISTVIEW nm;
    nm.iItem = -1;
    nm.uNewState = state & mask;
    nm.uOldState = 0;
    nm.uChanged = LVIF_STATE;
    NotifyParent(nm.hdr, LVN_ITEMCHANGED);
}

// Makes item the only selected row, gives it the focus and scrolls to it. With -1 it just clears
// the selection and leaves the focus where it is.
void NativeListView::SelectOnly(int item)
{
    if (m_selected > 0) {
        // Stops as soon as no other row is selected: the limit is 1 if item itself is selected and
        // 0 if not. A long list with its selection near the top is thus not searched to the end.
        for (int i = 0; i < Count() && m_selected > (Has(item) && (m_rows[static_cast<size_t>(item)].state & LVIS_SELECTED) ? 1 : 0); ++i) {
            if (i != item && (m_rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) {
                SetState(i, 0, LVIS_SELECTED, true);
                if (Dead())
                    return;
            }
        }
    }
    if (!Has(item))
        return;
    SetState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, true);
    if (Dead())
        return;
    // The mark is the fixed end of a later Shift selection.
    m_mark = item;
    EnsureVisible(item, false);
}

// Selects everything between from and to, both included and in either order. Rows already in the
// right state send nothing. keepOthers leaves the selection outside the range as it is.
void NativeListView::SelectRange(int from, int to, bool keepOthers)
{
    const int lo = std::min(from, to), hi = std::max(from, to);
    for (int i = 0; i < Count(); ++i) {
        const bool inRange = i >= lo && i <= hi;
        const bool selected = (m_rows[static_cast<size_t>(i)].state & LVIS_SELECTED) != 0;
        if (inRange && !selected)
            SetState(i, LVIS_SELECTED, LVIS_SELECTED, true);
        else if (!inRange && selected && !keepOthers)
            SetState(i, 0, LVIS_SELECTED, true);
        if (Dead())
            return;
    }
}

void NativeListView::MoveFocus(int item)
{
    if (!Has(item))
        return;
    // Moves only the focus and the view; the selection stays, as Ctrl with an arrow key needs.
    SetState(item, LVIS_FOCUSED, LVIS_FOCUSED, true);
    if (!Dead())
        EnsureVisible(item, false);
}

int NativeListView::NextItem(int start, UINT flags) const
{
    const int count = Count();
    const UINT direction = flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT);
    // With a direction the answer is simply the neighbour in the layout, and the state flags are
    // not looked at.
    if (direction) {
        if (!Has(start))
            return -1;
        int step = 1;
        // Items run along rows in the icon grid and down columns in the list, so the step differs:
        // with 5 icons per row, the item below 7 is 12.
        if (IconLayout())
            step = (direction & (LVNI_ABOVE | LVNI_BELOW)) ? IconsPerRow() : 1;
        else if (View() == LVS_LIST)
            step = (direction & (LVNI_TOLEFT | LVNI_TORIGHT)) ? RowsPerColumn() : 1;
        else if (direction & (LVNI_TOLEFT | LVNI_TORIGHT))
            return -1;
        const int next = start + ((direction & (LVNI_ABOVE | LVNI_TOLEFT)) ? -step : step);
        return Has(next) ? next : -1;
    }
    UINT want = 0;
    if (flags & LVNI_SELECTED)
        want |= LVIS_SELECTED;
    if (flags & LVNI_FOCUSED)
        want |= LVIS_FOCUSED;
    if (flags & LVNI_CUT)
        want |= LVIS_CUT;
    if (flags & LVNI_DROPHILITED)
        want |= LVIS_DROPHILITED;
    // The focused row is known, so no search is needed. Like the search below it counts only when
    // it lies after start.
    if (want == LVIS_FOCUSED)
        return m_focus > start ? m_focus : -1;
    if (want & LVIS_SELECTED && m_selected == 0)
        return -1;
    // Begins after start, so -1 searches from the top and passing back each answer walks through
    // all matches. A row must have every wanted bit; without any, the next row matches.
    for (int i = std::max(start + 1, 0); i < count; ++i)
        if ((m_rows[static_cast<size_t>(i)].state & want) == want)
            return i;
    return -1;
}

// ---------------------------------------------------------------- columns

int NativeListView::TextWidth(const std::string& text) const
{
    if (text.empty())
        return 0;
    int w = 0;
    HDC hdc = ::GetDC(m_hwnd);
    if (CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr) {
        // The font selected before is put back, since the context must not be released with the
        // control's font still in it.
        CFont* old = dc->SelectObject(Font());
        w = static_cast<int>(dc->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx);
        dc->SelectObject(old);
    }
    if (hdc)
        ::ReleaseDC(m_hwnd, hdc);
    return w;
}

int NativeListView::InsertColumn(int at, const LVCOLUMN& c)
{
    if (at < 0 || !m_header)
        return -1;
    const int index = std::min(at, static_cast<int>(m_columns.size()));
    Column column;
    column.fmt = (c.mask & LVCF_FMT) ? c.fmt : LVCFMT_LEFT;
    // Without LVCF_SUBITEM the column shows the sub-item of its own position. The upper bound
    // matters because CellAt makes as many cells as the sub-item number calls for.
    column.subItem = std::clamp((c.mask & LVCF_SUBITEM) ? c.iSubItem : index, 0, kMaxSubItem);
    column.image = (c.mask & LVCF_IMAGE) ? c.iImage : -1;
    if ((c.mask & LVCF_TEXT) && c.pszText && c.pszText != LPSTR_TEXTCALLBACK)
        column.text = c.pszText;
    HDITEM h;
    h.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_IMAGE | HDI_LPARAM;
    h.cxy = (c.mask & LVCF_WIDTH) ? std::max(0, c.cx) : 0;
    h.pszText = const_cast<LPSTR>(column.text.c_str());
    h.fmt = HeaderFormat(c, (c.mask & LVCF_IMAGE) != 0);
    h.iImage = column.image;
    h.lParam = column.subItem;
    if ((c.mask & LVCF_ORDER) && c.iOrder >= 0) {
        h.mask |= HDI_ORDER;
        h.iOrder = c.iOrder;
    }
    // The header goes first: if it refuses, m_columns is untouched and both keep the same number
    // of columns. h.pszText points into column, so column may be moved only after this call.
    if (::SendMessage(m_header, HDM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&h)) < 0)
        return -1;
    m_columns.insert(m_columns.begin() + index, std::move(column));
    LayoutHeader();
    UpdateScrollBars();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return index;
}

// Copies the fields named in the mask to the stored column and passes those the header also shows
// on to it in one message.
bool NativeListView::SetColumn(int at, const LVCOLUMN& c)
{
    if (at < 0 || at >= static_cast<int>(m_columns.size()))
        return false;
    Column& column = m_columns[static_cast<size_t>(at)];
    HDITEM h;
    if (c.mask & LVCF_FMT) {
        column.fmt = c.fmt;
        h.mask |= HDI_FORMAT;
    }
    if (c.mask & LVCF_SUBITEM)
        column.subItem = std::clamp(c.iSubItem, 0, kMaxSubItem);
    if (c.mask & LVCF_IMAGE) {
        column.image = c.iImage;
        // The header draws a picture only with HDF_IMAGE in its format, so a new image always
        // sends the format along.
        h.mask |= HDI_IMAGE | HDI_FORMAT;
        h.iImage = c.iImage;
    }
    LVCOLUMN formatOf = c;
    // Without LVCF_FMT the caller's fmt may hold anything, so the stored one is used.
    formatOf.fmt = column.fmt;
    h.fmt = HeaderFormat(formatOf, column.image >= 0);
    if (c.mask & LVCF_TEXT) {
        column.text = c.pszText && c.pszText != LPSTR_TEXTCALLBACK ? c.pszText : "";
        h.mask |= HDI_TEXT;
        h.pszText = const_cast<LPSTR>(column.text.c_str());
    }
    if (c.mask & LVCF_WIDTH) {
        h.mask |= HDI_WIDTH;
        h.cxy = std::max(0, c.cx);
    }
    if (c.mask & LVCF_ORDER) {
        h.mask |= HDI_ORDER;
        h.iOrder = c.iOrder;
    }
    ::SendMessage(m_header, HDM_SETITEM, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&h));
    UpdateScrollBars();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return true;
}

bool NativeListView::GetColumn(int at, LVCOLUMN& c) const
{
    if (at < 0 || at >= static_cast<int>(m_columns.size()))
        return false;
    const Column& column = m_columns[static_cast<size_t>(at)];
    if (c.mask & LVCF_FMT)
        c.fmt = column.fmt;
    // Width and order are kept only by the header, which the user can change by dragging, so they
    // are read from there.
    if (c.mask & LVCF_WIDTH)
        c.cx = ColumnWidth(at);
    if (c.mask & LVCF_TEXT)
        CopyText(column.text, c.pszText, c.cchTextMax);
    if (c.mask & LVCF_SUBITEM)
        c.iSubItem = column.subItem;
    if (c.mask & LVCF_IMAGE)
        c.iImage = column.image;
    if (c.mask & LVCF_ORDER) {
        const NativeHeader* h = m_headerState;
        c.iOrder = 0;
        // The order is the column's position in the header's list: with order 2, 0, 1, column 0 is
        // at position 1.
        if (h)
            c.iOrder = static_cast<int>(std::find(h->Order().begin(), h->Order().end(), at) - h->Order().begin());
    }
    return true;
}

bool NativeListView::DeleteColumn(int at)
{
    if (at < 0 || at >= static_cast<int>(m_columns.size()))
        return false;
    ::SendMessage(m_header, HDM_DELETEITEM, static_cast<WPARAM>(at), 0);
    // Rows keep their cells for this sub-item, which another column may still show or a new one
    // bring back.
    m_columns.erase(m_columns.begin() + at);
    // The content became narrower, so the old horizontal position may lie past its end.
    m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
    LayoutHeader();
    UpdateScrollBars();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return true;
}

int NativeListView::AutoWidth(int column, bool useHeader) const
{
    // Measures every row, so it is slow on long lists. The caller must have checked the column.
    const int subItem = m_columns[static_cast<size_t>(column)].subItem;
    int widest = 0;
    for (int i = 0; i < Count(); ++i)
        if (const Cell* c = CellOf(i, subItem))
            widest = std::max(widest, TextWidth(c->text));
    int w = widest + 2 * kTextMargin;
    // The first sub-item reserves picture room in each row, so that is added once.
    if (subItem == 0 && SmallImage().cx > 0)
        w += SmallImage().cx + kImageMargin;
    // The caption in the header has its own margins, and the wider of the two decides.
    if (useHeader)
        w = std::max(w, TextWidth(m_columns[static_cast<size_t>(column)].text) + 2 * NativeHeader::kMargin);
    return w;
}

bool NativeListView::SetColumnWidth(int column, int width)
{
    // All columns of the list view share one width, so only column 0 can be set. A width of 0 or
    // less returns to the measured width.
    if (View() == LVS_LIST) {
        if (column != 0)
            return false;
        m_listColumnWidth = width > 0 ? width : 0;
        m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
        UpdateScrollBars();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return true;
    }
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return false;
    // The two automatic widths are negative codes, so they must be replaced before the clamp to 0
    // below.
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = AutoWidth(column, width == LVSCW_AUTOSIZE_USEHEADER);
    HDITEM h;
    h.mask = HDI_WIDTH;
    h.cxy = std::max(0, width);
    ::SendMessage(m_header, HDM_SETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h));
    m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
    LayoutHeader();
    UpdateScrollBars();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return true;
}

// ---------------------------------------------------------------- input

void NativeListView::OnPress(UINT msg, WPARAM keys, POINT p)
{
    // The selection changes on the press, while the click notification waits for OnRelease. The
    // press is therefore remembered in the m_press members.
    const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK;
    // The windows involved in the focus change run their own handlers, and one may destroy the
    // list.
    if (!Focused()) {
        ::SetFocus(m_hwnd);
        if (Dead())
            return;
    }
    // The tooltip sees only the mouse messages handed to it; a press tells it to hide.
    if (m_tip) {
        MSG relay{m_hwnd, msg, keys, MAKELPARAM(p.x, p.y), 0, {}};
        ::SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
    }
    UINT flags = 0;
    int column = -1;
    int hit = Hit(p, &flags, &column);
    // Remembers the item as hit, before full-row selection is considered, so a click on another
    // column is still reported with its sub-item.
    m_pressItem = hit;
    m_pressSubItem = hit >= 0 && column >= 0 ? m_columns[static_cast<size_t>(column)].subItem : -1;
    if (m_pressItem < 0)
        m_pressSubItem = -1;
    // Without full-row selection only the item's own column selects it.
    if (Report() && !(m_exStyle & LVS_EX_FULLROWSELECT) && m_pressSubItem != 0)
        hit = -1;
    const bool ctrl = (keys & MK_CONTROL) != 0, shift = (keys & MK_SHIFT) != 0;
    const bool single = (m_style & LVS_SINGLESEL) != 0;
    if (right) {
        if (hit >= 0) {
            // A right click on a selected row keeps the whole selection, so that a menu can apply
            // to all of it; on any other row it selects that row alone.
            if (!(m_rows[static_cast<size_t>(hit)].state & LVIS_SELECTED))
                SelectOnly(hit);
            else
                MoveFocus(hit);
        }
    } else if (hit < 0) {
        // A click into empty space clears the selection, unless Ctrl is held to add to it.
        if (!ctrl)
            SelectOnly(-1);
    } else if (shift && !single && Has(m_mark)) {
        // The mark stays where it was, so each Shift click starts from the same row: mark 3 with
        // clicks on 7 and then 5 ends with rows 3 to 5. Ctrl keeps rows outside the range
        // selected.
        SelectRange(m_mark, hit, ctrl);
        if (!Dead())
            MoveFocus(hit);
    } else if (ctrl) {
        // Ctrl toggles one row and makes it the new mark.
        const bool selected = (m_rows[static_cast<size_t>(hit)].state & LVIS_SELECTED) != 0;
        if (selected)
            SetState(hit, 0, LVIS_SELECTED, true);
        else
            SetState(hit, LVIS_SELECTED, LVIS_SELECTED, true);
        if (!Dead()) {
            MoveFocus(hit);
            m_mark = hit;
        }
    } else {
        SelectOnly(hit);
    }
    if (Dead())
        return;
    // A double click is stored as its plain button press, so OnRelease needs to compare only one
    // value per button.
    m_pressButton = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    m_pressDouble = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK;
    m_pressPoint = p;
    m_pressKeys = static_cast<UINT>(keys);
    ::SetCapture(m_hwnd);
}

void NativeListView::OnRelease(UINT msg, POINT p)
{
    const bool right = msg == WM_RBUTTONUP;
    // Ignores a release with no matching press, such as the other button's, or one whose capture
    // was taken away meanwhile.
    if (m_pressButton != (right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN))
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once.
    m_pressButton = 0;
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    // Letting go outside the client area cancels the click.
    if (Dead() || !Inside(Client(), p))
        return;
    NMITEMACTIVATE nm;
    // Reports the item that was pressed, not the one now under the pointer. Has() is tested below
    // because the row may have gone since.
    nm.iItem = m_pressItem;
    nm.iSubItem = m_pressSubItem;
    nm.ptAction = m_pressPoint;
    nm.uKeyFlags = ((m_pressKeys & MK_CONTROL) ? LVKF_CONTROL : 0) | ((m_pressKeys & MK_SHIFT) ? LVKF_SHIFT : 0);
    if (Has(nm.iItem))
        nm.lParam = m_rows[static_cast<size_t>(nm.iItem)].param;
    // Copied because the parent's handler may lead to another press that overwrites the member.
    const bool twice = m_pressDouble;
    NotifyParent(nm.hdr, right ? NM_RCLICK : NM_CLICK);
    if (twice && !Dead()) {
        NMITEMACTIVATE again = nm;
        NotifyParent(again.hdr, right ? NM_RDBLCLK : NM_DBLCLK);
    }
}

void NativeListView::OnKey(UINT vk)
{
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0;
    NMLVKEYDOWN nm;
    nm.wVKey = static_cast<WORD>(vk);
    // The parent hears of every key first, even when the list is empty, and may delete rows or the
    // list in response.
    NotifyParent(nm.hdr, LVN_KEYDOWN);
    if (Dead() || m_rows.empty())
        return;
    const int count = Count();
    const bool single = (m_style & LVS_SINGLESEL) != 0;
    // Ctrl+A does nothing in a single-selection list, but the key still counts as handled.
    if (vk == 'A' && ctrl) {
        if (!single)
            SetStateAll(LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    const int from = Has(m_focus) ? m_focus : -1;
    // Space selects the focused row alone; with Ctrl it toggles that row and leaves the others.
    if (vk == VK_SPACE) {
        if (from < 0)
            return;
        if (ctrl)
            SetState(from, (m_rows[static_cast<size_t>(from)].state & LVIS_SELECTED) ? 0 : LVIS_SELECTED,
                     LVIS_SELECTED, true);
        else
            SelectOnly(from);
        return;
    }
    int across = 0, down = 1;  // steps of Left/Right and Up/Down
    switch (View()) {
    case LVS_REPORT:
        break;
    case LVS_LIST:
        across = RowsPerColumn();
        break;
    default:
        across = 1;
        down = IconsPerRow();
        break;
    }
    // In a report one row less than a page, so a row stays as context: 10 visible rows move by 9.
    const int page = View() == LVS_REPORT ? std::max(1, PerPage() - 1) : std::max(1, PerPage());
    int to;
    switch (vk) {
    case VK_UP: to = from < 0 ? 0 : from - down; break;
    case VK_DOWN: to = from < 0 ? 0 : from + down; break;
    case VK_LEFT:
    case VK_RIGHT:
        // A report has no item to the left or right, so these keys scroll sideways there.
        if (!across) {
            ScrollLines(vk == VK_LEFT ? -1 : 1, 0);
            return;
        }
        to = from < 0 ? 0 : from + (vk == VK_LEFT ? -across : across);
        break;
    case VK_PRIOR: to = from < 0 ? 0 : from - page; break;
    case VK_NEXT: to = from < 0 ? 0 : from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return;
    }
    // Page keys stop at the first or last item, while an arrow that would leave the list does
    // nothing. With 12 icons at 5 per row, Down from item 9 aims at 14 and stays, but a page
    // further ends at 11.
    if (vk == VK_PRIOR || vk == VK_NEXT)
        to = std::clamp(to, 0, count - 1);
    if (!Has(to))
        return;
    // Ctrl moves the focus alone, so a distant row can be reached and toggled with Ctrl+Space.
    if (ctrl && !shift) {
        MoveFocus(to);
    } else if (shift && !single && Has(m_mark)) {
        // As with the mouse, the range starts at the unmoved mark.
        SelectRange(m_mark, to, ctrl);
        if (!Dead())
            MoveFocus(to);
    } else {
        SelectOnly(to);
    }
}

void NativeListView::OnWheel(int delta)
{
    // Collects small movements until they make a full notch. Division rounds towards 0, so -180
    // gives one notch down and keeps -60.
    m_wheel += delta;
    const int notches = m_wheel / WHEEL_DELTA;
    m_wheel -= notches * WHEEL_DELTA;
    if (!notches)
        return;
    // A list scrolls only sideways, so there the wheel moves by whole columns.
    if (View() == LVS_LIST)
        ScrollLines(-notches, 0);
    else
        ScrollLines(0, -notches * kWheelLines);
}

void NativeListView::UpdateInfoTip(POINT p)
{
    if (!(m_exStyle & LVS_EX_INFOTIP) || !m_tip)
        return;
    UINT flags = 0;
    int column = -1;
    const int item = Hit(p, &flags, &column);
    // The text is measured and the parent asked only when the pointer enters another cell, not on
    // every move.
    if (item == m_tipItem && column == m_tipColumn)
        return;
    m_tipItem = item;
    m_tipColumn = column;
    TOOLINFO ti;
    ti.hwnd = m_hwnd;
    ti.uId = kTipTool;
    // An empty rectangle is never under the pointer, so no tip shows unless a real one is set
    // below.
    ti.rect = RECT{0, 0, 0, 0};
    m_tipText.clear();
    if (item >= 0) {
        RECT label;
        std::string text;
        if (Report() && column >= 0) {
            label = CellLabel(item, column, nullptr);
            if (const Cell* c = CellOf(item, m_columns[static_cast<size_t>(column)].subItem))
                text = c->text;
        } else {
            label = Parts(item).label;
            if (const Cell* c = CellOf(item, 0))
                text = c->text;
        }
        // The width the text really has when painted, without the margins on both sides.
        const int room = static_cast<int>(label.right - label.left) - 2 * kTextMargin;
        // Icon captions wrap onto two lines before they are cut.
        const int fits = IconLayout() ? 2 * room : room;
        // Only text that does not fit gets a tip, as the rest can be read in place.
        if (!text.empty() && TextWidth(text) > fits) {
            // The extra space lets the parent replace the text by a longer one.
            std::vector<char> buffer(text.size() + 1024);
            CopyText(text, buffer.data(), static_cast<int>(buffer.size()));
            NMLVGETINFOTIP nm;
            nm.pszText = buffer.data();
            nm.cchTextMax = static_cast<int>(buffer.size());
            nm.iItem = item;
            nm.iSubItem = column >= 0 ? m_columns[static_cast<size_t>(column)].subItem : 0;
            nm.lParam = m_rows[static_cast<size_t>(item)].param;
            NotifyParent(nm.hdr, LVN_GETINFOTIP);
            if (Dead() || !m_tip)
                return;
            // Ends the text even if the parent filled the buffer to its last byte.
            buffer.back() = '\0';
            m_tipText = buffer.data();
            if (!m_tipText.empty())
                ti.rect = label;
        }
    }
    // Points into a member, so the text stays valid after this call returns.
    ti.lpszText = const_cast<LPSTR>(m_tipText.c_str());
    ::SendMessage(m_tip, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
    ::SendMessage(m_tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

LRESULT NativeListView::OnHeaderNotify(NMHDR* hdr)
{
    const UINT code = hdr->code;
    // Column widths or order may have changed, so the scroll limit, header position, bars and all
    // rows below the header depend on new values. HDN_TRACK is included, so the rows follow while
    // a divider is dragged.
    if (code == HDN_ITEMCHANGED || code == HDN_TRACK || code == HDN_ENDTRACK) {
        m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
        LayoutHeader();
        UpdateScrollBars();
        m_tipItem = m_tipColumn = -1;
        const RECT c = Client();
        const RECT rows{0, HeaderHeight(), c.right, c.bottom};
        ::InvalidateRect(m_hwnd, &rows, TRUE);
    }
    // The header's notifications go on to the list's parent, as from the header.
    HWND parent = Parent();
    // The header's own parent is this list, so without passing it on the application would not
    // hear of it. The answer goes back to the header, which lets the parent refuse a drag at
    // HDN_BEGINTRACK.
    LRESULT answer = parent ? ::SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
    if (code == HDN_ITEMCLICK && !Dead()) {
        const auto* nm = reinterpret_cast<const NMHEADER*>(hdr);
        NMLISTVIEW click;
        click.iItem = -1;
        // A column click has no item: iItem is -1 and iSubItem carries the header item's index.
        click.iSubItem = nm->iItem;
        NotifyParent(click.hdr, LVN_COLUMNCLICK);
    }
    return answer;
}

// ---------------------------------------------------------------- painting

bool NativeListView::ShowsSelection() const { return Focused() || (m_style & LVS_SHOWSELALWAYS); }

void NativeListView::PaintBackground(CDC& dc, const RECT& area)
{
    // CLR_NONE means no fill of its own, leaving what is already there.
    if (m_bk != CLR_NONE)
        dc.FillSolidRect(&area, m_bk);
    if (!m_bkImage.IsValid())
        return;
    const int w = m_bkImage.Width(), h = m_bkImage.Height();
    const RECT whole{0, 0, w, h};
    if (m_bkInfo.ulFlags & LVBKIF_STYLE_TILE) {
        // Starts at a multiple of the tile size at or before the painted area, so partial repaints
        // line up with earlier ones: tiles 50 high and an area from 120 start at 100.
        for (int y = (area.top / h) * h; y < area.bottom; y += h)
            for (int x = (area.left / w) * w; x < area.right; x += w)
                dc.DrawSurface(m_bkImage, whole, RECT{x, y, x + w, y + h}, false);
        return;
    }
    const RECT c = Client();
    // The percentage applies to the space left over: an image 100 wide in a client width of 300 at
    // 50 percent starts at 100. The position follows the window and not the scrolling.
    const int x = static_cast<int>((c.right - w) * m_bkInfo.xOffsetPercent / 100);
    const int y = static_cast<int>((c.bottom - h) * m_bkInfo.yOffsetPercent / 100);
    dc.DrawSurface(m_bkImage, whole, RECT{x, y, x + w, y + h}, false);
}

void NativeListView::PaintCell(CDC& dc, int item, int column, const RECT& cell, bool selected, COLORREF text,
                               COLORREF back)
{
    const Column& col = m_columns[static_cast<size_t>(column)];
    const Cell* c = CellOf(item, col.subItem);
    RECT icon;
    RECT label = CellLabel(item, column, &icon);
    // Without full-row selection only the first sub-item shows the highlight.
    const bool highlight = selected && ((m_exStyle & LVS_EX_FULLROWSELECT) || col.subItem == 0);
    if (highlight) {
        // Without full-row selection just the label is filled, so the picture keeps its normal
        // background.
        const RECT fill = (m_exStyle & LVS_EX_FULLROWSELECT) ? cell : label;
        dc.FillSolidRect(&fill, ::GetSysColor(COLOR_HIGHLIGHT));
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (back != CLR_NONE) {
        dc.FillSolidRect(&cell, back);
    }
    if (icon.right > icon.left && m_small) {
        const int image = c ? c->image : -1;
        if (image >= 0) {
            const SIZE small = SmallImage();
            // Draws only as much of the image as the icon rectangle is wide, so a narrow column
            // cuts it at its edge. A height of 0 means the full image height.
            ImageList_DrawEx(m_small, image, dc, icon.left, cell.top + (cell.bottom - cell.top - small.cy) / 2,
                             static_cast<int>(icon.right - icon.left), 0, CLR_NONE, CLR_DEFAULT, ILD_TRANSPARENT);
        }
    }
    if (c && !c->text.empty()) {
        RECT t{label.left + kTextMargin, label.top, label.right - kTextMargin, label.bottom};
        // In a column narrower than its margins no room for text remains.
        if (t.right > t.left) {
            dc.SetTextColor(text);
            dc.DrawText(c->text.c_str(), static_cast<int>(c->text.size()), &t, TextFormat(col.fmt));
        }
    }
}

void NativeListView::PaintIconItem(CDC& dc, int item, bool selected, COLORREF text, COLORREF back)
{
    const ItemParts parts = Parts(item);
    const Cell* c = CellOf(item, 0);
    // The image is drawn in its selected look only while the list has the focus; the caption shows
    // the selection either way.
    if (m_normal && c && c->image >= 0)
        ImageList_Draw(m_normal, c->image, dc, parts.icon.left, parts.icon.top,
                       selected && Focused() ? ILD_SELECTED : ILD_TRANSPARENT);
    if (!c || c->text.empty())
        return;
    RECT t{parts.label.left, parts.label.top, parts.label.right, parts.label.bottom};
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX;
    RECT measure = t;
    // DT_CALCRECT only measures and draws nothing. The highlight box is built from the result, so
    // it fits the text rather than the whole label.
    dc.DrawText(c->text.c_str(), static_cast<int>(c->text.size()), &measure, format | DT_CALCRECT);
    // The measured size can exceed the label for a long caption, so it is cut to the label's.
    const int width = std::min<int>(measure.right - measure.left, t.right - t.left);
    const int height = std::min<int>(measure.bottom - measure.top, t.bottom - t.top);
    const int mid = (t.left + t.right) / 2;
    // One pixel wider than the text on each side: with the middle at 50 and a width of 31, the box
    // runs from 34 to 67.
    const RECT box{mid - width / 2 - 1, t.top, mid - width / 2 + width + 1, t.top + height};
    if (selected) {
        dc.FillSolidRect(&box, ::GetSysColor(COLOR_HIGHLIGHT));
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (back != CLR_NONE) {
        dc.FillSolidRect(&box, back);
    }
    // Word-broken text can need more lines than the label holds; the clip keeps them out of the
    // item below. RestoreDC removes it again so that later items are not cut.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&t);
    dc.SetTextColor(text);
    dc.DrawText(c->text.c_str(), static_cast<int>(c->text.size()), &t, format);
    dc.RestoreDC(saved);
}

void NativeListView::PaintListItem(CDC& dc, int item, bool selected, COLORREF text, COLORREF back)
{
    const ItemParts parts = Parts(item);
    const Cell* c = CellOf(item, 0);
    // Only the caption's area is highlighted; the picture keeps its background.
    if (selected) {
        dc.FillSolidRect(&parts.label, ::GetSysColor(COLOR_HIGHLIGHT));
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (back != CLR_NONE) {
        dc.FillSolidRect(&parts.label, back);
    }
    if (m_small && c && c->image >= 0)
        ImageList_Draw(m_small, c->image, dc, parts.icon.left,
                       parts.bounds.top + (parts.bounds.bottom - parts.bounds.top - SmallImage().cy) / 2,
                       ILD_TRANSPARENT);
    if (c && !c->text.empty()) {
        RECT t{parts.label.left + kTextMargin, parts.label.top, parts.label.right - kTextMargin, parts.label.bottom};
        dc.SetTextColor(text);
        dc.DrawText(c->text.c_str(), static_cast<int>(c->text.size()), &t, TextFormat(LVCFMT_LEFT));
    }
}

void NativeListView::PaintItem(CDC& dc, int item, DWORD answer)
{
    const Row& row = m_rows[static_cast<size_t>(item)];
    const ItemParts parts = Parts(item);
    // Follows the custom draw protocol: the parent sees this structure before painting, and may
    // change its colours and state or take over the drawing by its answer. Without
    // CDRF_NOTIFYITEMDRAW in answer it is not asked about items.
    NMLVCUSTOMDRAW cd;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = parts.bounds;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
    cd.nmcd.lItemlParam = row.param;
    // A selection that should not show without focus is left out here, so the parent and the
    // default drawing see the same state.
    cd.nmcd.uItemState = ((row.state & LVIS_SELECTED) && ShowsSelection() ? CDIS_SELECTED : 0) |
                         ((row.state & LVIS_FOCUSED) && Focused() ? CDIS_FOCUS : 0);
    cd.clrText = m_text;
    cd.clrTextBk = m_textBk;
    LRESULT itemAnswer = CDRF_DODEFAULT;
    if (answer & CDRF_NOTIFYITEMDRAW) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        itemAnswer = NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
        if (Dead() || !Has(item))
            return;
    }
    if (!(itemAnswer & CDRF_SKIPDEFAULT)) {
        // Read after the notification, so a parent that clears CDIS_SELECTED gets the item drawn
        // without the highlight.
        const bool selected = (cd.nmcd.uItemState & CDIS_SELECTED) != 0;
        if (Report()) {
            const RECT c = Client();
            const NativeHeader* h = m_headerState;
            // A copy, because the parent may add, remove or reorder columns during the
            // notifications in this loop.
            const std::vector<int> order = h ? h->Order() : std::vector<int>{};
            for (int column : order) {
                if (column >= static_cast<int>(m_columns.size()))
                    continue;
                const RECT cell = CellRect(item, column);
                // Hidden columns and those outside the client area are skipped, and the parent is
                // not asked about them either.
                if (cell.right <= cell.left || cell.right <= 0 || cell.left >= c.right)
                    continue;
                // Each cell starts from the item's colours, so what the parent changes for one
                // cell does not carry over to the next.
                NMLVCUSTOMDRAW sub = cd;
                LRESULT subAnswer = CDRF_DODEFAULT;
                if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) {
                    sub.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
                    sub.nmcd.rc = cell;
                    sub.iSubItem = m_columns[static_cast<size_t>(column)].subItem;
                    subAnswer = NotifyParent(sub.nmcd.hdr, NM_CUSTOMDRAW);
                    // Columns may be gone too, and PaintCell uses the index unchecked.
                    if (Dead() || !Has(item) || column >= static_cast<int>(m_columns.size()))
                        return;
                }
                if (!(subAnswer & CDRF_SKIPDEFAULT))
                    PaintCell(dc, item, column, cell, (sub.nmcd.uItemState & CDIS_SELECTED) != 0, sub.clrText,
                              sub.clrTextBk);
                if (subAnswer & CDRF_NOTIFYPOSTPAINT) {
                    sub.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
                    NotifyParent(sub.nmcd.hdr, NM_CUSTOMDRAW);
                    if (Dead() || !Has(item))
                        return;
                }
            }
        } else if (View() == LVS_LIST) {
            PaintListItem(dc, item, selected, cd.clrText, cd.clrTextBk);
        } else {
            PaintIconItem(dc, item, selected, cd.clrText, cd.clrTextBk);
        }
        if ((cd.nmcd.uItemState & CDIS_FOCUS)) {
            // The focus frame surrounds what the highlight covers: the whole row with full-row
            // selection, otherwise the label.
            RECT focus = Report() && (m_exStyle & LVS_EX_FULLROWSELECT) ? parts.bounds : parts.label;
            CSystemLook::DrawFocus(dc, focus);
        }
    }
    if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
    }
}

void NativeListView::Paint()
{
    // The header is placed before painting starts, so that rows are drawn below its current
    // position.
    ReadClient();
    LayoutHeader();
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    // The context goes back whatever the parent did meanwhile, the list's death included.
    if (CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr) {
        // Saving and restoring also puts back the original font and colours, so the context is not
        // returned with the control's font selected.
        const int saved = dc->SaveDC();
        PaintArea(*dc, ps);
        dc->RestoreDC(saved);
    }
    ::EndPaint(m_hwnd, &ps);
}

void NativeListView::PaintArea(CDC& area, const PAINTSTRUCT& ps)
{
    CDC* dc = &area;
    HDC hdc = area;
    const RECT c = Client();
    dc->SelectObject(Font());
    dc->SetBkMode(TRANSPARENT);
    // Drawn before the parent is asked, so a parent that draws everything itself starts on the
    // finished background.
    PaintBackground(*dc, ps.rcPaint);
    NMLVCUSTOMDRAW cd;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = c;
    cd.clrText = m_text;
    cd.clrTextBk = m_textBk;
    const LRESULT answer = NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
    if (Dead())
        return;
    if (!(answer & CDRF_SKIPDEFAULT) && !m_rows.empty()) {
        int first = 0, last = -1;
        switch (View()) {
        case LVS_REPORT: {
            const int hh = HeaderHeight(), rh = RowHeight();
            // The bottom edge is exclusive, hence the - 1. With a header of 21, rows of 15 and 3
            // rows scrolled, an area from 51 to 81 gives rows 5 to 6.
            first = m_scrollY + std::max(0, static_cast<int>(ps.rcPaint.top) - hh) / rh;
            last = m_scrollY + std::max(0, static_cast<int>(ps.rcPaint.bottom) - hh - 1) / rh;
            break;
        }
        case LVS_LIST: {
            const int rpc = RowsPerColumn(), w = ListColumnWidth();
            // Takes all items of the touched columns: with 10 per column, a width of 100 and no
            // scroll, x from 120 to 180 gives items 10 to 19.
            first = (m_scrollX + static_cast<int>(ps.rcPaint.left) / w) * rpc;
            last = (m_scrollX + static_cast<int>(ps.rcPaint.right - 1) / w + 1) * rpc - 1;
            break;
        }
        default: {
            const int perRow = IconsPerRow(), h = IconCell().cy;
            // Takes all items of the touched grid rows; m_scrollY is in pixels here and is added
            // first.
            first = ((static_cast<int>(ps.rcPaint.top) + m_scrollY) / h) * perRow;
            last = ((static_cast<int>(ps.rcPaint.bottom) - 1 + m_scrollY) / h + 1) * perRow - 1;
            break;
        }
        }
        last = std::min(last, Count() - 1);
        // Count() is read each turn because the parent may delete rows while an item is painted.
        for (int i = std::max(first, 0); i <= last && i < Count(); ++i) {
            // These ranges hold whole columns or grid rows, so items beside the painted area are
            // left out here. In a report the row range is already exact.
            if (!Overlaps(Parts(i).bounds, ps.rcPaint) && !Report())
                continue;
            PaintItem(*dc, i, static_cast<DWORD>(answer));
            if (Dead())
                return;
        }
    }
    // Drawn after the rows, whose backgrounds would cover the lines.
    if (Report() && (m_exStyle & LVS_EX_GRIDLINES)) {
        const COLORREF grid = ::GetSysColor(COLOR_BTNFACE);
        const int hh = HeaderHeight(), rh = RowHeight();
        const int right = std::min<int>(c.right, TotalWidth() - m_scrollX);
        // The line takes the last pixel of each row and goes on below the last item down to the
        // client's bottom.
        for (int y = hh + rh - 1; y < c.bottom; y += rh)
            dc->FillSolidRect(0, y, right, 1, grid);
        const NativeHeader* h = m_headerState;
        int x = -m_scrollX;
        if (h)
            for (int k : h->Order()) {
                x += h->ItemWidth(k);
                // Each line lies on the last pixel of its column, and columns scrolled out of view
                // draw none.
                if (x > 0 && x <= c.right)
                    dc->FillSolidRect(x - 1, hh, 1, c.bottom - hh, grid);
            }
    }
    if (!Dead() && (answer & CDRF_NOTIFYPOSTPAINT)) {
        cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
        NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
    }
}

bool NativeListView::SetBkImage(const LVBKIMAGE& image)
{
    m_bkInfo = image;
    // The string and bitmap belong to the caller, so their pointers are not kept. The path goes
    // into m_bkPath instead.
    m_bkInfo.pszImage = nullptr;
    m_bkInfo.hbm = nullptr;
    m_bkImage.Reset();
    m_bkPath.clear();
    bool ok = true;
    switch (image.ulFlags & LVBKIF_SOURCE_MASK) {
    case LVBKIF_SOURCE_HBITMAP: {
        CBitmap* b = image.hbm ? CBitmap::FromHandle(image.hbm) : nullptr;
        ok = b && b->Surface().IsValid();
        if (ok)
            m_bkImage = b->Surface().Clone();
        break;
    }
    case LVBKIF_SOURCE_URL:
        ok = image.pszImage && gfx::LoadPictureFile(image.pszImage, &m_bkImage);
        if (ok)
            m_bkPath = image.pszImage;
        break;
    default:
        break;
    }
    // A failed load counts as no image, so a later LVM_GETBKIMAGE does not report a source that is
    // not shown.
    if (!ok)
        m_bkInfo.ulFlags = LVBKIF_SOURCE_NONE;
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return ok;
}

// ---------------------------------------------------------------- messages

LRESULT NativeListView::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only mouse messages carry a point in lParam; for others this value is not used.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Many list messages pass an item or column in wParam; the signed cast brings -1 through.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    // The bars are settled before the message is handled, so it sees the final client size and
    // scroll position.
    if (m_barsPending && !KeepsBarsPending(msg)) {
        UpdateScrollBars();
        if (Dead())
            return 0;
    }
    switch (msg) {
    case kFlushBars:
        return 0;
    case WM_CREATE: {
        ReadClient();
        MeasureFont();
        // Created without WS_VISIBLE and without a size, as LayoutHeader places and shows it only
        // in report view.
        const DWORD headerStyle = WS_CHILD | HDS_HORZ | ((m_style & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
        m_header = ::CreateWindowEx(0, WC_HEADER, "", headerStyle, 0, 0, 0, 0, m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHeaderId)), nullptr, nullptr);
        if (Dead())
            return -1;
        // The header's object is used directly for widths and order, which saves a message for
        // each lookup while painting.
        m_headerState = m_header ? Find<NativeHeader>(m_header) : nullptr;
        if (m_header)
            ::SendMessage(m_header, WM_SETFONT, static_cast<WPARAM>(::DefWindowProc(m_hwnd, WM_GETFONT, 0, 0)),
                          0);
        LayoutHeader();
        return 0;
    }
    case WM_DESTROY:
        if (m_tip && ::IsWindow(m_tip))
            ::DestroyWindow(m_tip);
        m_tip = nullptr;
        return Default(msg, wParam, lParam);
    case WM_PARENTNOTIFY:
        // Both must be cleared when the header goes, since geometry code reads m_headerState. With
        // null the columns have no width and the header no height.
        if (LOWORD(wParam) == WM_DESTROY && reinterpret_cast<HWND>(lParam) == m_header && m_header) {
            m_header = nullptr;
            m_headerState = nullptr;
        }
        return Default(msg, wParam, lParam);
    case WM_SIZE:
        ReadClient();
        if (m_inBars)
            return 0;  // a bar showed or went: UpdateScrollBars settles the rest
        m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
        m_scrollY = std::clamp(m_scrollY, 0, MaxScrollY());
        LayoutHeader();
        UpdateScrollBars();
        m_tipItem = m_tipColumn = -1;
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT: {
        LRESULT r = Default(msg, wParam, lParam);
        // The heights of rows and header come from the font, so they are measured before the
        // header and the bars are laid out.
        MeasureFont();
        if (m_header)
            ::SendMessage(m_header, WM_SETFONT, wParam, lParam);
        LayoutHeader();
        UpdateScrollBars();
        if (LOWORD(lParam))
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return r;
    }
    case WM_STYLECHANGED:
        if (wParam != static_cast<WPARAM>(GWL_STYLE))
            return Default(msg, wParam, lParam);
        // Without a style structure the current style is read from the window.
        m_style = lParam ? static_cast<DWORD>(reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew)
                         : static_cast<DWORD>(::GetWindowLongPtr(m_hwnd, GWL_STYLE));
        // The view may have changed, and the old positions could count rows where pixels are now
        // meant.
        m_scrollX = m_scrollY = 0;
        m_widestCaption = -1;
        LayoutHeader();
        UpdateScrollBars();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // PaintBackground fills the area, so a separate erase would only flicker.
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Only a selection or focus frame looks different without the focus, so otherwise no
        // repaint is needed.
        if (m_selected > 0 || Has(m_focus))
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        NMHDR hdr;
        NotifyParent(hdr, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        OnPress(msg, wParam, at);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (m_tip) {
            MSG relay{m_hwnd, msg, wParam, lParam, 0, {}};
            ::SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
        }
        OnRelease(msg, at);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the release will not come and the click is dropped.
        if (reinterpret_cast<HWND>(lParam) != m_hwnd)
            m_pressButton = 0;
        return 0;
    case WM_MOUSEMOVE:
        if (m_tip) {
            // The tool's rectangle is updated before the move is relayed, so the tooltip tests the
            // pointer against the new one.
            UpdateInfoTip(at);
            if (Dead() || !m_tip)
                return 0;
            MSG relay{m_hwnd, msg, wParam, lParam, 0, {}};
            ::SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
        }
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A non-zero lParam names a separate scroll bar control rather than the list's own bars.
        if (!lParam)
            OnScroll(msg == WM_VSCROLL, LOWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // Header codes are negative numbers stored unsigned, so HDN_FIRST is the largest and
        // HDN_LAST the smallest.
        if (hdr && hdr->hwndFrom == m_header && hdr->code <= HDN_FIRST && hdr->code >= HDN_LAST)
            return OnHeaderNotify(hdr);
        return 0;
    }

    // --- colours and pictures
    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(m_bk);
    case LVM_SETBKCOLOR:
        m_bk = static_cast<COLORREF>(lParam);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(m_text);
    case LVM_SETTEXTCOLOR:
        m_text = static_cast<COLORREF>(lParam);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return static_cast<LRESULT>(m_textBk);
    case LVM_SETTEXTBKCOLOR:
        m_textBk = static_cast<COLORREF>(lParam);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_SETBKIMAGE:
        return lParam && SetBkImage(*reinterpret_cast<const LVBKIMAGE*>(lParam)) ? TRUE : FALSE;
    case LVM_GETBKIMAGE: {
        auto* out = reinterpret_cast<LVBKIMAGE*>(lParam);
        if (!out)
            return FALSE;
        // The caller's buffer and its size are saved, because copying the whole structure
        // overwrites both.
        char* path = out->pszImage;
        const UINT room = out->cchImageMax;
        *out = m_bkInfo;
        out->pszImage = path;
        out->cchImageMax = room;
        if ((m_bkInfo.ulFlags & LVBKIF_SOURCE_MASK) == LVBKIF_SOURCE_URL)
            CopyText(m_bkPath, path, static_cast<int>(room));
        return TRUE;
    }
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL ? m_normal : wParam == LVSIL_SMALL ? m_small
                                         : wParam == LVSIL_STATE  ? m_state : nullptr);
    case LVM_SETIMAGELIST: {
        HIMAGELIST list = reinterpret_cast<HIMAGELIST>(lParam);
        HIMAGELIST* slot = wParam == LVSIL_NORMAL ? &m_normal : wParam == LVSIL_SMALL ? &m_small
                           : wParam == LVSIL_STATE ? &m_state : nullptr;
        if (!slot)
            return 0;
        // The old list goes back to the caller and is not destroyed here.
        HIMAGELIST old = *slot;
        *slot = list;
        m_widestCaption = -1;
        // Images of another size change row heights and page sizes, and with them the scroll
        // limits.
        m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
        m_scrollY = std::clamp(m_scrollY, 0, MaxScrollY());
        UpdateScrollBars();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(m_exStyle);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = m_exStyle;
        // A mask of 0 means that all bits are set from lParam.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~DWORD{0};
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        // The tooltip exists only while LVS_EX_INFOTIP is set. Its tool starts without a
        // rectangle, and UpdateInfoTip gives it one.
        if ((m_exStyle & LVS_EX_INFOTIP) && !m_tip) {
            m_tip = ::CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                     0, 0, 0, 0, m_hwnd, nullptr, nullptr, nullptr);
            if (Dead())
                return static_cast<LRESULT>(old);
            if (m_tip) {
                TOOLINFO ti;
                ti.hwnd = m_hwnd;
                ti.uId = kTipTool;
                ti.lpszText = const_cast<LPSTR>("");
                ::SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
                m_tipItem = m_tipColumn = -1;
            }
        } else if (!(m_exStyle & LVS_EX_INFOTIP) && m_tip) {
            ::DestroyWindow(m_tip);
            m_tip = nullptr;
        }
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(old);
    }
    case LVM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(m_tip);

    // --- items
    case LVM_GETITEMCOUNT:
        return Count();
    case LVM_SETITEMCOUNT:
        // Only reserves memory to speed up filling; no rows are made. The clamp turns a negative
        // count into 0 and bounds a huge one.
        m_rows.reserve(static_cast<size_t>(std::clamp(index, 0, kMaxReserve)));
        return TRUE;
    case LVM_INSERTITEM:
        return lParam ? InsertItem(*reinterpret_cast<const LVITEM*>(lParam)) : -1;
    case LVM_SETITEM:
        return lParam && SetItem(*reinterpret_cast<const LVITEM*>(lParam)) ? TRUE : FALSE;
    case LVM_GETITEM: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item || !Has(item->iItem) || item->iSubItem < 0)
            return FALSE;
        const Row& row = m_rows[static_cast<size_t>(item->iItem)];
        // May be null for a cell that was never set, which then reads as empty text and image -1.
        const Cell* c = CellOf(item->iItem, item->iSubItem);
        if (item->mask & LVIF_TEXT)
            CopyText(c ? c->text : std::string(), item->pszText, item->cchTextMax);
        if (item->mask & LVIF_IMAGE)
            item->iImage = c ? c->image : -1;
        if (item->mask & LVIF_PARAM)
            item->lParam = row.param;
        if (item->mask & LVIF_STATE)
            item->state = row.state & item->stateMask;
        if (item->mask & LVIF_INDENT)
            item->iIndent = row.indent;
        return TRUE;
    }
    case LVM_SETITEMTEXT: {
        auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item)
            return FALSE;
        // This message names the item in wParam and only sets text, so a copy with the right item
        // and mask goes to SetItem.
        LVITEM set = *item;
        set.iItem = index;
        set.mask = LVIF_TEXT;
        return SetItem(set) ? TRUE : FALSE;
    }
    case LVM_GETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item || !Has(index))
            return 0;
        const Cell* c = CellOf(index, item->iSubItem);
        return CopyText(c ? c->text : std::string(), item->pszText, item->cchTextMax);
    }
    case LVM_DELETEITEM:
        return DeleteItem(index) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
        DeleteAll();
        return TRUE;
    case LVM_SETITEMSTATE: {
        auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item)
            return FALSE;
        // An index of -1 addresses all items.
        if (index == -1) {
            SetStateAll(item->state, item->stateMask);
            return TRUE;
        }
        if (!Has(index))
            return FALSE;
        SetState(index, item->state, item->stateMask, true);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return Has(index) ? static_cast<LRESULT>(m_rows[static_cast<size_t>(index)].state & static_cast<UINT>(lParam))
                          : 0;
    case LVM_GETNEXTITEM:
        return NextItem(index, static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
        return m_selected;
    case LVM_GETSELECTIONMARK:
        return m_mark;
    case LVM_SETSELECTIONMARK: {
        const int old = m_mark;
        // An index that is not an item clears the mark, so a later Shift selection has no start.
        m_mark = static_cast<int>(lParam) >= -1 && static_cast<int>(lParam) < Count() ? static_cast<int>(lParam) : -1;
        return old;
    }
    case LVM_GETSTRINGWIDTH:
        return lParam ? TextWidth(reinterpret_cast<const char*>(lParam)) : 0;

    // --- columns
    case LVM_INSERTCOLUMN:
        return lParam ? InsertColumn(index, *reinterpret_cast<const LVCOLUMN*>(lParam)) : -1;
    case LVM_SETCOLUMN:
        return lParam && SetColumn(index, *reinterpret_cast<const LVCOLUMN*>(lParam)) ? TRUE : FALSE;
    case LVM_GETCOLUMN:
        return lParam && GetColumn(index, *reinterpret_cast<LVCOLUMN*>(lParam)) ? TRUE : FALSE;
    case LVM_DELETECOLUMN:
        return DeleteColumn(index) ? TRUE : FALSE;
    case LVM_GETCOLUMNWIDTH:
        if (View() == LVS_LIST)
            return ListColumnWidth();
        return index >= 0 && index < static_cast<int>(m_columns.size()) ? ColumnWidth(index) : 0;
    case LVM_SETCOLUMNWIDTH:
        // The width is the low word taken as signed, so the negative codes for automatic widths
        // survive.
        return SetColumnWidth(index, static_cast<int>(static_cast<short>(LOWORD(lParam)))) ? TRUE : FALSE;
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);

    // --- geometry
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int column = -1;
        int item = Hit(info->pt, &info->flags, &column);
        const int subItem = column >= 0 ? m_columns[static_cast<size_t>(column)].subItem : -1;
        if (msg == LVM_HITTEST) {
            // Without full-row selection the other columns do not count as the item for
            // LVM_HITTEST. LVM_SUBITEMHITTEST still reports them.
            if (Report() && item >= 0 && subItem != 0 && !(m_exStyle & LVS_EX_FULLROWSELECT)) {
                item = -1;
                info->flags = LVHT_NOWHERE;
            }
        } else {
            info->iSubItem = item >= 0 ? (Report() ? subItem : 0) : -1;
        }
        info->iItem = item;
        return item;
    }
    case LVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !Has(index))
            return FALSE;
        const ItemParts parts = Parts(index);
        // The caller passes the wanted part in left, which the result then overwrites.
        switch (r->left) {
        case LVIR_ICON: *r = parts.icon; break;
        case LVIR_LABEL: *r = parts.label; break;
        case LVIR_SELECTBOUNDS:
            if (Report() && (m_exStyle & LVS_EX_FULLROWSELECT)) {
                *r = parts.bounds;
            } else {
                *r = parts.label;
                // Without full-row selection the bounds enclose both the picture and the caption.
                r->left = std::min(parts.icon.left, parts.label.left);
                r->top = std::min(parts.icon.top, parts.label.top);
            }
            break;
        default: *r = parts.bounds; break;
        }
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !Has(index))
            return FALSE;
        // The request comes in the same rectangle as the answer, so both values are read before it
        // is written.
        const int subItem = r->top, code = r->left;
        if (!Report()) {
            if (subItem != 0)
                return FALSE;
            const ItemParts parts = Parts(index);
            *r = code == LVIR_ICON ? parts.icon : code == LVIR_LABEL ? parts.label : parts.bounds;
            return TRUE;
        }
        const int column = ColumnOfSubItem(subItem);
        if (column < 0)
            return FALSE;
        // The bounds of sub-item 0 mean the whole row, not only its first cell.
        if (subItem == 0 && code == LVIR_BOUNDS) {
            *r = Parts(index).bounds;
            return TRUE;
        }
        RECT icon;
        const RECT label = CellLabel(index, column, &icon);
        *r = code == LVIR_ICON ? icon : code == LVIR_LABEL ? label : CellRect(index, column);
        return TRUE;
    }
    case LVM_GETITEMPOSITION: {
        auto* p = reinterpret_cast<POINT*>(lParam);
        if (!p || !Has(index))
            return FALSE;
        const RECT b = Parts(index).bounds;
        *p = POINT{b.left, b.top};
        return TRUE;
    }
    case LVM_GETVIEWRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return FALSE;
        *r = RECT{0, 0, 0, 0};
        if (!m_rows.empty()) {
            const RECT lastBounds = Parts(Count() - 1).bounds, firstBounds = Parts(0).bounds;
            *r = RECT{firstBounds.left, firstBounds.top, std::max(lastBounds.right, firstBounds.right),
                      std::max(lastBounds.bottom, firstBounds.bottom)};
            // The last item may stand in a short row, so the width comes from the first row: 12
            // icons at 5 per row are 5 cells wide.
            if (IconLayout())
                r->right = std::min(Count(), IconsPerRow()) * IconCell().cx;
            // The last column may be short in the same way, so the height is that of the first.
            if (View() == LVS_LIST)
                r->bottom = std::min(Count(), RowsPerColumn()) * RowHeight();
        }
        return TRUE;
    }
    case LVM_GETORIGIN: {
        auto* p = reinterpret_cast<POINT*>(lParam);
        // Only the icon views have an origin, and only its y can differ from 0.
        if (!p || !IconLayout())
            return FALSE;
        *p = POINT{0, m_scrollY};
        return TRUE;
    }
    case LVM_ENSUREVISIBLE:
        EnsureVisible(index, lParam != 0);
        return Has(index) ? TRUE : FALSE;
    case LVM_SCROLL: {
        const int dx = index, dy = static_cast<int>(lParam);
        // Turns pixels into rows or columns, rounding towards 0 but moving at least one: with rows
        // of 15, 40 gives 2, 5 gives 1 and -5 gives -1.
        auto whole = [](int pixels, int unit) {
            const int n = pixels / unit;
            return n == 0 && pixels != 0 ? (pixels > 0 ? 1 : -1) : n;
        };
        switch (View()) {
        case LVS_REPORT: ScrollTo(m_scrollX + dx, m_scrollY + whole(dy, RowHeight())); break;
        case LVS_LIST: ScrollTo(m_scrollX + whole(dx, ListColumnWidth()), 0); break;
        default: ScrollTo(0, m_scrollY + dy); break;
        }
        return TRUE;
    }
    case LVM_GETTOPINDEX:
        if (Report())
            return m_scrollY;
        // The scroll position counts columns, so the first item shown is that many full columns
        // in.
        if (View() == LVS_LIST)
            return m_scrollX * RowsPerColumn();
        return 0;
    case LVM_GETCOUNTPERPAGE:
        return IconLayout() ? Count() : PerPage();
    case LVM_REDRAWITEMS:
        // The range is cut to the existing items, so a large end index does not make a long loop.
        for (int i = std::max(index, 0); i <= static_cast<int>(lParam) && i < Count(); ++i)
            InvalidateItem(i);
        return TRUE;
    case LVM_UPDATE:
        InvalidateItem(index);
        return TRUE;
    case LVM_ARRANGE:
        // Positions follow from the index, so arranging re-flows the grid.
        m_scrollY = std::clamp(m_scrollY, 0, MaxScrollY());
        UpdateScrollBars();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
