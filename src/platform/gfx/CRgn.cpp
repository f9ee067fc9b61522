/*
 * Builds pixel regions as cairo regions and offers them both as CRgn methods and as functions on
 * handles. New shapes pass through ToCairo or MakeRoundedRegion, which limit and order the
 * coordinates, and then through Adopt, which puts them in m_region. The object owns that region
 * and has a handle from the first successful Adopt. The handle functions look up the object with
 * FromHandle and call the method of the same name.
 */
#include "platform/gfx/CRgn.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/CairoPtr.h"

namespace {

// Region coordinates stay where sizes cannot overflow; nothing that large is shown.
constexpr int kLimit = 1 << 22;
int Tame(int v) { return std::clamp(v, -kLimit, kLimit); }

// Corners may come in any order: left 10 and right 4 give x 4 and width 6. After limiting, a side
// is at most 2 * kLimit, which fits an int.
cairo_rectangle_int_t ToCairo(int left, int top, int right, int bottom)
{
    left = Tame(left);
    top = Tame(top);
    right = Tame(right);
    bottom = Tame(bottom);
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return cairo_rectangle_int_t{left, top, right - left, bottom - top};
}

// Pixel rows of a box with elliptic corners: for each row the inset from the
// left and right edges, sampled at the row's centre.
cairo_region_t* MakeRoundedRegion(int left, int top, int right, int bottom, int ew, int eh)
{
    left = Tame(left);
    top = Tame(top);
    right = Tame(right);
    bottom = Tame(bottom);
    // Limited before std::abs, since the absolute value of the smallest int does not fit an int.
    ew = std::clamp(ew, -2 * kLimit, 2 * kLimit);
    eh = std::clamp(eh, -2 * kLimit, 2 * kLimit);
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const int w = right - left;
    const int h = bottom - top;
    // The corner ellipse can't exceed the box, so an oversized one turns the whole box into an
    // ellipse.
    ew = std::clamp(std::abs(ew), 0, w);
    eh = std::clamp(std::abs(eh), 0, h);
    if (w == 0 || h == 0)
        return cairo_region_create();
    // An ellipse under two pixels in either direction rounds nothing, so a plain rectangle is
    // returned.
    if (ew < 2 || eh < 2) {
        cairo_rectangle_int_t r{left, top, w, h};
        return cairo_region_create_rectangle(&r);
    }
    const double rx = ew / 2.0;
    const double ry = eh / 2.0;
    // For a 10 by 10 ellipse in a box of the same size, row 0 has its centre at 0.5, so dy is 4.5
    // and t is 0.9. Half the chord is then about 2.18, and the inset is 5 - 2.18, rounded to 3:
    // the row covers x 3 to 7.
    auto insetOfRow = [&](int row) {
        // Distance of the row centre from the corner ellipse's centre line.
        double cy = row + 0.5;
        double dy = 0;
        if (cy < ry)
            dy = ry - cy;
        else if (cy > h - ry)
            dy = cy - (h - ry);
        else
            return 0;
        double t = dy / ry;
        // The max keeps a rounding error in t from putting a negative number under the root.
        double half = rx * std::sqrt(std::max(0.0, 1.0 - t * t));
        return static_cast<int>(std::lround(rx - half));
    };
    std::vector<cairo_rectangle_int_t> bands;
    int bandTop = 0;
    int bandInset = insetOfRow(0);
    // Closes the band from bandTop down to bandBottom, which is exclusive. A band whose insets
    // meet in the middle has no pixels and is left out.
    auto flush = [&](int bandBottom) {
        int x0 = bandInset;
        int x1 = w - bandInset;
        if (x1 > x0)
            bands.push_back(cairo_rectangle_int_t{left + x0, top + bandTop, x1 - x0, bandBottom - bandTop});
    };
    // Only the rows of the corners curve; the straight middle is one band.
    // Very tall corners are sampled every few rows so the band count stays bounded.
    const int corner = std::min(h, static_cast<int>(std::ceil(ry)) + 1);
    // The division rounds down, so a corner gets fewer than 8192 samples. A corner of 20001 rows
    // gives a step of 4.
    const int step = std::max(1, corner / 4096);
    for (int row = step; row < h; row += step) {
        // Skips the straight middle: with h 100 and ry 5, corner is 6 and the loop goes from row 6
        // to row 94. Both ends of the jump have inset 0, so no change of inset is missed.
        if (row >= corner && row < h - corner)
            row = h - corner;
        int inset = insetOfRow(row);
        // Rows with equal insets merge. The 10 by 10 circle has insets 3, 1, 1, 0, 0, 0, 0, 1, 1,
        // 3 and so yields five bands.
        if (inset != bandInset) {
            flush(row);
            bandTop = row;
            bandInset = inset;
        }
    }
    // The last band is still open when the loop ends.
    flush(h);
    return cairo_region_create_rectangles(bands.data(), static_cast<int>(bands.size()));
}

int TypeOf(const cairo_region_t* region)
{
    if (!region)
        return ERROR;
    int n = cairo_region_num_rectangles(region);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

// The base destructor does not call ReleaseResources, so the cairo region has to be freed here.
CRgn::~CRgn() { ReleaseResources(); }

void CRgn::ReleaseResources()
{
    if (m_region) {
        cairo_region_destroy(m_region);
        m_region = nullptr;
    }
}

// A live handle of another kind, such as a pen, gives null through the dynamic cast.
CRgn* CRgn::FromHandle(HRGN region) { return dynamic_cast<CRgn*>(CGdiObject::FromHandle(region)); }

// Ownership passes here even on failure: a region in an error state is destroyed and the current
// one stays. An existing handle is kept, so handles already given out see the new shape.
void CRgn::Adopt(cairo_region_t* region)
{
    if (!region)
        return;
    if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(region);
        return;
    }
    ReleaseResources();
    m_region = region;
    if (!m_hObject)
        AttachNewHandle();
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    cairo_rectangle_int_t r = ToCairo(left, top, right, bottom);
    // Drops the old region and handle first, so a created region gets a fresh handle, unlike
    // SetRectRgn, which changes the shape under the same one.
    DeleteObject();
    Adopt(cairo_region_create_rectangle(&r));
    return m_region != nullptr;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    DeleteObject();
    Adopt(MakeRoundedRegion(left, top, right, bottom, ellipseWidth, ellipseHeight));
    return m_region != nullptr;
}

// A limited box is at most 2 * kLimit on a side, so this ellipse always reaches its full size. A
// box of 40 by 20 ends with radii 20 and 10.
BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    // The corner ellipse is the whole box (clamped later with the box itself).
    return CreateRoundRectRgn(left, top, right, bottom, kLimit * 2, kLimit * 2);
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

// A null list or a count below 1 still creates a region, an empty one with a handle.
BOOL CRgn::CreateFromRects(const RECT* rects, int count)
{
    DeleteObject();
    std::vector<cairo_rectangle_int_t> list;
    for (int i = 0; rects && i < count; ++i)
        list.push_back(ToCairo(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom));
    Adopt(cairo_region_create_rectangles(list.data(), static_cast<int>(list.size())));
    return m_region != nullptr;
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    cairo_rectangle_int_t r = ToCairo(left, top, right, bottom);
    Adopt(cairo_region_create_rectangle(&r));
}

void CRgn::SetRectRgn(LPCRECT rect)
{
    if (rect)
        SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Works on a copy of a, so an ERROR from a missing operand, an unknown mode or a failed operation
// leaves this region as it was. With a covering x 0 to 10 and b covering 5 to 15 in the same rows,
// RGN_AND gives 5 to 10, RGN_DIFF gives 0 to 5, and RGN_XOR gives two rectangles, hence
// COMPLEXREGION.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!a || !a->m_region)
        return ERROR;
    if (mode != RGN_COPY && (!b || !b->m_region))
        return ERROR;
    CairoPtr<cairo_region_t> result(cairo_region_copy(a->m_region));
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    switch (mode) {
    case RGN_AND: status = cairo_region_intersect(result.get(), b->m_region); break;
    case RGN_OR: status = cairo_region_union(result.get(), b->m_region); break;
    case RGN_XOR: status = cairo_region_xor(result.get(), b->m_region); break;
    case RGN_DIFF: status = cairo_region_subtract(result.get(), b->m_region); break;
    case RGN_COPY: break;
    default: return ERROR;
    }
    if (status != CAIRO_STATUS_SUCCESS)
        return ERROR;
    // a or b may be this region: only now drop the old one.
    Adopt(result.release());
    return TypeOf(m_region);
}

int CRgn::CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }

// Moves the region in place, so its handle stays the same.
int CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_region)
        return ERROR;
    cairo_region_translate(m_region, dx, dy);
    return TypeOf(m_region);
}

BOOL CRgn::PtInRegion(int x, int y) const { return m_region && cairo_region_contains_point(m_region, x, y); }

BOOL CRgn::RectInRegion(LPCRECT rect) const
{
    if (!m_region || !rect)
        return FALSE;
    cairo_rectangle_int_t r = ToCairo(rect->left, rect->top, rect->right, rect->bottom);
    // A rectangle without area touches nothing. For others a partial overlap is enough.
    if (r.width == 0 || r.height == 0)
        return FALSE;
    return cairo_region_contains_rectangle(m_region, &r) != CAIRO_REGION_OVERLAP_OUT;
}

// A region that was not created equals nothing, not even another such region.
BOOL CRgn::EqualRgn(const CRgn* other) const
{
    if (!m_region || !other || !other->m_region)
        return FALSE;
    return cairo_region_equal(m_region, other->m_region);
}

// rect may be null when only the type is wanted, and it is left untouched on ERROR. Right and
// bottom are exclusive.
int CRgn::GetRgnBox(LPRECT rect) const
{
    if (!m_region)
        return ERROR;
    if (rect) {
        cairo_rectangle_int_t e;
        cairo_region_get_extents(m_region, &e);
        *rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    }
    return TypeOf(m_region);
}

int CRgn::GetRegionType() const { return TypeOf(m_region); }

// True both for a region not yet created and for one without pixels.
bool CRgn::IsEmpty() const { return !m_region || cairo_region_is_empty(m_region); }

std::vector<RECT> CRgn::GetRects() const
{
    std::vector<RECT> rects;
    if (!m_region)
        return rects;
    int n = cairo_region_num_rectangles(m_region);
    rects.reserve(n);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(m_region, i, &r);
        rects.push_back(RECT{r.x, r.y, r.x + r.width, r.y + r.height});
    }
    return rects;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto* r = new CRgn;
    r->CreateRectRgn(left, top, right, bottom);
    // A failed creation leaves the object without a handle, and AdoptByHandle then deletes it and
    // returns null.
    r = AdoptByHandle(r);
    return r ? static_cast<HRGN>(*r) : nullptr;
}

HRGN CreateRectRgnIndirect(LPCRECT rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    auto* r = new CRgn;
    r->CreateRoundRectRgn(left, top, right, bottom, ellipseWidth, ellipseHeight);
    r = AdoptByHandle(r);
    return r ? static_cast<HRGN>(*r) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    auto* r = new CRgn;
    r->CreateEllipticRgn(left, top, right, bottom);
    r = AdoptByHandle(r);
    return r ? static_cast<HRGN>(*r) : nullptr;
}

HRGN CreateEllipticRgnIndirect(LPCRECT rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

// The destination must already be a live region. A source handle that is not a region becomes null
// and gives ERROR, except for b with RGN_COPY, which is not looked at.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    CRgn* d = CRgn::FromHandle(destination);
    return d ? d->CombineRgn(CRgn::FromHandle(a), CRgn::FromHandle(b), mode) : ERROR;
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    CRgn* r = CRgn::FromHandle(region);
    return r ? r->OffsetRgn(dx, dy) : ERROR;
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    CRgn* r = CRgn::FromHandle(region);
    return r ? r->PtInRegion(x, y) : FALSE;
}

BOOL RectInRegion(HRGN region, LPCRECT rect)
{
    CRgn* r = CRgn::FromHandle(region);
    return r ? r->RectInRegion(rect) : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    CRgn* r = CRgn::FromHandle(a);
    return r ? r->EqualRgn(CRgn::FromHandle(b)) : FALSE;
}

int GetRgnBox(HRGN region, LPRECT rect)
{
    CRgn* r = CRgn::FromHandle(region);
    return r ? r->GetRgnBox(rect) : ERROR;
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    CRgn* r = CRgn::FromHandle(region);
    if (!r)
        return FALSE;
    r->SetRectRgn(left, top, right, bottom);
    return TRUE;
}
