/*
 * Finds the byte offsets where a caret may stand in UTF-8 text, and turns code points into UTF-8.
 * Next and Prev cross one character at a time; the word functions repeat those steps while KindAt
 * reports the same kind. No state is kept between calls, so the caller holds the caret position.
 * The text is not validated: character boundaries are told by the top two bits of a byte alone.
 */
#include "platform/controls/EditText.h"

#include <algorithm>

namespace sarvo::controls {

namespace {

// Trailing bytes have the form 10xxxxxx: in C3 A9 the second gives A9 & C0 = 80, so no boundary
// lies before it.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t EditText::Next(const std::string& s, size_t pos)
{
    if (pos >= s.size())
        return s.size();
    if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n')
        return pos + 2;
    ++pos;
    while (pos < s.size() && Continuation(static_cast<unsigned char>(s[pos])))
        ++pos;
    return pos;
}

size_t EditText::Prev(const std::string& s, size_t pos)
{
    pos = std::min(pos, s.size());
    if (pos == 0)
        return 0;
    if (pos >= 2 && s[pos - 1] == '\n' && s[pos - 2] == '\r')
        return pos - 2;
    --pos;
    while (pos > 0 && Continuation(static_cast<unsigned char>(s[pos])))
        --pos;
    return pos;
}

size_t EditText::Snap(const std::string& s, size_t pos)
{
    pos = std::min(pos, s.size());
    while (pos > 0 && pos < s.size() && Continuation(static_cast<unsigned char>(s[pos])))
        --pos;
    // Between CR and LF there is no caret position: in "a\r\nb" position 2 becomes 1.
    if (pos > 0 && pos < s.size() && s[pos] == '\n' && s[pos - 1] == '\r')
        --pos;
    return pos;
}

// Counts the bytes that start a character, so a CR LF pair adds two here although Next crosses it
// in one step. A reversed range gives 0.
size_t EditText::Count(const std::string& s, size_t from, size_t to)
{
    to = std::min(to, s.size());
    size_t n = 0;
    for (size_t i = from; i < to; ++i)
        if (!Continuation(static_cast<unsigned char>(s[i])))
            ++n;
    return n;
}

size_t EditText::BytesOf(const std::string& s, size_t n)
{
    size_t i = 0;
    for (; i < s.size(); ++i) {
        if (!Continuation(static_cast<unsigned char>(s[i]))) {
            // Stopping at the start of character n + 1 takes in the trailing bytes of character n:
            // with n = 1, C3 A9 21 gives 2. A larger n than the text holds gives its whole size.
            if (n == 0)
                break;
            --n;
        }
    }
    return i;
}

// Needs pos below the size, so callers test for the end or start of the text first.
EditText::Kind EditText::KindAt(const std::string& s, size_t pos)
{
    auto c = static_cast<unsigned char>(s[pos]);
    if (c == '\r' || c == '\n')
        return Kind::Break;
    if (c == ' ' || c == '\t')
        return Kind::Space;
    // Letters of other scripts count as word characters.
    if (c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
        return Kind::Word;
    return Kind::Punct;
}

size_t EditText::WordRight(const std::string& s, size_t pos)
{
    if (pos >= s.size())
        return s.size();
    Kind k = KindAt(s, pos);
    if (k == Kind::Break)
        return Next(s, pos);
    if (k != Kind::Space)
        while (pos < s.size() && KindAt(s, pos) == k)
            pos = Next(s, pos);
    // From 0 in "ab  cd" the word run ends at 2 and this loop goes on to 4, the start of the next
    // word.
    while (pos < s.size() && KindAt(s, pos) == Kind::Space)
        pos = Next(s, pos);
    return pos;
}

size_t EditText::WordLeft(const std::string& s, size_t pos)
{
    pos = std::min(pos, s.size());
    while (pos > 0 && KindAt(s, Prev(s, pos)) == Kind::Space)
        pos = Prev(s, pos);
    if (pos == 0)
        return 0;
    Kind k = KindAt(s, Prev(s, pos));
    // A line break is a stop of its own: the caret lands before it and does not run on into the
    // line above.
    if (k == Kind::Break)
        return Prev(s, pos);
    while (pos > 0 && KindAt(s, Prev(s, pos)) == k)
        pos = Prev(s, pos);
    return pos;
}

void EditText::WordAt(const std::string& s, size_t pos, size_t* start, size_t* end)
{
    pos = Snap(s, pos);
    // At the end of a word, the word before the position.
    if (pos > 0 && (pos == s.size() || KindAt(s, pos) == Kind::Break || KindAt(s, pos) == Kind::Space) &&
        KindAt(s, Prev(s, pos)) == Kind::Word)
        pos = Prev(s, pos);
    // On a line break or at the end there is no run to select, so the range is empty.
    if (pos >= s.size() || KindAt(s, pos) == Kind::Break) {
        *start = *end = pos;
        return;
    }
    Kind k = KindAt(s, pos);
    size_t a = pos, b = pos;
    while (a > 0 && KindAt(s, Prev(s, a)) == k)
        a = Prev(s, a);
    while (b < s.size() && KindAt(s, b) == k)
        b = Next(s, b);
    *start = a;
    *end = b;
}

std::string EditText::Encode(char32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: its top bits give C0 | 3, its low six bits 80 | 29.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return {};
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace sarvo::controls
