/*
 * Draws both arrows of an up-down control and keeps its steps inside the range. The limit field
 * ties the parts together: UpdateLimit sets it from the current position, OnChildNotify sets it
 * from the position a step is about to reach, and BandOf combines it with the enabled state and
 * the hovered arrow to choose a picture. WindowProc tracks the pointer and sends painting to
 * Paint, which builds the whole control off screen.
 */
#include "controls/CLBSpinButtonCtrl.h"

#include <algorithm>

#include "platform/core/WinApi.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/sys/SystemMetrics.h"

int CLBSpinButtonCtrl::LimitOf(int pos, int minimum, int maximum)
{
    // Tested first, because in a range of one value the position would otherwise count as being at
    // the maximum. In a range of 0 to 10, position 10 gives AtMaximum, 0 gives AtMinimum and 5
    // gives Free.
    if (minimum == maximum)
        return Fixed;
    if (pos >= maximum)
        return AtMaximum;
    if (pos <= minimum)
        return AtMinimum;
    return Free;
}

// Needed after code changes the position or range, since such changes send no UDN_DELTAPOS and so
// do not reach OnChildNotify.
void CLBSpinButtonCtrl::UpdateLimit()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    int lo = 0, hi = 0;
    GetRange32(lo, hi);
    const int state = LimitOf(GetPos32(), lo, hi);
    if (state != limit) {
        limit = state;
        Invalidate(FALSE);
    }
}

int CLBSpinButtonCtrl::BandOf(int part) const
{
    // Only the arrow that points past the limit is blocked: at the maximum the up arrow shows the
    // limit band while the down arrow stays usable.
    const bool blocked = !IsWindowEnabled() || limit == Fixed || (part == 1 && limit == AtMaximum) ||
                         (part == 2 && limit == AtMinimum);
    if (blocked)
        return LimitBand;
    return hoverPart == part ? HoverBand : NormalBand;
}

int CLBSpinButtonCtrl::PartAt(POINT client) const
{
    CRect r;
    GetClientRect(&r);
    if (!r.PtInRect(client))
        return 0;
    // Splits at the same row as Paint, so the arrow drawn under the pointer is the one that
    // reacts. At a height of 21 the up arrow has 10 rows and the down arrow 11.
    return client.y < r.Height() / 2 ? 1 : 2;
}

void CLBSpinButtonCtrl::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CDC* target = CDC::FromHandle(hdc);
    // EndPaint must match BeginPaint on this path as well.
    if (!target) {
        ::EndPaint(m_hWnd, &ps);
        return;
    }
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (!client.IsRectEmpty() && memory.CreateCompatibleDC(nullptr) &&
        bitmap.CreateCompatibleBitmap(target, client.Width(), client.Height())) {
        CBitmap* old = memory.SelectObject(&bitmap);
        memory.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        const int half = client.Height() / 2;
        const CRect halves[2] = {CRect(0, 0, client.Width(), half), CRect(0, half, client.Width(), client.Height())};
        CxImage* strips[2] = {&upImage, &downImage};
        for (int i = 0; i < 2; ++i) {
            const int band = BandOf(i + 1);
            CxImage& strip = *strips[i];
            CRect box = halves[i];
            // A strip 64 high has bands of 16 rows, so HoverBand is rows 32 to 48. Strips under 4
            // rows give a height of 0 and use the system look.
            const int bandHeight = static_cast<int>(strip.GetHeight()) / 4;
            CxImage piece;
            if (strip.IsValid() && bandHeight > 0 &&
                strip.Crop(RECT{0, band * bandHeight, static_cast<LONG>(strip.GetWidth()), (band + 1) * bandHeight},
                           &piece)) {
                piece.Draw(memory.GetSafeHdc(), box);
                continue;
            }
            UINT state = (i == 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
            if (band == LimitBand)
                state |= DFCS_INACTIVE;
            else if (band == HoverBand)
                state |= DFCS_HOT;
            memory.DrawFrameControl(&box, DFC_SCROLL, state);
        }
        target->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        // The bitmap must be out of the context before both are destroyed at the end of the
        // function.
        memory.SelectObject(old);
    }
    ::EndPaint(m_hWnd, &ps);
}

BOOL CLBSpinButtonCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_NOTIFY && lParam) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == UDN_DELTAPOS) {
            auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
            int lo = 0, hi = 0;
            GetRange32(lo, hi);
            // Added in 64 bits so that a position near the end of the int range cannot overflow
            // before it is clamped.
            const long long wanted = static_cast<long long>(nm->iPos) + nm->iDelta;
            // The bounds are sorted because clamp requires low <= high, while an up-down range may
            // run backwards. With range 0 to 10, position 9 and a step of 5, the target is 10 and
            // the step is cut to 1.
            const int target = static_cast<int>(std::clamp<long long>(wanted, std::min(lo, hi), std::max(lo, hi)));
            // An arrow that cannot move refuses the move.
            const bool refused = target == nm->iPos;
            if (!refused)
                nm->iDelta = target - nm->iPos;
            // A nonzero result tells the control to leave its position unchanged.
            if (result)
                *result = refused ? 1 : 0;
            // The control has not moved yet during this notification, so the limit comes from the
            // target and not from GetPos32.
            limit = LimitOf(refused ? nm->iPos : target, lo, hi);
            Invalidate(FALSE);
            return TRUE;
        }
    }
    return CSpinButtonCtrl::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CLBSpinButtonCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Paint covers the whole client area, so nothing is erased beforehand.
        return 1;
    case WM_MOUSEMOVE: {
        const int part = PartAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Leave tracking works once per request; WM_MOUSELEAVE clears the flag so that the next
        // move asks again.
        if (!m_tracking) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = m_hWnd;
            m_tracking = ::TrackMouseEvent(&track) != FALSE;
        }
        if (part != hoverPart) {
            hoverPart = part;
            Invalidate(FALSE);
        }
        break;
    }
    case WM_MOUSELEAVE:
        m_tracking = false;
        if (hoverPart) {
            hoverPart = 0;
            Invalidate(FALSE);
        }
        break;
    case WM_ENABLE:
        // BandOf depends on the enabled state, so both arrows must be redrawn.
        Invalidate(FALSE);
        break;
    default: break;
    }
    return CSpinButtonCtrl::WindowProc(msg, wParam, lParam);
}
