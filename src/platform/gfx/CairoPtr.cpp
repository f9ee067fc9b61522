/*
 * Each deleter drops a reference or frees the object with the call that pango or GObject pairs
 * with its type; unique_ptr skips its deleter for null, so none tests for it.
 */
#include "platform/gfx/CairoPtr.h"

#include <pango/pangocairo.h>

void GObjectRelease::operator()(void* object) const { g_object_unref(object); }
void CairoRelease<PangoLayoutIter>::operator()(PangoLayoutIter* p) const { pango_layout_iter_free(p); }
void CairoRelease<PangoAttrList>::operator()(PangoAttrList* p) const { pango_attr_list_unref(p); }
void CairoRelease<PangoFontDescription>::operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
void CairoRelease<PangoFontMetrics>::operator()(PangoFontMetrics* p) const { pango_font_metrics_unref(p); }
