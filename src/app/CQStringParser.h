#pragma once
// Splits a line into fields at a delimiter, keeping delimiters inside quotes,
// and finds fields by their text. Fields are numbered from 1; field 0 is the
// whole text.

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/CStringArray.h"

class CQStringParser : public CObject {
public:
    // A delimiter of 0 makes the whole text one field; a quote of 0 means no quoting.
    CQStringParser(CString text, char delimiter = ',', char quote = '"');

    int GetCount() const { return m_count; }
    // The field's text, with every quote character removed when strip is set;
    // empty for a number outside 0 to the count.
    CString GetField(int number, bool strip = false) const;
    // The first field equal to text (compared upper-cased unless caseSensitive);
    // its number goes to *number, -1 when none matches.
    CString FindField(CString text, int* number, bool caseSensitive = false) const;
    // The same for the first field that contains text anywhere.
    CString FindFieldContaining(CString text, int* number, bool caseSensitive = false) const;

private:
    void Parse(const std::string& whole);
    template <typename Match>
    CString FindFirst(CString text, int* number, bool caseSensitive, Match match) const;

    CStringArray m_parts;
    int m_count = 0;
    char m_delimiter;
    char m_quote;
};
