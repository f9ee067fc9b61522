#pragma once
// sarvo-run DIR --lint: checks a whole application directory without showing
// it (documents, pictures of every skin, stylesheets, languages, scripts) and
// reports what would go wrong when it runs. It never changes a file.

#include <string>
#include <string_view>
#include <vector>

namespace sarvo::run {

struct LintFinding {
    std::string path;  // relative to the application directory
    int line = 0;      // 1-based; 0 when the finding is about the whole file
    bool error = true;
    std::string message;
};

// Prints the findings of the application in target (DIR or DIR/main.xul) to
// standard output, one "path:line: error|warning: message" each, or as a
// JSON array. 0 without errors, 1 with one, 2 when target is no application.
int Lint(const std::string& target, bool json);

// The findings themselves, sorted by file and line; false when dir holds no main.xul.
bool LintDirectory(const std::string& dir, std::vector<LintFinding>& findings);

// What the loader makes of an element: the attributes (and stylesheet
// properties) it reads, which child elements it looks at (empty: any
// element of the element table) and what it reads from its children. Null for a name nothing knows.
struct LintElement {
    std::string_view name;
    std::vector<std::string_view> attributes;
    std::vector<std::string_view> children;
    std::vector<std::string_view> childAttributes = {};  // what its children read besides their own
};
const LintElement* FindLintElement(std::string_view lowerName);
// Attributes every element reads.
const std::vector<std::string_view>& LintCommonAttributes();
// Every element name with an entry, for suggestions.
std::vector<std::string_view> LintElementNames();

// Compiles a script file without running it. False with the 1-based line
// and the engine's message for a syntax error.
bool LintCompileScript(const std::string& path, const std::string& source, int& line, std::string& message);

}  // namespace sarvo::run
