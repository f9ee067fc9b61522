#pragma once
// A memory context with a bitmap selected into it, for painting off screen:
// either a bitmap of its own (Create) or one the caller keeps alive (Select).
// Release, or the end of the object, selects the context's first bitmap back
// and frees the context and the bitmap of its own.

#include <memory>

#include "platform/gfx/CDC.h"

class CBackBuffer {
public:
    CBackBuffer() = default;
    // The one-scope forms of Create and Select; test the buffer before use.
    CBackBuffer(CDC* like, int width, int height) { Create(like, width, height); }
    CBackBuffer(CDC* like, CBitmap* bitmap) { Select(like, bitmap); }
    ~CBackBuffer() { Release(); }
    CBackBuffer(const CBackBuffer&) = delete;
    CBackBuffer& operator=(const CBackBuffer&) = delete;

    // A fresh context with a width x height colour bitmap compatible with like
    // (may be null), cleared to transparent black. False leaves the buffer empty.
    bool Create(CDC* like, int width, int height);
    // A fresh context that draws on bitmap, which must outlive the selection.
    bool Select(CDC* like, CBitmap* bitmap);
    void Release();
    // Paints a width x height buffer and copies it onto target at (0, 0); the
    // buffer then keeps the picture. The painter gets a fresh context on a
    // picture cleared to transparent black; the picture's memory is the last
    // paint's when the size is the same. A painter that sets every pixel says
    // so (covers) and skips the clearing. False (and an empty buffer) when
    // the size is empty or no buffer can be made.
    enum class Fill { Clear, Covers };
    template <typename Paint>
    bool Repaint(CDC* target, int width, int height, Paint&& paint, Fill fill = Fill::Clear)
    {
        if (!target || width <= 0 || height <= 0 || !Renew(target, width, height, fill)) {
            Release();
            return false;
        }
        paint(*m_dc);
        target->BitBlt(0, 0, width, height, m_dc.get(), 0, 0, SRCCOPY);
        return true;
    }

    explicit operator bool() const { return m_dc != nullptr; }
    CDC* Dc() const { return m_dc.get(); }
    CBitmap* Bitmap() const { return m_selected; }
    // The bitmap the context held before this buffer's bitmap was selected.
    HBITMAP OldBitmap() const { return m_old; }

private:
    bool Take(std::unique_ptr<CDC> dc, CBitmap* bitmap);
    // A fresh context on a bitmap of its own of that size, kept from before when it fits.
    bool Renew(CDC* like, int width, int height, Fill fill);

    std::unique_ptr<CDC> m_dc;
    std::unique_ptr<CBitmap> m_own;
    CBitmap* m_selected = nullptr;
    HBITMAP m_old = nullptr;
};
