/*
 * Turns mouse and key input into a position within a range and reports it to the parent as
 * WM_HSCROLL or WM_VSCROLL. PixelOf and ValueAt convert between values and pixels along the
 * channel; drawing, hit testing and dragging all rest on them. User input goes through MoveTo,
 * which stores the position, and then Notify, so the parent can already read the new value.
 * Positions set by message change the same state but send nothing. A drag or a page press lasts
 * from button down to release or loss of capture.
 */
#include "platform/controls/NativeTrackbar.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/WinInput.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

namespace {
constexpr int kMinTicSpacing = 8;  // at most one tick per 8 px
}  // namespace

void NativeTrackbar::Register()
{
    RegisterControlClass<NativeTrackbar>(TRACKBAR_CLASS, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW);
}

NativeTrackbar::NativeTrackbar(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

// Length in the direction the thumb travels; Across is the other one. With these two the geometry
// is worked out once, as if horizontal, and the rectangles are swapped for a vertical bar.
int NativeTrackbar::Along() const
{
    RECT r;
    ::GetClientRect(m_hwnd, &r);
    return Vertical() ? r.bottom - r.top : r.right - r.left;
}

int NativeTrackbar::Across() const
{
    RECT r;
    ::GetClientRect(m_hwnd, &r);
    return Vertical() ? r.right - r.left : r.bottom - r.top;
}

// Sorts the ends first, because std::clamp needs low <= high and the two ends can be set one at a
// time, in either order.
int NativeTrackbar::Clamp(int v) const { return std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max)); }

// Centre of the thumb for a value, measured from the client's edge. On a channel of 200 px with a
// range of 0 to 100, value 25 lies 50 px past the inset. The 64-bit span keeps a range over the
// whole of int from overflowing; an empty or reversed one gives the channel's start.
int NativeTrackbar::PixelOf(int v) const
{
    const int64_t span = static_cast<int64_t>(m_max) - m_min;
    if (span <= 0)
        return kChannelInset;
    return kChannelInset + static_cast<int>(static_cast<double>(static_cast<int64_t>(v) - m_min) *
                                            (Along() - 2 * kChannelInset) / static_cast<double>(span));
}

// The reverse of PixelOf, rounded to the nearest value: 51 px into a 200 px channel with a range
// of 0 to 10 is 2.55, so 3. A pixel beyond either end gives that end, which a drag outside the
// window relies on.
int NativeTrackbar::ValueAt(int pixel) const
{
    const int64_t span = static_cast<int64_t>(m_max) - m_min;
    const int length = Along() - 2 * kChannelInset;
    if (span <= 0 || length <= 0)
        return m_min;
    const double f = std::clamp(static_cast<double>(pixel - kChannelInset) / length, 0.0, 1.0);
    return Clamp(static_cast<int>(m_min + static_cast<int64_t>(f * static_cast<double>(span) + 0.5)));
}

RECT NativeTrackbar::ChannelRect() const
{
    const int top = (Across() - kChannelThickness) / 2;
    const RECT along{kChannelInset, top, Along() - kChannelInset, top + kChannelThickness};
    return Vertical() ? RECT{along.top, along.left, along.bottom, along.right} : along;
}

RECT NativeTrackbar::ThumbRect() const
{
    const int left = PixelOf(m_pos) - kThumbLength / 2;
    const int top = (Across() - kThumbBreadth) / 2;
    return Vertical() ? RECT{top, left, top + kThumbBreadth, left + kThumbLength}
                      : RECT{left, top, left + kThumbLength, top + kThumbBreadth};
}

// Stores the clamped position and repaints if it changed, which the result tells. The parent is
// not told; that is left to the caller.
bool NativeTrackbar::MoveTo(int pos)
{
    pos = Clamp(pos);
    if (pos == m_pos)
        return false;
    m_pos = pos;
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    return true;
}

// Returns false if the control was destroyed while the parent handled the message; the caller must
// then touch no member. Without a parent there is nothing to send, and the result is true.
bool NativeTrackbar::Notify(int code)
{
    HWND parent = Parent();
    if (!parent)
        return true;
    WPARAM wParam = static_cast<WPARAM>(code);
    // The position has 16 bits here, so 70000 arrives as 4464. TBM_GETPOS returns it in full.
    if (code == TB_THUMBTRACK || code == TB_THUMBPOSITION)
        wParam = MAKEWPARAM(code, static_cast<WORD>(m_pos));
    ::SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(m_hwnd));
    return !Dead();
}

void NativeTrackbar::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    if (CDC* dc = CDC::FromHandle(hdc)) {
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        dc->FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
        const RECT channel = ChannelRect();
        dc->FillSolidRect(&channel, GetSysColor(COLOR_WINDOW));
        dc->Draw3dRect(&channel, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        const bool vertical = Vertical();
        if ((Style() & TBS_ENABLESELRANGE) && m_selEnd > m_selStart) {
            // The selection is stored as given and held to the range here, so it may be set before
            // the range is.
            const int a = PixelOf(Clamp(m_selStart)), b = PixelOf(Clamp(m_selEnd));
            RECT sel = vertical ? RECT{channel.left + 1, a, channel.right - 1, b}
                                : RECT{a, channel.top + 1, b, channel.bottom - 1};
            dc->FillSolidRect(&sel, GetSysColor(COLOR_HIGHLIGHT));
        }
        if ((Style() & TBS_AUTOTICKS) && m_ticFreq > 0 && m_max > m_min) {
            const int64_t span = static_cast<int64_t>(m_max) - m_min;
            const int length = std::max(1, Along() - 2 * kChannelInset);
            // Thin out the ticks so that they stay at least 8 px apart.
            int64_t step = m_ticFreq;
            // Range 0 to 100 on 200 px with a frequency of 1: a step of 1 is 2 px, so it doubles
            // to 2 and then 4, which gives 8 px.
            while (step < span && step * length / span < kMinTicSpacing)
                step *= 2;
            // One pixel past the thumb's far edge, so that the thumb doesn't cover the ticks.
            const int across = (Across() + kThumbBreadth) / 2 + 1;
            // Counted from the minimum, so the maximum gets a tick only if the step lands on it.
            // The 64-bit counter can pass the largest int without wrapping.
            for (int64_t v = m_min; v <= m_max; v += step) {
                const int at = PixelOf(static_cast<int>(v));
                if (vertical)
                    dc->FillSolidRect(across, at, 3, 1, GetSysColor(COLOR_BTNTEXT));
                else
                    dc->FillSolidRect(at, across, 1, 3, GetSysColor(COLOR_BTNTEXT));
            }
        }
        const RECT thumb = ThumbRect();
        dc->FillSolidRect(&thumb, GetSysColor(COLOR_3DFACE));
        dc->Draw3dRect(&thumb, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    }
    if (!Dead())
        ::EndPaint(m_hwnd, &ps);
}

// A press on the thumb starts a drag; one elsewhere moves a single page and waits for the release.
void NativeTrackbar::OnButtonDown(POINT p)
{
    if (Enabled() && !Focused())
        ::SetFocus(m_hwnd);
    // SetFocus runs focus handlers before it returns, and one of them may destroy the control.
    if (Dead())
        return;
    const RECT thumb = ThumbRect();
    const int at = Vertical() ? p.y : p.x;
    if (p.x >= thumb.left && p.x < thumb.right && p.y >= thumb.top && p.y < thumb.bottom) {
        m_dragging = true;
        ::SetCapture(m_hwnd);
        return;
    }
    // Beside the thumb: a page towards the press.
    const bool before = at < PixelOf(m_pos);
    m_paging = true;
    ::SetCapture(m_hwnd);
    // Moved before the notification, so the parent sees the new position when it asks.
    MoveTo(before ? m_pos - m_page : m_pos + m_page);
    Notify(before ? TB_PAGEUP : TB_PAGEDOWN);
}

// Up and left lower the value, down and right raise it, in both orientations. The code is sent
// even if the thumb was already at the end; other keys do nothing.
void NativeTrackbar::OnKey(UINT key)
{
    int code = -1, target = m_pos;
    switch (key) {
    case VK_LEFT:
    case VK_UP: code = TB_LINEUP; target = m_pos - m_line; break;
    case VK_RIGHT:
    case VK_DOWN: code = TB_LINEDOWN; target = m_pos + m_line; break;
    case VK_PRIOR: code = TB_PAGEUP; target = m_pos - m_page; break;
    case VK_NEXT: code = TB_PAGEDOWN; target = m_pos + m_page; break;
    case VK_HOME: code = TB_TOP; target = std::min(m_min, m_max); break;
    case VK_END: code = TB_BOTTOM; target = std::max(m_min, m_max); break;
    default: return;
    }
    MoveTo(target);
    // Set before Notify, after which the control may be gone. It makes the key's release send
    // TB_ENDTRACK.
    m_keyMoved = true;
    Notify(code);
}

LRESULT NativeTrackbar::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        // Makes a dialog hand the arrow keys to the bar instead of moving the focus with them.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging) {
            const int at = Vertical() ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
            // The thumb's centre goes to the pointer, wherever on the thumb the drag began.
            MoveTo(ValueAt(at));
            Notify(TB_THUMBTRACK);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            m_dragging = false;
            ::ReleaseCapture();
            // The parent gets the final position first and then the end of the track. Each step
            // may destroy the control, and the chain stops at the first that does.
            if (Dead() || !Notify(TB_THUMBPOSITION) || !Notify(TB_ENDTRACK))
                return 0;
        } else if (m_paging) {
            m_paging = false;
            ::ReleaseCapture();
            if (Dead() || !Notify(TB_ENDTRACK))
                return 0;
        }
        return 0;
    // Also arrives from our own ReleaseCapture. If another window takes the capture, the drag ends
    // where it is and no TB_ENDTRACK is sent.
    case WM_CAPTURECHANGED:
        m_dragging = false;
        m_paging = false;
        return 0;
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_KEYUP:
        // Auto-repeat sends many key downs but one key up, so a held key gives a row of codes and
        // one TB_ENDTRACK.
        if (m_keyMoved) {
            m_keyMoved = false;
            Notify(TB_ENDTRACK);
        }
        return 0;
    case WM_SIZE:
    case WM_ENABLE:
    case WM_STYLECHANGED:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETPOS:
        return m_pos;
    case TBM_GETRANGEMIN:
        return m_min;
    case TBM_GETRANGEMAX:
        return m_max;
    case TBM_SETPOS:
        // A wParam of 0 stores the position without a repaint, so a caller can make several
        // changes and redraw with the last.
        m_pos = Clamp(static_cast<int>(lParam));
        if (wParam)
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        if (msg == TBM_SETRANGE) {
            // The packed ends are unsigned words, 0 to 65535. A negative or larger end needs
            // TBM_SETRANGEMIN or TBM_SETRANGEMAX, which take a full int.
            m_min = static_cast<int>(LOWORD(lParam));
            m_max = static_cast<int>(HIWORD(lParam));
        } else {
            (msg == TBM_SETRANGEMIN ? m_min : m_max) = static_cast<int>(lParam);
        }
        // Brings the position inside the new range; the parent is not notified of the change.
        m_pos = Clamp(m_pos);
        if (wParam)
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETSEL:
        m_selStart = static_cast<int>(LOWORD(lParam));
        m_selEnd = static_cast<int>(HIWORD(lParam));
        if (wParam)
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETSELSTART:
    case TBM_SETSELEND:
        (msg == TBM_SETSELSTART ? m_selStart : m_selEnd) = static_cast<int>(lParam);
        if (wParam)
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETSELSTART:
        return m_selStart;
    case TBM_GETSELEND:
        return m_selEnd;
    case TBM_CLEARSEL:
        m_selStart = m_selEnd = 0;
        if (wParam)
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETTICFREQ:
        // Zero or less turns the ticks off, as Paint draws them for a positive frequency.
        m_ticFreq = static_cast<int>(wParam);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETPAGESIZE: {
        const int old = m_page;
        m_page = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETPAGESIZE:
        return m_page;
    case TBM_SETLINESIZE: {
        const int old = m_line;
        m_line = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETLINESIZE:
        return m_line;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
        if (auto* out = reinterpret_cast<RECT*>(lParam))
            *out = msg == TBM_GETTHUMBRECT ? ThumbRect() : ChannelRect();
        return 0;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
