#include "window/ZyBlend.h"

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"

void ZyBlend::Over(CDC* target, const RECT& rect, const std::function<void(CDC* layer, const RECT& area)>& paint)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!target || width <= 0 || height <= 0)
        return;
    CDC layer;
    CBitmap picture;
    if (!layer.CreateCompatibleDC(target) || !picture.CreateCompatibleBitmap(target, width, height))
        return;
    CBitmap* old = layer.SelectObject(&picture);
    paint(&layer, RECT{0, 0, width, height});
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    target->AlphaBlend(rect.left, rect.top, width, height, &layer, 0, 0, width, height, blend);
    layer.SelectObject(old);
}
