/*
 * Stores a pen's style, width and colour in normalised form and registers the pen under a handle.
 * The free functions build a heap pen that belongs to its handle.
 */
#include "platform/gfx/CPen.h"

#include <cstring>

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    // Style bits outside the mask are dropped, and a style above PS_INSIDEFRAME becomes solid.
    // Widths of 0 or -3 become 1, and the top byte of the colour is cleared.
    m_style = style & PS_STYLE_MASK;
    if (m_style > PS_INSIDEFRAME)
        m_style = PS_SOLID;
    m_width = width < 1 ? 1 : width;
    m_color = color & 0x00FFFFFF;
    // Creating a pen again retires its old handle.
    AttachNewHandle();
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : FALSE;
}

CPen* CPen::FromHandle(HPEN pen) { return dynamic_cast<CPen*>(CGdiObject::FromHandle(pen)); }

int CPen::GetObject(int size, void* buffer) const
{
    if (!m_hObject)
        return 0;
    if (!buffer)
        return sizeof(LOGPEN);
    if (size < static_cast<int>(sizeof(LOGPEN)))
        return 0;
    LOGPEN lp;
    lp.lopnStyle = static_cast<UINT>(m_style);
    lp.lopnWidth.x = m_width;
    lp.lopnColor = m_color;
    std::memcpy(buffer, &lp, sizeof lp);
    return sizeof(LOGPEN);
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    CPen* p = AdoptByHandle(new CPen(style, width, color));
    return p ? static_cast<HPEN>(*p) : nullptr;
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}
