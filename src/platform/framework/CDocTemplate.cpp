/*
 * Cuts one field out of the template's newline-separated description.
 */
#include "platform/framework/CDocTemplate.h"

BOOL CDocTemplate::GetDocString(CString& out, enum DocStringIndex index) const
{
    out.Empty();
    if (index < windowTitle || index > regFileTypeName)
        return FALSE;
    const std::string& all = m_strDocStrings.str();
    size_t start = 0;
    // For "A\nB\nC" and index 1, start moves to 2 and the result is "B".
    for (int field = 0; field < index; ++field) {
        start = all.find('\n', start);
        if (start == std::string::npos)
            return TRUE;
        ++start;
    }
    size_t end = all.find('\n', start);
    out = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return TRUE;
}
