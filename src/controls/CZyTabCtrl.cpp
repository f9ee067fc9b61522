/*
 * Keeps a native tab strip and a list of page widgets in step, with the n-th page from Pages()
 * belonging to the n-th tab. CreateChildControl inserts the tabs, and a selection notice switches
 * the visible page. DoLayout moves the control without painting it and reports to the parent's
 * invalid region only what really needs a repaint. Backgrounds come from the parent's back buffer
 * or a solid colour; getBackDC draws the same background into a buffer for the pages. Skinned tabs
 * are painted here, others by the native control.
 */
#include "controls/CZyTabCtrl.h"

#include "controls/CZyTabItem.h"
#include "controls/ZyControl.h"
#include "platform/controls/NativeTab.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CRgn.h"
#include "platform/gfx/GdiDefs.h"
#include "xul/CZyBoxLayout.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kTabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CSkinTabCtrl::kFocusNever |
                            CSkinTabCtrl::kFixedWidth | CSkinTabCtrl::kFlatButtons;  // 0x56008408
constexpr COLORREF kSelectedFill = 0x000000FF;    // red
constexpr COLORREF kUnselectedFill = 0x00FF00FF;  // magenta
// Pixels the selected tab is enlarged on each side. PaintSkinnedTabs draws it that large and
// DoLayout spares the same area from repainting, so both must use this value.
constexpr int kSelectedGrowth = 2;

RECT Grown(RECT r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }
}  // namespace

CZyTabCtrl::CZyTabCtrl()
{
    styleSelector = "tabctrl";
}

CZyTabCtrl::~CZyTabCtrl() = default;

// Children that are not pages are left out, so a position in this list, not one in children, is
// the native tab index. The loops below count along with it for that reason.
std::vector<CZyTabItem*> CZyTabCtrl::Pages() const
{
    std::vector<CZyTabItem*> pages;
    for (CZyWidget* child : children)
        if (auto* page = dynamic_cast<CZyTabItem*>(child))
            pages.push_back(page);
    return pages;
}

HWND CZyTabCtrl::Arrows() const
{
    return HasWindow() ? ::GetDlgItem(m_hWnd, sarvo::controls::NativeTab::kArrowsId) : nullptr;
}

// Adding top and bottom repeats the gap above the tabs beneath them: a first tab from 3 to 24 puts
// the pages at 27, 3 below its lower edge. Without a window, a tab or a rectangle the pages start
// at 0.
int CZyTabCtrl::PageOffset() const
{
    RECT first;
    if (!HasWindow() || GetItemCount() == 0 || !GetItemRect(0, &first))
        return 0;
    return first.top + first.bottom;
}

int CZyTabCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    // Every page gets the whole page area.
    if (auto* box = dynamic_cast<CZyBoxLayout*>(layout)) {
        box->outerMargins = true;
        box->hMargin = 0;
        box->vMargin = 0;
    }
    transparent = ZyProps::IsTrue(*this, "transparent");
    ZyProps::ColorIfPresent(*this, "background-color", backgroundColor);
    return 0;
}

bool CZyTabCtrl::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return Create(kTabStyle, rect, parentWindow, id) != FALSE;
}

int CZyTabCtrl::CreateControl()
{
    // The steps of window creation are spelled out here, since the tabs can be inserted only once
    // the window exists and the control is shown only after its pages are made.
    CZyWidget::CreateControl();
    RECT rect = ZyControl::LayoutRect(*this);
    if (!CreateNative(ZyControl::ParentWindow(*this), rect) || !HasWindow())
        return 0;
    SetExtendedStyle(TCS_EX_FLATSEPARATORS);
    CreateChildControl();
    if (!HasWindow())
        return 0;
    ShowWindow(visible ? SW_SHOW : SW_HIDE);
    EnableWindow(enabled ? TRUE : FALSE);
    Invalidate(TRUE);
    return 0;
}

int CZyTabCtrl::CreateChildControl()
{
    int index = 0;
    for (CZyTabItem* page : Pages()) {
        page->CreateControl();
        // Pointed at the label again just before use, as the pointer holds only while the string
        // stays unchanged.
        page->tabItem.text = page->label.c_str();
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(page->tabItem.text);
        InsertItem(index, &item);
        if (page->m_hWnd && ::IsWindow(page->m_hWnd))
            page->ShowWindow(SW_HIDE);
        // Every page window was hidden above, the first included; the flag marks the first page as
        // the current one.
        page->visible = index == 0;
        ++index;
    }
    return 0;
}

// The children share what the strip leaves over: with a height of 300 and an offset of 27 they are
// laid out in 273.
int CZyTabCtrl::CalculateLayout()
{
    if (!HasWindow())
        return 0;
    curWidth = width;
    curHeight = height - PageOffset();
    return CZyWidget::CalculateLayout();
}

int CZyTabCtrl::DoLayout()
{
    if (!HasWindow())
        return 0;
    const RECT rect{left, top, left + width, top + height};
    // The parent's region is null when it is not collecting one; the layout then runs the same way
    // but reports nothing.
    auto* parentRegion = parent ? static_cast<CRgn*>(parent->getInvalidateRgn()) : nullptr;
    if (parentRegion) {
        CRgn own;
        own.CreateRectRgnIndirect(&rect);
        // The whole control is taken out of the parent's region first. If nothing moved it stays
        // out; otherwise the parts that need painting are added back at the end.
        parentRegion->CombineRgn(parentRegion, &own, RGN_DIFF);
    }
    if (CRect(rect) == CRect(lastRect)) {
        // Nothing to move or repaint, but the layout pass placed the pages'
        // children afresh: their own layouts put them where they belong.
        LayOutPages(PageOffset());
        return 0;
    }
    const bool samePlace = rect.left == lastRect.left && rect.top == lastRect.top;
    // Moved without a repaint, since the region built below decides what is painted. PageOffset is
    // asked again afterwards, because a new width can rearrange the tabs.
    MoveWindow(&rect, FALSE);
    const int offset = PageOffset();

    CRgn region;
    region.CreateRectRgn(0, 0, width, height);
    // Points at a local object while the pages are laid out, so it has to be null again before
    // this method returns.
    invalidateRgn = &region;
    const int selected = GetCurSel();
    int index = 0;
    for (CZyTabItem* page : Pages()) {
        // If only the size changed, the tabs still show the right pixels and are cut out of the
        // region. After a move nothing on screen can be kept, so the whole control remains in it.
        if (samePlace) {
            RECT tab;
            if (GetItemRect(index, &tab)) {
                CRgn strip;
                const RECT r = index == selected ? Grown(tab, kSelectedGrowth) : tab;
                strip.CreateRectRgnIndirect(&r);
                region.CombineRgn(&region, &strip, RGN_DIFF);
            }
        }
        ++index;
    }
    LayOutPages(offset);
    // The arrows can lie over tabs that were just cut out, so their area is put back. Their
    // rectangle arrives in screen coordinates and must be converted first.
    if (HWND arrows = Arrows()) {
        RECT a;
        ::GetWindowRect(arrows, &a);
        ScreenToClient(&a);
        CRgn arrowRegion;
        arrowRegion.CreateRectRgnIndirect(&a);
        region.CombineRgn(&region, &arrowRegion, RGN_OR);
    }
    if (parentRegion) {
        // Shifts the region from the control's coordinates to the parent's: for a control at 10,
        // 40 the area 0, 0, 200, 150 becomes 10, 40, 210, 190.
        region.OffsetRgn(left, top);
        parentRegion->CombineRgn(parentRegion, &region, RGN_OR);
    }
    invalidateRgn = nullptr;
    lastRect = rect;
    return 0;
}

void CZyTabCtrl::LayOutPages(int offset)
{
    // Pages sit in the control's own client area, below the strip.
    for (CZyTabItem* page : Pages()) {
        page->left = 0;
        page->top = offset;
        page->DoLayout();
    }
}

BOOL CZyTabCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The pages are switched before the base class handles the notice, and the base class alone
    // supplies the result.
    if (msg == WM_NOTIFY && lParam && reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
        OnSelectionChanged();
    return CSkinTabCtrl::OnChildNotify(msg, wParam, lParam, result);
}

// Sets each page's flag along with its window, so that a page without a window still knows its
// state. When no tab is selected the index is -1 and every page is hidden.
void CZyTabCtrl::OnSelectionChanged()
{
    const int cur = GetCurSel();
    int index = 0;
    for (CZyTabItem* page : Pages()) {
        const bool shown = index == cur;
        page->visible = shown;
        if (page->m_hWnd && ::IsWindow(page->m_hWnd)) {
            page->ShowWindow(shown ? SW_SHOW : SW_HIDE);
            if (shown)
                page->Invalidate(TRUE);
        }
        ++index;
    }
    if (HWND arrows = Arrows()) {
        // The first tab scrolled into view, the last one excepted.
        int first = 0;
        // Tabs scrolled out to the left have a left edge below 1. With left edges at -98, 2 and
        // 102 the arrows are set to position 1; if no tab before the last qualifies, they go to 0.
        for (int i = 0; i + 1 < GetItemCount(); ++i) {
            RECT r;
            if (GetItemRect(i, &r) && r.left >= 1) {
                first = i;
                break;
            }
        }
        ::SendMessage(arrows, UDM_SETPOS32, 0, first);
    }
    Invalidate(TRUE);
}

// Right and bottom serve as width and height, so client must start at 0, 0. The source point left,
// top is the control's place in the parent's picture.
void CZyTabCtrl::PaintBackground(CDC& dc, const RECT& client)
{
    auto* under = parent ? static_cast<CDC*>(parent->getBackDC()) : nullptr;
    if (transparent && under)
        dc.BitBlt(0, 0, client.right, client.bottom, under, left, top, SRCCOPY);
    else
        dc.FillSolidRect(&client, backgroundColor);
}

void* CZyTabCtrl::getBackDC()
{
    // Made when asked, so that it always shows the parent's latest picture.
    if (width <= 0 || height <= 0)
        return nullptr;
    CDC* like = parent ? static_cast<CDC*>(parent->getBackDC()) : nullptr;
    BITMAP info{};
    // The bitmap is reused as long as it has the control's exact size; only its content is redrawn
    // on each call.
    const bool fits = m_back && m_back.Bitmap() && m_back.Bitmap()->GetBitmap(&info) && info.bmWidth == width &&
                      info.bmHeight == height;
    if (!fits && !m_back.Create(like, width, height))
        return nullptr;
    PaintBackground(*m_back.Dc(), RECT{0, 0, width, height});
    return m_back.Dc();
}

BOOL CZyTabCtrl::OnEraseBkgnd(CDC* dc)
{
    if (!dc)
        return FALSE;
    RECT client;
    GetClientRect(&client);
    PaintBackground(*dc, client);
    return TRUE;
}

void CZyTabCtrl::PaintSkinnedTabs(CDC& dc)
{
    const int selected = GetCurSel();
    int index = 0;
    // A control that was never given a font answers null, and the stock GUI font stands in.
    auto handle = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    CFont* font = CFont::FromHandle(handle ? handle : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    for (CZyTabItem* page : Pages()) {
        RECT r;
        if (!GetItemRect(index, &r)) {
            ++index;
            continue;
        }
        const bool isSelected = index == selected;
        if (isSelected)
            r = Grown(r, kSelectedGrowth);
        // The plain colours appear when the skin has no tab picture or one too low to be cut into
        // strips.
        CxImage& strip = isSelected ? m_selectedStrip : m_unselectedStrip;
        if (strip.IsValid())
            strip.Draw(dc.GetSafeHdc(), r, nullptr, true);
        else
            dc.FillSolidRect(&r, isSelected ? kSelectedFill : kUnselectedFill);
        ZyControl::DrawText(dc, page->label, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, font);
        ++index;
    }
}

void CZyTabCtrl::OnPaint()
{
    // Without a skin the native control paints its own tabs.
    if (!skinned) {
        Default();
        return;
    }
    ZyControl::PaintBuffered(*this, [this](CDC& dc, const RECT& client) {
        PaintBackground(dc, client);
        PaintSkinnedTabs(dc);
    });
}

int CZyTabCtrl::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    skinned = skinnedDraw;
    tabImage.Destroy();
    m_unselectedStrip.Destroy();
    m_selectedStrip.Destroy();
    tabImageWidth = tabImageHeight = 0;
    if (reloadSkinImages && ZyControl::LoadSkinImage(*this, "image", tabImage)) {
        tabImageWidth = static_cast<int>(tabImage.GetWidth());
        tabImageHeight = static_cast<int>(tabImage.GetHeight());
        // The picture holds four strips of equal height, of which the first and last are used. At
        // 80 rows, unselected tabs get 0 to 20 and selected ones 60 to 80. Rows left over by the
        // division are ignored, and fewer than four rows give no strips.
        const int quarter = tabImageHeight / 4;
        if (quarter > 0) {
            tabImage.Crop(0, 0, tabImageWidth, quarter, &m_unselectedStrip);
            tabImage.Crop(0, 3 * quarter, tabImageWidth, 4 * quarter, &m_selectedStrip);
        }
    }
    CZyWidget::LoadSkin(reloadSkinImages, skinnedDraw);
    Repaint();
    return 0;
}

int CZyTabCtrl::RefreshLanguage()
{
    // Runs first, because the labels handed to the native tabs below have to be the refreshed
    // ones.
    CZyWidget::RefreshLanguage();
    // The native tabs keep no texts of their own language: give them the new labels.
    int index = 0;
    for (CZyTabItem* page : Pages()) {
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(page->label.c_str());
        if (HasWindow())
            SetItem(index, &item);
        ++index;
    }
    Repaint();
    return 0;
}

int CZyTabCtrl::CreateScriptObject()
{
    // Its pages get their objects even when it has no name of its own.
    if (name.empty())
        return CZyWidget::CreateScriptObject();
    return ZyScriptBinding::Bind(this, ZyScriptClass::TabCtrl, {.children = true});
}
