#pragma once
// A decoded picture, as windows and controls hold their skin images.
//
// Pixels are kept as rows of premultiplied 32-bit ARGB values (alpha in the
// top byte, native byte order), top row first, which is what the drawing layer
// paints from without conversion. Every coordinate counts from the top-left
// corner. An image that failed to load holds no pixels and draws nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gfx/GdiDefs.h"

class CxFile;
struct CxGifData;

// Format codes passed to Load and Decode (0 finds the format from the data).
enum ENUM_CXIMAGE_FORMATS {
    CXIMAGE_FORMAT_UNKNOWN = 0,
    CXIMAGE_FORMAT_BMP = 1,
    CXIMAGE_FORMAT_GIF = 2,
    CXIMAGE_FORMAT_JPG = 3,
    CXIMAGE_FORMAT_PNG = 4,
    CXIMAGE_FORMAT_ICO = 5,
    CXIMAGE_FORMAT_TIF = 6,
    CXIMAGE_FORMAT_TGA = 7,
    CXIMAGE_FORMAT_PCX = 8,
    CXIMAGE_FORMAT_WBMP = 9,
    CXIMAGE_FORMAT_WMF = 10,
    CXIMAGE_FORMAT_JP2 = 11,
    CXIMAGE_FORMAT_JPC = 12,
    CXIMAGE_FORMAT_PGX = 13,
    CXIMAGE_FORMAT_PNM = 14,
    CXIMAGE_FORMAT_RAS = 15,
};

// One frame of an animated picture, as stored in the file.
struct CxImageFrameInfo {
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    long delay = 0;     // hundredths of a second
    int disposal = 0;   // 0 none, 1 keep, 2 clear to background, 3 restore previous
};

class CxImage {
public:
    explicit CxImage(DWORD imagetype = 0);
    CxImage(const CxImage& other);
    CxImage& operator=(const CxImage& other);
    CxImage(CxImage&& other) noexcept;
    CxImage& operator=(CxImage&& other) noexcept;
    ~CxImage();

    // Replaces the image with the picture in a file (a path may use '\' or '/').
    // A missing, unreadable, truncated or undecodable file, or a format with no
    // decoder here (PCX, WBMP, WMF/EMF, JPEG 2000, PGX, Sun raster), leaves the
    // image invalid and returns false.
    bool Load(const char* filename, DWORD imagetype = CXIMAGE_FORMAT_UNKNOWN);
    // Load for a thumbnail of maxWidth x maxHeight: a larger picture comes
    // shrunk to the size Thumbnail would shrink it to, by decoders that can
    // (JPEG) at that scale without holding the whole picture; the others
    // shrink it after decoding, except GIF, which stays whole (Thumbnail then
    // shrinks it).
    bool LoadFitting(const char* filename, DWORD imagetype, long maxWidth, long maxHeight);
    // The same from the rest of a stream, or from bytes in memory.
    bool Decode(CxFile* hFile, DWORD imagetype);
    bool Decode(const BYTE* buffer, size_t size, DWORD imagetype);
    // Frees the pixels; the image becomes invalid.
    bool Destroy();

    // Picture files larger than this are not read.
    static constexpr size_t kMaxFileBytes = size_t(1) << 29;

    bool IsValid() const { return !m_pixels.empty(); }
    DWORD GetWidth() const { return static_cast<DWORD>(m_width); }
    DWORD GetHeight() const { return static_cast<DWORD>(m_height); }
    // Format code of the decoded data (the one asked for before a load).
    DWORD GetType() const { return m_type; }

    // Paints the image stretched onto (x, y, cx, cy), blending by its alpha;
    // cx or cy below 0 take the image's own size. A non-null clip rectangle
    // limits the painted area. Without smoothing the nearest pixel is used.
    // Returns 1 when something was painted, 0 otherwise.
    long Draw(HDC hdc, long x = 0, long y = 0, long cx = -1, long cy = -1, RECT* pClipRect = nullptr,
              bool bSmooth = false);
    long Draw(HDC hdc, const RECT& rect, RECT* pClipRect = nullptr, bool bSmooth = false);
    // Repeats the image over the rectangle from its top-left corner, blending
    // by alpha; the last row and column are clipped.
    long Tile(HDC hdc, RECT* rc);
    // Copies the image stretched onto the target, ignoring its alpha (every
    // painted pixel becomes opaque). Only SRCCOPY (0xCC0020) is supported.
    long Stretch(HDC hdc, long xoffset, long yoffset, long xsize, long ysize, DWORD dwRop = 0x00CC0020);
    long Stretch(HDC hdc, const RECT& rect, DWORD dwRop = 0x00CC0020);

    // Keeps the part (left, top)-(right, bottom), right and bottom excluded and
    // clamped to the image, in iDst, or in this image when iDst is null.
    // Returns false (destination untouched) when the part is empty.
    bool Crop(long left, long top, long right, long bottom, CxImage* iDst = nullptr);
    bool Crop(const RECT& rect, CxImage* iDst = nullptr);
    // Makes a picture of exactly newx x newy: the image shrunk to fit (never
    // enlarged), keeping its proportions, centred on an opaque canvas of
    // canvascolor (its rgbReserved is ignored); into iDst, or in place.
    bool Thumbnail(long newx, long newy, RGBQUAD canvascolor, CxImage* iDst = nullptr);

    // A new platform bitmap with the image's pixels; the caller owns it
    // (DeleteObject). Null for an invalid image. The device context is unused.
    HBITMAP MakeBitmap(HDC hdc = nullptr);
    // Replaces the image with a copy of a platform bitmap's pixels.
    bool CreateFromHBITMAP(HBITMAP hbmp, HPALETTE hpal = nullptr);

    // Colour of the pixel at (x, y) with its alpha in rgbReserved (0 when
    // bGetAlpha is false); all zero outside the image. The colour of a fully
    // transparent pixel reads as black.
    RGBQUAD GetPixelColor(long x, long y, bool bGetAlpha = true) const;

    // Frames of an animated GIF (1 for any other valid picture, 0 when
    // invalid). The image itself shows frame 0 on the logical screen.
    long GetNumFrames() const;
    // The picture of one frame alone, at its own size (transparent where the
    // frame is), with its place, delay and disposal; frame 0 of a still picture
    // is the whole picture.
    bool GetFrame(long index, CxImage* dst, CxImageFrameInfo* info = nullptr) const;

    // One frame of an animated GIF as the file stores it: palette indices
    // (info.width per row, top row first) and the premultiplied palette they
    // index, transparent entries clear. The pointers stay valid while an image
    // holds this picture (copies share it).
    struct IndexedFrame {
        const uint8_t* indices = nullptr;
        const uint32_t* palette = nullptr;
        CxImageFrameInfo info;
    };
    // False for an index out of range and for pictures that are not animated GIFs.
    bool GetIndexedFrame(long index, IndexedFrame& out) const;

    // Premultiplied ARGB pixels, GetWidth() per row, top row first; null when
    // invalid.
    const uint32_t* GetBits() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }

    static RGBQUAD RGBtoRGBQUAD(COLORREF cr);
    static COLORREF RGBQUADtoRGB(RGBQUAD c);

private:
    bool DecodeFitting(const BYTE* buffer, size_t size, DWORD imagetype, SIZE fit);
    void Assign(long width, long height, std::vector<uint32_t>&& pixels);

    DWORD m_type = CXIMAGE_FORMAT_UNKNOWN;
    long m_width = 0;
    long m_height = 0;
    std::vector<uint32_t> m_pixels;
    // Frames of an animated GIF, shared between copies (never changed after decoding).
    std::shared_ptr<const CxGifData> m_gif;
};
