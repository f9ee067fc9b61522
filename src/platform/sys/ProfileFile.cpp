/*
 * Parses profile text into lines that keep their original wording, so that Text can write back
 * what was not edited. Lookups go through m_index, which maps a folded section and key to a
 * position in m_lines; an edit that inserts or removes lines must therefore end with Reindex,
 * while replacing a line's value in place need not. Names are folded and trimmed both when a line
 * is parsed and when an entry is looked up, so the two sides meet. Pointers from Find and RawValue
 * point into m_lines and should not be kept across an edit.
 */
#include "platform/sys/ProfileFile.h"

namespace sarvo {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Text made only of blanks gives an empty string, because the second loop stops at begin.
std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The length check keeps a lone quote as it is. Quotes that differ, as in "a', stay too, and ""x""
// loses just its outer pair.
std::string Unquote(std::string value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay intact and the locale has no
// influence.
std::string ProfileFold(const std::string& text)
{
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

ProfileFile::ProfileFile(const std::string& content)
{
    // Editors often start UTF-8 files with a byte-order mark; it is no text.
    size_t start = 0;
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        m_bom = true;
        start = 3;
    }
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        // A last line without a newline still counts, while a newline at the very end does not
        // produce an extra empty line.
        if (end == std::string::npos)
            end = content.size();
        std::string text = content.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
            // One line ending in CR LF is enough to make Text end every line that way.
            m_crlf = true;
        }
        m_lines.push_back(ParseLine(std::move(text)));
        start = end + 1;
    }
    Reindex();
}

// Keeps the untrimmed text beside the parsed parts. For example, Key = "a b" gives the name key, a
// raw value of "a b" with its leading blank and quotes, and the value a b.
ProfileFile::Line ProfileFile::ParseLine(std::string text)
{
    Line line;
    line.text = std::move(text);
    const std::string trimmed = Trim(line.text);
    // Only ';' starts a comment: '#' is a usable language-key prefix.
    if (trimmed.empty() || trimmed[0] == ';')
        return line;
    if (trimmed[0] == '[') {
        // "[ Main ] x" has its bracket at 7, so six characters from position 1 are taken and the
        // name becomes main. Without a closing bracket the rest of the line is the name.
        const auto close = trimmed.find(']');
        line.kind = Kind::Section;
        line.name = ProfileFold(Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
        return line;
    }
    // The first '=' splits the line, so a value may contain more of them. A line without one stays
    // Other: it is written back but cannot be looked up.
    const auto eq = trimmed.find('=');
    if (eq == std::string::npos)
        return line;
    line.kind = Kind::Value;
    line.name = ProfileFold(Trim(trimmed.substr(0, eq)));
    line.raw = trimmed.substr(eq + 1);
    line.value = Unquote(Trim(line.raw));
    return line;
}

const std::string& ProfileFile::Key(std::string_view section, std::string_view key)
{
    // Reused per thread: lookups are the hot path and need no allocation.
    // Names in the file lose their blanks, so the names asked for do too.
    thread_local std::string k;
    k.clear();
    const auto fold = [](std::string_view name) {
        while (!name.empty() && IsBlank(name.front()))
            name.remove_prefix(1);
        while (!name.empty() && IsBlank(name.back()))
            name.remove_suffix(1);
        for (char c : name)
            k += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    fold(section);
    // The separator keeps section "ab" with key "c" apart from section "a" with key "bc". Reindex
    // and SetAll build their keys with the same byte, so all three must agree.
    k += '\x1f';
    fold(key);
    return k;
}

void ProfileFile::Reindex()
{
    m_index.clear();
    // A separate flag is needed because "[]" is a section with an empty name; values before the
    // first header are not indexed.
    bool inSection = false;
    std::string section;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Section) {
            inSection = true;
            section = line.name;
        } else if (line.kind == Kind::Value && inSection) {
            std::string k = section;
            k += '\x1f';
            k += line.name;
            m_index.emplace(std::move(k), i);  // the first occurrence wins
        }
    }
}

const std::string* ProfileFile::Find(std::string_view section, std::string_view key) const
{
    const auto it = m_index.find(Key(section, key));
    return it == m_index.end() ? nullptr : &m_lines[it->second].value;
}

const std::string* ProfileFile::RawValue(std::string_view section, std::string_view key) const
{
    const auto it = m_index.find(Key(section, key));
    return it == m_index.end() ? nullptr : &m_lines[it->second].raw;
}

// Repeated headers are matched by folded name, but the first one's spelling is returned: "[Main]"
// and later "[MAIN]" give just Main.
std::vector<std::string> ProfileFile::SectionNames() const
{
    std::vector<std::string> names;
    std::vector<std::string> seen;
    for (const Line& line : m_lines) {
        if (line.kind != Kind::Section)
            continue;
        bool known = false;
        for (const std::string& s : seen)
            known = known || s == line.name;
        if (known)
            continue;
        seen.push_back(line.name);
        // Cut from the text again, since line.name has lost its upper-case letters.
        const std::string trimmed = Trim(line.text);
        const auto close = trimmed.find(']');
        names.push_back(Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
    }
    return names;
}

// Collects from every section of that name, with keys spelled as in the file; a key that occurs
// twice is listed twice.
std::vector<std::string> ProfileFile::KeyNames(const std::string& section) const
{
    std::vector<std::string> names;
    const std::string folded = ProfileFold(section);
    bool inside = false;
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Section)
            inside = line.name == folded;
        else if (line.kind == Kind::Value && inside)
            names.push_back(Trim(Trim(line.text).substr(0, Trim(line.text).find('='))));
    }
    return names;
}

// The range runs from the header up to the next header or the end of the file, so it includes
// comments and blank lines. The outputs are not touched when the result is false.
bool ProfileFile::SectionRange(const std::string& folded, size_t* header, size_t* end) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section && m_lines[i].name == folded) {
            size_t j = i + 1;
            while (j < m_lines.size() && m_lines[j].kind != Kind::Section)
                ++j;
            *header = i;
            *end = j;
            return true;
        }
    }
    return false;
}

bool ProfileFile::Writable(const std::string& section, const std::string& key, const std::string& value)
{
    // A key line starting with ';' or '[' would read back as a comment or a
    // section header: the entry would never be found, and a miss record for
    // it would be appended again at every lookup.
    const std::string trimmedKey = Trim(key);
    return !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
           section.find(']') == std::string::npos && key.find('=') == std::string::npos && !trimmedKey.empty() &&
           trimmedKey[0] != ';' && trimmedKey[0] != '[';
}

// Checks first because SetAll skips an unwritable entry silently. True also covers an entry that
// was already there.
bool ProfileFile::Set(const std::string& section, const std::string& key, const std::string& value)
{
    if (!Writable(section, key, value))
        return false;
    SetAll(section, {{key, value}});
    return true;
}

size_t ProfileFile::SetAll(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries)
{
    const std::string foldedSection = ProfileFold(Trim(section));
    size_t changed = 0;
    std::vector<Line> added;
    // m_index does not know the pending lines, so this map catches a new key given twice: a=1 then
    // A=2 leaves the one line A=2 and counts as two changes.
    std::unordered_map<std::string, size_t> addedIndex;  // folded key -> position in added
    for (const auto& [key, value] : entries) {
        if (!Writable(section, key, value))
            continue;
        const std::string foldedKey = ProfileFold(Trim(key));
        const auto it = m_index.find(foldedSection + '\x1f' + foldedKey);
        if (it != m_index.end()) {
            Line& line = m_lines[it->second];
            // Compares the raw text, so replacing a quoted value by the same one without quotes is
            // a change.
            if (line.raw == value)
                continue;
            const std::string trimmed = Trim(line.text);
            // Keeps the key's spelling from the file: setting name to y on "Name = x" gives
            // "Name=y". Position and folded name stay the same, so the index remains valid.
            line = ParseLine(Trim(trimmed.substr(0, trimmed.find('='))) + "=" + value);
        } else if (const auto again = addedIndex.find(foldedKey); again != addedIndex.end()) {
            if (added[again->second].raw == value)
                continue;
            added[again->second] = ParseLine(Trim(key) + "=" + value);
        } else {
            addedIndex.emplace(foldedKey, added.size());
            added.push_back(ParseLine(Trim(key) + "=" + value));
        }
        ++changed;
    }
    if (added.empty())
        return changed;

    // New lines go together, in the order given, after the section's last
    // non-blank line, so the blank lines that separate it from the next
    // section stay where they are; one re-index for all of them.
    size_t header = 0;
    size_t end = 0;
    if (SectionRange(foldedSection, &header, &end)) {
        // With the header at 0, a key at 1, a blank at 2 and the next header at 3, this moves from
        // 3 to 2. The bound keeps new lines below the header even in an empty section.
        size_t at = end;
        while (at > header + 1 && Trim(m_lines[at - 1].text).empty())
            --at;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(added.begin()),
                       std::make_move_iterator(added.end()));
    } else {
        // A new section goes at the end of the file, with the name spelled as the caller gave it.
        m_lines.push_back(ParseLine("[" + Trim(section) + "]"));
        m_lines.insert(m_lines.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    }
    Reindex();
    return changed;
}

// A missing key counts as success, since there is nothing left to delete.
bool ProfileFile::DeleteKey(const std::string& section, const std::string& key)
{
    const auto it = m_index.find(Key(Trim(section), Trim(key)));
    if (it == m_index.end())
        return true;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Every line after the erased one has moved up by one, so the stored positions are stale until
    // this runs.
    Reindex();
    return true;
}

bool ProfileFile::DeleteSection(const std::string& section)
{
    const std::string folded = ProfileFold(Trim(section));
    size_t header = 0;
    size_t end = 0;
    // Searches afresh after each erase, because positions shift and the same name may head several
    // sections.
    while (SectionRange(folded, &header, &end))
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    Reindex();
    return true;
}

// Ends each line with the terminator, including a last line that had none when read; no lines give
// empty text, or just the byte-order mark.
std::string ProfileFile::Text() const
{
    std::string text = m_bom ? "\xEF\xBB\xBF" : "";
    const char* eol = m_crlf ? "\r\n" : "\n";
    for (const Line& line : m_lines) {
        text += line.text;
        text += eol;
    }
    return text;
}

}  // namespace sarvo
