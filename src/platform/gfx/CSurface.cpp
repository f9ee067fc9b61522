#include "platform/gfx/CSurface.h"

#include <cairo.h>

#include <cstring>
#include <utility>

#include "platform/gfx/CairoPtr.h"
#include "platform/gfx/GdiDefs.h"

uint32_t PremultiplyARGB(uint32_t argb)
{
    uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    if (a == 0)
        return 0;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

uint32_t UnpremultiplyARGB(uint32_t pixel)
{
    uint32_t a = pixel >> 24;
    if (a == 255)
        return pixel;
    if (a == 0)
        return 0;
    auto div = [a](uint32_t c) {
        uint32_t v = (c * 255 + a / 2) / a;
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (div((pixel >> 16) & 0xFF) << 16) | (div((pixel >> 8) & 0xFF) << 8) | div(pixel & 0xFF);
}

CSurface::CSurface(int width, int height) { Create(width, height); }

CSurface::~CSurface() { Reset(); }

CSurface::CSurface(const CSurface& other) : m_surface(other.m_surface)
{
    if (m_surface)
        cairo_surface_reference(m_surface);
}

CSurface& CSurface::operator=(const CSurface& other)
{
    if (this != &other) {
        if (other.m_surface)
            cairo_surface_reference(other.m_surface);
        Reset();
        m_surface = other.m_surface;
    }
    return *this;
}

CSurface::CSurface(CSurface&& other) noexcept : m_surface(other.m_surface) { other.m_surface = nullptr; }

CSurface& CSurface::operator=(CSurface&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_surface = other.m_surface;
        other.m_surface = nullptr;
    }
    return *this;
}

bool CSurface::Create(int width, int height)
{
    Reset();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    CairoPtr<cairo_surface_t> s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    m_surface = s.release();
    return true;
}

void CSurface::Reset()
{
    if (m_surface) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
}

CSurface CSurface::Clone() const
{
    CSurface copy;
    if (!m_surface || !copy.Create(Width(), Height()))
        return copy;
    cairo_surface_flush(m_surface);
    for (int y = 0; y < Height(); ++y)
        std::memcpy(copy.Row(y), Row(y), static_cast<size_t>(Width()) * 4);
    copy.MarkDirty();
    return copy;
}

int CSurface::Width() const { return m_surface ? cairo_image_surface_get_width(m_surface) : 0; }
int CSurface::Height() const { return m_surface ? cairo_image_surface_get_height(m_surface) : 0; }
int CSurface::Stride() const { return m_surface ? cairo_image_surface_get_stride(m_surface) : 0; }

uint32_t* CSurface::Row(int y)
{
    if (!m_surface || y < 0 || y >= Height())
        return nullptr;
    cairo_surface_flush(m_surface);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface) + static_cast<size_t>(y) * Stride());
}

const uint32_t* CSurface::Row(int y) const { return const_cast<CSurface*>(this)->Row(y); }

void CSurface::MarkDirty()
{
    if (m_surface)
        cairo_surface_mark_dirty(m_surface);
}

uint32_t CSurface::PixelARGB(int x, int y) const
{
    if (x < 0 || x >= Width())
        return 0;
    const uint32_t* row = Row(y);
    return row ? UnpremultiplyARGB(row[x]) : 0;
}

COLORREF CSurface::PixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return CLR_INVALID;
    uint32_t p = PixelARGB(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void CSurface::SetPixelARGB(int x, int y, uint32_t argb)
{
    if (x < 0 || x >= Width())
        return;
    if (uint32_t* row = Row(y)) {
        row[x] = PremultiplyARGB(argb);
        MarkDirty();
    }
}

void CSurface::Fill(uint32_t argb)
{
    if (!m_surface)
        return;
    uint32_t p = PremultiplyARGB(argb);
    for (int y = 0; y < Height(); ++y) {
        uint32_t* row = Row(y);
        for (int x = 0; x < Width(); ++x)
            row[x] = p;
    }
    MarkDirty();
}

bool CSurface::SavePng(const char* path) const
{
    if (!m_surface || !path)
        return false;
    return cairo_surface_write_to_png(m_surface, path) == CAIRO_STATUS_SUCCESS;
}

bool CSurface::LoadPng(const char* path)
{
    Reset();
    if (!path)
        return false;
    CairoPtr<cairo_surface_t> s(cairo_image_surface_create_from_png(path));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    if (cairo_image_surface_get_format(s.get()) != CAIRO_FORMAT_ARGB32) {
        // Keep one pixel format everywhere: RGB24 pictures are drawn onto an ARGB32 one.
        CSurface converted(cairo_image_surface_get_width(s.get()), cairo_image_surface_get_height(s.get()));
        if (!converted.IsValid())
            return false;
        CairoPtr<cairo_t> cr(cairo_create(converted.m_surface));
        cairo_set_source_surface(cr.get(), s.get(), 0, 0);
        cairo_paint(cr.get());
        cr.reset();
        *this = std::move(converted);
        return true;
    }
    m_surface = s.release();
    return true;
}

CSurface CSurface::Adopt(cairo_surface_t* surface)
{
    CSurface s;
    if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE
        && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
        s.m_surface = surface;
    else if (surface)
        cairo_surface_destroy(surface);
    return s;
}
