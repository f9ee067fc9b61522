#pragma once
// The properties of one stylesheet selector: lower-cased names mapped to
// lower-cased values, as the stylesheet parser leaves them.

#include <map>
#include <string>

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

    const std::map<std::string, std::string>& getProperties() const { return properties; }

private:
    friend class UCss;
    std::map<std::string, std::string> properties;
};
