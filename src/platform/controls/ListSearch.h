#pragma once
// The text search of list requests (LB_FINDSTRING, LB_SELECTSTRING,
// CB_SELECTSTRING, ...): from the row after start round to start itself (any
// start outside the rows searches from the first), without regard to ASCII
// case, the whole text or its beginning.

#include <strings.h>

#include <cstring>
#include <string>

namespace sarvo::controls {

// The first matching row, or -1. textOf(i) gives row i's text.
template <class TextOf>
int FindListText(int count, int start, const char* wanted, bool exact, TextOf textOf)
{
    if (!wanted || count <= 0)
        return -1;
    const size_t length = std::strlen(wanted);
    const int from = start < 0 || start >= count ? -1 : start;
    for (int n = 1; n <= count; ++n) {
        const int i = (from + n) % count;
        const std::string& text = textOf(i);
        if (exact ? ::strcasecmp(text.c_str(), wanted) == 0 : ::strncasecmp(text.c_str(), wanted, length) == 0)
            return i;
    }
    return -1;
}

}  // namespace sarvo::controls
