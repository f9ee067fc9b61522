/*
 * Prepares an owner-drawn item's buffer with the background or white, then runs the caller's
 * painter on it.
 */
#include "controls/ZyItemBuffer.h"

#include "platform/gfx/CBackBuffer.h"
#include "platform/gfx/CDC.h"

void ZyItemBuffer::Paint(const DRAWITEMSTRUCT* dis, int w, int h, CDC* background, POINT origin,
                         const std::function<void(CDC& buffer)>& paint)
{
    CBackBuffer buffer;
    buffer.Repaint(dis ? CDC::FromHandle(dis->hDC) : nullptr, w, h, [&](CDC& memory) {
        // origin is a position in background, and the copy lands at the buffer's own corner.
        if (background)
            memory.BitBlt(0, 0, w, h, background, origin.x, origin.y, SRCCOPY);
        else
            memory.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
        paint(memory);
    });
}
