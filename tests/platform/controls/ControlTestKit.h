#pragma once
// A top-level probe window to put controls in, and readers of what the
// probe was told (WM_COMMAND, WM_NOTIFY) and of the presented pixels.

#include "../core/WindowTestKit.h"

#include <functional>

#include "platform/controls/ControlDefs.h"
#include "platform/sys/SystemMetrics.h"

// WM_COMMAND notifications with this code the probe got from this control, in order.
inline std::vector<size_t> CommandsAt(HWND parent, HWND control, UINT code)
{
    std::vector<size_t> at;
    for (size_t i = 0; i < Journal().size(); ++i) {
        const Received& r = Journal()[i];
        if (r.hwnd == parent && r.msg == WM_COMMAND && reinterpret_cast<HWND>(r.lParam) == control &&
            HIWORD(r.wParam) == code)
            at.push_back(i);
    }
    return at;
}

inline int Commands(HWND parent, HWND control, UINT code)
{
    return static_cast<int>(CommandsAt(parent, control, code).size());
}

// A presented pixel at client coordinates of hwnd.
inline COLORREF ClientPixel(HWND hwnd, int x, int y)
{
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    RECT window;
    ::GetWindowRect(hwnd, &window);
    return hl::Pixel(hwnd, x + origin.x - window.left, y + origin.y - window.top);
}

// The box of the pixels of rect (client coordinates of hwnd) that match; empty when none do.
inline CRect Ink(HWND hwnd, const RECT& rect, const std::function<bool(COLORREF)>& match)
{
    CRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    bool any = false;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (match(ClientPixel(hwnd, x, y))) {
                any = true;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return any ? box : CRect();
}

inline int CountPixels(HWND hwnd, const RECT& rect, COLORREF colour)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            n += ClientPixel(hwnd, x, y) == colour;
    return n;
}

// Dark enough to be text drawn in black on a light ground.
inline bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; }

class ControlTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(top.Make(nullptr, RECT{100, 100, 600, 450}));
        hl::Pump();
    }
    Probe top;
};
