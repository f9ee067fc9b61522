#pragma once
// Colour strings and colour transforms of stylesheet values, and the ASCII
// lower-casing that stylesheet selectors and element names are matched with.

#include <string>

#include "platform/core/WinTypes.h"

namespace sarvo {

// "xxxxR,G,Bx": four ignored characters, three decimal numbers (low 8 bits
// each), one final ignored character. Malformed or empty gives white.
COLORREF ColorStrToRGB(std::string s);
COLORREF InvertColor(COLORREF color);
// Scales each channel by factor when 0 <= factor < 1; otherwise unchanged.
COLORREF DarkenColor(COLORREF color, double factor);
COLORREF GrayColor(COLORREF color);
// GrayColor for a value stored blue-first.
COLORREF GrayMirrorColor(COLORREF color);
// ASCII A-Z to a-z in place; every other byte unchanged.
void LowCase(std::string& s);

}  // namespace sarvo
