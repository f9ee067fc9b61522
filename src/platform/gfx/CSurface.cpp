/*
 * Holds ARGB pictures in cairo image surfaces, with premultiplied pixels, and recycles the memory
 * of large ones. Create gets its surface from NewImageSurface, which takes big pixel blocks from
 * the process-wide PixelPool; cairo gives a block back when the last reference to its surface
 * goes. Copies of a CSurface share pixels, and Clone makes separate ones. Code that writes through
 * Row must call MarkDirty afterwards so that cairo notices the change.
 */
#include "platform/gfx/CSurface.h"

#include <cairo.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gfx/CairoPtr.h"
#include "platform/gfx/GdiDefs.h"

namespace {

// The pixels of large pictures that went away, kept for the next picture of
// the same size: a window's next back buffer or surface then reuses memory
// that is mapped already instead of faulting in fresh pages on every paint.
class PixelPool {
public:
    // At four bytes a pixel, a 256 by 256 picture is exactly this size and is the smallest square
    // one to use the pool.
    static constexpr size_t kMinBytes = 256 * 1024;
    // Free blocks of 1920 by 1080 take 8294400 bytes each, so six fit below this limit and a
    // seventh pushes out the oldest.
    static constexpr size_t kMaxBytes = 48u << 20;
    static constexpr size_t kMaxBlocks = 8;

    struct Block {
        unsigned char* data;
        size_t size;
    };

    // Fresh zeroed pages, mapped at once: a first paint then takes one call
    // into the kernel (and huge pages where it has them) instead of a fault
    // on every 4 KiB of a picture it fills.
    static unsigned char* Map(size_t size)
    {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
        // Both results are ignored, because the mapping works without this advice.
        madvise(p, size, MADV_HUGEPAGE);
        madvise(p, size, MADV_POPULATE_WRITE);  // older kernels fault the pages in as they are touched
        return static_cast<unsigned char*>(p);
    }
    static void Unmap(Block* b)
    {
        munmap(b->data, b->size);
        delete b;
    }

    static PixelPool& Get()
    {
        static PixelPool* pool = new PixelPool;  // surfaces may die in static destructors
        return *pool;
    }

    // Zeroed memory of size bytes, reused when a block of that size is free.
    Block* Take(size_t size)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            for (auto it = m_free.begin(); it != m_free.end(); ++it) {
                // Only an exact size matches, so a block's size stays true for both the byte count
                // and the later munmap.
                if ((*it)->size != size)
                    continue;
                Block* b = *it;
                m_free.erase(it);
                m_bytes -= size;
                // A reused block still holds the old picture, while newly mapped pages are zero
                // already.
                std::memset(b->data, 0, size);
                return b;
            }
        }
        // Mapping happens outside the lock, so other threads can use the pool meanwhile.
        unsigned char* data = Map(size);
        return data ? new Block{data, size} : nullptr;
    }

    void Give(Block* b)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_free.push_back(b);
        m_bytes += b->size;
        // The oldest blocks go first. A block larger than kMaxBytes by itself empties the list and
        // is then unmapped too.
        while (m_bytes > kMaxBytes || m_free.size() > kMaxBlocks) {
            Block* oldest = m_free.front();
            m_free.erase(m_free.begin());
            m_bytes -= oldest->size;
            Unmap(oldest);
        }
    }

private:
    std::mutex m_lock;
    std::vector<Block*> m_free;  // oldest first
    // Sum of the sizes in m_free; blocks in use by a surface are not counted.
    size_t m_bytes = 0;
};

// Cairo identifies user data by the address of this key; its content does not matter.
cairo_user_data_key_t g_pooledKey;

void GiveBackPixels(void* block) { PixelPool::Get().Give(static_cast<PixelPool::Block*>(block)); }

cairo_surface_t* NewImageSurface(int width, int height)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // A stride that cairo rejects gives size 0, which leads to the ordinary cairo surface and its
    // own error status.
    const size_t size = stride > 0 ? static_cast<size_t>(stride) * static_cast<size_t>(height) : 0;
    if (size < PixelPool::kMinBytes)
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    PixelPool::Block* block = PixelPool::Get().Take(size);
    if (!block)
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    CairoPtr<cairo_surface_t> s(
        cairo_image_surface_create_for_data(block->data, CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS
        || cairo_surface_set_user_data(s.get(), &g_pooledKey, block, GiveBackPixels) != CAIRO_STATUS_SUCCESS) {
        // The surface goes before its pixels return to the pool. The callback is not attached at
        // this point, so the block has to be given back by hand.
        s.reset();
        GiveBackPixels(block);
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    return s.release();
}

}  // namespace

// Scales each colour channel by alpha; adding 127 rounds to the nearest value. 0x80FF4000 has
// alpha 128, so 255 becomes 128 and 64 becomes 32, giving 0x80802000.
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

// Turns 0x80802000 back into 0x80FF4000. Small alphas lose precision, and at alpha 0 the colour is
// gone altogether.
uint32_t UnpremultiplyARGB(uint32_t pixel)
{
    uint32_t a = pixel >> 24;
    if (a == 255)
        return pixel;
    if (a == 0)
        return 0;
    auto div = [a](uint32_t c) {
        uint32_t v = (c * 255 + a / 2) / a;
        // A channel above its alpha would overflow a byte: 120 with alpha 100 gives 306, cut to
        // 255.
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (div((pixel >> 16) & 0xFF) << 16) | (div((pixel >> 8) & 0xFF) << 8) | div(pixel & 0xFF);
}

CSurface::CSurface(int width, int height) { Create(width, height); }

CSurface::~CSurface() { Reset(); }

// Adds a reference to the same cairo surface, so drawing on either object shows in both.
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

// The old picture is released first, so a refused size or a failed allocation leaves the surface
// invalid.
bool CSurface::Create(int width, int height)
{
    Reset();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    CairoPtr<cairo_surface_t> s(NewImageSurface(width, height));
    // Cairo reports failure through the status of the surface it returns, not through null.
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
    // Copies row by row and only the visible pixels, so the two strides need not match.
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
    // Finishes pending cairo drawing before the pixels are touched directly. Stride counts bytes,
    // so the offset is added before the cast to pixels.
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
    // Row checks y. Outside the picture the result is 0, the same as for a fully transparent
    // pixel.
    const uint32_t* row = Row(y);
    return row ? UnpremultiplyARGB(row[x]) : 0;
}

COLORREF CSurface::PixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return CLR_INVALID;
    uint32_t p = PixelARGB(x, y);
    // Alpha is dropped: stored 0x80802000 reads as RGB(255, 64, 0), and a fully transparent pixel
    // reads as black.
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

// Overwrites the pixels, alpha included, without blending.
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

void CSurface::Clear()
{
    if (uint32_t* first = Row(0)) {
        // Rows lie one stride apart, so a single block from row 0 covers them all, and zero is
        // transparent.
        std::memset(first, 0, static_cast<size_t>(Stride()) * static_cast<size_t>(Height()));
        MarkDirty();
    }
}

bool CSurface::SavePng(const char* path) const
{
    if (!m_surface || !path)
        return false;
    return cairo_surface_write_to_png(m_surface, path) == CAIRO_STATUS_SUCCESS;
}

bool CSurface::LoadPng(const char* path)
{
    // The current picture is dropped even when loading then fails.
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

// Takes over the caller's reference without adding one. A surface that is not an ARGB32 image is
// destroyed, and the result is an invalid CSurface.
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
