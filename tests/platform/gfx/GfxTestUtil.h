#pragma once
// Small helpers for drawing tests: a window-like context on a fresh surface
// and the bounding box of whatever differs from the background.

#include <string>

#include "platform/gfx/CDC.h"

namespace gfxtest {

struct Canvas {
    CSurface surface;
    CDC dc;
    Canvas(int w, int h, COLORREF background = RGB(255, 255, 255))
        : surface(w, h)
    {
        dc.AttachSurface(surface);
        dc.FillSolidRect(0, 0, w, h, background);
    }
    COLORREF At(int x, int y) const { return surface.PixelColor(x, y); }
};

// Box of the pixels inside area whose colour is not background; empty when none.
inline CRect InkBox(const CSurface& s, COLORREF background, CRect area = CRect(0, 0, 0, 0))
{
    if (area.IsRectEmpty())
        area = CRect(0, 0, s.Width(), s.Height());
    CRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    bool any = false;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (s.PixelColor(x, y) != background) {
                any = true;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return any ? box : CRect();
}

// Number of separate bands of rows that hold ink.
inline int InkRowBands(const CSurface& s, COLORREF background)
{
    int bands = 0;
    bool previous = false;
    for (int y = 0; y < s.Height(); ++y) {
        bool ink = false;
        for (int x = 0; x < s.Width() && !ink; ++x)
            ink = s.PixelColor(x, y) != background;
        if (ink && !previous)
            ++bands;
        previous = ink;
    }
    return bands;
}

inline std::string OutPath(const char* name) { return std::string(SARVO_TEST_BINARY_DIR) + "/" + name; }

}  // namespace gfxtest
