/*
 * Loads, lays out and paints HTML pages with litehtml, which parses and places the elements while
 * Container answers its callbacks with pango for text, cairo for painting and local files for
 * pictures and style sheets. Load builds the document, Layout gives it sizes and records vertical
 * extents, and Draw uses those extents to skip elements out of view. Layout must follow Load
 * before sizes, positions or drawing mean anything. Mouse calls go to the document, and their
 * results come back through strings that the callbacks leave in Container. Without a document the
 * calls do nothing and report zero, false or -1.
 */
#include "platform/gfx/HtmlPage.h"

#include <litehtml/litehtml.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/WinApi.h"
#include "platform/gfx/CairoPtr.h"
#include "platform/gfx/FontFaces.h"
#include "platform/gfx/TextLayout.h"
#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"
#include "platform/sys/SystemMetrics.h"
#include "platform/sys/WebAddress.h"

namespace sarvo::gfx {
namespace {

// In pixels; it is what 1em means on a page that sets no size of its own.
constexpr int kDefaultFontSize = 16;
// Style sheets larger than this are not read.
constexpr size_t kMaxStyleSheetBytes = size_t(64) << 20;

std::mutex g_decoderLock;
// The function-local static exists from the first call on, whatever the order in which static
// objects are built. Callers hold g_decoderLock while they read or replace it.
HtmlPage::PictureDecoder& Decoder()
{
    static HtmlPage::PictureDecoder decoder;
    return decoder;
}

// The local file an address inside a page names, or "" for anything else.
std::string LocalFile(const char* src, const std::string& base)
{
    if (!src)
        return {};
    const WebAddress a = ParseWebAddress(src, base);
    return a.kind == WebAddress::Kind::File ? a.path : std::string();
}

// Every byte that is not part of valid UTF-8 becomes '?', so pango and the
// parser see text they accept and byte positions keep their meaning.
std::string ValidUtf8(std::string text)
{
    // Each round replaces the one byte where validation stopped and tries again, so "a\xFFb"
    // becomes "a?b" at the same length. As the length is given, a zero byte counts as invalid too,
    // which lets the result be passed on through c_str() without being cut short.
    const char* end = nullptr;
    while (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end))
        text[static_cast<size_t>(end - text.data())] = '?';
    return text;
}

void SetColour(cairo_t* cr, const litehtml::web_color& c)
{
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// The first face of a CSS face list that is installed, the system's family
// for a generic name, else the system's sans.
std::string ChooseFamily(const char* faces)
{
    std::string list = faces ? faces : "";
    size_t start = 0;
    // The <= lets an empty list through for one round with an empty face, after which the sans
    // fallback below applies.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        std::string face = list.substr(start, end - start);
        // Strips blanks and quotes from both ends. A face made of nothing else is emptied here,
        // since erasing up to npos removes it all, and is passed over below.
        face.erase(0, face.find_first_not_of(" \t\"'"));
        const size_t last = face.find_last_not_of(" \t\"'");
        face.erase(last == std::string::npos ? 0 : last + 1);
        std::string lower = face;
        for (char& c : lower)
            c = static_cast<char>(g_ascii_tolower(c));
        // Tested in lower case before the installed check, so a generic name ends the search at
        // its place in the list: for "Foo, serif, Arial" with Foo missing, the serif family is
        // returned even if Arial is installed.
        if (lower == "serif" || lower == "sans-serif" || lower == "sans" || lower == "monospace" || lower == "mono"
            || lower == "system-ui")
            return FontFaces::Resolve(lower.c_str(), 0);
        if (lower == "cursive" || lower == "fantasy")
            return FontFaces::Resolve("sans-serif", 0);
        if (!face.empty() && FontFaces::IsInstalled(face))
            return face;
        start = end + 1;
    }
    return FontFaces::Resolve("sans-serif", 0);
}

// What a litehtml font handle points to: create_font hands one out and delete_font destroys it.
// The shared layout holds whatever text was set last, so each use must set its own text first.
struct Font {
    CairoPtr<PangoFontDescription> desc;
    CairoPtr<PangoLayout> layout;  // reused for measuring and drawing
    litehtml::font_metrics metrics;
    int baseline = 0;              // of the layout, from its top
    unsigned decoration = 0;
    // Widths in pixels by text, kept for the life of the font, because the same words are measured
    // again on each layout and when decorations are drawn.
    std::unordered_map<std::string, int> widths;
};

using Picture = std::shared_ptr<const CSurface>;

// Paths of rectangles (optionally with rounded corners) for clipping and filling.
void RoundedRect(cairo_t* cr, const litehtml::position& p, const litehtml::border_radiuses& r)
{
    if (!r.top_left_x && !r.top_right_x && !r.bottom_right_x && !r.bottom_left_x) {
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        return;
    }
    const double x = p.x, y = p.y, w = p.width, h = p.height;
    // An elliptic quarter about (cx, cy); a corner without radius is the point itself.
    auto corner = [cr](double cx, double cy, double rx, double ry, double from) {
        // Without a radius the centre computed by the caller is the corner point itself, so a
        // straight line to it is enough.
        if (rx <= 0 || ry <= 0) {
            cairo_line_to(cr, cx, cy);
            return;
        }
        // The unit circle is stretched only while its points are added. The path is not part of
        // the saved state, so the arc remains after the restore and a later stroke or fill is not
        // distorted.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    // Keeps the first arc from being joined by a line to a point left over from earlier drawing.
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right, as angles grow clockwise with y pointing down.
    // For a box 100 wide at (0, 0) with a radius of 10, the centre is (90, 10) and the arc goes
    // from (90, 0) to (100, 10).
    corner(x + w - r.top_right_x, y + r.top_right_y, r.top_right_x, r.top_right_y, -M_PI / 2);
    corner(x + w - r.bottom_right_x, y + h - r.bottom_right_y, r.bottom_right_x, r.bottom_right_y, 0);
    corner(x + r.bottom_left_x, y + h - r.bottom_left_y, r.bottom_left_x, r.bottom_left_y, M_PI / 2);
    corner(x + r.top_left_x, y + r.top_left_y, r.top_left_x, r.top_left_y, M_PI);
    cairo_close_path(cr);
}

// The callbacks litehtml makes while it parses, lays out, paints and handles the mouse. The
// drawing ones need cr, which HtmlPage::Draw sets for the length of one paint, and return early
// when it is null. The strings carry results back to HtmlPage: title, cursor and clicked are
// written by callbacks and read after the call that caused them.
class Container final : public litehtml::document_container {
public:
    explicit Container(HtmlPage::PictureDecoder decoder) : m_decoder(std::move(decoder)) {}
    ~Container() = default;

    // The directory that relative addresses start from: given by Load, and replaced when the page
    // names a base address that is a local file.
    std::string baseDir;
    std::string title;
    std::string cursor;
    std::string clicked;
    int viewWidth = 0;
    int viewHeight = 0;
    cairo_t* cr = nullptr;  // while drawing

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override
    {
        auto font = std::make_unique<Font>();
        font->desc.reset(pango_font_description_new());
        pango_font_description_set_family(font->desc.get(), ChooseFamily(faceName).c_str());
        // At least one pixel, so a style with size 0 or less still yields a usable font.
        pango_font_description_set_absolute_size(font->desc.get(), std::max(1, size) * double(PANGO_SCALE));
        pango_font_description_set_weight(font->desc.get(), static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
        pango_font_description_set_style(font->desc.get(),
                                         italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        font->decoration = decoration;
        font->layout.reset(pango_layout_new(TextLayout::Context()));
        pango_layout_set_font_description(font->layout.get(), font->desc.get());

        litehtml::font_metrics m;
        if (auto metrics = TextLayout::FontMetrics(TextLayout::Context(), font->desc.get())) {
            // Rounded up, so that the line box does not cut off a fraction of a pixel of a glyph.
            m.ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics.get()));
            m.descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics.get()));
        } else {
            // Without metrics a rough guess serves: a size of 16 gives an ascent of 16, a descent
            // of 4 and so a height of 20.
            m.ascent = size;
            m.descent = size / 4;
        }
        m.height = m.ascent + m.descent;
        // The inked height of a lone "x" is the x-height; when nothing was inked, half the ascent
        // stands in.
        pango_layout_set_text(font->layout.get(), "x", 1);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(font->layout.get(), &ink, &logical);
        m.x_height = ink.height > 0 ? ink.height : m.ascent / 2;
        // Spaces need drawing only where they could show, as under a continuous underline.
        m.draw_spaces = italic == litehtml::fontStyleItalic || decoration != litehtml::font_decoration_none;
        font->baseline = pango_layout_get_baseline(font->layout.get()) / PANGO_SCALE;
        font->metrics = m;
        if (fm)
            *fm = m;
        // Ownership passes to litehtml, which gives the font back through delete_font.
        return reinterpret_cast<litehtml::uint_ptr>(font.release());
    }

    void delete_font(litehtml::uint_ptr hFont) override { delete reinterpret_cast<Font*>(hFont); }

    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override
    {
        Font* font = reinterpret_cast<Font*>(hFont);
        if (!font || !text || !*text)
            return 0;
        // One lookup both finds a known width and reserves the place for a new one, so each text
        // is measured once per font.
        auto [it, added] = font->widths.try_emplace(text, 0);
        if (added) {
            pango_layout_set_text(font->layout.get(), text, -1);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(font->layout.get(), &w, &h);
            it->second = w;
        }
        return it->second;
    }

    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override
    {
        Font* font = reinterpret_cast<Font*>(hFont);
        if (!font || !text || !cr)
            return;
        cairo_save(cr);
        ApplyClip();
        SetColour(cr, color);
        // Glyphs are placed by baseline, while cairo wants the layout's top. A box from y 100 to
        // 120 with a descent of 4 has its baseline at 116; with the layout's own baseline 15 below
        // its top, the layout starts at 101.
        const int baseline = pos.bottom() - font->metrics.descent;
        pango_layout_set_text(font->layout.get(), text, -1);
        cairo_move_to(cr, pos.x, baseline - font->baseline);
        pango_cairo_show_layout(cr, font->layout.get());

        // Comes after the text is shown, because measuring may put other content state into the
        // shared layout; the width is normally cached from layout time.
        const int width = text_width(text, hFont);
        // Integer division: heights below 32 give a line of 1 pixel, and 32 gives 2.
        const double thickness = std::max(1, font->metrics.height / 16);
        auto line = [&](double y) {
            cairo_rectangle(cr, pos.x, y, width, thickness);
            cairo_fill(cr);
        };
        if (font->decoration & litehtml::font_decoration_underline)
            line(baseline + 1);
        if (font->decoration & litehtml::font_decoration_linethrough)
            line(baseline - font->metrics.x_height / 2.0);
        if (font->decoration & litehtml::font_decoration_overline)
            line(baseline - font->metrics.ascent);
        cairo_restore(cr);
    }

    // A point is 1/72 inch and a pixel 1/96, so 12 points become 16 pixels and 10 points, 13.33,
    // round to 13.
    int pt_to_px(int pt) const override { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }

    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override
    {
        if (!cr)
            return;
        if (!marker.image.empty()) {
            // A picture that cannot be loaded falls through to the drawn marker, so the item does
            // not lose its sign.
            if (Picture p = PictureOf(marker.image.c_str(), marker.baseurl)) {
                cairo_save(cr);
                ApplyClip();
                cairo_set_source_surface(cr, p->CairoSurface(), marker.pos.x, marker.pos.y);
                cairo_paint(cr);
                cairo_restore(cr);
                return;
            }
        }
        cairo_save(cr);
        ApplyClip();
        SetColour(cr, marker.color);
        const litehtml::position& p = marker.pos;
        switch (marker.marker_type) {
        case litehtml::list_style_type_circle:
            cairo_set_line_width(cr, 1);
            // The radius is half a pixel short so that the 1-pixel stroke, which spreads to both
            // sides of its path, stays in the box: a width of 10 gives 4.5 and an outer edge at 5.
            cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, std::max(1.0, p.width / 2.0 - 0.5), 0, 2 * M_PI);
            cairo_stroke(cr);
            break;
        case litehtml::list_style_type_disc:
            cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, std::max(1.0, p.width / 2.0), 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case litehtml::list_style_type_none:
            break;
        default:
            // Other marker types fill the whole box, which is how a square comes out.
            cairo_rectangle(cr, p.x, p.y, p.width, p.height);
            cairo_fill(cr);
            break;
        }
        cairo_restore(cr);
    }

    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override
    {
        // Called for its effect on the cache: the size and drawing callbacks then find the decoded
        // picture there.
        PictureOf(src, baseurl);
    }

    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override
    {
        if (Picture p = PictureOf(src, baseurl)) {
            sz.width = p->Width();
            sz.height = p->Height();
        } else {
            sz.width = 0;
            sz.height = 0;
        }
    }

    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override
    {
        if (!cr)
            return;
        cairo_save(cr);
        ApplyClip();
        // The root's background (or the body's, which it takes over) is the
        // whole canvas, however short the page.
        litehtml::position c = bg.clip_box;
        if (bg.is_root) {
            double x1, y1, x2, y2;
            cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
            // The extra pixel makes up for rounding the origin down: extents from 0.5 to 10.5
            // start at 0 with a rounded width of 10, which would stop short of the right edge.
            c = litehtml::position(int(std::floor(x1)), int(std::floor(y1)), int(std::ceil(x2 - x1)) + 1,
                                   int(std::ceil(y2 - y1)) + 1);
        } else {
            RoundedRect(cr, c, bg.border_radius);
            // Holds for the colour and the picture alike, so both follow rounded corners; the
            // restore at the end lifts it.
            cairo_clip(cr);
        }
        if (bg.color.alpha) {
            SetColour(cr, bg.color);
            cairo_paint(cr);
        }
        Picture p = bg.image.empty() ? nullptr : PictureOf(bg.image.c_str(), bg.baseurl.c_str());
        if (p && bg.image_size.width > 0 && bg.image_size.height > 0) {
            CairoPtr<cairo_pattern_t> pattern(cairo_pattern_create_for_surface(p->CairoSurface()));
            cairo_matrix_t m;
            cairo_matrix_init_translate(&m, bg.position_x, bg.position_y);
            cairo_matrix_scale(&m, double(bg.image_size.width) / p->Width(), double(bg.image_size.height) / p->Height());
            // Cairo wants the way from the page to the picture, while the steps above describe the
            // reverse. For a picture 20 wide shown 40 wide at x 100, the matrix maps 0 to 100 and
            // 20 to 140; inverted, it takes 140 back to 20.
            cairo_matrix_invert(&m);
            cairo_pattern_set_matrix(pattern.get(), &m);
            switch (bg.repeat) {
            case litehtml::background_repeat_repeat:
                cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
                cairo_rectangle(cr, c.x, c.y, c.width, c.height);
                break;
            case litehtml::background_repeat_repeat_x:
                cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
                // Repetition runs in both directions in cairo, so the rectangle is what confines
                // it: here to one band as high as the picture, below to one column as wide.
                cairo_rectangle(cr, c.x, bg.position_y, c.width, bg.image_size.height);
                break;
            case litehtml::background_repeat_repeat_y:
                cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
                cairo_rectangle(cr, bg.position_x, c.y, bg.image_size.width, c.height);
                break;
            case litehtml::background_repeat_no_repeat:
                // The pattern keeps its default of not repeating, and the rectangle is exactly the
                // scaled picture.
                cairo_rectangle(cr, bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
                break;
            }
            cairo_set_source(cr, pattern.get());
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }

    void draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& pos, bool) override
    {
        if (!cr)
            return;
        cairo_save(cr);
        ApplyClip();
        const double x0 = pos.left(), y0 = pos.top(), x1 = pos.right(), y1 = pos.bottom();
        // An invisible side counts as 0 wide, which also squares off its neighbours: with no left
        // side and a top of 2, the top side's left end runs straight from (x0, y0) to (x0, y0 +
        // 2). With a left side of 4 it slants to (x0 + 4, y0 + 2), where the left side meets it.
        const double lw = Width(b.left), tw = Width(b.top), rw = Width(b.right), bw = Width(b.bottom);
        // Each side is the trapezoid between the outer and the inner edge; dashed
        // and dotted sides are stroked along their middle instead.
        Side(b.top, {x0, y0, x1, y0, x1 - rw, y0 + tw, x0 + lw, y0 + tw}, x0, y0 + tw / 2, x1, y0 + tw / 2, tw);
        Side(b.bottom, {x0, y1, x1, y1, x1 - rw, y1 - bw, x0 + lw, y1 - bw}, x0, y1 - bw / 2, x1, y1 - bw / 2, bw);
        Side(b.left, {x0, y0, x0 + lw, y0 + tw, x0 + lw, y1 - bw, x0, y1}, x0 + lw / 2, y0, x0 + lw / 2, y1, lw);
        Side(b.right, {x1, y0, x1 - rw, y0 + tw, x1 - rw, y1 - bw, x1, y1}, x1 - rw / 2, y0, x1 - rw / 2, y1, rw);
        cairo_restore(cr);
    }

    void set_caption(const litehtml::tchar_t* caption) override { title = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* base_url) override
    {
        const WebAddress a = ParseWebAddress(base_url ? base_url : "", baseDir);
        // A trailing slash marks a directory, which is kept without the slash; otherwise the
        // file's directory is taken. An address that is not a local file leaves the earlier base
        // in force.
        if (a.kind == WebAddress::Kind::File)
            baseDir = a.path.back() == '/' ? a.path.substr(0, a.path.size() - 1) : PathDirectory(a.path);
    }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override
    {
        // Only recorded here; HtmlPage::MouseUp hands it to the caller, who decides what following
        // a link means.
        clicked = url ? url : "";
    }
    void set_cursor(const litehtml::tchar_t* c) override { cursor = c ? c : ""; }

    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override
    {
        gchar* out = nullptr;
        switch (tt) {
        case litehtml::text_transform_uppercase: out = g_utf8_strup(text.c_str(), -1); break;
        case litehtml::text_transform_lowercase: out = g_utf8_strdown(text.c_str(), -1); break;
        case litehtml::text_transform_capitalize:
            if (!text.empty()) {
                // Steps over the whole first character, not one byte, so an accented initial is
                // upper-cased intact. The result may be longer than before, as with a letter whose
                // capital form has two characters.
                const gchar* next = g_utf8_next_char(text.c_str());
                gchar* first = g_utf8_strup(text.c_str(), next - text.c_str());
                text = std::string(first) + std::string(next);
                g_free(first);
            }
            return;
        default: return;
        }
        text = out;
        g_free(out);
    }

    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override
    {
        const std::string path = LocalFile(url.c_str(), baseurl.empty() ? baseDir : baseurl);
        std::optional<std::string> css = path.empty() ? std::nullopt : ReadRegularFile(path, kMaxStyleSheetBytes);
        // A sheet that is not a local file or cannot be read leaves both text and baseurl as they
        // came.
        if (!css)
            return;
        text = ValidUtf8(std::move(*css));
        // Addresses inside the sheet are relative to the sheet, not the page, so the base moves to
        // its directory for whatever it refers to in turn.
        baseurl = PathDirectory(path);
    }

    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& r, bool, bool) override
    {
        // Clips nest: each push narrows the area further until del_clip takes it off, and
        // ApplyClip applies the whole stack before a piece is drawn.
        m_clips.push_back({pos, r});
    }
    void del_clip() override
    {
        if (!m_clips.empty())
            m_clips.pop_back();
    }

    void get_client_rect(litehtml::position& client) const override
    {
        client = litehtml::position(0, 0, viewWidth, viewHeight);
    }

    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override
    {
        // Null tells litehtml to create its own element for the tag.
        return nullptr;
    }

    void get_media_features(litehtml::media_features& media) const override
    {
        media.type = litehtml::media_type_screen;
        // The view size set by HtmlPage::Layout, so width rules in a style sheet follow the
        // window, while the device sizes follow the screen.
        media.width = viewWidth;
        media.height = viewHeight;
        media.device_width = ::GetSystemMetrics(SM_CXSCREEN);
        media.device_height = ::GetSystemMetrics(SM_CYSCREEN);
        media.color = 8;
        media.color_index = 0;
        media.monochrome = 0;
        media.resolution = 96;
    }

    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override
    {
        language = "en";
        culture.clear();
    }

    void ClearClips() { m_clips.clear(); }

private:
    struct Clip {
        litehtml::position pos;
        litehtml::border_radiuses radius;
    };

    static double Width(const litehtml::border& b)
    {
        return b.style == litehtml::border_style_none || b.style == litehtml::border_style_hidden ? 0 : b.width;
    }

    struct Quad {
        double x[4];
        double y[4];
        // Takes exactly eight numbers, four corners as x, y pairs in drawing order; a shorter list
        // would be read past its end.
        Quad(std::initializer_list<double> v)
        {
            auto it = v.begin();
            for (int i = 0; i < 4; ++i) {
                x[i] = *it++;
                y[i] = *it++;
            }
        }
    };

    void Side(const litehtml::border& b, const Quad& q, double ax, double ay, double bx, double by, double w)
    {
        if (w <= 0 || !b.color.alpha)
            return;
        SetColour(cr, b.color);
        if (b.style == litehtml::border_style_dashed || b.style == litehtml::border_style_dotted) {
            const bool dotted = b.style == litehtml::border_style_dotted;
            // Lengths grow with the line: a side 2 wide has dashes of 6 with gaps of 4, or square
            // dots of 2 with gaps of 2.
            const double dash[2] = {dotted ? w : 3 * w, dotted ? w : 2 * w};
            cairo_save(cr);
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, w);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            cairo_stroke(cr);
            cairo_restore(cr);
            return;
        }
        // Every style other than dashed and dotted is filled as one plain shape in the side's
        // colour.
        cairo_move_to(cr, q.x[0], q.y[0]);
        for (int i = 1; i < 4; ++i)
            cairo_line_to(cr, q.x[i], q.y[i]);
        cairo_close_path(cr);
        cairo_fill(cr);
    }

    void ApplyClip()
    {
        // Cairo intersects each clip with those before it and can widen the area again only by a
        // restore, so callers must have called cairo_save first.
        for (const Clip& c : m_clips) {
            RoundedRect(cr, c.pos, c.radius);
            cairo_clip(cr);
        }
    }

    Picture PictureOf(const char* src, const char* baseurl)
    {
        const std::string path = LocalFile(src, baseurl && *baseurl ? std::string(baseurl) : baseDir);
        if (path.empty())
            return nullptr;
        // The entry is made before decoding, so a file that fails stays as null and is not decoded
        // again on each layout and paint. Entries are kept by path for the life of the container,
        // across calls of Load.
        auto [it, added] = m_pictures.try_emplace(path, nullptr);
        if (added && m_decoder) {
            CSurface s = m_decoder(path);
            if (s.IsValid())
                it->second = std::make_shared<const CSurface>(std::move(s));
        }
        return it->second;
    }

    HtmlPage::PictureDecoder m_decoder;
    std::vector<Clip> m_clips;
    std::unordered_map<std::string, Picture> m_pictures;
};

// The master style sheet parsed once per thread: every page starts from it.
litehtml::context& SharedContext()
{
    // A context per thread needs no lock, because no two threads use the same one.
    thread_local std::unique_ptr<litehtml::context> context = [] {
        auto c = std::make_unique<litehtml::context>();
        c->load_master_stylesheet(HtmlPage::MasterStyleSheet());
        return c;
    }();
    return *context;
}

// How far below and above its box an element may still paint (glyphs
// reaching out of their line, list markers): kept generous.
constexpr int kInkReach = 64;

// The vertical extent of an element with everything it holds, so that a
// paint of one part of a long page skips what lies wholly elsewhere
// (litehtml itself visits every element on each paint).
struct CullNode {
    // Points into the document without owning the element, so the tree is good only as long as
    // that document: Load drops it and Layout builds it anew.
    litehtml::element* element = nullptr;
    int top = 0;
    int bottom = 0;
    std::vector<CullNode> children;  // only those that hold elements themselves
};

// offsetY: the sum of the ancestors' positions, as litehtml places elements.
void BuildCull(litehtml::element& el, int offsetY, CullNode& node)
{
    const litehtml::position& pos = el.get_position();
    // Positions are relative to the parent, so they add up on the way down: a child at 20 in a
    // parent at 100 lies at 120. The result becomes the offset for the next level.
    const int y = offsetY + pos.y;
    node.element = &el;
    node.top = y - el.padding_top() - el.border_top();
    node.bottom = y + pos.height + el.padding_bottom() + el.border_bottom();
    const size_t count = el.get_children_count();
    for (size_t i = 0; i < count; ++i) {
        litehtml::element::ptr child = el.get_child(static_cast<int>(i));
        if (!child)
            continue;
        CullNode sub;
        BuildCull(*child, y, sub);
        // Widened by each child, as content may stick out of its parent; skipping the parent by
        // its own box alone would lose that content.
        node.top = std::min(node.top, sub.top);
        node.bottom = std::max(node.bottom, sub.bottom);
        // An element without children still counted in the extent above, but gets no node: it is
        // skipped or painted along with its parent.
        if (child->get_children_count() > 0)
            node.children.push_back(std::move(sub));
    }
}

// Marks the elements under node that lie wholly outside [top, bottom] as
// skipped, recording them so that they are given back afterwards.
void Cull(const CullNode& node, int top, int bottom, std::vector<litehtml::element*>& skipped)
{
    for (const CullNode& child : node.children) {
        // For a view from 1000 to 1600, an element ending at 930 is skipped, as 930 + 64 = 994
        // lies above it, while one ending at 940 reaches 1004 and is painted.
        if (child.bottom + kInkReach < top || child.top - kInkReach > bottom) {
            // An element that litehtml itself already skips is left off the list; otherwise Draw
            // would clear its mark afterwards and make it appear.
            if (!child.element->skip()) {
                child.element->skip(true);
                skipped.push_back(child.element);
            }
        } else {
            // A partly visible element is painted, but its parts are tested one by one. The
            // topmost node is not tested at all, so the root is not skipped.
            Cull(child, top, bottom, skipped);
        }
    }
}

}  // namespace

struct HtmlPage::Impl {
    // The decoder is copied when the page is made, so a later SetPictureDecoder reaches only pages
    // created after it.
    Impl() : container(CurrentDecoder()) {}
    ~Impl() { document.reset(); }  // before the container it calls

    static PictureDecoder CurrentDecoder()
    {
        std::lock_guard<std::mutex> lock(g_decoderLock);
        return Decoder();
    }

    Container container;
    litehtml::document::ptr document;
    CullNode cull;
};

void HtmlPage::SetPictureDecoder(PictureDecoder decoder)
{
    std::lock_guard<std::mutex> lock(g_decoderLock);
    Decoder() = std::move(decoder);
}

HtmlPage::HtmlPage() : m_impl(std::make_unique<Impl>()) {}
HtmlPage::~HtmlPage() = default;

void HtmlPage::Load(const std::string& html, const std::string& baseDir)
{
    // The old document goes first, while the container it calls still has its state. The extents
    // are dropped as well, since they point at that document's elements.
    m_impl->document.reset();
    m_impl->container.baseDir = baseDir;
    m_impl->container.title.clear();
    m_impl->container.cursor.clear();
    m_impl->container.ClearClips();
    m_impl->cull = CullNode{};
    // A blank page has no document at all.
    if (html.empty())
        return;
    const std::string text = ValidUtf8(html);
    // The container's view size is still the one from the last Layout at this point; Layout has
    // media rules judged again once the new size is known.
    m_impl->document = litehtml::document::createFromUTF8(text.c_str(), &m_impl->container, &SharedContext());
}

void HtmlPage::Layout(int width, int height)
{
    m_impl->container.viewWidth = std::max(0, width);
    m_impl->container.viewHeight = std::max(0, height);
    if (!m_impl->document)
        return;
    // Has to precede render, so that rules which depend on the view size are chosen before the
    // elements are placed.
    m_impl->document->media_changed();
    // At least 1 pixel, although the view size above may be 0.
    m_impl->document->render(std::max(1, width));
    m_impl->cull = CullNode{};
    // Built after render, because only then do the elements have their final positions.
    if (litehtml::element::ptr root = m_impl->document->root())
        BuildCull(*root, 0, m_impl->cull);
}

bool HtmlPage::Empty() const { return !m_impl->document; }
int HtmlPage::Width() const { return m_impl->document ? m_impl->document->width() : 0; }
int HtmlPage::Height() const { return m_impl->document ? m_impl->document->height() : 0; }
const std::string& HtmlPage::Title() const { return m_impl->container.title; }
const std::string& HtmlPage::BaseDir() const { return m_impl->container.baseDir; }

void HtmlPage::Draw(CSurface& target, int scrollX, int scrollY, Culling culling) const
{
    if (!m_impl->document || !target.IsValid())
        return;
    std::vector<litehtml::element*> skipped;
    // The extents are in page coordinates, so the visible part is the scroll position plus the
    // target's height. Before the first Layout the tree is empty and nothing is skipped.
    if (culling == Culling::Visible)
        Cull(m_impl->cull, scrollY, scrollY + target.Height(), skipped);
    CairoPtr<cairo_t> cr(cairo_create(target.CairoSurface()));
    Container& c = m_impl->container;
    c.cr = cr.get();
    // Clips left from an earlier paint would otherwise cut into this one.
    c.ClearClips();
    const litehtml::position clip(0, 0, target.Width(), target.Height());
    // The page is moved opposite to the scrolling: at scrollY 300, what lies at 300 on the page
    // lands at the top of the target.
    m_impl->document->draw(reinterpret_cast<litehtml::uint_ptr>(cr.get()), -scrollX, -scrollY, &clip);
    c.cr = nullptr;
    // The marks belong to the document and would outlast this paint, so they are taken back for
    // the next one, which may show another part.
    for (litehtml::element* el : skipped)
        el->skip(false);
    // Finishes pending drawing, so that code reading the target's pixels directly sees the page.
    cairo_surface_flush(target.CairoSurface());
}

bool HtmlPage::MouseMove(int x, int y)
{
    litehtml::position::vector boxes;
    // The same point serves as page and as window position. The boxes litehtml fills in are
    // dropped; the caller learns only whether something changed and needs repainting.
    return m_impl->document && m_impl->document->on_mouse_over(x, y, x, y, boxes);
}

bool HtmlPage::MouseDown(int x, int y)
{
    litehtml::position::vector boxes;
    return m_impl->document && m_impl->document->on_lbutton_down(x, y, x, y, boxes);
}

bool HtmlPage::MouseUp(int x, int y, std::string* clicked)
{
    // Cleared first, so a release away from any link gives "" and not the address of an earlier
    // click. During the next call litehtml reports a link through on_anchor_click, which fills it.
    m_impl->container.clicked.clear();
    litehtml::position::vector boxes;
    const bool changed = m_impl->document && m_impl->document->on_lbutton_up(x, y, x, y, boxes);
    if (clicked)
        *clicked = m_impl->container.clicked;
    return changed;
}

bool HtmlPage::MouseLeave()
{
    // No element sets the cursor once the mouse has gone, so it is reset here and OverLink turns
    // false.
    m_impl->container.cursor.clear();
    litehtml::position::vector boxes;
    return m_impl->document && m_impl->document->on_mouse_leave(boxes);
}

// Follows the style rather than the element: the master sheet gives a[href] this cursor, and
// anything else a page styles so counts as well.
bool HtmlPage::OverLink() const { return m_impl->container.cursor == "pointer"; }

namespace {

// The top of what an element shows: an inline element has no box of its own
// here, so its first content with one counts. -1 when it shows nothing.
int ShownTop(const litehtml::element& el)
{
    if (el.get_display() != litehtml::display_inline)
        return el.get_placement().y;
    const size_t count = el.get_children_count();
    for (size_t i = 0; i < count; ++i)
        if (litehtml::element::ptr child = el.get_child(static_cast<int>(i)))
            if (const int top = ShownTop(*child); top >= 0)
                return top;
    return -1;
}

}  // namespace

// Looks for any element with the given id, or an "a" with the given name, and returns its top on
// the page; -1 when there is none or nothing follows it that shows.
int HtmlPage::AnchorTop(const std::string& name) const
{
    if (!m_impl->document || name.empty())
        return -1;
    // Depth first in document order; an anchor that shows nothing takes the
    // place of what follows it.
    std::vector<litehtml::element::ptr> stack{m_impl->document->root()};
    bool found = false;
    while (!stack.empty()) {
        litehtml::element::ptr el = stack.back();
        stack.pop_back();
        if (!el)
            continue;
        // Once the anchor is found the names are no longer compared, and each later element is
        // only asked for its top. With an empty "a" before a paragraph, the "a" gives -1 and the
        // paragraph's top is returned.
        if (!found) {
            const char* id = el->get_attr("id");
            const char* anchorName = el->get_attr("name");
            found = (id && name == id)
                || (anchorName && name == anchorName && el->get_tagName() && std::string(el->get_tagName()) == "a");
        }
        if (found) {
            if (const int top = ShownTop(*el); top >= 0)
                return top;
        }
        // Pushed last to first, so that the first child is on top of the stack and comes off next,
        // which keeps document order. A null child is dropped when it is popped.
        for (size_t i = el->get_children_count(); i-- > 0;)
            stack.push_back(el->get_child(static_cast<int>(i)));
    }
    return -1;
}

}  // namespace sarvo::gfx
