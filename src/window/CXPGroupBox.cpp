/*
 * Draws the title and frame of a group box onto a device context it is given, and keeps the
 * settings that drawing reads. The setters store a value and ask for a repaint; the drawing itself
 * happens when a paint handler calls DrawDecoration with the client rectangle and a font. There
 * the title is trimmed and measured first, then the style decides between band and frame, and the
 * text goes on last so that nothing covers it.
 */
#include "window/CXPGroupBox.h"

#include <algorithm>

#include "platform/core/WinApi.h"
#include "platform/gfx/CBackBuffer.h"
#include "platform/sys/SystemMetrics.h"

namespace {

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

CXPGroupBox::CXPGroupBox()
    : borderColor(GetSysColor(COLOR_BTNSHADOW)),
      titleBackground(GetSysColor(COLOR_BTNFACE)),
      clientBackground(GetSysColor(COLOR_BTNFACE)),
      titleTextColor(GetSysColor(COLOR_WINDOWTEXT))
{
}

CXPGroupBox::~CXPGroupBox() = default;

// Does nothing until the window exists, so the setters may be called before creation. The window's
// screen rectangle is converted because the parent invalidates in its own client coordinates.
void CXPGroupBox::RepaintUnder()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    if (CWnd* parent = GetParent()) {
        CRect r;
        GetWindowRect(&r);
        parent->ScreenToClient(&r);
        parent->InvalidateRect(&r, TRUE);
    }
    // The parent clips its children: the control repaints itself.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CXPGroupBox::SetTitle(const std::string& text)
{
    titleText = text;
    RepaintUnder();
}

void CXPGroupBox::SetBorderColor(COLORREF color)
{
    borderColor = color;
    RepaintUnder();
}

void CXPGroupBox::SetTitleTextColor(COLORREF color)
{
    titleTextColor = color;
    RepaintUnder();
}

void CXPGroupBox::SetBackgroundColor(COLORREF title, COLORREF client)
{
    titleBackground = title;
    clientBackground = client;
    RepaintUnder();
}

void CXPGroupBox::SetGroupStyle(int value)
{
    style = value;
    RepaintUnder();
}

void CXPGroupBox::SetAlignment(int value)
{
    alignment = value == Center || value == Right ? value : Left;
    RepaintUnder();
}

void CXPGroupBox::DrawDecoration(CDC& dc, const RECT& client, CFont* font) const
{
    CRect rect(client);
    rect.DeflateRect(1, 1);
    if (rect.IsRectEmpty())
        return;

    std::string title = Trim(titleText);
    // The added blanks keep the frame line off the letters. A title of blanks alone stays empty
    // and takes no room.
    if (!title.empty())
        title = " " + title + " ";
    // The matching RestoreDC puts back the caller's objects, colour and mode. It has to run before
    // the local pen is destroyed, since a selected pen cannot be deleted.
    const int saved = dc.SaveDC();
    CFont* shown = font;
    if (!shown)
        shown = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    // Selected before measuring, because GetTextExtent uses the font currently in the context.
    if (shown)
        dc.SelectObject(shown);
    const CSize extent = title.empty() ? CSize(0, 0) : dc.GetTextExtent(title.c_str(), -1);

    CPen pen;
    pen.CreatePen(PS_SOLID, 1, borderColor);
    dc.SelectObject(&pen);
    CRect titleBox;

    if (style == Window) {
        CBrush titleBrush(titleBackground);
        dc.SelectObject(&titleBrush);
        dc.RoundRect(rect.left, rect.top, rect.right, rect.bottom, cornerX, cornerY);
        // Leaves 2 pixels above and below the text: a title 13 high gives a band of 17. If the
        // band fills the rectangle, no client area is drawn.
        const int band = extent.cy + 4;
        CBrush clientBrush(clientBackground);
        dc.SelectObject(&clientBrush);
        if (rect.top + band < rect.bottom)
            dc.Rectangle(rect.left, rect.top + band, rect.right, rect.bottom);
        int x = rect.left + 2;
        if (alignment == Center)
            x = rect.left + (rect.Width() - extent.cx) / 2;
        else if (alignment == Right)
            x = rect.right - 2 - extent.cx;
        titleBox = CRect(x, rect.top + 2, x + extent.cx, rect.top + 2 + extent.cy);
        // Both brushes are destroyed at the end of this branch, so neither may still be selected
        // then.
        dc.SelectStockObject(NULL_BRUSH);
    } else {
        int x = rect.left + 10;
        if (alignment == Center)
            x = rect.left + (rect.Width() - extent.cx) / 2;
        else if (alignment == Right)
            x = rect.right - 10 - extent.cx;
        titleBox = CRect(x, rect.top, x + extent.cx, rect.top + extent.cy);

        // The frame line must not cross the title: keep the pixels under it.
        CBackBuffer keep;
        // An empty title has nothing to save. If the buffer cannot be made, the frame is still
        // drawn, with its line running behind the text.
        const bool saving = !titleBox.IsRectEmpty() && keep.Create(&dc, titleBox.Width(), titleBox.Height());
        if (saving)
            keep.Dc()->BitBlt(0, 0, titleBox.Width(), titleBox.Height(), &dc, titleBox.left, titleBox.top, SRCCOPY);
        dc.SelectStockObject(NULL_BRUSH);
        // The top line runs through the middle of the title: for text 14 high it lies 7 pixels
        // below the title box's top.
        dc.RoundRect(rect.left, rect.top + extent.cy / 2, rect.right, rect.bottom, cornerX, cornerY);
        if (saving)
            dc.BitBlt(titleBox.left, titleBox.top, titleBox.Width(), titleBox.Height(), keep.Dc(), 0, 0, SRCCOPY);
    }

    if (!title.empty()) {
        dc.SetTextColor(titleTextColor);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(title.c_str(), -1, &titleBox, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    }
    dc.RestoreDC(saved);
}
