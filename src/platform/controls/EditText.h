#pragma once
// Steps through UTF-8 text the way an edit field's caret moves: by whole
// characters (a CR LF pair counts as one), and by words. Positions are byte
// offsets.

#include <cstddef>
#include <string>

namespace sarvo::controls {

class EditText {
public:
    // The boundary after / before pos; the end / start stay where they are.
    static size_t Next(const std::string& s, size_t pos);
    static size_t Prev(const std::string& s, size_t pos);
    // pos moved back onto a character boundary (never inside CR LF), at most the length.
    static size_t Snap(const std::string& s, size_t pos);
    // Characters (code points).
    static size_t Count(const std::string& s, size_t from = 0, size_t to = std::string::npos);
    // Bytes of the first n characters of s.
    static size_t BytesOf(const std::string& s, size_t n);

    // Ctrl+Left and Ctrl+Right: the start of the word before pos, the start of the word after it.
    static size_t WordLeft(const std::string& s, size_t pos);
    static size_t WordRight(const std::string& s, size_t pos);
    // The run of word characters, spaces or punctuation that a double click at pos selects.
    static void WordAt(const std::string& s, size_t pos, size_t* start, size_t* end);

    // A code point as UTF-8; empty for a surrogate or a value past U+10FFFF.
    static std::string Encode(char32_t cp);

private:
    enum class Kind { Space, Word, Punct, Break };
    static Kind KindAt(const std::string& s, size_t pos);
};

}  // namespace sarvo::controls
