// The examples in the reference pages work: each xml snippet is loaded and
// rendered headless, each stylesheet and language snippet lints clean, and a snippet that
// names a picture ("```xml boxes.png") renders exactly as docs/images/ holds
// it (SARVO_UPDATE_DOC_PICTURES=1 writes the pictures anew); one that names a
// file of the repository ("```js examples/showcase/test/drive.js") is a part
// of that file as it is now. The guide's
// snippets are files of examples/guide/, run by GuideTest.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"
#include "../tools/RunSarvo.h"
#include "platform/gfx/CSurface.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDocs = fs::path(SARVO_SOURCE_ROOT) / "docs";

// One fenced block of a page. language and picture are the first two words after the opening
// fence, and either may be empty. picture holds the name of a .png or the path of a repository
// file, and the tests tell the two apart by looking for ".png" in it.
struct Snippet {
    std::string page, language, picture, text;
    int line = 0;
};

// Collects the blocks of the .md files directly in docs/; subdirectories are not entered. A line
// that begins with ``` switches between outside and inside, so an indented fence is not seen, and
// a missing closing fence turns the rest of its page inside out. directory_iterator promises no
// order, so the tests must not depend on the order of the pages.
std::vector<Snippet> Snippets()
{
    std::vector<Snippet> snippets;
    for (const fs::directory_entry& entry : fs::directory_iterator(kDocs)) {
        if (entry.path().extension() != ".md" || entry.path().filename() == "guide.md")
            continue;
        std::ifstream in(entry.path());
        // Both start afresh for each page, so a block left open in one page does not spill into
        // the next.
        bool open = false;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.rfind("```", 0) == 0) {
                if (!open) {
                    std::istringstream info(line.substr(3));
                    Snippet s{entry.path().filename().string(), "", "", "", number + 1};
                    // With fewer words than strings the extraction fails and leaves the rest
                    // empty, so "```xml" gives picture "". Words after the second are ignored.
                    info >> s.language >> s.picture;
                    snippets.push_back(s);
                }
                open = !open;
            } else if (open) {
                // getline drops the newline. It is put back because the excerpt test looks for
                // this text in a file as it stands.
                snippets.back().text += line + "\n";
            }
        }
    }
    return snippets;
}

// The parent directories are made first because ofstream makes none. The stream is a temporary,
// closed at the end of its statement, so the file is complete before sarvo-run reads it.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Findings of a lint run, without those about pictures: a snippet brings none.
std::vector<std::string> Findings(const std::string& out)
{
    std::vector<std::string> findings;
    // The word alone decides: a line with "picture" anywhere in it is dropped.
    for (const std::string& line : sarvo::test::Lines(out))
        if (line.find("picture") == std::string::npos)
            findings.push_back(line);
    return findings;
}

// scratch is initialised from dir, so dir has to be declared before it. Tests that write check
// that scratch is not empty, as paths built on an empty one would land in the working directory.
class DocSnippets : public ::testing::Test {
protected:
    sarvo::test::TempDir dir{"snippets"};
    fs::path scratch = dir.path();
};

// Turns each xml, css or ini snippet into a small application with its own main.xul, then lints
// it; xml is rendered to a picture as well. Other languages are passed over.
TEST_F(DocSnippets, DocumentsLoadAndRenderAndStylesheetsLintClean)
{
    ASSERT_FALSE(scratch.empty());
    int checked = 0;
    for (const Snippet& s : Snippets()) {
        if (s.language != "xml" && s.language != "css" && s.language != "ini")
            continue;
        if (!s.picture.empty() && s.picture.find(".png") == std::string::npos)
            continue;  // an excerpt: ExcerptsArePartsOfTheirFiles
        SCOPED_TRACE(s.page + ":" + std::to_string(s.line));
        // A directory per snippet (app1, app2, ...) keeps the files of one out of the lint run of
        // the next.
        const fs::path app = scratch / ("app" + std::to_string(++checked));
        if (s.language == "xml") {
            // A snippet without a window of its own is a fragment, so it is wrapped in one to make
            // a complete document.
            const bool whole = s.text.find("<window") != std::string::npos;
            Write(app / "main.xul", whole ? s.text : "<window id=\"main\" width=\"300\" height=\"200\">\n" + s.text + "</window>\n");
            const sarvo::test::RunResult shot =
                sarvo::test::SarvoRun("'" + app.string() + "' --screenshot '" + (app / "shot.png").string() + "'", scratch);
            EXPECT_EQ(shot.status, 0) << shot.err;
            EXPECT_TRUE(fs::exists(app / "shot.png"));
        } else if (s.language == "ini") {
            // A language file: a document uses each of its keys, so that none is unused.
            std::string body;
            // True while the lines belong to the [language] section; any other section header
            // turns it off. A key is the text before the first '=', so "Open=Open file" gives a
            // static labelled "Open".
            bool texts = false;
            std::istringstream lines(s.text);
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line[0] == '[')
                    texts = line == "[language]";
                else if (texts && line.find('=') != std::string::npos)
                    body += "  <static label=\"" + line.substr(0, line.find('=')) + "\"/>\n";
            }
            // "english" is the language name a new CZySetting starts with.
            Write(app / "lang" / "english.lang", s.text);
            Write(app / "main.xul", "<window id=\"main\" width=\"300\" height=\"200\">\n" + body + "</window>\n");
        } else {
            // Every class the sheet names is given to an element, so that no selector is unused.
            std::string body;
            // Takes one class from a line that starts with a dot: ".ok:hover" gives "ok" and ".a
            // .b" gives only "a". Indented selectors and names that begin with a capital find no
            // match.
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
    // Without a lower bound the test would pass on an empty list, for instance if the fences were
    // no longer recognised.
    EXPECT_GE(checked, 3) << "the reference pages lost their examples";
}

// An excerpt has to stand in its file as one unbroken run, indentation and last newline included;
// lines left out of the middle make it fail. A missing file ends the test at once, while a
// differing excerpt lets the others still be checked.
TEST_F(DocSnippets, ExcerptsArePartsOfTheirFiles)
{
    int checked = 0;
    for (const Snippet& s : Snippets()) {
        if (s.picture.empty() || s.picture.find(".png") != std::string::npos)
            continue;
        ++checked;
        std::ifstream in(fs::path(SARVO_SOURCE_ROOT) / s.picture);
        ASSERT_TRUE(in) << s.page << ":" << s.line << " quotes " << s.picture << ", which does not exist";
        const std::string file(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(file.find(s.text), std::string::npos)
            << s.page << ":" << s.line << " is no longer a part of " << s.picture << ": quote it as it is now";
    }
    EXPECT_GE(checked, 1);
}

// Here the snippet is written as it stands, with no window put around it, so one that names a
// picture must be a whole document.
TEST_F(DocSnippets, PicturesAreWhatTheirSnippetsRender)
{
    ASSERT_FALSE(scratch.empty());
    // Only the presence of the variable counts: setting it to 0 or to nothing also turns updating
    // on.
    const bool update = std::getenv("SARVO_UPDATE_DOC_PICTURES") != nullptr;
    int checked = 0;
    for (const Snippet& s : Snippets()) {
        if (s.picture.find(".png") == std::string::npos)
            continue;
        SCOPED_TRACE(s.page + ":" + std::to_string(s.line) + " " + s.picture);
        ++checked;
        // The directory bears the picture's own name, so two snippets naming the same picture
        // would share it and the later one would overwrite main.xul.
        const fs::path app = scratch / s.picture;
        Write(app / "main.xul", s.text);
        const fs::path shot = app / "shot.png", kept = kDocs / "images" / s.picture;
        const sarvo::test::RunResult run =
            sarvo::test::SarvoRun("'" + app.string() + "' --screenshot '" + shot.string() + "'", scratch);
        ASSERT_EQ(run.status, 0) << run.err;
        // Copied before the comparison, which then reads the new picture back. Without
        // overwrite_existing, copy_file reports an error when the target exists.
        if (update)
            fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
        CSurface rendered, stored;
        ASSERT_TRUE(rendered.LoadPng(shot.c_str()));
        ASSERT_TRUE(stored.LoadPng(kept.c_str())) << "no " << kept << ": run with SARVO_UPDATE_DOC_PICTURES=1";
        // The sizes must agree before the loops, which read stored at the coordinates of rendered.
        ASSERT_EQ(rendered.Width(), stored.Width());
        ASSERT_EQ(rendered.Height(), stored.Height());
        // Counted, so that a changed picture gives one message and not one per pixel. There is no
        // tolerance, and alpha counts too.
        int differing = 0;
        for (int y = 0; y < rendered.Height(); ++y)
            for (int x = 0; x < rendered.Width(); ++x)
                differing += rendered.PixelARGB(x, y) != stored.PixelARGB(x, y);
        EXPECT_EQ(differing, 0) << kept << " is not what the snippet renders now; if the change is right, run the "
                                   "test with SARVO_UPDATE_DOC_PICTURES=1";
    }
    EXPECT_GE(checked, 1);
}

}  // namespace
