/*
 * Holds a bitmap's picture and, for a DIB section, a second copy of the pixels in the caller's
 * format, and converts between the two. m_surfaceAhead says which copy is current: while false the
 * memory leads and Surface and BeginDrawing reread it; EndDrawing sets it and notes the handle in
 * a shared set; Flush writes the picture back and clears it. GdiFlush empties that set. The
 * creators build and check a local surface before they release the old contents, so a refused call
 * leaves the bitmap as it was.
 */
#include "platform/gfx/CBitmap.h"

#include <cairo.h>

#include <climits>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/core/Geometry.h"

namespace {

// DIB sections drawn on since their memory was last brought up to date.
struct AheadSet {
    std::mutex lock;
    std::set<uintptr_t> handles;
};

// Allocated once and never deleted, so bitmaps destroyed while the program exits can still take
// the lock.
AheadSet& aheadSet()
{
    static AheadSet* s = new AheadSet;
    return *s;
}

// Adding a handle twice or erasing an absent one changes nothing. The lock is not recursive, so a
// caller must not hold it.
void NoteAhead(HGDIOBJ h, bool ahead)
{
    AheadSet& s = aheadSet();
    std::lock_guard<std::mutex> guard(s.lock);
    if (ahead)
        s.handles.insert(reinterpret_cast<uintptr_t>(h));
    else
        s.handles.erase(reinterpret_cast<uintptr_t>(h));
}

// Widens five bits to eight by repeating the top three at the bottom, so both ends are reached: 31
// gives 248 | 7 = 255, 16 gives 132, 0 stays 0.
uint32_t Channel5(uint32_t v) { return (v << 3) | (v >> 2); }

uint32_t OpaqueBgr(uint32_t b, uint32_t g, uint32_t r) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// 32-bit pixels with an alpha byte somewhere keep it; all-zero alpha bytes
// mean a picture that never had alpha, shown opaque.
uint32_t Premultiplied32(const uint8_t* p, bool useAlpha)
{
    if (!useAlpha)
        return OpaqueBgr(p[0], p[1], p[2]);
    // The colour bytes are taken as premultiplied already. Cairo's format needs each channel to be
    // at most the alpha, so a larger one is cut: alpha 128 with red 200 gives red 128.
    uint32_t a = p[3];
    auto clamp = [a](uint32_t c) { return c > a ? a : c; };
    return (a << 24) | (clamp(p[2]) << 16) | (clamp(p[1]) << 8) | clamp(p[0]);
}

}  // namespace

// Called from here because the override is out of reach once the base class's destructor runs.
CBitmap::~CBitmap() { ReleaseResources(); }

void CBitmap::ReleaseResources()
{
    // Needs the old handle and m_dib, so it comes before the fields are reset.
    if (m_hObject && m_dib)
        NoteAhead(m_hObject, false);
    m_surface.Reset();
    m_bits.clear();
    // Gives the memory up as well; the pointer CreateDIBSection handed out ends here.
    m_bits.shrink_to_fit();
    m_palette.clear();
    m_dib = false;
    m_surfaceAhead = false;
    m_bitsPerPixel = 32;
    m_header = BITMAPINFOHEADER();
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return dynamic_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)); }

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return FALSE;
    CSurface s(width, height);
    if (!s.IsValid())
        return FALSE;
    if (bits) {
        const auto* src = static_cast<const uint8_t*>(bits);
        // Rows are padded to two bytes: 3 pixels of 24 bits are 72 bits, (72 + 15) / 16 = 5 words,
        // 10 bytes.
        const int stride = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
        bool useAlpha = false;
        if (bitsPerPixel == 32) {
            // One non-zero alpha byte settles it for the whole picture; the break leaves the inner
            // loop and useAlpha ends the outer one.
            for (int y = 0; y < height && !useAlpha; ++y)
                for (int x = 0; x < width; ++x)
                    if (src[y * stride + x * 4 + 3]) {
                        useAlpha = true;
                        break;
                    }
        }
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = src + static_cast<size_t>(y) * stride;
            uint32_t* out = s.Row(y);
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 9 tests 0x40 of the row's second
                // byte.
                if (bitsPerPixel == 1)
                    out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
                else if (bitsPerPixel == 24)
                    out[x] = OpaqueBgr(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
                else
                    out[x] = Premultiplied32(row + x * 4, useAlpha);
            }
        }
        s.MarkDirty();
    } else if (bitsPerPixel == 1) {
        s.Fill(0xFF000000u);
    }
    ReleaseResources();
    m_surface = std::move(s);
    // 24-bit input is stored as 32-bit pixels, and GetObject reports it so.
    m_bitsPerPixel = bitsPerPixel == 1 ? 1 : 32;
    AttachNewHandle();
    return TRUE;
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap)
        return FALSE;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    CSurface s(width, height);
    if (!s.IsValid())
        return FALSE;
    ReleaseResources();
    m_surface = std::move(s);
    AttachNewHandle();
    return TRUE;
}

BOOL CBitmap::CreateFromSurface(const CSurface& surface)
{
    if (!surface.IsValid())
        return FALSE;
    ReleaseResources();
    m_surface = surface;
    AttachNewHandle();
    return TRUE;
}

BOOL CBitmap::CreateDIBSection(const BITMAPINFO* info, UINT usage, void** bits)
{
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS)
        return FALSE;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return FALSE;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return FALSE;
    const int width = h.biWidth;
    // INT_MIN has no positive counterpart in an int, so it becomes 0 instead of overflowing.
    const int height = h.biHeight == INT_MIN ? 0 : (h.biHeight < 0 ? -h.biHeight : h.biHeight);
    CSurface s(width, height);
    if (!s.IsValid())
        return FALSE;
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    std::vector<RGBQUAD> palette;
    if (bpp <= 8) {
        // A count of 0 means a full table, and a larger one is cut. A shorter table is padded to
        // full size, so whatever index the pixels hold is in range: 4 bits with 10 colours reads
        // 10 entries and keeps 16.
        size_t count = h.biClrUsed ? h.biClrUsed : (1u << bpp);
        if (count > (1u << bpp))
            count = 1u << bpp;
        palette.assign(info->bmiColors, info->bmiColors + count);
        palette.resize(1u << bpp);
    }
    ReleaseResources();
    m_surface = std::move(s);
    m_header = h;
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biSizeImage = static_cast<DWORD>(stride * height);
    m_palette = std::move(palette);
    m_bits.assign(stride * height, 0);
    // Set after ReleaseResources, which puts the depth back to 32.
    m_bitsPerPixel = bpp;
    m_dib = true;
    AttachNewHandle();
    // Zeroed memory is not a transparent picture: it shows palette entry 0, or opaque black above
    // 8 bits.
    SyncFromBits();
    if (bits)
        *bits = m_bits.data();
    return TRUE;
}

int CBitmap::DibStride() const { return static_cast<int>(((static_cast<size_t>(Width()) * m_bitsPerPixel + 31) / 32) * 4); }

void CBitmap::SyncFromBits() const
{
    if (!m_dib || !m_surface.IsValid())
        return;
    const int w = Width();
    const int h = Height();
    const int stride = DibStride();
    // With a positive height the last row in memory is the top one: of 10 rows, y = 0 reads row 9.
    const bool bottomUp = m_header.biHeight > 0;
    bool useAlpha = false;
    if (m_bitsPerPixel == 32)
        for (size_t i = 3; i < m_bits.size(); i += 4)
            if (m_bits[i]) {
                useAlpha = true;
                break;
            }
    auto paletteColour = [this](unsigned index) {
        const RGBQUAD& q = m_palette[index];
        return OpaqueBgr(q.rgbBlue, q.rgbGreen, q.rgbRed);
    };
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = m_bits.data() + static_cast<size_t>(bottomUp ? h - 1 - y : y) * stride;
        uint32_t* out = const_cast<CSurface&>(m_surface).Row(y);
        for (int x = 0; x < w; ++x) {
            switch (m_bitsPerPixel) {
            case 32: out[x] = Premultiplied32(row + x * 4, useAlpha); break;
            case 24: out[x] = OpaqueBgr(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]); break;
            case 16: {
                // Five bits a channel, red highest: 0x7C00 comes out as pure red.
                uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
                out[x] = OpaqueBgr(Channel5(v & 31), Channel5((v >> 5) & 31), Channel5((v >> 10) & 31));
                break;
            }
            case 8: out[x] = paletteColour(row[x]); break;
            case 4: out[x] = paletteColour((row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F); break;
            case 1: out[x] = paletteColour((row[x / 8] >> (7 - x % 8)) & 1); break;
            }
        }
    }
    const_cast<CSurface&>(m_surface).MarkDirty();
}

void CBitmap::SyncToBits()
{
    if (!m_dib || !m_surface.IsValid())
        return;
    const int w = Width();
    const int h = Height();
    const int stride = DibStride();
    const bool bottomUp = m_header.biHeight > 0;
    // Least squared distance in red, green and blue; on a tie the lower index stays, as only a
    // smaller distance replaces it.
    auto nearest = [this](uint32_t argb) {
        int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        unsigned best = 0;
        long bestDistance = LONG_MAX;
        for (unsigned i = 0; i < m_palette.size(); ++i) {
            const RGBQUAD& q = m_palette[i];
            long d = (q.rgbRed - r) * (q.rgbRed - r) + (q.rgbGreen - g) * (q.rgbGreen - g)
                + (q.rgbBlue - b) * (q.rgbBlue - b);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    for (int y = 0; y < h; ++y) {
        uint8_t* row = m_bits.data() + static_cast<size_t>(bottomUp ? h - 1 - y : y) * stride;
        const uint32_t* in = m_surface.Row(y);
        uint32_t last = 0;
        // Runs of equal pixels search the palette once. The cache starts with the answer for pixel
        // 0, the value last starts with, so a row that begins with 0 gets the right index.
        unsigned lastIndex = m_palette.empty() ? 0 : nearest(0);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = in[x];
            const uint32_t straight = UnpremultiplyARGB(p);
            switch (m_bitsPerPixel) {
            // Only this depth has room for alpha and takes the premultiplied pixel as it is; the
            // others store the colour with the alpha divided out.
            case 32:
                row[x * 4] = p & 0xFF;
                row[x * 4 + 1] = (p >> 8) & 0xFF;
                row[x * 4 + 2] = (p >> 16) & 0xFF;
                row[x * 4 + 3] = p >> 24;
                break;
            case 24:
                row[x * 3] = straight & 0xFF;
                row[x * 3 + 1] = (straight >> 8) & 0xFF;
                row[x * 3 + 2] = (straight >> 16) & 0xFF;
                break;
            case 16: {
                uint32_t v = ((straight >> 19) & 31) << 10 | ((straight >> 11) & 31) << 5 | ((straight >> 3) & 31);
                row[x * 2] = v & 0xFF;
                row[x * 2 + 1] = v >> 8;
                break;
            }
            default: {
                if (p != last) {
                    last = p;
                    lastIndex = nearest(straight);
                }
                if (m_bitsPerPixel == 8) {
                    row[x] = static_cast<uint8_t>(lastIndex);
                } else if (m_bitsPerPixel == 4) {
                    int shift = (x % 2) ? 0 : 4;
                    // Replaces this pixel's four bits and keeps its neighbour's in the same byte.
                    row[x / 2] = static_cast<uint8_t>((row[x / 2] & ~(0x0F << shift)) | (lastIndex << shift));
                } else {
                    int bit = 7 - x % 8;
                    row[x / 8] = static_cast<uint8_t>((row[x / 8] & ~(1 << bit)) | (lastIndex << bit));
                }
            }
            }
        }
    }
}

const CSurface& CBitmap::Surface() const
{
    // The caller may write the memory at any time without a call, so it is reread each time. While
    // the picture is ahead this must not happen: it would wipe out drawing that the memory does
    // not have yet.
    if (m_dib && !m_surfaceAhead)
        SyncFromBits();
    return m_surface;
}

void CBitmap::BeginDrawing()
{
    if (m_dib && !m_surfaceAhead)
        SyncFromBits();
}

void CBitmap::EndDrawing()
{
    if (m_dib && !m_surfaceAhead) {
        m_surfaceAhead = true;
        NoteAhead(m_hObject, true);
    }
}

void CBitmap::Flush()
{
    if (m_dib && m_surfaceAhead) {
        // Inside GdiFlush the handle has already left the set, and the erase below then does
        // nothing.
        SyncToBits();
        m_surfaceAhead = false;
        NoteAhead(m_hObject, false);
    }
}

int CBitmap::GetObject(int size, void* buffer) const
{
    if (!m_hObject)
        return 0;
    // A null buffer asks for the size needed; a section whose given size is below DIBSECTION gets
    // a plain BITMAP.
    const bool wantsSection = m_dib && size >= static_cast<int>(sizeof(DIBSECTION));
    const int needed = wantsSection ? sizeof(DIBSECTION) : sizeof(BITMAP);
    if (!buffer)
        return needed;
    if (size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    BITMAP bm;
    bm.bmWidth = Width();
    bm.bmHeight = Height();
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(m_bitsPerPixel);
    bm.bmWidthBytes = m_dib ? DibStride() : ((Width() * m_bitsPerPixel + 15) / 16) * 2;
    bm.bmBits = m_dib ? const_cast<uint8_t*>(m_bits.data()) : nullptr;
    if (wantsSection) {
        DIBSECTION ds;
        ds.dsBm = bm;
        ds.dsBmih = m_header;
        std::memcpy(buffer, &ds, sizeof ds);
    } else {
        std::memcpy(buffer, &bm, sizeof bm);
    }
    return needed;
}

DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const
{
    const CSurface& s = Surface();
    if (!s.IsValid() || !bits)
        return 0;
    const size_t rowBytes = static_cast<size_t>(s.Width()) * 4;
    size_t done = 0;
    for (int y = 0; y < s.Height() && done < count; ++y) {
        // The last row may be cut: with 8-byte rows and count 10, 8 bytes and then 2 are copied.
        size_t n = std::min<size_t>(rowBytes, count - done);
        std::memcpy(static_cast<uint8_t*>(bits) + done, s.Row(y), n);
        done += n;
    }
    return static_cast<DWORD>(done);
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits)
{
    if (!m_surface.IsValid() || !bits)
        return 0;
    // Brings the picture up to date first, so rows that count does not reach keep what the memory
    // holds.
    BeginDrawing();
    const size_t rowBytes = static_cast<size_t>(Width()) * 4;
    size_t done = 0;
    for (int y = 0; y < Height() && done < count; ++y) {
        size_t n = std::min<size_t>(rowBytes, count - done);
        std::memcpy(m_surface.Row(y), static_cast<const uint8_t*>(bits) + done, n);
        done += n;
    }
    m_surface.MarkDirty();
    EndDrawing();
    return static_cast<DWORD>(done);
}

CSize CBitmap::GetBitmapDimension() const { return CSize(Width(), Height()); }

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    auto* b = new CBitmap;
    b->CreateBitmap(width, height, planes, bitsPerPixel, bits);
    b = AdoptByHandle(b);
    return b ? static_cast<HBITMAP>(*b) : nullptr;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap)
{
    return bitmap ? CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel,
                                 bitmap->bmBits)
                  : nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    auto* b = new CBitmap;
    b->CreateCompatibleBitmap(nullptr, width, height);
    b = AdoptByHandle(b);
    return b ? static_cast<HBITMAP>(*b) : nullptr;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    auto* b = new CBitmap;
    b->CreateDIBSection(info, usage, bits);
    b = AdoptByHandle(b);
    return b ? static_cast<HBITMAP>(*b) : nullptr;
}

BOOL GdiFlush()
{
    std::set<uintptr_t> handles;
    {
        // The set is taken over under the lock and flushed after it is released, because Flush
        // calls NoteAhead, which takes the same lock.
        AheadSet& s = aheadSet();
        std::lock_guard<std::mutex> guard(s.lock);
        handles.swap(s.handles);
    }
    for (uintptr_t h : handles)
        if (CBitmap* b = CBitmap::FromHandle(reinterpret_cast<HBITMAP>(h)))
            b->Flush();
    return TRUE;
}
