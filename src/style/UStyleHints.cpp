#include "style/UStyleHints.h"

UStyleHints::UStyleHints() = default;

UStyleHints::~UStyleHints() = default;

bool UStyleHints::find_Properties(const char* name) const
{
    if (!name)
        return false;
    return properties.find(name) != properties.end();
}

std::string& UStyleHints::getStyle(const char* name)
{
    return getStyle(name ? std::string_view(name) : std::string_view());
}

std::string& UStyleHints::getStyle(std::string_view name)
{
    // Shared by every miss; emptied again on each miss so that a caller who
    // wrote to it cannot leak text into later lookups.
    static std::string empty;
    auto it = properties.find(name);
    if (it != properties.end())
        return it->second;
    empty.clear();
    return empty;
}
