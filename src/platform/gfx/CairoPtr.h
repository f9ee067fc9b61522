#pragma once
// Owning pointers for cairo and pango objects: CairoPtr<T> releases its object
// with that type's own release call when it goes. A GObject type that is not
// listed here (a gdk-pixbuf loader, say) can use GObjectRelease directly.

#include <pango/pangocairo.h>

#include <memory>

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T, void (*Release)(T*)>
struct ReleaseWith {
    void operator()(T* p) const { Release(p); }
};

// The release call of each type; an unlisted type does not compile.
template <typename T>
struct CairoRelease;
template <> struct CairoRelease<cairo_t> : ReleaseWith<cairo_t, cairo_destroy> {};
template <> struct CairoRelease<cairo_surface_t> : ReleaseWith<cairo_surface_t, cairo_surface_destroy> {};
template <> struct CairoRelease<cairo_pattern_t> : ReleaseWith<cairo_pattern_t, cairo_pattern_destroy> {};
template <> struct CairoRelease<cairo_region_t> : ReleaseWith<cairo_region_t, cairo_region_destroy> {};
template <>
struct CairoRelease<cairo_font_options_t> : ReleaseWith<cairo_font_options_t, cairo_font_options_destroy> {};
template <> struct CairoRelease<PangoLayout> : GObjectRelease {};
template <> struct CairoRelease<PangoContext> : GObjectRelease {};
template <> struct CairoRelease<PangoFont> : GObjectRelease {};
template <> struct CairoRelease<PangoLayoutIter> : ReleaseWith<PangoLayoutIter, pango_layout_iter_free> {};
template <> struct CairoRelease<PangoAttrList> : ReleaseWith<PangoAttrList, pango_attr_list_unref> {};
template <>
struct CairoRelease<PangoFontDescription> : ReleaseWith<PangoFontDescription, pango_font_description_free> {};
template <> struct CairoRelease<PangoFontMetrics> : ReleaseWith<PangoFontMetrics, pango_font_metrics_unref> {};

template <typename T>
using CairoPtr = std::unique_ptr<T, CairoRelease<T>>;
