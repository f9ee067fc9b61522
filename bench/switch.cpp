// Switching language and skin while an application runs: a 1000 x 600 window
// of N skinned buttons whose captions come from the language file, on the
// headless display. Each iteration switches (alternating between two) and
// repaints what changed. Target: a language switch costs little more than its
// lookups and repaints.

#include <benchmark/benchmark.h>

#include "LibraryBench.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CSurface.h"
#include "platform/sys/Path.h"
#include "window/CZyWindow.h"
#include "xul/CZyXul2.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPerRow = 20;

// Creates the directories on the way, so callers can name files in folders that do not exist yet.
// The temporary stream closes at the end of its statement, so the file can be read once this
// returns.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A four-band strip, each band its own grey.
void WriteStrip(const fs::path& file, int shade)
{
    // y / 8 numbers the bands 0 to 3, each 20 lighter than the last: shade 150 gives 150, 170, 190
    // and 210. Multiplying by 0x010101 copies the grey into all three colour bytes, which needs
    // shade + 60 to stay within 255.
    CSurface strip(40, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            strip.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(shade + (y / 8) * 20) * 0x010101u;
    strip.SavePng(file.c_str());
}

// Points the global g_Setting and g_Language at its own directory, so only one App should be alive
// at a time.
struct App {
    fs::path dir;
    std::unique_ptr<CZyXul2> root;

    explicit App(int n)
    {
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "sarvo-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        std::string xul = "<?xml version=\"1.0\"?>\n<window id=\"main\" width=\"1000\" height=\"600\">\n<vbox>\n";
        std::string english = "[SYS]\nLANGUAGE=english\n[language]\n", deutsch = "[SYS]\nLANGUAGE=deutsch\n[language]\n";
        for (int i = 0; i < n; ++i) {
            // Every 20th button starts a new row. Button 0 only opens one, button 20 closes the
            // first and opens the second, and the last row is closed after the loop. So n must be
            // at least 1.
            if (i % kPerRow == 0)
                xul += i ? "</hbox>\n<hbox>\n" : "<hbox>\n";
            xul += "<button label=\"_k" + std::to_string(i) + "\"/>\n";
            english += "_k" + std::to_string(i) + "=Button " + std::to_string(i) + "\n";
            deutsch += "_k" + std::to_string(i) + "=Knopf " + std::to_string(i) + "\n";
        }
        xul += "</hbox>\n</vbox>\n</window>\n";
        Write(dir / "main.xul", xul);
        Write(dir / "lang" / "english.lang", english);
        Write(dir / "lang" / "deutsch.lang", deutsch);
        for (const char* skin : {"light", "dark"}) {
            Write(dir / "skin" / skin / "gui.css", "button {\nimage: button.png\n}\n");
            WriteStrip(dir / "skin" / skin / "button.png", skin[0] == 'l' ? 150 : 30);
        }
        // The paths are set before the language search and before the window tree is loaded, since
        // both work on the files written above.
        CZySetting& s = *g_Setting;
        s.exeDir = dir.string();
        s.skinPath = (dir / "skin").string();
        s.languagePath = (dir / "lang").string();
        s.scriptPath = (dir / "script").string();
        s.xulPath = dir.string();
        g_Language->directory = s.languagePath;
        g_Language->SearchLanguageFiles();
        g_Language->SetLanguage("english");
        root = std::make_unique<CZyXul2>((dir / "main.xul").c_str());
        root->CreateMe();
        root->LoadSkin("light", true, true);
        if (auto* main = dynamic_cast<CZyWindow*>(root->getRootWindow()))
            ::ShowWindow(main->GetSafeHwnd(), SW_SHOW);
        sarvo::headless::Pump();
    }
    ~App()
    {
        // The windows go first and their remaining messages are handled while the directory still
        // exists.
        root.reset();
        sarvo::headless::Pump();
        // With an error code, remove_all reports a failed removal there and does not throw out of
        // the destructor.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

void BM_LanguageSwitch(benchmark::State& state)
{
    App app(static_cast<int>(state.range(0)));
    // Raised before each test, so the first iteration picks "deutsch". App starts in "english", so
    // every iteration is a real change.
    int i = 0;
    for (auto _ : state) {
        app.root->RefreshLanguage(++i % 2 ? "deutsch" : "english");
        sarvo::headless::Pump();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LanguageSwitch)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SkinReload(benchmark::State& state)
{
    App app(static_cast<int>(state.range(0)));
    // App starts with "light", so the first iteration loads "dark" and no iteration reloads the
    // skin already in use.
    int i = 0;
    for (auto _ : state) {
        app.root->LoadSkin(++i % 2 ? "dark" : "light", true, true);
        sarvo::headless::Pump();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkinReload)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchlib::RunWithLibrary(argc, argv); }
