#pragma once
// The properties of one stylesheet selector: lower-cased names mapped to
// lower-cased values, as the stylesheet parser leaves them.

#include <map>
#include <string>
#include <string_view>

#include "style/ZyKeyLess.h"

class UCss;

class UStyleHints {
public:
    UStyleHints();
    ~UStyleHints();
    UStyleHints(const UStyleHints&) = default;
    UStyleHints& operator=(const UStyleHints&) = default;

    // Exact, case-sensitive lookup of a property name.
    bool find_Properties(const char* name) const;
    // The stored value, or a shared empty string when the name is absent (the
    // map is never extended by a lookup). Callers must not write through it.
    std::string& getStyle(const char* name);
    std::string& getStyle(std::string_view name);

    using PropertyMap = std::map<std::string, std::string, ZyKeyLess>;
    const PropertyMap& getProperties() const { return properties; }

private:
    friend class UCss;
    PropertyMap properties;
};
