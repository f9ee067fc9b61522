/*
 * Builds a picture in one zeroed heap block and copies it to a device context on request. Create
 * sizes the block, the palette and pixel methods write straight into it, and Draw mirrors it into
 * a DIB section that Windows can blit from. The section is a cache: the pixels are copied on each
 * draw, while a changed palette causes the section to be made again. Until Create succeeds the
 * accessors find no block, and they do nothing or return zero or null.
 */
#include "window/CCeXDib.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"

namespace {

// Keeps the block within what a picture may reasonably take.
constexpr size_t kMaxImageBytes = size_t(1) << 30;

void ZeroHeader(BITMAPINFOHEADER& h)
{
    h = BITMAPINFOHEADER{};
    h.biSize = 0;
    h.biPlanes = 0;
}

}  // namespace

CCeXDib::CCeXDib() { ZeroHeader(m_header); }

CCeXDib::~CCeXDib() { Release(); }

bool CCeXDib::Create(int width, int height, WORD bitsPerPixel)
{
    Release();
    if (width < 1 || height < 1 || bitsPerPixel < 1 || bitsPerPixel > 32)
        return false;
    // Rows are padded to a multiple of 4 bytes, as DIBs require. Five pixels of 8 bits give (40 +
    // 31) / 32 = 2 units, so 8 bytes.
    const size_t lineWidth = ((static_cast<size_t>(bitsPerPixel) * width + 31) / 32) * 4;
    // Dividing the limit avoids a product that could overflow. With rows of 80000 bytes, at most
    // 13421 of them pass. The limit also lets the size fit the DWORD it is stored in.
    if (lineWidth > kMaxImageBytes / static_cast<size_t>(height))
        return false;
    const size_t imageSize = lineWidth * height;
    DWORD paletteSize = 0;
    switch (bitsPerPixel) {
    case 1: paletteSize = 2; break;
    case 4: paletteSize = 16; break;
    case 8: paletteSize = 256; break;
    default: break;
    }
    const size_t total = sizeof(BITMAPINFOHEADER) + paletteSize * sizeof(RGBQUAD) + imageSize;
    // The trailing parentheses zero the block, and nothrow turns a failed allocation into the null
    // tested next.
    m_block.reset(new (std::nothrow) BYTE[total]());
    if (!m_block)
        return false;

    m_header = BITMAPINFOHEADER{};
    m_header.biSize = 40;
    m_header.biWidth = width;
    // Positive: row 0 of the pixel data is the bottom row.
    m_header.biHeight = height;
    m_header.biPlanes = 1;
    m_header.biBitCount = bitsPerPixel;
    m_header.biCompression = 0;
    // The block must begin with the header because Draw hands it to CreateDIBSection as a
    // BITMAPINFO. The getters read the copy in m_header.
    std::memcpy(m_block.get(), &m_header, sizeof(m_header));
    m_imageSize = static_cast<DWORD>(imageSize);
    m_lineWidth = static_cast<DWORD>(lineWidth);
    m_paletteSize = paletteSize;
    return true;
}

void CCeXDib::Release()
{
    // The back buffer has the section's bitmap selected, so it must let go before the bitmap is
    // deleted.
    m_section.Release();
    m_dibSection.reset();
    m_dibBits = nullptr;
    m_sectionPalette.clear();
    m_block.reset();
    ZeroHeader(m_header);
    m_imageSize = 0;
    m_lineWidth = 0;
    m_paletteSize = 0;
}

RGBQUAD* CCeXDib::Palette() const
{
    if (!m_block || !m_paletteSize)
        return nullptr;
    return reinterpret_cast<RGBQUAD*>(m_block.get() + sizeof(BITMAPINFOHEADER));
}

BYTE* CCeXDib::GetBits()
{
    if (!m_block)
        return nullptr;
    return m_block.get() + sizeof(BITMAPINFOHEADER) + m_paletteSize * sizeof(RGBQUAD);
}

const BYTE* CCeXDib::GetBits() const { return const_cast<CCeXDib*>(this)->GetBits(); }

void CCeXDib::SetPaletteIndex(BYTE index, BYTE r, BYTE g, BYTE b)
{
    RGBQUAD* palette = Palette();
    if (!palette || index >= m_paletteSize)
        return;
    palette[index].rgbRed = r;
    palette[index].rgbGreen = g;
    palette[index].rgbBlue = b;
    palette[index].rgbReserved = 0;
}

void CCeXDib::BlendPalette(COLORREF color, long percent)
{
    RGBQUAD* palette = Palette();
    if (!palette)
        return;
    percent = std::clamp(percent, 0L, 100L);
    const long keep = 100 - percent;
    auto mix = [&](BYTE entry, BYTE target) {
        // At 25 percent an entry of 200 moves toward 100 as (200 * 75 + 100 * 25) / 100 = 175.
        // Fractions are cut off.
        return static_cast<BYTE>((entry * keep + target * percent) / 100);
    };
    for (DWORD i = 0; i < m_paletteSize; ++i) {
        palette[i].rgbRed = mix(palette[i].rgbRed, GetRValue(color));
        palette[i].rgbGreen = mix(palette[i].rgbGreen, GetGValue(color));
        palette[i].rgbBlue = mix(palette[i].rgbBlue, GetBValue(color));
    }
}

void CCeXDib::Clear(BYTE value)
{
    if (BYTE* bits = GetBits())
        std::memset(bits, value, m_imageSize);
}

void CCeXDib::SetPixelIndex(long x, long y, BYTE index)
{
    BYTE* bits = GetBits();
    if (!bits || m_header.biBitCount != 8 || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return;
    // Rows are stored bottom up, so in a picture 10 high y = 0 lands in stored row 9.
    bits[static_cast<size_t>(GetHeight() - 1 - y) * m_lineWidth + x] = index;
}

BYTE CCeXDib::GetPixelIndex(long x, long y) const
{
    const BYTE* bits = GetBits();
    if (!bits || m_header.biBitCount != 8 || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return 0;
    return bits[static_cast<size_t>(GetHeight() - 1 - y) * m_lineWidth + x];
}

COLORREF CCeXDib::GetPaletteColor(BYTE index) const
{
    const RGBQUAD* palette = Palette();
    if (!palette || index >= m_paletteSize)
        return 0;
    return RGB(palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue);
}

void CCeXDib::Draw(HDC dc, int x, int y)
{
    if (!m_block || !dc)
        return;
    const size_t paletteBytes = m_paletteSize * sizeof(RGBQUAD);
    // A section takes its colour table when it is made: make it again after the palette changed.
    if (m_dibSection && paletteBytes && std::memcmp(m_sectionPalette.data(), Palette(), paletteBytes) != 0) {
        m_section.Release();
        m_dibSection.reset();
        m_dibBits = nullptr;
    }
    if (!m_dibSection) {
        auto* info = reinterpret_cast<const BITMAPINFO*>(m_block.get());
        // The section owns the memory m_dibBits points to, so the pointer is cleared wherever the
        // section is dropped.
        m_dibSection.reset(::CreateDIBSection(dc, info, DIB_RGB_COLORS, &m_dibBits, nullptr, 0));
        if (!m_dibSection || !m_section.Select(CDC::FromHandle(dc), CBitmap::FromHandle(m_dibSection))) {
            m_dibSection.reset();
            m_dibBits = nullptr;
            return;
        }
        // Without a palette this is a null pointer plus 0, an empty range, and the comparison
        // above is skipped on later draws.
        m_sectionPalette.assign(Palette(), Palette() + m_paletteSize);
    }
    // The section's picture follows its memory when it is drawn from.
    std::memcpy(m_dibBits, GetBits(), m_imageSize);
    ::BitBlt(dc, x, y, GetWidth(), GetHeight(), m_section.Dc()->GetSafeHdc(), 0, 0, SRCCOPY);
}
