/*
 * Turns child widgets into panes of a status bar and keeps each child's rectangle in step with its
 * pane. CreateControl makes the bar and then the children, whose windows are handed to the bar
 * pane by pane; hosted remembers the pairs that were accepted. DoLayout moves the bar, after which
 * CalculateLayout reads the pane rectangles back into the children. Erasing draws into a buffer
 * whose DC is offered through getBackDC only while its picture is complete.
 */
#include "controls/CZyStatusBarCtrl.h"

#include "platform/sys/SystemMetrics.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;  // 0x52000000
// Width of the pane for a child that has no positive width of its own: 0 becomes 20, while 1 stays
// 1.
constexpr int kNarrowestPane = 20;
}  // namespace

CZyStatusBarCtrl::CZyStatusBarCtrl()
{
    styleSelector = "status";
}

CZyStatusBarCtrl::~CZyStatusBarCtrl()
{
    backDC = nullptr;
}

int CZyStatusBarCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    transparent = !ZyProps::IsFalse(*this, "transparent");
    return 0;
}

bool CZyStatusBarCtrl::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    if (!Create(kBarStyle, rect, parentWindow, kStatusBarId))
        return false;
    // A native status bar chooses its own size and place when it is created, so the wanted
    // rectangle is applied again afterwards.
    MoveWindow(&rect, FALSE);
    SetMinHeight(height);
    // The bar has no pane before its children's: the first pane's width is theirs.
    return true;
}

int CZyStatusBarCtrl::CreateControl()
{
    CZyControl<CExtStatusControlBar>::CreateControl();
    if (HasWindow())
        CreateChildControl();
    return 0;
}

int CZyStatusBarCtrl::CreateChildControl()
{
    // Every child makes its window first; the bar's panes, not a layout, size them.
    for (CZyWidget* child : children)
        child->CreateControl();
    hosted.clear();
    for (size_t i = 0; i < children.size(); ++i) {
        CZyWidget* child = children[i];
        // The pane carries the child's id and is looked up by it here and in CalculateLayout, so
        // the children of one bar need distinct ids.
        const UINT paneId = child->id;
        AddPane(paneId, static_cast<int>(i));
        const int index = CommandToIndex(paneId);
        SetPaneWidth(index, child->width < 1 ? kNarrowestPane : child->width);
        UINT style = GetPaneStyle(index);
        const std::string& look = child->Get(std::string("style"), false);
        if (look == "noborder")
            style |= SBPS_NOBORDERS;
        else if (look == "popup")
            style |= SBPS_POPOUT;
        if (child->alignMode == 4)
            style |= SBPS_STRETCH;
        SetPaneStyle(index, style);
        // A child without a window simply leaves its pane empty.
        auto* window = static_cast<CWnd*>(child->getwindow());
        // A child may name the bar itself as its window; it is treated as windowless, since the
        // bar cannot be parked in its own pane.
        HWND handle = window && window != static_cast<CWnd*>(this) ? window->GetSafeHwnd() : nullptr;
        if (!handle || !::IsWindow(handle))
            continue;
        // A disabled child stays disabled.
        ::EnableWindow(handle, child->enabled && !(style & SBPS_DISABLED) ? TRUE : FALSE);
        // Only children the bar accepted are recorded, so CalculateLayout never places one that
        // has no pane control.
        if (AddPaneControl(handle, paneId, false))
            hosted.push_back(HostedChild{paneId, child});
    }
    CalculateLayout();
    return 0;
}

// Takes each pane's rectangle from the bar, corrects the last one, insets it and gives it to the
// child as position and size. A pane that can no longer be found is passed over, and its child
// keeps its old rectangle.
int CZyStatusBarCtrl::CalculateLayout()
{
    if (!HasWindow())
        return 0;
    const int e = GetSystemMetrics(SM_CXEDGE);
    CRect client;
    GetClientRect(&client);
    const int last = GetCount() - 1;
    for (const HostedChild& h : hosted) {
        const int index = CommandToIndex(h.paneId);
        if (index < 0)
            continue;
        CRect r;
        GetItemRect(index, &r);
        const UINT style = GetPaneStyle(index);
        // The last pane's right edge is worked out here. Stretched, in a client 800 wide with a
        // size grip, a 16 pixel icon and an edge of 2, it ends at 800 - 18 = 782. Unstretched,
        // with left 100 and width 50, it ends at 100 + 50 + 6 = 156.
        if (index == last) {
            if (style & SBPS_STRETCH)
                r.right = client.Width() - ((GetStyle() & SBARS_SIZEGRIP) ? GetSystemMetrics(SM_CXSMICON) + e : 0);
            else
                r.right = r.left + GetPaneWidth(index) + 3 * e;
        }
        // The inset keeps the child off the pane's frame: 100 to 156 becomes 102 to 154 with an
        // edge of 2. A borderless pane gives up just one pixel at top and bottom.
        if (style & SBPS_NOBORDERS) {
            r.left += e;
            r.top += 1;
            r.right -= e;
            r.bottom -= 1;
        } else {
            r.DeflateRect(e, e);
        }
        CZyWidget* child = h.child;
        child->left = r.left;
        child->top = r.top;
        child->width = child->curWidth = r.Width();
        child->height = child->curHeight = r.Height();
        child->CalculateLayout();
    }
    return 0;
}

int CZyStatusBarCtrl::DoLayout()
{
    if (!HasWindow())
        return 0;
    RECT rect = ZyControl::LayoutRect(*this);
    // The bar moves first, because the pane rectangles read by CalculateLayout depend on its new
    // size.
    MoveWindow(&rect, TRUE);
    CalculateLayout();
    return CZyWidget::DoLayout();
}

int CZyStatusBarCtrl::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    backgroundImage.Destroy();
    if (reloadSkinImages)
        ZyControl::LoadSkinImage(*this, "background-image", backgroundImage);
    CZyWidget::LoadSkin(reloadSkinImages, skinnedDraw);
    if (HasWindow())
        Invalidate(TRUE);
    return 0;
}

BOOL CZyStatusBarCtrl::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // Withdrawn while the buffer is redrawn and given out again only on success, so nobody copies
    // from a half-painted or failed picture.
    backDC = nullptr;
    const bool painted = backBuffer.Repaint(dc, client.Width(), client.Height(), [&](CDC& buffer) {
        auto* windowBuffer = parent ? static_cast<CDC*>(parent->getBackDC()) : nullptr;
        // left and top are the bar's place in its parent, so the copied piece is the one lying
        // under the bar. Without a parent buffer the picture is used, and without a picture plain
        // white.
        if (transparent && windowBuffer)
            buffer.BitBlt(0, 0, client.Width(), client.Height(), windowBuffer, left, top, SRCCOPY);
        else if (backgroundImage.IsValid())
            backgroundImage.Draw(buffer.GetSafeHdc(), client);
        else
            buffer.FillSolidRect(&client, RGB(255, 255, 255));
    });
    if (painted)
        backDC = backBuffer.Dc();
    return painted ? TRUE : FALSE;
}

void* CZyStatusBarCtrl::getBackDC() { return backDC; }

void CZyStatusBarCtrl::OnDestroy()
{
    // backDC points into backBuffer, so it is cleared before the buffer is released.
    backDC = nullptr;
    backBuffer.Release();
    hosted.clear();
    CZyControl<CExtStatusControlBar>::OnDestroy();
}

int CZyStatusBarCtrl::CreateScriptObject()
{
    ZyScriptBinding::Bind(this, ZyScriptClass::StatusBarCtrl, {.children = true});
    // Without an id the bar has no object, but its children get theirs.
    if (name.empty())
        CZyWidget::CreateScriptObject();
    return 0;
}
