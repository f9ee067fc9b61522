// The default window procedure: what a window does with a message its own
// procedure leaves alone.

#include <algorithm>
#include <cstring>

#include "platform/core/WinApi.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"
#include "platform/sys/Utf8Fit.h"

using sarvo::core::Window;
using sarvo::core::WindowSystem;

namespace {

WindowSystem& ws() { return WindowSystem::Get(); }

// Counts the reflected messages that reach the default branch of DefWindowProc on this thread.
// ReflectNotification zeroes it before sending and reads it afterwards, so a count above zero
// means the child left the message alone.
thread_local int g_reflectUnhandled = 0;

// Both ends belong to the range, so a reflected WM_PARENTNOTIFY still counts.
bool IsReflected(UINT msg) { return msg >= OCM__BASE && msg <= OCM__BASE + WM_PARENTNOTIFY; }

// Draws the frame from the outside in, in window coordinates. Each ring shrinks r by one pixel so
// that the next style nests inside it: with WS_BORDER and WS_EX_CLIENTEDGE the rings lie 0, 1 and
// 2 pixels from the edge.
void PaintEdges(Window* w)
{
    HDC hdc = GetWindowDC(w->handle);
    CDC* dc = CDC::FromHandle(hdc);
    // The device context is released on this path too, which keeps each GetWindowDC paired with a
    // ReleaseDC.
    if (!dc) {
        ReleaseDC(w->handle, hdc);
        return;
    }
    CRect r(0, 0, w->Width(), w->Height());
    if (w->style & WS_BORDER) {
        dc->Draw3dRect(&r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        r.DeflateRect(1, 1);
    }
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        dc->Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        r.DeflateRect(1, 1);
        dc->Draw3dRect(&r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        r.DeflateRect(1, 1);
    }
    if (w->exStyle & WS_EX_STATICEDGE)
        dc->Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    ReleaseDC(w->handle, hdc);
}

// Opposite edges and corners move along the same axis and so share a cursor. Other codes, such as
// a plain border or a scroll bar, get the arrow.
HCURSOR SizingCursor(int code)
{
    switch (code) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(nullptr, IDC_SIZENESW);
    default: return LoadCursor(nullptr, IDC_ARROW);
    }
}

// Each coordinate keeps its sign in 16 bits, so -5 is packed as 0xFFFB and GET_X_LPARAM reads -5
// again. Only values from -32768 to 32767 survive the trip.
LPARAM PackPoint(LONG x, LONG y) { return MAKELPARAM(static_cast<short>(x), static_cast<short>(y)); }

}  // namespace

namespace sarvo {

// Sends the notification back to the child as OCM__BASE + msg and calls it handled when
// DefWindowProc did not count it. The result is written only in that case, so the caller's own
// value stands otherwise.
bool ReflectNotification(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (!child || !ws().Live(child))
        return false;
    // A handler may reflect another notification while this one runs. Without the saved count, the
    // inner call would wipe what the outer one has counted so far.
    int saved = g_reflectUnhandled;
    g_reflectUnhandled = 0;
    LRESULT r = ::SendMessage(child, OCM__BASE + msg, wParam, lParam);
    bool handled = g_reflectUnhandled == 0;
    g_reflectUnhandled = saved;
    if (handled && result)
        *result = r;
    return handled;
}

}  // namespace sarvo

// Picks an answer by message. For a child, the cursor, activation, wheel and context-menu messages
// go to the parent's procedure through SendMessage, so they climb the parents until one takes
// them. Messages sent from here run handlers before the call returns, and such a handler may
// destroy the window.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = ws().Live(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCHITTEST: {
        // The message carries a screen point, while the client rectangle and scroll bars are
        // measured from the window's corner. The client area is tried first, then the scroll bars,
        // and what remains of the window is border.
        POINT o = w->WindowOriginOnScreen();
        POINT p{GET_X_LPARAM(lParam) - o.x, GET_Y_LPARAM(lParam) - o.y};
        if (!w->ContainsWindowPoint(p))
            return HTNOWHERE;
        RECT c = w->ClientInWindow();
        // Right and bottom are exclusive: with a client area from 0 to 100, x = 99 is inside and x
        // = 100 is not.
        if (p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom)
            return HTCLIENT;
        if (int bar = sarvo::core::ScrollHitCode(w, p))
            return bar;
        return HTBORDER;
    }
    case WM_NCPAINT:
        if (w->Edge() > 0)
            PaintEdges(w);
        sarvo::core::PaintScrollBars(w);
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls ? w->cls->background : nullptr;
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // Zero tells the sender that the background was not erased.
        if (!brush || !dc)
            return 0;
        CRect r(0, 0, w->ClientWidth(), w->ClientHeight());
        // A class background may be a small number instead of a real brush. The value 6 fills with
        // system colour 5; values above COLOR_MAX_INDEX + 1 are taken as brush handles.
        uintptr_t index = IndexFromHandle(brush);
        if (index >= 1 && index <= COLOR_MAX_INDEX + 1)
            dc->FillSolidRect(&r, GetSysColor(static_cast<int>(index - 1)));  // (HBRUSH)(COLOR_x + 1)
        else
            ::FillRect(dc->GetSafeHdc(), &r, brush);
        return 1;
    }
    case WM_PAINT: {
        // The pair runs although nothing is drawn, because in the Win32 model it is what clears
        // the update region; without it the window would be asked to paint again.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        // Null text counts as empty text. The display learns the title only for a top-level window
        // it already shows, hence the onBackend test.
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (w->IsTopLevel() && w->onBackend)
            ws().Display().SetTitle(hwnd, w->text);
        return TRUE;
    }
    case WM_GETTEXT: {
        if (!lParam || wParam == 0)
            return 0;
        char* out = reinterpret_cast<char*>(lParam);
        // wParam is the buffer size with the terminator included, so a buffer of 8 leaves 7 bytes
        // for text. The zero size was turned away above, which keeps the subtraction from
        // wrapping.
        size_t n = sarvo::Utf8FittingLength(w->text, static_cast<size_t>(wParam) - 1);
        std::memcpy(out, w->text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        // The length is in bytes of the stored text, without the terminator.
        return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
        // Only the handle is kept and the previous font is not deleted here, so fonts stay the
        // business of whoever made them.
        w->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of its code: 0xF061 is masked to
        // 0xF060, which is SC_CLOSE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        // Moving and sizing act on the top-level window even when a child got the command.
        // BeginMoveResize does nothing unless the left button is down.
        case SC_MOVE: ws().Input().BeginMoveResize(w->TopLevel(), HTCAPTION); break;
        case SC_SIZE: ws().Input().BeginMoveResize(w->TopLevel(), HTBOTTOMRIGHT); break;
        default: break;
        }
        return 0;
    // Derives WM_MOVE and WM_SIZE from the position change. A window procedure that handles this
    // message without passing it on gets neither of them from here.
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!wp)
            return 0;
        if (!(wp->flags & SWP_NOMOVE)) {
            // WM_MOVE reports the client corner: relative to the parent's client area for a child,
            // on the screen for a top-level window. The edge width is added because rect is the
            // outer rectangle.
            POINT o = w->IsChild() ? POINT{w->rect.left + w->Edge(), w->rect.top + w->Edge()}
                                   : w->ClientOriginOnScreen();
            SendMessage(hwnd, WM_MOVE, 0, PackPoint(o.x, o.y));
        }
        // The WM_MOVE handler may have destroyed the window, so alive is tested first. A frame
        // change sends WM_SIZE even with SWP_NOSIZE, since a different frame can leave a different
        // client area.
        if (w->alive && (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED))) {
            WPARAM type = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
            SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
        }
        return 0;
    }
    case WM_SETCURSOR: {
        // The parent is asked before the child acts, and a nonzero answer ends the matter. This
        // lets a parent override the cursors of its children.
        if (w->IsChild() && SendMessage(w->parent->handle, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // The cast to short restores negative hit codes: 0xFFFE becomes -2, which is HTERROR.
        int code = static_cast<short>(LOWORD(lParam));
        if (code == HTCLIENT) {
            // Asked on behalf of a child: the child's own class cursor decides.
            if (reinterpret_cast<HWND>(wParam) != hwnd)
                return FALSE;
            if (w->cls && w->cls->cursor) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return FALSE;
        }
        if (code == HTERROR || code == HTNOWHERE)
            return FALSE;
        SetCursor(SizingCursor(code));
        return TRUE;
    }
    case WM_MOUSEACTIVATE:
        if (w->IsChild()) {
            // A nonzero answer from the parent wins. A top-level window left to the default
            // answers MA_ACTIVATE, so an unhandled chain activates.
            LRESULT r = SendMessage(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimized, and the focus then stays where it is.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            HWND target = hwnd;
            Window* last = ws().Live(w->lastFocus);
            // The remembered focus is used only if that window still lives, still belongs to this
            // top-level window, and is shown and enabled. Otherwise the window itself takes the
            // focus.
            if (last && last->TopLevel() == w && last->IsShown() && last->IsEnabledChain())
                target = last->handle;
            SetFocus(target);
        }
        return 0;
    case WM_NCLBUTTONDBLCLK:
        // The second of two quick clicks can arrive as a double-click. It starts scrolling like a
        // press, or fast clicking on a scroll bar would lose clicks.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            ws().Input().Scroll().Begin(w, static_cast<int>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_NCLBUTTONDOWN: {
        int code = static_cast<int>(wParam);
        if (code == HTVSCROLL || code == HTHSCROLL) {
            ws().Input().Scroll().Begin(w, code, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        if (w->IsTopLevel() && (code == HTCAPTION || (code >= HTLEFT && code <= HTBOTTOMRIGHT)))
            ws().Input().BeginMoveResize(w, code);
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // The wheel point is in screen coordinates, so lParam can go to the parent unchanged.
        if (w->IsChild())
            return SendMessage(w->parent->handle, msg, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_CONTEXTMENU takes a screen point, while the button message carried a client one.
        ClientToScreen(hwnd, &p);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), PackPoint(p.x, p.y));
        return 0;
    }
    case WM_CONTEXTMENU:
        if (w->IsChild())
            return SendMessage(w->parent->handle, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_CANCELMODE:
        // Capture held by another window is left alone.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        EndMenu();
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
        // The brush returned and the text background use the same colour, so text blends into the
        // field around it. GetSysColorBrush hands out a system brush, which the receiver must not
        // delete.
        int back = field ? COLOR_WINDOW : COLOR_BTNFACE;
        if (dc) {
            dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            dc->SetBkColor(GetSysColor(back));
        }
        return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
    }
    case WM_SYSKEYDOWN:
        // Bit 29 says that Alt was down. The command is posted so that this key is finished before
        // the close begins, and goes to the top-level window so that Alt+F4 in a child closes the
        // whole window.
        if (wParam == VK_F4 && (lParam & (1L << 29)))
            PostMessage(w->TopLevel()->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SETREDRAW:
        w->redrawOff = wParam == 0;
        // What it kept to paint counts again: its ancestors look at all their children.
        for (Window* p = w->IsChild() ? w->parent : nullptr; p; p = p->IsChild() ? p->parent : nullptr)
            p->cleanChildren = 0;
        return 0;
    case WM_NCACTIVATE:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(w->cls ? w->cls->icon : nullptr);
    default:
        if (IsReflected(msg))
            ++g_reflectUnhandled;  // nobody took the reflected notification
        return 0;
    }
}
