#pragma once
// GIF files for tests and benchmarks, written byte by byte: a global palette,
// then per frame a graphic control extension (delay, disposal, transparent
// index) and the image. The image data is LZW with a clear code often enough
// that every code stays 9 bits wide, so any decoder reads it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace sarvo::test {

struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int delay = 0;             // hundredths of a second
    int disposal = 0;          // 0-3
    int transparent = -1;      // palette index shown transparent, -1 none
    std::vector<uint8_t> pixels;  // width * height palette indices, top row first

    // A frame of one palette index.
    static GifFrame Filled(int left, int top, int width, int height, uint8_t index, int delay = 0, int disposal = 0)
    {
        GifFrame f{left, top, width, height, delay, disposal, -1, {}};
        f.pixels.assign(static_cast<size_t>(width) * height, index);
        return f;
    }
};

inline std::vector<uint8_t> GifBytes(int width, int height, const std::vector<COLORREF>& palette,
                                     const std::vector<GifFrame>& frames)
{
    std::vector<uint8_t> out;
    auto byte = [&](int v) { out.push_back(static_cast<uint8_t>(v)); };
    auto word = [&](int v) {
        byte(v & 0xFF);
        byte((v >> 8) & 0xFF);
    };
    for (char c : std::string("GIF89a"))
        byte(c);
    word(width);
    word(height);
    byte(0xF7);  // a global table of 256 colours
    byte(0);
    byte(0);
    for (int i = 0; i < 256; ++i) {
        const COLORREF c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0;
        byte(GetRValue(c));
        byte(GetGValue(c));
        byte(GetBValue(c));
    }
    for (const GifFrame& f : frames) {
        byte(0x21);
        byte(0xF9);
        byte(4);
        byte(((f.disposal & 7) << 2) | (f.transparent >= 0 ? 1 : 0));
        word(f.delay);
        byte(f.transparent >= 0 ? f.transparent : 0);
        byte(0);

        byte(0x2C);
        word(f.left);
        word(f.top);
        word(f.width);
        word(f.height);
        byte(0);

        // 9-bit codes: a clear code, then literals, cleared again before the
        // table would need a tenth bit.
        std::vector<uint8_t> data;
        uint32_t bits = 0;
        int count = 0;
        auto code = [&](unsigned c) {
            bits |= c << count;
            count += 9;
            while (count >= 8) {
                data.push_back(static_cast<uint8_t>(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        constexpr unsigned kClear = 256, kEnd = 257;
        int run = 0;
        code(kClear);
        for (uint8_t p : f.pixels) {
            if (run == 254) {
                code(kClear);
                run = 0;
            }
            code(p);
            ++run;
        }
        code(kEnd);
        if (count > 0)
            data.push_back(static_cast<uint8_t>(bits & 0xFF));
        byte(8);
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            byte(static_cast<int>(n));
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        byte(0);
    }
    byte(0x3B);
    return out;
}

}  // namespace sarvo::test
