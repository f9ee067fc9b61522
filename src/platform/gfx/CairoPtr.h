#pragma once
// Owning pointers for cairo and pango objects: CairoPtr<T> releases its object
// with that type's own release call when it goes. A GObject type that is not
// listed here (a gdk-pixbuf loader, say) can use GObjectRelease directly.
// Only cairo's header is needed here; pango's calls live in the source.

#include <cairo.h>

#include <memory>

typedef struct _PangoAttrList PangoAttrList;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFont PangoFont;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoFontMetrics PangoFontMetrics;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutIter PangoLayoutIter;

struct GObjectRelease {
    void operator()(void* object) const;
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
struct CairoRelease<cairo_scaled_font_t> : ReleaseWith<cairo_scaled_font_t, cairo_scaled_font_destroy> {};
template <>
struct CairoRelease<cairo_font_options_t> : ReleaseWith<cairo_font_options_t, cairo_font_options_destroy> {};
template <> struct CairoRelease<PangoLayout> : GObjectRelease {};
template <> struct CairoRelease<PangoContext> : GObjectRelease {};
template <> struct CairoRelease<PangoFont> : GObjectRelease {};
template <> struct CairoRelease<PangoLayoutIter> { void operator()(PangoLayoutIter* p) const; };
template <> struct CairoRelease<PangoAttrList> { void operator()(PangoAttrList* p) const; };
template <> struct CairoRelease<PangoFontDescription> { void operator()(PangoFontDescription* p) const; };
template <> struct CairoRelease<PangoFontMetrics> { void operator()(PangoFontMetrics* p) const; };

template <typename T>
using CairoPtr = std::unique_ptr<T, CairoRelease<T>>;
