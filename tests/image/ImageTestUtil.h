/*
 * Supplies what the image tests share: fixture paths and their bytes, a table of expected pixels,
 * a pixel check that reports both colours, and pictures made without a file. A path from Fixture
 * goes to ReadBytes, whose bytes a test can give to CxImage, and PixelIs then compares single
 * pixels with kRef or another colour. The build has to define SARVO_TEST_SOURCE_DIR as a string
 * literal.
 */
#pragma once
// Fixture paths, reference colours and small pictures for the image tests.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "window/CxImage.h"

namespace imagetest {

inline std::string Fixture(const std::string& name)
{
    return std::string(SARVO_TEST_SOURCE_DIR) + "/fixtures/" + name;
}

inline std::vector<BYTE> ReadBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Rgba {
    int r, g, b, a;
};

// The reference picture the fixture generator writes into most files.
const Rgba kRef[3][5] = {
    {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {1, 2, 3, 255}},
    {{0, 0, 0, 255}, {128, 64, 32, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {250, 250, 250, 255}},
    {{255, 0, 255, 255}, {100, 100, 100, 255}, {10, 20, 30, 255}, {200, 150, 50, 255}, {0, 128, 255, 255}},
};

// The tolerance covers the three colour channels only; alpha has to match exactly. With tolerance
// 2, a wanted 128 accepts 126 to 130.
inline ::testing::AssertionResult PixelIs(const CxImage& img, long x, long y, Rgba want, int tolerance = 0)
{
    const RGBQUAD c = img.GetPixelColor(x, y);
    const Rgba got{c.rgbRed, c.rgbGreen, c.rgbBlue, c.rgbReserved};
    auto near = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && got.a == want.a)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << ","
                                         << got.b << " alpha " << got.a << ", expected " << want.r << ","
                                         << want.g << "," << want.b << " alpha " << want.a;
}

// A binary PPM of w x h whose pixel (x, y) is colour(x, y), decoded in memory.
template <typename F>
CxImage MakeImage(int w, int h, F colour)
{
    // A maximum of 255 means one byte per channel, so colour has to return values from 0 to 255.
    // PPM has no alpha, and c.a is dropped.
    std::string data = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = colour(x, y);
            data += static_cast<char>(c.r);
            data += static_cast<char>(c.g);
            data += static_cast<char>(c.b);
        }
    CxImage img;
    img.Decode(reinterpret_cast<const BYTE*>(data.data()), data.size(), CXIMAGE_FORMAT_UNKNOWN);
    return img;
}

} // namespace imagetest
