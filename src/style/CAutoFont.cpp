#include "style/CAutoFont.h"

#include <cstring>

// The device-context call lives in the drawing layer; until that layer is
// linked in, a font with an associated context only records its colour.
COLORREF SetTextColor(HDC dc, COLORREF color) __attribute__((weak));

namespace {

// Copies at most 31 bytes of the face name, never splitting a UTF-8 sequence.
void copyFaceName(char (&dest)[LF_FACESIZE], const std::string& face)
{
    std::size_t n = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
    if (n < face.size()) {
        while (n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memset(dest, 0, sizeof dest);
    std::memcpy(dest, face.data(), n);
}

LOGFONT defaultDescription()
{
    LOGFONT lf{};
    lf.lfHeight = -11;
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    copyFaceName(lf.lfFaceName, "tahoma");
    return lf;
}

}  // namespace

CAutoFont::CAutoFont() : description(defaultDescription()) { Recreate(); }

CAutoFont::CAutoFont(const std::string& faceName) : description(defaultDescription())
{
    copyFaceName(description.lfFaceName, faceName);
    Recreate();
}

CAutoFont::~CAutoFont() { DeleteObject(); }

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
    BOOL wasBold = description.lfWeight >= 500;
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    Recreate();
    return wasBold;
}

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
