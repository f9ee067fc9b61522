/*
 * Drives a list view window by message; rows, columns, colours and selection live in that window.
 * The convenience overloads build an LVITEM, LVCOLUMN or LVBKIMAGE on the stack and hand it to the
 * struct overload or to the control, with a mask saying which fields count. Reads work in reverse:
 * the control fills a struct or buffer that the method then unpacks. The object's own state used
 * here is m_headerView, which GetHeaderCtrl lends out for a header that has no CHeaderCtrl
 * attached.
 */
#include "platform/controls/CListCtrl.h"

#include <vector>

#include "platform/gfx/CImageList.h"

namespace {

// Accepts pointers to const as well, so the const of the LVITEM and LVCOLUMN arguments ends here:
// the message parameter is a plain integer and the receiver casts it back to a pointer.
template <class T>
LPARAM Ptr(T* p)
{
    return reinterpret_cast<LPARAM>(p);
}

}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }

BOOL CListCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::CreateEx(exStyle, WC_LISTVIEW, nullptr, style, rect, parent, id);
}

COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, colour)); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, colour)); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, colour)); }

BOOL CListCtrl::SetBkImage(LVBKIMAGE* image) { return static_cast<BOOL>(SendMessage(LVM_SETBKIMAGE, 0, Ptr(image))); }

BOOL CListCtrl::SetBkImage(LPCTSTR path, BOOL tile, int xOffsetPercent, int yOffsetPercent)
{
    LVBKIMAGE image;
    // A null or empty path asks for no image, which removes the current one. The test for null has
    // to come before *path is read.
    image.ulFlags = (path && *path ? LVBKIF_SOURCE_URL : LVBKIF_SOURCE_NONE) |
                    (tile ? LVBKIF_STYLE_TILE : LVBKIF_STYLE_NORMAL);
    image.pszImage = const_cast<LPSTR>(path);
    image.xOffsetPercent = xOffsetPercent;
    image.yOffsetPercent = yOffsetPercent;
    return SetBkImage(&image);
}

BOOL CListCtrl::GetBkImage(LVBKIMAGE* image) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETBKIMAGE, 0, Ptr(image)));
}

HIMAGELIST CListCtrl::SetImageList(HIMAGELIST list, int kind)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), Ptr(list)));
}

CImageList* CListCtrl::SetImageList(CImageList* list, int kind)
{
    // Passes the raw handle to the overload above. The list that was set before is not reported;
    // callers who need it use the HIMAGELIST form, which returns it.
    SetImageList(list ? list->GetSafeHandle() : nullptr, kind);
    return nullptr;
}

HIMAGELIST CListCtrl::GetImageList(int kind) const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

// A mask of 0 makes the control take styles as the complete new set, so styles left out are
// switched off. To change one bit and leave the others, pass that bit in the mask with the
// two-argument form.
DWORD CListCtrl::SetExtendedStyle(DWORD styles) { return SetExtendedStyle(0, styles); }

DWORD CListCtrl::SetExtendedStyle(DWORD mask, DWORD styles)
{
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, static_cast<LPARAM>(styles)));
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info)
{
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), Ptr(info)));
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem)
{
    LVCOLUMN info;
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.pszText = const_cast<LPSTR>(heading);
    info.fmt = format;
    // -1 stands for "not given", here and for subItem: the mask bit stays off and the control uses
    // its default. With width 80 and subItem -1 the mask is text, format and width; with both at
    // -1 it is text and format alone.
    if (width != -1) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return InsertColumn(column, &info);
}

BOOL CListCtrl::DeleteColumn(int column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column))); }

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(column), Ptr(info)));
}

BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* info)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(column), Ptr(info)));
}

int CListCtrl::GetColumnWidth(int column) const
{
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    // The width is packed into 16 bits, so the special values -1 (fit the items) and -2 (fit the
    // heading too) travel as 0xFFFF and 0xFFFE and have to be read back as a signed short.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
}

// Prefers the CHeaderCtrl already attached to the header window, so that a subclass is returned as
// itself and its overrides stay in reach. Otherwise it lends m_headerView, which belongs to this
// list: callers must not delete it, and must not use it after the list object is gone.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!header)
        return nullptr;
    // The cast also gives null when the header is attached to a CWnd of another class; that case
    // falls through to the view.
    if (auto* own = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header)))
        return own;
    // Set anew on each call, since the header window may not be the one seen last time.
    m_headerView.m_hWnd = header;
    return &m_headerView;
}

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

void CListCtrl::SetItemCount(int count) { SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count)); }

int CListCtrl::InsertItem(const LVITEM* item) { return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, Ptr(item))); }

// The mask names the text alone, so the zeros for state, image and param are ignored rather than
// stored.
int CListCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int index, LPCTSTR text, int image)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

// The short overloads end up here. All values are copied into the struct whatever the mask says;
// mask decides which of them the control takes, so a nonzero image without LVIF_IMAGE has no
// effect.
int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param)
{
    LVITEM item;
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = param;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

BOOL CListCtrl::GetItem(LVITEM* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, Ptr(item))); }

BOOL CListCtrl::SetItem(const LVITEM* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, Ptr(item))); }

BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                        LPARAM param)
{
    LVITEM item;
    item.mask = mask;
    item.iItem = index;
    item.iSubItem = subItem;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    item.state = state;
    item.stateMask = stateMask;
    item.lParam = param;
    return SetItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text)
{
    LVITEM item;
    item.iSubItem = subItem;
    item.pszText = const_cast<LPSTR>(text);
    // This message takes the row from wParam and the column from iSubItem, so neither mask nor
    // iItem is set.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(index), Ptr(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    // Grows the buffer until the text fits.
    std::vector<char> buffer(256);
    for (;;) {
        const int n = GetItemText(index, subItem, buffer.data(), static_cast<int>(buffer.size()));
        // A nearly full buffer counts as possibly cut short: in 256 bytes, 247 characters are
        // accepted (247 + 8 = 255), while 248 lead to another try with 1024. Growing stops at 64
        // MB, where whatever fitted is returned, so the loop ends even if the reply always fills
        // the buffer.
        if (n + 8 < static_cast<int>(buffer.size()) || buffer.size() >= (1u << 26))
            return CString(buffer.data());
        buffer.resize(buffer.size() * 4);
    }
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    // Terminated before the call, so that a request the control does not answer leaves an empty
    // string instead of old bytes; the CString overload reads the buffer up to this zero.
    buffer[0] = '\0';
    LVITEM item;
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = size;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(index), Ptr(&item)));
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    // Item data belongs to the whole row, hence sub-item 0. With LVIF_PARAM as the mask, the null
    // text does not clear the row's text.
    return SetItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // A failed read gives 0, which looks the same as a stored 0; callers who must tell them apart
    // should use GetItem.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEM item;
    // stateMask chooses the bits to change and state gives their new values: state 0 with mask
    // LVIS_SELECTED deselects the row and leaves its focus alone. An index of -1 applies the
    // change to all rows.
    item.state = state;
    item.stateMask = mask;
    return SetItemState(index, &item);
}

BOOL CListCtrl::SetItemState(int index, LVITEM* item)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), Ptr(item)));
}

UINT CListCtrl::GetItemState(int index, UINT mask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }

int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }

int CListCtrl::SetSelectionMark(int index) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, index)); }

// A position is the selected item's index + 1, so that null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // The search starts after the given row, so -1 is needed for row 0 to be found.
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(first) + 1);
}

// Returns the row in position and moves position on to the next selected one. With rows 2 and 5
// selected the walk starts at 3; the first call returns 2 and sets 6, the second returns 5 and
// sets null. Test for null before each call: a null position returns -1 and starts the walk again.
// The next row is looked up before returning, so deleting the returned row makes the stored index
// one too high.
int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    const int item = static_cast<int>(reinterpret_cast<intptr_t>(position)) - 1;
    const int next = GetNextItem(item, LVNI_SELECTED);
    position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next) + 1);
    return item;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const
{
    if (!rect)
        return FALSE;
    // The control reads the wanted part of the row (LVIR_) from left and then writes the rectangle
    // over it. The caller's old left is therefore lost even when the call fails.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), Ptr(rect)));
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, CRect& rect) const
{
    // Here left carries the part and top the column. Using a local struct leaves the caller's rect
    // untouched unless the control reports success.
    RECT r{code, subItem, 0, 0};
    const BOOL ok = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), Ptr(&r)));
    if (ok)
        rect = r;
    return ok;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, Ptr(info))); }

int CListCtrl::HitTest(CPoint point, UINT* flags) const
{
    LVHITTESTINFO info;
    info.pt = point;
    // The call also writes info.flags, so they can be copied out only after it.
    const int item = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO info)
{
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, Ptr(info)));
}

BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK)
{
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK));
}

// A negative cx wraps to a large WPARAM and becomes negative again when the receiver casts it
// back, so scrolling left works.
BOOL CListCtrl::Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }

int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

BOOL CListCtrl::RedrawItems(int first, int last)
{
    // Both ends are included: 3, 3 redraws row 3.
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
}

BOOL CListCtrl::Update(int index) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(index))); }

BOOL CListCtrl::Arrange(UINT code) { return static_cast<BOOL>(SendMessage(LVM_ARRANGE, code)); }

int CListCtrl::GetStringWidth(LPCTSTR text) const { return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTH, 0, Ptr(text))); }
