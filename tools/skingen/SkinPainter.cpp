/*
 * Draws the pictures of a skin with Cairo, taking nearly all colours from one palette. Pictures
 * with states go through Strip, which calls a drawing function once per band in that band's own
 * coordinates; ForBand derives the colours of a state from the normal ones and Face draws a whole
 * button with them. Single pictures fill a canvas directly. The painter holds only a reference to
 * its palette, which must outlive it, and each method returns a new canvas, so the methods can be
 * called in any order.
 */
#include "SkinPainter.h"

#include <algorithm>
#include <cmath>

namespace skingen {

namespace {

// Only the drawing order; a band's place in the strip comes from its enumerator's value.
constexpr Band kBands[] = {Band::Hover, Band::Normal, Band::Pressed, Band::Disabled};

// Runs draw once per band with the origin moved to the band's top and
// drawing clipped to it.
template <class Draw>
Canvas Strip(int w, int h, Draw draw)
{
    Canvas c(w, 4 * h);
    for (Band band : kBands) {
        // The save and restore keep the shift, the clip and settings such as a round line cap from
        // leaking into the next band.
        cairo_save(c.cr());
        cairo_translate(c.cr(), 0, static_cast<int>(band) * h);
        // Anything drawn past the band is cut off here, so it cannot spill into a neighbouring
        // state. TabStrip depends on this.
        cairo_rectangle(c.cr(), 0, 0, w, h);
        cairo_clip(c.cr());
        draw(c, band);
        cairo_restore(c.cr());
    }
    return c;
}

// Lays the path only; the caller fills it. Ten corners, 36 degrees apart, alternate between the
// outer and inner radius. The first points straight up, because y grows downwards and -90 degrees
// is therefore the top.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner)
{
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace

// Derives a state's three colours from the normal face, so a palette need not list them.
ButtonColors SkinPainter::ForBand(Band band, const ButtonColors& face) const
{
    switch (band) {
    case Band::Hover:
        return {face.top.Lighter(0.16), face.bottom.Lighter(0.12), face.border.Mix(p.accentGlow, 0.6)};
    case Band::Pressed:
        // Top and bottom change places, which turns the gradient over and makes the face look
        // pushed in.
        return {face.bottom.Darker(0.16), face.top.Darker(0.06), face.border.Darker(0.15)};
    case Band::Disabled: {
        Rgb flat = p.dark ? Rgb::Hex(0x2e3136) : Rgb::Hex(0xd3d8df);
        // First grey, then most of the way to the flat tone. The light skin's button top 0x4f9df6
        // has a grey of about 144; 0.8 of the way to the flat red channel of 211 gives about 198.
        return {face.top.Grey().Mix(flat, 0.8), face.bottom.Grey().Mix(flat, 0.85), face.border.Grey().Mix(flat, 0.6)};
    }
    case Band::Normal:
        break;
    }
    return face;
}

// Draws one button state from the outside in, with the border last. The half-pixel offsets put the
// centre of a one-pixel line on pixel centres, so it covers whole pixels and stays sharp. The
// outermost ring of pixels belongs to the hover glow and stays empty in the other states.
void SkinPainter::Face(const Canvas& c, Band band, double w, double h, double radius, const ButtonColors& face) const
{
    ButtonColors f = ForBand(band, face);
    cairo_t* cr = c.cr();
    if (band == Band::Hover) {
        c.RoundedRect(0.5, 0.5, w - 1, h - 1, radius + 1);
        c.Stroke(p.accentGlow, 1, 0.55);
    }
    c.RoundedRect(1.5, 1.5, w - 3, h - 3, radius);
    c.FillVertical(1.5, h - 1.5, f.top, f.bottom);
    if (band == Band::Hover || band == Band::Normal) {
        // A thin sheen along the upper edge.
        cairo_save(cr);
        // The clip limits the sheen to the upper half. It has to be undone before the border is
        // drawn, or the border would lose its lower half.
        cairo_rectangle(cr, 0, 0, w, h / 2);
        cairo_clip(cr);
        c.RoundedRect(2.5, 2.5, w - 5, h - 5, radius - 1);
        c.Stroke({1, 1, 1}, 1, 0.28);
        cairo_restore(cr);
    } else if (band == Band::Pressed) {
        // A dark line under the upper edge takes the place of the sheen. It stops short of the
        // rounded corners: with w 100 and radius 6 it runs from 8 to 92.
        cairo_move_to(cr, 2 + radius, 2.5);
        cairo_line_to(cr, w - 2 - radius, 2.5);
        c.Stroke({0, 0, 0}, 1, 0.22);
    }
    c.RoundedRect(1.5, 1.5, w - 3, h - 3, radius);
    c.Stroke(f.border, 1);
}

Canvas SkinPainter::ButtonStrip(int w, int h, const ButtonColors& face) const
{
    // Capturing by reference is fine because Strip has finished with the function when it returns.
    return Strip(w, h, [&](const Canvas& c, Band band) { Face(c, band, w, h, 6, face); });
}

Canvas SkinPainter::IconButtonStrip(int w, int h) const
{
    return Strip(w, h, [&](const Canvas& c, Band band) {
        Face(c, band, w, h, 6, p.button);
        // The icon well at the left end, then the star in it.
        cairo_t* cr = c.cr();
        // A square with a margin of 4 on three sides. For h 32 it is 24 wide, and the star's
        // centre lies at (16, 16.5) with an outer radius of about 10.
        double well = h - 8;
        c.RoundedRect(4, 4, well, well, 4);
        c.Fill({0, 0, 0}, band == Band::Disabled ? 0.06 : 0.16);
        Star(cr, 4 + well / 2, 4 + well / 2 + 0.5, well * 0.42, well * 0.18);
        Rgb gold = band == Band::Disabled ? Rgb::Hex(0x9aa0a8) : Rgb::Hex(band == Band::Hover ? 0xffe27a : 0xffcf3f);
        c.Fill(gold);
    });
}

Canvas SkinPainter::PlayStrip(int size) const
{
    return Strip(size, size, [&](const Canvas& c, Band band) {
        ButtonColors f = ForBand(band, p.accent);
        cairo_t* cr = c.cr();
        // The margin of 3 leaves room for the hover ring. For size 64, r is 29 and the ring, at
        // 30.5 and 2 wide, reaches 31.5 of the 32 available.
        double cx = size / 2.0, cy = size / 2.0, r = size / 2.0 - 3;
        if (band == Band::Hover) {
            cairo_arc(cr, cx, cy, r + 1.5, 0, 2 * M_PI);
            c.Stroke(p.accentGlow, 2, 0.7);
        }
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        c.FillVertical(cy - r, cy + r, f.top, f.bottom);
        // Half a pixel inwards, so that the one-pixel border ends exactly at the disc's edge.
        cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
        c.Stroke(f.border, 1);
        if (band != Band::Disabled && band != Band::Pressed) {
            // Angles grow clockwise on a canvas whose y points down, so this arc passes over the
            // top of the disc.
            cairo_arc(cr, cx, cy, r - 2.5, M_PI * 1.1, M_PI * 1.9);
            c.Stroke({1, 1, 1}, 1.5, 0.35);
        }
        // The pressed triangle moves one pixel right and down, along with the face that seems to
        // sink.
        double t = r * 0.42, shift = band == Band::Pressed ? 1 : 0;
        cairo_move_to(cr, cx - t * 0.7 + shift, cy - t + shift);
        cairo_line_to(cr, cx + t * 1.05 + shift, cy + shift);
        cairo_line_to(cr, cx - t * 0.7 + shift, cy + t + shift);
        cairo_close_path(cr);
        c.Fill({1, 1, 1}, band == Band::Disabled ? 0.6 : 0.95);
    });
}

Canvas SkinPainter::GlyphStrip(int size, Glyph glyph) const
{
    return Strip(size, size, [&](const Canvas& c, Band band) {
        cairo_t* cr = c.cr();
        // The other two bands get no plate, so the title bar shows through around the glyph.
        if (band == Band::Hover || band == Band::Pressed) {
            c.RoundedRect(1, 1, size - 2, size - 2, 6);
            if (glyph == Glyph::Close)
                c.Fill(band == Band::Hover ? p.danger.top : p.danger.bottom.Darker(0.1));
            else
                c.Fill({1, 1, 1}, band == Band::Hover ? 0.2 : 0.1);
        }
        // The glyph fills the middle third: for size 32 it runs from 10.88 to 21.12.
        double a = size * 0.34, b = size * 0.66;
        if (glyph == Glyph::Close) {
            cairo_move_to(cr, a, a);
            cairo_line_to(cr, b, b);
            cairo_move_to(cr, b, a);
            cairo_line_to(cr, a, b);
        } else {
            cairo_move_to(cr, a, size * 0.62);
            cairo_line_to(cr, b, size * 0.62);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        double alpha = band == Band::Disabled ? 0.35 : band == Band::Normal ? 0.85 : 1.0;
        // On the plate of a hovered or pressed button the glyph is white in each skin; without a
        // plate it takes the palette's glyph colour.
        c.Stroke(band == Band::Normal || band == Band::Disabled ? p.glyph : Rgb{1, 1, 1}, 2, alpha);
    });
}

Canvas SkinPainter::LogoStrip(int size) const
{
    return Strip(size, size, [&](const Canvas& c, Band band) {
        cairo_t* cr = c.cr();
        // For size 32, r is 14; the hover ring at radius 15, 2 wide, then ends exactly at the
        // canvas edge.
        double cx = size / 2.0, cy = size / 2.0, r = size / 2.0 - 2;
        double alpha = band == Band::Disabled ? 0.4 : 1.0;
        if (band == Band::Hover) {
            cairo_arc(cr, cx, cy, r + 1, 0, 2 * M_PI);
            c.Stroke(p.accentGlow, 2, 0.8);
        }
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        c.Fill(band == Band::Pressed ? Rgb{0.86, 0.88, 0.92} : Rgb{1, 1, 1}, alpha);
        // Two open rings meeting in the middle make the "S".
        Rgb ink = p.dark ? p.accentGlow : p.titleBottom;
        double q = r * 0.34;
        // Both rings have radius q and their centres lie q above and below the middle, so they
        // touch there. The upper arc runs backwards over the top and the left side and ends at its
        // lowest point, the middle; the lower arc starts at its highest point, the same spot. The
        // two therefore form one unbroken stroke.
        cairo_arc_negative(cr, cx, cy - q, q, -M_PI / 6, -M_PI * 1.5);
        cairo_arc(cr, cx, cy + q, q, -M_PI / 2, M_PI * 5 / 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        c.Stroke(ink, r * 0.26, alpha);
    });
}

Canvas SkinPainter::ChipStrip(int w, int h) const
{
    return Strip(w, h, [&](const Canvas& c, Band band) {
        Rgb tone = p.dark ? p.accent.bottom : p.headerBottom;
        if (band == Band::Disabled)
            tone = tone.Grey();
        // A radius of half the height makes the ends full half circles.
        c.RoundedRect(0.5, 0.5, w - 1, h - 1, h / 2.0);
        c.FillVertical(0, h, tone.Lighter(0.08), tone.Darker(0.06));
    });
}

// The shape is made taller than its band and leaves it to Strip's clip to cut the lower end off.
// The disabled band is mixed less with white than the other three, so it stays closest to the
// skin's tone.
Canvas SkinPainter::TabStrip(int w, int h) const
{
    return Strip(w, h, [&](const Canvas& c, Band band) {
        // Light in both skins: the labels are drawn in black.
        const Rgb face = Tone().Lighter(band == Band::Disabled ? 0.4 : 0.8);
        // Rounded at the top only: the tab stands on the page below it.
        c.RoundedRect(0.5, 0.5, w - 1, h + 4, 5);
        c.FillVertical(0, h, face.Lighter(0.1), face.Darker(0.05));
    });
}

namespace {

// A filled triangle pointing up or down, centred at (cx, cy), t from the centre to a corner.
void Arrow(const Canvas& c, double cx, double cy, double t, bool up, const Rgb& colour, double alpha)
{
    cairo_t* cr = c.cr();
    // Mirrors the triangle about cy. The base is 2t wide and the height is t, so with t 4 it
    // measures 8 by 4.
    const double dir = up ? -1 : 1;
    cairo_move_to(cr, cx - t, cy - dir * t * 0.5);
    cairo_line_to(cr, cx + t, cy - dir * t * 0.5);
    cairo_line_to(cr, cx, cy + dir * t * 0.5);
    cairo_close_path(cr);
    c.Fill(colour, alpha);
}

}  // namespace

Canvas SkinPainter::ComboButtonStrip(int w, int h) const
{
    return Strip(w, h, [&](const Canvas& c, Band band) {
        Face(c, band, w, h, 4, p.button);
        const double shift = band == Band::Pressed ? 1 : 0;
        // The arrow follows the pressed face by one pixel, as in PlayStrip.
        Arrow(c, w / 2.0 + shift, h / 2.0 + shift, w * 0.22, false, {1, 1, 1}, band == Band::Disabled ? 0.5 : 0.95);
    });
}

Canvas SkinPainter::ScrollArrowStrip(int w, int h, bool up) const
{
    return Strip(w, h, [&](const Canvas& c, Band band) {
        // Only the two gradient colours are used: the block fills its band from edge to edge, with
        // no border or rounding.
        ButtonColors f = ForBand(band, p.button);
        cairo_rectangle(c.cr(), 0, 0, w, h);
        c.FillVertical(0, h, f.top, f.bottom);
        Arrow(c, w / 2.0, h / 2.0, w * 0.25, up, {1, 1, 1}, band == Band::Disabled ? 0.35 : 0.95);
    });
}

Canvas SkinPainter::ScrollThumb(int w, int h) const
{
    Canvas c(w, h);
    // The side inset leaves a strip of background visible: at w 16 the bordered thumb covers
    // columns 2 to 13.
    c.RoundedRect(2.5, 0.5, w - 5, h - 1, 3);
    c.FillVertical(0, h, p.button.top, p.button.bottom);
    c.RoundedRect(2.5, 0.5, w - 5, h - 1, 3);
    c.Stroke(p.button.border, 1);
    return c;
}

Canvas SkinPainter::ScrollBackground(int w, int h) const
{
    Canvas c(w, h);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    c.Fill(p.body.Mix(p.bodyBorder, 0.35));
    return c;
}

Canvas SkinPainter::ClearStrip(int size) const
{
    // Nothing is drawn; the bands are transparent because a new canvas is.
    return Canvas(size, 4 * size);
}

Canvas SkinPainter::SearchField(int w, int h) const
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The same choice as the background of edit fields in GuiCss; change both together or the
    // search field will differ from them.
    Rgb face = p.dark ? p.body.Lighter(0.06) : Rgb::Hex(0xffffff);
    c.RoundedRect(0.5, 0.5, w - 1, h - 1, h / 2.0);
    c.Fill(face);
    c.RoundedRect(0.5, 0.5, w - 1, h - 1, h / 2.0);
    c.Stroke(p.accent.border, 1);
    // The magnifier: a ring and its handle.
    const double r = h * 0.22, cx = h * 0.45, cy = h * 0.45;
    // Drops any current point, since cairo_arc would otherwise draw a line from it to the start of
    // the ring.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    c.Stroke(p.accent.bottom, 1.6);
    // 0.7 of the radius along both axes is 0.99 of it along the diagonal, so the handle starts on
    // the ring.
    cairo_move_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_line_to(cr, cx + r * 1.7, cy + r * 1.7);
    c.Stroke(p.accent.bottom, 2);
    return c;
}

// Has its own loop instead of Strip because its bands stand for other states: band 1 is normal,
// band 2 hovered and band 3 disabled. Band 0 is filled with the normal look.
Canvas SkinPainter::ArrowStrip(int w, int h, bool up) const
{
    Canvas c(w, 4 * h);
    cairo_t* cr = c.cr();
    // Band i of the strip in the look of the button band it stands for.
    const Band looks[4] = {Band::Normal, Band::Normal, Band::Hover, Band::Disabled};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, i * h);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        ButtonColors f = ForBand(looks[i], p.button);
        c.RoundedRect(0.5, 0.5, w - 1, h - 1, 2);
        c.FillVertical(0.5, h - 0.5, f.top, f.bottom);
        c.RoundedRect(0.5, 0.5, w - 1, h - 1, 2);
        c.Stroke(f.border, 1);
        // Measured on the shorter side so the arrow fits both ways: a 16 by 12 band gives s 2.64
        // and a base about 7.4 wide.
        const double mx = w / 2.0, my = h / 2.0, s = std::min(w, h) * 0.22;
        cairo_new_path(cr);
        cairo_move_to(cr, mx - s * 1.4, up ? my + s * 0.7 : my - s * 0.7);
        cairo_line_to(cr, mx + s * 1.4, up ? my + s * 0.7 : my - s * 0.7);
        cairo_line_to(cr, mx, up ? my - s * 0.8 : my + s * 0.8);
        cairo_close_path(cr);
        c.Fill(looks[i] == Band::Disabled ? Rgb::Hex(0x9aa0a8) : Rgb::Hex(0xffffff));
        cairo_restore(cr);
    }
    return c;
}

Canvas SkinPainter::WindowBackground(int w, int h) const
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    c.FillVertical(0, h, p.windowTop, p.windowBottom);
    if (p.dark) {
        // Each line climbs at 45 degrees, moving h to the right over the full height. Starting at
        // -h is what covers the upper left corner; from 0 that triangle would stay bare.
        for (int x = -h; x < w; x += 9) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + h, 0);
        }
        // One stroke for all the lines, so the faint alpha is applied once.
        c.Stroke(p.pattern, 1, p.patternAlpha);
    } else {
        for (int y = 8; y < h; y += 16)
            for (int x = 8; x < w; x += 16) {
                // Without a new sub-path each arc would be joined to the previous dot by a line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 1.1, 0, 2 * M_PI);
            }
        c.Fill(p.pattern, p.patternAlpha);
    }
    // A soft light falling from the upper left.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.2, 0, 0, w * 0.2, 0, w * 0.75);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, p.dark ? 0.07 : 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // Cairo keeps its own reference to a pattern set as the source, so only ours is released.
    cairo_pattern_destroy(glow);
    return c;
}

Canvas SkinPainter::TitleBar(int w, int h) const
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    c.FillVertical(0, h, p.titleTop, p.titleBottom);
    cairo_move_to(cr, 0, 0.5);
    cairo_line_to(cr, w, 0.5);
    c.Stroke({1, 1, 1}, 1, 0.25);
    // Half the thickness up from the bottom edge keeps the whole line inside. At h 44 the dark
    // skin's line covers rows 42 and 43, the light one's only row 43.
    double line = p.dark ? 2 : 1;
    cairo_move_to(cr, 0, h - line / 2);
    cairo_line_to(cr, w, h - line / 2);
    c.Stroke(p.titleLine, line);
    return c;
}

Canvas SkinPainter::StatusBar(int w, int h) const
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    c.FillVertical(0, h, p.statusTop, p.statusBottom);
    // A one-pixel line centred at 0.5 covers exactly the first row.
    cairo_move_to(cr, 0, 0.5);
    cairo_line_to(cr, w, 0.5);
    c.Stroke(p.statusLine, 1, p.dark ? 0.9 : 0.6);
    return c;
}

Canvas SkinPainter::PanelFrame(int corner, int headerHeight) const
{
    // Just large enough for the split: corner 16 and header 36 give 32 by 52, and the pixel at
    // (16, 36) is the first body row. The corner must be larger than the radius of 8, or the
    // rounding would reach into the parts that get stretched.
    const int w = 2 * corner, h = headerHeight + corner;
    const double radius = 8;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    c.RoundedRect(0.5, 0.5, w - 1, h - 1, radius);
    c.Fill(p.body);
    cairo_save(cr);
    // Clips the square header to the card's rounded outline. The clip is lifted before the border,
    // whose outer half lies outside this outline.
    c.RoundedRect(0.5, 0.5, w - 1, h - 1, radius);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, headerHeight);
    c.FillVertical(0, headerHeight, p.headerTop, p.headerBottom);
    cairo_move_to(cr, 0, headerHeight - 0.5);
    cairo_line_to(cr, w, headerHeight - 0.5);
    c.Stroke(p.headerBottom.Darker(0.2), 1);
    cairo_move_to(cr, 0, 1.5);
    cairo_line_to(cr, w, 1.5);
    c.Stroke({1, 1, 1}, 1, 0.22);
    cairo_restore(cr);
    c.RoundedRect(0.5, 0.5, w - 1, h - 1, radius);
    c.Stroke(p.bodyBorder, 1);
    return c;
}

Canvas SkinPainter::PopupBackground(int w, int h) const
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    c.FillVertical(0, h, p.headerTop, p.headerBottom.Darker(0.12));
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    c.Stroke(p.bodyBorder.Darker(0.2), 1);
    // Two pixels thick and centred at 2, so it fills rows 1 and 2, directly inside the border.
    cairo_move_to(cr, 1, 2);
    cairo_line_to(cr, w - 1, 2);
    c.Stroke(p.accentGlow, 2, 0.9);
    return c;
}

// Shared by tabs, check boxes, file icons, progress tiles, slider thumbs and the spinner, so a
// change here recolours all of them.
Rgb SkinPainter::Tone() const
{
    return p.dark ? p.accent.top : p.button.bottom;
}

Canvas SkinPainter::CheckBoxHalves(int size) const
{
    Canvas c(2 * size, size);
    cairo_t* cr = c.cr();
    const double inset = 1.5, side = size - 3, radius = size / 5.0;
    c.RoundedRect(inset, inset, side, side, radius);
    c.Fill(p.body);
    c.RoundedRect(inset, inset, side, side, radius);
    c.Stroke(Tone(), 1.5);

    // Moves the origin to the right half, so the second box uses the same coordinates as the
    // first.
    cairo_translate(cr, size, 0);
    c.RoundedRect(inset, inset, side, side, radius);
    c.Fill(Tone());
    cairo_move_to(cr, size * 0.26, size * 0.5);
    cairo_line_to(cr, size * 0.43, size * 0.68);
    cairo_line_to(cr, size * 0.75, size * 0.32);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.Stroke({1, 1, 1}, size * 0.12);
    // Takes the shift back, so whoever gets the canvas starts at its own origin again.
    cairo_identity_matrix(cr);
    return c;
}

Canvas SkinPainter::FileIcon(int size, const Rgb& band) const
{
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // Opaque: the list scales it on its top-left pixel's colour.
    cairo_rectangle(cr, 0, 0, size, size);
    c.Fill(p.body);
    // For size 20 the sheet spans 4 to 16 across and 1.6 to 18.4 down, with a fold of 4.
    const double left = size * 0.2, right = size * 0.8, top = size * 0.08, bottom = size * 0.92, fold = size * 0.2;
    auto sheet = [&] {
        cairo_move_to(cr, left, top);
        cairo_line_to(cr, right - fold, top);
        cairo_line_to(cr, right, top + fold);
        cairo_line_to(cr, right, bottom);
        cairo_line_to(cr, left, bottom);
        cairo_close_path(cr);
    };
    sheet();
    c.Fill({1, 1, 1});
    cairo_rectangle(cr, left, size * 0.55, right - left, size * 0.22);
    c.Fill(band);
    // The outline is laid a second time and stroked last, so it runs over the ends of the colour
    // band.
    sheet();
    c.Stroke(Tone(), 1);
    return c;
}

Canvas SkinPainter::ToneTile(int size) const
{
    Canvas c(size, size);
    cairo_rectangle(c.cr(), 0, 0, size, size);
    // One flat colour without a border, so tiles laid side by side show no seams.
    c.Fill(Tone());
    return c;
}

Canvas SkinPainter::SliderThumb(int w, int h) const
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    c.RoundedRect(0, 0, w, h, 3);
    c.Fill(Tone());
    // The grip keeps 4 pixels from both ends, so h has to be more than 8; at 18 it is 10 long.
    cairo_move_to(cr, w / 2.0, 4);
    cairo_line_to(cr, w / 2.0, h - 4);
    c.Stroke({1, 1, 1}, 1, 0.8);
    return c;
}

// Draws one frame for each dot and lights the dot with the frame's number. The last frame lights
// dot 11 and the next round starts at dot 0, so the loop has no jump.
std::vector<Canvas> SkinPainter::SpinnerFrames(int size) const
{
    constexpr int kDots = 12;
    const double centre = size / 2.0, ring = size * 0.32, dot = size * 0.075;
    const Rgb faint = p.body.Mix(Tone(), 0.18);
    std::vector<Canvas> frames;
    for (int frame = 0; frame < kDots; ++frame) {
        Canvas c(size, size);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, size, size);
        c.Fill(p.body);
        cairo_rectangle(cr, 0.5, 0.5, size - 1, size - 1);
        c.Stroke(p.bodyBorder, 1);
        for (int i = 0; i < kDots; ++i) {
            // The lit dot, then a tail of two fading ones behind it.
            const int behind = (frame - i + kDots) % kDots;
            const double light = behind == 0 ? 1.0 : behind == 1 ? 0.6 : behind == 2 ? 0.3 : 0.0;
            // Dot 0 is at the top and the numbers go clockwise, which sets the direction of the
            // turn.
            const double a = -M_PI / 2 + i * 2 * M_PI / kDots;
            cairo_arc(cr, centre + ring * std::cos(a), centre + ring * std::sin(a), dot, 0, 2 * M_PI);
            c.Fill(faint.Mix(Tone(), light));
        }
        frames.push_back(std::move(c));
    }
    return frames;
}

}  // namespace skingen
