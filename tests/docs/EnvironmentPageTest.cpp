// docs/environment.md names exactly the variables the library and sarvo-run
// read: every getenv in src/ and tools/sarvo-run/ takes its name as a literal
// so that this test can find it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "../support/ReferenceDoc.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SARVO_SOURCE_ROOT;

// Gathers the names read by the sources and the names in the page's tables, then compares them in
// both directions, so an undocumented variable and a stale entry both fail.
TEST(EnvironmentPage, NamesEveryVariableTheSourcesReadAndNoOther)
{
    // Group 1 is the whole argument, group 2 the name inside the quotes. getenv("HOME") sets group
    // 2 to HOME; getenv(name) matches through the second alternative, leaves group 2 unmatched and
    // is reported. The search is over plain text, so a call inside a comment counts as well.
    const std::regex call(R"re(getenv\s*\(\s*("([A-Za-z_][A-Za-z0-9_]*)"|[^)]*)\))re");
    std::map<std::string, std::string> reads;  // name -> a file reading it
    for (const fs::path& top : {kRoot / "src", kRoot / "tools" / "sarvo-run"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c"))
                continue;
            std::ifstream in(entry.path());
            const std::string text(std::istreambuf_iterator<char>(in), {});
            const std::string file = fs::relative(entry.path(), kRoot).string();
            for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
                // emplace keeps the first file found for a name; the file serves only the failure
                // message.
                if ((*m)[2].matched)
                    reads.emplace((*m)[2], file);
                else
                    ADD_FAILURE() << file << " calls getenv(" << (*m)[1]
                                  << "): name the variable as a literal so the environment page can be checked";
            }
        }
    // Guards against a scan that finds next to nothing: at least six different names are needed.
    ASSERT_GT(reads.size(), 5u);

    std::set<std::string> documented;
    // Only tables headed "Variable" count, so a name that appears in prose alone is still
    // undocumented.
    for (const reference::Section& section : reference::ReadSections((kRoot / "docs" / "environment.md").string()))
        for (const reference::Table& table : section.tables)
            if (table.header == "Variable")
                for (const std::string& cell : table.cells)
                    for (const std::string& name : reference::CodeSpans(cell))
                        documented.insert(name);
    for (const auto& [name, file] : reads)
        EXPECT_TRUE(documented.count(name)) << file << " reads $" << name
                                            << ", which docs/environment.md does not document";
    for (const std::string& name : documented)
        EXPECT_TRUE(reads.count(name)) << "docs/environment.md documents $" << name << ", which nothing reads";
}

}  // namespace
