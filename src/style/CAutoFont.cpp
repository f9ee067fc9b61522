#include "style/CAutoFont.h"

// The device-context call lives in the drawing layer; until that layer is
// linked in, a font with an associated context only records its colour.
COLORREF SetTextColor(HDC dc, COLORREF color) __attribute__((weak));

CAutoFont::CAutoFont() : CAutoFont(ZyFontDescription()) {}

CAutoFont::CAutoFont(const std::string& faceName) : CAutoFont(ZyFontDescription(faceName)) {}

CAutoFont::CAutoFont(const ZyFontDescription& made) : description(made.logFont), fontColor(made.fontColor)
{
    Recreate();
}

CAutoFont::~CAutoFont() { DeleteObject(); }

void CAutoFont::Recreate()
{
    DeleteObject();
    CreateFontIndirect(&description);
}

template <typename Field, typename Value>
Field CAutoFont::Change(Field& field, Value value)
{
    Field old = field;
    field = static_cast<Field>(value);
    Recreate();
    return old;
}

LONG CAutoFont::SetHeight(LONG height) { return Change(description.lfHeight, height); }
LONG CAutoFont::SetWidth(LONG width) { return Change(description.lfWidth, width); }
LONG CAutoFont::SetEscapement(LONG escapement) { return Change(description.lfEscapement, escapement); }
LONG CAutoFont::SetOrientation(LONG orientation) { return Change(description.lfOrientation, orientation); }
LONG CAutoFont::SetWeight(LONG weight) { return Change(description.lfWeight, weight); }
BOOL CAutoFont::SetItalic(BOOL italic) { return Change(description.lfItalic, italic ? 1 : 0); }
BOOL CAutoFont::SetUnderline(BOOL underline) { return Change(description.lfUnderline, underline ? 1 : 0); }
BOOL CAutoFont::SetStrikeOut(BOOL strikeOut) { return Change(description.lfStrikeOut, strikeOut ? 1 : 0); }
BOOL CAutoFont::SetBold(BOOL bold) { return Change(description.lfWeight, bold ? FW_BOLD : FW_NORMAL) >= 500; }

COLORREF CAutoFont::SetFontColor(COLORREF color)
{
    COLORREF old = fontColor;
    fontColor = color;
    if (dc && ::SetTextColor)
        ::SetTextColor(dc, color);
    return old;
}

HDC CAutoFont::SetDC(HDC newDC)
{
    HDC old = dc;
    dc = newDC;
    return old;
}
