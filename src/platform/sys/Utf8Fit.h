#pragma once
// Cutting UTF-8 text to a byte budget without splitting a character, for
// the calls that copy text into a caller's buffer; telling UTF-8 from other bytes.

#include <cstddef>
#include <string_view>

namespace sarvo {

// Bytes of text that fit in room bytes without cutting a UTF-8 sequence.
inline size_t Utf8FittingLength(std::string_view text, size_t room)
{
    if (text.size() <= room)
        return text.size();
    size_t n = room;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// True when text is whole, valid UTF-8 (file names on Linux need not be).
bool IsValidUtf8(std::string_view text);

}  // namespace sarvo
