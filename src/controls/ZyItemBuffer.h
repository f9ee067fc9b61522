#pragma once
// How a custom-drawn control paints an owner-drawn item without flicker:
// into an off-screen bitmap of its size that starts out as what lies under
// it, then onto the item's context in one copy.

#include <functional>

#include "platform/controls/ControlDefs.h"
#include "platform/core/WinTypes.h"

class CDC;

class ZyItemBuffer {
public:
    // A bitmap of w x h holding background's pixels at origin (white when
    // background is null), then paint on it, then the bitmap to dis's context
    // at (0, 0). Nothing happens for an empty size or a missing context.
    static void Paint(const DRAWITEMSTRUCT* dis, int w, int h, CDC* background, POINT origin,
                      const std::function<void(CDC& buffer)>& paint);
};
