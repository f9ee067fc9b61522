/*
 * Paints into a temporary layer at its own origin, then alpha-blends that layer at the rectangle's
 * position; without a target, area or layer, the paint callback is not run.
 */
#include "window/ZyBlend.h"

#include "platform/gfx/CBackBuffer.h"

void ZyBlend::Over(CDC* target, const RECT& rect, const std::function<void(CDC* layer, const RECT& area)>& paint)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!target || width <= 0 || height <= 0)
        return;
    CBackBuffer layer(target, width, height);
    if (!layer)
        return;
    paint(layer.Dc(), RECT{0, 0, width, height});
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    target->AlphaBlend(rect.left, rect.top, width, height, layer.Dc(), 0, 0, width, height, blend);
}
