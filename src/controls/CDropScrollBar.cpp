/*
 * Draws and works a scroll bar that stores no position: thumb and arrows are computed from the
 * list's top row, row count and visible rows each time. Every scroll goes through ScrollTo to
 * CDropWnd::SetTop, which limits the row and repaints this bar. The drop-down window normally
 * holds the mouse capture and passes presses on to Press; only a thumb drag borrows the capture,
 * and OnLButtonUp hands it back.
 */
#include "controls/CDropScrollBar.h"

#include <algorithm>

#include "controls/CAdvComboBox.h"
#include "controls/CDropListBox.h"
#include "controls/CDropWnd.h"
#include "platform/gfx/CDC.h"

BOOL CDropScrollBar::Create(const RECT& rect, CWnd* parent)
{
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, CDropWnd::kScrollId);
}

int CDropScrollBar::ArrowHeight() const
{
    CRect client;
    GetClientRect(&client);
    const int row = m_list.GetItemHeight();
    // When two rows do not fit, the arrows shrink to leave some track: a bar of 30 with rows of 18
    // gets arrows of 14 and a track of 2.
    if (client.Height() < 2 * row)
        return std::max(0, client.Height() / 2 - 1);
    const CxImage& up = m_combo.scrollImages[CAdvComboBox::ScrollUp];
    // The picture holds four bands one above the other, so an arrow is a quarter of its height: 68
    // gives 17.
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
    // The down picture may differ in height from the up picture. The row test repeats the one in
    // ArrowHeight, so that a low bar keeps its shrunken arrows.
    if (client.Height() >= 2 * m_list.GetItemHeight() && down.IsValid() && down.GetHeight() >= 4)
        h = static_cast<int>(down.GetHeight()) / 4;
    return CRect(0, client.bottom - h, client.right, client.bottom);
}

CRect CDropScrollBar::Track() const
{
    CRect client;
    GetClientRect(&client);
    // The limit keeps the track from getting a negative height when tall arrow pictures overlap.
    return CRect(0, UpArrow().bottom, client.right, std::max(UpArrow().bottom, DownArrow().top));
}

CRect CDropScrollBar::Thumb() const
{
    const CRect track = Track();
    const int count = m_list.GetCount();
    const int shown = m_list.RowsShown();
    const int maxTop = std::max(0, count - shown);
    // With nothing to scroll the thumb fills the track; this also keeps zero out of the divisions
    // below.
    if (count <= 0 || maxTop == 0)
        return track;
    // The thumb takes the visible share of the track, at least 8 pixels unless the track is
    // shorter. A track of 100 with 5 of 20 rows visible gives 25; top row 6 of at most 15 puts it
    // 75 * 6 / 15 = 30 down, and row 15 puts it exactly at the end.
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
    // The targets below may lie outside the list, such as -1 from the first row; SetTop limits
    // them.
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
            // Remembers where on the thumb it was taken, so that it does not jump to the pointer
            // on the first move.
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
    // The reverse of the position in Thumb, rounded to the nearest row: with room 75 and maxTop
    // 15, y 32 gives row 6 and y 33 row 7. A pointer beyond the track gives a row out of range,
    // which SetTop limits.
    ScrollTo((y * maxTop + room / 2) / room);
}

void CDropScrollBar::OnLButtonUp(UINT, CPoint)
{
    m_pressed = 0;
    // CDropWnd also sends a release here for clicks that never touched the bar, so the capture is
    // handed back only after a drag.
    if (m_dragging) {
        m_dragging = false;
        if (CWnd* drop = GetParent())
            drop->SendMessage(CDropWnd::kReleaseCapture);
    }
    Invalidate(FALSE);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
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
        // Band 0 is not used here; 1 is normal, 2 pressed, 3 disabled. Disabled wins, so an arrow
        // pressed at the end of the list shows as disabled.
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
        // This picture is drawn on the thumb; the track itself shows the background.
        CxImage& track = m_combo.scrollImages[CAdvComboBox::ScrollTrack];
        if (track.IsValid())
            track.Draw(hdc, thumb);
        else
            dc->DrawEdge(&thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    ::EndPaint(m_hWnd, &ps);
}
