// The guide cannot drift from its example: every file it shows is the file
// under examples/guide/ byte for byte (and it shows every one), and the
// sarvo-run commands it gives are run here, headless, on a copy of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"
#include "../tools/RunSarvo.h"
#include "platform/gfx/CSurface.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SARVO_SOURCE_ROOT;
const fs::path kGuide = kRoot / "docs" / "guide.md";
const fs::path kExamples = kRoot / "examples" / "guide";

struct Fence {
    std::string info;  // what follows the opening ```
    std::string text;
    int line = 0;
};

std::vector<Fence> Fences(const fs::path& page)
{
    std::ifstream in(page);
    std::vector<Fence> fences;
    bool open = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            if (!open)
                fences.push_back(Fence{line.substr(3), "", number + 1});
            open = !open;
            continue;
        }
        if (open)
            fences.back().text += line + "\n";
    }
    EXPECT_FALSE(open) << page << " ends inside a fenced block";
    return fences;
}

// "xml hello/main.xul" names the file; a fence without a second word shows no file.
std::string FileOf(const Fence& fence)
{
    const size_t space = fence.info.find(' ');
    return space == std::string::npos ? std::string() : fence.info.substr(space + 1);
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Guide, EverySnippetIsItsExampleFileAndEveryExampleFileIsShown)
{
    std::map<std::string, int> shown;
    for (const Fence& fence : Fences(kGuide)) {
        const std::string file = FileOf(fence);
        if (file.empty())
            continue;
        shown[file] = fence.line;
        const fs::path path = kExamples / file;
        ASSERT_TRUE(fs::is_regular_file(path)) << "guide.md:" << fence.line << " shows " << file
                                               << ", which examples/guide/ lacks";
        EXPECT_EQ(fence.text, Read(path)) << "guide.md:" << fence.line << " differs from examples/guide/" << file;
    }
    ASSERT_FALSE(shown.empty()) << "guide.md shows no file";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kExamples)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".png")
            continue;
        const std::string file = fs::relative(entry.path(), kExamples).string();
        EXPECT_TRUE(shown.count(file)) << "examples/guide/" << file << " is not shown in guide.md";
    }
}

// The commands of the guide's "sh" blocks that end on their own (lint,
// screenshot, drive); a plain run waits for a display and a user.
std::vector<std::string> Commands()
{
    std::vector<std::string> commands;
    for (const Fence& fence : Fences(kGuide)) {
        if (fence.info != "sh")
            continue;
        std::istringstream lines(fence.text);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("sarvo-run ", 0) == 0 &&
                (line.find("--lint") != std::string::npos || line.find("--screenshot") != std::string::npos ||
                 line.find("--drive") != std::string::npos))
                commands.push_back(line.substr(std::string("sarvo-run ").size()));
    }
    return commands;
}

int Distance(COLORREF a, COLORREF b)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) + std::abs(int(GetGValue(a)) - int(GetGValue(b))) +
           std::abs(int(GetBValue(a)) - int(GetBValue(b)));
}

TEST(Guide, CommandsRunOnTheExampleAndScreenshotsShowEachSkin)
{
    sarvo::test::TempDir dir("guide");
    const fs::path scratch = dir.path();
    ASSERT_FALSE(scratch.empty());
    // Run from a copy: the library writes missing language keys into the files.
    fs::create_directories(scratch / "examples");
    fs::copy(kExamples, scratch / "examples" / "guide", fs::copy_options::recursive);

    const std::vector<std::string> commands = Commands();
    ASSERT_GE(commands.size(), 4u) << "guide.md lost its lint, screenshot or drive commands";
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const sarvo::test::RunResult run = sarvo::test::SarvoRun(command, scratch, "cd '" + scratch.string() + "' &&");
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        if (command.find("--lint") != std::string::npos)
            EXPECT_EQ(run.out, "") << "the example is not lint-clean";
        if (command.find("--drive") != std::string::npos)
            EXPECT_EQ(run.out.find("not ok"), std::string::npos) << run.out;
    }

    // Title bar, panel and a button's normal band, from each skin's gui.css and button.png.
    struct Point {
        int x, y;
        COLORREF light, dark;
    } points[] = {
        {250, 15, RGB(60, 135, 229), RGB(20, 20, 28)},
        {4, 40, RGB(250, 250, 250), RGB(40, 40, 48)},
        {16, 70, RGB(60, 135, 229), RGB(80, 80, 95)},
    };
    for (const auto& [file, light] : {std::pair{"hello.png", true}, std::pair{"hello-dark.png", false}}) {
        SCOPED_TRACE(file);
        CSurface picture;
        ASSERT_TRUE(picture.LoadPng((scratch / file).c_str())) << "the guide's screenshot command wrote no " << file;
        EXPECT_EQ(picture.Width(), 360);
        EXPECT_EQ(picture.Height(), 220);
        for (const Point& p : points)
            EXPECT_LE(Distance(picture.PixelColor(p.x, p.y), light ? p.light : p.dark), 6)
                << "at " << p.x << "," << p.y;
    }
}

}  // namespace
