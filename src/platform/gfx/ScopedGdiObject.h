#pragma once
// Owns a drawing object made by a free function (CreateRectRgn, CreateSolidBrush,
// an image's MakeBitmap, ...): ::DeleteObject frees it when the scope ends,
// unless release() handed it on first.

#include <utility>

#include "platform/gfx/CGdiObject.h"

template <typename Handle>
class ScopedGdiObject {
public:
    explicit ScopedGdiObject(Handle handle = nullptr) : m_handle(handle) {}
    ~ScopedGdiObject() { reset(); }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
    ScopedGdiObject(ScopedGdiObject&& other) noexcept : m_handle(other.release()) {}
    ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept
    {
        reset(other.release());
        return *this;
    }

    Handle get() const { return m_handle; }
    operator Handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    Handle release() { return std::exchange(m_handle, nullptr); }
    void reset(Handle handle = nullptr)
    {
        if (Handle old = std::exchange(m_handle, handle))
            ::DeleteObject(old);
    }

private:
    Handle m_handle;
};
