#pragma once
// The platform picture loader: decodes picture data into a reference-counted
// IPicture holding a bitmap. It accepts every format the image class decodes.

#include <cstddef>

#include "window/IPicture.h"

class CZyPicture : public IPicture {
public:
    // Decodes data (BMP, GIF, JPEG, PNG, ICO, ...) into a new picture with one
    // reference. E_INVALIDARG for null arguments, E_FAIL for data that does
    // not decode; out is only written on success.
    static HRESULT LoadFromMemory(const BYTE* data, size_t size, IPicture** out);
    // A picture around a bitmap; with own set, releasing the picture deletes it.
    static HRESULT CreateFromBitmap(HBITMAP bitmap, bool own, IPicture** out);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT get_Handle(HBITMAP* handle) override;
    HRESULT get_Type(short* type) override;
    HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override;
    HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override;
    HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                   OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT bounds) override;

    // Pixels to hundredths of a millimetre at 96 pixels per inch, and back.
    static LONG PixelsToHimetric(LONG pixels);
    static LONG HimetricToPixels(LONG himetric);

private:
    CZyPicture(HBITMAP bitmap, bool own, int width, int height);
    ~CZyPicture() override;

    ULONG m_refs = 1;
    HBITMAP m_bitmap;
    bool m_own;
    int m_width;
    int m_height;
};
