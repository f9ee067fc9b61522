/*
 * Lays out and paints a status bar made of parts. SB_SETPARTS must come first, as it creates the
 * parts that SetText fills and SB_GETRECT measures. Only right edges are stored; PartRect works
 * out each rectangle from the current client size, and both Paint and SB_GETRECT use it, so
 * drawing and reported geometry agree.
 */
#include "platform/controls/NativeStatusBar.h"

#include <algorithm>

#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

namespace {
// A longer list is refused as a whole, before the existing parts are touched.
constexpr size_t kMaxParts = 256;
}  // namespace

void NativeStatusBar::Register()
{
    RegisterControlClass<NativeStatusBar>(STATUSCLASSNAME, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW);
}

NativeStatusBar::NativeStatusBar(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

// Fails for an index SB_SETPARTS hasn't created. Of the type only the two border bits are kept;
// other bits are dropped.
bool NativeStatusBar::SetText(int part, const std::string& text, UINT type)
{
    if (part < 0 || static_cast<size_t>(part) >= m_parts.size())
        return false;
    m_parts[static_cast<size_t>(part)].text = text;
    m_parts[static_cast<size_t>(part)].type = type & (SBT_NOBORDERS | SBT_POPOUT);
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    return true;
}

RECT NativeStatusBar::PartRect(size_t i) const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    // A negative right edge stands for the client's right edge. With edges 100, 200 and -1 in a
    // 300 px client the parts cover 0 to 100, 102 to 200 and 202 to 300.
    auto rightOf = [&](size_t k) { return m_parts[k].right < 0 ? client.right : m_parts[k].right; };
    const int left = i == 0 ? 0 : rightOf(i - 1) + kGap;
    // An edge left of the part's own start yields an empty rectangle instead of an inverted one.
    return RECT{left, kTop, std::max(left, static_cast<int>(rightOf(i))), client.bottom};
}

void NativeStatusBar::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    if (CDC* dc = CDC::FromHandle(hdc)) {
        // The window paints the background; without an answer the face colour does.
        if (!::SendMessage(m_hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) && !Dead()) {
            RECT client;
            ::GetClientRect(m_hwnd, &client);
            dc->FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
        }
        // The erase message may have run code that ended this control, so this check precedes any
        // further use of its members.
        if (Dead())
            return;
        const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT), dark = GetSysColor(COLOR_3DSHADOW);
        CFont* old = dc->SelectObject(Font());
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        for (size_t i = 0; i < m_parts.size(); ++i) {
            CRect r(PartRect(i));
            if (!(m_parts[i].type & SBT_NOBORDERS)) {
                if (m_parts[i].type & SBT_POPOUT)
                    dc->Draw3dRect(&r, light, dark);
                else
                    dc->Draw3dRect(&r, dark, light);
            }
            if (!m_parts[i].text.empty()) {
                CRect inner = r;
                // Keeps the text clear of the one pixel frame; parts without borders get the same
                // inset, so their text lines up with the others.
                inner.DeflateRect(3, 1);
                dc->DrawText(m_parts[i].text.c_str(), static_cast<int>(m_parts[i].text.size()), &inner,
                             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            }
        }
        if (Style() & SBARS_SIZEGRIP) {
            RECT client;
            ::GetClientRect(m_hwnd, &client);
            // Three diagonal strokes in the lower right corner.
            for (int k = 0; k < 3; ++k)
                for (int d = 0; d < 4 * (k + 1); ++d) {
                    // Each stroke runs from the right edge down and to the left. The first has 4
                    // pixels, from 4 px above the bottom at the rightmost column to the bottom row
                    // 3 px further left; the next have 8 and 12.
                    const int x = client.right - 1 - d, y = client.bottom - 4 * (k + 1) + d;
                    dc->FillSolidRect(x, y, 1, 1, dark);
                }
        }
        dc->SetBkMode(oldMode);
        dc->SelectObject(old);
    }
    if (!Dead())
        ::EndPaint(m_hwnd, &ps);
}

LRESULT NativeStatusBar::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case SB_SETPARTS: {
        const auto* rights = reinterpret_cast<const int*>(lParam);
        const size_t count = static_cast<size_t>(wParam);
        if (!rights || count == 0 || count > kMaxParts)
            return FALSE;
        // Parts that remain keep their text and type; new ones start empty, and surplus ones at
        // the end are lost with their text.
        m_parts.resize(count);
        for (size_t i = 0; i < count; ++i)
            m_parts[i].right = rights[i];
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    }
    case SB_GETPARTS: {
        // Copies no more edges than the caller has room for, yet returns the full count, so a call
        // with a null pointer can ask for the number first.
        if (auto* rights = reinterpret_cast<int*>(lParam))
            for (size_t i = 0; i < m_parts.size() && i < static_cast<size_t>(wParam); ++i)
                rights[i] = m_parts[i].right;
        return static_cast<LRESULT>(m_parts.size());
    }
    case SB_GETRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out || wParam >= m_parts.size())
            return FALSE;
        *out = PartRect(wParam);
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        // Only stored for MinHeight(); the window isn't resized here.
        m_minHeight = static_cast<int>(wParam);
        return 0;
    // Parts that reach to the client's right edge, and the grip, move with the size, so the whole
    // bar is repainted.
    case WM_SIZE:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
