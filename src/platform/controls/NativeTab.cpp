/*
 * Runs a tab strip: it keeps the items, measures and scrolls them, paints them above a page frame
 * and tells the parent when the user picks another. Changes to items, font or tab size go through
 * Measure, which refreshes the widths and height and then calls UpdateArrows. All tab positions
 * follow from m_first, the index of the leading tab, so scrolling means changing that index. When
 * the tabs don't fit, an up-down child window appears at the right, and its position mirrors
 * m_first. Painting and hit testing share TabRect and StripRight, so a click lands on the tab that
 * is seen there.
 */
#include "platform/controls/NativeTab.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

void NativeTab::Register()
{
    RegisterControlClass<NativeTab>(WC_TABCONTROL, CS_GLOBALCLASS | CS_DBLCLKS, IDC_ARROW);
}

NativeTab::NativeTab(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

// Must run after each change to the items, the font or the fixed size, because m_widths runs
// parallel to m_items and the other geometry methods trust it. Without a device context the tabs
// keep the minimum width and an assumed 13 px line.
void NativeTab::Measure()
{
    HDC hdc = ::GetDC(m_hwnd);
    CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr;
    int line = 13;
    int widest = 0;
    m_widths.assign(m_items.size(), kMinTabWidth);
    if (dc) {
        CFont* old = dc->SelectObject(Font());
        TEXTMETRIC tm;
        if (dc->GetTextMetrics(&tm))
            line = static_cast<int>(tm.tmHeight);
        for (size_t i = 0; i < m_items.size(); ++i) {
            const std::string& t = m_items[i].text;
            const int w = t.empty() ? 0 : static_cast<int>(dc->GetTextExtent(t.c_str(), static_cast<int>(t.size())).cx);
            widest = std::max(widest, w);
            m_widths[i] = std::max(kMinTabWidth, w + kLabelPadding);
        }
        dc->SelectObject(old);
    }
    if (hdc)
        ::ReleaseDC(m_hwnd, hdc);
    // The common width is taken from the widest caption and serves tabs of equal width. Height is
    // the text line plus 6, so a 13 px line gives 19, unless a fixed height is set.
    m_width = m_fixedWidth > 0 ? m_fixedWidth : std::max(kMinTabWidth, widest + kLabelPadding);
    m_height = m_fixedHeight > 0 ? m_fixedHeight : line + 6;
    // Comes last because the arrows are sized by m_height and the overflow test adds up the new
    // widths.
    UpdateArrows();
}

int NativeTab::TabWidth(size_t i) const
{
    // Fixed width tabs share m_width; an index that has no measured width falls back to it as
    // well.
    if ((Style() & TCS_FIXEDWIDTH) || m_fixedWidth > 0 || i >= m_widths.size())
        return m_width;
    return m_widths[i];
}

// Counts from the leading tab, which starts at kMargin. With widths 50, 60 and 70 and m_first 1,
// tab 2 starts at kMargin + 60 and tab 0 at kMargin - 50. At most one of the two loops runs, and
// tabs scrolled out on the left get coordinates left of the strip.
RECT NativeTab::TabRect(size_t i) const
{
    int x = kMargin;
    for (size_t k = static_cast<size_t>(m_first); k < i; ++k)
        x += TabWidth(k);
    for (size_t k = i; k < static_cast<size_t>(m_first); ++k)
        x -= TabWidth(k);
    return RECT{x, kMargin, x + TabWidth(i), kMargin + m_height};
}

// The first x that tabs may not use: the left edge of the arrows while they show, brought from
// screen to client coordinates, otherwise the client's right edge.
int NativeTab::StripRight() const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    if (m_arrows && ::IsWindowVisible(m_arrows)) {
        RECT a;
        ::GetWindowRect(m_arrows, &a);
        POINT p{a.left, a.top};
        ::ScreenToClient(m_hwnd, &p);
        return p.x;
    }
    return client.right;
}

int NativeTab::HitTest(POINT p) const
{
    const int right = StripRight();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const RECT r = TabRect(i);
        // Clips the tab to the strip, so the portion of a tab lying under the arrows doesn't count
        // as a hit.
        if (p.x >= std::max<LONG>(r.left, 0) && p.x < std::min<LONG>(r.right, right) && p.y >= r.top &&
            p.y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// Finds the largest useful m_first, the one at which the last tab still ends the strip without
// wasted space. It adds widths from the end: with five tabs of 60 px and 150 px of room two fit,
// so the answer is 3. With 50 px of room none fits and the last index, 4, is returned; without
// tabs it is 0.
int NativeTab::LastFirst() const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    const int arrowsWidth = 2 * m_height;
    const int room = client.right - kMargin - arrowsWidth;
    int used = 0;
    int first = static_cast<int>(m_items.size());
    while (first > 0 && used + TabWidth(static_cast<size_t>(first - 1)) <= room) {
        used += TabWidth(static_cast<size_t>(first - 1));
        --first;
    }
    // A tab wider than the room still gets to lead the strip.
    return std::min<int>(first, std::max<int>(0, static_cast<int>(m_items.size()) - 1));
}

// Shows, places or hides the arrows to match the current widths and client size, and brings
// m_first back into range. Callers need not check m_first afterwards.
void NativeTab::UpdateArrows()
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    int total = kMargin;
    for (size_t i = 0; i < m_items.size(); ++i)
        total += TabWidth(i);
    // The total covers the tabs from index 0 whatever the scroll position, so scrolling can't make
    // the arrows vanish. Once everything fits, the strip goes back to its start.
    const bool overflow = total > client.right;
    if (!overflow) {
        m_first = 0;
        if (m_arrows)
            ::ShowWindow(m_arrows, SW_HIDE);
        return;
    }
    const int arrowsWidth = 2 * m_height;
    const RECT place{client.right - arrowsWidth, kMargin, client.right, kMargin + m_height};
    // The arrows are made on first need, and made again if their window has been destroyed
    // meanwhile.
    if (!m_arrows || !::IsWindow(m_arrows)) {
        m_arrows = ::CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | UDS_HORZ, place.left, place.top, arrowsWidth,
                                    m_height, m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kArrowsId)),
                                    nullptr, nullptr);
        // Creating a window sends messages at once, and their handlers may have ended this
        // control.
        if (!m_arrows || Dead())
            return;
    } else {
        ::MoveWindow(m_arrows, place.left, place.top, arrowsWidth, m_height, TRUE);
    }
    // Wider room or fewer tabs can leave m_first too far right, so it is clamped before the arrows
    // receive their range and position.
    m_first = std::clamp(m_first, 0, LastFirst());
    ::SendMessage(m_arrows, UDM_SETRANGE32, 0, LastFirst());
    ::SendMessage(m_arrows, UDM_SETPOS32, 0, m_first);
    if (!::IsWindowVisible(m_arrows))
        ::ShowWindow(m_arrows, SW_SHOW);
}

// Scrolls as little as possible. A tab left of the leading one becomes the leading one; for a tab
// on the right the strip advances until it fits. That loop stops at the tab itself, so one wider
// than the strip simply leads it.
void NativeTab::EnsureVisible(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    if (index < m_first) {
        m_first = index;
    } else {
        // Scroll right by whole tabs until the tab ends left of the arrows.
        while (m_first < index && m_arrows && ::IsWindowVisible(m_arrows) &&
               TabRect(static_cast<size_t>(index)).right > StripRight())
            ++m_first;
    }
    // Passes the new m_first on to the arrows, which would otherwise step from their old position.
    UpdateArrows();
}

// The path for clicks and arrow keys, with notifications. The parent can refuse by answering
// TCN_SELCHANGING with a nonzero value, and the old tab then stays selected. Either notification
// may end this control, so Dead() is checked after both.
bool NativeTab::SelectByUser(int index)
{
    if (index == m_cur || index < 0 || index >= static_cast<int>(m_items.size()))
        return false;
    NMHDR hdr;
    if (NotifyParent(hdr, TCN_SELCHANGING) || Dead())
        return false;
    // Set before TCN_SELCHANGE goes out, so a parent that asks for TCM_GETCURSEL in its handler
    // gets the new tab.
    m_cur = index;
    EnsureVisible(index);
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    NMHDR done;
    NotifyParent(done, TCN_SELCHANGE);
    return !Dead();
}

void NativeTab::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr;
    if (dc) {
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        RECT page{client.left, kMargin + m_height, client.right, client.bottom};
        // The page frame is drawn before the tabs because the selected tab reaches kMargin into it
        // and covers its top edge, which makes tab and page look joined.
        CSystemLook::DrawEdge(*dc, &page, EDGE_RAISED, BF_RECT);
        CFont* old = dc->SelectObject(Font());
        dc->SetBkMode(TRANSPARENT);
        const int right = StripRight();
        const bool flatSeparators = (m_exStyle & TCS_EX_FLATSEPARATORS) != 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            RECT r = TabRect(i);
            // Skips tabs scrolled out on the left and those starting at or beyond the arrows.
            if (r.right <= 0 || r.left >= right)
                continue;
            const bool selected = static_cast<int>(i) == m_cur;
            if (selected)
                r = RECT{r.left - kMargin, r.top - kMargin, r.right + kMargin, r.bottom + kMargin};
            dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
            RECT edge = r;
            // Flat separators: an unselected tab is set off by an etched line only.
            if (selected || !flatSeparators)
                CSystemLook::DrawEdge(*dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
            else
                CSystemLook::DrawEdge(*dc, &edge, EDGE_ETCHED, BF_RIGHT);
            dc->SetTextColor(::GetSysColor(Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            const std::string& t = m_items[i].text;
            dc->DrawText(t.c_str(), static_cast<int>(t.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        dc->SelectObject(old);
    }
    ::EndPaint(m_hwnd, &ps);
}

LRESULT NativeTab::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The count from before the message is handled; inserting or deleting below doesn't update it.
    const int count = static_cast<int>(m_items.size());
    switch (msg) {
    case WM_CREATE:
        Measure();
        return 0;
    case WM_SIZE:
        UpdateArrows();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT: {
        LRESULT r = Default(msg, wParam, lParam);
        // Follows the default handling, so the captions are measured with the font in force after
        // it.
        Measure();
        if (LOWORD(lParam))
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return r;
    }
    case WM_PAINT:
        Paint();
        return 0;
    // Paint fills only the tabs themselves, so the rest of the client needs this erase. That is
    // why the repaints here ask for the background too.
    case WM_ERASEBKGND: {
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move the focus, and the WM_KEYDOWN
        // case below wouldn't see them.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        const int hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (hit < 0)
            return 0;
        if (!(Style() & TCS_FOCUSNEVER))
            ::SetFocus(m_hwnd);
        // Moving the focus runs other handlers, so the control may be gone before the tab is
        // selected.
        if (!Dead())
            SelectByUser(hit);
        return 0;
    }
    case WM_KEYDOWN:
        // Stops at both ends without wrapping. With nothing selected (-1) the right key picks tab
        // 0 and the left key does nothing.
        if (wParam == VK_LEFT && m_cur > 0)
            SelectByUser(m_cur - 1);
        else if (wParam == VK_RIGHT && m_cur + 1 < count)
            SelectByUser(m_cur + 1);
        return 0;
    case WM_HSCROLL:
        // The position arrives as a signed 16 bit value in the high word and becomes the new
        // leading tab. Scrolling this way leaves the selection alone, even when the selected tab
        // moves out of sight.
        if (reinterpret_cast<HWND>(lParam) == m_arrows && LOWORD(wParam) == SB_THUMBPOSITION) {
            m_first = std::clamp(static_cast<int>(static_cast<short>(HIWORD(wParam))), 0, LastFirst());
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_ENABLE:
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case TCM_GETITEMCOUNT:
        return count;
    case TCM_INSERTITEM: {
        auto* item = reinterpret_cast<const TCITEM*>(lParam);
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!item || at < 0)
            return -1;
        Item made;
        if ((item->mask & TCIF_TEXT) && item->pszText)
            made.text = item->pszText;
        if (item->mask & TCIF_PARAM)
            made.param = item->lParam;
        if (item->mask & TCIF_IMAGE)
            made.image = item->iImage;
        if (item->mask & TCIF_STATE)
            made.state = item->dwState & item->dwStateMask;
        // An index past the end appends: 7 with three tabs becomes 3, and that is what the caller
        // gets back.
        const int index = std::min(at, count);
        m_items.insert(m_items.begin() + index, std::move(made));
        // The first tab becomes the selected one; a tab put before the
        // selection leaves the same tab selected.
        if (m_cur < 0)
            m_cur = 0;
        else if (index <= m_cur)
            ++m_cur;
        Measure();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return index;
    }
    case TCM_SETITEM:
    case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!item || at < 0 || at >= count)
            return FALSE;
        Item& it = m_items[static_cast<size_t>(at)];
        if (msg == TCM_SETITEM) {
            // A null text pointer with TCIF_TEXT clears the caption.
            if ((item->mask & TCIF_TEXT))
                it.text = item->pszText ? item->pszText : "";
            if (item->mask & TCIF_PARAM)
                it.param = item->lParam;
            if (item->mask & TCIF_IMAGE)
                it.image = item->iImage;
            // Changes only the bits in the mask: state 5 with mask 3 and value 2 becomes 6.
            if (item->mask & TCIF_STATE)
                it.state = (it.state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
            Measure();
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
            return TRUE;
        }
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            // Leaves room for the terminator, so "Options" read into a buffer of 4 comes back as
            // "Opt".
            const size_t n = std::min(it.text.size(), static_cast<size_t>(item->cchTextMax - 1));
            std::memcpy(item->pszText, it.text.data(), n);
            item->pszText[n] = '\0';
        }
        if (item->mask & TCIF_PARAM)
            item->lParam = it.param;
        if (item->mask & TCIF_IMAGE)
            item->iImage = it.image;
        if (item->mask & TCIF_STATE)
            item->dwState = it.state & item->dwStateMask;
        return TRUE;
    }
    case TCM_DELETEITEM: {
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (at < 0 || at >= count)
            return FALSE;
        m_items.erase(m_items.begin() + at);
        // Deleting the selected tab leaves none selected.
        if (at == m_cur)
            m_cur = -1;
        else if (at < m_cur)
            --m_cur;
        // As count is still the old one, count - 2 is the last index now valid: with five tabs and
        // m_first 4, deleting one gives 3. Deleting the only tab gives 0.
        m_first = std::min(m_first, std::max(0, count - 2));
        Measure();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        m_items.clear();
        m_cur = -1;
        // Both indexes are reset before Measure, which works with m_first again through
        // UpdateArrows.
        m_first = 0;
        Measure();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETCURSEL:
        return m_cur;
    // Selection by the program sends no notifications, unlike SelectByUser. The result is the
    // former index, which is also -1 when no tab was selected.
    case TCM_SETCURSEL: {
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (at < 0 || at >= count)
            return -1;
        const int old = m_cur;
        m_cur = at;
        EnsureVisible(at);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!r || at < 0 || at >= count)
            return FALSE;
        *r = TabRect(static_cast<size_t>(at));
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        const int hit = HitTest(info->pt);
        info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
        return hit;
    }
    case TCM_SETITEMSIZE: {
        // Reports the size in effect until now, measured or fixed. A width or height of zero or
        // less in the new size switches that dimension back to measuring.
        const LRESULT old = MAKELONG(m_width, m_height);
        m_fixedWidth = static_cast<short>(LOWORD(lParam));
        m_fixedHeight = static_cast<short>(HIWORD(lParam));
        Measure();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_SETEXTENDEDSTYLE: {
        const DWORD old = m_exStyle;
        // A zero mask means that the new value replaces the whole extended style.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~DWORD{0};
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETEXTENDEDSTYLE:
        return m_exStyle;
    case TCM_ADJUSTRECT: {
        // The page area lies below the strip inside the frame.
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return 0;
        // Margin above the tabs, the tabs, then the margin inside the frame. A nonzero wParam
        // turns a page area into the control rectangle around it, zero does the reverse, and the
        // two cancel out exactly.
        const int top = kMargin + m_height + kMargin;
        if (wParam) {
            r->left -= kMargin;
            r->top -= top;
            r->right += kMargin;
            r->bottom += kMargin;
        } else {
            r->left += kMargin;
            r->top += top;
            r->right -= kMargin;
            r->bottom -= kMargin;
        }
        return 0;
    }
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
