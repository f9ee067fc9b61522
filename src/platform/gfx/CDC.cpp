/*
 * Carries out GDI device contexts on cairo image surfaces. A CDC points to an Impl with the target
 * surface, a cairo context made on demand, the DcState that SaveDC copies, and the cached clip. A
 * drawing call opens a DrawScope, which refreshes a DIB section's picture and the clip, and then
 * draws through cairo in logical points or writes pixels in surface points. Clip changes only mark
 * the cache, and Effective rebuilds it at the next use. The free functions at the end find the CDC
 * behind a handle and forward to its members.
 */
#include "platform/gfx/CDC.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <utility>
#include <vector>

#include "platform/gfx/CairoPtr.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/gfx/GdiHandleTable.h"
#include "platform/gfx/TextLayout.h"
#include "platform/sys/SystemMetrics.h"

namespace {

using RegionPtr = std::shared_ptr<cairo_region_t>;

// Takes over the reference cairo returned, so the caller must not destroy the region itself.
RegionPtr Wrap(cairo_region_t* r) { return RegionPtr(CairoPtr<cairo_region_t>(r)); }

// Edges in the wrong order give an empty region instead of a negative size: left 10 and right 4
// make a width of 0.
RegionPtr RectRegion(int left, int top, int right, int bottom)
{
    cairo_rectangle_int_t r{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    return Wrap(cairo_region_create_rectangle(&r));
}

RegionPtr CopyRegion(const cairo_region_t* r) { return Wrap(cairo_region_copy(r)); }

// Null counts as ERROR, which is not the same as an empty region's NULLREGION.
int RegionType(const cairo_region_t* r)
{
    if (!r)
        return ERROR;
    int n = cairo_region_num_rectangles(r);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Coordinates are kept within what cairo's fixed-point numbers hold, so
// wild values from callers cannot overflow; nothing that large is visible.
constexpr LONG kLimit = 1 << 22;
LONG Tame(LONG v) { return std::clamp<LONG>(v, -kLimit, kLimit); }
// An extent may be twice as large as a coordinate, since two tamed edges can lie 2 * kLimit apart,
// from -4194304 to 4194304.
LONG TameExtent(LONG v) { return std::clamp<LONG>(v, -2 * kLimit, 2 * kLimit); }
CRect Tame(const RECT& r) { return CRect(Tame(r.left), Tame(r.top), Tame(r.right), Tame(r.bottom)); }
// Tames each argument in place.
template <typename... T>
void TameAll(T&... v) { ((v = Tame(v)), ...); }
template <typename... T>
void TameExtents(T&... v) { ((v = TameExtent(v)), ...); }

// Moves a stored point (an origin, the pen position) and gives where it was.
CPoint MovePoint(POINT& point, int x, int y) { return CPoint(std::exchange(point, POINT{Tame(x), Tame(y)})); }
// The step is limited before the addition and the sum again in MovePoint, so repeated offsets stop
// at the limit instead of wrapping round.
CPoint OffsetPoint(POINT& point, int dx, int dy) { return MovePoint(point, point.x + Tame(dx), point.y + Tame(dy)); }

// A null array or a count of zero or less does nothing. The points are shifted as they are, while
// ShiftRect limits its rectangle first.
void ShiftPoints(LPPOINT points, int count, int dx, int dy)
{
    for (int i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
}
void ShiftRect(LPRECT rect, int dx, int dy)
{
    if (rect) {
        CRect r = Tame(*rect);
        r.OffsetRect(dx, dy);
        *rect = r;
    }
}

void SetColour(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A COLORREF has red in its lowest byte and a pixel has blue there, so the order is turned round:
// RGB(1, 2, 3), which is 0x030201, becomes 0xFF010203.
uint32_t OpaquePixel(COLORREF c)
{
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// Evaluates a ternary raster operation bit by bit: bit i of the code is the
// result for pattern, source and destination bits (i >> 2, i >> 1, i) & 1.
uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    // Shortcuts for frequent codes; each gives what the loop below would give for the same code.
    switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xCC: return s;
    case 0xEE: return s | d;
    case 0x88: return s & d;
    case 0x66: return s ^ d;
    case 0x44: return s & ~d;
    case 0x33: return ~s;
    case 0x11: return ~(s | d);
    case 0xC0: return p & s;
    case 0xBB: return ~s | d;
    case 0xF0: return p;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    default: break;
    }
    // Each set bit of the code adds the one combination of inputs it stands for. Code 0xB8 has
    // bits 3, 4, 5 and 7 set, so where the pattern bit is 1 and source and destination are 0, i =
    // 4 matches and the result bit is 1.
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (code & (1 << i))
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return r;
}

// The operation sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
uint8_t RopCode(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
// Bits i and i + 2 of the code differ only in the source bit, so the source matters when any such
// pair differs. For 0xF0, 0x3C ^ 0xF0 = 0xCC and masked with 0x33 that is 0: no source. For 0xCC
// the result is 0x33.
bool RopUsesSource(uint8_t code) { return (((code >> 2) ^ code) & 0x33) != 0; }
// The same test for pairs i and i + 4, which differ in the pattern bit: 0xF0 leaves 0x0F, so it
// needs the brush, and 0xCC leaves 0.
bool RopUsesPattern(uint8_t code) { return (((code >> 4) ^ code) & 0x0F) != 0; }

// Cosmetic pen styles, in pixels: on, off, on, off, ...
const std::vector<int>& DashPattern(int style)
{
    // Solid, null and unknown styles get this empty list, which the callers read as a line without
    // gaps. The lists are static, so the returned reference stays valid.
    static const std::vector<int> none;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return none;
    }
}

CSurface MakeHatch(int hatch, COLORREF colour, bool opaque, COLORREF background)
{
    CSurface s(8, 8);
    // In transparent mode the gaps stay at 0, so what lies under the hatch shows through;
    // otherwise they take the background colour.
    s.Fill(opaque ? OpaquePixel(background) : 0);
    const uint32_t ink = OpaquePixel(colour);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (hatch) {
            case HS_HORIZONTAL: on = y == 4; break;
            case HS_VERTICAL: on = x == 4; break;
            // The diagonals run from corner to corner of the tile, so they join up with the next
            // tile when it repeats.
            case HS_FDIAGONAL: on = x == y; break;
            case HS_BDIAGONAL: on = x + y == 7; break;
            case HS_CROSS: on = x == 4 || y == 4; break;
            case HS_DIAGCROSS: on = x == y || x + y == 7; break;
            }
            if (on)
                s.Row(y)[x] = ink;
        }
    s.MarkDirty();
    return s;
}

// A one-bit picture in the context's colours: clear pixels in the text colour, set ones in the background colour.
CSurface Colourise(const CSurface& mono, COLORREF text, COLORREF background)
{
    CSurface out(mono.Width(), mono.Height());
    if (!out.IsValid())
        return out;
    const uint32_t fg = OpaquePixel(text), bg = OpaquePixel(background);
    for (int y = 0; y < mono.Height(); ++y) {
        const uint32_t* in = mono.Row(y);
        uint32_t* o = out.Row(y);
        // The packed colour is compared as one number: white, 0xFFFFFF, is a set pixel and black,
        // 0, a clear one.
        for (int x = 0; x < mono.Width(); ++x)
            o[x] = (in[x] & 0x00FFFFFF) >= 0x808080 ? bg : fg;
    }
    out.MarkDirty();
    return out;
}

// The part of a context that SaveDC copies and RestoreDC brings back. Objects are kept as handles
// and looked up at each use, so one that no longer resolves can be replaced by a stock object.
// Copies share the clip region through its pointer, which is why a clip is replaced by a changed
// copy and never edited in place.
struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF text = RGB(0, 0, 0);
    COLORREF background = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    POINT viewport{};
    POINT window{};
    POINT brushOrigin{};
    POINT position{};
    RegionPtr clip;  // DC points; null: none
};

CBitmap& StockBitmap()
{
    // Memory contexts start with this one-pixel bitmap, as the platform's do.
    static CBitmap* b = [] {
        auto* bmp = new CBitmap;
        // Depth 1 without bits: the pixel is black, and the context counts as monochrome until
        // another bitmap is selected.
        bmp->CreateBitmap(1, 1, 1, 1, nullptr);
        return bmp;
    }();
    return *b;
}

// The casts in these three are unchecked, so the index must name a stock object of that very type.
CPen* StockPen(int index) { return static_cast<CPen*>(CGdiObject::FromHandle(GetStockObject(index))); }
CBrush* StockBrush(int index) { return static_cast<CBrush*>(CGdiObject::FromHandle(GetStockObject(index))); }
CFont* StockFont(int index) { return static_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(index))); }

}  // namespace

// All that a context knows. Attach lets two CDC objects share one Impl, so colours, clip and
// target changed through one show in the other, and the Impl lives until the last of them lets go.
struct CDC::Impl {
    CSurface target;
    CairoPtr<cairo_t> cr;
    // Where DC point (0, 0) lies on the surface.
    POINT origin{};
    RegionPtr systemClip;  // DC points; null: the whole surface
    DcState st;
    std::vector<DcState> saved;
    // Set by CreateCompatibleDC; only such a context can have a bitmap selected.
    bool memory = false;
    // True while effective does not match the target, the origin or either of the two clips.
    bool clipDirty = true;
    RegionPtr effective;  // surface points

    // Drawing still waiting in a selected DIB section reaches its memory before the context goes.
    ~Impl() { FlushBitmap(); }

    // The cairo context is made on first use: calls that write pixels
    // themselves (fills, copies) never need one.
    void Retarget(const CSurface& surface)
    {
        // The cairo context belongs to the old surface and cannot be kept. The clip depends on the
        // surface's size, so it is rebuilt too.
        cr.reset();
        target = surface;
        clipDirty = true;
    }
    bool HasTarget() const { return target.IsValid(); }
    cairo_t* Cairo()
    {
        if (!cr && target.IsValid()) {
            cr.reset(cairo_create(target.CairoSurface()));
            // Edges fall on whole pixels without blended borders, as GDI draws shapes.
            cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
            // The clip may have been worked out while there was no cairo context, when ApplyClip
            // had nothing to set it on. A dirty clip is left alone, as Effective applies it after
            // the rebuild.
            if (!clipDirty && effective)
                ApplyClip();
        }
        return cr.get();
    }

    CBitmap* SelectedBitmap() const
    {
        // Looked up through the handle each time, so a bitmap whose handle no longer resolves
        // gives null instead of a stale pointer.
        return memory ? CBitmap::FromHandle(static_cast<HBITMAP>(st.bitmap)) : nullptr;
    }

    void FlushBitmap()
    {
        if (CBitmap* b = SelectedBitmap())
            b->Flush();
    }

    // Logical to DC points.
    int Dx() const { return st.viewport.x - st.window.x; }
    int Dy() const { return st.viewport.y - st.window.y; }
    // Logical to surface points.
    int Sx() const { return Dx() + origin.x; }
    // With viewport.y 10, window.y 3 and origin.y 100, logical 5 is DC point 5 + 7 = 12 and
    // surface point 112.
    int Sy() const { return Dy() + origin.y; }

    // Intersects the surface's rectangle with the system clip and the selected clip, both shifted
    // from DC to surface points, and keeps the result until clipDirty is set. The returned
    // reference is to the cached member, which the next rebuild replaces.
    const RegionPtr& Effective()
    {
        if (!clipDirty && effective)
            return effective;
        RegionPtr r = RectRegion(0, 0, target.Width(), target.Height());
        if (systemClip) {
            // A copy is shifted, since the stored region must stay in DC points.
            RegionPtr s = CopyRegion(systemClip.get());
            cairo_region_translate(s.get(), origin.x, origin.y);
            cairo_region_intersect(r.get(), s.get());
        }
        if (st.clip) {
            RegionPtr u = CopyRegion(st.clip.get());
            cairo_region_translate(u.get(), origin.x, origin.y);
            cairo_region_intersect(r.get(), u.get());
        }
        // Stored before ApplyClip, which reads it.
        effective = r;
        ApplyClip();
        clipDirty = false;
        return effective;
    }

    void ApplyClip()
    {
        cairo_t* cr = this->cr.get();
        if (!cr)
            return;
        // The region is in surface points, so the translation of an earlier drawing call must be
        // gone first. The matrix stays at identity afterwards; DrawScope sets its own.
        cairo_identity_matrix(cr);
        cairo_reset_clip(cr);
        cairo_rectangle_int_t whole{0, 0, target.Width(), target.Height()};
        // A region that covers the whole surface needs no clip at all, which spares cairo the
        // work.
        if (cairo_region_contains_rectangle(effective.get(), &whole) == CAIRO_REGION_OVERLAP_IN)
            return;
        cairo_new_path(cr);
        // An empty region adds no rectangles, and clipping to an empty path shuts out all drawing,
        // as wanted.
        int n = cairo_region_num_rectangles(effective.get());
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(effective.get(), i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(cr);
    }

    // The whole drawable area in DC points (before the selected clip).
    RegionPtr Drawable() const
    {
        // The shift back by the origin puts the result in the same points as st.clip, so
        // CombineClip can start from it when no clip is selected.
        RegionPtr r = RectRegion(-origin.x, -origin.y, target.Width() - origin.x, target.Height() - origin.y);
        if (systemClip)
            cairo_region_intersect(r.get(), systemClip.get());
        return r;
    }

    void SetUserClip(RegionPtr region)
    {
        st.clip = std::move(region);
        clipDirty = true;
    }

    // Narrows or widens the selected clip; operand in DC points.
    int CombineClip(const cairo_region_t* operand, int mode)
    {
        // Copying null removes the selected clip; the other modes need an operand and leave the
        // clip alone without one.
        if (mode == RGN_COPY) {
            SetUserClip(operand ? CopyRegion(operand) : nullptr);
        } else {
            if (!operand)
                return ERROR;
            // Works on a copy, because saved states may share the region. With no clip selected
            // the start is the whole drawable area, so RGN_DIFF with a rectangle leaves all of it
            // but that rectangle.
            RegionPtr current = st.clip ? CopyRegion(st.clip.get()) : Drawable();
            switch (mode) {
            case RGN_AND: cairo_region_intersect(current.get(), operand); break;
            case RGN_OR: cairo_region_union(current.get(), operand); break;
            case RGN_XOR: cairo_region_xor(current.get(), operand); break;
            case RGN_DIFF: cairo_region_subtract(current.get(), operand); break;
            default: return ERROR;
            }
            SetUserClip(current);
        }
        // The type describes what can really be drawn on, with the surface's bounds and the system
        // clip counted in, not the selected region alone.
        return RegionType(Effective().get());
    }
    // The same with a logical rectangle.
    int CombineClipRect(int left, int top, int right, int bottom, int mode)
    {
        TameAll(left, top, right, bottom);
        // The clip is stored in DC points, so later moves of the viewport or window origin do not
        // move it.
        RegionPtr r = RectRegion(left + Dx(), top + Dy(), right + Dx(), bottom + Dy());
        return CombineClip(r.get(), mode);
    }

    CPen* Pen() const
    {
        // A handle that no longer resolves to a pen falls back to the stock one, so callers need
        // not test for null; Brush and Font do likewise.
        CPen* p = CPen::FromHandle(static_cast<HPEN>(st.pen));
        return p ? p : StockPen(BLACK_PEN);
    }
    CBrush* Brush() const
    {
        CBrush* b = CBrush::FromHandle(static_cast<HBRUSH>(st.brush));
        return b ? b : StockBrush(WHITE_BRUSH);
    }
    CFont* Font() const
    {
        CFont* f = CFont::FromHandle(static_cast<HFONT>(st.font));
        // A font without a Pango description cannot be laid out and is replaced as well.
        return f && f->PangoDescription() ? f : StockFont(SYSTEM_FONT);
    }

    bool BitmapIsMonochrome() const
    {
        CBitmap* b = SelectedBitmap();
        return b && b->BitsPerPixel() == 1;
    }
    // The picture to read from, brought up to date with a DIB section's memory.
    CSurface SourceSurface() const
    {
        // A section's memory may have been written since it was selected, so Surface rereads it.
        // Other bitmaps have no second copy, and target already is their picture.
        if (CBitmap* b = SelectedBitmap())
            if (b->IsDibSection())
                return b->Surface();
        return target;
    }

    // Sets a brush as the source of the context's cairo context, or of another
    // one that draws in the same logical points; false for a hollow brush.
    bool SetBrushSource(CBrush* brush) { return SetBrushSource(Cairo(), brush); }
    bool SetBrushSource(cairo_t* cr, CBrush* brush)
    {
        // The selected clip and path are untouched by a false result; callers skip only the fill.
        if (!brush || brush->Style() == BS_NULL)
            return false;
        if (brush->Style() == BS_SOLID) {
            SetColour(cr, brush->Color());
            return true;
        }
        // The tile is made anew at each call because it depends on the colours and the background
        // mode of the moment: a hatch on its gaps, a one-bit pattern on both of its colours.
        CSurface tile = brush->Style() == BS_HATCHED
            ? MakeHatch(brush->Hatch(), brush->Color(), st.bkMode == OPAQUE, st.background)
            : brush->PatternIsMonochrome() ? Colourise(brush->Pattern(), st.text, st.background)
                                           : brush->Pattern();
        if (!tile.IsValid())
            return false;
        CairoPtr<cairo_pattern_t> pattern(cairo_pattern_create_for_surface(tile.CairoSurface()));
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        // The pattern is anchored at the brush origin, a DC point.
        cairo_matrix_init_translate(&m, -(st.brushOrigin.x - Dx()), -(st.brushOrigin.y - Dy()));
        // The matrix leads from logical points to tile points: with brushOrigin.x 3 and Dx() 0,
        // logical x 3 reads tile column 0.
        cairo_pattern_set_matrix(pattern.get(), &m);
        // Cairo holds its own references to the pattern and its surface, so the local ones can end
        // here.
        cairo_set_source(cr, pattern.get());
        return true;
    }

    // Calls rows(x0, y0, x1, y1) for each part of the rectangle (surface
    // points) inside a clip rectangle, first(); marks the parts as changed.
    template <typename First, typename Rows>
    void ForEachClipPart(int left, int top, int right, int bottom, First first, Rows rows)
    {
        const RegionPtr& clip = Effective();
        const int n = cairo_region_num_rectangles(clip.get());
        bool started = false;
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(clip.get(), i, &r);
            // The overlap of the wanted rectangle and this clip rectangle, right and bottom edges
            // excluded; an empty overlap is skipped.
            const int x0 = std::max(left, r.x), x1 = std::min(right, r.x + r.width);
            const int y0 = std::max(top, r.y), y1 = std::min(bottom, r.y + r.height);
            if (x0 >= x1 || y0 >= y1)
                continue;
            if (!started) {
                // Run once and only when something is visible, so a call that is clipped away does
                // not even flush the surface.
                first();
                started = true;
            }
            rows(x0, y0, x1, y1);
            // Cairo may hold on to what it knew of the surface, so it is told about pixels written
            // behind its back.
            cairo_surface_mark_dirty_rectangle(target.CairoSurface(), x0, y0, x1 - x0, y1 - y0);
        }
    }

    // Opaque solid fill of a rectangle in surface points, written straight
    // into the pixels of each clip rectangle (the common case, kept cheap).
    void FillOpaque(int left, int top, int right, int bottom, uint32_t pixel)
    {
        cairo_surface_t* to = target.CairoSurface();
        // Pending cairo drawing must reach the memory before pixels are written directly, or it
        // could land on top of them later.
        auto flush = [&] { cairo_surface_flush(to); };
        ForEachClipPart(left, top, right, bottom, flush, [&](int x0, int y0, int x1, int y1) {
            unsigned char* data = cairo_image_surface_get_data(to);
            const int stride = cairo_image_surface_get_stride(to);
            // wmemset sets whole 32-bit pixels in one call, which works only where wchar_t has
            // four bytes; elsewhere the build stops here.
            static_assert(sizeof(wchar_t) == sizeof(uint32_t));
            for (int y = y0; y < y1; ++y) {
                auto* row = reinterpret_cast<wchar_t*>(data + static_cast<size_t>(y) * stride);
                std::wmemset(row + x0, static_cast<wchar_t>(pixel), static_cast<size_t>(x1 - x0));
            }
        });
    }

    // Copies pixels of another picture into the rectangle (surface points)
    // through the clip: the pixel at (x, y) comes from (x - dx, y - dy) of
    // from, which holds the whole rectangle.
    void CopyPixels(const CSurface& from, int left, int top, int right, int bottom, int dx, int dy)
    {
        cairo_surface_t* to = target.CairoSurface();
        // Both pictures are flushed: the source so that its memory holds all that was drawn, the
        // target so that nothing older follows the copy.
        auto flush = [&] {
            cairo_surface_flush(from.CairoSurface());
            cairo_surface_flush(to);
        };
        ForEachClipPart(left, top, right, bottom, flush, [&](int x0, int y0, int x1, int y1) {
            const unsigned char* in = cairo_image_surface_get_data(from.CairoSurface());
            const int inStride = cairo_image_surface_get_stride(from.CairoSurface());
            unsigned char* out = cairo_image_surface_get_data(to);
            const int outStride = cairo_image_surface_get_stride(to);
            // memcpy needs rows that do not overlap, so from must not be the target itself; BitBlt
            // passes an extracted copy in that case.
            for (int y = y0; y < y1; ++y)
                std::memcpy(out + static_cast<size_t>(y) * outStride + static_cast<size_t>(x0) * 4,
                            in + static_cast<size_t>(y - dy) * inStride + static_cast<size_t>(x0 - dx) * 4,
                            static_cast<size_t>(x1 - x0) * 4);
        });
    }

    // Calls f(x, y, pixel&) for every surface pixel of the rectangle (surface
    // points) that the clip lets through.
    template <typename F>
    void ForEachPixel(int left, int top, int right, int bottom, F f)
    {
        if (!target.IsValid())
            return;
        // A fresh region, so the intersection does not change the cached clip.
        RegionPtr area = RectRegion(left, top, right, bottom);
        cairo_region_intersect(area.get(), Effective().get());
        int n = cairo_region_num_rectangles(area.get());
        if (n == 0)
            return;
        // Flushed before the direct access and marked dirty after it, as cairo demands of code
        // that changes an image surface's pixels. f sees premultiplied pixels.
        cairo_surface_flush(target.CairoSurface());
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(area.get(), i, &r);
            for (int y = r.y; y < r.y + r.height; ++y) {
                uint32_t* row = target.Row(y);
                for (int x = r.x; x < r.x + r.width; ++x)
                    f(x, y, row[x]);
            }
        }
        target.MarkDirty();
    }
};

namespace {

// Prepares the context for one drawing call: clip, logical coordinates,
// a fresh path; keeps a DIB section's memory and picture in step.
class DrawScope {
public:
    // pixelsOnly: the call writes pixels itself and leaves cairo's state alone.
    explicit DrawScope(CDC::Impl& d, bool pixelsOnly = false) : m_d(d)
    {
        // Without a surface the scope stays false and the caller gives up before it touches cairo.
        if (!d.HasTarget())
            return;
        if (CBitmap* b = d.SelectedBitmap())
            if (b->IsDibSection()) {
                // Remembered so that the destructor calls EndDrawing on every way out of the
                // drawing call, early returns included.
                m_dib = b;
                b->BeginDrawing();
            }
        // Must come before the translation below, since a rebuild of the clip resets the matrix.
        // Calls that write pixels need it as well, for the region.
        d.Effective();
        if (pixelsOnly) {
            m_pixelsOnly = true;
            return;
        }
        m_cr = d.Cairo();
        // Each call sets its matrix, path and operator afresh, so what the last one left behind,
        // such as PatBlt's SOURCE operator, does not carry over.
        cairo_identity_matrix(m_cr);
        cairo_translate(m_cr, d.Sx(), d.Sy());
        cairo_new_path(m_cr);
        cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    }
    ~DrawScope()
    {
        // Marks the section's picture as newer than its memory; the write-back waits for a flush.
        if (m_dib)
            m_dib->EndDrawing();
    }
    explicit operator bool() const { return m_cr != nullptr || m_pixelsOnly; }
    cairo_t* cr() const { return m_cr; }

private:
    CDC::Impl& m_d;
    CBitmap* m_dib = nullptr;
    cairo_t* m_cr = nullptr;
    bool m_pixelsOnly = false;
};

// A copy of part of a context's picture (surface points of the source),
// transparent where the part lies outside it.
CSurface ExtractArea(const CSurface& source, int x, int y, int width, int height)
{
    CSurface out(width, height);
    if (!out.IsValid() || !source.IsValid())
        return out;
    CairoPtr<cairo_t> cr(cairo_create(out.CairoSurface()));
    // SOURCE copies the alpha as well instead of blending onto the new picture.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    // The shift puts source point (x, y) at the copy's corner.
    cairo_set_source_surface(cr.get(), source.CairoSurface(), -x, -y);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    cairo_paint(cr.get());
    return out;
}

// Fills the user-space rectangle with a picture scaled from the source rectangle (picture points).
void PaintScaled(cairo_t* cr, const CSurface& picture, double sx, double sy, double sw, double sh, double x,
                 double y, double w, double h, cairo_filter_t filter, cairo_operator_t op, double opacity)
{
    bool flipX = false, flipY = false;
    // Negative extents are turned round and remembered as a mirror: x 10 with w -4 becomes x 6
    // with w 4. When target and source are both negative the two mirrors cancel out.
    if (w < 0) { x += w; w = -w; flipX = !flipX; }
    if (h < 0) { y += h; h = -h; flipY = !flipY; }
    if (sw < 0) { sx += sw; sw = -sw; flipX = !flipX; }
    if (sh < 0) { sy += sh; sh = -sh; flipY = !flipY; }
    if (w == 0 || h == 0 || sw == 0 || sh == 0)
        return;
    // A sub-surface keeps smoothing from bleeding in pixels around the part.
    if (!picture.IsValid())
        return;
    // Clamped to the picture: outside it the edge pixels repeat.
    const int ix = std::clamp(static_cast<int>(std::floor(sx)), 0, picture.Width() - 1);
    const int iy = std::clamp(static_cast<int>(std::floor(sy)), 0, picture.Height() - 1);
    // The part is widened to whole pixels and is at least one wide: sx 2.5 with sw 3 gives ix 2
    // and iw ceil(5.5) - 2 = 4.
    const int iw = std::clamp(static_cast<int>(std::ceil(sx + sw)), ix + 1, picture.Width()) - ix;
    const int ih = std::clamp(static_cast<int>(std::ceil(sy + sh)), iy + 1, picture.Height()) - iy;
    CairoPtr<cairo_surface_t> part(cairo_surface_create_for_rectangle(picture.CairoSurface(), ix, iy, iw, ih));
    CairoPtr<cairo_pattern_t> pattern(cairo_pattern_create_for_surface(part.get()));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern.get(), filter);
    // Source pixels for each target unit: 40 pixels onto 20 units give 2.
    const double kx = sw / w, ky = sh / h;
    cairo_matrix_t m;
    cairo_matrix_init(&m, flipX ? -kx : kx, 0, 0, flipY ? -ky : ky, 0, 0);
    // The matrix leads from target points to points of the part. With x 10, w 20 and sw 40, target
    // 10 reads 0 and target 30 reads 40; mirrored, 10 reads 40 and 30 reads 0. The last term makes
    // up for the rounding down of sx to ix.
    m.x0 = (flipX ? sw + x * kx : -x * kx) + (sx - ix);
    m.y0 = (flipY ? sh + y * ky : -y * ky) + (sy - iy);
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_save(cr);
    cairo_set_operator(cr, op);
    cairo_set_source(cr, pattern.get());
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    if (opacity >= 1.0) {
        cairo_fill(cr);
    } else {
        // A fill has no opacity of its own, so the rectangle becomes a clip and is painted with
        // alpha; the restore below takes the clip away again.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
}

// A context that draws logical points onto a picture of the logical rectangle area.
CairoPtr<cairo_t> ScaledContext(const CSurface& picture, const CRect& area)
{
    CairoPtr<cairo_t> cr(cairo_create(picture.CairoSurface()));
    // The corner of area lands on the picture's first pixel, so callers can go on using logical
    // coordinates.
    cairo_translate(cr.get(), -area.left, -area.top);
    return cr;
}

// The part of a logical rectangle the clip lets through, in logical points.
CRect VisiblePart(CDC::Impl& d, int x, int y, int width, int height)
{
    cairo_rectangle_int_t box;
    // This is the clip's bounding box, so for a clip of several rectangles the part may hold
    // hidden pixels. The code that writes the pixels still applies the exact region.
    cairo_region_get_extents(d.Effective().get(), &box);
    CRect clip(box.x - d.Sx(), box.y - d.Sy(), box.x + box.width - d.Sx(), box.y + box.height - d.Sy());
    CRect want(x, y, x + width, y + height), part;
    // A negative width or height is accepted and means the same area.
    want.NormalizeRect();
    if (!part.IntersectRect(want, clip))
        return CRect();
    return part;
}

}  // namespace

// ---------------------------------------------------------------------------
// Handles and targets

CDC::CDC() : m_impl(std::make_shared<Impl>()) {}

CDC::~CDC()
{
    // An attached object only borrows the handle; its owner deletes the context.
    if (m_attached)
        return;
    DeleteDC();
}

CDC* CDC::FromHandle(HDC dc)
{
    // 0 matches neither context type, so a lookup that leaves it untouched gives null, as does a
    // handle to another kind of object.
    int kind = 0;
    void* object = GdiHandleTable::Find(reinterpret_cast<uintptr_t>(dc), &kind);
    return (kind == OBJ_DC || kind == OBJ_MEMDC) ? static_cast<CDC*>(object) : nullptr;
}

namespace {

void InitialObjects(DcState& st)
{
    st.pen = GetStockObject(BLACK_PEN);
    st.brush = GetStockObject(WHITE_BRUSH);
    st.font = GetStockObject(SYSTEM_FONT);
}

}  // namespace

BOOL CDC::CreateCompatibleDC(CDC*)
{
    if (m_attached)
        return FALSE;
    // Whatever context the object had before is ended first. That does nothing when there is no
    // handle, so the Impl is also replaced below and no earlier state carries over.
    DeleteDC();
    m_impl = std::make_shared<Impl>();
    Impl& d = *m_impl;
    d.memory = true;
    InitialObjects(d.st);
    // The context is usable at once, on the single stock pixel, and this handle is what the first
    // SelectObject of a bitmap gives back.
    d.st.bitmap = StockBitmap().GetSafeHandle();
    d.Retarget(StockBitmap().Surface());
    m_hDC = reinterpret_cast<HDC>(GdiHandleTable::Add(this, OBJ_MEMDC));
    return TRUE;
}

BOOL CDC::AttachSurface(const CSurface& surface, POINT origin, const CRgn* clip)
{
    if (m_attached || !surface.IsValid() || m_impl->memory)
        return FALSE;
    Impl& w = *m_impl;
    // Only the first surface sets up a handle and the stock objects. Later calls exchange the
    // target, origin and system clip and keep the handle, selected objects, colours and selected
    // clip.
    if (!m_hDC) {
        InitialObjects(w.st);
        m_hDC = reinterpret_cast<HDC>(GdiHandleTable::Add(this, OBJ_DC));
    }
    w.origin = origin;
    w.Retarget(surface);
    SetSystemClip(clip);
    return TRUE;
}

void CDC::SetSystemClip(const CRgn* clip)
{
    Impl& d = *m_impl;
    // The region is copied, so the caller may change or drop its own; null, or an object without a
    // region, lifts the limit.
    d.systemClip = clip && clip->CairoRegion() ? CopyRegion(clip->CairoRegion()) : nullptr;
    d.clipDirty = true;
}

CSurface CDC::GetSurface() const { return m_impl->target; }
POINT CDC::GetDeviceOrigin() const { return m_impl->origin; }
bool CDC::IsMemoryDC() const { return m_impl->memory; }

BOOL CDC::DeleteDC()
{
    if (!m_hDC || m_attached)
        return FALSE;
    GdiHandleTable::Remove(reinterpret_cast<uintptr_t>(m_hDC));
    m_hDC = nullptr;
    // Drawing in a selected DIB section is written to its memory while the state still names the
    // bitmap.
    m_impl->FlushBitmap();
    // A fresh Impl leaves the object empty but usable again. Another CDC attached to this context
    // keeps the old one alive through its own pointer.
    m_impl = std::make_shared<Impl>();
    return TRUE;
}

BOOL CDC::Attach(HDC dc)
{
    CDC* owner = FromHandle(dc);
    // A context cannot attach to itself or while it still has a handle, since the old one would be
    // lost.
    if (!owner || owner == this || m_hDC)
        return FALSE;
    m_impl = owner->m_impl;
    m_hDC = dc;
    m_attached = true;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    // Only a borrowed handle is let go. An owner gets its handle back but stays its owner.
    if (m_attached) {
        m_impl = std::make_shared<Impl>();
        m_attached = false;
        m_hDC = nullptr;
    }
    return h;
}

// ---------------------------------------------------------------------------
// Objects

bool CDC::Select(CGdiObject* object, HGDIOBJ* old)
{
    Impl& d = *m_impl;
    if (!object || !object->GetSafeHandle() || !m_hDC)
        return false;
    switch (object->GetObjectType()) {
    case OBJ_PEN: *old = d.st.pen; d.st.pen = object->GetSafeHandle(); return true;
    case OBJ_BRUSH: *old = d.st.brush; d.st.brush = object->GetSafeHandle(); return true;
    case OBJ_FONT: *old = d.st.font; d.st.font = object->GetSafeHandle(); return true;
    case OBJ_BITMAP: {
        auto* bitmap = static_cast<CBitmap*>(object);
        // Bitmaps go into memory contexts only; a window's context has a surface that it was
        // given.
        if (!d.memory || !bitmap->Surface().IsValid())
            return false;
        *old = d.st.bitmap;
        // Selecting the bitmap that is already in gives it back and keeps the cairo context, with
        // nothing flushed.
        if (d.st.bitmap == bitmap->GetSafeHandle())
            return true;
        // Comes before the handle is replaced, because FlushBitmap finds the old bitmap through
        // it.
        d.FlushBitmap();
        d.st.bitmap = bitmap->GetSafeHandle();
        d.Retarget(bitmap->Surface());
        return true;
    }
    default: return false;
    }
}

CPen* CDC::SelectObject(CPen* pen)
{
    // Null means either that nothing was selected or that the handle selected before no longer
    // resolves to a pen; the new pen is in place in the second case.
    HGDIOBJ old = nullptr;
    return Select(pen, &old) ? CPen::FromHandle(static_cast<HPEN>(old)) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    HGDIOBJ old = nullptr;
    return Select(brush, &old) ? CBrush::FromHandle(static_cast<HBRUSH>(old)) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    HGDIOBJ old = nullptr;
    return Select(font, &old) ? CFont::FromHandle(static_cast<HFONT>(old)) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    HGDIOBJ old = nullptr;
    return Select(bitmap, &old) ? CBitmap::FromHandle(static_cast<HBITMAP>(old)) : nullptr;
}

int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    // A region is copied into the clip and not selected as an object, so there is no former one to
    // give back.
    if (object && object->GetObjectType() == OBJ_REGION) {
        SelectClipRgn(static_cast<CRgn*>(object));
        return nullptr;
    }
    HGDIOBJ old = nullptr;
    return Select(object, &old) ? CGdiObject::FromHandle(old) : nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    CGdiObject* o = CGdiObject::FromHandle(object);
    if (!o)
        return nullptr;
    // For a region the result is the clip's type cast to a handle, not an object.
    if (o->GetObjectType() == OBJ_REGION)
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(static_cast<CRgn*>(o))));
    HGDIOBJ old = nullptr;
    return Select(o, &old) ? old : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    CGdiObject* o = CGdiObject::FromHandle(GetStockObject(index));
    return o ? SelectObject(o) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return m_impl->Pen(); }
CBrush* CDC::GetCurrentBrush() const { return m_impl->Brush(); }
CFont* CDC::GetCurrentFont() const { return m_impl->Font(); }
CBitmap* CDC::GetCurrentBitmap() const { return m_impl->SelectedBitmap(); }

HGDIOBJ CDC::GetCurrentObject(UINT type) const
{
    switch (type) {
    case OBJ_PEN: return GetCurrentPen()->GetSafeHandle();
    case OBJ_BRUSH: return GetCurrentBrush()->GetSafeHandle();
    case OBJ_FONT: return GetCurrentFont()->GetSafeHandle();
    // The raw handle of the state, while pen, brush and font come from lookups that fall back to
    // stock objects.
    case OBJ_BITMAP: return m_impl->memory ? m_impl->st.bitmap : nullptr;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------------------
// Attributes

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_impl->st.text, color & 0x00FFFFFF); }
COLORREF CDC::GetTextColor() const { return m_impl->st.text; }

COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_impl->st.background, color & 0x00FFFFFF); }
COLORREF CDC::GetBkColor() const { return m_impl->st.background; }

int CDC::SetBkMode(int mode)
{
    // 0 is neither of the two modes, so it can tell the caller that the mode was refused and
    // nothing changed.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_impl->st.bkMode, mode);
}
int CDC::GetBkMode() const { return m_impl->st.bkMode; }

UINT CDC::SetTextAlign(UINT flags) { return std::exchange(m_impl->st.align, flags); }
UINT CDC::GetTextAlign() const { return m_impl->st.align; }

int CDC::SetStretchBltMode(int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(m_impl->st.stretchMode, mode);
}
int CDC::GetStretchBltMode() const { return m_impl->st.stretchMode; }

CPoint CDC::SetViewportOrg(int x, int y) { return MovePoint(m_impl->st.viewport, x, y); }
// The origins enter through Dx and Dy at each drawing call, and the clip is kept in DC points, so
// moving an origin needs no rebuild of the clip.
CPoint CDC::OffsetViewportOrg(int dx, int dy) { return OffsetPoint(m_impl->st.viewport, dx, dy); }
CPoint CDC::GetViewportOrg() const { return CPoint(m_impl->st.viewport); }

CPoint CDC::SetWindowOrg(int x, int y) { return MovePoint(m_impl->st.window, x, y); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) { return OffsetPoint(m_impl->st.window, dx, dy); }
CPoint CDC::GetWindowOrg() const { return CPoint(m_impl->st.window); }

CPoint CDC::SetBrushOrg(int x, int y) { return CPoint(std::exchange(m_impl->st.brushOrigin, POINT{x, y})); }
CPoint CDC::GetBrushOrg() const { return CPoint(m_impl->st.brushOrigin); }

// The mapping is a shift without any scaling, so one pair of offsets serves both directions,
// negated for the way back.
void CDC::LPtoDP(LPPOINT points, int count) const { ShiftPoints(points, count, m_impl->Dx(), m_impl->Dy()); }
void CDC::LPtoDP(LPRECT rect) const { ShiftRect(rect, m_impl->Dx(), m_impl->Dy()); }
void CDC::DPtoLP(LPPOINT points, int count) const { ShiftPoints(points, count, -m_impl->Dx(), -m_impl->Dy()); }
void CDC::DPtoLP(LPRECT rect) const { ShiftRect(rect, -m_impl->Dx(), -m_impl->Dy()); }

int CDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    // Millimetres at the fixed 96 pixels an inch: 1920 pixels give 1920 * 25.4 / 96 = 508.
    case HORZSIZE: return static_cast<int>(GetSystemMetrics(SM_CXSCREEN) * 25.4 / 96);
    case VERTSIZE: return static_cast<int>(GetSystemMetrics(SM_CYSCREEN) * 25.4 / 96);
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Clipping

int CDC::SelectClipRgn(CRgn* region) { return SelectClipRgn(region, RGN_COPY); }

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    if (!m_hDC)
        return ERROR;
    // The region is read as DC points. A null pointer removes the clip under RGN_COPY, but an
    // object that holds no region is an error, so it does not lift the clip by mistake.
    const cairo_region_t* r = region ? region->CairoRegion() : nullptr;
    if (region && !r)
        return ERROR;
    return m_impl->CombineClip(r, mode);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    return m_hDC ? m_impl->CombineClipRect(left, top, right, bottom, RGN_AND) : ERROR;
}
int CDC::IntersectClipRect(LPCRECT rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    return m_hDC ? m_impl->CombineClipRect(left, top, right, bottom, RGN_DIFF) : ERROR;
}
int CDC::ExcludeClipRect(LPCRECT rect)
{
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    Impl& d = *m_impl;
    if (!m_hDC)
        return ERROR;
    // A moved copy replaces the region, since saved states may share the old one. With no clip
    // selected there is nothing to move and only the type is reported.
    if (d.st.clip) {
        RegionPtr moved = CopyRegion(d.st.clip.get());
        cairo_region_translate(moved.get(), dx, dy);
        d.SetUserClip(moved);
    }
    return RegionType(d.Effective().get());
}

int CDC::GetClipBox(LPRECT rect) const
{
    Impl& d = *m_impl;
    if (!m_hDC)
        return ERROR;
    const RegionPtr& e = d.Effective();
    if (rect) {
        // The box covers everything that limits drawing and is given in logical points; for an
        // empty clip it is all zeros instead of a shifted empty box.
        cairo_rectangle_int_t box;
        cairo_region_get_extents(e.get(), &box);
        *rect = RECT{box.x - d.Sx(), box.y - d.Sy(), box.x + box.width - d.Sx(), box.y + box.height - d.Sy()};
        if (cairo_region_is_empty(e.get()))
            *rect = RECT{};
    }
    return RegionType(e.get());
}

int CDC::GetClipRgn(CRgn* region) const
{
    if (!region || !m_hDC)
        return -1;
    if (!m_impl->st.clip)
        return 0;
    // The caller's object gets its own copy of the selected clip alone, in DC points. The result
    // is 1 for a region, 0 when none is selected and -1 on failure.
    region->Adopt(cairo_region_copy(m_impl->st.clip.get()));
    return 1;
}

BOOL CDC::PtVisible(int x, int y) const
{
    // The point is logical, limited first and then moved to surface points, where the clip lives.
    TameAll(x, y);
    Impl& d = *m_impl;
    if (!d.HasTarget())
        return FALSE;
    return cairo_region_contains_point(d.Effective().get(), x + d.Sx(), y + d.Sy());
}

BOOL CDC::RectVisible(LPCRECT rect) const
{

    Impl& d = *m_impl;
    if (!d.HasTarget() || !rect)
        return FALSE;
    CRect r = Tame(*rect);
    r.NormalizeRect();
    cairo_rectangle_int_t c{r.left + d.Sx(), r.top + d.Sy(), r.Width(), r.Height()};
    // A rectangle without area is not visible, whatever its place.
    if (c.width == 0 || c.height == 0)
        return FALSE;
    // Being partly inside is enough.
    return cairo_region_contains_rectangle(d.Effective().get(), &c) != CAIRO_REGION_OVERLAP_OUT;
}

// ---------------------------------------------------------------------------
// State

int CDC::SaveDC()
{
    if (!m_hDC)
        return 0;
    // The level given back counts from 1, so 0 can stand for failure.
    m_impl->saved.push_back(m_impl->st);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    Impl& d = *m_impl;
    const int count = static_cast<int>(d.saved.size());
    // A negative number counts from the newest state: with three saved, -1 means level 3 and -2
    // level 2.
    int level = savedDC < 0 ? count + 1 + savedDC : savedDC;
    if (level < 1 || level > count)
        return FALSE;
    HGDIOBJ bitmapBefore = d.st.bitmap;
    d.st = d.saved[level - 1];
    // The restored level goes along with those above it: restoring level 2 of 3 leaves one.
    d.saved.resize(level - 1);
    // Another bitmap also means another surface. If the saved handle no longer resolves, the stock
    // bitmap steps in.
    if (d.memory && d.st.bitmap != bitmapBefore) {
        CBitmap* b = CBitmap::FromHandle(static_cast<HBITMAP>(d.st.bitmap));
        if (!b) {
            b = &StockBitmap();
            d.st.bitmap = b->GetSafeHandle();
        }
        // The state is already exchanged, so the bitmap that leaves is flushed through the handle
        // kept from before.
        if (CBitmap* before = CBitmap::FromHandle(static_cast<HBITMAP>(bitmapBefore)))
            before->Flush();
        d.Retarget(b->Surface());
    }
    d.clipDirty = true;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Lines and shapes

namespace {

// One-pixel lines, exact: every pixel from the start up to, not including, the end.
void PixelLine(CDC::Impl& d, cairo_t* cr, int x0, int y0, int x1, int y1, CPen* pen, size_t* dashPhase)
{
    const std::vector<int>& dashes = DashPattern(pen->Style());
    const COLORREF ink = pen->Color();
    // Solid horizontal and vertical lines are one rectangle, which is cheaper than single pixels.
    // The end is left out: from x 5 to x 2 gives left 3 and width 3, pixels 5, 4 and 3.
    if (dashes.empty() && (x0 == x1 || y0 == y1)) {
        if (x0 == x1 && y0 == y1)
            return;
        int left = x0 == x1 ? x0 : (x1 > x0 ? x0 : x1 + 1);
        int top = y0 == y1 ? y0 : (y1 > y0 ? y0 : y1 + 1);
        int w = x0 == x1 ? 1 : std::abs(x1 - x0);
        int h = y0 == y1 ? 1 : std::abs(y1 - y0);
        SetColour(cr, ink);
        cairo_rectangle(cr, left, top, w, h);
        cairo_fill(cr);
        return;
    }
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's method, with dy kept negative so that one error term serves both axes. From (0,
    // 0) to (3, 1) it draws (0, 0), (1, 0) and (2, 1) and stops at the end point without drawing
    // it.
    int err = dx + dy;
    int x = x0, y = y0;
    int period = 0;
    for (int v : dashes)
        period += v;
    std::vector<cairo_rectangle_t> on, off;
    while (!(x == x1 && y == y1)) {
        bool drawn = true;
        if (period > 0) {
            // Finds the dash or gap this pixel falls in. With 18 on and 6 off, phase 20 is past
            // the first 18 and lands 2 into the gap. The caller holds the phase, so a pattern can
            // run on from one line to the next.
            int pos = static_cast<int>(*dashPhase % period);
            for (size_t i = 0; i < dashes.size(); ++i) {
                if (pos < dashes[i]) {
                    drawn = (i % 2) == 0;
                    break;
                }
                pos -= dashes[i];
            }
            ++*dashPhase;
        }
        (drawn ? on : off).push_back(cairo_rectangle_t{double(x), double(y), 1, 1});
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    // The pixels of one colour are gathered and filled in a single call; an empty list draws
    // nothing.
    auto fill = [cr](const std::vector<cairo_rectangle_t>& px, COLORREF c) {
        if (px.empty())
            return;
        SetColour(cr, c);
        for (const auto& r : px)
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_fill(cr);
    };
    fill(on, ink);
    // Gaps take the background colour only in opaque mode and otherwise stay as they are.
    if (d.st.bkMode == OPAQUE)
        fill(off, d.st.background);
}

void SetWidePen(cairo_t* cr, CPen* pen)
{
    SetColour(cr, pen->Color());
    cairo_set_line_width(cr, pen->Width());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const std::vector<int>& dashes = DashPattern(pen->Style());
    std::vector<double> scaled;
    // Dashes grow with the pen: at width 6 a dash of 18 becomes 36 and a gap of 6 becomes 12. An
    // empty list switches dashing off, also when an earlier pen had set it.
    for (int v : dashes)
        scaled.push_back(v * pen->Width() / 3.0);
    cairo_set_dash(cr, scaled.empty() ? nullptr : scaled.data(), static_cast<int>(scaled.size()), 0);
}

bool PenDraws(CPen* pen) { return pen->Style() != PS_NULL; }

// Fills the current path with the brush and then strokes it with the pen (wide or curved outlines).
void FillAndStroke(CDC::Impl& d, cairo_t* cr, bool fill, bool stroke, CPen* pen)
{
    if (fill && d.SetBrushSource(d.Brush())) {
        // Where an outline crosses itself, areas enclosed an even number of times stay unfilled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        if (stroke)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
    }
    // The stroke follows the fill so that the outline lies on top; the fill keeps the path only
    // when it is still needed here.
    if (stroke) {
        SetWidePen(cr, pen);
        cairo_stroke(cr);
    }
    // A hollow brush without a pen uses up no path, so what is left is dropped here.
    cairo_new_path(cr);
}

}  // namespace

CPoint CDC::MoveTo(int x, int y) { return MovePoint(m_impl->st.position, x, y); }

CPoint CDC::GetCurrentPosition() const { return CPoint(m_impl->st.position); }

BOOL CDC::LineTo(int x, int y)
{
    TameAll(x, y);
    Impl& d = *m_impl;
    POINT from = d.st.position;
    // The position moves even when nothing is drawn, with no surface or with a null pen, so a
    // following LineTo starts in the right place.
    d.st.position = POINT{x, y};
    DrawScope s(d);
    if (!s)
        return FALSE;
    CPen* pen = d.Pen();
    if (!PenDraws(pen))
        return TRUE;
    if (pen->Width() <= 1) {
        size_t phase = 0;
        PixelLine(d, s.cr(), from.x, from.y, x, y, pen, &phase);
    } else {
        SetWidePen(s.cr(), pen);
        // Half a pixel more puts the middle of a wide line on the middle of its pixels.
        cairo_move_to(s.cr(), from.x + 0.5, from.y + 0.5);
        cairo_line_to(s.cr(), x + 0.5, y + 0.5);
        cairo_stroke(s.cr());
    }
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    CPen* pen = d.Pen();
    if (!PenDraws(pen))
        return TRUE;
    if (pen->Width() <= 1) {
        // One phase for all segments, so dashes run on round the corners. Each segment leaves out
        // its end, which the next one draws as its start; the last point of all stays undrawn.
        size_t phase = 0;
        for (int i = 1; i < count; ++i)
            PixelLine(d, s.cr(), points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, pen, &phase);
    } else {
        cairo_move_to(s.cr(), points[0].x + 0.5, points[0].y + 0.5);
        for (int i = 1; i < count; ++i)
            cairo_line_to(s.cr(), points[i].x + 0.5, points[i].y + 0.5);
        // The current position is neither used nor moved, unlike in LineTo.
        SetWidePen(s.cr(), pen);
        cairo_stroke(s.cr());
    }
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    cairo_t* cr = s.cr();
    CPen* pen = d.Pen();
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (int i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_close_path(cr);
    const bool thin = pen->Width() <= 1;
    // A thin outline is left out of this stroke and drawn pixel by pixel below, so it matches what
    // LineTo draws.
    FillAndStroke(d, cr, true, PenDraws(pen) && !thin, pen);
    if (PenDraws(pen) && thin) {
        size_t phase = 0;
        for (int i = 0; i < count; ++i) {
            const POINT& a = points[i];
            // The remainder leads the last edge back to the first point; as every edge leaves out
            // its end, each corner is drawn once, as a start.
            const POINT& b = points[(i + 1) % count];
            PixelLine(d, cr, a.x, a.y, b.x, b.y, pen, &phase);
        }
    }
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    TameAll(left, top, right, bottom);
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    cairo_t* cr = s.cr();
    CPen* pen = d.Pen();
    if (!PenDraws(pen)) {
        // Without an outline the filled area is one pixel smaller, as the platform draws it.
        if (r.Width() > 1 && r.Height() > 1 && d.SetBrushSource(d.Brush())) {
            cairo_rectangle(cr, r.left, r.top, r.Width() - 1, r.Height() - 1);
            cairo_fill(cr);
        }
        return TRUE;
    }
    // The border is capped at half the shorter side plus one, enough to cover the whole shape: 10
    // by 4 with a pen of 9 gives min(9, 3) = 3.
    const int w = std::min<int>(pen->Width(), std::min(r.Width(), r.Height()) / 2 + 1);
    // The brush fills only what the border leaves free, and nothing when the border takes up all
    // of it.
    if (r.Width() > 2 * w && r.Height() > 2 * w && d.SetBrushSource(d.Brush())) {
        cairo_rectangle(cr, r.left + w, r.top + w, r.Width() - 2 * w, r.Height() - 2 * w);
        cairo_fill(cr);
    }
    if (pen->Style() == PS_SOLID || pen->Style() == PS_INSIDEFRAME || pen->Width() > 1) {
        if (pen->Style() == PS_SOLID || pen->Style() == PS_INSIDEFRAME) {
            SetColour(cr, pen->Color());
            cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            // The second rectangle is a hole: under the even-odd rule the area between the two is
            // filled, a frame of thickness w inside the rectangle's edges.
            if (r.Width() > 2 * w && r.Height() > 2 * w)
                cairo_rectangle(cr, r.right - w, r.top + w, -(r.Width() - 2 * w), r.Height() - 2 * w);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        } else {
            // A wide dashed pen runs along the middle of the border.
            cairo_rectangle(cr, r.left + w / 2.0, r.top + w / 2.0, r.Width() - w, r.Height() - w);
            SetWidePen(cr, pen);
            cairo_stroke(cr);
        }
    } else {
        // The right and bottom edges lie outside the rectangle, so the last pixels are one before
        // them. The dash phase runs on round all four sides.
        const POINT corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
        size_t phase = 0;
        for (int i = 0; i < 4; ++i)
            PixelLine(d, cr, corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y, pen, &phase);
    }
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT rect) { return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

namespace {

void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double rx, double ry)
{
    // Radii beyond half the side would make the corners overlap, so they are capped; a radius of
    // zero or less gives square corners.
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // A quarter of the unit circle, stretched to the two radii. The scaling is undone after each
    // corner while the path stays, so a later stroke keeps an even width.
    auto corner = [cr, rx, ry](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    // Clockwise from the top right; cairo joins each arc to the end of the last with a straight
    // side.
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    cairo_close_path(cr);
}

}  // namespace

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    TameAll(left, top, right, bottom);
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    CPen* pen = d.Pen();
    const bool stroke = PenDraws(pen);
    // Moves the path in by half the pen, so that the stroke's outer edge meets the rectangle: 20
    // wide with a pen of 2 gives a path 18 wide.
    const double inset = stroke ? pen->Width() / 2.0 : 0.5;
    RoundedPath(s.cr(), r.left + inset, r.top + inset, r.Width() - 2 * inset, r.Height() - 2 * inset,
                std::abs(ellipseWidth) / 2.0 - inset, std::abs(ellipseHeight) / 2.0 - inset);
    FillAndStroke(d, s.cr(), true, stroke, pen);
    return TRUE;
}

BOOL CDC::RoundRect(LPCRECT rect, POINT ellipse)
{
    return rect ? RoundRect(rect->left, rect->top, rect->right, rect->bottom, ellipse.x, ellipse.y) : FALSE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    TameAll(left, top, right, bottom);
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    if (r.IsRectEmpty())
        return TRUE;
    CPen* pen = d.Pen();
    const bool stroke = PenDraws(pen);
    const double inset = stroke ? pen->Width() / 2.0 : 0.5;
    const double rx = r.Width() / 2.0 - inset, ry = r.Height() / 2.0 - inset;
    // Too small to leave room inside the pen; nothing is drawn, and that is not an error.
    if (rx <= 0 || ry <= 0)
        return TRUE;
    cairo_t* cr = s.cr();
    cairo_save(cr);
    cairo_translate(cr, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is taken back before the stroke, which would otherwise be thicker along the longer
    // axis.
    cairo_restore(cr);
    FillAndStroke(d, cr, true, stroke, pen);
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT rect) { return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

// ---------------------------------------------------------------------------
// Fills

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush)
        return;
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return;
    CRect r = Tame(*rect);
    // The brush given is used and the selected one stays selected. An empty or reversed rectangle
    // and a hollow brush draw nothing.
    if (r.IsRectEmpty() || !d.SetBrushSource(brush))
        return;
    cairo_rectangle(s.cr(), r.left, r.top, r.Width(), r.Height());
    cairo_fill(s.cr());
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect)
        return;
    const CRect r = Tame(*rect);
    FillSolidRect(r.left, r.top, r.Width(), r.Height(), color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    TameAll(x, y);
    TameExtents(cx, cy);
    Impl& d = *m_impl;
    // Writes pixels directly, so the scope sets up no cairo context, but it still brings a DIB
    // section's picture up to date.
    DrawScope s(d, true);
    if (!s || cx <= 0 || cy <= 0)
        return;
    d.FillOpaque(x + d.Sx(), y + d.Sy(), x + cx + d.Sx(), y + cy + d.Sy(), OpaquePixel(color));
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush)
        return;
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return;
    CRect r = Tame(*rect);
    if (r.IsRectEmpty() || !d.SetBrushSource(brush))
        return;
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    // Cuts the inside out of the filled rectangle and leaves a border of one pixel. At a width or
    // height of 2 or less there is no inside and the whole rectangle is filled.
    if (r.Width() > 2 && r.Height() > 2)
        cairo_rectangle(cr, r.right - 1, r.top + 1, -(r.Width() - 2), r.Height() - 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
}

void CDC::InvertRect(LPCRECT rect)
{
    if (!rect)
        return;
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return;
    CRect r = Tame(*rect);
    // ForEachPixel works in surface points, so the rectangle is shifted first. The alpha is
    // divided out before the bits are turned and the result is opaque: 0xFF102030 becomes
    // 0xFFEFDFCF, and a second call brings an opaque pixel back.
    r.OffsetRect(d.Sx(), d.Sy());
    d.ForEachPixel(r.left, r.top, r.right, r.bottom, [](int, int, uint32_t& p) { p = ~UnpremultiplyARGB(p) | 0xFF000000u; });
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    if (!rect)
        return;
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return;
    CRect r = Tame(*rect);
    if (r.IsRectEmpty())
        return;
    r.OffsetRect(d.Sx(), d.Sy());
    // Every other pixel of the one-pixel frame, counted in DC points so it lines up across windows.
    const int ox = d.origin.x, oy = d.origin.y;
    d.ForEachPixel(r.left, r.top, r.right, r.bottom, [&](int x, int y, uint32_t& p) {
        bool edge = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
        // A pixel is taken where column plus row is even. It is inverted and not painted, so
        // drawing the same rectangle again removes the frame from an opaque picture.
        if (edge && (((x - ox) + (y - oy)) & 1) == 0)
            p = ~UnpremultiplyARGB(p) | 0xFF000000u;
    });
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!rect)
        return;
    const CRect r = Tame(*rect);
    Draw3dRect(r.left, r.top, r.Width(), r.Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    TameAll(x, y);
    TameExtents(cx, cy);
    // The top and left strips stop one pixel short, so the top right and bottom left corners
    // belong to the other colour: 10 wide, the top covers 9 pixels and the right strip the tenth.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (!region || !region->CairoRegion() || !brush)
        return FALSE;
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    // A hollow brush has nothing to paint, which counts as success.
    if (!d.SetBrushSource(brush))
        return TRUE;
    // Regions are in logical points here, as the platform's region fills take them.
    for (const RECT& r : region->GetRects())
        cairo_rectangle(s.cr(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    // All the rectangles are one path and filled in one go.
    cairo_fill(s.cr());
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    if (!region || !region->CairoRegion() || !brush || width < 1 || height < 1)
        return FALSE;
    // The frame is the region minus itself shrunk by the frame's width and height.
    CairoPtr<cairo_region_t> inner(cairo_region_copy(region->CairoRegion()));
    CairoPtr<cairo_region_t> shrunk(cairo_region_copy(region->CairoRegion()));
    // Nine shifted copies, three steps in each direction, are intersected. A pixel survives only
    // if the pixels one frame away on all sides are in the region too: 10 by 10 with a frame of 2
    // shrinks to 6 by 6.
    for (int dx = -width; dx <= width; dx += width)
        for (int dy = -height; dy <= height; dy += height) {
            CairoPtr<cairo_region_t> moved(cairo_region_copy(region->CairoRegion()));
            cairo_region_translate(moved.get(), dx, dy);
            cairo_region_intersect(shrunk.get(), moved.get());
        }
    // inner starts as the whole region and is the frame from here on; its release below hands it
    // over to the temporary object.
    cairo_region_subtract(inner.get(), shrunk.get());
    CRgn frame;
    frame.Adopt(inner.release());
    return FillRgn(&frame, brush);
}

BOOL CDC::PaintRgn(CRgn* region) { return FillRgn(region, m_impl->Brush()); }

BOOL CDC::InvertRgn(CRgn* region)
{
    if (!region || !region->CairoRegion())
        return FALSE;
    // Relies on the rectangles not overlapping, since a pixel in two of them would be inverted
    // back.
    for (const RECT& r : region->GetRects())
        InvertRect(&r);
    return TRUE;
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return CSystemLook::DrawEdge(*this, rect, edge, flags); }

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state)
{
    return CSystemLook::DrawFrameControl(*this, rect, type, state);
}

// ---------------------------------------------------------------------------
// Pixels

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    TameAll(x, y);
    Impl& d = *m_impl;
    DrawScope s(d);
    // A clipped point reports CLR_INVALID, so a caller can tell that nothing was drawn.
    if (!s || !PtVisible(x, y))
        return CLR_INVALID;
    SetColour(s.cr(), color);
    cairo_rectangle(s.cr(), x, y, 1, 1);
    cairo_fill(s.cr());
    return color & 0x00FFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    TameAll(x, y);
    Impl& d = *m_impl;
    if (!d.HasTarget() || !PtVisible(x, y))
        return CLR_INVALID;
    // Goes through SourceSurface, so pixels the caller wrote straight into a DIB section's memory
    // are seen. A point that the clip hides cannot be read.
    CSurface source = d.SourceSurface();
    return source.PixelColor(x + d.Sx(), y + d.Sy());
}

// ---------------------------------------------------------------------------
// Bitmaps

namespace {

// The general raster operation, pixel by pixel. source (may be invalid) is
// already cut to the destination's size; brush pixels are rendered likewise.
void GenericBlt(CDC::Impl& d, int x, int y, int width, int height, const CSurface* source, bool sourceMono, DWORD rop)
{
    const uint8_t code = RopCode(rop);
    CSurface pattern;
    uint32_t solidPattern = 0;
    bool patternTile = false;
    // The brush is rendered only when the operation depends on it.
    if (RopUsesPattern(code)) {
        CBrush* brush = d.Brush();
        if (brush->Style() == BS_SOLID) {
            solidPattern = OpaquePixel(brush->Color());
        } else if (brush->Style() != BS_NULL) {
            pattern.Create(width, height);
            CairoPtr<cairo_t> cr(cairo_create(pattern.CairoSurface()));
            // The shift puts logical (x, y) on the picture's corner while the brush still works in
            // logical points, so its pattern stays anchored at the brush origin.
            cairo_translate(cr.get(), -x, -y);
            if (d.SetBrushSource(cr.get(), brush)) {
                cairo_rectangle(cr.get(), x, y, width, height);
                cairo_fill(cr.get());
            }
            // From here the pattern is read pixel by pixel; a solid brush needs just one value,
            // and a hollow one counts as 0.
            patternTile = true;
        }
    }
    const bool destMono = d.BitmapIsMonochrome();
    const uint32_t fg = OpaquePixel(d.st.text), bg = OpaquePixel(d.st.background);
    const uint32_t keyBg = bg & 0x00FFFFFF;
    const int sx0 = x + d.Sx(), sy0 = y + d.Sy();
    d.ForEachPixel(sx0, sy0, sx0 + width, sy0 + height, [&](int px, int py, uint32_t& pixel) {
        // Position within the blit, which indexes both the cut source and the rendered pattern.
        const int u = px - sx0, v = py - sy0;
        uint32_t s = 0;
        if (source && source->IsValid()) {
            s = UnpremultiplyARGB(source->Row(v)[u]);
            // A one-bit source takes this context's two colours, set pixels the background and
            // clear ones the text colour. The other way round, a coloured source on a one-bit
            // target gives white where it equals the background colour and black elsewhere, which
            // is how masks are made.
            if (sourceMono)
                s = (s & 0x00FFFFFF) >= 0x808080 ? bg : fg;
            else if (destMono)
                s = (s & 0x00FFFFFF) == keyBg ? 0xFFFFFFFFu : 0xFF000000u;
        }
        uint32_t p = patternTile ? UnpremultiplyARGB(pattern.Row(v)[u]) : solidPattern;
        uint32_t dst = UnpremultiplyARGB(pixel);
        // The operation works on plain colours, and the pixel written is opaque whatever alpha
        // came out.
        pixel = (Rop3(code, p, s, dst) & 0x00FFFFFF) | 0xFF000000u;
    });
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    TameAll(x, y, xSrc, ySrc);
    TameExtents(width, height);
    Impl& d = *m_impl;
    const uint8_t code = RopCode(rop);
    // Without a need for the source the call is a pattern fill, and source may then be null.
    if (!RopUsesSource(code))
        return PatBlt(x, y, width, height, rop);
    if (!source || !source->m_impl->HasTarget())
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    Impl& src = *source->m_impl;
    const bool mono = src.BitmapIsMonochrome();
    const bool destMono = d.BitmapIsMonochrome();
    // Only colour to colour can go across as raw pixels; a one-bit picture on either side needs
    // its colours translated.
    const bool plainCopy = code == 0xCC && !mono && !destMono;
    DrawScope s(d, plainCopy);
    if (!s)
        return FALSE;
    CSurface picture = src.SourceSurface();
    const int sx = xSrc + src.Sx(), sy = ySrc + src.Sy();
    if (plainCopy) {
        CSurface area;
        const CSurface* from = &picture;
        // The distance from a picture point to the logical point it lands on: with x 10 and sx 4,
        // ox is 6 and picture column 4 lands on 10.
        int ox = x - sx, oy = y - sy;
        // Copying within one surface, as in scrolling, could overwrite rows before they are read,
        // so the source part is taken out first. The copy starts at its own corner, hence the new
        // offsets.
        if (picture.CairoSurface() == d.target.CairoSurface()) {
            area = ExtractArea(picture, sx, sy, width, height);
            from = &area;
            ox = x;
            oy = y;
        }
        // Only the part of the source that exists is copied.
        CRect avail(0, 0, from->Width(), from->Height());
        // avail is where the whole picture would land. Wanted pixels outside it have no source,
        // and the target keeps what it has there.
        avail.OffsetRect(ox, oy);
        CRect want(x, y, x + width, y + height), part;
        if (!part.IntersectRect(avail, want))
            return TRUE;
        // A plain copy at whole pixels: rows go straight across.
        d.CopyPixels(*from, part.left + d.Sx(), part.top + d.Sy(), part.right + d.Sx(), part.bottom + d.Sy(),
                     ox + d.Sx(), oy + d.Sy());
        return TRUE;
    }
    // Only the visible part is read and combined.
    const CRect v = VisiblePart(d, x, y, width, height);
    if (v.IsRectEmpty())
        return TRUE;
    // The source corner moves by as much as the clip cut off at the left and top, so the picture
    // does not shift.
    CSurface area = ExtractArea(picture, sx + (v.left - x), sy + (v.top - y), v.Width(), v.Height());
    GenericBlt(d, v.left, v.top, v.Width(), v.Height(), &area, mono, rop);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop)
{
    TameAll(x, y, xSrc, ySrc);
    TameExtents(width, height, srcWidth, srcHeight);
    // Equal sizes need no scaling, and BitBlt copies them exactly.
    if (width == srcWidth && height == srcHeight && width > 0 && height > 0)
        return BitBlt(x, y, width, height, source, xSrc, ySrc, rop);
    const uint8_t code = RopCode(rop);
    if (!RopUsesSource(code))
        return PatBlt(x, y, width, height, rop);
    if (!source || !source->m_impl->HasTarget())
        return FALSE;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return TRUE;
    // A negative extent mirrors: the span runs from the corner back to, not
    // including, corner + extent, so it starts one pixel after that.
    if (width < 0)
        ++x;
    // For example, y 9 with height -10 becomes 10, and the span from 10 back to 0 covers rows 0 to
    // 9.
    if (height < 0)
        ++y;
    if (srcWidth < 0)
        ++xSrc;
    if (srcHeight < 0)
        ++ySrc;
    Impl& d = *m_impl;
    Impl& src = *source->m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    CSurface picture = src.SourceSurface();
    // Reading from the surface that is being painted would pick up new pixels, so the source is
    // cloned first.
    if (picture.CairoSurface() == d.target.CairoSurface())
        picture = picture.Clone();
    const cairo_filter_t filter = d.st.stretchMode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST;
    const double sx = xSrc + src.Sx(), sy = ySrc + src.Sy();
    // A plain copy is scaled straight onto the target; SOURCE replaces the old pixels, alpha
    // included.
    if (code == 0xCC && !src.BitmapIsMonochrome()) {
        PaintScaled(s.cr(), picture, sx, sy, srcWidth, srcHeight, x, y, width, height, filter, CAIRO_OPERATOR_SOURCE, 1);
        return TRUE;
    }
    // Scale the visible part into a picture of its size, then combine pixel by pixel.
    const CRect v = VisiblePart(d, width < 0 ? x + width : x, height < 0 ? y + height : y, std::abs(width),
                                std::abs(height));
    if (v.IsRectEmpty())
        return TRUE;
    CSurface scaled(v.Width(), v.Height());
    if (!scaled.IsValid())
        return FALSE;
    // The whole stretch is described, but the context is shifted to v, so only the visible part is
    // rendered and its scaling matches that of an unclipped call.
    PaintScaled(ScaledContext(scaled, v).get(), picture, sx, sy, srcWidth, srcHeight, x, y, width, height, filter,
                CAIRO_OPERATOR_SOURCE, 1);
    GenericBlt(d, v.left, v.top, v.Width(), v.Height(), &scaled, src.BitmapIsMonochrome(), rop);
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    TameAll(x, y);
    TameExtents(width, height);
    Impl& d = *m_impl;
    // A negative extent covers the area before the corner: x 10 with width -4 becomes x 6 with
    // width 4.
    if (width < 0) { x += width; width = -width; }
    if (height < 0) { y += height; height = -height; }
    const uint8_t code = RopCode(rop);
    // There is no source here, so an operation that needs one is refused.
    if (RopUsesSource(code))
        return FALSE;
    DrawScope s(d);
    if (!s)
        return FALSE;
    if (width == 0 || height == 0)
        return TRUE;
    // All bits clear or all set: black or white, whatever the brush.
    if (code == 0x00 || code == 0xFF) {
        SetColour(s.cr(), code ? RGB(255, 255, 255) : RGB(0, 0, 0));
        cairo_rectangle(s.cr(), x, y, width, height);
        cairo_fill(s.cr());
        return TRUE;
    }
    if (code == 0xF0) {
        if (d.SetBrushSource(d.Brush())) {
            // The brush replaces the old pixels instead of being blended over them.
            cairo_set_operator(s.cr(), CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(s.cr(), x, y, width, height);
            cairo_fill(s.cr());
        }
        return TRUE;
    }
    if (code == 0xAA)  // the destination stays
        return TRUE;
    GenericBlt(d, x, y, width, height, nullptr, false, rop);
    return TRUE;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, BLENDFUNCTION blend)
{
    TameAll(x, y, xSrc, ySrc);
    TameExtents(width, height, srcWidth, srcHeight);
    if (!source || !source->m_impl->HasTarget() || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    Impl& src = *source->m_impl;
    CSurface picture = src.SourceSurface();
    const int sx = xSrc + src.Sx(), sy = ySrc + src.Sy();
    // The source must lie inside its picture, as the platform demands.
    if (sx < 0 || sy < 0 || sx + srcWidth > picture.Width() || sy + srcHeight > picture.Height())
        return FALSE;
    // A private copy, so the alpha set below does not show up in the source.
    CSurface part = ExtractArea(picture, sx, sy, srcWidth, srcHeight);
    if (!part.IsValid())
        return FALSE;
    if (!(blend.AlphaFormat & AC_SRC_ALPHA)) {
        // Without per-pixel alpha the source's colour bytes count as opaque.
        for (int row = 0; row < part.Height(); ++row) {
            uint32_t* p = part.Row(row);
            for (int i = 0; i < part.Width(); ++i)
                p[i] |= 0xFF000000u;
        }
        part.MarkDirty();
    }
    // DrawSurface opens the drawing scope and turns the constant alpha into an opacity: 128 gives
    // 128 / 255, about 0.5, on top of the alpha of each pixel.
    DrawSurface(part, RECT{0, 0, srcWidth, srcHeight}, RECT{x, y, x + width, y + height},
                m_impl->st.stretchMode == HALFTONE, blend.SourceConstantAlpha);
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT transparentColor)
{
    TameAll(x, y, xSrc, ySrc);
    TameExtents(width, height, srcWidth, srcHeight);
    if (!source || !source->m_impl->HasTarget() || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    Impl& d = *m_impl;
    Impl& src = *source->m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    CSurface picture = src.SourceSurface();
    const CRect v = VisiblePart(d, x, y, width, height);
    if (v.IsRectEmpty())
        return TRUE;
    CSurface scaled(v.Width(), v.Height());
    if (!scaled.IsValid())
        return FALSE;
    // Nearest pixel whatever the stretch mode, as smoothing would mix the key colour with its
    // neighbours and the mixtures would no longer match the key.
    PaintScaled(ScaledContext(scaled, v).get(), picture, xSrc + src.Sx(), ySrc + src.Sy(), srcWidth, srcHeight, x, y,
                width, height, CAIRO_FILTER_NEAREST, CAIRO_OPERATOR_SOURCE, 1);
    const uint32_t key = OpaquePixel(transparentColor) & 0x00FFFFFF;
    const int sx0 = v.left + d.Sx(), sy0 = v.top + d.Sy();
    d.ForEachPixel(sx0, sy0, sx0 + v.Width(), sy0 + v.Height(), [&](int px, int py, uint32_t& pixel) {
        uint32_t v = scaled.Row(py - sy0)[px - sx0];
        // The match is exact, on the colour with its alpha divided out. Other pixels are copied as
        // they are; v is the scaled pixel here and hides the rectangle of that name.
        if ((UnpremultiplyARGB(v) & 0x00FFFFFF) != key)
            pixel = v;
    });
    return TRUE;
}

void CDC::DrawSurface(const CSurface& surface, const RECT& source, const RECT& target, bool smooth, BYTE opacity)
{
    if (!surface.IsValid() || opacity == 0)
        return;
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return;
    const CRect from = Tame(source), to = Tame(target);
    // Blended over what is there, by the surface's own alpha times the opacity.
    PaintScaled(s.cr(), surface, from.left, from.top, from.Width(), from.Height(), to.left, to.top, to.Width(), to.Height(),
                smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST, CAIRO_OPERATOR_OVER, opacity / 255.0);
}

// ---------------------------------------------------------------------------
// Text

namespace {

int TextLength(LPCTSTR text, int count)
{
    if (!text)
        return 0;
    // Lengths are in bytes. A negative count means up to the terminator; otherwise the count is
    // the limit and an earlier terminator still ends the text.
    if (count < 0)
        return static_cast<int>(std::strlen(text));
    return static_cast<int>(strnlen(text, static_cast<size_t>(count)));
}

}  // namespace

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    if (!text || !rect)
        return 0;
    Impl& d = *m_impl;
    const int length = TextLength(text, count);
    const CRect tamed = Tame(*rect);
    const int width = tamed.Width();
    const int height = tamed.Height();
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool measureOnly = (format & DT_CALCRECT) != 0;
    const bool ellipsis = !measureOnly && (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
    // -1 means no wrapping. A single line is not wrapped even with DT_WORDBREAK, and a reversed
    // rectangle counts as width 0.
    const int wrap = (format & DT_WORDBREAK) && !single ? std::max(0, width) : -1;
    CFont* font = d.Font();

    if (measureOnly) {
        auto layout = TextLayout::Get(font, text, length, format, wrap, -1);
        // Only right and bottom are changed, so that the rectangle fits the text from its own top
        // left corner. Nothing is drawn and no surface is needed.
        rect->right = tamed.left + layout->Width();
        rect->bottom = tamed.top + layout->Height();
        return layout->Height();
    }

    DrawScope s(d);
    if (!s)
        return 0;
    cairo_t* cr = s.cr();
    auto shared = TextLayout::Get(font, text, length, format, wrap, ellipsis ? std::max(0, width) : -1, height);
    const TextLayout& layout = *shared;
    const int textHeight = layout.Height();
    // Vertical placing applies to single lines only: 14 high text in a height of 20 starts (20 -
    // 14) / 2 = 3 below the top.
    int top = tamed.top;
    if (single && (format & DT_VCENTER))
        top = tamed.top + (height - textHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = tamed.bottom - textHeight;

    cairo_save(cr);
    // Text is cut off at the rectangle unless the caller says otherwise; the restore at the end
    // lifts this clip again.
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(cr, tamed.left, tamed.top, width, height);
        cairo_clip(cr);
    }
    const auto& lines = layout.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLayout::Line& line = lines[i];
        // Each line is placed by its own width, so centred or right-aligned paragraphs are ragged
        // as expected.
        int x = tamed.left;
        if (format & DT_CENTER)
            x = tamed.left + (width - line.width) / 2;
        else if (format & DT_RIGHT)
            x = tamed.right - line.width;
        // The background box is only as wide as the line and is painted first, under its text.
        if (d.st.bkMode == OPAQUE) {
            SetColour(cr, d.st.background);
            cairo_rectangle(cr, x, top + line.top, line.width, line.height);
            cairo_fill(cr);
        }
        SetColour(cr, d.st.text);
        layout.DrawLine(cr, i, x, top + line.baseline);
    }
    cairo_restore(cr);
    // Measured from the rectangle's top to the end of the text: the centred line above gives 3 +
    // 14 = 17.
    if (single && (format & (DT_VCENTER | DT_BOTTOM)))
        return top + textHeight - tamed.top;
    return textHeight;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ExtTextOut(x, y, 0, nullptr, text, static_cast<UINT>(TextLength(text, count)), nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }

// The last argument, the distances between characters, is not used; the layout's own spacing
// applies.
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const INT*)
{
    Impl& d = *m_impl;
    DrawScope s(d);
    if (!s)
        return FALSE;
    cairo_t* cr = s.cr();
    // Painted before the length is looked at, so a call with empty text still fills the rectangle.
    if ((options & ETO_OPAQUE) && rect) {
        SetColour(cr, d.st.background);
        const CRect r = Tame(*rect);
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        cairo_fill(cr);
    }
    const int length = TextLength(text, static_cast<int>(count));
    if (length == 0)
        return TRUE;
    const UINT align = d.st.align;
    // In this mode the current position replaces the x and y of the call and is moved on after
    // drawing.
    if (align & TA_UPDATECP) {
        x = d.st.position.x;
        y = d.st.position.y;
    }
    CFont* font = d.Font();
    cairo_save(cr);
    // Set before the translation and rotation below, so the clip rectangle stays upright and in
    // logical points.
    if ((options & ETO_CLIPPED) && rect) {
        const CRect r = Tame(*rect);
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        cairo_clip(cr);
    }
    // The reference point is the origin; escapement turns the text about it.
    cairo_translate(cr, x, y);
    // Escapement counts tenths of a degree counter-clockwise, while cairo turns clockwise for
    // positive angles because y grows downwards: 900 becomes -90 degrees.
    if (font->Escapement() != 0)
        cairo_rotate(cr, -(font->Escapement() / 10.0) * M_PI / 180.0);
    std::shared_ptr<const TextLayout> shared;
    // Turned text gets a layout of its own, made with the rotated context; upright text goes
    // through TextLayout::Get.
    if (font->Escapement() != 0)
        shared = std::make_shared<const TextLayout>(font, text, length, DT_SINGLELINE | DT_NOPREFIX, -1, -1, cr);
    else
        shared = TextLayout::Get(font, text, length, DT_SINGLELINE | DT_NOPREFIX, -1, -1);
    const TextLayout& layout = *shared;
    const int w = layout.Width();
    const int h = layout.Height();
    int left = 0;
    // TA_CENTER includes the bit of TA_RIGHT, so the whole value is compared, and before TA_RIGHT.
    // TA_BASELINE and TA_BOTTOM are related in the same way below.
    if ((align & TA_CENTER) == TA_CENTER)
        left = -w / 2;
    else if (align & TA_RIGHT)
        left = -w;
    int top = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = -layout.Baseline();
    else if (align & TA_BOTTOM)
        top = -h;
    // With ETO_OPAQUE the caller's rectangle takes the place of this box behind the text.
    if (d.st.bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
        SetColour(cr, d.st.background);
        cairo_rectangle(cr, left, top, w, h);
        cairo_fill(cr);
    }
    SetColour(cr, d.st.text);
    layout.DrawLine(cr, 0, left, top + layout.Baseline());
    cairo_restore(cr);
    if (align & TA_UPDATECP) {
        // Moves on along the turned line: text 30 wide at 90 degrees leaves x alone and takes 30
        // off y, which is up.
        const double angle = font->Escapement() / 10.0 * M_PI / 180.0;
        d.st.position.x += static_cast<LONG>(std::lround(w * std::cos(angle)));
        d.st.position.y -= static_cast<LONG>(std::lround(w * std::sin(angle)));
    }
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    // The same flags as in ExtTextOut, so the size matches what TextOut draws and an ampersand
    // counts as a character. No surface is needed.
    auto layout = TextLayout::Get(m_impl->Font(), text, TextLength(text, count), DT_SINGLELINE | DT_NOPREFIX, -1, -1);
    return CSize(layout->Width(), layout->Height());
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

BOOL CDC::GetTextExtentPoint32(LPCTSTR text, int count, LPSIZE size) const
{
    // A negative count fails here, though the call below would read it as the whole text.
    if (!size || count < 0)
        return FALSE;
    *size = GetTextExtent(text, count);
    return TRUE;
}

BOOL CDC::GetTextExtentExPoint(LPCTSTR text, int count, int maxExtent, int* fit, int* widths, LPSIZE size) const
{
    if (count < 0)
        return FALSE;
    const int length = TextLength(text, count);
    auto layout = TextLayout::Get(m_impl->Font(), text, length, DT_SINGLELINE | DT_NOPREFIX, -1, -1);
    int fitted = 0;
    int i = 0;
    while (i < length) {
        // The end of this character: the next byte that does not continue it.
        int next = i + 1;
        // In UTF-8 the bytes 10xxxxxx continue a character. All bytes of one character get the
        // same entry in widths, so the array needs one place for each byte of the text.
        while (next < length && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        // The extent runs from the start of the text to the end of this character, and for the
        // last one it is the full width.
        const int extent = next >= length ? layout->Width() : layout->XOfIndex(next);
        if (widths)
            for (int k = i; k < next; ++k)
                widths[k] = extent;
        // fitted moves on only while no character has been left out, so the result is an unbroken
        // run from the start: extents 8, 16 and 24 with a limit of 20 give two characters.
        if (maxExtent >= 0 && extent <= maxExtent && fitted == i)
            fitted = next;
        i = next;
    }
    // A negative limit means no limit, and the whole length fits.
    if (fit)
        *fit = maxExtent >= 0 ? fitted : length;
    if (size)
        *size = CSize(layout->Width(), layout->Height());
    return TRUE;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    if (!metrics)
        return FALSE;
    CFont* font = m_impl->Font();
    CairoPtr<PangoFontMetrics> loaded = TextLayout::FontMetrics(TextLayout::Context(), font->PangoDescription());
    if (!loaded)
        return FALSE;
    PangoFontMetrics* m = loaded.get();
    TEXTMETRIC tm;
    // Pango measures in units of 1 / PANGO_SCALE, rounded here to whole pixels.
    tm.tmAscent = static_cast<LONG>(std::lround(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
    tm.tmDescent = static_cast<LONG>(std::lround(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // What the line height has beyond the em size, and not less than 0: ascent 15, descent 4 and
    // em 16 give 3.
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - static_cast<LONG>(std::lround(font->EmPixels())));
    tm.tmAveCharWidth = static_cast<LONG>(
        std::lround(pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE) * font->WidthScale()));
    // An estimate: one em, scaled by the font's width factor.
    tm.tmMaxCharWidth = static_cast<LONG>(std::lround(font->EmPixels() * font->WidthScale()));
    LOGFONT lf;
    font->GetLogFont(&lf);
    // A weight of 0 in the font's description means that none was chosen and is reported as
    // normal.
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    tm.tmPitchAndFamily = lf.lfPitchAndFamily;
    tm.tmCharSet = lf.lfCharSet;
    *metrics = tm;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Free forms

namespace {

CDC* Dc(HDC dc) { return CDC::FromHandle(dc); }

// A brush handle, or a system colour index plus one.
CBrush* BrushOrSystemColour(HBRUSH brush)
{
    // Handles have to lie above the colour range to be told apart. The one added by the caller
    // keeps colour index 0 different from a null brush and is taken off again here.
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value >= 1 && value <= COLOR_MAX_INDEX + 1)
        return CBrush::FromHandle(GetSysColorBrush(static_cast<int>(value - 1)));
    return CBrush::FromHandle(brush);
}

// The free form of a call that moves a point and gives the old one back.
template <typename Move>
BOOL MovedPoint(HDC dc, LPPOINT old, Move move)
{
    CDC* d = Dc(dc);
    if (!d)
        return FALSE;
    CPoint o = move(*d);
    // The old point is optional; the move happens either way.
    if (old)
        *old = o;
    return TRUE;
}

// FillRect and FrameRect share these checks and differ only in the member passed in. 1 means that
// the arguments were good, even if the clip hid everything.
int PaintRect(HDC dc, const RECT* rect, HBRUSH brush, void (CDC::*paint)(LPCRECT, CBrush*))
{
    CDC* d = Dc(dc);
    CBrush* b = BrushOrSystemColour(brush);
    if (!d || !b || !rect)
        return 0;
    (d->*paint)(rect, b);
    return 1;
}

BOOL InvertPixels(HDC dc, const RECT* rect, void (CDC::*invert)(LPCRECT))
{
    CDC* d = Dc(dc);
    if (!d || !rect)
        return FALSE;
    (d->*invert)(rect);
    return TRUE;
}

}  // namespace

HDC CreateCompatibleDC(HDC dc)
{
    auto* result = new CDC;
    if (!result->CreateCompatibleDC(Dc(dc))) {
        delete result;
        return nullptr;
    }
    // Marks the object so that DeleteDC deletes it with its handle; nobody else holds a pointer
    // that would free it.
    result->m_ownedByHandle = true;
    return result->GetSafeHdc();
}

BOOL DeleteDC(HDC dc)
{
    CDC* d = Dc(dc);
    if (!d)
        return FALSE;
    // Contexts made by the free function belong to their handle; others are only emptied.
    if (d->m_ownedByHandle) {
        delete d;
        return TRUE;
    }
    return d->DeleteDC();
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    CDC* d = Dc(dc);
    return d ? d->SelectObject(object) : nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    CDC* d = Dc(dc);
    return d ? d->GetCurrentObject(type) : nullptr;
}

// For an unknown handle these calls give a value of failure: CLR_INVALID for colours, 0 for the
// modes and all ones for the alignment.
COLORREF SetTextColor(HDC dc, COLORREF color) { CDC* d = Dc(dc); return d ? d->SetTextColor(color) : CLR_INVALID; }
COLORREF GetTextColor(HDC dc) { CDC* d = Dc(dc); return d ? d->GetTextColor() : CLR_INVALID; }
COLORREF SetBkColor(HDC dc, COLORREF color) { CDC* d = Dc(dc); return d ? d->SetBkColor(color) : CLR_INVALID; }
COLORREF GetBkColor(HDC dc) { CDC* d = Dc(dc); return d ? d->GetBkColor() : CLR_INVALID; }
int SetBkMode(HDC dc, int mode) { CDC* d = Dc(dc); return d ? d->SetBkMode(mode) : 0; }
int GetBkMode(HDC dc) { CDC* d = Dc(dc); return d ? d->GetBkMode() : 0; }
UINT SetTextAlign(HDC dc, UINT flags) { CDC* d = Dc(dc); return d ? d->SetTextAlign(flags) : 0xFFFFFFFFu; }
int SetStretchBltMode(HDC dc, int mode) { CDC* d = Dc(dc); return d ? d->SetStretchBltMode(mode) : 0; }

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old)
{
    return MovedPoint(dc, old, [&](CDC& d) { return d.SetViewportOrg(x, y); });
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old)
{
    return MovedPoint(dc, old, [&](CDC& d) { return d.OffsetViewportOrg(dx, dy); });
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    CDC* d = Dc(dc);
    if (!d || !origin)
        return FALSE;
    *origin = d->GetViewportOrg();
    return TRUE;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old)
{
    return MovedPoint(dc, old, [&](CDC& d) { return d.SetWindowOrg(x, y); });
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old)
{
    return MovedPoint(dc, old, [&](CDC& d) { return d.SetBrushOrg(x, y); });
}

int GetDeviceCaps(HDC dc, int index) { CDC* d = Dc(dc); return d ? d->GetDeviceCaps(index) : 0; }

// A null region removes the clip.
int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    CDC* d = Dc(dc);
    if (!d)
        return ERROR;
    CRgn* r = CRgn::FromHandle(region);
    // A handle that is not null but names no region is an error; passed on as null it would remove
    // the clip.
    if (region && !r)
        return ERROR;
    return d->SelectClipRgn(r, mode);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    CDC* d = Dc(dc);
    return d ? d->IntersectClipRect(left, top, right, bottom) : ERROR;
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    CDC* d = Dc(dc);
    return d ? d->ExcludeClipRect(left, top, right, bottom) : ERROR;
}

int OffsetClipRgn(HDC dc, int dx, int dy) { CDC* d = Dc(dc); return d ? d->OffsetClipRgn(dx, dy) : ERROR; }
int GetClipBox(HDC dc, LPRECT rect) { CDC* d = Dc(dc); return d ? d->GetClipBox(rect) : ERROR; }
// An unknown region handle arrives as null and gives -1, the same as an unknown context.
int GetClipRgn(HDC dc, HRGN region) { CDC* d = Dc(dc); return d ? d->GetClipRgn(CRgn::FromHandle(region)) : -1; }
int SaveDC(HDC dc) { CDC* d = Dc(dc); return d ? d->SaveDC() : 0; }
BOOL RestoreDC(HDC dc, int savedDC) { CDC* d = Dc(dc); return d ? d->RestoreDC(savedDC) : FALSE; }

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old)
{
    return MovedPoint(dc, old, [&](CDC& d) { return d.MoveTo(x, y); });
}

BOOL LineTo(HDC dc, int x, int y) { CDC* d = Dc(dc); return d ? d->LineTo(x, y) : FALSE; }
BOOL Polyline(HDC dc, const POINT* points, int count) { CDC* d = Dc(dc); return d ? d->Polyline(points, count) : FALSE; }
BOOL Polygon(HDC dc, const POINT* points, int count) { CDC* d = Dc(dc); return d ? d->Polygon(points, count) : FALSE; }

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    CDC* d = Dc(dc);
    return d ? d->Rectangle(left, top, right, bottom) : FALSE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    CDC* d = Dc(dc);
    return d ? d->RoundRect(left, top, right, bottom, ellipseWidth, ellipseHeight) : FALSE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    CDC* d = Dc(dc);
    return d ? d->Ellipse(left, top, right, bottom) : FALSE;
}

// Both brush calls take a system colour index plus one in place of a handle, through PaintRect.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) { return PaintRect(dc, rect, brush, &CDC::FillRect); }

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) { return PaintRect(dc, rect, brush, &CDC::FrameRect); }

BOOL InvertRect(HDC dc, const RECT* rect) { return InvertPixels(dc, rect, &CDC::InvertRect); }

BOOL DrawFocusRect(HDC dc, const RECT* rect) { return InvertPixels(dc, rect, &CDC::DrawFocusRect); }

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    CDC* d = Dc(dc);
    // A region or brush that does not resolve reaches the member as null, and the member answers
    // FALSE.
    return d ? d->FillRgn(CRgn::FromHandle(region), BrushOrSystemColour(brush)) : FALSE;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height)
{
    CDC* d = Dc(dc);
    return d ? d->FrameRgn(CRgn::FromHandle(region), BrushOrSystemColour(brush), width, height) : FALSE;
}

BOOL PaintRgn(HDC dc, HRGN region) { CDC* d = Dc(dc); return d ? d->PaintRgn(CRgn::FromHandle(region)) : FALSE; }

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags)
{
    CDC* d = Dc(dc);
    return d ? d->DrawEdge(rect, edge, flags) : FALSE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state)
{
    CDC* d = Dc(dc);
    return d ? d->DrawFrameControl(rect, type, state) : FALSE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) { CDC* d = Dc(dc); return d ? d->SetPixel(x, y, color) : CLR_INVALID; }
COLORREF GetPixel(HDC dc, int x, int y) { CDC* d = Dc(dc); return d ? d->GetPixel(x, y) : CLR_INVALID; }

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop)
{
    CDC* d = Dc(dc);
    // A source that does not resolve is passed as null, which the member accepts as long as the
    // operation reads no source.
    return d ? d->BitBlt(x, y, width, height, Dc(source), xSrc, ySrc, rop) : FALSE;
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop)
{
    CDC* d = Dc(dc);
    return d ? d->StretchBlt(x, y, width, height, Dc(source), xSrc, ySrc, srcWidth, srcHeight, rop) : FALSE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    CDC* d = Dc(dc);
    return d ? d->PatBlt(x, y, width, height, rop) : FALSE;
}

BOOL AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend)
{
    CDC* d = Dc(dc);
    // Unlike BitBlt, this one fails without a source, as does TransparentBlt below.
    return d ? d->AlphaBlend(x, y, width, height, Dc(source), xSrc, ySrc, srcWidth, srcHeight, blend) : FALSE;
}

BOOL TransparentBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, UINT transparentColor)
{
    CDC* d = Dc(dc);
    return d ? d->TransparentBlt(x, y, width, height, Dc(source), xSrc, ySrc, srcWidth, srcHeight, transparentColor)
             : FALSE;
}

int DrawText(HDC dc, LPCTSTR text, int count, LPRECT rect, UINT format)
{
    CDC* d = Dc(dc);
    // With DT_CALCRECT the caller's rectangle is changed.
    return d ? d->DrawText(text, count, rect, format) : 0;
}

BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int count)
{
    CDC* d = Dc(dc);
    return d ? d->TextOut(x, y, text, count) : FALSE;
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count, const INT* widths)
{
    CDC* d = Dc(dc);
    return d ? d->ExtTextOut(x, y, options, rect, text, count, widths) : FALSE;
}

BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, LPSIZE size)
{
    CDC* d = Dc(dc);
    // Here count must not be negative, while TextOut and DrawText take a negative one as the whole
    // text.
    return d ? d->GetTextExtentPoint32(text, count, size) : FALSE;
}

BOOL GetTextExtentExPoint(HDC dc, LPCTSTR text, int count, int maxExtent, int* fit, int* widths, LPSIZE size)
{
    CDC* d = Dc(dc);
    return d ? d->GetTextExtentExPoint(text, count, maxExtent, fit, widths, size) : FALSE;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics)
{
    CDC* d = Dc(dc);
    return d ? d->GetTextMetrics(metrics) : FALSE;
}
