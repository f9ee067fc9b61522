#pragma once
// A region: a set of pixels made of rectangles, kept as horizontal bands.
// Coordinates are those of whoever uses it (window, device context, screen).

#include <vector>

#include "platform/gfx/CGdiObject.h"

typedef struct _cairo_region cairo_region_t;

class CRgn : public CGdiObject {
public:
    CRgn() = default;
    ~CRgn() override;

    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN region);
    int GetObjectType() const override { return OBJ_REGION; }

    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    // Rounded corners of an ellipse ellipseWidth x ellipseHeight; the region
    // is a stack of bands, one pixel high where the corners curve.
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(LPCRECT rect);
    // Made from a list of rectangles (their union).
    BOOL CreateFromRects(const RECT* rects, int count);

    void SetRectRgn(int left, int top, int right, int bottom);
    void SetRectRgn(LPCRECT rect);
    // this = a op b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY copies a).
    // Creates this region when it does not exist yet. Returns the region type or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT offset) { return OffsetRgn(offset.x, offset.y); }
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT rect) const;
    BOOL EqualRgn(const CRgn* other) const;
    // Bounding box; returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
    int GetRgnBox(LPRECT rect) const;
    int GetRegionType() const;
    bool IsEmpty() const;
    // The bands' rectangles, top to bottom and left to right.
    std::vector<RECT> GetRects() const;

    // The cairo region (null before creation), for the drawing code.
    cairo_region_t* CairoRegion() const { return m_region; }
    // Takes over a cairo region (releasing the current one) and gives this object a handle if it has none.
    void Adopt(cairo_region_t* region);

protected:
    void ReleaseResources() override;

private:
    cairo_region_t* m_region = nullptr;
};

// Free forms. Regions made here belong to their handle (::DeleteObject frees them).
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(LPCRECT rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(LPCRECT rect);
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, LPCRECT rect);
BOOL EqualRgn(HRGN a, HRGN b);
int GetRgnBox(HRGN region, LPRECT rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
