/*
 * Turns DrawText-style text into a measured pango layout and draws it line by line with cairo. Get
 * looks in a per-thread cache and constructs a layout on a miss; the constructor strips prefixes,
 * repairs the encoding, sets attributes and widths, then records each line's box in pixels. The
 * first DrawLine places the glyphs of all lines, and later draws replay them, leaving to pango the
 * lines that need more than plain glyphs. Pango works without the font's width scale, so widths
 * are divided by it going in and multiplied by it coming out.
 */
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/gfx/CFont.h"
#include "platform/gfx/GdiDefs.h"

namespace {

// Prefix handling: "&x" underlines x, "&&" is one ampersand.
std::string Prepare(const char* text, int length, UINT format, std::vector<int>* underlined)
{
    std::string out;
    out.reserve(length);
    const bool prefixes = !(format & DT_NOPREFIX);
    const bool single = (format & DT_SINGLELINE) != 0;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (prefixes && c == '&') {
            // "A&&B" becomes "A&B" with nothing underlined, while "&File" becomes "File" with
            // position 0 recorded.
            if (i + 1 < length && text[i + 1] == '&') {
                out += '&';
                ++i;
            } else if (i + 1 < length && !(format & DT_HIDEPREFIX)) {
                // The size so far is the byte where the next kept character will land, so
                // positions refer to the prepared text and not to the input.
                underlined->push_back(static_cast<int>(out.size()));
            }
            // The ampersand itself is dropped, also when it is the last character and has nothing
            // to underline.
            continue;
        }
        // On a single line "a\r\nb" becomes "a b": the '\r' goes and the '\n' turns into a blank.
        // Otherwise "\r\n" gives one break, and so does a lone '\r'.
        if (c == '\r') {
            if (single)
                continue;
            if (i + 1 < length && text[i + 1] == '\n')
                continue;
            c = '\n';
        }
        if (c == '\n' && single)
            c = ' ';
        out += c;
    }
    return out;
}

// Length in bytes of the UTF-8 character starting at s[i].
int CharLength(const std::string& s, size_t i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A byte that leads
    // nothing counts as one.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // Cut to what is left, so a range built from it stays inside the string.
    return static_cast<int>(std::min<size_t>(n, s.size() - i));
}

// Antialiasing, hinting and resolution are set here rather than taken from the desktop, so text
// measures alike from run to run. At 96 dpi a 12 point font is 12 * 96 / 72 = 16 pixels high.
CairoPtr<PangoContext> NewContext()
{
    CairoPtr<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    CairoPtr<cairo_font_options_t> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context.get(), options.get());
    pango_cairo_context_set_resolution(context.get(), 96);
    return context;
}

// Holds what decides a layout's outcome. The text is the caller's, before prefixes are handled,
// which is why the prefix flags belong in the format.
struct CacheKey {
    unsigned font;
    std::string text;
    UINT format;
    int wrap;
    int ellipsis;
    int height;
    bool operator==(const CacheKey& o) const
    {
        // The numbers come first, so long strings are compared only when all else matches.
        return font == o.font && format == o.format && wrap == o.wrap && ellipsis == o.ellipsis
            && height == o.height && text == o.text;
    }
};

struct CacheKeyHash {
    size_t operator()(const CacheKey& k) const
    {
        size_t h = std::hash<std::string>()(k.text);
        for (size_t v : {size_t(k.font), size_t(k.format), size_t(k.wrap), size_t(k.ellipsis), size_t(k.height)})
            h = h * 1000003u ^ v;
        return h;
    }
};

// Least recently used first out. Room for every caption of a large window in
// two languages (a layout of a short caption is about 1 KB), so that neither a
// full repaint nor switching back shapes them again.
class LayoutCache {
public:
    static constexpr size_t kCapacity = 4096;
    // A hit moves its entry to the front. splice relinks the node without copying it, so the
    // iterator kept in the index stays valid.
    std::shared_ptr<const TextLayout> Find(const CacheKey& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return it->second->second;
    }
    // Expects a key that Find has just missed. A second entry for the same key would leave the
    // older one in the list, and evicting that one would drop the newer one's index entry.
    void Put(CacheKey key, std::shared_ptr<const TextLayout> layout)
    {
        // The key is copied here because the next line moves it into the index.
        m_order.emplace_front(key, std::move(layout));
        m_index[std::move(key)] = m_order.begin();
        if (m_order.size() > kCapacity) {
            // The index goes first, since the key it is erased by lives in the list entry removed
            // next.
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
    }

private:
    using Entry = std::pair<CacheKey, std::shared_ptr<const TextLayout>>;
    std::list<Entry> m_order;
    std::unordered_map<CacheKey, std::list<Entry>::iterator, CacheKeyHash> m_index;
};

}  // namespace

// Kept apart from Context() because the constructor writes the target's transformation into it,
// which would otherwise carry over into unturned layouts.
PangoContext* TextLayout::RotatedContext()
{
    thread_local CairoPtr<PangoContext> context = NewContext();
    return context.get();
}

// The cache belongs to the calling thread, so it needs no lock. The shared pointer keeps a layout
// alive for its holder even after the cache has evicted it.
std::shared_ptr<const TextLayout> TextLayout::Get(const CFont* font, const char* text, int length, UINT format,
                                                  int wrapWidth, int ellipsisWidth, int heightLimit)
{
    thread_local LayoutCache cache;
    // Only the flags that change the layout are part of the key.
    UINT shaping = format & (DT_SINGLELINE | DT_NOPREFIX | DT_HIDEPREFIX | DT_PATH_ELLIPSIS);
    // Plain text (no prefix, no line break, nothing that could be one) lays out
    // alike with or without those flags: measuring and drawing then share it.
    if (text && std::all_of(text, text + length, [](char c) {
            return c != '&' && c != '\n' && c != '\r' && static_cast<unsigned char>(c) < 0x80;
        }))
        shaping &= ~(DT_SINGLELINE | DT_NOPREFIX | DT_HIDEPREFIX);
    // The height limit counts only when wrapping and ellipsis are both on. Setting it to -1
    // elsewhere lets calls that differ in nothing else share one entry.
    if (wrapWidth < 0 || ellipsisWidth < 0)
        heightLimit = -1;
    CacheKey key{font ? font->LayoutIdentity() : 0,
                 std::string(text ? text : "", text ? static_cast<size_t>(length) : 0), shaping, wrapWidth,
                 ellipsisWidth, heightLimit};
    if (auto hit = cache.Find(key))
        return hit;
    // The full format is passed, though the key holds only part of it. A flag that the constructor
    // or Prepare starts to read must join shaping above, or different layouts would share a key.
    auto made = std::make_shared<const TextLayout>(font, text, length, format, wrapWidth, ellipsisWidth, nullptr,
                                                   heightLimit);
    cache.Put(std::move(key), made);
    return made;
}

PangoContext* TextLayout::Context()
{
    thread_local CairoPtr<PangoContext> context = NewContext();
    return context.get();
}

CairoPtr<PangoFontMetrics> TextLayout::FontMetrics(PangoContext* context, const PangoFontDescription* desc)
{
    // Declared outside the branch so that the temporary context lives until the font has been
    // loaded from it.
    CairoPtr<PangoContext> plain;
    if (!context) {
        plain.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        context = plain.get();
    }
    CairoPtr<PangoFont> font(pango_context_load_font(context, desc));
    return CairoPtr<PangoFontMetrics>(font ? pango_font_get_metrics(font.get(), nullptr) : nullptr);
}

TextLayout::TextLayout(const CFont* font, const char* text, int length, UINT format, int wrapWidth,
                       int ellipsisWidth, cairo_t* rotated, int heightLimit)
{
    PangoContext* context = Context();
    if (rotated) {
        context = RotatedContext();
        // Has to happen before the layout is shaped, because pango chooses and hints fonts for the
        // transformation stored in the context.
        pango_cairo_update_context(rotated, context);
    }
    m_layout.reset(pango_layout_new(context));
    m_scale = font ? font->WidthScale() : 1;

    std::vector<int> underlined;
    std::string shown = Prepare(text ? text : "", text ? length : 0, format, &underlined);
    // A byte that is not UTF-8 shows as '?', one for one, so byte positions keep their meaning.
    const char* end = nullptr;
    // Each pass replaces the first bad byte and checks again, so the loop ends after at most one
    // pass per byte. A zero byte inside the text counts as bad too.
    while (!g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), &end))
        shown[static_cast<size_t>(end - shown.data())] = '?';
    pango_layout_set_text(m_layout.get(), shown.data(), static_cast<int>(shown.size()));
    if (font && font->PangoDescription())
        pango_layout_set_font_description(m_layout.get(), font->PangoDescription());

    CairoPtr<PangoAttrList> attrs(pango_attr_list_new());
    if (font && font->Underline())
        pango_attr_list_insert(attrs.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font && font->StrikeOut())
        pango_attr_list_insert(attrs.get(), pango_attr_strikethrough_new(TRUE));
    for (int at : underlined) {
        // A prefix can point past the end: "A&\r" on a single line records position 1, then drops
        // the '\r' and leaves only "A".
        if (at >= static_cast<int>(shown.size()))
            continue;
        PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        a->start_index = at;
        // The end is exclusive and in bytes, so a two-byte letter is underlined whole. The list
        // takes ownership of the attribute on insertion.
        a->end_index = at + CharLength(shown, at);
        pango_attr_list_insert(attrs.get(), a);
    }
    pango_layout_set_attributes(m_layout.get(), attrs.get());

    // Prepare has already replaced line feeds; this also stops pango from breaking at other
    // separators, such as U+2029.
    if (format & DT_SINGLELINE)
        pango_layout_set_single_paragraph_mode(m_layout.get(), TRUE);
    const PangoEllipsizeMode ellipsize = (format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END;
    // With both widths given, wrapWidth sets the layout's width and ellipsisWidth only switches
    // the ellipsis on. With neither, lines run as long as their text.
    if (ellipsisWidth >= 0 && wrapWidth >= 0) {
        // Undoes the width scale in advance: 200 pixels at a scale of 0.5 lets pango fill 400, or
        // 409600 of its units, which shrink back to 200 when drawn.
        pango_layout_set_width(m_layout.get(), static_cast<int>(wrapWidth / m_scale * PANGO_SCALE));
        pango_layout_set_wrap(m_layout.get(), PANGO_WRAP_WORD);
        pango_layout_set_ellipsize(m_layout.get(), ellipsize);
        // A positive height keeps as many lines as fit; at least one stays.
        pango_layout_set_height(m_layout.get(), heightLimit > 0 ? heightLimit * PANGO_SCALE : -1);
    } else if (ellipsisWidth >= 0) {
        pango_layout_set_width(m_layout.get(), static_cast<int>(ellipsisWidth / m_scale * PANGO_SCALE));
        pango_layout_set_ellipsize(m_layout.get(), ellipsize);
    } else if (wrapWidth >= 0) {
        pango_layout_set_width(m_layout.get(), static_cast<int>(wrapWidth / m_scale * PANGO_SCALE));
        pango_layout_set_wrap(m_layout.get(), PANGO_WRAP_WORD);
    }

    if (pango_layout_get_line_count(m_layout.get()) == 1) {
        // One line (a caption): its own extents are the layout's, and the
        // iterator would work out ink extents too.
        PangoRectangle logical;
        pango_layout_line_get_extents(pango_layout_get_line_readonly(m_layout.get(), 0), nullptr, &logical);
        Line line;
        line.top = 0;
        line.height = static_cast<int>(std::ceil(logical.height / double(PANGO_SCALE)));
        // A line's own extents are measured from its baseline, so y is minus the ascent: y =
        // -14336 and height = 19456 give a baseline of 14 and a height of 19 pixels.
        line.baseline = static_cast<int>(std::lround(-logical.y / double(PANGO_SCALE)));
        line.width = static_cast<int>(std::ceil(logical.width / double(PANGO_SCALE) * m_scale));
        m_lines.push_back(line);
        m_height = line.height;
        return;
    }
    CairoPtr<PangoLayoutIter> lines(pango_layout_get_iter(m_layout.get()));
    PangoLayoutIter* it = lines.get();
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        Line line;
        // Top rounds down and bottom rounds up, so the box covers the whole line: one from 18.4 to
        // 36.6 gets top 18 and height 37 - 18 = 19. Neighbouring boxes may overlap by a pixel.
        line.top = static_cast<int>(std::floor(logical.y / double(PANGO_SCALE)));
        line.height = static_cast<int>(std::ceil((logical.y + logical.height) / double(PANGO_SCALE))) - line.top;
        line.baseline = static_cast<int>(std::lround(pango_layout_iter_get_baseline(it) / double(PANGO_SCALE)));
        PangoRectangle lineLogical;
        pango_layout_line_get_extents(pango_layout_iter_get_line_readonly(it), nullptr, &lineLogical);
        line.width = static_cast<int>(std::ceil(lineLogical.width / double(PANGO_SCALE) * m_scale));
        m_lines.push_back(line);
    } while (pango_layout_iter_next_line(it));
    PangoRectangle all;
    pango_layout_get_extents(m_layout.get(), nullptr, &all);
    m_height = static_cast<int>(std::ceil(all.height / double(PANGO_SCALE)));
}

TextLayout::~TextLayout() = default;

// The index counts bytes of the prepared text: for "&File" the 'i' is at 1, not 2.
int TextLayout::XOfIndex(int byteIndex) const
{
    PangoRectangle pos;
    pango_layout_index_to_pos(m_layout.get(), byteIndex, &pos);
    return static_cast<int>(std::lround(pos.x / double(PANGO_SCALE) * m_scale));
}

int TextLayout::Width() const
{
    int w = 0;
    for (const Line& l : m_lines)
        w = std::max(w, l.width);
    return w;
}

namespace {

// Whether a run's attributes only changed how it was shaped (single-paragraph
// layouts mark their text to show line breaks, say), not how it is drawn.
bool OnlyShaping(GSList* attributes)
{
    for (GSList* a = attributes; a; a = a->next) {
        switch (static_cast<PangoAttribute*>(a->data)->klass->type) {
        case PANGO_ATTR_SHOW:
        case PANGO_ATTR_ALLOW_BREAKS:
        case PANGO_ATTR_INSERT_HYPHENS:
        case PANGO_ATTR_FONT_FEATURES:
        case PANGO_ATTR_LETTER_SPACING: break;
        // An attribute not listed, such as an underline, sends the whole line to pango's renderer.
        default: return false;
        }
    }
    return true;
}

}  // namespace

// The glyphs pango's cairo renderer would show for the line, placed the same
// way; not plain where that renderer does more than show them.
TextLayout::GlyphLine TextLayout::PlaceGlyphs(PangoLayoutLine* line) const
{
    GlyphLine out;
    // Runs on across all runs of the line, since each run's glyph positions are relative to the
    // run's own start.
    int x = 0;  // pango units from the line's left end
    for (GSList* r = line->runs; r; r = r->next) {
        auto* run = static_cast<PangoGlyphItem*>(r->data);
        cairo_scaled_font_t* font =
            run->item->analysis.font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font))
                                     : nullptr;
        // The empty result is not plain, so one unsuitable run hands the complete line to pango.
        // Shifted runs are refused because the placement below does not apply run offsets.
        if (!font || !OnlyShaping(run->item->analysis.extra_attrs) || run->y_offset || run->start_x_offset
            || run->end_x_offset)
            return {};
        GlyphRun placed;
        // Takes a reference of its own, since pango owns the font it returned.
        placed.font.reset(cairo_scaled_font_reference(font));
        const PangoGlyphString* glyphs = run->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& g = glyphs->glyphs[i];
            if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                // A blank the font lacks shows nothing, so it is skipped and only its width
                // counts.
                if (g.glyph != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG))
                    return {};  // a box with the missing character's code
            } else if (g.glyph != PANGO_GLYPH_EMPTY) {
                // For example, x = 2048 with an offset of 512 places the glyph 2.5 pixels from the
                // line's left end.
                placed.glyphs.push_back({g.glyph, static_cast<double>(x + g.geometry.x_offset) / PANGO_SCALE,
                                         static_cast<double>(g.geometry.y_offset) / PANGO_SCALE});
            }
            x += g.geometry.width;
        }
        out.runs.push_back(std::move(placed));
    }
    // Set only after every run has passed; the early returns leave it false.
    out.plain = true;
    return out;
}

void TextLayout::DrawLine(cairo_t* cr, size_t index, double x, double baselineY) const
{
    PangoLayoutLine* line = pango_layout_get_line_readonly(m_layout.get(), static_cast<int>(index));
    if (!line)
        return;
    // The first draw places all lines at once, and a filled vector marks that as done. This writes
    // to a const object without a lock, hence the rule that the creating thread draws.
    if (m_glyphLines.empty()) {
        m_glyphLines.resize(m_lines.size());
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (PangoLayoutLine* l = pango_layout_get_line_readonly(m_layout.get(), static_cast<int>(i)))
                m_glyphLines[i] = PlaceGlyphs(l);
    }
    cairo_save(cr);
    cairo_translate(cr, x, baselineY);
    // Comes after the translation, so x stays in the caller's units and only the distances within
    // the line are stretched.
    if (m_scale != 1)
        cairo_scale(cr, m_scale, 1);
    if (index < m_glyphLines.size() && m_glyphLines[index].plain) {
        for (const GlyphRun& run : m_glyphLines[index].runs) {
            cairo_set_scaled_font(cr, run.font.get());
            cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
        }
    } else {
        // Pango draws from the current point, which is the line's left end on the baseline after
        // the translation.
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout_line(cr, line);
    }
    cairo_restore(cr);
}
