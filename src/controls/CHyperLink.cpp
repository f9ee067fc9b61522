/*
 * Keeps a link's window fitted to its text and reacts to the pointer and to clicks. Changes to the
 * URL or text go through FitToText, which moves the window and keeps the tooltip's area in step.
 * Mouse moves and leaves switch a flag that CurrentColor reads at the next paint. A click comes
 * back from the parent as a notification, marks the link visited and hands the URL to the desktop.
 */
#include "controls/CHyperLink.h"

#include <cstdio>

#include "controls/ZyControl.h"
#include "platform/controls/CToolTipCtrl.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/ShellOpen.h"
#include "style/CAutoFont.h"

namespace {
constexpr UINT_PTR kToolId = 1;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
}  // namespace

CHyperLink::CHyperLink() = default;

CHyperLink::~CHyperLink() = default;

void CHyperLink::SetURL(const std::string& newUrl)
{
    // Before the window exists only the string is stored: both calls below return without effect,
    // so the tooltip is not made until a later call finds a window.
    url = newUrl;
    FitToText();
    UpdateTooltip();
}

void CHyperLink::SetLinkText(const std::string& newText)
{
    text = newText;
    if (m_hWnd && ::IsWindow(m_hWnd))
        SetWindowText(text.c_str());
    FitToText();
}

void CHyperLink::FitToText()
{
    if (!fitToText || !m_hWnd || !::IsWindow(m_hWnd))
        return;
    const SIZE extent = ZyControl::TextExtent(text, font.get());
    // An inverted area counts as empty, which keeps the window's size from going negative.
    const LONG areaWidth = std::max<LONG>(fitArea.right - fitArea.left, 0);
    const LONG areaHeight = std::max<LONG>(fitArea.bottom - fitArea.top, 0);
    // Text wider than the area gets the area's width, and the ellipsis format then shortens it
    // when painting. Text 80 wide, centred in an area from 0 to 200, gives x = 0 + (200 - 80) / 2
    // = 60.
    const LONG w = std::min<LONG>(extent.cx, areaWidth);
    const LONG h = std::min<LONG>(extent.cy, areaHeight);
    LONG x = fitArea.left;
    const UINT align = ZyControl::TextAlignFormat(textAlign);
    if (align == DT_RIGHT)
        x = fitArea.right - w;
    else if (align == DT_CENTER)
        x = fitArea.left + (areaWidth - w) / 2;
    const LONG y = fitArea.top + (areaHeight - h) / 2;
    SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    // The tool keeps the rectangle it was last given, so it must be set again after the window
    // changes size.
    if (tooltip && tooltip->GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        tooltip->SetToolRect(this, kToolId, &client);
    }
    Invalidate(FALSE);
}

void CHyperLink::UpdateTooltip()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    if (!tooltip) {
        tooltip = std::make_unique<CToolTipCtrl>();
        if (!tooltip->Create(this)) {
            tooltip.reset();
            return;
        }
        CRect client;
        GetClientRect(&client);
        tooltip->AddTool(this, url.c_str(), &client, kToolId);
        tooltip->Activate(TRUE);
    }
    // Runs on later calls too, when the tool already exists and only its text has to change.
    tooltip->UpdateTipText(url.c_str(), this, kToolId);
}

COLORREF CHyperLink::CurrentColor() const
{
    if (mouseOver)
        return hoverColor;
    return visited ? visitedColor : linkColor;
}

BOOL CHyperLink::PreTranslateMessage(MSG* msg)
{
    if (tooltip && tooltip->GetSafeHwnd())
        tooltip->RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

CDC* CHyperLink::BackgroundSource(POINT&) { return nullptr; }

// OnPaint fills the whole client area itself, so erasing is reported as done to avoid flicker.
BOOL CHyperLink::OnEraseBkgnd(CDC*) { return TRUE; }

void CHyperLink::OnPaint()
{
    ZyControl::PaintBuffered(*this, [this](CDC& dc, const RECT& client) {
        POINT origin{};
        // A transparent link without a background source falls back to the plain background
        // colour.
        CDC* background = transparent ? BackgroundSource(origin) : nullptr;
        if (background)
            dc.BitBlt(0, 0, client.right - client.left, client.bottom - client.top, background, origin.x, origin.y,
                      SRCCOPY);
        else
            dc.FillSolidRect(&client, backgroundColor);
        ZyControl::DrawText(dc, text, client, kTextFormat | ZyControl::TextAlignFormat(textAlign), CurrentColor(),
                            font.get());
    });
}

void CHyperLink::OnMouseMove(UINT flags, CPoint point)
{
    if (!tracking) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = 0;
        // The request ends once the pointer leaves. A failed one leaves the flag false, so the
        // next move tries again.
        tracking = ::_TrackMouseEvent(&track) != FALSE;
    }
    // Repaints on entry only, not on every move inside the link.
    if (!mouseOver) {
        mouseOver = true;
        Invalidate(FALSE);
    }
    CStatic::OnMouseMove(flags, point);
}

void CHyperLink::OnMouseLeave()
{
    tracking = false;
    if (mouseOver) {
        mouseOver = false;
        Invalidate(FALSE);
    }
}

BOOL CHyperLink::OnSetCursor(CWnd* wnd, UINT hitCode, UINT message)
{
    if (hitCode == HTCLIENT) {
        // TRUE ends the cursor handling here; if the hand cannot be loaded, the base class chooses
        // the cursor.
        if (HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND)) {
            ::SetCursor(hand);
            return TRUE;
        }
    }
    return CStatic::OnSetCursor(wnd, hitCode, message);
}

BOOL CHyperLink::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A static control reports clicks to its parent as WM_COMMAND, and only when it has the
    // SS_NOTIFY style; the notification is handled here on its way back.
    if (msg == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        if (result)
            *result = 0;
        // Set before opening, so the link takes the visited colour whether or not the opener
        // succeeds.
        visited = true;
        Invalidate(FALSE);
        Open();
        return TRUE;
    }
    return CStatic::OnChildNotify(msg, wParam, lParam, result);
}

void CHyperLink::Open()
{
    // The URL goes to the desktop's opener as one argument, never through a shell.
    if (url.empty())
        return;
    if (!sarvo::ShellOpen(url))
        std::fprintf(stderr, "sarvo: cannot open the link \"%s\"\n", url.c_str());
}
