/*
 * Makes, reuses and tears down the off-screen context and its bitmap. Create, Select and Renew
 * each build a fresh context and pass it to Take, which records the displaced bitmap that Release
 * later selects back.
 */
#include "platform/gfx/CBackBuffer.h"

bool CBackBuffer::Create(CDC* like, int width, int height)
{
    Release();
    auto dc = std::make_unique<CDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (!dc->CreateCompatibleDC(like) || !bitmap->CreateCompatibleBitmap(like, width, height)
        || !Take(std::move(dc), bitmap.get()))
        return false;
    m_own = std::move(bitmap);
    return true;
}

bool CBackBuffer::Select(CDC* like, CBitmap* bitmap)
{
    Release();
    auto dc = std::make_unique<CDC>();
    return bitmap && dc->CreateCompatibleDC(like) && Take(std::move(dc), bitmap);
}

bool CBackBuffer::Take(std::unique_ptr<CDC> dc, CBitmap* bitmap)
{
    CBitmap* replaced = dc->SelectObject(bitmap);
    if (!replaced)
        return false;
    m_old = static_cast<HBITMAP>(replaced->GetSafeHandle());
    m_selected = bitmap;
    m_dc = std::move(dc);
    return true;
}

void CBackBuffer::Release()
{
    if (m_dc) {
        // The first bitmap goes back in before m_own is reset below, so the picture is no longer
        // selected when it is destroyed.
        if (CBitmap* old = CBitmap::FromHandle(m_old))
            m_dc->SelectObject(old);
        m_dc.reset();
    }
    m_own.reset();
    m_selected = nullptr;
    m_old = nullptr;
}

bool CBackBuffer::Renew(CDC* like, int width, int height, Fill fill)
{
    std::unique_ptr<CBitmap> kept;
    // Moved out before Release, which would free m_own; a picture of another size stays there and
    // goes with it.
    if (m_own && m_own->Surface().Width() == width && m_own->Surface().Height() == height)
        kept = std::move(m_own);
    Release();
    if (!kept)
        return Create(like, width, height);
    if (fill == Fill::Clear) {
        CSurface pixels = kept->Surface();
        pixels.Clear();
    }
    auto dc = std::make_unique<CDC>();
    if (!dc->CreateCompatibleDC(like) || !Take(std::move(dc), kept.get()))
        return false;
    m_own = std::move(kept);
    return true;
}
