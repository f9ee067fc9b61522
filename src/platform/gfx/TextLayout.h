#pragma once
// Lays out text in a font with pango for the device context: mnemonic
// prefixes, line breaks, word wrapping and end ellipsis as DrawText asks,
// plus the font's underline, strike-out and width scale. Positions are in
// pixels; each line reports its box relative to the top of the text.

#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gfx/CairoPtr.h"

class CFont;

class TextLayout {
public:
    struct Line {
        int top = 0;
        int height = 0;
        int baseline = 0;  // from the top of the text
        int width = 0;
    };

    // format: the DT_ flags that shape the text. wrapWidth and ellipsisWidth
    // in pixels, or -1; with both, lines wrap and the last one that fits in
    // heightLimit pixels ends in the ellipsis. rotated (may be null) lends its
    // turned transformation.
    TextLayout(const CFont* font, const char* text, int length, UINT format, int wrapWidth, int ellipsisWidth,
               cairo_t* rotated, int heightLimit = -1);
    // The same layout from a per-thread cache of recent texts (unturned text only):
    // repainting a caption does not shape it again.
    static std::shared_ptr<const TextLayout> Get(const CFont* font, const char* text, int length, UINT format,
                                                 int wrapWidth, int ellipsisWidth, int heightLimit = -1);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    int Width() const;
    int Height() const { return m_height; }
    // Where the character at a byte index begins (single-line text), in pixels from the left.
    int XOfIndex(int byteIndex) const;
    int Baseline() const { return m_lines.empty() ? 0 : m_lines.front().baseline; }
    // Draws one line with its left end at x and its baseline at y (user space of cr).
    void DrawLine(cairo_t* cr, size_t index, double x, double baselineY) const;

    // The shared per-thread pango context (font options fixed so pictures repeat).
    static PangoContext* Context();
    // A second one that follows a turned transformation.
    static PangoContext* RotatedContext();
    // Metrics of the font the context (null: a fresh one without font options)
    // picks for desc; null when none is found.
    static CairoPtr<PangoFontMetrics> FontMetrics(PangoContext* context, const PangoFontDescription* desc);

private:
    // A line as cairo draws it: its runs' glyphs placed from the line's left
    // end on its baseline, each run with its font. Lines with decorations,
    // attributes or glyphs the font lacks are drawn by pango instead.
    struct GlyphRun {
        CairoPtr<cairo_scaled_font_t> font;
        std::vector<cairo_glyph_t> glyphs;
    };
    struct GlyphLine {
        bool plain = false;
        std::vector<GlyphRun> runs;
    };
    GlyphLine PlaceGlyphs(PangoLayoutLine* line) const;

    CairoPtr<PangoLayout> m_layout;
    // Filled on first drawing; a layout is drawn by the thread that made it.
    mutable std::vector<GlyphLine> m_glyphLines;
    std::vector<Line> m_lines;
    int m_height = 0;
    double m_scale = 1;
};
