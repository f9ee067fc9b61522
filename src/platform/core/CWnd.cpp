/*
 * Binds CWnd objects to window handles and turns raw messages into virtual handler calls. For a
 * routed window, CALLBACK_Router notes the message in g_current and calls WindowProc, which tries
 * OnWndMsg and passes what that declines to the procedure the window had before. Handlers that are
 * not overridden call Default, which replays g_current to that same procedure. CreateEx and
 * SubclassWindow are the ways to a routed window, while Attach only links object and handle.
 * RunModalLoop pumps messages itself and watches a flag on its stack, since a handler may delete
 * the object. Many other methods just forward m_hWnd to the native call.
 */
#include "platform/core/CWnd.h"

#include <algorithm>
#include <vector>

#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CRgn.h"

using sarvo::core::Window;
using sarvo::core::WindowSystem;

namespace {

WindowSystem& ws() { return WindowSystem::Get(); }

// The message being handled on this thread. Default and GetCurrentMessage read it, so it has to be
// right for the innermost handler running.
thread_local MSG g_current{};
sarvo::PreTranslateHook g_preTranslate = nullptr;

// The procedure of windows whose messages go through their CWnd.
LRESULT CALLBACK_Router(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = ws().Live(hwnd);
    // An object that was only attached is not routed, so its window gets default handling here
    // instead of a WindowProc call.
    CWnd* obj = w ? w->object : nullptr;
    if (!obj || !obj->m_bRouted)
        return ::DefWindowProc(hwnd, msg, wParam, lParam);
    // A handler can send further messages and re-enter this function. Saving and restoring the
    // record lets the outer handler still call Default with its own message afterwards.
    MSG saved = g_current;
    g_current.hwnd = hwnd;
    g_current.message = msg;
    g_current.wParam = wParam;
    g_current.lParam = lParam;
    LRESULT r = obj->WindowProc(msg, wParam, lParam);
    // The message test comes first on purpose: after any other message neither w nor obj is read
    // again, so a handler may delete the object.
    if (msg == WM_NCDESTROY && w->object == obj) {
        // The object outlives its window: unbind it, then let it clean up (it may delete itself).
        w->object = nullptr;
        w->proc = obj->m_pfnSuper ? obj->m_pfnSuper : ::DefWindowProc;
        // Clearing the handle before PostNcDestroy matters when that call deletes the object,
        // because the destructor then finds no window and returns early.
        obj->m_hWnd = nullptr;
        obj->m_bRouted = false;
        obj->m_pfnSuper = nullptr;
        // Restored before PostNcDestroy here, as nothing may depend on the object once that call
        // has run; r is a local and can still be returned.
        g_current = saved;
        obj->PostNcDestroy();
        return r;
    }
    g_current = saved;
    return r;
}

CWnd* Wrap(HWND h) { return CWnd::FromHandle(h); }

}  // namespace

namespace sarvo::core {

// Links both directions and puts the router in front of the window's procedure. The caller must
// make sure that neither side is bound already.
void AttachObject(Window* w, CWnd* object)
{
    object->m_hWnd = w->handle;
    // The old procedure has to be read before w->proc is replaced. In the other order m_pfnSuper
    // would be the router itself, and default handling would call back into the object without
    // end.
    object->m_pfnSuper = w->proc;
    object->m_bRouted = true;
    w->object = object;
    w->proc = CALLBACK_Router;
}

}  // namespace sarvo::core

namespace sarvo {

void SetPreTranslateHook(PreTranslateHook hook) { g_preTranslate = hook; }

BOOL PreTranslateThreadMessage(MSG* msg)
{
    // The hook sees the message before any window does, and TRUE from it ends the matter.
    // Otherwise the windows from the target up to its top-level window are asked. The caller must
    // not dispatch a message for which this returns TRUE.
    if (g_preTranslate && g_preTranslate(msg))
        return TRUE;
    return CWnd::WalkPreTranslateTree(nullptr, msg);
}

}  // namespace sarvo

// These four objects have no window. They are markers that SetWindowPos recognises by address, so
// a copy of one would not work.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // Tells a modal loop still running for this object, further down the stack, that it must not
    // touch the members any more.
    if (m_modalAlive)
        *m_modalAlive = false;
    if (!m_hWnd)
        return;
    Window* w = ws().Live(m_hWnd);
    if (w && w->object == this) {
        bool routed = m_bRouted;
        // The window is unbound and given back its old procedure before it is destroyed, so the
        // messages sent during DestroyWindow do not reach an object that is already being torn
        // down.
        w->object = nullptr;
        if (routed)
            w->proc = m_pfnSuper ? m_pfnSuper : ::DefWindowProc;
        m_bRouted = false;
        // A window made through this object does not outlive it.
        if (routed && w->threadId == WindowSystem::CurrentThreadId())
            ::DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
}

// Returns the permanent object if the window has one, otherwise a temporary wrapper that is made
// on first use and kept in the window's record for later calls. Callers must not delete the result
// or keep a temporary one beyond the window's life. A handle that is not live gives null, and the
// desktop has one shared object of its own.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (ws().IsDesktop(hwnd)) {
        static CWnd* desktop = [] {
            auto* d = new CWnd;
            d->m_hWnd = WindowSystem::Get().Desktop();
            d->m_nFlags |= WF_TEMPORARY;
            return d;
        }();
        return desktop;
    }
    Window* w = ws().Live(hwnd);
    if (!w)
        return nullptr;
    if (w->object)
        return w->object;
    if (!w->tempObject) {
        w->tempObject = std::make_unique<CWnd>();
        w->tempObject->m_hWnd = hwnd;
        w->tempObject->m_nFlags |= WF_TEMPORARY;
    }
    return w->tempObject.get();
}

// Unlike FromHandle, creates nothing: a window with no bound object gives null.
CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    return w ? w->object : nullptr;
}

// Links the two without touching the window's procedure, so no handlers run for it, and the
// destructor leaves such a window alive. It fails if the object has a window already or the window
// has an object.
BOOL CWnd::Attach(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w || m_hWnd || w->object)
        return FALSE;
    m_hWnd = hwnd;
    w->object = this;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (Window* w = ws().Live(h); w && w->object == this) {
        w->object = nullptr;
        // Only a routed window had its procedure replaced, so only there is one put back. The
        // window itself lives on and its handle goes to the caller.
        if (m_bRouted)
            w->proc = m_pfnSuper ? m_pfnSuper : ::DefWindowProc;
    }
    m_bRouted = false;
    m_pfnSuper = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    // Besides the one-to-one binding, the window must belong to the calling thread, which is also
    // the condition under which the destructor can destroy it.
    if (!w || m_hWnd || w->object || w->threadId != WindowSystem::CurrentThreadId())
        return FALSE;
    sarvo::core::AttachObject(w, this);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND child = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return child ? SubclassWindow(child) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

// Runs before the window exists and may change any field of cs; the creation then uses the changed
// values. Returning FALSE cancels it.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = "AfxWnd";
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    HWND p = SafeHwnd(parent);
    // The native call has one parameter for both child id and menu. Only a child window gets the
    // id there; for other windows the id is dropped and the parameter is null.
    UINT_PTR idOrMenu = (style & WS_CHILD) ? id : 0;
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, p, reinterpret_cast<HMENU>(idOrMenu), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    // An object drives one window at a time, so creation is refused while the current one lives. A
    // handle left from a window that is gone is simply cleared.
    if (m_hWnd && ::IsWindow(m_hWnd))
        return FALSE;
    m_hWnd = nullptr;
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs))
        return FALSE;
    // The slot names the object for the window about to be created and is filled only while
    // CreateWindowEx runs. It is set after PreCreateWindow, so a window created inside that
    // override does not find this object there.
    sarvo::core::PendingCreateObject() = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                              cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    sarvo::core::PendingCreateObject() = nullptr;
    if (!h) {
        // The handle may have been bound during an attempt that then failed. A dead one is cleared
        // so that the object can be used for another try.
        if (m_hWnd && !::IsWindow(m_hWnd))
            m_hWnd = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the bound object of the target window, then to each parent's, until one
// returns TRUE. The walk ends after the window stop, or after a top-level window, so it does not
// go on to owners.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    if (!msg)
        return FALSE;
    for (HWND h = msg->hwnd; h;) {
        Window* w = ws().Live(h);
        if (!w)
            break;
        // Read before the handler runs, because PreTranslateMessage may destroy the window and w
        // with it.
        bool top = w->IsTopLevel();
        if (CWnd* obj = w->object)
            if (obj->PreTranslateMessage(msg))
                return TRUE;
        if (h == stop || top)
            break;
        // Looked up afresh for the same reason. If the window is gone, the walk ends and the
        // message counts as not handled.
        Window* again = ws().Live(h);
        if (!again)
            break;
        h = again->parent ? again->parent->handle : nullptr;
    }
    return FALSE;
}

// Replays the message as it arrived, not the arguments the handler was given. A handler that wants
// different values to take effect must call DefWindowProc with them.
LRESULT CWnd::Default()
{
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

const MSG* CWnd::GetCurrentMessage() const { return &g_current; }

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The procedure saved at binding time gives a subclassed control its original behaviour.
    // Without one, the general default applies.
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProc(m_hWnd, msg, wParam, lParam);
}

// TRUE from OnWndMsg means that result is the final answer. FALSE sends the message on, so a
// handler that declines must not have acted on it.
LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnWndMsg(msg, wParam, lParam, &result))
        return result;
    return DefWindowProc(msg, wParam, lParam);
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A permanent object sees the reflected form through its own WindowProc.
    return sarvo::ReflectNotification(m_hWnd, msg, wParam, lParam, result) ? TRUE : FALSE;
}

// Offers a notification to the control it came from before the parent deals with it. A bound
// control gets it through its virtual OnChildNotify, and an unbound one through its handle alone.
// FALSE leaves the message to the parent.
BOOL CWnd::ReflectChildNotify(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Without this test, a message naming the window itself as the source would be reflected back
    // to it.
    if (!child || child == m_hWnd)
        return FALSE;
    if (CWnd* obj = FromHandlePermanent(child))
        return obj->OnChildNotify(msg, wParam, lParam, result);
    return sarvo::ReflectNotification(child, msg, wParam, lParam, result) ? TRUE : FALSE;
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Unpacks the parameters and calls the matching handler. Cases that end in break report 0 and TRUE
// whatever the default procedure returned, while cases with a meaningful answer set result and
// return directly. FALSE means not handled and lets WindowProc fall back to the default.
BOOL CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Reflection writes into this local, so a control that declines leaves the caller's result
    // untouched.
    LRESULT r = 0;
    auto point = [lParam] { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); };
    auto dcOf = [wParam] { return CDC::FromHandle(reinterpret_cast<HDC>(wParam)); };
    switch (msg) {
    case WM_COMMAND:
        // lParam is the control's handle, and it is 0 for menu and accelerator commands, which go
        // straight to OnCommand.
        if (lParam && ReflectChildNotify(reinterpret_cast<HWND>(lParam), msg, wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        if (OnCommand(wParam, lParam)) {
            *result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr && ReflectChildNotify(hdr->hwndFrom, msg, wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return OnNotify(wParam, lParam, result);
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // For a menu item hwndItem holds a menu, not a control, so there is no window to reflect
        // to and the handler of this window draws it.
        if (dis && dis->CtlType != ODT_MENU && ReflectChildNotify(dis->hwndItem, msg, wParam, lParam, &r)) {
            *result = TRUE;
            return TRUE;
        }
        OnDrawItem(static_cast<int>(wParam), dis);
        *result = TRUE;
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        // This record carries no window handle, so the control is found by its id. Menu items have
        // no control and skip the lookup.
        if (mis && mis->CtlType != ODT_MENU &&
            ReflectChildNotify(::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID)), msg, wParam, lParam, &r)) {
            *result = TRUE;
            return TRUE;
        }
        OnMeasureItem(static_cast<int>(wParam), mis);
        *result = TRUE;
        return TRUE;
    }
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // The two key messages pass the list's handle in lParam; the other two pass a pointer to a
        // record. Mixing them up would read a handle as memory.
        HWND child = msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM ? reinterpret_cast<HWND>(lParam) : nullptr;
        if (!child && lParam) {
            // The records of these messages name the control second (after the type and id).
            struct Head {
                UINT type;
                UINT id;
            };
            child = ::GetDlgItem(m_hWnd, static_cast<int>(reinterpret_cast<const Head*>(lParam)->id));
        }
        if (ReflectChildNotify(child, msg, wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HWND child = reinterpret_cast<HWND>(lParam);
        // A control's answer counts only if it supplied a brush. With a null brush the parent's
        // OnCtlColor decides. The message numbers are consecutive, so subtracting the first gives
        // the control type: 1 for an edit, 6 for a static.
        if (ReflectChildNotify(child, msg, wParam, lParam, &r) && r) {
            *result = r;
            return TRUE;
        }
        *result = reinterpret_cast<LRESULT>(OnCtlColor(dcOf(), Wrap(child), msg - WM_CTLCOLORMSGBOX));
        return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
        HWND child = reinterpret_cast<HWND>(lParam);
        // lParam names a scroll bar control; for the window's own bars it is 0 and nothing is
        // reflected. The position in the high word has 16 bits, so anything above 65535 has to be
        // read through GetScrollInfo.
        if (child && ReflectChildNotify(child, msg, wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        if (msg == WM_HSCROLL)
            OnHScroll(LOWORD(wParam), HIWORD(wParam), Wrap(child));
        else
            OnVScroll(LOWORD(wParam), HIWORD(wParam), Wrap(child));
        *result = 0;
        return TRUE;
    }
    case WM_PARENTNOTIFY:
        // Only these two events carry a child handle in lParam. For mouse events it holds
        // coordinates, which must not be taken for a handle.
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            if (ReflectChildNotify(reinterpret_cast<HWND>(lParam), msg, wParam, lParam, &r)) {
                *result = r;
                return TRUE;
            }
        return FALSE;
    // The result goes back to the creating call, where -1 from OnCreate stops the creation.
    case WM_CREATE: *result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return TRUE;
    case WM_DESTROY: OnDestroy(); break;
    case WM_NCDESTROY: OnNcDestroy(); break;
    case WM_CLOSE: OnClose(); break;
    case WM_PAINT: OnPaint(); break;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); break;
    case WM_NCPAINT: OnNcPaint(); break;
    case WM_ERASEBKGND: *result = OnEraseBkgnd(dcOf()); return TRUE;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    // Positions use the sign-extending macros, because a window can lie left of or above the
    // origin: a low word of 0xFFF6 is -10. The sizes above are unsigned words.
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); break;
    case WM_TIMER: OnTimer(wParam); break;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); break;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); break;
    case WM_SETFOCUS: OnSetFocus(Wrap(reinterpret_cast<HWND>(wParam))); break;
    case WM_KILLFOCUS: OnKillFocus(Wrap(reinterpret_cast<HWND>(wParam))); break;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam), Wrap(reinterpret_cast<HWND>(lParam)), HIWORD(wParam)); break;
    case WM_ACTIVATEAPP: OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); break;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), point()); break;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), point()); break;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), point()); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), point()); break;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), point()); break;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wParam), point()); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(static_cast<UINT>(wParam), point()); break;
    case WM_MBUTTONDOWN: OnMButtonDown(static_cast<UINT>(wParam), point()); break;
    case WM_MBUTTONUP: OnMButtonUp(static_cast<UINT>(wParam), point()); break;
    // The distance is signed, hence the cast to short: 0xFF88 means -120, not 65416.
    case WM_MOUSEWHEEL:
        *result = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point());
        return TRUE;
    case WM_MOUSEHOVER: OnMouseHover(static_cast<UINT>(wParam), point()); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_SYSKEYDOWN: OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_NCHITTEST: *result = OnNcHitTest(point()); return TRUE;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(static_cast<UINT>(wParam), point()); break;
    case WM_SETCURSOR:
        *result = OnSetCursor(Wrap(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_CAPTURECHANGED: OnCaptureChanged(Wrap(reinterpret_cast<HWND>(lParam))); break;
    case WM_CANCELMODE: OnCancelMode(); break;
    // A menu asked for from the keyboard arrives with lParam -1, which gives the point (-1, -1).
    // An override should then choose its own position.
    case WM_CONTEXTMENU: OnContextMenu(Wrap(reinterpret_cast<HWND>(wParam)), point()); break;
    case WM_GETDLGCODE: *result = OnGetDlgCode(); return TRUE;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_STYLECHANGED: OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<LPSTYLESTRUCT>(lParam)); break;
    default:
        return FALSE;
    }
    *result = 0;
    return TRUE;
}

// Handler defaults: the class procedure with the current message.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
// The object is still bound while this runs; the router unbinds it afterwards and then calls
// PostNcDestroy, which is the place for deleting the object.
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
// The answer of the default procedure is dropped here, as OnWndMsg reports TRUE for this message
// in any case.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, msg, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    // The children are listed first, because a handler may destroy or reorder windows while the
    // message goes round, and following the live sibling chain could then skip some or break off.
    std::vector<HWND> kids;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        kids.push_back(c);
    for (HWND c : kids) {
        if (!::IsWindow(c))
            continue;
        ::SendMessage(c, msg, wParam, lParam);
        // A child gets the message before its own children do. FromHandle is asked after the send,
        // so a child that was destroyed by it is not descended into; unbound children get a
        // temporary object for the recursion.
        if (deep)
            if (CWnd* w = FromHandle(c))
                w->SendMessageToDescendants(msg, wParam, lParam, TRUE);
    }
}

// Runs a nested message loop until EndModalLoop is called, the window is destroyed or a quit
// message arrives. Returns the result given to EndModalLoop, or -1 if the application is quitting
// or the object was deleted meanwhile. It does not disable the owner; that is left to the caller.
int CWnd::RunModalLoop(DWORD flags)
{
    m_nFlags |= WF_CONTINUEMODAL | WF_MODALLOOP;
    bool alive = true;
    // Loops on one object can nest. Each keeps the flag of the loop outside it, and m_modalAlive
    // points to the innermost.
    bool* outerAlive = m_modalAlive;
    m_modalAlive = &alive;
    struct Restore {
        CWnd* wnd;
        bool& alive;
        bool* outer;
        ~Restore()
        {
            // Runs on every way out. If the object lives, the outer loop's flag becomes current
            // again. If it was deleted, the destructor marked only the innermost flag, so the news
            // is passed outward and wnd is not touched.
            if (alive)
                wnd->m_modalAlive = outer;
            else if (outer)
                *outer = false;
        }
    } restore{this, alive, outerAlive};
    bool idle = true;
    bool showPending = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    LONG idleCount = 0;
    // The handles are copied to locals so that the loop can go on using them without reading the
    // object after each message.
    HWND self = m_hWnd;
    // For a popup, the native GetParent gives the owner, which is the window that is told about
    // idling below.
    HWND owner = ::GetParent(self);
    MSG msg;
    for (;;) {
        // Idle work happens only while the queue is empty; PM_NOREMOVE leaves any message for
        // GetMessage. Delaying the first show until here lets the messages already waiting be
        // handled before the window appears.
        while (idle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showPending) {
                ::ShowWindow(self, SW_SHOWNORMAL);
                ::UpdateWindow(self);
                showPending = false;
            }
            // The owner is told on the first pass of an idle period only, since idleCount rises
            // with each kick.
            if (!(flags & MLF_NOIDLEMSG) && owner && idleCount == 0)
                ::SendMessage(owner, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(self));
            // The window asks for another pass by answering nonzero. With answers 1, 1, 0 it is
            // kicked with counts 0, 1 and 2, and then the loop waits in GetMessage.
            if ((flags & MLF_NOKICKIDLE) || !::SendMessage(self, WM_KICKIDLE, 0, idleCount++))
                idle = false;
        }
        do {
            // GetMessage returns 0 for the quit message, which it has now removed. It is posted
            // again so that the loops outside this one end as well.
            if (!::GetMessage(&msg, nullptr, 0, 0)) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
                return -1;
            }
            if (!sarvo::PreTranslateThreadMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            // The window may be gone (and this object with it) once a message ran.
            if (!::IsWindow(self) || !ContinueModal())
                goto done;
            // Mouse moves, timers and painting do not start a new idle period. Otherwise a running
            // timer would set off the idle work on every tick.
            if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE && msg.message != WM_TIMER &&
                msg.message != WM_PAINT) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
done:
    // Must come before any member is used, because the object may no longer exist here. The local
    // flag is on this stack and stays valid.
    if (!alive)
        return -1;
    m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
    return m_nModalResult;
}

// Virtual, or called as a member, it reads the object, which is why the loop tests the window
// handle first.
BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// Does not leave the loop itself: it stores the result and clears the flag, and RunModalLoop
// returns once the current message is finished. Calling it with no loop running only stores the
// result.
void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    if (m_nFlags & WF_CONTINUEMODAL) {
        // The empty message posted next wakes a loop that is waiting in GetMessage; without it the
        // cleared flag would go unnoticed until some other message came.
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessage(m_hWnd, WM_NULL, 0, 0);
    }
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE));
    // Removal comes before adding, so a bit named in both ends up set. Style 5 with remove 4 and
    // add 2 becomes 3.
    DWORD next = (style & ~remove) | add;
    if (style == next)
        return FALSE;
    ::SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(next));
    // The caller's flags, such as SWP_FRAMECHANGED, are applied by a position call that neither
    // moves, resizes nor activates the window. With 0 only the stored style changes.
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_EXSTYLE));
    DWORD next = (style & ~remove) | add;
    if (style == next)
        return FALSE;
    ::SetWindowLongPtr(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(next));
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return ModifyStyle(m_hWnd, remove, add, flags); }

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) { return ModifyStyleEx(m_hWnd, remove, add, flags); }

BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return ::IsChild(m_hWnd, SafeHwnd(wnd)); }
void CWnd::SetRedraw(BOOL redraw) { ::SendMessage(m_hWnd, WM_SETREDRAW, redraw, 0); }
void CWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(m_hWnd, accept); }

// Returns whether the call could be made; the scroll position that the native function returns is
// dropped.
BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw)
{
    if (!info || !::IsWindow(m_hWnd))
        return FALSE;
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask)
{
    if (!info)
        return FALSE;
    // Overwrites the mask the caller put in the record; what to fetch is chosen by the mask
    // argument.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) { ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw); }
void CWnd::GetScrollRange(int bar, int* minPos, int* maxPos) const { ::GetScrollRange(m_hWnd, bar, minPos, maxPos); }
void CWnd::ShowScrollBar(UINT bar, BOOL show) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }

int CWnd::GetScrollLimit(int bar)
{
    SCROLLINFO si;
    if (!GetScrollInfo(bar, &si, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last position that still shows a full page. A range of 0 to 99 with a page of 10 gives
    // 90, and with no page 99. If the page is larger than the range, nMin is the answer.
    return std::max(si.nMin, si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0));
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    if (rect)
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// Compares addresses to translate the four marker objects into the native constants; any other
// object stands for its window. Null gives a null handle, which is the same value as HWND_TOP.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    HWND after = nullptr;
    if (insertAfter == &wndTop)
        after = HWND_TOP;
    else if (insertAfter == &wndBottom)
        after = HWND_BOTTOM;
    else if (insertAfter == &wndTopMost)
        after = HWND_TOPMOST;
    else if (insertAfter == &wndNoTopMost)
        after = HWND_NOTOPMOST;
    else if (insertAfter)
        after = insertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

void CWnd::CenterWindow(CWnd* alternate)
{
    Window* w = ws().Live(m_hWnd);
    if (!w)
        return;
    RECT wr;
    ::GetWindowRect(m_hWnd, &wr);
    int width = wr.right - wr.left;
    int height = wr.bottom - wr.top;
    // A child is placed in its parent's client coordinates and is not held inside them: a child
    // 300 wide in a parent 200 wide starts at -50.
    if (w->IsChild()) {
        RECT pc;
        ::GetClientRect(w->parent->handle, &pc);
        ::SetWindowPos(m_hWnd, nullptr, (pc.right - width) / 2, (pc.bottom - height) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT area = sarvo::GetBackend().WorkArea();
    RECT bounds = area;
    // Centres on the alternate window if given, else on the owner. A hidden or minimised reference
    // is passed over, and the work area is used instead.
    HWND ref = alternate ? alternate->m_hWnd : w->owner;
    if (ref && ::IsWindowVisible(ref) && !::IsIconic(ref))
        ::GetWindowRect(ref, &area);
    // With a work area from 0 to 1000, a window 400 wide and a reference from 800 to 1200, x is
    // 800 and the limit below makes it 600. The lower bound is applied last, so a window wider
    // than the work area keeps its left edge visible.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    // Keep the window on the work area.
    x = std::max<int>(bounds.left, std::min<int>(x, bounds.right - width));
    y = std::max<int>(bounds.top, std::min<int>(y, bounds.bottom - height));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const { return ::GetWindowPlacement(m_hWnd, p); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* p) { return ::SetWindowPlacement(m_hWnd, p); }
int CWnd::SetWindowRgn(HRGN region, BOOL redraw) { return ::SetWindowRgn(m_hWnd, region, redraw); }
int CWnd::GetWindowRgn(HRGN region) const { return ::GetWindowRgn(m_hWnd, region); }

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ClientToScreen(LPRECT rect) const
{
    // A RECT is laid out as two points, top left and bottom right, so both corners are converted
    // in one call. A null window stands for the screen.
    if (rect)
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ScreenToClient(LPRECT rect) const
{
    if (rect)
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
{
    ::MapWindowPoints(m_hWnd, SafeHwnd(to), points, count);
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, SafeHwnd(to), reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }

void CWnd::GetWindowText(CString& text) const
{
    int n = ::GetWindowTextLength(m_hWnd);
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    int got = ::GetWindowText(m_hWnd, buffer.data(), n + 1);
    // Cut to the number of characters really copied, so neither the terminator nor unused space
    // ends up in the text.
    buffer.resize(static_cast<size_t>(std::max(0, got)));
    text = buffer;
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // Only the handle is sent, and the control goes on using the caller's font, so the CFont must
    // outlive that use.
    HFONT h = font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(h), redraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }

void CWnd::InvalidateRgn(CRgn* region, BOOL erase)
{
    ::InvalidateRgn(m_hWnd, region ? static_cast<HRGN>(*region) : nullptr, erase);
}

void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::ValidateRgn(CRgn* region) { ::ValidateRgn(m_hWnd, region ? static_cast<HRGN>(*region) : nullptr); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT rect, CRgn* region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region ? static_cast<HRGN>(*region) : nullptr, flags);
}

// Each context taken here or through GetWindowDC is to be given back with ReleaseDC on the same
// window.
CDC* CWnd::GetDC() { return ws().Paint().DCObject(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return ws().Paint().DCObject(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->GetSafeHdc()) : 0; }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
// Returns the window that had the capture before, not this one; SetFocus does the same for the
// focus.
CWnd* CWnd::SetCapture() { return Wrap(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return Wrap(::GetCapture()); }
CWnd* CWnd::SetFocus() { return Wrap(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return Wrap(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return Wrap(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return Wrap(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return Wrap(::GetForegroundWindow()); }
CWnd* CWnd::GetDesktopWindow() { return Wrap(::GetDesktopWindow()); }

// For a popup this is the owner, as with the native call. GetTopLevelParent instead follows the
// parent chain only and does not cross to owners.
CWnd* CWnd::GetParent() const { return Wrap(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* parent) { return Wrap(::SetParent(m_hWnd, SafeHwnd(parent))); }
CWnd* CWnd::GetOwner() const { return Wrap(::GetWindow(m_hWnd, GW_OWNER)); }

void CWnd::SetOwner(CWnd* owner)
{
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(SafeHwnd(owner)));
}

CWnd* CWnd::GetTopLevelParent() const { return Wrap(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetWindow(UINT cmd) const { return Wrap(::GetWindow(m_hWnd, cmd)); }
CWnd* CWnd::GetDlgItem(int id) const { return Wrap(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

// Returns the previous id.
int CWnd::SetDlgCtrlID(int id)
{
    return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id));
}

CWnd* CWnd::GetLastActivePopup() const { return Wrap(::GetLastActivePopup(m_hWnd)); }

// Returns a class name to pass as className when creating a window.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    return sarvo::core::WindowClassTable::Get().RegisterGenerated(classStyle, cursor, background, icon);
}
