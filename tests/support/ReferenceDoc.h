#pragma once
// Reads the reference pages of docs/ the way the drift tests compare them
// with the code: "## " headings start sections, and each Markdown table in a
// section is kept as its header's first cell and the first cell of each row.

#include <cctype>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace reference {

struct Table {
    std::string header;              // first cell of the header row, trimmed
    std::vector<std::string> cells;  // first cell of every body row
    std::vector<int> lines;          // the row's line in the file
};

struct Section {
    std::string title;
    // The names of a heading made only of code spans ("## `a`, `b`"); empty otherwise.
    std::vector<std::string> names;
    std::vector<Table> tables;
    std::string text;  // every line of the section after its heading
    int line = 0;
};

inline std::vector<std::string> CodeSpans(const std::string& text)
{
    static const std::regex code("`([^`]+)`");
    std::vector<std::string> spans;
    for (std::sregex_iterator c(text.begin(), text.end(), code), end; c != end; ++c)
        spans.push_back((*c)[1]);
    return spans;
}

// The identifier a code span names: "SetText(text)" -> "SetText".
inline std::string Identifier(const std::string& span)
{
    size_t end = 0;
    while (end < span.size() && (std::isalnum(static_cast<unsigned char>(span[end])) || span[end] == '_' ||
                                 span[end] == '$' || span[end] == '-'))
        ++end;
    return span.substr(0, end);
}

inline std::string FirstCell(const std::string& row)
{
    size_t end = row.find('|', 1);
    std::string cell = row.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    const size_t b = cell.find_first_not_of(' ');
    const size_t e = cell.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : cell.substr(b, e - b + 1);
}

// Empty when the file cannot be read.
inline std::vector<Section> ReadSections(const std::string& path)
{
    static const std::regex heading(R"(^## (.*))"), names(R"(^`[^`]+`(, `[^`]+`)*$)");
    std::ifstream in(path);
    std::vector<Section> sections(1);
    bool inTable = false, sawHeader = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (std::regex_match(line, m, heading)) {
            Section section;
            section.title = m[1];
            section.line = number;
            if (std::regex_match(section.title, names))
                section.names = CodeSpans(section.title);
            sections.push_back(section);
            inTable = false;
            continue;
        }
        sections.back().text += line + "\n";
        if (line.empty() || line[0] != '|') {
            inTable = false;
            continue;
        }
        if (!inTable) {
            sections.back().tables.push_back(Table{FirstCell(line), {}, {}});
            inTable = true;
            sawHeader = false;
            continue;
        }
        if (!sawHeader) {  // the |---| row
            sawHeader = true;
            continue;
        }
        sections.back().tables.back().cells.push_back(FirstCell(line));
        sections.back().tables.back().lines.push_back(number);
    }
    return sections;
}

}  // namespace reference
