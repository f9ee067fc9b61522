/*
 * Declares a value type around std::string that converts to and from C strings implicitly. The
 * short members and the operators are defined here, and the searching, cutting and formatting ones
 * in the source file. Null C strings are accepted by the constructors, assignments and appends.
 * Lengths and indexes are int and count bytes, not characters, so one accented letter in UTF-8
 * takes two.
 */
#pragma once
// 8-bit (UTF-8) string with the interface the library's classes use.

#include <cstdarg>
#include <string>

#include "platform/core/WinTypes.h"

class CString {
public:
    CString() = default;
    CString(const char* s) : m_str(s ? s : "") {}
    // Copies exactly length bytes, null bytes included, without looking for a terminator, so s
    // must have that many readable bytes. A negative length counts as 0.
    CString(const char* s, int length) : m_str(s ? std::string(s, length > 0 ? length : 0) : std::string()) {}
    CString(const std::string& s) : m_str(s) {}
    CString(std::string&& s) : m_str(std::move(s)) {}
    // A repeat of zero or less gives an empty string.
    CString(char ch, int repeat = 1) : m_str(repeat > 0 ? repeat : 0, ch) {}

    // The pointer refers to the string's own storage, so it is good only until the string changes
    // or is destroyed.
    operator const char*() const { return m_str.c_str(); }
    // Call this when passing the text to a variadic function, where the implicit conversion does
    // not take place.
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    // Returns a copy of the character, so s[i] = c does not compile; writing goes through SetAt.
    char operator[](int index) const { return GetAt(index); }

    CString& operator=(const char* s) { m_str = s ? s : ""; return *this; }
    CString& operator=(const std::string& s) { m_str = s; return *this; }
    CString& operator=(char ch) { m_str.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* s) { if (s) m_str += s; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }

    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const char* chars) const;
    CString SpanExcluding(const char* chars) const;
    CString Tokenize(const char* delims, int& start) const;

    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* chars);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* chars);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* chars);

    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    // The implicit object counts as argument 1 in the attribute, so the format is number 2 and the
    // checked values start at 3.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);
    void Append(const char* s) { if (s) m_str += s; }

    // Writable buffer of at least minLength bytes; ReleaseBuffer trims at the
    // first terminator (or at newLength when given).
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string m_str;
};

inline CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
inline CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
inline CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }
// Compares full lengths, including embedded null bytes. The overloads taking a C string go through
// strcmp and stop at the first null byte, so the two can differ on such data.
inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(b == a); }
// Orders by unsigned byte value, so it is case-sensitive: "Z" sorts before "a".
inline bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
