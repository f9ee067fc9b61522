#include "style/ZyStyleValues.h"

#include <climits>

namespace {

// The number at the start of s as the C library's atoi reads it (leading
// whitespace, optional sign, decimal digits), with out-of-range values clamped
// to the int range instead of being undefined.
int atoiClamped(const std::string& s, std::size_t pos, std::size_t end)
{
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (pos < end && isSpace(s[pos]))
        ++pos;
    bool negative = false;
    if (pos < end && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    while (pos < end && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos] - '0');
        if (value > limit)
            value = limit;
        ++pos;
    }
    return static_cast<int>(negative ? -value : value);
}

COLORREF channel(int value) { return static_cast<COLORREF>(value) & 0xFF; }

}  // namespace

namespace sarvo {

COLORREF ColorStrToRGB(std::string s)
{
    const COLORREF white = 0x00FFFFFF;
    std::size_t first = s.find(',');
    if (first == std::string::npos || first < 4)
        return white;
    std::size_t last = s.rfind(',');
    COLORREF red = channel(atoiClamped(s, 4, first));
    // Reading stops at the next non-digit, so with two commas the green number
    // ends at the last one; with a single comma green is read after it.
    COLORREF green = channel(atoiClamped(s, first + 1, s.size()));
    // The final character closes the string and is never part of blue.
    std::size_t blueEnd = s.size() - 1;
    COLORREF blue = last + 1 < blueEnd ? channel(atoiClamped(s, last + 1, blueEnd)) : 0;
    return red | (green << 8) | (blue << 16);
}

COLORREF InvertColor(COLORREF color)
{
    return RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
}

COLORREF DarkenColor(COLORREF color, double factor)
{
    // Written so that a NaN factor fails the test.
    if (!(factor >= 0.0 && factor < 1.0))
        return color;
    auto scale = [factor](BYTE v) { return static_cast<BYTE>(static_cast<int>(v * factor)); };
    return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

COLORREF GrayColor(COLORREF color)
{
    double r = GetRValue(color);
    double g = GetGValue(color);
    double b = GetBValue(color);
    double y = (g * 0.587 + b * 0.114) + r * 0.299;
    return static_cast<COLORREF>(static_cast<int>(y)) * 0x010101u;
}

COLORREF GrayMirrorColor(COLORREF color)
{
    double r = GetRValue(color);
    double g = GetGValue(color);
    double b = GetBValue(color);
    double y = (g * 0.587 + b * 0.299) + r * 0.114;
    return static_cast<COLORREF>(static_cast<int>(y)) * 0x010101u;
}

void LowCase(std::string& s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace sarvo
