// The examples in the reference pages work: each xml snippet is loaded and
// rendered headless, each stylesheet snippet lints clean. (The guide's
// snippets are files of examples/guide/, run by GuideTest.)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"
#include "../tools/RunSarvo.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDocs = fs::path(SARVO_SOURCE_ROOT) / "docs";

struct Snippet {
    std::string page, language, text;
    int line = 0;
};

std::vector<Snippet> Snippets()
{
    std::vector<Snippet> snippets;
    for (const fs::directory_entry& entry : fs::directory_iterator(kDocs)) {
        if (entry.path().extension() != ".md" || entry.path().filename() == "guide.md")
            continue;
        std::ifstream in(entry.path());
        bool open = false;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.rfind("```", 0) == 0) {
                if (!open)
                    snippets.push_back({entry.path().filename().string(), line.substr(3), "", number + 1});
                open = !open;
            } else if (open) {
                snippets.back().text += line + "\n";
            }
        }
    }
    return snippets;
}

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Findings of a lint run, without those about pictures: a snippet brings none.
std::vector<std::string> Findings(const std::string& out)
{
    std::vector<std::string> findings;
    for (const std::string& line : sarvo::test::Lines(out))
        if (line.find("picture") == std::string::npos)
            findings.push_back(line);
    return findings;
}

class DocSnippets : public ::testing::Test {
protected:
    sarvo::test::TempDir dir{"snippets"};
    fs::path scratch = dir.path();
};

TEST_F(DocSnippets, DocumentsLoadAndRenderAndStylesheetsLintClean)
{
    ASSERT_FALSE(scratch.empty());
    int checked = 0;
    for (const Snippet& s : Snippets()) {
        if (s.language != "xml" && s.language != "css")
            continue;
        SCOPED_TRACE(s.page + ":" + std::to_string(s.line));
        const fs::path app = scratch / ("app" + std::to_string(++checked));
        if (s.language == "xml") {
            const bool whole = s.text.find("<window") != std::string::npos;
            Write(app / "main.xul", whole ? s.text : "<window id=\"main\" width=\"300\" height=\"200\">\n" + s.text + "</window>\n");
            const sarvo::test::RunResult shot =
                sarvo::test::SarvoRun("'" + app.string() + "' --screenshot '" + (app / "shot.png").string() + "'", scratch);
            EXPECT_EQ(shot.status, 0) << shot.err;
            EXPECT_TRUE(fs::exists(app / "shot.png"));
        } else {
            // Every class the sheet names is given to an element, so that no selector is unused.
            std::string body;
            const std::regex cls(R"(^\.([a-z0-9_-]+))");
            std::istringstream lines(s.text);
            for (std::string line; std::getline(lines, line);) {
                std::smatch m;
                if (std::regex_search(line, m, cls))
                    body += "  <static class=\"" + m[1].str() + "\"/>\n";
            }
            Write(app / "snippet.css", s.text);
            Write(app / "main.xul", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<?stylesheet href=\"snippet.css\"?>\n"
                                    "<window id=\"main\" width=\"300\" height=\"200\">\n" + body + "</window>\n");
        }
        const sarvo::test::RunResult lint = sarvo::test::SarvoRun("'" + app.string() + "' --lint", scratch);
        EXPECT_EQ(Findings(lint.out), std::vector<std::string>()) << lint.out;
    }
    EXPECT_GE(checked, 3) << "the reference pages lost their examples";
}

}  // namespace
