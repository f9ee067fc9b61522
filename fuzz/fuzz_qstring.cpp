// Query-string parser over arbitrary bytes: the first byte is the delimiter,
// the second the quote character, the rest the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CQStringParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const char delimiter = static_cast<char>(data[0]);
    const char quote = static_cast<char>(data[1]);
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

    CQStringParser parser(text, delimiter, quote);
    const int count = parser.GetCount();
    if (count < 1 || parser.GetField(0).str() != text)
        __builtin_trap();
    std::string joined;
    for (int i = 1; i <= count; ++i) {
        const CString field = parser.GetField(i);
        if (delimiter != '\0' && i > 1)
            joined += delimiter;
        joined += field.str();
        int found = 0;
        parser.FindField(field, &found, true);
        if (found < 1 || found > i)
            __builtin_trap();
    }
    // Without quotes the fields are exactly the pieces between delimiters.
    if ((quote == '\0' || text.find(quote) == std::string::npos) && joined != text)
        __builtin_trap();
    if (!parser.GetField(count + 1).IsEmpty())
        __builtin_trap();
    return 0;
}
