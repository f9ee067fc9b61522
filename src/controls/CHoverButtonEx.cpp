/*
 * Turns mouse messages into one of four looks and paints that look off screen. The first move over
 * the button asks the system for hover and leave notices; these set and clear the hover flag, and
 * a press clears it while a release sets it again. CurrentBand ranks that flag against the enabled
 * and pushed states, BandRect finds the matching rows of the strip, and DrawItem crops and draws
 * them. The tooltip is separate: its text is kept in a field, and the control is built from it
 * when the pointer rests.
 */
#include "controls/CHoverButtonEx.h"

#include "controls/ZyItemBuffer.h"
#include "platform/controls/CToolTipCtrl.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

namespace {
constexpr UINT_PTR kToolId = 1;
constexpr int kMaxTipWidth = 256;
constexpr DWORD kHoverTimeMs = 1;
}  // namespace

CHoverButtonEx::CHoverButtonEx()
    : textColors{GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT)},
      disabledTextColor(GetSysColor(COLOR_GRAYTEXT))
{
}

// Defined here, where CToolTipCtrl is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CHoverButtonEx::~CHoverButtonEx() = default;

int CHoverButtonEx::CurrentBand() const
{
    if (m_hWnd && !IsWindowEnabled())
        return DisabledBand;
    if (hover)
        return HoverBand;
    if (m_hWnd && (GetState() & BST_PUSHED))
        return PressedBand;
    return NormalBand;
}

RECT CHoverButtonEx::BandRect(int band) const
{
    // Integer division drops leftover rows: a strip 90 high gives bands of 22, so NormalBand
    // covers rows 22 to 44 and the last 2 rows are not used.
    int bandHeight = static_cast<int>(stateImage.GetHeight()) / 4;
    return RECT{0, band * bandHeight, static_cast<int>(stateImage.GetWidth()), (band + 1) * bandHeight};
}

void CHoverButtonEx::SetTooltip(const std::string& text, bool activate)
{
    if (text.empty())
        return;
    // Kept even without a window, so that OnMouseHover can build the tip from it later.
    tooltipText = text;
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    if (!tooltip) {
        tooltip = std::make_unique<CToolTipCtrl>();
        if (!tooltip->Create(this)) {
            tooltip.reset();
            return;
        }
        tooltip->Activate(TRUE);
    }
    if (tooltip->GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        tooltip->AddTool(this, text.c_str(), &client, kToolId);
    }
    tooltip->SetMaxTipWidth(kMaxTipWidth);
    tooltip->UpdateTipText(text.c_str(), this, kToolId);
    tooltip->Activate(activate ? TRUE : FALSE);
}

BOOL CHoverButtonEx::PreTranslateMessage(MSG* msg)
{
    if (tooltip && tooltip->GetSafeHwnd())
        tooltip->RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

CDC* CHoverButtonEx::BackgroundSource(POINT&) { return nullptr; }

CWnd* CHoverButtonEx::HoverActivationWindow() { return nullptr; }

void CHoverButtonEx::OnMouseMove(UINT flags, CPoint point)
{
    // One request covers a whole stay of the pointer; OnMouseLeave clears the flag so that the
    // next entry asks again.
    if (!mouseTracking) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = kHoverTimeMs;
        ::_TrackMouseEvent(&track);
        mouseTracking = 1;
    }
    CButton::OnMouseMove(flags, point);
}

void CHoverButtonEx::OnMouseHover(UINT, CPoint)
{
    // Activating another window runs its handlers, which may destroy this button. The handle is
    // copied to the stack so that the check after the call reads no member.
    HWND self = m_hWnd;
    hover = true;
    if (CWnd* window = HoverActivationWindow())
        window->SetActiveWindow();
    if (!::IsWindow(self))
        return;
    Invalidate();
    // The tip is made again each time so that it shows the text of now.
    tooltip.reset();
    SetTooltip(tooltipText, true);
    if (tooltip)
        tooltip->Popup();
}

void CHoverButtonEx::OnMouseLeave()
{
    mouseTracking = 0;
    hover = false;
    Invalidate();
    if (tooltip && tooltip->GetSafeHwnd())
        tooltip->Pop();
}

void CHoverButtonEx::OnLButtonDown(UINT flags, CPoint point)
{
    // CurrentBand tests hover before the pushed state, so the pressed band can only show once
    // hover is cleared.
    hover = false;
    Invalidate();
    CButton::OnLButtonDown(flags, point);
}

void CHoverButtonEx::OnLButtonUp(UINT flags, CPoint point)
{
    // Set before the base call, so no member is touched after the base class has handled the
    // release.
    hover = true;
    CButton::OnLButtonUp(flags, point);
}

BOOL CHoverButtonEx::OnEraseBkgnd(CDC* dc)
{
    // DrawItem covers the button from its own buffer, so erasing first would only add flicker.
    if (stateImage.IsValid())
        return TRUE;
    return CButton::OnEraseBkgnd(dc);
}

void CHoverButtonEx::DrawItem(LPDRAWITEMSTRUCT dis)
{
    POINT origin{};
    CDC* background = BackgroundSource(origin);
    ZyItemBuffer::Paint(dis, drawWidth, drawHeight, background, origin, [&](CDC& memory) {
        const bool enabled = IsWindowEnabled() != FALSE;
        if (stateImage.IsValid()) {
            CxImage band;
            RECT rows = BandRect(CurrentBand());
            if (stateImage.Crop(rows, &band))
                band.Draw(memory.GetSafeHdc(), dis->rcItem);
        }
        if (!drawText)
            return;
        // Disabled text has its own colour even when a font is set; otherwise the font's colour
        // takes precedence over the first text colour.
        COLORREF colour = !enabled ? disabledTextColor : font ? font->GetFontColor() : textColors[0];
        COLORREF oldColour = memory.SetTextColor(colour);
        int oldMode = memory.SetBkMode(TRANSPARENT);
        CFont* oldFont = font ? memory.SelectObject(font.get()) : nullptr;
        // A given position is used as it stands; without one the caption is centred on a single
        // line.
        if (textPosGiven) {
            memory.TextOut(textPosX, textPosY, caption.c_str(), static_cast<int>(caption.size()));
        } else {
            RECT box = dis->rcItem;
            memory.DrawText(caption.c_str(), static_cast<int>(caption.size()), &box,
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        if (oldFont)
            memory.SelectObject(oldFont);
        memory.SetBkMode(oldMode);
        memory.SetTextColor(oldColour);
    });
}
