/*
 * Keeps a two-state check mark in checkState and paints it, leaving each change of state to the
 * owner. Mouse and Space handlers keep their input from the native button and end in OnPressed.
 * SetCheckState then stores the result, hands it to the native button and asks for a repaint,
 * which reaches DrawItem when the button is owner-drawn.
 */
#include "controls/CColorCheck.h"

#include "controls/ZyControl.h"
#include "controls/ZyItemBuffer.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

namespace {

constexpr UINT kPreviouslyDown = 0x4000;  // key flags: a repeat of a held key

void Line(CDC& dc, int x, int y, int w, int h, COLORREF c) { dc.FillSolidRect(x, y, w, h, c); }

}  // namespace

CColorCheck::CColorCheck() : disabledTextColor(GetSysColor(COLOR_GRAYTEXT)) {}

CColorCheck::~CColorCheck() = default;

void CColorCheck::SetCheckState(int state)
{
    // Any nonzero value counts as checked, so 2 or -1 is stored as 1. Before the window exists
    // only this field changes.
    checkState = state ? 1 : 0;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        SetCheck(checkState ? BST_CHECKED : BST_UNCHECKED);
        Invalidate(FALSE);
    }
}

void CColorCheck::UseOwnerDraw()
{
    // The button type is a number in the low bits, not a set of flags, so the old one must be
    // cleared first: BS_RADIOBUTTON (4) or'ed with BS_OWNERDRAW (0x0B) would give 0x0F, another
    // type.
    if (m_hWnd && ::IsWindow(m_hWnd))
        SetButtonStyle((GetButtonStyle() & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

void CColorCheck::UseSystemLook(bool radio)
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    SetWindowText(caption.c_str());
    // These are the types without AUTO, which do not tick themselves on a click, so the state
    // still changes only through SetCheckState.
    SetButtonStyle((GetButtonStyle() & ~BS_TYPEMASK) | (radio ? BS_RADIOBUTTON : BS_CHECKBOX));
    SetCheck(checkState ? BST_CHECKED : BST_UNCHECKED);
}

RECT CColorCheck::HalfRect(int state) const
{
    return ZyControl::CheckHalf(checkImage, state != 0);
}

CDC* CColorCheck::BackgroundSource(POINT&) { return nullptr; }

void CColorCheck::Press()
{
    // Copied because this object may be gone once SetFocus returns, and m_hWnd must not be read
    // then. The check after it also catches a handle that by now belongs to another object.
    HWND self = m_hWnd;
    if (::GetFocus() != self)
        SetFocus();
    // Whoever lost the focus may have closed the window.
    if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this)
        return;
    OnPressed();
}

void CColorCheck::OnLButtonDown(UINT, CPoint) { Press(); }

// The second of two quick clicks arrives as a double click, so it must count as a press or it
// would be lost.
void CColorCheck::OnLButtonDblClk(UINT, CPoint) { Press(); }

// The native button never saw the press: its release is nothing to it either.
void CColorCheck::OnLButtonUp(UINT, CPoint) {}

void CColorCheck::OnKeyDown(UINT ch, UINT, UINT flags)
{
    if (ch != VK_SPACE) {
        Default();
        return;
    }
    // A held Space repeats its key-down message; only the first one counts as a press.
    if (!(flags & kPreviouslyDown))
        OnPressed();
}

void CColorCheck::OnKeyUp(UINT ch, UINT, UINT)
{
    // The native button was not told of the Space press, so it is not told of the release either.
    if (ch != VK_SPACE)
        Default();
}

void CColorCheck::DrawBox(CDC& dc) const
{
    // Two one-pixel rings, at 0 and 14 and at 1 and 13, surround a fill from 2 to 12. The light
    // right and bottom edges come after the dark ones and so own the shared corners.
    const int last = kBoxSize - 1;
    Line(dc, 0, 0, 1, kBoxSize, RGB(0x64, 0x64, 0x64));
    Line(dc, 0, 0, kBoxSize, 1, RGB(0x64, 0x64, 0x64));
    Line(dc, last, 0, 1, kBoxSize, RGB(0xFF, 0xFF, 0xFF));
    Line(dc, 0, last, kBoxSize, 1, RGB(0xFF, 0xFF, 0xFF));
    Line(dc, 1, 1, 1, last - 1, RGB(0x50, 0x50, 0x50));
    Line(dc, 1, 1, last - 1, 1, RGB(0x50, 0x50, 0x50));
    Line(dc, last - 1, 1, 1, last - 1, RGB(0xB4, 0xB4, 0xB4));
    Line(dc, 1, last - 1, last - 1, 1, RGB(0xB4, 0xB4, 0xB4));
    Line(dc, 2, 2, kBoxSize - 4, kBoxSize - 4, boxColor);
    if (!checkState)
        return;
    // Two strokes, two pixels thick: down to the bottom of the tick, then up to the right.
    for (int i = 0; i < 3; ++i)
        Line(dc, 4 + i, 6 + i, 1, 2, checkColor);
    // Carries on from the first stroke, which ends at x 6 with its top at 8: x runs from 7 to 11
    // while the top rises from 7 to 3, inside the fill.
    for (int i = 0; i < 5; ++i)
        Line(dc, 7 + i, 7 - i, 1, 2, checkColor);
}

void CColorCheck::DrawItem(LPDRAWITEMSTRUCT dis)
{
    POINT origin{};
    CDC* background = BackgroundSource(origin);
    ZyItemBuffer::Paint(dis, drawWidth, drawHeight, background, origin, [&](CDC& memory) {
        // The caption starts after whatever is drawn: at 15 + 4 = 19 for the box, at 24 for a
        // picture half 20 wide. If cropping the image fails, the box is drawn instead.
        int captionLeft = kBoxSize;
        CxImage half;
        if (checkImage.IsValid() && checkImage.Crop(HalfRect(checkState), &half)) {
            const int w = static_cast<int>(half.GetWidth()), h = static_cast<int>(half.GetHeight());
            half.Draw(memory.GetSafeHdc(), RECT{0, 0, w, h});
            captionLeft = w;
        } else {
            DrawBox(memory);
        }
        if (caption.empty())
            return;
        const bool enabled = IsWindowEnabled() != FALSE;
        COLORREF oldColour = memory.SetTextColor(enabled ? textColor : disabledTextColor);
        int oldMode = memory.SetBkMode(TRANSPARENT);
        // Without a font the context keeps its own. Colour, mode and font are put back below so
        // that the context does not leave here with this control's font selected.
        CFont* oldFont = font ? memory.SelectObject(font.get()) : nullptr;
        RECT box{captionLeft + kCaptionGap, 0, drawWidth, drawHeight};
        memory.DrawText(caption.c_str(), static_cast<int>(caption.size()), &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (oldFont)
            memory.SelectObject(oldFont);
        memory.SetBkMode(oldMode);
        memory.SetTextColor(oldColour);
    });
}
