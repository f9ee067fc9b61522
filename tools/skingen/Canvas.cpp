/*
 * Draws into one in-memory cairo surface and writes it out as a PNG. A shape is made in two steps
 * that share the context: a path is laid down first, then a fill or stroke paints it and uses it
 * up. A second paint of the same shape therefore needs its path built again.
 */
#include "Canvas.h"

#include <cmath>
#include <cstdio>

namespace skingen {

Canvas::Canvas(int w, int h)
    : width(w), height(h), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      context(cairo_create(surface.get()))
{
    Clear();
}

bool Canvas::Save(const std::string& path) const
{
    cairo_surface_flush(surface.get());
    cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "sarvo-skingen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

void Canvas::RoundedRect(double x, double y, double w, double h, double r) const
{
    cairo_t* c = cr();
    // Caps the radius at half the shorter side so that the corners cannot overlap: a 10 by 6 box
    // asked for 5 gets 3.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // Keeps cairo from drawing a line from an earlier current point to the first arc.
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(c);
}

void Canvas::FillVertical(double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha) const
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr(), p);
    cairo_fill_preserve(cr());
    // The context holds its own reference to the pattern, so only this one is dropped.
    cairo_pattern_destroy(p);
    cairo_new_path(cr());
}

void Canvas::Fill(const Rgb& c, double alpha) const
{
    cairo_set_source_rgba(cr(), c.r, c.g, c.b, alpha);
    cairo_fill(cr());
}

void Canvas::Stroke(const Rgb& c, double lineWidth, double alpha) const
{
    cairo_set_source_rgba(cr(), c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr(), lineWidth);
    cairo_stroke(cr());
}

void Canvas::Clear() const
{
    // The save and restore confine the CLEAR operator to this paint; later drawing would otherwise
    // erase.
    cairo_save(cr());
    cairo_set_operator(cr(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr());
    cairo_restore(cr());
}

}  // namespace skingen
