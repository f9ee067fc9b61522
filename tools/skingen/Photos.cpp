/*
 * Paints a fixed set of small landscapes from a table of numbers and saves each under its own file
 * name. WritePhotos makes the directory, then draws and saves one scene at a time. Each picture is
 * built from back to front, so a later layer hides what it covers: sky, sun, far hills, near
 * hills, water.
 */
#include "Photos.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Canvas.h"

namespace skingen {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A landscape: sky, a sun or moon, two rows of hills and, optionally, water.
struct Scene {
    const char* file;  // one ends in upper case: the view keeps names as they are on disk
    unsigned skyTop, skyBottom, sun, hillsFar, hillsNear;
    // The position is a fraction of the picture's width and height, the radius is in pixels.
    double sunX, sunY, sunRadius;
    bool water;
};

const std::vector<Scene>& Scenes()
{
    static const std::vector<Scene> scenes = {
        {"dawn.png", 0x2b4a8a, 0xf6b48a, 0xfff1c1, 0x6a5a8c, 0x3e3a5e, 0.30, 0.62, 26, false},
        {"harbour.PNG", 0x5fa8e8, 0xd6ecfa, 0xfffbe0, 0x6f8fa6, 0x43606f, 0.78, 0.22, 18, true},
        {"meadow.png", 0x78b9f0, 0xe8f4fc, 0xfffde8, 0x7fb069, 0x4c8a3f, 0.20, 0.20, 20, false},
        {"night.png", 0x0b1330, 0x28336b, 0xe8ecf5, 0x1d2447, 0x10152d, 0.72, 0.25, 16, false},
        {"sunset.png", 0x3a2a6b, 0xf08a4b, 0xffd36b, 0x8c3b4a, 0x4a1f33, 0.50, 0.58, 34, true},
        {"winter.png", 0xa9c4dc, 0xf2f6fa, 0xffffff, 0xc9d6e2, 0x9fb3c6, 0.62, 0.30, 22, false},
    };
    return scenes;
}

void Hills(const Canvas& c, double base, double height, double waves, double phase, const Rgb& colour)
{
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 0, c.Height());
    // The last step must land on the right edge, which it does because 320 is a multiple of 4.
    for (int x = 0; x <= c.Width(); x += 4) {
        const double t = double(x) / c.Width();
        cairo_line_to(cr, x, c.Height() * base - height * std::sin(t * waves * M_PI + phase));
    }
    cairo_line_to(cr, c.Width(), c.Height());
    cairo_close_path(cr);
    c.Fill(colour);
}

Canvas Draw(const Scene& s)
{
    Canvas c(kWidth, kHeight);
    cairo_rectangle(c.cr(), 0, 0, kWidth, kHeight);
    c.FillVertical(0, kHeight, Rgb::Hex(s.skyTop), Rgb::Hex(s.skyBottom));
    // A halo 1.6 times as wide goes under the disc. Both come before the hills, so a low sun sets
    // behind them: the one in dawn.png reaches down to row 174.8, below the far ridge there.
    cairo_arc(c.cr(), s.sunX * kWidth, s.sunY * kHeight, s.sunRadius * 1.6, 0, 2 * M_PI);
    c.Fill(Rgb::Hex(s.sun), 0.25);
    cairo_arc(c.cr(), s.sunX * kWidth, s.sunY * kHeight, s.sunRadius, 0, 2 * M_PI);
    c.Fill(Rgb::Hex(s.sun));
    Hills(c, 0.68, 22, 3.0, 0.4, Rgb::Hex(s.hillsFar));
    Hills(c, 0.80, 18, 2.2, 1.9, Rgb::Hex(s.hillsNear));
    if (s.water) {
        cairo_rectangle(c.cr(), 0, kHeight * 0.84, kWidth, kHeight * 0.16);
        // The sky's colours upside down and darkened, like a reflection.
        c.FillVertical(kHeight * 0.84, kHeight, Rgb::Hex(s.skyBottom).Darker(0.2), Rgb::Hex(s.skyTop).Darker(0.3));
    }
    return c;
}

}  // namespace

bool WritePhotos(const std::string& dir)
{
    std::error_code ec;
    // A directory that already exists is no error here, and failures arrive in ec instead of as an
    // exception.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sarvo-skingen: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    // The first failure ends the run; photographs saved before it stay.
    for (const Scene& scene : Scenes())
        if (!Draw(scene).Save(dir + "/" + scene.file))
            return false;
    return true;
}

}  // namespace skingen
