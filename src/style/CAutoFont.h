#pragma once
// A font that keeps its LOGFONT description and a text colour, and always holds
// a live platform font made from the whole description: every setter re-creates it.

#include <string>

#include "platform/core/WinTypes.h"
#include "platform/gfx/CFont.h"
#include "style/ZyFontDescription.h"

class CAutoFont : public CFont {
public:
    // Height -11, weight 400, face "tahoma", black text.
    CAutoFont();
    // The same defaults with another face, cut to 31 bytes.
    explicit CAutoFont(const std::string& faceName);
    // Exactly that description and colour, with no device context.
    explicit CAutoFont(const ZyFontDescription& description);
    ~CAutoFont() override;

    // Each setter returns the previous value.
    LONG SetHeight(LONG height);
    LONG SetWidth(LONG width);
    LONG SetEscapement(LONG escapement);
    LONG SetOrientation(LONG orientation);
    LONG SetWeight(LONG weight);
    BOOL SetItalic(BOOL italic);
    BOOL SetUnderline(BOOL underline);
    BOOL SetStrikeOut(BOOL strikeOut);
    // Weight 700 when nonzero, else 400; returns whether the old weight was >= 500.
    BOOL SetBold(BOOL bold);

    // Stores the colour, and sets it as the text colour of the associated
    // device context when there is one; returns the previous colour.
    COLORREF SetFontColor(COLORREF color);
    COLORREF GetFontColor() const { return fontColor; }

    // Associates a device context (null: none); returns the previous one.
    HDC SetDC(HDC dc);
    HDC GetDC() const { return dc; }

    const LOGFONT& GetDescription() const { return description; }

private:
    void Recreate();

    LOGFONT description{};
    COLORREF fontColor = 0;
    HDC dc = nullptr;
};
