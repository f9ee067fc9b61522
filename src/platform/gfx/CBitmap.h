#pragma once
// A bitmap: an ARGB32 picture with a handle. Device-dependent bitmaps keep
// only the picture; a DIB section also has pixel memory in its own format
// (1 to 32 bits per pixel, rows bottom-up unless the height is negative) that
// the caller writes directly. The picture follows that memory whenever the
// bitmap is drawn or drawn on; after drawing on it, call GdiFlush (or
// deselect it) before reading the memory again.

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/gfx/CGdiObject.h"
#include "platform/gfx/CSurface.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    ~CBitmap() override;

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP bitmap);
    int GetObjectType() const override { return OBJ_BITMAP; }
    // BITMAP, or DIBSECTION for a DIB section when the buffer is large enough.
    int GetObject(int size, void* buffer) const override;
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }

    // bits: rows top-down, each padded to 2 bytes; depth 1 (set bits white) or 24/32 (BGR(A)).
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bitmap);
    // A colour bitmap, cleared to transparent black.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // Shares the surface's pixels (alpha included) instead of copying them.
    BOOL CreateFromSurface(const CSurface& surface);
    BOOL CreateDIBSection(const BITMAPINFO* info, UINT usage, void** bits);

    // 32-bit BGRA rows top-down (premultiplied), width * 4 bytes each.
    DWORD GetBitmapBits(DWORD count, void* bits) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);
    CSize GetBitmapDimension() const;

    int Width() const { return m_surface.Width(); }
    int Height() const { return m_surface.Height(); }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    bool IsDibSection() const { return m_dib; }

    // The picture, brought up to date with a DIB section's memory.
    const CSurface& Surface() const;
    // The drawing code calls these around drawing on the bitmap.
    void BeginDrawing();
    void EndDrawing();
    // Writes a DIB section's picture back into its memory if it was drawn on.
    void Flush();

protected:
    void ReleaseResources() override;

private:
    void SyncFromBits() const;
    void SyncToBits();
    int DibStride() const;

    mutable CSurface m_surface;
    int m_bitsPerPixel = 32;
    bool m_dib = false;
    bool m_surfaceAhead = false;
    BITMAPINFOHEADER m_header;
    std::vector<RGBQUAD> m_palette;
    std::vector<uint8_t> m_bits;
};

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Makes every DIB section's memory current after drawing on it.
BOOL GdiFlush();
