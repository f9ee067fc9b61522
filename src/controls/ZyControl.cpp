/*
 * Gives controls their shared window, painting, text and file helpers as static functions with no
 * state of their own. Placement helpers read the widget and its parent, and the two paint helpers
 * wrap a caller's drawing in BeginPaint and EndPaint with an off-screen buffer between. Text
 * helpers select a font only for the length of the call, and file helpers turn a path or a widget
 * property into something loadable.
 */
#include "controls/ZyControl.h"

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/core/CWnd.h"
#include "platform/gfx/CBackBuffer.h"
#include "platform/gfx/CBackBuffer.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/Path.h"
#include "style/ZyStyleValues.h"
#include "window/CxImage.h"
#include "xul/CZyWidget.h"
#include "xul/ZyProps.h"

CWnd* ZyControl::ParentWindow(CZyWidget& widget)
{
    return widget.parent ? static_cast<CWnd*>(widget.parent->getwindow()) : nullptr;
}

RECT ZyControl::LayoutRect(const CZyWidget& widget)
{
    return RECT{widget.left, widget.top, widget.left + widget.width, widget.top + widget.height};
}

// Without a parent widget the function returns before writing origin, so callers must test the
// result before using it.
CDC* ZyControl::BackgroundUnder(CZyWidget& widget, HWND window, POINT& origin)
{
    if (!widget.parent)
        return nullptr;
    // Maps the control's client corner (0, 0) into its parent window's client coordinates, which
    // gives the offset for copying from the parent's buffer.
    origin = POINT{0, 0};
    ::MapWindowPoints(window, ::GetParent(window), &origin, 1);
    return static_cast<CDC*>(widget.parent->getBackDC());
}

// Belongs in a WM_PAINT handler, because BeginPaint takes over the window's update region. The
// buffer object does the copying here, while PaintOffScreen makes the copy itself.
void ZyControl::PaintBuffered(CWnd& window, const std::function<void(CDC& dc, const RECT& client)>& paint)
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(window.GetSafeHwnd(), &ps);
    CDC* dc = CDC::FromHandle(hdc);
    CRect client;
    window.GetClientRect(&client);
    CBackBuffer buffer;
    buffer.Repaint(dc, client.Width(), client.Height(), [&](CDC& memory) { paint(memory, client); });
    ::EndPaint(window.GetSafeHwnd(), &ps);
}

void ZyControl::DrawText(CDC& dc, const std::string& text, RECT rect, UINT format, COLORREF colour, CFont* font)
{
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(colour);
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &rect, format);
    // Without a font nothing was selected, so there is nothing to put back.
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

// Measures in a temporary screen-compatible context, so it needs no window. If that context cannot
// be created, the extent is 0 x 0.
SIZE ZyControl::TextExtent(const std::string& text, CFont* font)
{
    CDC measure;
    if (!measure.CreateCompatibleDC(nullptr))
        return SIZE{0, 0};
    CFont* old = font ? measure.SelectObject(font) : nullptr;
    const CSize extent = measure.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    // The caller's font is taken out again before the temporary context goes away, so it does not
    // stay selected there.
    if (old)
        measure.SelectObject(old);
    return SIZE{extent.cx, extent.cy};
}

UINT ZyControl::TextAlignFormat(const std::string& align)
{
    // LowCase changes its argument in place, so it works on a copy.
    std::string lower = align;
    sarvo::LowCase(lower);
    if (lower == "right")
        return DT_RIGHT;
    if (lower == "center")
        return DT_CENTER;
    return DT_LEFT;
}

// Integer halving gives the spare column of an odd width to the checked half: a width of 33 yields
// columns 0 to 16 unchecked and 16 to 33 checked, the right edge excluded.
RECT ZyControl::CheckHalf(const CxImage& image, bool checked)
{
    const int w = static_cast<int>(image.GetWidth());
    const int h = static_cast<int>(image.GetHeight());
    return checked ? RECT{w / 2, 0, w, h} : RECT{0, 0, w / 2, h};
}

std::string ZyControl::AppFile(const std::string& path)
{
    // Before the settings exist there is no directory to join, so a relative path is returned
    // unchanged.
    if (sarvo::IsAbsolutePath(path) || !g_Setting)
        return path;
    return sarvo::JoinPath(g_Setting->getExePath(), path);
}

bool ZyControl::LoadSkinImage(CZyWidget& widget, const char* property, CxImage& image)
{
    // Emptied before the checks, so each early return leaves no earlier picture behind.
    image.Destroy();
    if (!widget.find_Properties(property))
        return false;
    const std::string& file = widget.Get(std::string(property), false);
    if (file.empty() || !g_Setting)
        return false;
    return image.Load(ZyProps::SkinFile(file).c_str(), 0);
}

void ZyControl::PaintOffScreen(CWnd& window, const std::function<void(CDC&, int, int)>& paint)
{
    PAINTSTRUCT ps;
    CDC* target = CDC::FromHandle(::BeginPaint(window.GetSafeHwnd(), &ps));
    CRect client;
    window.GetClientRect(&client);
    // An empty client area or a missing context skips the drawing, but EndPaint below still runs
    // to finish what BeginPaint started.
    if (target && client.Width() > 0 && client.Height() > 0) {
        CBackBuffer buffer(target, client.Width(), client.Height());
        if (buffer) {
            paint(*buffer.Dc(), client.Width(), client.Height());
            target->BitBlt(0, 0, client.Width(), client.Height(), buffer.Dc(), 0, 0, SRCCOPY);
        }
    }
    ::EndPaint(window.GetSafeHwnd(), &ps);
}
