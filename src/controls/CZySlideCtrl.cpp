/*
 * Connects a slider window with its widget's attributes and pictures and reports drags and
 * position changes to script functions named by properties. CreateNative sets range and position
 * and remembers the latter in lastReported, against which OnChildNotify tells real changes from
 * repeated scroll messages. Mouse presses and releases fire their event first and reach the base
 * class only if the slider survived it. A handler may destroy the control, so code placed after a
 * Fire call must not touch members unchecked.
 */
#include "controls/CZySlideCtrl.h"

#include <algorithm>
#include <cstdint>

#include "style/CAutoFont.h"
#include "window/CZyTools.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

namespace {
constexpr DWORD kSliderStyle =
    WS_CHILD | WS_VISIBLE | CMacSliderCtrl::kAutoTicks | CMacSliderCtrl::kSelectionRange;  // 0x50000021
}  // namespace

CZySlideCtrl::CZySlideCtrl()
{
    styleSelector = "slider";
}

CZySlideCtrl::~CZySlideCtrl() = default;

int CZySlideCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    // The property, not the widget's (defaulted) width.
    midTextCentre = ZyProps::Number(*this, "width");
    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    thumbColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "thumb-color"));
    selectionColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "selection-color"));
    goneColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "gone-color"));
    channelHeight = ZyProps::Number(*this, "channel-height");
    position = ZyProps::Number(*this, "pos");
    // White, which an absent property also gives, stands for the grey-text colour.
    textColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "font-color"));
    if (textColor == 0xFFFFFF)
        textColor = 0;
    font = ZyProps::PrepareFont(*this);
    return 0;
}

bool CZySlideCtrl::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    // Only the exact word VERT gives a vertical slider; an absent or different value gives a
    // horizontal one.
    horizontal = Get(std::string("arrange"), false) != "VERT";
    const DWORD direction = horizontal ? 0 : kVertical;
    if (!CreateEx(WS_EX_STATICEDGE, kSliderStyle | direction, rect, parentWindow, id))
        return false;
    // The range comes before the position, so that the start value is taken against 0 to 4800000.
    SetRange(0, kRangeMax, FALSE);
    SetPageSize(0);
    SetPos(position, TRUE);
    // Read back from the control, so the start position does not count as a change at the first
    // scroll message.
    lastReported = GetPos();
    midText = "00:00:00";
    return true;
}

int CZySlideCtrl::LoadSkin(bool reloadSkinImages, bool)
{
    struct Picture {
        const char* property;
        CxImage* image;
    };
    const Picture pictures[] = {{"thumb-image", &thumbImage},         {"channel-image", &channelImage},
                                {"selection-image", &selectionImage}, {"gone-image", &goneImage},
                                {"start-image", &startImage},         {"end-image", &endImage}};
    // Old pictures go first; without reloadSkinImages the slider is left with none of the six.
    for (const Picture& p : pictures) {
        p.image->Destroy();
        if (reloadSkinImages)
            ZyControl::LoadSkinImage(*this, p.property, *p.image);
    }
    CZyControl<CMacSliderCtrl>::Repaint(false);
    return 0;
}

CDC* CZySlideCtrl::BackgroundSource(POINT& origin)
{
    if (!parent)
        return nullptr;
    origin = POINT{left, top};
    return static_cast<CDC*>(parent->getBackDC());
}

// -1 tells a missing window from position 0, which is a valid one.
int CZySlideCtrl::Position() const { return HasWindow() ? GetPos() : -1; }
int CZySlideCtrl::Minimum() const { return HasWindow() ? GetRangeMin() : -1; }
int CZySlideCtrl::Maximum() const { return HasWindow() ? GetRangeMax() : -1; }

// Without a window the value waits for CreateNative. lastReported stays as it is, so the next
// scroll message still compares with the position last reported to the script.
void CZySlideCtrl::SetPosition(int pos)
{
    position = pos;
    if (HasWindow())
        SetPos(pos, TRUE);
}

// Equal bounds are accepted. Without a window the values are dropped, not kept for later, and
// CreateNative sets its own range.
void CZySlideCtrl::SetRangeValues(int lower, int upper)
{
    if (lower > upper || !HasWindow())
        return;
    SetRange(lower, upper, FALSE);
}

void CZySlideCtrl::SetTextTop(int topPixels)
{
    textTop = topPixels;
    CZyControl<CMacSliderCtrl>::Repaint(false);
}

void CZySlideCtrl::SetMidOffset(int offset)
{
    midOffset = offset;
    CZyControl<CMacSliderCtrl>::Repaint(false);
}

void CZySlideCtrl::SetMidText(const std::string& text)
{
    midText = text;
    CZyControl<CMacSliderCtrl>::Repaint(false);
}

// Turns the point into a fraction of the channel along the slider's direction and scales the range
// by it. With a channel from 10 to 110 and the range 0 to 4800000, x = 60 gives 0.5 and so
// 2400000; x = 5 is clamped to 0 and gives the minimum.
int CZySlideCtrl::PositionAt(int x, int y) const
{
    if (!HasWindow())
        return 0;
    CRect channel;
    GetChannelRect(&channel);
    const int lo = GetRangeMin(), hi = GetRangeMax();
    const int from = horizontal ? channel.left : channel.top, to = horizontal ? channel.right : channel.bottom;
    // An empty channel would divide by zero below, and an empty range has just one answer.
    if (hi <= lo || to <= from)
        return lo;
    const double f = std::clamp(static_cast<double>((horizontal ? x : y) - from) / (to - from), 0.0, 1.0);
    return lo + static_cast<int>(static_cast<double>(static_cast<int64_t>(hi) - lo) * f);
}

void CZySlideCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // The handler may destroy the slider: nothing of it is touched after unless its window lives.
    HWND self = m_hWnd;
    const std::string function = Get(std::string("onbegindrag"), false);
    // The base class has not seen the press yet, so the script gets the position from before it.
    ZyScriptEvent::SliderBeginDrag.Fire(function, GetPos());
    // The handle is tested as well as the object because Windows can reuse handle values. The
    // comparison reads no member of the slider.
    if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this)
        CZyControl<CMacSliderCtrl>::OnLButtonDown(flags, point);
}

void CZySlideCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    HWND self = m_hWnd;
    const int pos = PositionAt(point.x, point.y);
    // Set before the event, so a handler asking for the position finds the released one.
    SetPos(pos, TRUE);
    const std::string function = Get(std::string("onenddrag"), false);
    ZyScriptEvent::SliderEndDrag.Fire(function, pos);
    if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this)
        CZyControl<CMacSliderCtrl>::OnLButtonUp(flags, point);
}

BOOL CZySlideCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_HSCROLL && msg != WM_VSCROLL)
        return CZyControl<CMacSliderCtrl>::OnChildNotify(msg, wParam, lParam, result);
    if (result)
        *result = 0;
    const int pos = GetPos();
    // One drag can send several scroll messages for the same position; the script hears of it
    // once.
    if (pos != lastReported) {
        // Stored before the event, so a scroll message arriving during the handler with the same
        // position does not fire again. After Fire no member is used, which lets the handler
        // destroy the slider.
        lastReported = pos;
        const std::string function = Get(std::string("onchange"), false);
        ZyScriptEvent::SliderChange.Fire(function, pos);
    }
    return TRUE;
}

int CZySlideCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::SlideCtrl, {});
}
