// The linter's knowledge of elements may not drift from the loader's element
// table nor from the elements reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <regex>
#include <string>

#include "../support/ReferenceDoc.h"
#include "Lint.h"
#include "xul/CZySingleXul.h"

namespace {

using sarvo::run::FindLintElement;
using sarvo::run::LintCommonAttributes;
using sarvo::run::LintElement;

bool Reads(const std::vector<std::string_view>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Runs from the loader to the linter: an element added to the loader needs a linter entry as well.
// Extra entries in the linter do not fail here.
TEST(LintTable, EveryElementOfTheLoaderHasAnEntry)
{
    const std::vector<std::string> names = CZySingleXul::ElementNames();
    // An empty list would let both loops below pass without a single comparison.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_NE(FindLintElement(name), nullptr) << "the linter does not know element " << name;
    // Children a builder reads are elements of their own.
    for (const std::string& name : names)
        if (const LintElement* element = FindLintElement(name))
            for (std::string_view child : element->children)
                EXPECT_NE(FindLintElement(child), nullptr) << name << " reads child " << child;
}

// Goes from the reference to the linter; EveryAttributeTheLinterAcceptsIsDocumented goes the other
// way. The file is read line by line as a small state machine: a heading sets section and common,
// and the table rows after it are judged by them.
TEST(LintTable, EveryDocumentedAttributeIsKnown)
{
    std::ifstream in(SARVO_SOURCE_ROOT "/docs/elements.md");
    ASSERT_TRUE(in);
    // "## `name`, `name`" starts an element's section, "## Every element" the shared one;
    // the first cell of a table row names its attributes.
    const std::regex heading(R"(^## (.*))"), code("`([^`]+)`");
    std::vector<std::string> section;
    bool common = false;
    size_t checked = 0;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, heading)) {
            // A copy with a life of its own: the iterator below keeps pointing into the string it
            // is given.
            const std::string title = m[1];
            common = title == "Every element";
            // A heading without code spans leaves section empty, and unless it is the shared one
            // its rows are skipped until the next heading.
            section.clear();
            for (std::sregex_iterator c(title.begin(), title.end(), code), end; c != end; ++c)
                section.push_back((*c)[1]);
            continue;
        }
        if (line.rfind("| `", 0) != 0 || (section.empty() && !common))
            continue;
        // From behind the first bar up to the second: with that at position 11, the ten characters
        // 1 to 10. Code spans in later cells name no attributes of the row and stay out.
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator c(cell.begin(), cell.end(), code), end; c != end; ++c) {
            const std::string attribute = (*c)[1];
            ++checked;
            if (common) {
                EXPECT_TRUE(Reads(LintCommonAttributes(), attribute)) << "every element reads " << attribute;
                continue;
            }
            // One heading may name several elements; an attribute in its table has to be known for
            // each of them.
            for (const std::string& name : section) {
                const LintElement* element = FindLintElement(name);
                ASSERT_NE(element, nullptr) << "documented element " << name;
                EXPECT_TRUE(Reads(element->attributes, attribute) || Reads(element->childAttributes, attribute) ||
                            Reads(LintCommonAttributes(), attribute))
                    << "<" << name << "> reads " << attribute << " by the reference";
            }
        }
    }
    // Guards against a changed layout of the reference, with which no row would match and the loop
    // would find nothing wrong.
    EXPECT_GT(checked, 0u) << "no attribute table found in docs/elements.md";
}

// Compares names in three directions: loader to reference, linter to reference and reference to
// linter. An element added in one place therefore fails here until the others have it too.
TEST(LintTable, EveryElementHasASectionAndEverySectionAnElement)
{
    const std::vector<reference::Section> sections = reference::ReadSections(SARVO_SOURCE_ROOT "/docs/elements.md");
    std::vector<std::string> documented;
    for (const reference::Section& section : sections)
        documented.insert(documented.end(), section.names.begin(), section.names.end());
    ASSERT_FALSE(documented.empty()) << "no element section in docs/elements.md";
    for (const std::string& name : CZySingleXul::ElementNames())
        EXPECT_NE(std::find(documented.begin(), documented.end(), name), documented.end())
            << "element " << name << " of the loader has no section \"## `" << name << "`\" in docs/elements.md";
    for (std::string_view name : sarvo::run::LintElementNames())
        EXPECT_NE(std::find(documented.begin(), documented.end(), name), documented.end())
            << "element " << name << " has no section \"## `" << name << "`\" in docs/elements.md";
    for (const std::string& name : documented)
        EXPECT_NE(FindLintElement(name), nullptr) << "docs/elements.md has a section for " << name
                                                  << ", which is no element";
}

// Elements whose controls are being built: their sections do not list their
// attributes yet. Each leaves this list once its section has an attribute table.
const std::vector<std::string_view> kBeingDocumented = {};

TEST(LintTable, EveryAttributeTheLinterAcceptsIsDocumented)
{
    // Per element the attributes its section's tables name, plus those of the element its text says
    // it "reads everything" of ("it reads everything a `panel` reads").
    const std::regex inherits(R"(everything\s+an?\s+`([a-z]+)`\s+reads)", std::regex::icase);
    // The empty name is the key of the shared "Every element" section in documented and parents,
    // so it must not be a real element's name. withTable holds the names whose section lists at
    // least one attribute.
    std::map<std::string, std::set<std::string>> documented;
    std::map<std::string, std::vector<std::string>> parents;
    std::set<std::string> withTable;
    for (const reference::Section& section : reference::ReadSections(SARVO_SOURCE_ROOT "/docs/elements.md")) {
        const bool common = section.title == "Every element";
        std::set<std::string> attributes;
        for (const reference::Table& table : section.tables)
            if (table.header == "Attribute")
                for (const std::string& cell : table.cells)
                    for (const std::string& span : reference::CodeSpans(cell))
                        attributes.insert(span);
        std::vector<std::string> from;
        for (std::sregex_iterator m(section.text.begin(), section.text.end(), inherits), end; m != end; ++m)
            from.push_back((*m)[1]);
        for (const std::string& name : common ? std::vector<std::string>{""} : section.names) {
            documented[name].insert(attributes.begin(), attributes.end());
            parents[name].insert(parents[name].end(), from.begin(), from.end());
            if (!attributes.empty())
                withTable.insert(name);
        }
    }
    // Searches breadth first: the element's own section, then the shared one, then the sections
    // they inherit from, and so on. Nothing marks visited names; the limit of 16 entries ends the
    // search when two sections refer to each other. Looking up an unknown name with [] adds an
    // empty entry, which matches nothing.
    const auto documentedFor = [&](const std::string& name, const std::string& attribute) {
        std::vector<std::string> todo = {name, ""};
        for (size_t i = 0; i < todo.size() && i < 16; ++i) {
            if (documented[todo[i]].count(attribute))
                return true;
            for (const std::string& parent : parents[todo[i]])
                todo.push_back(parent);
        }
        return false;
    };
    for (std::string_view name : sarvo::run::LintElementNames()) {
        const bool pending = std::find(kBeingDocumented.begin(), kBeingDocumented.end(), name) != kBeingDocumented.end();
        if (pending) {
            // A pending element is excused from the check below only as long as its section has no
            // attribute table. With an empty kBeingDocumented none is pending.
            EXPECT_FALSE(withTable.count(std::string(name)))
                << "docs/elements.md now lists the attributes of " << name << ": take it off kBeingDocumented";
            continue;
        }
        const LintElement* element = FindLintElement(name);
        ASSERT_NE(element, nullptr);
        for (std::string_view attribute : element->attributes)
            EXPECT_TRUE(documentedFor(std::string(name), std::string(attribute)))
                << "the linter accepts <" << name << " " << attribute << "=...>, which docs/elements.md does not "
                << "document: describe it in the section of " << name << ", or take it off the linter's table "
                << "when the element does not read it";
    }
}

}  // namespace
