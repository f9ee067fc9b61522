// Stylesheet parser over arbitrary bytes: whole sheets, single blocks, and
// lookups of everything that was parsed.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "style/UCss.h"
#include "style/UStyleHints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    UCss css;
    std::istringstream in(text);
    css.load(in);
    // Loading again into the same sheet replaces every block it repeats.
    std::istringstream again(text);
    css.load(again);
    for (const auto& [selector, hints] : css.getStyleHints()) {
        if (!css.find_Properties(selector) || css.getStyleHints(selector) != hints)
            __builtin_trap();
        for (const auto& [name, value] : hints->getProperties()) {
            if (value.size() > 63)
                __builtin_trap();
            // Lookups take C strings, so a name with a NUL byte cannot be asked for.
            if (name.find('\0') == std::string::npos && hints->getStyle(name.c_str()) != value)
                __builtin_trap();
        }
    }

    UStyleHints block;
    std::istringstream body(text);
    UCss::parseBlock(body, &block);
    return 0;
}
