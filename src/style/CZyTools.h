#pragma once
// Static helpers shared by the controls: colour strings and transforms, text
// helpers, and (in their own source file) drawing, picture loading and files.

#include <string>

#include "platform/core/WinTypes.h"

class CZyTools {
public:
    // Colours and strings (CZyTools.cpp).

    // "xxxxR,G,Bx": four ignored characters, three decimal numbers (low 8 bits
    // each), one final ignored character. Malformed or empty gives white.
    static COLORREF ColorStrToRGB(std::string s);
    static COLORREF InvertColor(COLORREF color);
    // Scales each channel by factor when 0 <= factor < 1; otherwise unchanged.
    static COLORREF DarkenColor(COLORREF color, double factor);
    static COLORREF GrayColor(COLORREF color);
    // GrayColor for a value stored blue-first.
    static COLORREF GrayMirrorColor(COLORREF color);
    // ASCII A-Z to a-z in place; every other byte unchanged.
    static void LowCase(std::string& s);

    // Drawing, pictures, screen and file helpers are declared below.
};
