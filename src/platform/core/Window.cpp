/*
 * Works out a window's geometry and state from its style bits, its rectangle and its chain of
 * parents. Edge is the base of the rest: it insets the client area and shifts each child, whose
 * rectangle counts from the parent's client corner. Nothing is cached, so a changed style or
 * rectangle shows at the next call.
 */
#include "platform/core/Window.h"

#include <algorithm>

#include "platform/sys/SystemMetrics.h"

namespace sarvo::core {

int Window::Edge() const
{
    int edge = 0;
    if (style & WS_BORDER)
        edge += 1;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += 2;
    if (exStyle & WS_EX_STATICEDGE)
        edge += 1;
    return edge;
}

RECT Window::ClientInWindow() const
{
    int e = Edge();
    // A window 100 by 80 with WS_BORDER and WS_EX_CLIENTEDGE has an edge of 3 and so starts from
    // {3, 3, 97, 77}.
    RECT r{e, e, Width() - e, Height() - e};
    if (style & WS_VSCROLL)
        r.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // In a window smaller than its edges and bars the client area becomes empty, never negative in
    // size.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

int Window::ClientWidth() const
{
    RECT r = ClientInWindow();
    return r.right - r.left;
}

int Window::ClientHeight() const
{
    RECT r = ClientInWindow();
    return r.bottom - r.top;
}

Window* Window::TopLevel()
{
    Window* w = this;
    while (w->IsChild())
        w = w->parent;
    return w;
}

POINT Window::OriginInTop() const
{
    POINT p{0, 0};
    const Window* w = this;
    while (w->IsChild()) {
        int e = w->parent->Edge();
        p.x += w->rect.left + e;
        p.y += w->rect.top + e;
        w = w->parent;
    }
    return p;
}

POINT Window::WindowOriginOnScreen() const
{
    POINT p{0, 0};
    const Window* w = this;
    while (w->IsChild()) {
        int e = w->parent->Edge();
        p.x += w->rect.left + e;
        p.y += w->rect.top + e;
        w = w->parent;
    }
    // The loop ended at the top-level window, whose rectangle is already in screen coordinates;
    // OriginInTop leaves this step out.
    p.x += w->rect.left;
    p.y += w->rect.top;
    return p;
}

POINT Window::ClientOriginOnScreen() const
{
    POINT p = WindowOriginOnScreen();
    int e = Edge();
    p.x += e;
    p.y += e;
    return p;
}

bool Window::IsShown() const
{
    // Owners are not followed, and minimized counts only at the top level.
    for (const Window* w = this; w; w = w->IsChild() ? w->parent : nullptr)
        if (!(w->style & WS_VISIBLE) || (w->IsTopLevel() && w->minimized))
            return false;
    return true;
}

bool Window::IsEnabledChain() const
{
    for (const Window* w = this; w; w = w->IsChild() ? w->parent : nullptr)
        if (w->style & WS_DISABLED)
            return false;
    return true;
}

bool Window::ContainsWindowPoint(POINT p) const
{
    if (p.x < 0 || p.y < 0 || p.x >= Width() || p.y >= Height())
        return false;
    // Parts not yet revealed by an animation don't count as the window.
    if (animating && (p.x < revealed.left || p.y < revealed.top || p.x >= revealed.right || p.y >= revealed.bottom))
        return false;
    return !shape || shape->PtInRegion(p.x, p.y);
}

}  // namespace sarvo::core
