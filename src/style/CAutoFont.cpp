/*
 * Keeps a platform font in step with an editable description. The constructors all lead to the one
 * taking a ZyFontDescription, and each setter that alters the description changes one field, calls
 * Recreate and returns the old value. Colour and device context are stored beside the description
 * and leave the font itself untouched.
 */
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

// The old font is released before its replacement is made, so its handle is not leaked. A handle
// fetched earlier is no longer valid afterwards, so callers must fetch it again after a setter.
void CAutoFont::Recreate()
{
    DeleteObject();
    CreateFontIndirect(&description);
}

LONG CAutoFont::SetHeight(LONG height)
{
    LONG old = description.lfHeight;
    description.lfHeight = height;
    Recreate();
    return old;
}

LONG CAutoFont::SetWidth(LONG width)
{
    LONG old = description.lfWidth;
    description.lfWidth = width;
    Recreate();
    return old;
}

LONG CAutoFont::SetEscapement(LONG escapement)
{
    LONG old = description.lfEscapement;
    description.lfEscapement = escapement;
    Recreate();
    return old;
}

LONG CAutoFont::SetOrientation(LONG orientation)
{
    LONG old = description.lfOrientation;
    description.lfOrientation = orientation;
    Recreate();
    return old;
}

LONG CAutoFont::SetWeight(LONG weight)
{
    LONG old = description.lfWeight;
    description.lfWeight = weight;
    Recreate();
    return old;
}

BOOL CAutoFont::SetItalic(BOOL italic)
{
    BOOL old = description.lfItalic;
    // Any nonzero value is stored as 1, so 5 comes back as 1 from the next call.
    description.lfItalic = italic ? 1 : 0;
    Recreate();
    return old;
}

BOOL CAutoFont::SetUnderline(BOOL underline)
{
    BOOL old = description.lfUnderline;
    description.lfUnderline = underline ? 1 : 0;
    Recreate();
    return old;
}

BOOL CAutoFont::SetStrikeOut(BOOL strikeOut)
{
    BOOL old = description.lfStrikeOut;
    description.lfStrikeOut = strikeOut ? 1 : 0;
    Recreate();
    return old;
}

BOOL CAutoFont::SetBold(BOOL bold)
{
    // The previous weight is reduced to yes or no: at 600 this returns true, and SetBold(FALSE)
    // then leaves 400. Restoring with the result gives 700, not 600.
    BOOL wasBold = description.lfWeight >= 500;
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    Recreate();
    return wasBold;
}

COLORREF CAutoFont::SetFontColor(COLORREF color)
{
    COLORREF old = fontColor;
    fontColor = color;
    // The weak function's address is null when no definition is linked, so it is tested before the
    // call.
    if (dc && ::SetTextColor)
        ::SetTextColor(dc, color);
    return old;
}

// Only swaps the stored handle; the colour is applied to the new context at the next SetFontColor.
HDC CAutoFont::SetDC(HDC newDC)
{
    HDC old = dc;
    dc = newDC;
    return old;
}
