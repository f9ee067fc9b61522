#pragma once
// An ARGB32 picture in memory: 32-bit pixels, premultiplied alpha, the native
// byte order of 0xAARRGGBB, rows Stride() bytes apart. Copies share the
// pixels (like a reference); Clone() makes an independent picture.

#include <cstdint>

#include "platform/core/WinTypes.h"

typedef struct _cairo_surface cairo_surface_t;

class CSurface {
public:
    // The widest and tallest picture there is (cairo paints no larger).
    static constexpr int kMaxSide = 32767;

    CSurface() = default;
    // A picture of width x height, cleared to transparent black.
    CSurface(int width, int height);
    ~CSurface();
    CSurface(const CSurface& other);
    CSurface& operator=(const CSurface& other);
    CSurface(CSurface&& other) noexcept;
    CSurface& operator=(CSurface&& other) noexcept;

    // Replaces the picture; false (and an empty picture) for a size below 1 or too large.
    bool Create(int width, int height);
    void Reset();
    CSurface Clone() const;

    bool IsValid() const { return m_surface != nullptr; }
    int Width() const;
    int Height() const;
    int Stride() const;

    // Direct pixel access. Call MarkDirty after writing through these.
    uint32_t* Row(int y);
    const uint32_t* Row(int y) const;
    void MarkDirty();

    // Straight (not premultiplied) 0xAARRGGBB of a pixel; 0 outside the picture.
    uint32_t PixelARGB(int x, int y) const;
    // The colour of a pixel as a COLORREF (alpha dropped); CLR_INVALID outside.
    COLORREF PixelColor(int x, int y) const;
    void SetPixelARGB(int x, int y, uint32_t argb);
    void Fill(uint32_t argb);
    // Every pixel transparent black.
    void Clear();

    bool SavePng(const char* path) const;
    bool LoadPng(const char* path);

    // The underlying cairo surface, for the drawing code.
    cairo_surface_t* CairoSurface() const { return m_surface; }
    // Takes over one reference to an image surface.
    static CSurface Adopt(cairo_surface_t* surface);

private:
    cairo_surface_t* m_surface = nullptr;
};

// Conversions between straight ARGB and the premultiplied form stored.
uint32_t PremultiplyARGB(uint32_t argb);
uint32_t UnpremultiplyARGB(uint32_t pixel);
