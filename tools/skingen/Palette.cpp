/*
 * Holds the colour table of each skin and turns a colour into the text a stylesheet reads. The
 * table is built on the first call of Skins() and then handed out by reference, so a SkinPainter
 * can keep pointing at one of its entries. The program walks the list in order and writes one
 * directory for each entry.
 */
#include "Palette.h"

#include <cmath>
#include <cstdio>

namespace skingen {

// Clamps each channel to 0..1, scales it to 0..255 and rounds halves up, so 0.5 gives 127.5 and
// prints as 128.
std::string Rgb::Css() const
{
    auto byte = [](double c) { return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, c)) * 255)); };
    // The longest result, "rgb(255,255,255)", takes 17 bytes with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", byte(r), byte(g), byte(b));
    return text;
}

const std::vector<Palette>& Skins()
{
    static const std::vector<Palette> skins = [] {
        using H = Rgb;
        Palette light;
        light.name = "default";
        light.windowTop = H::Hex(0xf4f8fd);
        light.windowBottom = H::Hex(0xd6e3f4);
        light.pattern = H::Hex(0x2a6fd1);
        light.patternAlpha = 0.07;
        light.titleTop = H::Hex(0x3f8ff0);
        light.titleBottom = H::Hex(0x1d5fc0);
        light.titleLine = H::Hex(0x17498f);
        light.headerTop = H::Hex(0x4b98f2);
        light.headerBottom = H::Hex(0x2a6fd1);
        light.body = H::Hex(0xffffff);
        light.bodyBorder = H::Hex(0xa9c2e4);
        light.statusTop = H::Hex(0x2e74d6);
        light.statusBottom = H::Hex(0x1c56ab);
        light.statusLine = H::Hex(0x7fb2f5);
        light.accentGlow = H::Hex(0x8ec2ff);
        light.glyph = H::Hex(0xffffff);
        // The order is that of ButtonColors: top, bottom, border.
        light.button = {H::Hex(0x4f9df6), H::Hex(0x2a72d6), H::Hex(0x1c58b0)};
        light.accent = {H::Hex(0x2fc28a), H::Hex(0x18996a), H::Hex(0x117a53)};
        light.danger = {H::Hex(0xf4695d), H::Hex(0xd5392d), H::Hex(0xa52a20)};
        light.text = H::Hex(0xffffff);

        Palette dark;
        dark.name = "dark";
        // Set apart from the colours because the drawing code and the stylesheet branch on it, for
        // instance between diagonal lines and dots in the window background.
        dark.dark = true;
        dark.windowTop = H::Hex(0x2b2e34);
        dark.windowBottom = H::Hex(0x141518);
        dark.pattern = H::Hex(0xffffff);
        dark.patternAlpha = 0.035;
        dark.titleTop = H::Hex(0x373b42);
        dark.titleBottom = H::Hex(0x222428);
        dark.titleLine = H::Hex(0xff8a2b);
        dark.headerTop = H::Hex(0x41464f);
        dark.headerBottom = H::Hex(0x30343a);
        dark.body = H::Hex(0x1f2226);
        dark.bodyBorder = H::Hex(0x454b54);
        dark.statusTop = H::Hex(0x141618);
        dark.statusBottom = H::Hex(0x0b0c0d);
        dark.statusLine = H::Hex(0xff8a2b);
        dark.accentGlow = H::Hex(0xff8a2b);
        dark.glyph = H::Hex(0xe8e8e8);
        // Here the border is lighter than both ends of the gradient, while the light skin's is
        // darker.
        dark.button = {H::Hex(0x4d535d), H::Hex(0x343840), H::Hex(0x60676f)};
        dark.accent = {H::Hex(0xffa04d), H::Hex(0xe0690c), H::Hex(0xb85206)};
        dark.danger = {H::Hex(0xe2564d), H::Hex(0xb0302a), H::Hex(0x86221d)};
        dark.text = H::Hex(0xf2f2f2);
        return std::vector<Palette>{light, dark};
    }();
    return skins;
}

}  // namespace skingen
