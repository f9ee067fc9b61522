#pragma once
// An in-memory device-independent bitmap: one block holding the header, the
// palette and the pixel rows (bottom row first), drawn through a DIB section
// made on first use. Used for generated textures (shades).

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gfx/CBackBuffer.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/gfx/ScopedGdiObject.h"

class CCeXDib {
public:
    CCeXDib();
    virtual ~CCeXDib();
    CCeXDib(const CCeXDib&) = delete;
    CCeXDib& operator=(const CCeXDib&) = delete;

    // Releases any previous picture and makes a W x H one of the depth
    // (palette of 2, 16 or 256 entries for 1, 4 or 8 bits, none otherwise),
    // cleared to 0. False, with nothing held, for a size below 1 or too large.
    bool Create(int width, int height, WORD bitsPerPixel);
    // Frees the drawing objects and the block; the header is zeroed.
    void Release();
    // Copies the pixels into the DIB section and that onto dc at (x, y).
    void Draw(HDC dc, int x, int y);

    // Ignored without a palette or for an index not below its size.
    void SetPaletteIndex(BYTE index, BYTE r, BYTE g, BYTE b);
    // Every entry moves toward color by percent (capped at 100).
    void BlendPalette(COLORREF color, long percent);
    // Fills every pixel byte.
    void Clear(BYTE value = 0);
    // y counts from the top; ignored outside the picture. 8-bit pictures only.
    void SetPixelIndex(long x, long y, BYTE index);
    // 0 outside the picture or for other depths.
    BYTE GetPixelIndex(long x, long y) const;
    // The palette entry as a colour value; 0 for an index outside the palette.
    COLORREF GetPaletteColor(BYTE index) const;

    bool IsValid() const { return m_block != nullptr; }
    long GetWidth() const { return m_header.biWidth; }
    long GetHeight() const { return m_header.biHeight; }
    WORD GetBitCount() const { return m_header.biBitCount; }
    DWORD GetLineWidth() const { return m_lineWidth; }
    DWORD GetPaletteSize() const { return m_paletteSize; }
    DWORD GetImageSize() const { return m_imageSize; }
    // Pixel rows, bottom row first, GetLineWidth() bytes each; null when empty.
    BYTE* GetBits();
    const BYTE* GetBits() const;

private:
    RGBQUAD* Palette() const;

    std::unique_ptr<BYTE[]> m_block;  // header, palette, pixels
    BITMAPINFOHEADER m_header;
    DWORD m_imageSize = 0;
    DWORD m_lineWidth = 0;
    DWORD m_paletteSize = 0;
    ScopedGdiObject<HBITMAP> m_dibSection;
    CBackBuffer m_section;  // draws from m_dibSection, so it goes first
    void* m_dibBits = nullptr;
    std::vector<RGBQUAD> m_sectionPalette;  // the colour table the section was made with
};
