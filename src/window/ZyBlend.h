#pragma once
// Paints a picture that may be translucent over what a buffer already holds.
// The bitmap helpers copy pixels with their alpha (a transparent skin pixel
// would punch a hole into the background); drawn through here, the picture
// is first made on a transparent layer and then blended over the target.

#include <functional>

#include "platform/core/WinTypes.h"

class CDC;

class ZyBlend {
public:
    // paint draws into a layer of rect's size at (0, 0, width, height).
    static void Over(CDC* target, const RECT& rect, const std::function<void(CDC* layer, const RECT& area)>& paint);
};
