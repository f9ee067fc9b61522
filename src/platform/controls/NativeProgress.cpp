/*
 * Draws a progress bar and answers the PBM_ messages that move it. Each message that changes the
 * position ends in MoveTo, which clamps it into the range and asks for a repaint; Paint later
 * turns position and range into a filled length in pixels. Range, step and colours are plain
 * members that messages store, and drawing happens only on WM_PAINT.
 */
#include "platform/controls/NativeProgress.h"

#include <algorithm>

#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

void NativeProgress::Register() { RegisterControlClass<NativeProgress>(PROGRESS_CLASS, CS_GLOBALCLASS, IDC_ARROW); }

NativeProgress::NativeProgress(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

int NativeProgress::MoveTo(int pos)
{
    const int old = m_pos;
    // The limits may be set in reverse order, and std::clamp needs its lower bound first, hence
    // min and max.
    m_pos = std::clamp(pos, std::min(m_low, m_high), std::max(m_low, m_high));
    if (m_pos != old)
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
    return old;
}

void NativeProgress::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    if (CDC* dc = CDC::FromHandle(hdc)) {
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        const int w = client.right - client.left, h = client.bottom - client.top;
        dc->FillSolidRect(&client, m_background == CLR_DEFAULT ? GetSysColor(COLOR_3DFACE) : m_background);
        const COLORREF bar = m_bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : m_bar;
        const bool vertical = (Style() & PBS_VERTICAL) != 0;
        // Widened before subtracting, since a range from -2000000000 to 2000000000 spans more than
        // an int holds.
        const long long span = static_cast<long long>(m_high) - m_low;
        const int length = vertical ? h : w;
        // Position 40 in 0 to 100 on a 200 px bar gives 80 px. An empty or reversed range has no
        // positive span and shows no bar.
        const int done = span > 0 ? static_cast<int>((static_cast<long long>(m_pos) - m_low) * length / span) : 0;
        // Blocks are two thirds of the bar's thickness long, 2 px apart.
        const int block = (Style() & PBS_SMOOTH) ? length : std::max(2, (vertical ? w : h) * 2 / 3);
        // A 15 px thick bar has 10 px blocks starting at 0, 12 and 24; with 30 px done the third
        // is cut at 30. Under PBS_SMOOTH one block covers the full length.
        for (int at = 0; at < done; at += block + 2) {
            const int end = std::min(done, at + block);
            if (vertical)
                dc->FillSolidRect(0, h - end, w, end - at, bar);
            else
                dc->FillSolidRect(at, 0, end - at, h, bar);
        }
    }
    if (!Dead())
        ::EndPaint(m_hwnd, &ps);
}

LRESULT NativeProgress::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        const int oldLow = m_low, oldHigh = m_high;
        if (msg == PBM_SETRANGE) {
            m_low = static_cast<int>(LOWORD(lParam));
            m_high = static_cast<int>(HIWORD(lParam));
        } else {
            m_low = static_cast<int>(wParam);
            m_high = static_cast<int>(lParam);
        }
        // Pulls the old position into the new range. The repaint that follows is unconditional
        // because an unchanged position now fills a different share.
        MoveTo(m_pos);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return MAKELONG(static_cast<WORD>(oldLow), static_cast<WORD>(oldHigh));
    }
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = m_low;
            range->iHigh = m_high;
        }
        return wParam ? m_low : m_high;
    }
    case PBM_SETPOS:
        return MoveTo(static_cast<int>(wParam));
    case PBM_GETPOS:
        return m_pos;
    case PBM_DELTAPOS:
        return MoveTo(m_pos + static_cast<int>(wParam));
    case PBM_SETSTEP: {
        const int old = m_step;
        m_step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        // Past the end the bar starts over from the beginning.
        const long long span = static_cast<long long>(m_high) - m_low;
        // For 0 to 100 and step 10, 95 goes to 105 and wraps to 5, while 90 lands on 100 and stays
        // there. Adding span before the second remainder serves backward steps: 5 with step -10
        // gives -5, then 95.
        long long next = static_cast<long long>(m_pos) + m_step;
        if (span > 0 && (next > m_high || next < m_low))
            next = m_low + (((next - m_low) % span) + span) % span;
        return MoveTo(static_cast<int>(next));
    }
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
        COLORREF& colour = msg == PBM_SETBARCOLOR ? m_bar : m_background;
        const COLORREF old = colour;
        colour = static_cast<COLORREF>(lParam);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return static_cast<LRESULT>(old);
    }
    case WM_STYLECHANGED:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
