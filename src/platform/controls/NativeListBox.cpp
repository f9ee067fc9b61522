/*
 * Keeps a list of text rows in memory and turns window messages into edits, selection moves and
 * repaints of that list. Input runs from Proc through RowAt or OnKey to Select, which scrolls by
 * EnsureVisible and SetTop, asks for a repaint and then tells the parent. Drawing, hit testing and
 * paging all work from m_top and m_itemHeight, so deleting rows, resizing and setting the row
 * height clamp m_top again. A message to the parent may destroy the window, so Dead() is tested
 * after such calls before members are used.
 */
#include "platform/controls/NativeListBox.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/ListSearch.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

void NativeListBox::Register()
{
    RegisterControlClass<NativeListBox>(WC_LISTBOX, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW);
}

NativeListBox::NativeListBox(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

int NativeListBox::RowsShown() const
{
    // Rounds down, so a partly visible row does not count: a client height of 100 with rows of 16
    // gives 6. The inner max guards the division, the outer one keeps paging and scrolling usable
    // when not even one row fits.
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    return std::max(1, static_cast<int>(client.bottom - client.top) / std::max(1, m_itemHeight));
}

// The highest top index that still fills the client area: 10 rows with 6 shown give 4, and 0 when
// all rows fit.
int NativeListBox::MaxTop() const { return std::max(0, Count() - RowsShown()); }

// Takes an index out of range too and clamps it, so callers can pass a plain sum. An unchanged top
// asks for no repaint.
void NativeListBox::SetTop(int top)
{
    top = std::clamp(top, 0, MaxTop());
    if (top == m_top)
        return;
    m_top = top;
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

// An index outside 0 to Count() appends, which is how LB_ADDSTRING uses it with -1. The answer is
// the index the row really got.
int NativeListBox::Insert(int at, const char* text)
{
    Row row;
    // A std::string must not be built from a null pointer, so null becomes an empty row.
    row.text = text ? text : "";
    if (at < 0 || at > Count())
        at = Count();
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // The selection stays with its row: inserting at 2 while row 2 is selected moves the selection
    // to 3. With nothing selected, -1 is below every valid position and stays.
    if (m_selection >= at)
        ++m_selection;
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    return at;
}

// Scrolls as little as possible: a row above the top becomes the top, a row below becomes the last
// whole one. With 6 rows shown from 0, row 8 gives top 3. A negative index leaves the scroll
// position alone.
void NativeListBox::EnsureVisible(int index)
{
    if (index < 0)
        return;
    if (index < m_top)
        SetTop(index);
    else if (index >= m_top + RowsShown())
        SetTop(index - RowsShown() + 1);
}

bool NativeListBox::Select(int index, bool notify)
{
    if (index < -1 || index >= Count())
        index = -1;
    // Comes before the test for an unchanged index, so selecting the current row again still
    // scrolls it back into view.
    EnsureVisible(index);
    if (index == m_selection)
        return true;
    m_selection = index;
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    // Sent last, when the index is stored and the repaint is asked for, because the parent may
    // query the list or destroy it while it handles this.
    if (notify && (Style() & LBS_NOTIFY))
        return NotifyCommand(LBN_SELCHANGE);
    return true;
}

// Does not check index. Rows above the top get a negative y; with top 3 and height 16, row 5 spans
// 32 to 48.
RECT NativeListBox::RowRect(int index) const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    const int y = (index - m_top) * m_itemHeight;
    return RECT{client.left, y, client.right, y + m_itemHeight};
}

int NativeListBox::RowAt(POINT p) const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    // While the mouse is captured, points outside the client area arrive here too, negative ones
    // included.
    if (p.x < client.left || p.x >= client.right || p.y < 0 || p.y >= client.bottom)
        return -1;
    // With top 3 and height 16, y = 40 gives 3 + 2 = row 5.
    const int index = m_top + p.y / std::max(1, m_itemHeight);
    // The space below the last row belongs to no row.
    return index < Count() ? index : -1;
}

// Takes the row height from the font, then lets the parent of an owner-drawn list replace it.
void NativeListBox::MeasureRows()
{
    int height = 0;
    if (HDC hdc = ::GetDC(m_hwnd)) {
        CDC* dc = CDC::FromHandle(hdc);
        CFont* old = dc->SelectObject(Font());
        TEXTMETRIC tm{};
        if (dc->GetTextMetrics(&tm))
            height = tm.tmHeight;
        dc->SelectObject(old);
        ::ReleaseDC(m_hwnd, hdc);
    }
    // The height is a divisor and the step of the paint loop, so it must never be 0.
    m_itemHeight = std::max(1, height);
    if (!(Style() & LBS_OWNERDRAWFIXED))
        return;
    HWND parent = Parent();
    if (!parent)
        return;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = Id();
    mis.itemID = 0;
    // The font's height goes out as the proposal, and it stays if the parent does not change the
    // field.
    mis.itemHeight = static_cast<UINT>(m_itemHeight);
    ::SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // The parent may have destroyed the list meanwhile. Heights outside 1 to 255 are ignored, the
    // same range LB_SETITEMHEIGHT accepts.
    if (!Dead() && mis.itemHeight > 0 && mis.itemHeight < 256)
        m_itemHeight = static_cast<int>(mis.itemHeight);
}

void NativeListBox::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    if (dc) {
        HBRUSH brush = ColourRequest(WM_CTLCOLORLISTBOX, *dc);
        if (Dead())
            return;
        const bool ownerDraw = (Style() & LBS_OWNERDRAWFIXED) != 0;
        int y = 0;
        // Runs until a row would start below the client area, so a partly visible last row is
        // drawn too. Afterwards y marks where the rows end, and the fill below starts there.
        for (int i = m_top; i < Count() && y < client.bottom; ++i, y += m_itemHeight) {
            RECT row = RowRect(i);
            const bool selected = i == m_selection;
            if (ownerDraw) {
                // There is no separate focus row: the selected row carries the focus state while
                // the list has the keyboard focus.
                UINT state = (selected ? ODS_SELECTED : 0) | (Enabled() ? 0 : ODS_DISABLED) |
                             (selected && Focused() ? ODS_FOCUS : 0);
                HWND parent = Parent();
                if (parent) {
                    DRAWITEMSTRUCT dis{};
                    dis.CtlType = ODT_LISTBOX;
                    dis.CtlID = Id();
                    dis.itemID = static_cast<UINT>(i);
                    dis.itemAction = ODA_DRAWENTIRE;
                    dis.itemState = state;
                    dis.hwndItem = m_hwnd;
                    dis.hDC = hdc;
                    dis.rcItem = row;
                    dis.itemData = m_rows[static_cast<size_t>(i)].data;
                    ::SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
                    if (Dead())
                        return;
                }
                // The parent has to cover the whole row, since neither this loop nor WM_ERASEBKGND
                // fills behind it.
                continue;
            }
            CRect r(row);
            if (selected) {
                dc->FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
                dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                if (brush)
                    ::FillRect(hdc, &row, brush);
                dc->SetTextColor(GetSysColor(Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            }
            dc->SetBkMode(TRANSPARENT);
            CFont* old = dc->SelectObject(Font());
            const std::string& text = m_rows[static_cast<size_t>(i)].text;
            // Indented only after the fill, so the highlight still spans the full width.
            r.left += 2;
            dc->DrawText(text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            dc->SelectObject(old);
        }
        if (y < client.bottom && brush) {
            RECT rest{client.left, y, client.right, client.bottom};
            ::FillRect(hdc, &rest, brush);
        }
    }
    ::EndPaint(m_hwnd, &ps);
}

// Each key gives a raw target that may lie outside the rows. The clamp at the end stops it at the
// first or last row, and there Select finds no change and sends nothing.
void NativeListBox::OnKey(UINT vk)
{
    if (Count() == 0)
        return;
    const int page = RowsShown();
    int to = m_selection;
    switch (vk) {
    case VK_UP: to = m_selection < 0 ? 0 : m_selection - 1; break;
    case VK_DOWN: to = m_selection + 1; break;
    // A page is one row less than the rows shown, so one row stays as context: with 6 shown the
    // selection moves by 5.
    case VK_PRIOR: to = m_selection < 0 ? 0 : m_selection - (page - 1); break;
    case VK_NEXT: to = m_selection + (page - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count() - 1; break;
    default: return;
    }
    Select(std::clamp(to, 0, Count() - 1), true);
}

LRESULT NativeListBox::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        MeasureRows();
        // The parent can destroy the list while it answers WM_MEASUREITEM, and -1 makes the window
        // creation fail.
        return Dead() ? -1 : 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, because Paint fills it itself and a separate erase
        // would flicker.
        return 1;
    case WM_GETDLGCODE:
        // Without this a dialog would take the arrow keys to move between its controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        Default(msg, wParam, lParam);
        // An owner-drawn list keeps the height the parent chose at creation, whatever the font.
        if (!(Style() & LBS_OWNERDRAWFIXED))
            MeasureRows();
        if (lParam)
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_SIZE:
        // A taller client area lowers MaxTop, and passing the old top through SetTop closes the
        // gap below the last row.
        SetTop(m_top);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        if (msg != WM_ENABLE && (Style() & LBS_NOTIFY))
            NotifyCommand(msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN: {
        ::SetFocus(m_hwnd);
        // Moving the focus runs other windows' handlers, which may destroy the list.
        if (Dead())
            return 0;
        const int row = RowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Tracking and capture are set before Select, whose notification may end the list. The
        // capture keeps the moves coming when the pointer leaves the window.
        m_tracking = true;
        ::SetCapture(m_hwnd);
        if (row >= 0)
            Select(row, true);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_tracking && (wParam & MK_LBUTTON)) {
            const int row = RowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (row >= 0)
                Select(row, true);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            m_tracking = false;
            if (::GetCapture() == m_hwnd)
                ::ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the button release will not arrive here and the drag
        // ends now.
        if (reinterpret_cast<HWND>(lParam) != m_hwnd)
            m_tracking = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        if (RowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) >= 0 && (Style() & LBS_NOTIFY))
            NotifyCommand(LBN_DBLCLK);
        return 0;
    case WM_MOUSEWHEEL: {
        UINT lines = 3;
        ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        // Small wheel movements add up: three deltas of 40 make one step at the third, and any
        // remainder is kept for the next message.
        m_wheel += GET_WHEEL_DELTA_WPARAM(wParam);
        const int steps = m_wheel / WHEEL_DELTA;
        m_wheel -= steps * WHEEL_DELTA;
        if (steps)
            SetTop(m_top - steps * static_cast<int>(lines));
        return 0;
    }
    case LB_ADDSTRING:
        return Insert(-1, reinterpret_cast<const char*>(lParam));
    case LB_INSERTSTRING:
        return Insert(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING: {
        const int at = static_cast<int>(wParam);
        if (at < 0 || at >= Count())
            return LB_ERR;
        m_rows.erase(m_rows.begin() + at);
        // Deleting the selected row leaves no selection and sends no notification. A selection
        // further down moves up with its row.
        if (m_selection == at)
            m_selection = -1;
        else if (m_selection > at)
            --m_selection;
        m_top = std::clamp(m_top, 0, MaxTop());
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return Count();
    }
    case LB_RESETCONTENT:
        m_rows.clear();
        m_selection = -1;
        m_top = 0;
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case LB_GETCOUNT:
        return Count();
    case LB_SETCURSEL: {
        const int at = static_cast<int>(wParam);
        // A selection set by message sends no LBN_SELCHANGE. Passing -1 clears it, although the
        // answer is then LB_ERR.
        Select(at >= 0 && at < Count() ? at : -1, false);
        return at >= 0 && at < Count() ? at : LB_ERR;
    }
    case LB_GETCURSEL:
        return m_selection;
    case LB_GETTEXTLEN: {
        const int at = static_cast<int>(wParam);
        return at >= 0 && at < Count() ? static_cast<LRESULT>(m_rows[static_cast<size_t>(at)].text.size()) : LB_ERR;
    }
    case LB_GETTEXT: {
        const int at = static_cast<int>(wParam);
        if (at < 0 || at >= Count() || !lParam)
            return LB_ERR;
        const std::string& text = m_rows[static_cast<size_t>(at)].text;
        // The message carries no buffer size: the caller must provide room for LB_GETTEXTLEN plus
        // the terminating zero.
        std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETITEMDATA: {
        const int at = static_cast<int>(wParam);
        return at >= 0 && at < Count() ? static_cast<LRESULT>(m_rows[static_cast<size_t>(at)].data) : LB_ERR;
    }
    case LB_SETITEMDATA: {
        const int at = static_cast<int>(wParam);
        if (at < 0 || at >= Count())
            return LB_ERR;
        m_rows[static_cast<size_t>(at)].data = static_cast<ULONG_PTR>(lParam);
        return LB_OKAY;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        const int i = FindListText(Count(), static_cast<int>(wParam), reinterpret_cast<const char*>(lParam),
                                   msg == LB_FINDSTRINGEXACT, [this](int k) -> const std::string& {
                                       return m_rows[static_cast<size_t>(k)].text;
                                   });
        if (i >= 0 && msg == LB_SELECTSTRING)
            Select(i, false);
        return i >= 0 ? i : LB_ERR;
    }
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX: {
        const int at = static_cast<int>(wParam);
        // On an empty list any index from 0 up is accepted, and SetTop clamps it to 0.
        if (at < 0 || (at >= Count() && Count() > 0))
            return LB_ERR;
        SetTop(at);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        return m_itemHeight;
    case LB_SETITEMHEIGHT: {
        const int h = static_cast<int>(LOWORD(lParam));
        if (h <= 0 || h > 255)
            return LB_ERR;
        m_itemHeight = h;
        m_top = std::clamp(m_top, 0, MaxTop());
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return LB_OKAY;
    }
    case LB_GETITEMRECT: {
        const int at = static_cast<int>(wParam);
        if (at < 0 || at >= Count() || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = RowRect(at);
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
        // Low word the nearest row, high word 1 when the point is outside the rows.
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int row = RowAt(p);
        if (row >= 0)
            return MAKELONG(row, 0);
        if (Count() == 0)
            return MAKELONG(0, 1);
        // Points above or below the rows go to the nearest end of the list, and a point only left
        // or right of them keeps its own row.
        const int nearest = std::clamp(m_top + p.y / std::max(1, m_itemHeight), 0, Count() - 1);
        return MAKELONG(nearest, 1);
    }
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
