/*
 * Connects a progress bar window with the attributes, skin pictures and script calls of its
 * widget. preCreateControl collects the values while there is no window, and CreateNative then
 * hands colours and position to the new one. After a layout move the bar takes its rectangle out
 * of the parent's invalid region and drops its edge if no border was asked for. The script setters
 * store their value and repaint; those for the background and decoration pictures go through a
 * property and LoadSkin.
 */
#include "controls/CZyProgress.h"

#include "platform/gfx/CRgn.h"
#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CMacProgressCtrl::kSmooth;  // 0x54000001
}  // namespace

CZyProgress::CZyProgress()
{
    styleSelector = "progress";
}

CZyProgress::~CZyProgress() = default;

int CZyProgress::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    ZyProps::ColorIfPresent(*this, "background-color", backgroundColor);
    // A local start value means SetBarColour is called with the present colour when the property
    // is absent.
    COLORREF bar = barColor;
    ZyProps::ColorIfPresent(*this, "foreground-color", bar);
    SetBarColour(bar);
    position = ZyProps::Number(*this, "pos");
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    font = ZyProps::PrepareFont(*this);
    transparent = ZyProps::IsTrue(*this, "transparent");
    caption = ZyProps::Text(*this, "text");
    captionAlign = ZyProps::Text(*this, "text-align");
    border = ZyProps::IsTrue(*this, "border");
    // Shown unless the attribute says false, whereas border and transparent above need an explicit
    // true.
    showProgress = !ZyProps::IsFalse(*this, "show-progress");
    ZyProps::NumberIfNotEmpty(*this, "decorate-pos", decoratePos);
    return 0;
}

bool CZyProgress::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    // The direction is part of the window style, so it has to be known before CreateEx.
    vertical = Get(std::string("style"), false) == "vertical";
    // Made without the edge it would lose at once: the same bar, one frame change fewer.
    if (!CreateEx(border ? WS_EX_STATICEDGE : 0, kBarStyle | (vertical ? kVertical : 0), rect, parentWindow, id))
        return false;
    SetBarColour(barColor);
    SetBkColor(backgroundColor);
    SetPos(position);
    return true;
}

void CZyProgress::RemoveEdge()
{
    if (border || !HasWindow())
        return;
    if (GetExStyle() & WS_EX_STATICEDGE)
        ModifyStyleEx(WS_EX_STATICEDGE, 0, SWP_FRAMECHANGED);
    // Measured after the style change, since dropping the edge can enlarge the client area.
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    // Without the edge the client area is the whole window, and a region of it would clip nothing.
    if (client.Size() != window.Size())
        SetWindowRgn(::CreateRectRgn(0, 0, client.Width(), client.Height()), FALSE);
    // From here on the widget's size is that of the client area.
    width = client.Width();
    height = client.Height();
}

void CZyProgress::OnLayoutMoved()
{
    // The bar paints its own rectangle: the parent's relayout need not.
    if (auto* region = parent ? static_cast<CRgn*>(parent->getInvalidateRgn()) : nullptr) {
        // The rectangle is in the parent's coordinates: left 10, top 20, width 100, height 25
        // takes out 10,20 to 110,45.
        CRgn own;
        own.CreateRectRgn(left, top, left + width, top + height);
        region->CombineRgn(region, &own, RGN_DIFF);
    }
    // Comes last because it may change width and height, while the region above needs the size the
    // layout gave.
    RemoveEdge();
}

// The origin is the bar's place in the parent's back buffer; without a parent it is left as it
// was.
CDC* CZyProgress::BackgroundSource(POINT& origin)
{
    if (!parent)
        return nullptr;
    origin = POINT{left, top};
    return static_cast<CDC*>(parent->getBackDC());
}

// The pictures go in either case, so a call without reloadSkinImages leaves the bar without them.
// The list in extraImages is not touched.
int CZyProgress::LoadSkin(bool reloadSkinImages, bool)
{
    foregroundImage.Destroy();
    backgroundImage.Destroy();
    decorateImage.Destroy();
    if (reloadSkinImages) {
        ZyControl::LoadSkinImage(*this, "foreground-image", foregroundImage);
        ZyControl::LoadSkinImage(*this, "background-image", backgroundImage);
        ZyControl::LoadSkinImage(*this, "decorate-image", decorateImage);
    }
    Repaint(false);
    return 0;
}

int CZyProgress::RefreshLanguage()
{
    caption = ZyProps::Text(*this, "text");
    return CZyControl<CMacProgressCtrl>::RefreshLanguage();
}

// Keeping the value lets it be set before the window exists: after SetPosition(40) Position still
// gives 0, and CreateNative then applies the 40.
void CZyProgress::SetPosition(int pos)
{
    position = pos;
    if (HasWindow())
        SetPos(pos);
    Repaint(false);
}

int CZyProgress::Position() const { return HasWindow() ? GetPos() : 0; }

void CZyProgress::SetText(const std::string& text)
{
    Put("text", text);
    caption = ZyProps::Text(*this, "text");
    Repaint(false);
}

// Other words are ignored and the former alignment stays.
void CZyProgress::SetTextAlign(const std::string& align)
{
    if (align != "left" && align != "right" && align != "center")
        return;
    captionAlign = align;
    Repaint(false);
}

void CZyProgress::SetProgressShow(bool show)
{
    showProgress = show;
    Repaint(false);
}

// Storing the file name as the property makes later skin reloads load this picture too. The reload
// here covers the other two pictures as well.
void CZyProgress::SetBackgroundImage(const std::string& file)
{
    Put("background-image", file);
    LoadSkin(true, true);
}

void CZyProgress::SetDecorateImage(int pos, const std::string& file)
{
    Put("decorate-image", file);
    decoratePos = pos;
    LoadSkin(true, true);
}

// An empty file name still adds a range, with no picture loaded for it.
void CZyProgress::AddForeImage(int from, int to, const std::string& file)
{
    ExtraImage extra;
    extra.from = from;
    extra.to = to;
    extra.file = file;
    if (!file.empty())
        extra.image.Load(ZyProps::SkinFile(file).c_str(), 0);
    // Moved because the entry owns its picture; extra is not used afterwards.
    extraImages.push_back(std::move(extra));
    Repaint(false);
}

void CZyProgress::ClearForeImages()
{
    extraImages.clear();
    Repaint(false);
}

int CZyProgress::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Progress, {});
}
