#include "style/UCss.h"

#include <istream>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"
#include "style/UStyleHints.h"
#include "style/ZyStyleValues.h"

namespace {

// A value line holds at most this many characters; a longer one ends the sheet.
constexpr std::size_t kMaxValueLength = 63;

// Far more than any skin or document needs; a larger file is not read.
constexpr std::size_t kMaxSheetBytes = std::size_t(16) << 20;

bool isSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The reading primitives follow the stream semantics the format is defined by
// (word extraction, character extraction, bounded getline), but classify
// whitespace themselves so an application's global locale cannot change them.

void skipSpace(std::istream& in)
{
    while (in.good() && isSpace(in.peek()))
        in.get();
}

// Next non-whitespace character; the stream fails at end of input.
bool readChar(std::istream& in, char& c)
{
    skipSpace(in);
    int ch = in.get();
    if (ch == std::char_traits<char>::eof())
        return false;
    c = static_cast<char>(ch);
    return true;
}

// Longest run of non-whitespace after whitespace; fails when there is none.
bool readWord(std::istream& in, std::string& word)
{
    word.clear();
    skipSpace(in);
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        int ch = buf->sgetc();
        if (ch == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        if (isSpace(ch))
            break;
        word.push_back(static_cast<char>(ch));
        buf->sbumpc();
    }
    if (word.empty()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

// The rest of the line, at most kMaxValueLength characters. The line end is
// consumed and not stored; a further character puts the stream in the failed
// state, as does end of input with nothing read.
void readValue(std::istream& in, std::string& value)
{
    value.clear();
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return;
    }
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        int ch = buf->sgetc();
        if (ch == std::char_traits<char>::eof()) {
            in.setstate(value.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
            return;
        }
        if (ch == '\n') {
            buf->sbumpc();
            return;
        }
        if (value.size() == kMaxValueLength) {
            in.setstate(std::ios::failbit);
            return;
        }
        value.push_back(static_cast<char>(ch));
        buf->sbumpc();
    }
}

// Comments are recognised only where a selector or property word is expected.
// A '/' not followed by '*' is dropped.
void skipComments(std::istream& in)
{
    for (;;) {
        char c;
        if (!readChar(in, c))
            return;
        if (c != '/') {
            in.putback(c);
            return;
        }
        if (!readChar(in, c))
            return;
        if (c != '*') {
            in.putback(c);
            return;
        }
        std::streambuf* buf = in.rdbuf();
        int prev = 0;
        for (;;) {
            int ch = buf->sbumpc();
            if (ch == std::char_traits<char>::eof()) {
                in.setstate(std::ios::eofbit);
                return;
            }
            if (prev == '*' && ch == '/')
                break;
            prev = ch;
        }
    }
}

}  // namespace

UCss::UCss() = default;

UCss::UCss(const std::string& path) { load(path); }

UCss::~UCss()
{
    for (auto& entry : styles)
        delete entry.second;
}

void UCss::load(const std::string& path)
{
    try {
        const std::optional<std::string> read = sarvo::ReadRegularFile(sarvo::ToNativePath(path), kMaxSheetBytes);
        if (!read)
            return;
        const std::string& text = *read;
        // Text mode: CR LF reads as LF.
        std::string converted;
        converted.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            converted.push_back(text[i]);
        }
        std::istringstream in(std::move(converted));
        load(in);
    } catch (...) {
        // Out of memory while reading: keep what was parsed.
    }
}

void UCss::load(std::istream& in)
{
    try {
        std::string selector;
        while (!in.fail()) {
            skipComments(in);
            if (!readWord(in, selector))
                break;
            char c = 0;
            bool haveChar = readChar(in, c);
            sarvo::LowCase(selector);
            if (!haveChar || c != '{')
                continue;
            std::unique_ptr<UStyleHints> hints(parseBlock(in, nullptr));
            if (!hints)
                break;
            auto it = styles.find(selector);
            if (it != styles.end()) {
                delete it->second;
                it->second = hints.release();
            } else {
                styles.emplace(selector, hints.get());
                hints.release();
            }
        }
    } catch (...) {
        in.setstate(std::ios::badbit);
    }
}

UStyleHints* UCss::parseBlock(std::istream& in, UStyleHints* into)
{
    std::unique_ptr<UStyleHints> owned;
    UStyleHints* target = into;
    try {
        if (!target) {
            owned = std::make_unique<UStyleHints>();
            target = owned.get();
        }
        std::string word;
        std::string value;
        while (!in.fail() && word != "}") {
            skipComments(in);
            if (!readWord(in, word))
                break;
            if (word.back() != ':')
                continue;
            std::string name = word.substr(0, word.size() - 1);
            skipSpace(in);
            readValue(in, value);
            if (!value.empty() && value.back() == ';')
                value.pop_back();
            sarvo::LowCase(value);
            sarvo::LowCase(name);
            target->properties[name] = value;
        }
    } catch (...) {
        in.setstate(std::ios::badbit);
        if (!target)
            return nullptr;
    }
    owned.release();
    return target;
}

bool UCss::find_Properties(const std::string& selector) const
{
    return styles.find(selector) != styles.end();
}

UStyleHints* UCss::getStyleHints(const std::string& selector) const
{
    auto it = styles.find(selector);
    return it == styles.end() ? nullptr : it->second;
}

std::map<std::string, UStyleHints*> UCss::getStyleHints() const
{
    try {
        return styles;
    } catch (...) {
        return {};
    }
}

void UCss::OUTPUT() {}
