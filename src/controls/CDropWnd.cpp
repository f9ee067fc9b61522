/*
 * Hosts the list and, if needed, the scroll bar in a topmost popup that does not take the
 * activation. From Open on it holds the mouse capture, so mouse messages arrive here wherever the
 * pointer is, and the handlers work out whether the list, the bar or the outside was meant. It
 * does not change the combo itself: it posts kChooseMessage or kCloseMessage, which the combo
 * handles after the mouse handler has returned.
 */
#include "controls/CDropWnd.h"

#include <algorithm>

#include "controls/CAdvComboBox.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

CDropWnd::CDropWnd(CAdvComboBox& combo) : m_combo(combo), m_list(combo), m_scroll(combo, m_list) {}

CDropWnd::~CDropWnd()
{
    // Destroyed here, while m_list and m_scroll still exist, because their windows are children
    // and go with it.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

bool CDropWnd::Open(const CRect& rect, bool scrollBar)
{
    static LPCTSTR className = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    // A failure at any step returns false and may leave a window behind, which the destructor
    // removes.
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, className, "", WS_POPUP, rect, nullptr,
                        0))
        return false;
    m_hasScrollBar = scrollBar;
    const int bar = scrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    // One pixel on each side stays free for the frame from OnPaint. At 120 wide with a bar of 17,
    // the list runs from 1 to 102 and the bar from 102 to 119.
    CRect inner(1, 1, std::max(1, rect.Width() - 1), std::max(1, rect.Height() - 1));
    CRect listRect(inner.left, inner.top, std::max(inner.left, inner.right - bar), inner.bottom);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, listRect, this, kListId))
        return false;
    if (m_combo.font)
        m_list.SetFont(m_combo.font.get(), FALSE);
    m_list.SetItemHeight(0, static_cast<UINT>(m_combo.RowHeight()));
    // The list is unsorted and filled in item order, so that a row number equals an item index;
    // drawing and choosing rely on this.
    for (const CAdvComboBox::Item& item : m_combo.items)
        m_list.AddString(item.text.c_str());
    if (scrollBar && !m_scroll.Create(CRect(listRect.right, inner.top, inner.right, inner.bottom), this))
        return false;
    m_list.SetCurSel(m_combo.selection);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture();
    return true;
}

void CDropWnd::SetTop(int top)
{
    if (!m_list.m_hWnd)
        return;
    // The last top row that still fills the list: 20 rows with 9 visible allow 0 to 11.
    const int maxTop = std::max(0, m_list.GetCount() - m_list.RowsShown());
    top = std::clamp(top, 0, maxTop);
    if (top != m_list.GetTopIndex())
        m_list.SetTopIndex(top);
    if (m_scroll.m_hWnd)
        m_scroll.Invalidate(FALSE);
}

void CDropWnd::ScrollRows(int rows) { SetTop(m_list.GetTopIndex() + rows); }

int CDropWnd::RowAt(CPoint point)
{
    ClientToScreen(&point);
    m_list.ScreenToClient(&point);
    CRect client;
    m_list.GetClientRect(&client);
    if (!client.PtInRect(point))
        return -1;
    BOOL outside = FALSE;
    // ItemFromPoint answers with the nearest row even for a point below the last one; outside
    // tells the two apart.
    const int row = static_cast<int>(m_list.ItemFromPoint(point, outside));
    return outside ? -1 : row;
}

LRESULT CDropWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kTakeCapture) {
        ::SetCapture(wParam ? reinterpret_cast<HWND>(wParam) : m_hWnd);
        return 0;
    }
    if (msg == kReleaseCapture) {
        ::SetCapture(m_hWnd);
        return 0;
    }
    // A click must not activate the popup and take the activation from the combo's window.
    if (msg == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return CWnd::WindowProc(msg, wParam, lParam);
}

BOOL CDropWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CDropWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (CDC* dc = CDC::FromHandle(hdc)) {
        CRect client;
        GetClientRect(&client);
        dc->Draw3dRect(&client, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    }
    ::EndPaint(m_hWnd, &ps);
}

void CDropWnd::OnMouseMove(UINT, CPoint point)
{
    const int row = RowAt(point);
    // The marked row follows the pointer; off the list, the last one stays marked.
    if (row >= 0 && row != m_list.GetCurSel())
        m_list.SetCurSel(row);
}

void CDropWnd::OnLButtonDown(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        // Anywhere else, the field too: the press ends here.
        m_combo.PostMessage(CAdvComboBox::kCloseMessage);
        return;
    }
    if (m_scroll.m_hWnd) {
        CPoint inBar = point;
        MapWindowPoints(&m_scroll, &inBar, 1);
        CRect bar;
        m_scroll.GetClientRect(&bar);
        if (bar.PtInRect(inBar)) {
            m_scroll.Press(inBar);
            return;
        }
    }
    const int row = RowAt(point);
    // A choice needs both press and release on the list, so a release after a press elsewhere
    // chooses nothing.
    m_pressInList = row >= 0;
    if (row >= 0)
        m_list.SetCurSel(row);
}

void CDropWnd::OnLButtonUp(UINT, CPoint point)
{
    // The bar does not see this release while the capture is here, and would go on showing its
    // arrow pressed.
    if (m_scroll.m_hWnd)
        m_scroll.SendMessage(WM_LBUTTONUP);
    if (!m_pressInList)
        return;
    m_pressInList = false;
    const int row = RowAt(point);
    if (row >= 0)
        m_combo.PostMessage(CAdvComboBox::kChooseMessage, static_cast<WPARAM>(row));
}

BOOL CDropWnd::OnMouseWheel(UINT, short delta, CPoint)
{
    m_wheel += delta;
    // Fine wheels send parts of a notch, so the remainder is kept: three deltas of 50 make 150,
    // one step with 30 left over. A positive step scrolls three rows up.
    const int steps = m_wheel / WHEEL_DELTA;
    m_wheel -= steps * WHEEL_DELTA;
    if (steps)
        ScrollRows(-3 * steps);
    return TRUE;
}

void CDropWnd::OnActivateApp(BOOL active, DWORD)
{
    // Being topmost, the popup would otherwise stay above the application the user switched to.
    if (!active)
        m_combo.PostMessage(CAdvComboBox::kCloseMessage);
}
