/*
 * Creates brushes and reports what they are. Each creator refuses bad input before it touches the
 * brush, then drops the old pattern, sets the fields its style uses and attaches a new handle. The
 * free functions run the same members on a heap brush through MakeBrush.
 */
#include "platform/gfx/CBrush.h"

#include <cstring>

#include "platform/gfx/CBitmap.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    ReleaseResources();
    m_style = BS_SOLID;
    // Only the three colour bytes are kept: 0x02FF0000 is stored as 0x00FF0000.
    m_color = color & 0x00FFFFFF;
    AttachNewHandle();
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return FALSE;
    ReleaseResources();
    m_style = BS_HATCHED;
    m_hatch = hatch;
    m_color = color & 0x00FFFFFF;
    AttachNewHandle();
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    if (!bitmap || !bitmap->GetSafeHandle())
        return FALSE;
    CSurface copy = bitmap->Surface().Clone();
    if (!copy.IsValid())
        return FALSE;
    ReleaseResources();
    m_style = BS_PATTERN;
    m_pattern = std::move(copy);
    m_patternMono = bitmap->BitsPerPixel() == 1;
    AttachNewHandle();
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return FALSE;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return CreateNullBrush();
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // For this style lbHatch carries a bitmap handle instead of a hatch number.
        return CreatePatternBrush(CBitmap::FromHandle(reinterpret_cast<HBITMAP>(brush->lbHatch)));
    default: return FALSE;
    }
}

BOOL CBrush::CreateNullBrush()
{
    ReleaseResources();
    m_style = BS_NULL;
    AttachNewHandle();
    return TRUE;
}

void CBrush::ReleaseResources()
{
    // Only the pattern is dropped. Style, colour and hatch keep their last values, so a creator
    // must set the ones its style is read by.
    m_pattern.Reset();
    m_patternMono = false;
}

CBrush* CBrush::FromHandle(HBRUSH brush) { return dynamic_cast<CBrush*>(CGdiObject::FromHandle(brush)); }

int CBrush::GetObject(int size, void* buffer) const
{
    if (!m_hObject)
        return 0;
    if (!buffer)
        return sizeof(LOGBRUSH);
    if (size < static_cast<int>(sizeof(LOGBRUSH)))
        return 0;
    LOGBRUSH lb;
    lb.lbStyle = static_cast<UINT>(m_style);
    lb.lbColor = m_color;
    lb.lbHatch = static_cast<ULONG_PTR>(m_hatch);
    std::memcpy(buffer, &lb, sizeof lb);
    return sizeof(LOGBRUSH);
}

namespace {

// A brush that create refuses is deleted here and gives a null handle; otherwise AdoptByHandle
// takes it, and its result decides what the caller gets.
template <typename F>
HBRUSH MakeBrush(F create)
{
    auto* b = new CBrush;
    if (!create(*b)) {
        delete b;
        return nullptr;
    }
    b = AdoptByHandle(b);
    return b ? static_cast<HBRUSH>(*b) : nullptr;
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color)
{
    return MakeBrush([&](CBrush& b) { return b.CreateSolidBrush(color); });
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    return MakeBrush([&](CBrush& b) { return b.CreateHatchBrush(hatch, color); });
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    return MakeBrush([&](CBrush& b) { return b.CreatePatternBrush(CBitmap::FromHandle(bitmap)); });
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    return MakeBrush([&](CBrush& b) { return b.CreateBrushIndirect(brush); });
}
