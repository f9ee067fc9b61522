/*
 * Builds and compares font descriptions as plain data, so a control can settle and alter its font
 * before a platform font exists.
 */
#include "style/ZyFontDescription.h"

#include <cstring>

ZyFontDescription::ZyFontDescription()
{
    logFont.lfHeight = -11;
    logFont.lfWidth = 0;
    logFont.lfEscapement = 0;
    logFont.lfOrientation = 0;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfItalic = 0;
    logFont.lfUnderline = 0;
    logFont.lfStrikeOut = 0;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = PROOF_QUALITY;
    logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    CopyFaceName(logFont.lfFaceName, "tahoma");
}

ZyFontDescription::ZyFontDescription(const std::string& faceName) : ZyFontDescription()
{
    CopyFaceName(logFont.lfFaceName, faceName);
}

// Compares field by field, and the face name only up to its terminator. ZyLazyFont stores nothing
// for a description equal to the defaults, so a field left out here would be lost when it alone
// differs.
bool ZyFontDescription::operator==(const ZyFontDescription& other) const
{
    const LOGFONT& a = logFont;
    const LOGFONT& b = other.logFont;
    return fontColor == other.fontColor && a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth &&
           a.lfEscapement == b.lfEscapement && a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
           a.lfCharSet == b.lfCharSet && a.lfOutPrecision == b.lfOutPrecision &&
           a.lfClipPrecision == b.lfClipPrecision && a.lfQuality == b.lfQuality &&
           a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

void ZyFontDescription::CopyFaceName(char (&dest)[LF_FACESIZE], const std::string& face)
{
    // Byte 32 is kept for the terminator. A 40-byte name starts with n at 31; if face[31] is a
    // UTF-8 continuation byte, n steps back to that character's first byte, and the whole
    // character is dropped.
    std::size_t n = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
    if (n < face.size()) {
        while (n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memset(dest, 0, sizeof dest);
    std::memcpy(dest, face.data(), n);
}
