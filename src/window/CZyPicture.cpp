/*
 * Wraps a GDI bitmap in a reference-counted picture that reports its size in himetric units and
 * draws itself. LoadFromMemory decodes the data and passes the bitmap to CreateFromBitmap, which
 * measures it and constructs the picture. The caller starts with the one reference, and the last
 * Release deletes the picture together with a bitmap it owns.
 */
#include "window/CZyPicture.h"

#include <new>

#include "platform/gfx/CBackBuffer.h"
#include "platform/gfx/ScopedGdiObject.h"
#include "window/CxImage.h"

namespace {
constexpr LONG kPixelsPerInch = 96;
constexpr LONG kHimetricPerInch = 2540;
}  // namespace

LONG CZyPicture::PixelsToHimetric(LONG pixels)
{
    // Adding half the divisor rounds a non-negative value to the nearest unit: 100 pixels give
    // 254048 / 96 = 2646, which HimetricToPixels turns back into 100. The product is 64-bit so
    // that large sizes do not overflow.
    return static_cast<LONG>((static_cast<long long>(pixels) * kHimetricPerInch + kPixelsPerInch / 2) /
                             kPixelsPerInch);
}

LONG CZyPicture::HimetricToPixels(LONG himetric)
{
    return static_cast<LONG>((static_cast<long long>(himetric) * kPixelsPerInch + kHimetricPerInch / 2) /
                             kHimetricPerInch);
}

HRESULT CZyPicture::LoadFromMemory(const BYTE* data, size_t size, IPicture** out)
{
    if (!data || !out)
        return E_INVALIDARG;
    CxImage image;
    if (!image.Decode(data, size, CXIMAGE_FORMAT_UNKNOWN))
        return E_FAIL;
    ScopedGdiObject<HBITMAP> bitmap(image.MakeBitmap(nullptr));
    if (!bitmap)
        return E_FAIL;
    HRESULT hr = CreateFromBitmap(bitmap, true, out);
    // The picture owns the bitmap only once it exists; after a failure the scoped object still
    // deletes it.
    if (SUCCEEDED(hr))
        bitmap.release();
    return hr;
}

HRESULT CZyPicture::CreateFromBitmap(HBITMAP bitmap, bool own, IPicture** out)
{
    if (!out)
        return E_INVALIDARG;
    BITMAP info;
    if (!bitmap || ::GetObject(bitmap, sizeof(info), &info) == 0)
        return E_INVALIDARG;
    auto* picture = new (std::nothrow) CZyPicture(bitmap, own, info.bmWidth, info.bmHeight);
    if (!picture)
        return E_FAIL;
    *out = picture;
    return S_OK;
}

CZyPicture::CZyPicture(HBITMAP bitmap, bool own, int width, int height)
    : m_bitmap(bitmap), m_own(own), m_width(width), m_height(height)
{
}

CZyPicture::~CZyPicture()
{
    if (m_own && m_bitmap)
        ::DeleteObject(m_bitmap);
}

ULONG CZyPicture::AddRef() { return ++m_refs; }

ULONG CZyPicture::Release()
{
    // The count is copied because m_refs is gone after the delete.
    ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CZyPicture::get_Handle(HBITMAP* handle)
{
    // The handle stays the picture's and no reference is added, so an owned bitmap is valid only
    // while the picture lives.
    if (!handle)
        return E_POINTER;
    *handle = m_bitmap;
    return S_OK;
}

HRESULT CZyPicture::get_Type(short* type)
{
    if (!type)
        return E_POINTER;
    *type = PICTYPE_BITMAP;
    return S_OK;
}

HRESULT CZyPicture::get_Width(OLE_XSIZE_HIMETRIC* width)
{
    if (!width)
        return E_POINTER;
    *width = PixelsToHimetric(m_width);
    return S_OK;
}

HRESULT CZyPicture::get_Height(OLE_YSIZE_HIMETRIC* height)
{
    if (!height)
        return E_POINTER;
    *height = PixelsToHimetric(m_height);
    return S_OK;
}

HRESULT CZyPicture::Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                           OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT)
{
    if (!dc)
        return E_INVALIDARG;
    CBackBuffer source(CDC::FromHandle(dc), CBitmap::FromHandle(m_bitmap));
    if (!source)
        return E_FAIL;
    // Source rows count up from the picture's bottom edge.
    const int left = HimetricToPixels(xSrc);
    const int width = HimetricToPixels(cxSrc);
    const int fromBottom = HimetricToPixels(ySrc);
    const int height = HimetricToPixels(cySrc);
    // Converts a distance from the bottom into a row from the top: in a picture 100 pixels high,
    // ySrc 2540 is 96 pixels up, so row 4.
    const int top = m_height - fromBottom;
    ::StretchBlt(dc, x, y, cx, cy, source.Dc()->GetSafeHdc(), left, top, width, -height, SRCCOPY);
    return S_OK;
}
