#pragma once
// One ARGB picture being drawn with cairo, and the few shapes the skins are
// made of.

#include <cairo.h>

#include <memory>
#include <string>

#include "Palette.h"

namespace skingen {

class Canvas {
public:
    Canvas(int width, int height);

    cairo_t* cr() const { return context.get(); }
    int Width() const { return width; }
    int Height() const { return height; }
    // False (and a message on standard error) when the file cannot be written.
    bool Save(const std::string& path) const;

    // Drawing state is saved around each of these.
    void RoundedRect(double x, double y, double w, double h, double r) const;  // path only
    void FillVertical(double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha = 1) const;
    void Fill(const Rgb& c, double alpha = 1) const;
    void Stroke(const Rgb& c, double width, double alpha = 1) const;
    void Clear() const;

private:
    struct SurfaceFree {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextFree {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };
    int width;
    int height;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface;
    std::unique_ptr<cairo_t, ContextFree> context;
};

}  // namespace skingen
