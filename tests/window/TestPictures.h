#pragma once
// Small pictures for the drawing and skin tests, made in memory.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gfx/CBitmap.h"

namespace wintest {

using PixelFunction = std::function<COLORREF(int, int)>;

// Each pixel of a test picture gets a colour of its own.
inline COLORREF Coded(int x, int y) { return RGB(10 + x * 20, 10 + y * 20, 77); }

// A bitmap whose pixel (x, y) has colour(x, y); the caller deletes it.
inline HBITMAP MakeBitmap(int w, int h, const PixelFunction& colour)
{
    std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = colour(x, y);
            BYTE* p = &bits[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            p[3] = 0;
        }
    return ::CreateBitmap(w, h, 1, 32, bits.data());
}

// The bytes of a 24-bit bitmap file of w x h whose pixel (x, y) is colour(x, y).
inline std::string BmpFile(int w, int h, const PixelFunction& colour)
{
    const int stride = (w * 3 + 3) / 4 * 4;
    const int size = 54 + stride * h;
    std::string f(size, '\0');
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    f[26] = 1;
    f[28] = 24;
    put32(34, stride * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = colour(x, h - 1 - y);
            int at = 54 + y * stride + x * 3;
            f[at] = static_cast<char>(GetBValue(c));
            f[at + 1] = static_cast<char>(GetGValue(c));
            f[at + 2] = static_cast<char>(GetRValue(c));
        }
    return f;
}

}  // namespace wintest
