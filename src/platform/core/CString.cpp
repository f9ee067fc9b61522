/*
 * Implements the string operations on top of one std::string, m_str, counting in bytes. Searches
 * return an index or -1, the extracting methods return new strings, and the Make, Trim, Replace,
 * Insert and Delete families change the string in place. Positions and counts out of range are
 * clamped or ignored instead of reaching std::string, which would throw on some of them.
 * Formatting goes through FormatV, and direct writing is a GetBuffer, write, ReleaseBuffer
 * sequence.
 */
#include "platform/core/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// A fixed set of six characters, independent of the locale. It also takes bytes above 127, which
// isspace must not be given as negative char values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Limits i to 0..size, both ends included: with size 5, -2 gives 0 and 9 gives 5.
int clampIndex(int i, int size) { return i < 0 ? 0 : (i > size ? size : i); }

}  // namespace

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return '\0';
    return m_str[index];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength())
        m_str[index] = ch;
}

int CString::Compare(const char* s) const { return strcmp(m_str.c_str(), s ? s : ""); }

int CString::CompareNoCase(const char* s) const { return strcasecmp(m_str.c_str(), s ? s : ""); }

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    auto pos = m_str.find(ch, start);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the character search, start may equal the length here, because an empty sub still
    // matches at the end: Find("", 3) on "abc" gives 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    auto pos = m_str.find(sub, start);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    auto pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* chars) const
{
    if (!chars)
        return -1;
    auto pos = m_str.find_first_of(chars);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const
{
    return CString(m_str.substr(0, clampIndex(count, GetLength())));
}

CString CString::Right(int count) const
{
    // For "hello", a count of 3 copies from index 2 and gives "llo"; a count of 9 is clamped to 5
    // and gives the whole string.
    int n = clampIndex(count, GetLength());
    return CString(m_str.substr(GetLength() - n));
}

CString CString::Mid(int first) const
{
    return CString(m_str.substr(clampIndex(first, GetLength())));
}

CString CString::Mid(int first, int count) const
{
    int f = clampIndex(first, GetLength());
    // The count is clamped to what is left after f. Mid(3, 10) on "hello" has f = 3 and n = 2 and
    // gives "lo". A negative first becomes 0 without shortening the count.
    int n = clampIndex(count, GetLength() - f);
    return CString(m_str.substr(f, n));
}

CString CString::SpanIncluding(const char* chars) const
{
    auto pos = m_str.find_first_not_of(chars ? chars : "");
    // When every character is in the set, pos is npos and substr copies the whole string.
    return CString(m_str.substr(0, pos));
}

CString CString::SpanExcluding(const char* chars) const
{
    auto pos = m_str.find_first_of(chars ? chars : "");
    return CString(m_str.substr(0, pos));
}

// Returns the next token and moves start past the delimiter that ended it. On "a,,b" with "," the
// first call gives "a" and start 2, the second skips the extra comma and gives "b" and start 5,
// and the third sets start to -1. Runs of delimiters therefore yield no empty tokens, and callers
// should loop until start is -1, since the last token leaves it positive.
CString CString::Tokenize(const char* delims, int& start) const
{
    if (start < 0 || start >= GetLength() || !delims) {
        start = -1;
        return CString();
    }
    auto begin = m_str.find_first_not_of(delims, start);
    if (begin == std::string::npos) {
        start = -1;
        return CString();
    }
    auto end = m_str.find_first_of(delims, begin);
    if (end == std::string::npos)
        end = m_str.size();
    start = static_cast<int>(end + 1);
    return CString(m_str.substr(begin, end - begin));
}

CString& CString::MakeLower()
{
    for (auto& c : m_str)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeUpper()
{
    for (auto& c : m_str)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString& CString::Trim() { return TrimLeft().TrimRight(); }
CString& CString::Trim(char ch) { return TrimLeft(ch).TrimRight(ch); }
CString& CString::Trim(const char* chars) { return TrimLeft(chars).TrimRight(chars); }

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && isSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == ch)
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* chars)
{
    // find_first_not_of gives npos when all characters are to go; min turns that into the full
    // length.
    m_str.erase(0, std::min(m_str.find_first_not_of(chars ? chars : ""), m_str.size()));
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_str.empty() && isSpace(m_str.back()))
        m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(char ch)
{
    while (!m_str.empty() && m_str.back() == ch)
        m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    auto pos = m_str.find_last_not_of(chars ? chars : "");
    m_str.erase(pos == std::string::npos ? 0 : pos + 1);
    return *this;
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (auto& c : m_str)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty search text would match at every position and the loop would not end.
    if (!from || !*from)
        return 0;
    // The copies keep the search and replacement text valid while m_str changes, even if the
    // arguments point into it.
    std::string f(from), t(to ? to : "");
    int n = 0;
    // The search resumes after the inserted text, so replacing "a" with "aa" in "aba" ends with
    // "aabaa" and 2 replacements instead of matching its own output.
    for (size_t pos = m_str.find(f); pos != std::string::npos; pos = m_str.find(f, pos + t.size())) {
        m_str.replace(pos, f.size(), t);
        ++n;
    }
    return n;
}

int CString::Remove(char ch)
{
    auto old = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(old - m_str.size());
}

int CString::Insert(int index, char ch)
{
    m_str.insert(m_str.begin() + clampIndex(index, GetLength()), ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    if (s)
        m_str.insert(clampIndex(index, GetLength()), s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A count beyond the end is cut by erase: Delete(3, 10) on "hello" leaves "hel" and returns 3.
    if (index >= 0 && index < GetLength() && count > 0)
        m_str.erase(index, count);
    return GetLength();
}

void CString::FormatV(const char* fmt, va_list args)
{
    va_list copy;
    // Formatting runs twice, once to measure and once to write. The first run uses up its argument
    // list, so it works on a copy and leaves args for the second.
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
        return;
    }
    // vsnprintf reports the length without the terminator but writes one, so the buffer has one
    // byte more until the resize. Because the result is built apart from m_str, the arguments may
    // point to this string's own text.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(n);
    m_str = std::move(out);
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    // Formats into a separate string, so a formatting error appends nothing and keeps the existing
    // text.
    CString tail;
    va_list args;
    va_start(args, fmt);
    tail.FormatV(fmt, args);
    va_end(args);
    m_str += tail.m_str;
}

// A larger minLength really lengthens the string, filling with null bytes. After GetBuffer(10) on
// "ab", GetLength is 10 until ReleaseBuffer cuts it back. The pointer lasts only until the next
// change to the string.
char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_str.resize(minLength);
    // Keep a terminator past the end so callers can write minLength bytes plus one.
    m_str.reserve(m_str.size() + 1);
    return m_str.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_str.resize(length > 0 ? length : 0);
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // With no length given, the text ends at the first null byte. A newLength above the current
    // length is ignored, so releasing cannot extend the string.
    if (newLength < 0)
        m_str.resize(strlen(m_str.c_str()));
    else if (newLength <= GetLength())
        m_str.resize(newLength);
}
