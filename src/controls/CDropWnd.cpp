#include "controls/CDropWnd.h"

#include <algorithm>

#include "controls/CAdvComboBox.h"
#include "controls/ZyControl.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

// ---------------------------------------------------------------- list

int CDropListBox::RowsShown() const
{
    CRect client;
    GetClientRect(&client);
    return std::max(1, client.Height() / std::max(1, GetItemHeight()));
}

void CDropListBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = dis ? CDC::FromHandle(dis->hDC) : nullptr;
    const int index = dis ? static_cast<int>(dis->itemID) : -1;
    if (!dc || index < 0 || index >= m_combo.ItemCount())
        return;
    const CAdvComboBox::Item& item = m_combo.items[static_cast<size_t>(index)];
    const CAdvComboBox::Colors& c = m_combo.colors;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    CRect row(dis->rcItem);
    if (!(selected && item.disabled))
        dc->FillSolidRect(&row, selected ? c.listSelected : c.listNormal);
    const COLORREF text = item.disabled ? c.listTextDisabled : selected ? c.listTextHilight : c.listTextEnabled;
    row.left += 2;
    ZyControl::DrawText(*dc, item.text, row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, text, m_combo.font.get());
}

BOOL CDropListBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_CTLCOLORLISTBOX) {
        // Below the last row.
        if (!m_background)
            m_background = ::CreateSolidBrush(m_combo.colors.listBackground);
        if (result)
            *result = reinterpret_cast<LRESULT>(m_background);
        return TRUE;
    }
    if (msg == WM_NCDESTROY && m_background) {
        ::DeleteObject(m_background);
        m_background = nullptr;
    }
    return CListBox::OnChildNotify(msg, wParam, lParam, result);
}

// ---------------------------------------------------------------- scroll bar

BOOL CDropScrollBar::Create(const RECT& rect, CWnd* parent)
{
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, CDropWnd::kScrollId);
}

int CDropScrollBar::ArrowHeight() const
{
    CRect client;
    GetClientRect(&client);
    const int row = m_list.GetItemHeight();
    if (client.Height() < 2 * row)
        return std::max(0, client.Height() / 2 - 1);
    const CxImage& up = m_combo.scrollImages[CAdvComboBox::ScrollUp];
    return up.IsValid() && up.GetHeight() >= 4 ? static_cast<int>(up.GetHeight()) / 4 : row;
}

CRect CDropScrollBar::UpArrow() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(0, 0, client.right, ArrowHeight());
}

CRect CDropScrollBar::DownArrow() const
{
    CRect client;
    GetClientRect(&client);
    int h = ArrowHeight();
    const CxImage& down = m_combo.scrollImages[CAdvComboBox::ScrollDown];
    if (client.Height() >= 2 * m_list.GetItemHeight() && down.IsValid() && down.GetHeight() >= 4)
        h = static_cast<int>(down.GetHeight()) / 4;
    return CRect(0, client.bottom - h, client.right, client.bottom);
}

CRect CDropScrollBar::Track() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(0, UpArrow().bottom, client.right, std::max(UpArrow().bottom, DownArrow().top));
}

CRect CDropScrollBar::Thumb() const
{
    const CRect track = Track();
    const int count = m_list.GetCount();
    const int shown = m_list.RowsShown();
    const int maxTop = std::max(0, count - shown);
    if (count <= 0 || maxTop == 0)
        return track;
    const int h = std::clamp(track.Height() * shown / count, std::min(8, track.Height()), track.Height());
    const int y = track.top + (track.Height() - h) * m_list.GetTopIndex() / maxTop;
    return CRect(track.left, y, track.right, y + h);
}

void CDropScrollBar::ScrollTo(int top)
{
    if (auto* drop = dynamic_cast<CDropWnd*>(GetParent()))
        drop->SetTop(top);
}

void CDropScrollBar::Press(CPoint point)
{
    const int top = m_list.GetTopIndex();
    const int page = m_list.RowsShown();
    if (UpArrow().PtInRect(point)) {
        m_pressed = 1;
        ScrollTo(top - 1);
    } else if (DownArrow().PtInRect(point)) {
        m_pressed = 2;
        ScrollTo(top + 1);
    } else {
        const CRect thumb = Thumb();
        if (point.y < thumb.top) {
            ScrollTo(top - page);
        } else if (point.y >= thumb.bottom) {
            ScrollTo(top + page);
        } else {
            m_dragging = true;
            m_dragOffset = point.y - thumb.top;
            if (CWnd* drop = GetParent())
                drop->SendMessage(CDropWnd::kTakeCapture, reinterpret_cast<WPARAM>(m_hWnd));
        }
    }
    Invalidate(FALSE);
}

void CDropScrollBar::OnLButtonDown(UINT, CPoint point) { Press(point); }

void CDropScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    const CRect track = Track();
    const CRect thumb = Thumb();
    const int maxTop = std::max(0, m_list.GetCount() - m_list.RowsShown());
    const int room = track.Height() - thumb.Height();
    if (room <= 0 || maxTop == 0)
        return;
    const int y = point.y - m_dragOffset - track.top;
    ScrollTo((y * maxTop + room / 2) / room);
}

void CDropScrollBar::OnLButtonUp(UINT, CPoint)
{
    m_pressed = 0;
    if (m_dragging) {
        m_dragging = false;
        if (CWnd* drop = GetParent())
            drop->SendMessage(CDropWnd::kReleaseCapture);
    }
    Invalidate(FALSE);
}

BOOL CDropScrollBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CDropScrollBar::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc) {
        ::EndPaint(m_hWnd, &ps);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const CxImage* pictures = m_combo.scrollImages;
    if (pictures[CAdvComboBox::ScrollBackground].IsValid())
        const_cast<CxImage&>(pictures[CAdvComboBox::ScrollBackground]).Draw(hdc, client);
    else
        dc->FillSolidRect(&client, RGB(255, 255, 255));

    const int top = m_list.GetTopIndex();
    const int maxTop = std::max(0, m_list.GetCount() - m_list.RowsShown());
    struct Arrow {
        CRect rect;
        CAdvComboBox::ScrollPicture picture;
        UINT system;
        bool pressed, disabled;
    } arrows[] = {
        {UpArrow(), CAdvComboBox::ScrollUp, DFCS_SCROLLUP, m_pressed == 1, top <= 0},
        {DownArrow(), CAdvComboBox::ScrollDown, DFCS_SCROLLDOWN, m_pressed == 2, top >= maxTop},
    };
    for (Arrow& a : arrows) {
        if (a.rect.IsRectEmpty())
            continue;
        CxImage& strip = m_combo.scrollImages[a.picture];
        const int band = a.disabled ? 3 : a.pressed ? 2 : 1;
        const int h = static_cast<int>(strip.GetHeight()) / 4;
        CxImage piece;
        if (strip.IsValid() && h > 0 &&
            strip.Crop(RECT{0, band * h, static_cast<LONG>(strip.GetWidth()), (band + 1) * h}, &piece)) {
            piece.Draw(hdc, a.rect);
        } else {
            dc->DrawFrameControl(&a.rect, DFC_SCROLL,
                                 a.system | (a.pressed ? DFCS_PUSHED : 0) | (a.disabled ? DFCS_INACTIVE : 0));
        }
    }
    CRect thumb = Thumb();
    if (!thumb.IsRectEmpty()) {
        CxImage& track = m_combo.scrollImages[CAdvComboBox::ScrollTrack];
        if (track.IsValid())
            track.Draw(hdc, thumb);
        else
            dc->DrawEdge(&thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    ::EndPaint(m_hWnd, &ps);
}

// ---------------------------------------------------------------- drop-down

CDropWnd::CDropWnd(CAdvComboBox& combo) : m_combo(combo), m_list(combo), m_scroll(combo, m_list) {}

CDropWnd::~CDropWnd()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

bool CDropWnd::Open(const CRect& rect, bool scrollBar)
{
    static LPCTSTR className = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, className, "", WS_POPUP, rect, nullptr,
                        0))
        return false;
    m_hasScrollBar = scrollBar;
    const int bar = scrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    CRect inner(1, 1, std::max(1, rect.Width() - 1), std::max(1, rect.Height() - 1));
    CRect listRect(inner.left, inner.top, std::max(inner.left, inner.right - bar), inner.bottom);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, listRect, this, kListId))
        return false;
    if (m_combo.font)
        m_list.SetFont(m_combo.font.get(), FALSE);
    m_list.SetItemHeight(0, static_cast<UINT>(m_combo.RowHeight()));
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
    m_pressInList = row >= 0;
    if (row >= 0)
        m_list.SetCurSel(row);
}

void CDropWnd::OnLButtonUp(UINT, CPoint point)
{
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
    const int steps = m_wheel / WHEEL_DELTA;
    m_wheel -= steps * WHEEL_DELTA;
    if (steps)
        ScrollRows(-3 * steps);
    return TRUE;
}

void CDropWnd::OnActivateApp(BOOL active, DWORD)
{
    if (!active)
        m_combo.PostMessage(CAdvComboBox::kCloseMessage);
}
