/*
 * Colours a native edit by answering the colour messages that its parent reflects back to it.
 * OnChildNotify sets the text colour and returns a brush from PaintBrush, which is either the
 * plain background brush or a pattern brush built from the skin image at the size of the client
 * area. PlaceText moves the text rectangle to suit the image, and WindowProc repeats that after a
 * resize and adds the frame after native non-client painting.
 */
#include "controls/CReadOnlyEdit.h"

#include <algorithm>

#include "platform/core/WinApi.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

CReadOnlyEdit::CReadOnlyEdit() { m_background.CreateSolidBrush(backgroundColor); }

CReadOnlyEdit::~CReadOnlyEdit() = default;

void CReadOnlyEdit::SetBackgroundColor(COLORREF colour)
{
    // The colour and its brush change together, but nothing is invalidated here; the new colour
    // shows at the next repaint.
    backgroundColor = colour;
    m_background.DeleteObject();
    m_background.CreateSolidBrush(colour);
}

void CReadOnlyEdit::Repaint()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    // The frame is painted with the rest, on WM_NCPAINT.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CReadOnlyEdit::PlaceText()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    if (!image.IsValid()) {
        // A picture that went (a skin without it) gives the native layout back.
        if (m_placed)
            SendMessage(EM_SETRECTNP, 0, 0);
        m_placed = false;
        return;
    }
    CRect client;
    GetClientRect(&client);
    const DWORD margins = GetMargins();
    // The fallback line height, used when no device context or text metrics can be had.
    int lineHeight = 13;
    if (CDC* dc = GetDC()) {
        CFont* old = font ? dc->SelectObject(font.get()) : nullptr;
        TEXTMETRIC tm;
        if (dc->GetTextMetrics(&tm) && tm.tmHeight > 0)
            lineHeight = tm.tmHeight;
        if (old)
            dc->SelectObject(old);
        ReleaseDC(dc);
    }
    const int below = std::max(0, topMargin);
    CRect area(client.left + LOWORD(margins), client.top + below, client.right - HIWORD(margins), client.bottom);
    // Half of the spare height goes above the line. With a client 40 high, a line of 16 and a top
    // margin of 4, the top becomes 4 + (36 - 16) / 2 = 14, against 12 without the margin.
    area.top += std::max(0, (area.Height() - lineHeight) / 2);
    // Wide margins or a tiny client could turn the rectangle inside out, so it collapses to empty
    // instead.
    area.right = std::max(area.left, area.right);
    area.bottom = std::max(area.top, area.bottom);
    SetRectNP(&area);
    m_placed = true;
}

CDC* CReadOnlyEdit::BackgroundSource(POINT&) { return nullptr; }

HBRUSH CReadOnlyEdit::PaintBrush(HDC hdc)
{
    if (!image.IsValid())
        return m_background;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return m_background;
    CDC memory;
    CBitmap bitmap;
    CDC* target = CDC::FromHandle(hdc);
    if (!memory.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(target, client.Width(), client.Height()))
        return m_background;
    CBitmap* old = memory.SelectObject(&bitmap);
    POINT origin{};
    CDC* under = transparent ? BackgroundSource(origin) : nullptr;
    if (under) {
        // The field's client area sits inside its frame.
        CRect window;
        GetWindowRect(&window);
        CPoint inset(0, 0);
        ClientToScreen(&inset);
        // The origin is that of the whole window, so the distance from window corner to client
        // corner is added; a frame one pixel wide shifts the source by one pixel each way.
        memory.BitBlt(0, 0, client.Width(), client.Height(), under, origin.x + inset.x - window.left,
                      origin.y + inset.y - window.top, SRCCOPY);
    } else {
        memory.FillSolidRect(&client, IsWindowEnabled() ? backgroundColor : GetSysColor(COLOR_BTNFACE));
    }
    image.Draw(memory.GetSafeHdc(), client);
    // The bitmap is destroyed before the memory context, and GDI does not delete a bitmap that is
    // still selected.
    memory.SelectObject(old);
    // The brush is a member because the edit paints with it after this call returns; it lives
    // until the next one replaces it.
    m_imageBrush.DeleteObject();
    if (!m_imageBrush.CreatePatternBrush(&bitmap))
        return m_background;
    return m_imageBrush;
}

void CReadOnlyEdit::DrawFrame()
{
    if (!border || !m_hWnd)
        return;
    if (CDC* dc = GetWindowDC()) {
        CRect window;
        GetWindowRect(&window);
        CRect all(0, 0, window.Width(), window.Height());
        CBrush frame(borderColor);
        dc->FrameRect(&all, &frame);
        ReleaseDC(dc);
    }
}

BOOL CReadOnlyEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        if (CDC* dc = CDC::FromHandle(hdc)) {
            dc->SetTextColor(textColor);
            dc->SetBkMode(TRANSPARENT);
        }
        HBRUSH brush = PaintBrush(hdc);
        if (result)
            *result = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
        // Leaving the field shows its start again.
        SetSel(0, 0);
        Invalidate(TRUE);
        OnFieldKillFocus();
        return FALSE;
    }
    return CEdit::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CReadOnlyEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCPAINT: {
        // The native painting runs first, or it would cover the frame.
        LRESULT r = CEdit::WindowProc(msg, wParam, lParam);
        DrawFrame();
        return r;
    }
    case WM_LBUTTONDOWN:
        capturing = true;
        break;
    case WM_LBUTTONUP:
    // Capture can also be lost without a button release, so both messages end the state.
    case WM_CAPTURECHANGED:
        capturing = false;
        break;
    case WM_SIZE: {
        // The edit handles its new size first, so that PlaceText has the last word on the text
        // rectangle.
        LRESULT r = CEdit::WindowProc(msg, wParam, lParam);
        PlaceText();
        return r;
    }
    default: break;
    }
    return CEdit::WindowProc(msg, wParam, lParam);
}
