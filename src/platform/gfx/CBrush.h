#pragma once
// A brush: how shapes are filled (solid colour, hatch, a repeated bitmap, or nothing).

#include "platform/gfx/CGdiObject.h"
#include "platform/gfx/CSurface.h"

class CBitmap;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    // Repeats the bitmap's picture (a copy is kept); a one-bit bitmap paints
    // its clear pixels in the text colour and its set pixels in the background colour.
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    BOOL CreateNullBrush();
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH brush);
    int GetObjectType() const override { return OBJ_BRUSH; }
    int GetObject(int size, void* buffer) const override;
    int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }

    int Style() const { return m_style; }
    COLORREF Color() const { return m_color; }
    int Hatch() const { return m_hatch; }
    const CSurface& Pattern() const { return m_pattern; }
    bool PatternIsMonochrome() const { return m_patternMono; }

protected:
    void ReleaseResources() override;

private:
    int m_style = BS_SOLID;
    COLORREF m_color = 0;
    int m_hatch = 0;
    CSurface m_pattern;
    bool m_patternMono = false;
};

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
