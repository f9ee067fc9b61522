/*
 * Paints a static control as text, a filled rectangle, a frame, an etched line or a bitmap, chosen
 * by the type bits of its style. Nothing is cached: Paint reads style, window text and image
 * handle afresh each time, so the message handler only has to store a change and invalidate. The
 * parent is notified of clicks and of enabling or disabling only under SS_NOTIFY, the same style
 * bit that makes the control visible to hit testing.
 */
#include "platform/controls/NativeStatic.h"

#include <string>

#include "platform/gfx/CBackBuffer.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

void NativeStatic::Register() { RegisterControlClass<NativeStatic>(WC_STATIC, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW); }

NativeStatic::NativeStatic(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

void NativeStatic::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    const UINT type = Type();
    const DWORD style = Style();
    // An owner-drawn control leaves the whole area to its owner: neither the colour request nor
    // the background fill below runs for it.
    if (dc && type == SS_OWNERDRAW) {
        OwnerDraw(ODT_STATIC, ODA_DRAWENTIRE, Enabled() ? 0 : ODS_DISABLED, hdc, client);
    } else if (dc) {
        HBRUSH brush = ColourRequest(WM_CTLCOLORSTATIC, *dc);
        // Answering the colour request runs other code, which may have ended this control; from
        // here on its members and window may no longer be used.
        if (Dead())
            return;
        // The background goes down first for the remaining types, so frames, lines, pictures and
        // text lie on top of it.
        if (brush)
            ::FillRect(hdc, &client, brush);
        CRect r(client);
        switch (type) {
        case SS_BLACKRECT: dc->FillSolidRect(&r, GetSysColor(COLOR_WINDOWFRAME)); break;
        case SS_GRAYRECT: dc->FillSolidRect(&r, GetSysColor(COLOR_BACKGROUND)); break;
        case SS_WHITERECT: dc->FillSolidRect(&r, GetSysColor(COLOR_WINDOW)); break;
        case SS_BLACKFRAME: dc->Draw3dRect(&r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)); break;
        case SS_GRAYFRAME: dc->Draw3dRect(&r, GetSysColor(COLOR_BACKGROUND), GetSysColor(COLOR_BACKGROUND)); break;
        case SS_WHITEFRAME: dc->Draw3dRect(&r, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)); break;
        case SS_ETCHEDHORZ: CSystemLook::DrawEdge(*dc, &r, EDGE_ETCHED, BF_TOP); break;
        case SS_ETCHEDVERT: CSystemLook::DrawEdge(*dc, &r, EDGE_ETCHED, BF_LEFT); break;
        case SS_ETCHEDFRAME: CSystemLook::DrawEdge(*dc, &r, EDGE_ETCHED, BF_RECT); break;
        case SS_ICON:
        case SS_ENHMETAFILE: break;  // no icon or metafile pictures here
        case SS_BITMAP: {
            CBitmap* bitmap = m_image ? CBitmap::FromHandle(static_cast<HBITMAP>(m_image)) : nullptr;
            if (!bitmap)
                break;
            // The stored dimension is only a fallback; the real pixel size replaces it whenever
            // GetBitmap succeeds.
            CSize size = bitmap->GetBitmapDimension();
            BITMAP info{};
            if (bitmap->GetBitmap(&info))
                size = CSize(info.bmWidth, info.bmHeight);
            CBackBuffer memory(dc, bitmap);
            if (!memory)
                break;
            int x = 0, y = 0;
            // A 40 px wide bitmap in a 100 px client starts at x = 30. One of 140 px starts at
            // -20, so it is cropped equally on both sides. Without the style it sits at the top
            // left, unscaled.
            if (style & SS_CENTERIMAGE) {
                x = (r.Width() - size.cx) / 2;
                y = (r.Height() - size.cy) / 2;
            }
            dc->BitBlt(x, y, size.cx, size.cy, memory.Dc(), 0, 0, SRCCOPY);
            break;
        }
        default: {
            int length = ::GetWindowTextLength(m_hwnd);
            // One extra character makes room for the terminator; the resize then cuts the string
            // to the count really copied, which drops it again.
            std::string text(static_cast<size_t>(length) + 1, '\0');
            text.resize(static_cast<size_t>(::GetWindowText(m_hwnd, text.data(), length + 1)));
            if (text.empty())
                break;
            UINT format = DT_EXPANDTABS;
            switch (type) {
            case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
            case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
            case SS_SIMPLE:
            case SS_LEFTNOWORDWRAP: format |= DT_LEFT | DT_SINGLELINE; break;
            default: format |= DT_LEFT | DT_WORDBREAK; break;
            }
            // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping is given up here
            // whatever the alignment chose.
            if (style & SS_CENTERIMAGE) {
                format &= ~DT_WORDBREAK;
                format |= DT_VCENTER | DT_SINGLELINE;
            }
            if (style & SS_NOPREFIX)
                format |= DT_NOPREFIX;
            // The ellipsis styles are values of one masked field, not independent bits, so they
            // are compared as a whole.
            switch (style & SS_ELLIPSISMASK) {
            case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
            case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
            case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
            default: break;
            }
            CFont* old = dc->SelectObject(Font());
            if (Enabled())
                dc->DrawText(text.c_str(), static_cast<int>(text.size()), &r, format);
            else
                CSystemLook::DrawGrayText(*dc, text.c_str(), r, format);
            dc->SelectObject(old);
            break;
        }
        }
    }
    if (!Dead())
        ::EndPaint(m_hwnd, &ps);
}

LRESULT NativeStatic::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased because Paint fills it itself; erasing here as well
        // would flicker.
        return 1;
    case WM_NCHITTEST:
        // HTTRANSPARENT passes the pointer on to the window beneath, so a plain label doesn't
        // swallow clicks meant for what it covers.
        if (!(Style() & SS_NOTIFY))
            return HTTRANSPARENT;
        return Default(msg, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        if (Style() & SS_NOTIFY)
            NotifyCommand(STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Style() & SS_NOTIFY)
            NotifyCommand(STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        if (Style() & SS_NOTIFY)
            NotifyCommand(wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_SETTEXT: {
        // The default handling comes first so that the repaint, which reads the window text, finds
        // the new one.
        LRESULT r = Default(msg, wParam, lParam);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return r;
    }
    case WM_STYLECHANGED:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
        HANDLE old = m_image;
        // STM_SETICON carries the handle in wParam, STM_SETIMAGE in lParam. Both share one slot,
        // and the previous handle goes back to the caller, who still has to release it.
        m_image = reinterpret_cast<HANDLE>(msg == STM_SETICON ? wParam : lParam);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(m_image);
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
