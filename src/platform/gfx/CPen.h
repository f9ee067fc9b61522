#pragma once
// A pen: the outline of shapes and lines (style, width in pixels, colour).

#include "platform/gfx/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN pen);
    int GetObjectType() const override { return OBJ_PEN; }
    int GetObject(int size, void* buffer) const override;
    int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }

    int Style() const { return m_style; }
    // At least 1: a width of 0 draws one pixel wide.
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
