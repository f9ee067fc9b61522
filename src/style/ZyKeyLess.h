#pragma once
// Ordering of property and id keys: the same order as std::less<std::string>
// (bytes compared as unsigned char, a prefix first), written out so that the
// short keys of property bags compare without a call per comparison, and
// transparent, so that a literal key is not copied into a string to be found.

#include <cstddef>
#include <string_view>

struct ZyKeyLess {
    using is_transparent = void;

    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        return a.size() < b.size();
    }
};
