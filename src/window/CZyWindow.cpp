/*
 * Runs the life of a skinned top-level window: it reads attributes, creates the native window,
 * lays out and paints, routes messages to script handlers, and shows and closes modally or
 * modelessly. Preparation in preCreateControl must come before CreateControl, which makes the
 * native window and then the children. Size changes go through OnSize, which recomputes the
 * layout, collects a repaint region and cuts the window shape again. Other methods send an empty
 * WM_SIZE to reuse that path. Several handlers run script that may destroy the window, so they
 * save the handle first and check ownership before going on.
 */
#include "window/CZyWindow.h"

#include <algorithm>

#include "app/OSInfo.h"
#include "frame/Sarvo.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/ScopedGdiObject.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CRgn.h"
#include "platform/gfx/CSurface.h"
#include "window/CZyTools.h"
#include "window/ZyBlend.h"
#include "window/ZyMenuPainter.h"
#include "xul/CZySingleXul.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

namespace {

// Script timer functions by timer id, shared by every window of the process.
std::map<UINT_PTR, std::string>& TimerTable()
{
    // Built on the first call, so the table does not depend on the initialisation order of globals
    // in other source files.
    static std::map<UINT_PTR, std::string> table;
    return table;
}

constexpr DWORD kPopupStyle = 0x86000000;       // WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
constexpr DWORD kMainStyle = 0x820C0000;        // WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_THICKFRAME
constexpr DWORD kEdgeExStyle = 0x100;           // WS_EX_WINDOWEDGE
constexpr DWORD kTopmostExStyle = 0x108;        // WS_EX_WINDOWEDGE | WS_EX_TOPMOST
constexpr DWORD kModalLoopFlags = MLF_NOIDLEMSG | MLF_NOKICKIDLE | MLF_SHOWONIDLE;
constexpr DWORD kAnimateFlags = 0x60002;        // AW_ACTIVATE | AW_SLIDE | AW_HOR_NEGATIVE
constexpr DWORD kAnimateTime = 3000;
constexpr int kGripSize = 10;
constexpr int kVistaFamily = 8;
// The calling thread's pseudo-handle: only tells that the loop's thread is known.
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(~uintptr_t(1));

// The value is compared as long long and the result lies between two int bounds, so the cast back
// cannot lose anything. Clamp(300, 0, 255) gives 255.
int Clamp(long long value, int low, int high) { return static_cast<int>(std::clamp<long long>(value, low, high)); }

}  // namespace

CZyWindow::CZyWindow()
{
    styleSelector = "window";
    languagePrefix = "_";
    containWindow = this;
}

CZyWindow::~CZyWindow()
{
    // Children (and their native windows) go while this window still exists,
    // then the native window: nothing reaches a half-destroyed object.
    ReleaseBackBuffer();
    background.Destroy();
    DeleteAllChildren();
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// The class has two bases, so the CWnd part may sit at another address than the widget part. The
// cast fixes which address goes into the void*, and a receiver must cast it back to CWnd* and
// nothing else.
void* CZyWindow::getwindow() { return static_cast<CWnd*>(this); }

CZyWidget* CZyWindow::getContainWindow() { return this; }

// Null when there is no parent or the parent is another kind of widget, so callers have to test
// the result.
CZySingleXul* CZyWindow::GetXul() { return dynamic_cast<CZySingleXul*>(parent); }

UCss* CZyWindow::GetCss()
{
    CZySingleXul* document = GetXul();
    return document ? document->GetCss() : nullptr;
}

bool CZyWindow::StillOwns(HWND hwnd) const
{
    // Compares the saved handle's registered object with this address and reads no member. Callers
    // therefore copy m_hWnd to a local before running anything that may close the window, and pass
    // that copy instead of the member.
    return hwnd && ::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == static_cast<const CWnd*>(this);
}

CZyWindow* CZyWindow::MainWindow() { return dynamic_cast<CZyWindow*>(getRootWindow()); }

void CZyWindow::ReleaseBackBuffer()
{
    // oldBitmap and backDC are plain copies of what the buffer holds, so they are cleared along
    // with it. Otherwise children could draw from a released device context.
    m_backBuffer.Release();
    oldBitmap = nullptr;
    backDC = nullptr;
}

// --- Attributes and creation -------------------------------------------------

int CZyWindow::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    // A window is no larger than the picture it paints into, and its edges
    // stay far from the ends of int.
    width = Clamp(width, 0, CSurface::kMaxSide);
    height = Clamp(height, 0, CSurface::kMaxSide);
    left = Clamp(left, -CSurface::kMaxSide, CSurface::kMaxSide);
    top = Clamp(top, -CSurface::kMaxSide, CSurface::kMaxSide);
    // Children are laid out inside the window's extent before the native window
    // reports its client size.
    curWidth = width;
    curHeight = height;

    // Read raw: the prefix itself is never a language key, and with the
    // previous window's prefix "_" a value "_" would otherwise be looked up.
    languagePrefix = Get(std::string("language-prefix"), true);
    // The fallback is applied before the global is written, so an empty prefix is not published
    // from here.
    if (languagePrefix.empty())
        languagePrefix = "_";
    g_LanguagePrefix = languagePrefix;

    backgroundColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "background-color"));
    // Only an explicit false switches the grip, the rounding and the client drag off, and only an
    // explicit true switches the system title on. With the attribute absent, the defaults from the
    // class stay in force.
    if (ZyProps::IsFalse(*this, "resize"))
        resizeGrip = false;
    // The presence test keeps the default of 1 when the attribute is missing. The same holds for
    // roundx and roundy with their default of 16.
    if (find_Properties("tilemode"))
        tileMode = ZyProps::Number(*this, "tilemode");
    if (ZyProps::IsFalse(*this, "round"))
        roundCorners = false;
    if (ZyProps::IsTrue(*this, "systitle"))
        systemTitle = true;
    if (find_Properties("roundx"))
        roundX = ZyProps::Number(*this, "roundx");
    if (find_Properties("roundy"))
        roundY = ZyProps::Number(*this, "roundy");
    title = ZyProps::Text(*this, "title");
    maxWidth = ZyProps::Number(*this, "max-width");
    maxHeight = ZyProps::Number(*this, "max-height");
    minWidth = ZyProps::Number(*this, "min-width");
    minHeight = ZyProps::Number(*this, "min-height");
    // "onclick" and "nomove" are accepted on windows, but nothing uses them.
    onRightClick = ZyProps::Text(*this, "onrightclick");
    onMove = ZyProps::Text(*this, "onmove");
    if (ZyProps::IsFalse(*this, "movewindow"))
        dragByClient = false;
    sizeAfterCreate = true;
    return 0;
}

BOOL CZyWindow::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

int CZyWindow::CreateControl()
{
    // The native window has to exist before its children, and the client size must be read between
    // the two steps. The shape and the final size follow once the children are there.
    CZyWidget::CreateControl();
    // The first window of the document root (CZyXul2::SetRoot) is the main window.
    if (MainWindow() == this)
        isMainWindow = true;
    devOnVista = ZyProps::IsTrue(*this, "devonvista");

    LPCTSTR windowClass = AfxRegisterWndClass(CS_GLOBALCLASS, nullptr, nullptr, nullptr);
    RECT rect{left, top, left + width, top + height};
    BOOL created = FALSE;
    if (!isMainWindow) {
        CZyWindow* main = MainWindow();
        // Windows keeps an owned pop-up above its owner and destroys it together with the owner.
        // Without a usable main window the pop-up is created unowned.
        CWnd* owner = main && main != this && main->m_hWnd ? static_cast<CWnd*>(main) : nullptr;
        DWORD exStyle = ZyProps::IsTrue(*this, "IsTop") ? kTopmostExStyle : kEdgeExStyle;
        created = CreateEx(exStyle, windowClass, title.c_str(), kPopupStyle, rect, owner, 0);
    } else {
        // Sizes are designed on one platform generation and corrected on the other.
        const bool onVista = OSInfo().GetFamilyCode() == kVistaFamily;
        // Only a mismatch between the design platform and the running one changes the size. A 1000
        // x 600 window not marked devonvista becomes 1008 x 608 on family 8, while a marked one
        // becomes 992 x 592 elsewhere.
        if (onVista && !devOnVista) {
            width += 8;
            height += 8;
        } else if (!onVista && devOnVista) {
            width -= 8;
            height -= 8;
        }
        // The rectangle is built again because the correction above changed width and height after
        // it was first filled.
        rect = RECT{left, top, left + width, top + height};
        created = CreateEx(kEdgeExStyle, windowClass, title.c_str(), kMainStyle, rect, nullptr, 0);
        // The main window starts as its own owner entry. This is the bottom of the chain that
        // ShowModal and OnClose keep in this field.
        if (created)
            ownerWindow = m_hWnd;
    }
    // Failure returns 0 just as success does. A caller that needs to know has to look at
    // windowCreated, which is set only past this point.
    if (!created)
        return 0;
    windowCreated = true;

    // The layered style must be on before the attributes can be set. When both attributes are
    // present, alpha wins and colorkey is ignored. An alpha of 300 is limited to 255 instead of
    // wrapping round in the BYTE.
    if (find_Properties("alpha")) {
        ModifyStyleEx(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, 0x00FFFFFF,
                                     static_cast<BYTE>(Clamp(ZyProps::Number(*this, "alpha"), 0, 255)), LWA_ALPHA);
    } else if (find_Properties("colorkey")) {
        ModifyStyleEx(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, CZyTools::ColorStrToRGB(ZyProps::Text(*this, "colorkey")), 0,
                                     LWA_COLORKEY);
    }

    // The main window has a sizing frame, so its client area can be smaller than width and height.
    // Children are created against the real client size, replacing the estimate made during
    // preparation.
    CRect client;
    GetClientRect(&client);
    curWidth = client.Width();
    curHeight = client.Height();

    CreateChildControl();
    if (ZyProps::IsTrue(*this, "center"))
        CenterWindow();
    CutOff();
    EnableWindow(enabled ? TRUE : FALSE);
    if (sizeAfterCreate)
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// --- Shape, layout and painting ----------------------------------------------

void CZyWindow::CutOff()
{
    if (systemTitle || !m_hWnd)
        return;
    // Window regions are measured from the window's upper-left corner, not from the client's. Both
    // rectangles are brought to screen coordinates and subtracted: a window at x = 100 whose
    // client starts at x = 108 gives x0 = 8, which cuts the frame away.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    const int x0 = client.left - window.left;
    const int y0 = client.top - window.top;
    const int right = x0 + client.Width();
    const int bottom = y0 + client.Height();
    HRGN shape = nullptr;
    if (!roundCorners) {
        shape = ::CreateRectRgn(x0, y0, right, bottom);
    } else {
        // Rounded all round, then the bottom corners squared again.
        shape = ::CreateRoundRectRgn(x0, y0, right + 1, bottom, roundX, roundY);
        // The strip is as high as the corner ellipse, so joining it fills both lower corners. With
        // bottom at 200 and roundY at 16 it covers rows 184 to 199. CombineRgn writes the union
        // into shape, so the strip is not needed after this block.
        ScopedGdiObject<HRGN> squareBottom(::CreateRectRgn(x0, bottom - roundY, right, bottom));
        ::CombineRgn(shape, shape, squareBottom, RGN_OR);
    }
    // After a successful call the system owns the region, so shape must be neither deleted nor
    // used again here.
    SetWindowRgn(shape, TRUE);
}

int CZyWindow::CalculateLayout()
{
    // The client size is read from the window itself, not from the last message. That is why a
    // WM_SIZE sent with 0, 0 works as a relayout request: the zeros OnSize stores are replaced
    // here before the children are measured.
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        CRect client;
        GetClientRect(&client);
        curWidth = client.Width();
        curHeight = client.Height();
    }
    CZyWidget::CalculateLayout();
    return 0;
}

int CZyWindow::DoLayout()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return 0;
    // A region exists only while OnSize is running. It then takes in the whole client area before
    // the children lay out, so a relayout repaints at least all of that. Outside OnSize nothing is
    // collected.
    if (m_collected) {
        CRgn all;
        all.CreateRectRgn(0, 0, curWidth, curHeight);
        m_collected->CombineRgn(m_collected.get(), &all, RGN_OR);
    }
    CZyWidget::DoLayout();
    return 0;
}

void CZyWindow::OnSize(UINT type, int cx, int cy)
{
    // Saved before the base call, since m_hWnd cannot be relied on once a handler has closed or
    // destroyed the window.
    HWND self = m_hWnd;
    CWnd::OnSize(type, cx, cy);
    if (!StillOwns(self))
        return;
    CRect window;
    // left, top, width and height describe the outer window in screen coordinates, while curWidth
    // and curHeight hold the client area that the layout uses.
    GetWindowRect(&window);
    left = window.left;
    top = window.top;
    width = window.Width();
    height = window.Height();
    curWidth = cx;
    curHeight = cy;
    CalculateLayout();

    m_collected = std::make_unique<CRgn>();
    m_collected->CreateRectRgn(0, 0, 0, 0);
    // Widgets reach the region through this raw pointer during DoLayout. m_collected owns it, so
    // the pointer is cleared before the region is freed below.
    invalidateRgn = m_collected.get();
    DoLayout();
    // Leaves without resetting the region or the pointer, because the members may no longer exist
    // at this point.
    if (!StillOwns(self))
        return;
    // A window of its own shape is repainted whole when the shape is set
    // (CutOff): what waits to be painted would only be painted twice.
    if (systemTitle)
        UpdateWindow();
    InvalidateRgn(m_collected.get(), TRUE);
    invalidateRgn = nullptr;
    m_collected.reset();
    // The shape depends on the client size, so it is cut again after each completed relayout.
    // Otherwise the old region would clip a window that has grown.
    CutOff();
}

void CZyWindow::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    CRect client;
    GetClientRect(&client);
    const bool painted = m_backBuffer.Repaint(dc, client.Width(), client.Height(), [&](CDC& buffer) {
        // The colour also shows through where a skin image is translucent; it
        // covers the whole buffer, which therefore needs no clearing.
        buffer.FillSolidRect(&client, backgroundColor);
        // Mode 1 makes a bitmap of the picture and blends it, stretched over the client area, onto
        // the colour. Other modes tile the image straight into the buffer. Without a valid image
        // the plain colour remains.
        if (background.IsValid() && tileMode == 1) {
            ScopedGdiObject<HBITMAP> picture(background.MakeBitmap(nullptr));
            ZyBlend::Over(&buffer, client, [&](CDC* layer, const RECT& area) {
                CZyTools::FillRect(layer, area, picture, 1);
            });
        } else if (background.IsValid()) {
            background.Tile(buffer.GetSafeHdc(), &client);
        }
    }, CBackBuffer::Fill::Covers);
    // Both pointers are refreshed on every paint because the buffer may have changed. If the
    // repaint failed they become null, so no child takes its background from an old buffer.
    oldBitmap = painted ? m_backBuffer.OldBitmap() : nullptr;
    backDC = painted ? m_backBuffer.Dc() : nullptr;
    ::EndPaint(m_hWnd, &ps);
}

// --- Skin, language and script -------------------------------------------------

int CZyWindow::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return 0;
    // The old image is dropped even when reloadSkinImages is false, so such a call leaves the
    // window with its background colour alone.
    background.Destroy();
    if (reloadSkinImages && find_Properties("background-image"))
        background.Load(ZyProps::SkinFile(ZyProps::Text(*this, "background-image")).c_str(), 0);
    CZyWidget::LoadSkin(reloadSkinImages, skinnedDraw);
    // Sent after the children have their new skin, so that the layout and the repaint use it.
    // RefreshLanguage ends the same way, since translated texts can need other sizes.
    SendMessage(WM_SIZE, 0, 0);
    return 0;
}

int CZyWindow::RefreshLanguage()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return 0;
    title = ZyProps::Text(*this, "title");
    SetWindowText(title.c_str());
    CZyWidget::RefreshLanguage();
    SendMessage(WM_SIZE, 0, 0);
    return 0;
}

// --- Showing and closing ---------------------------------------------------------

int CZyWindow::ShowModal(CWnd* parentWindow)
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return 0;
    // False while a loop is running, so a second call shows the window again instead of nesting
    // another loop. OnClose sets it back, which allows the same window to be run modally again
    // later.
    if (!modalReady) {
        ShowWindow(SW_SHOW);
        return 0;
    }
    if (!isMainWindow) {
        // A visible parent passed by the caller becomes the owner directly. Otherwise the active
        // window is used, or the last one recorded in the main window if this thread has none
        // active.
        if (parentWindow && parentWindow->m_hWnd && parentWindow->IsWindowVisible()) {
            ownerWindow = parentWindow->m_hWnd;
        } else if (CZyWindow* main = MainWindow()) {
            HWND owner = ::GetActiveWindow();
            if (!owner)
                owner = main->ownerWindow;
            // A window must not become its own owner, or it would disable itself below. Recording
            // it in the main window builds the chain: with main M, opening A and then B moves the
            // entry from M to A to B, and closing them brings it back to A and then M.
            if (owner != m_hWnd) {
                ownerWindow = owner;
                main->ownerWindow = m_hWnd;
            }
        }
    }
    visible = true;
    inModal = true;
    ShowWindow(SW_SHOW);
    modalReady = false;
    // OnClose needs the thread that runs the loop in order to wake it, so this is recorded before
    // the loop starts.
    modalThreadId = static_cast<unsigned int>(::GetCurrentMessageThreadId());
    modalThread = kCurrentThread;
    if (!isMainWindow) {
        // The loop goes on dispatching messages for other windows of the thread, so the owner is
        // disabled to keep input away from it until OnClose enables it again.
        if (ownerWindow && ::IsWindow(ownerWindow))
            ::EnableWindow(ownerWindow, FALSE);
        SendMessage(WM_SIZE, 0, 0);
    }
    // Closing ends the loop; for the main window it also destroys this object's window.
    RunModalLoop(kModalLoopFlags);
    return 0;
}

int CZyWindow::ShowModalLess()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return 0;
    ShowWindow(SW_SHOW);
    visible = true;
    if (!isMainWindow)
        SendMessage(WM_SIZE, 0, 0);
    return 0;
}

void CZyWindow::ShowAnimate()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    visible = true;
    // No loop belongs to this way of showing, so OnClose must not try to end one or hand control
    // back to an owner. AnimateWindow returns only after the slide has finished, and the full
    // redraw is requested after that.
    inModal = false;
    ::AnimateWindow(m_hWnd, kAnimateTime, kAnimateFlags);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CZyWindow::OnClose()
{
    HWND self = m_hWnd;
    visible = false;
    if (inModal) {
        // Ending the loop only marks it as finished. The empty message posted next wakes a thread
        // waiting for input, so that the loop sees the mark and returns.
        EndModalLoop(0);
        if (modalThread)
            ::PostThreadMessage(modalThreadId, WM_NULL, 0, 0);
    }
    // This test still needs inModal, which is why the flag is cleared only further down.
    if (ownerWindow && !isMainWindow && inModal) {
        // The owner is enabled before this window is hidden. Windows does not activate a disabled
        // window, so the other order could hand the activation to another application.
        if (::IsWindow(ownerWindow)) {
            ::ShowWindow(ownerWindow, SW_SHOW);
            ::EnableWindow(ownerWindow, TRUE);
        }
        if (CZyWindow* main = MainWindow())
            main->ownerWindow = ownerWindow;
        ownerWindow = nullptr;
    }
    modalReady = true;
    inModal = false;
    ShowWindow(SW_HIDE);
    // Windows other than the main one are merely hidden and can be shown again. The main window
    // goes on to the default close, provided the calls above have not already destroyed it.
    if (isMainWindow && StillOwns(self))
        CWnd::OnClose();
}

void CZyWindow::OnNcDestroy()
{
    // The buffer is given up before the base handler, which ends the object's tie to the native
    // window and may be the last code to run on it.
    ReleaseBackBuffer();
    CWnd::OnNcDestroy();
}

void CZyWindow::SetIcon(HICON newIcon)
{
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(newIcon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(newIcon));
    }
    // Kept even when there is no native window yet. WindowProc returns it when the system asks for
    // a drag icon.
    icon = newIcon;
}

void CZyWindow::SetBuddy(CZyWidget* widget) { buddy = dynamic_cast<CZyWindow*>(widget); }

void CZyWindow::DrawSizing(CDC*) {}

// --- Messages --------------------------------------------------------------------

LRESULT CZyWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return TRUE;  // the paint covers everything
    case WM_THEMECHANGED:
        return 1;
    case WM_QUERYDRAGICON:
        if (icon)
            return reinterpret_cast<LRESULT>(icon);
        break;
    case WM_NCRBUTTONUP:
        // A client area that drags the window turns right clicks into caption
        // clicks: they are still the window's right clicks.
        if (wParam == HTCAPTION && !onRightClick.empty()) {
            CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ScreenToClient(&point);
            CRect client;
            GetClientRect(&client);
            if (client.PtInRect(point)) {
                // In a non-client message wParam carries the hit-test code instead of the key
                // state, so the flags a client click would have are rebuilt from the keyboard. The
                // point was converted to client coordinates for the same reason: the handler gets
                // the same arguments as from OnRButtonUp.
                UINT flags = 0;
                if (::GetKeyState(VK_LBUTTON) < 0)
                    flags |= MK_LBUTTON;
                if (::GetKeyState(VK_MBUTTON) < 0)
                    flags |= MK_MBUTTON;
                if (::GetKeyState(VK_SHIFT) < 0)
                    flags |= MK_SHIFT;
                if (::GetKeyState(VK_CONTROL) < 0)
                    flags |= MK_CONTROL;
                HWND self = m_hWnd;
                ZyScriptEvent::WindowRightClick.Fire(onRightClick, static_cast<int>(flags),
                                                     static_cast<int>(point.x), static_cast<int>(point.y));
                if (!StillOwns(self))
                    return 0;
            }
        }
        break;
    case WM_MENUCHAR:
        // A zero answer means the painter did not handle the key, and the message goes on to the
        // default processing.
        if (LRESULT answer = ZyMenuPainter::MenuChar(wParam, lParam))
            return answer;
        break;
    case WM_DEVICECHANGE: {
        const std::string handler = ZyProps::Text(*this, "ondevchange");
        if (!handler.empty())
            ZyScriptEvent::WindowDevChange.Fire(handler, static_cast<int>(wParam),
                                                static_cast<int>(lParam));
        return TRUE;
    }
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

BOOL CZyWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Notifications of child controls carry the control; menu commands do not.
    if (lParam)
        return FALSE;
    // Menu command ids are looked up as node ids of the document. A known node counts as handled
    // even without an onclick handler, while an unknown id is reported as unhandled.
    CZySingleXul* document = GetXul();
    const unsigned int command = LOWORD(wParam);
    CZyWidget* node = document ? document->GetNode(command) : nullptr;
    if (!node)
        return FALSE;
    const std::string handler = node->Get(std::string("onclick"), false);
    if (!handler.empty())
        ZyScriptEvent::MenuItemClick.Fire(handler, static_cast<int>(command));
    return TRUE;
}

LRESULT CZyWindow::OnNcHitTest(CPoint screenPoint)
{
    // Tested before the base call so that the grip wins over client dragging. For a window whose
    // right edge is at 800, the grip covers x from 790 to 799, and the same applies to the bottom
    // edge.
    if (resizeGrip) {
        CRect window;
        GetWindowRect(&window);
        if (screenPoint.x >= window.right - kGripSize && screenPoint.x < window.right &&
            screenPoint.y >= window.bottom - kGripSize && screenPoint.y < window.bottom)
            return HTBOTTOMRIGHT;
    }
    LRESULT hit = CWnd::OnNcHitTest(screenPoint);
    // Reporting the client area as caption lets the system move the window. It also turns mouse
    // messages there into non-client ones, which is why WindowProc handles WM_NCRBUTTONUP.
    if (dragByClient && hit == HTCLIENT)
        return HTCAPTION;
    return hit;
}

void CZyWindow::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (info) {
        // A limit applies only when both of its values are non-zero. A max-width without a
        // max-height leaves the system's maximum size unchanged, and the minimum works the same
        // way.
        if (maxWidth && maxHeight)
            info->ptMaxTrackSize = POINT{maxWidth, maxHeight};
        if (minWidth && minHeight)
            info->ptMinTrackSize = POINT{minWidth, minHeight};
    }
    CWnd::OnGetMinMaxInfo(info);
}

void CZyWindow::OnRButtonUp(UINT flags, CPoint point)
{
    HWND self = m_hWnd;
    if (!onRightClick.empty())
        ZyScriptEvent::WindowRightClick.Fire(onRightClick, static_cast<int>(flags),
                                             static_cast<int>(point.x), static_cast<int>(point.y));
    if (StillOwns(self))
        CWnd::OnRButtonUp(flags, point);
}

void CZyWindow::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
    // Moves can arrive while the native window is still being created, so the handler waits until
    // a script object exists.
    if (!onMove.empty() && scriptObject)
        ZyScriptEvent::WindowMove.Fire(onMove, x, y);
}

void CZyWindow::OnKillFocus(CWnd* newWnd)
{
    HWND self = m_hWnd;
    CWnd::OnKillFocus(newWnd);
    if (!StillOwns(self))
        return;
    const std::string handler = ZyProps::Text(*this, "onkillfocus");
    if (!handler.empty() && scriptObject)
        ZyScriptEvent::WindowKillFocus.Fire(handler);
}

void CZyWindow::OnTimer(UINT_PTR id)
{
    // The name is a copy, so the script may replace its own table entry while it runs. An id
    // without an entry gives an empty name, and the tick is ignored.
    const std::string function = TimerFunction(id);
    if (!function.empty())
        ZyScriptEvent::Timer.Fire(function);
}

BOOL CZyWindow::PreTranslateMessage(MSG* msg)
{
    HWND self = m_hWnd;
    // Read again for each message, so a changed attribute takes effect at once. The script sees
    // the message before the normal translation but cannot stop it, as its result is not used.
    const std::string handler = ZyProps::Text(*this, "onmessage");
    if (!handler.empty() && msg)
        ZyScriptEvent::Message.Fire(handler, static_cast<int>(msg->message),
                                    static_cast<int>(msg->wParam), static_cast<int>(msg->lParam));
    // The handler may have destroyed this window: its object must not be used then.
    if (!StillOwns(self))
        return FALSE;
    return CWnd::PreTranslateMessage(msg);
}

// --- Script timers ---------------------------------------------------------------

void CZyWindow::SetTimerFunction(UINT_PTR timerId, const std::string& function) { TimerTable()[timerId] = function; }

std::string CZyWindow::TimerFunction(UINT_PTR timerId)
{
    // Looks up with find because operator[] would add an empty entry for each unknown id.
    auto it = TimerTable().find(timerId);
    return it == TimerTable().end() ? std::string() : it->second;
}

int CZyWindow::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Window, {.unnamed = true, .children = true, .onGlobal = true});
}

void CZyWindow::OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis)
{
    // The menu painter is asked first, and the default handling runs only for items it declines.
    // OnDrawItem follows the same rule, so measuring and drawing go through the same painter.
    if (!ZyMenuPainter::Measure(mis))
        CWnd::OnMeasureItem(id, mis);
}

void CZyWindow::OnDrawItem(int id, LPDRAWITEMSTRUCT dis)
{
    if (!ZyMenuPainter::Draw(dis))
        CWnd::OnDrawItem(id, dis);
}
