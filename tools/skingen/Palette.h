#pragma once
// The colours of one generated skin. Every picture of a skin is drawn from
// these, so a new skin is one more entry in Skins().

#include <string>
#include <vector>

namespace skingen {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1

    static Rgb Hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
    Rgb Mix(const Rgb& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
    Rgb Lighter(double t) const { return Mix({1, 1, 1}, t); }
    Rgb Darker(double t) const { return Mix({0, 0, 0}, t); }
    Rgb Grey() const
    {
        double y = 0.299 * r + 0.587 * g + 0.114 * b;
        return {y, y, y};
    }
    // "rgb(r,g,b)", the colour string the stylesheets read.
    std::string Css() const;
};

// A button face: a vertical gradient with a border.
struct ButtonColors {
    Rgb top, bottom, border;
};

struct Palette {
    std::string name;         // directory name under skin/
    bool dark = false;        // light glyphs and glow on a dark ground
    Rgb windowTop, windowBottom, pattern;
    double patternAlpha = 0;  // strength of the background texture
    Rgb titleTop, titleBottom, titleLine;
    Rgb headerTop, headerBottom, body, bodyBorder;
    Rgb statusTop, statusBottom, statusLine;
    Rgb accentGlow;           // hover glow around buttons
    Rgb glyph;                // colour of the close/minimise glyphs
    ButtonColors button, accent, danger;
    Rgb text;                 // caption colour the stylesheet gives controls
};

const std::vector<Palette>& Skins();

}  // namespace skingen
