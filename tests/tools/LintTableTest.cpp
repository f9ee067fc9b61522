// The linter's knowledge of elements may not drift from the loader's element
// table nor from the elements reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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

TEST(LintTable, EveryElementOfTheLoaderHasAnEntry)
{
    const std::vector<std::string> names = CZySingleXul::ElementNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_NE(FindLintElement(name), nullptr) << "the linter does not know element " << name;
    // Children a builder reads are elements of their own.
    for (const std::string& name : names)
        if (const LintElement* element = FindLintElement(name))
            for (std::string_view child : element->children)
                EXPECT_NE(FindLintElement(child), nullptr) << name << " reads child " << child;
}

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
            const std::string title = m[1];
            common = title == "Every element";
            section.clear();
            for (std::sregex_iterator c(title.begin(), title.end(), code), end; c != end; ++c)
                section.push_back((*c)[1]);
            continue;
        }
        if (line.rfind("| `", 0) != 0 || (section.empty() && !common))
            continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator c(cell.begin(), cell.end(), code), end; c != end; ++c) {
            const std::string attribute = (*c)[1];
            ++checked;
            if (common) {
                EXPECT_TRUE(Reads(LintCommonAttributes(), attribute)) << "every element reads " << attribute;
                continue;
            }
            for (const std::string& name : section) {
                const LintElement* element = FindLintElement(name);
                ASSERT_NE(element, nullptr) << "documented element " << name;
                EXPECT_TRUE(Reads(element->attributes, attribute) || Reads(element->childAttributes, attribute) ||
                            Reads(LintCommonAttributes(), attribute))
                    << "<" << name << "> reads " << attribute << " by the reference";
            }
        }
    }
    EXPECT_GT(checked, 0u) << "no attribute table found in docs/elements.md";
}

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

}  // namespace
