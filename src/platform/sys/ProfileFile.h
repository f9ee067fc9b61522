#pragma once
// One profile (INI) file held as its lines, with an index for lookups. Edits
// change only the lines they concern, so comments, blank lines and the order
// of everything else stay as they were.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sarvo {

class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(const std::string& content);

    // The value (trimmed, one pair of enclosing quotes removed), or null.
    const std::string* Find(std::string_view section, std::string_view key) const;
    // Section names in file order (each once), and a section's key names.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(const std::string& section) const;
    // The raw text after '=' of the key's line, or null.
    const std::string* RawValue(std::string_view section, std::string_view key) const;

    // Edits; false when a name or value cannot be written as one line
    // (line breaks, '=' in a key, a key starting with ';' or '[', ']' in a
    // section name).
    bool Set(const std::string& section, const std::string& key, const std::string& value);
    // Sets many keys of one section at once: lines already there keep their
    // place, new ones go together at the section's end in the order given;
    // entries that cannot be written as a line are left out. Returns how
    // many entries changed the file.
    size_t SetAll(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries);
    bool DeleteKey(const std::string& section, const std::string& key);
    bool DeleteSection(const std::string& section);

    std::string Text() const;

private:
    enum class Kind { Other, Section, Value };
    struct Line {
        std::string text;
        Kind kind = Kind::Other;
        std::string name;   // section or key, folded to lower case
        std::string value;  // a value line's processed value
        std::string raw;    // a value line's text after '='
    };

    static Line ParseLine(std::string text);
    static bool Writable(const std::string& section, const std::string& key, const std::string& value);
    void Reindex();
    // Line indexes [first, end) of the first section with that name; false when absent.
    bool SectionRange(const std::string& folded, size_t* header, size_t* end) const;
    // The index key of a section and key; valid until the next call in this thread.
    static const std::string& Key(std::string_view section, std::string_view key);

    std::vector<Line> m_lines;
    bool m_crlf = false;
    bool m_bom = false;
    std::unordered_map<std::string, size_t> m_index;  // folded "section\x1fkey" -> line
};

// ASCII lower case, how profile names compare.
std::string ProfileFold(const std::string& text);

}  // namespace sarvo
