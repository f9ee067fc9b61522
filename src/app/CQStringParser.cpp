/*
 * Splits a line into fields at a delimiter, keeping delimiters inside a quoted field, and finds
 * fields by content. The whole text sits at index 0 of m_parts and the fields follow from 1, so
 * field numbers index the array directly while m_count leaves the whole text out. Parsing happens
 * once, in the constructor; the lookups only read.
 */
#include "app/CQStringParser.h"

CQStringParser::CQStringParser(CString text, char delimiter, char quote) : m_delimiter(delimiter), m_quote(quote)
{
    // Has to be added before Parse, or the fields would not start at 1.
    m_parts.Add(text);
    // The text is read from the argument: appending fields moves the array's elements.
    Parse(text.str());
}

void CQStringParser::Parse(const std::string& whole)
{
    m_count = 0;
    // A NUL delimiter turns splitting off: the text is the single field, even when empty.
    if (m_delimiter == '\0') {
        m_parts.Add(CString(whole));
        m_count = 1;
        return;
    }
    // The loop stops once the last delimiter is consumed, so the empty field after it is added
    // separately: "a," gives "a" and "". Empty text gives one empty field.
    const bool endsWithDelimiter = whole.empty() || whole.back() == m_delimiter;
    size_t pos = 0;  // start of the remaining text
    while (pos < whole.size()) {
        const size_t delimiter = whole.find(m_delimiter, pos);
        std::string field;
        if (delimiter == std::string::npos) {
            field = whole.substr(pos);
            pos = whole.size();
        } else if (m_quote != '\0' && whole[pos] == m_quote) {
            // A quote counts only as a field's first character, and once closed it does not open
            // again. With comma and double quote, "a,b",c gives "a,b" with its quotes kept, then
            // c.
            bool inQuotes = true;
            size_t i = pos;
            field += whole[i++];
            for (; i < whole.size(); ++i) {
                const char c = whole[i];
                if (inQuotes) {
                    field += c;
                    if (c == m_quote)
                        inQuotes = false;
                } else if (c == m_delimiter) {
                    break;
                } else {
                    field += c;
                }
            }
            // An unclosed quote runs to the end of the text.
            pos = i < whole.size() ? i + 1 : whole.size();
        } else {
            field = whole.substr(pos, delimiter - pos);
            pos = delimiter + 1;
        }
        m_parts.Add(CString(field));
        ++m_count;
    }
    if (endsWithDelimiter) {
        m_parts.Add(CString());
        ++m_count;
    }
}

CString CQStringParser::GetField(int number, bool strip) const
{
    if (number < 0 || number > m_count)
        return CString();
    CString field = m_parts.GetAt(number);
    // Removes every quote character in the field, not just the outer pair.
    if (strip && m_quote != '\0')
        field.Remove(m_quote);
    return field;
}

// Compares upper-cased copies when case is ignored, but returns the field as stored, quotes
// included. A miss returns an empty string, just as a matching empty field does; only number, -1
// on a miss, tells them apart.
template <typename Match>
CString CQStringParser::FindFirst(CString text, int* number, bool caseSensitive, Match match) const
{
    if (!caseSensitive)
        text.MakeUpper();
    for (int i = 1; i <= m_count; ++i) {
        CString field = m_parts.GetAt(i);
        if (!caseSensitive)
            field.MakeUpper();
        if (match(field, text)) {
            if (number)
                *number = i;
            return m_parts.GetAt(i);
        }
    }
    if (number)
        *number = -1;
    return CString();
}

CString CQStringParser::FindField(CString text, int* number, bool caseSensitive) const
{
    return FindFirst(std::move(text), number, caseSensitive,
                     [](const CString& field, const CString& wanted) { return field == wanted; });
}

CString CQStringParser::FindFieldContaining(CString text, int* number, bool caseSensitive) const
{
    return FindFirst(std::move(text), number, caseSensitive,
                     [](const CString& field, const CString& wanted) { return field.Find(wanted.GetString()) >= 0; });
}
