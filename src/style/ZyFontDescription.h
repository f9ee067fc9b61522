#pragma once
// What a CAutoFont is made from: its LOGFONT description and text colour, with
// the same defaults and setters but no platform font behind it, so that a
// control can work out its font before the font is needed.

#include <string>

#include "platform/core/WinTypes.h"

class ZyFontDescription {
public:
    // Height -11, weight 400, face "tahoma", black text.
    ZyFontDescription();
    // The same defaults with another face, cut to 31 bytes.
    explicit ZyFontDescription(const std::string& faceName);

    void SetHeight(LONG height) { logFont.lfHeight = height; }
    void SetWidth(LONG width) { logFont.lfWidth = width; }
    void SetEscapement(LONG escapement) { logFont.lfEscapement = escapement; }
    void SetOrientation(LONG orientation) { logFont.lfOrientation = orientation; }
    void SetWeight(LONG weight) { logFont.lfWeight = weight; }
    void SetItalic(BOOL italic) { logFont.lfItalic = italic ? 1 : 0; }
    void SetUnderline(BOOL underline) { logFont.lfUnderline = underline ? 1 : 0; }
    void SetStrikeOut(BOOL strikeOut) { logFont.lfStrikeOut = strikeOut ? 1 : 0; }
    void SetFontColor(COLORREF color) { fontColor = color; }

    bool operator==(const ZyFontDescription& other) const;

    // Copies at most 31 bytes of face into dest, never splitting a UTF-8 sequence.
    static void CopyFaceName(char (&dest)[LF_FACESIZE], const std::string& face);

    LOGFONT logFont;
    COLORREF fontColor = 0;
};
