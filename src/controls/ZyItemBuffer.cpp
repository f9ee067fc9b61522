#include "controls/ZyItemBuffer.h"

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"

void ZyItemBuffer::Paint(const DRAWITEMSTRUCT* dis, int w, int h, CDC* background, POINT origin,
                         const std::function<void(CDC& buffer)>& paint)
{
    CDC* target = dis ? CDC::FromHandle(dis->hDC) : nullptr;
    if (!target || w <= 0 || h <= 0)
        return;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(target, w, h))
        return;
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    if (background)
        memory.BitBlt(0, 0, w, h, background, origin.x, origin.y, SRCCOPY);
    else
        memory.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    paint(memory);
    target->BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
}
