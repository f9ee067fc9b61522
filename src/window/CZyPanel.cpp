/*
 * Gives a container widget its own child window, painted through an off-screen buffer and
 * optionally dressed with a group-box decoration. preCreateControl reads the properties into
 * fields, CreateControl makes the window and then the children, and CalculateLayout and DoLayout
 * place them again later. The children lie below titleHeight, a shift that must be applied once
 * per placement. After a paint the buffer's context stays available in backDC, where a transparent
 * child panel finds its backdrop. OnEnable and PreTranslateMessage ask StillOwns before using
 * members again, because the calls they make may destroy the panel.
 */
#include "window/CZyPanel.h"

#include "frame/Sarvo.h"
#include "layout/CZyBox.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/ScopedGdiObject.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CRgn.h"
#include "style/CAutoFont.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "window/CZyTools.h"
#include "window/CZyWindow.h"
#include "window/ZyBlend.h"
#include "window/ZyMenuPainter.h"
#include "xul/CZyLayoutManager.h"
#include "xul/CZySingleXul.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

namespace {

constexpr DWORD kPanelStyle = 0x56000000;  // WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
constexpr UINT kBorderType = 0x2000;
constexpr UINT kBorderState = 0x200;
constexpr COLORREF kDefaultTitleColor = 0x0097C9C9;
constexpr COLORREF kDefaultClientColor = 0x00CCFFFF;

CWnd* WindowOf(CZyWidget* widget) { return widget ? static_cast<CWnd*>(widget->getwindow()) : nullptr; }

// Boxes have no window: their children sit in the panel's coordinates, so
// they move and enable with the panel's direct children.
bool IsWindowless(CZyWidget* widget) { return dynamic_cast<CZyBox*>(widget) != nullptr; }

// A box's children share the panel's coordinates and must move with it. Children of a widget with
// its own window are placed relative to that window, so the recursion stops there.
void ShiftDown(CZyWidget* widget, int dy)
{
    widget->top += dy;
    if (IsWindowless(widget))
        for (CZyWidget* child : widget->children)
            ShiftDown(child, dy);
}

// The panel's own window is skipped, as this runs from its OnEnable and must not enable or disable
// it again. The flag is set even on widgets that have no window yet.
void SetEnabled(CZyWidget* widget, CWnd* panel, BOOL enable)
{
    widget->enabled = enable != FALSE;
    CWnd* window = WindowOf(widget);
    if (window && window != panel && window->m_hWnd && ::IsWindow(window->m_hWnd))
        window->EnableWindow(enable);
    if (IsWindowless(widget))
        for (CZyWidget* child : widget->children)
            SetEnabled(child, panel, enable);
}

}  // namespace

CZyPanel::CZyPanel()
{
    styleSelector = "panel";
}

// The children are deleted while the panel's window still exists, because DestroyWindow would
// destroy their windows along with it.
CZyPanel::~CZyPanel()
{
    ReleaseBackBuffer();
    background.Destroy();
    DeleteAllChildren();
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// WindowOf casts the void pointer straight back to CWnd*, so exactly that base pointer has to be
// returned; a plain this could be a different address.
void* CZyPanel::getwindow() { return static_cast<CWnd*>(this); }

// Reads no member: it works from the handle saved by the caller and compares only the address of
// this. That lets it be asked after a call that may have deleted the panel. The caller must save
// the handle before that call.
bool CZyPanel::StillOwns(HWND hwnd) const
{
    return hwnd && ::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == static_cast<const CWnd*>(this);
}

// oldBitmap and backDC are borrowed from the buffer, so they are cleared with it; otherwise a
// child could copy from a dead context.
void CZyPanel::ReleaseBackBuffer()
{
    m_backBuffer.Release();
    oldBitmap = nullptr;
    backDC = nullptr;
}

int CZyPanel::preCreateControl()
{
    CZyWidget::preCreateControl();

    // Children are placed in the panel's own client coordinates.
    if (layout)
        layout->outerMargins = true;

    titleText = ZyProps::Text(*this, "label");
    backgroundColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "background-color"));
    if (ZyProps::IsFalse(*this, "transparent"))
        transparent = false;
    if (ZyProps::IsTrue(*this, "border"))
        border = true;
    // The presence of either key rounds the panel, whatever its value; the other radius keeps the
    // value it had.
    if (find_Properties("roundx")) {
        roundX = ZyProps::Number(*this, "roundx");
        rounded = true;
    }
    if (find_Properties("roundy")) {
        roundY = ZyProps::Number(*this, "roundy");
        rounded = true;
    }
    groupStyle = ZyProps::Text(*this, "style");
    font = ZyProps::MakeFont(*this);
    fillMode = ZyProps::Number(*this, "fillmode");
    ZyProps::NumberIfNotEmpty(*this, "tilex", splitX);
    ZyProps::NumberIfNotEmpty(*this, "tiley", splitY);
    return 0;
}

void CZyPanel::ApplyRoundShape(BOOL redraw)
{
    // Windows takes ownership of the region passed to SetWindowRgn, so it is not deleted here.
    if (rounded && m_hWnd)
        SetWindowRgn(::CreateRoundRectRgn(0, 0, width, height, roundX, roundY), redraw);
}

// Returns 0 whether or not the window was made; m_hWnd tells the difference. Without a parent
// window the children are not created either.
int CZyPanel::CreateControl()
{
    CZyWidget::CreateControl();
    CWnd* parentWindow = WindowOf(parent);
    if (!parentWindow || !parentWindow->m_hWnd)
        return 0;
    LPCTSTR windowClass = AfxRegisterWndClass(CS_PARENTDC, nullptr, nullptr, nullptr);
    RECT rect{left, top, left + width, top + height};
    if (!CreateEx(0, windowClass, "", kPanelStyle, rect, parentWindow, id))
        return 0;

    // Any non-empty style turns the decoration on. A value other than "frame" or "window" leaves
    // the style field as it was, which is Frame by default.
    if (!groupStyle.empty()) {
        if (groupStyle == "frame")
            style = Frame;
        else if (groupStyle == "window")
            style = Window;
        COLORREF titleColor = kDefaultTitleColor;
        COLORREF clientColor = kDefaultClientColor;
        ZyProps::ColorIfPresent(*this, "title-color", titleColor);
        ZyProps::ColorIfPresent(*this, "client-color", clientColor);
        titleBackground = titleColor;
        clientBackground = clientColor;
        const std::string align = ZyProps::Text(*this, "title-align");
        if (align == "left")
            alignment = Left;
        else if (align == "center")
            alignment = Center;
        else if (align == "right")
            alignment = Right;
        // The title area belongs to the decoration.
        if (find_Properties("title-height"))
            titleHeight = ZyProps::Number(*this, "title-height");
    }

    ApplyRoundShape(TRUE);
    EnableWindow(enabled ? TRUE : FALSE);
    // The children are made below the title area, as every later layout puts them.
    curWidth = width;
    // With a height of 200 and a title height of 20 the children are arranged in 180, then shifted
    // by 20, and so end at the panel's lower edge.
    curHeight = height - titleHeight;
    if (layout)
        layout->Arrange();
    for (CZyWidget* child : children) {
        // Shifted first, because a child such as a nested panel creates its window from its
        // current top.
        ShiftDown(child, titleHeight);
        child->CreateControl();
    }
    m_childrenShifted = true;
    return 0;
}

int CZyPanel::CalculateLayout()
{
    // Set before the base call so that the base works with the area left below the title.
    curWidth = width;
    curHeight = height - titleHeight;
    CZyWidget::CalculateLayout();
    return 0;
}

int CZyPanel::DoLayout()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return 0;
    MoveWindow(left, top, width, height, TRUE);

    // The region starts as the whole panel in its own coordinates, and nested panels cut
    // themselves out of it during their DoLayout. invalidateRgn only borrows it, so it is cleared
    // below before the region is freed.
    m_region = std::make_unique<CRgn>();
    m_region->CreateRectRgn(0, 0, width, height);
    invalidateRgn = m_region.get();
    // With a layout the children count as freshly placed from the top and need the shift on each
    // pass. Without one they keep the shift from creation: at a title height of 20, a child at 5
    // goes to 25, and a second shift would wrongly give 45.
    const bool shift = getLayout() || !m_childrenShifted;
    m_childrenShifted = true;
    for (CZyWidget* child : children) {
        if (shift)
            ShiftDown(child, titleHeight);
        child->DoLayout();
    }

    if (visible) {
        if (auto* parentRegion = parent ? static_cast<CRgn*>(parent->getInvalidateRgn()) : nullptr) {
            CRgn own;
            own.CreateRectRgn(left, top, left + width, top + height);
            // Takes the panel's rectangle out of the parent's region, then adds back only what the
            // children left uncovered, moved into the parent's coordinates.
            parentRegion->CombineRgn(parentRegion, &own, RGN_DIFF);
            m_region->OffsetRgn(left, top);
            parentRegion->CombineRgn(parentRegion, m_region.get(), RGN_OR);
        }
        ShowWindow(SW_SHOW);
        // What shows through depends on the parent's background, which a
        // relayout repaints: the panel and its children repaint with it.
        if (transparent)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    } else {
        ShowWindow(SW_HIDE);
    }
    invalidateRgn = nullptr;
    m_region.reset();
    // The rounded region has fixed measurements, so it is made again for the new size.
    ApplyRoundShape(FALSE);
    return 0;
}

void CZyPanel::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    CRect client;
    GetClientRect(&client);
    const bool painted = m_backBuffer.Repaint(dc, client.Width(), client.Height(), [&](CDC& buffer) {
        CRect inside = client;
        if (border) {
            buffer.DrawFrameControl(&client, kBorderType, kBorderState);
            inside.DeflateRect(1, 1);
        }
        // Null when the parent has no buffer, for instance before its first paint; the panel then
        // fills with its own colour even if transparent.
        auto* parentBuffer = parent ? static_cast<CDC*>(parent->getBackDC()) : nullptr;
        // The source is offset by the panel's position in its parent: a bordered panel at left 30
        // reads from x = 31, so the copied background lines up with the parent's.
        if (transparent && parentBuffer)
            buffer.BitBlt(inside.left, inside.top, inside.Width(), inside.Height(), parentBuffer,
                          left + inside.left, top + inside.top, SRCCOPY);
        else
            buffer.FillSolidRect(&inside, backgroundColor);
        if (background.IsValid()) {
            if (fillMode == 1) {
                // The bitmap is made anew for this paint and freed when the scope ends.
                ScopedGdiObject<HBITMAP> picture(background.MakeBitmap(nullptr));
                ZyBlend::Over(&buffer, inside, [&](CDC* layer, const RECT& area) {
                    CZyTools::FillExtRect(layer, area, picture, splitY, splitX);
                });
            } else {
                background.Draw(buffer.GetSafeHdc(), inside);
            }
        }
        // Drawn after the fill and picture, which would otherwise cover it.
        if (!groupStyle.empty())
            DrawDecoration(buffer, client, font.get());
    });
    // Refreshed after each paint, as repainting may replace the buffer's objects. A failed paint
    // leaves null, not old pointers.
    oldBitmap = painted ? m_backBuffer.OldBitmap() : nullptr;
    backDC = painted ? m_backBuffer.Dc() : nullptr;
    ::EndPaint(m_hWnd, &ps);
}

// The panel object can outlive its window, so the buffer is dropped here as well as in the
// destructor.
void CZyPanel::OnNcDestroy()
{
    ReleaseBackBuffer();
    CXPGroupBox::OnNcDestroy();
}

// The old picture is dropped in either case and loaded again only when reloadSkinImages is true. A
// stylesheet colour for the selector replaces the one read from the properties; an empty one
// leaves it alone.
int CZyPanel::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    background.Destroy();
    if (reloadSkinImages && find_Properties("image"))
        background.Load(ZyProps::SkinFile(ZyProps::Text(*this, "image")).c_str(), 0);
    CZyWidget::LoadSkin(reloadSkinImages, skinnedDraw);
    if (g_SkinCss && !styleSelector.empty() && g_SkinCss->find_Properties(styleSelector))
        if (UStyleHints* hints = g_SkinCss->getStyleHints(styleSelector)) {
            const std::string& color = hints->getStyle("background-color");
            if (!color.empty())
                backgroundColor = CZyTools::ColorStrToRGB(color);
        }
    if (m_hWnd && ::IsWindow(m_hWnd))
        Invalidate(TRUE);
    return 0;
}

int CZyPanel::RefreshLanguage()
{
    titleText = ZyProps::Text(*this, "label");
    CZyWidget::RefreshLanguage();
    if (m_hWnd && ::IsWindow(m_hWnd))
        Invalidate(TRUE);
    return 0;
}

// --- Messages --------------------------------------------------------------------

LRESULT CZyPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ERASEBKGND)
        return TRUE;  // the paint covers everything
    // A zero answer means the menu painter did not take the key, and the message goes on to the
    // base class.
    if (msg == WM_MENUCHAR)
        if (LRESULT answer = ZyMenuPainter::MenuChar(wParam, lParam))
            return answer;
    return CXPGroupBox::WindowProc(msg, wParam, lParam);
}

// Makes Windows offer the mouse to the window underneath that belongs to the same thread.
LRESULT CZyPanel::OnNcHitTest(CPoint) { return HTTRANSPARENT; }

// Windows does not change the enabled state of child windows along with their parent's, so it is
// handed down here. The handle is saved first because the base handler may end with the panel
// gone.
void CZyPanel::OnEnable(BOOL enable)
{
    HWND self = m_hWnd;
    CXPGroupBox::OnEnable(enable);
    if (!StillOwns(self))
        return;
    enabled = enable != FALSE;
    for (CZyWidget* child : children)
        SetEnabled(child, this, enable);
}

void CZyPanel::OnRButtonDown(UINT flags, CPoint point)
{
    // The local copy of the handler text outlives the panel if the script deletes it, and no
    // member is used after the call.
    const std::string handler = ZyProps::Text(*this, "onrightclick");
    if (!handler.empty())
        ZyScriptEvent::PanelRightClick.Fire(handler, static_cast<int>(point.x),
                                            static_cast<int>(point.y), static_cast<int>(flags));
}

BOOL CZyPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam)
        return FALSE;  // a child control's notification, not a menu command
    auto* window = dynamic_cast<CZyWindow*>(getContainWindow());
    CZySingleXul* document = window ? window->GetXul() : nullptr;
    // For a menu command the low word is the item's identifier, which is also the key its node is
    // found by. A found node counts as handled even when it has no onclick.
    const unsigned int command = LOWORD(wParam);
    CZyWidget* node = document ? document->GetNode(command) : nullptr;
    if (!node)
        return FALSE;
    const std::string handler = node->Get(std::string("onclick"), false);
    if (!handler.empty())
        ZyScriptEvent::MenuItemClick.Fire(handler, static_cast<int>(command));
    return TRUE;
}

BOOL CZyPanel::PreTranslateMessage(MSG* msg)
{
    HWND self = m_hWnd;
    const std::string handler = ZyProps::Text(*this, "onmessage");
    if (!handler.empty() && msg)
        ZyScriptEvent::Message.Fire(handler, static_cast<int>(msg->message),
                                    static_cast<int>(msg->wParam), static_cast<int>(msg->lParam));
    // The script may have destroyed the panel. FALSE then lets the message be dispatched as usual
    // without entering the base class.
    if (!StillOwns(self))
        return FALSE;
    return CXPGroupBox::PreTranslateMessage(msg);
}

int CZyPanel::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Panel, {.children = true});
}

void CZyPanel::OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis)
{
    // Items the menu painter does not recognise go to CWnd's own handling; OnDrawItem follows the
    // same rule.
    if (!ZyMenuPainter::Measure(mis))
        CWnd::OnMeasureItem(id, mis);
}

void CZyPanel::OnDrawItem(int id, LPDRAWITEMSTRUCT dis)
{
    if (!ZyMenuPainter::Draw(dis))
        CWnd::OnDrawItem(id, dis);
}
