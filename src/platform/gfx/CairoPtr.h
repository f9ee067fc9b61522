#pragma once
// Owning pointers for cairo and pango objects: CairoPtr<T> releases its object
// with that type's own release call when it goes. A GObject type that is not
// listed here (a gdk-pixbuf loader, say) can use GObjectRelease directly.

#include <pango/pangocairo.h>

#include <memory>

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// The release call of each type; an unlisted type does not compile.
template <typename T>
struct CairoRelease;

template <>
struct CairoRelease<cairo_t> {
    void operator()(cairo_t* p) const { cairo_destroy(p); }
};
template <>
struct CairoRelease<cairo_surface_t> {
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
};
template <>
struct CairoRelease<cairo_pattern_t> {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
template <>
struct CairoRelease<cairo_region_t> {
    void operator()(cairo_region_t* p) const { cairo_region_destroy(p); }
};
template <>
struct CairoRelease<cairo_font_options_t> {
    void operator()(cairo_font_options_t* p) const { cairo_font_options_destroy(p); }
};
template <>
struct CairoRelease<PangoLayout> : GObjectRelease {};
template <>
struct CairoRelease<PangoContext> : GObjectRelease {};
template <>
struct CairoRelease<PangoFont> : GObjectRelease {};
template <>
struct CairoRelease<PangoLayoutIter> {
    void operator()(PangoLayoutIter* p) const { pango_layout_iter_free(p); }
};
template <>
struct CairoRelease<PangoAttrList> {
    void operator()(PangoAttrList* p) const { pango_attr_list_unref(p); }
};
template <>
struct CairoRelease<PangoFontDescription> {
    void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
};
template <>
struct CairoRelease<PangoFontMetrics> {
    void operator()(PangoFontMetrics* p) const { pango_font_metrics_unref(p); }
};

template <typename T>
using CairoPtr = std::unique_ptr<T, CairoRelease<T>>;
