// The edit field on the headless display: one typed or deleted character in
// a 1,000-character field with its "onchange" handler (the script call
// included), and one repaint of a field with a skin picture behind its text.

#include <benchmark/benchmark.h>

#include "LibraryBench.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "controls/CZyEdit.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CSurface.h"
#include "platform/sys/MessageBox.h"
#include "script/CJavaScript.h"
#include "window/CZyWindow.h"

namespace {

namespace headless = sarvo::headless;

// Both benchmarks share one Scene, a window with two edit fields that TheScene builds on first
// use. Its picture and skin lie under this directory, which main's set-up fills in before any
// benchmark runs. The script engine counts handler calls, and TypedCharacter reads the count back
// through the second field. The window has to be released in main's tear-down, while the library
// is still up.
std::string g_dir;

struct Scene {
    std::unique_ptr<CZyWindow> window = std::make_unique<CZyWindow>();
    CZyEdit* typed = nullptr;
    CZyEdit* pictured = nullptr;

    Scene()
    {
        // Written before LoadSkin below, as the "image" attribute of the second field names this
        // file.
        CSurface picture(64, 24);
        // The factors keep each colour within its byte: x * 4 reaches 252 and y * 10 reaches 230,
        // so the last pixel is 0xFFFCE640 and nothing spills into the next channel.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 64; ++x)
                picture.SetPixelARGB(x, y, 0xFF000000u | static_cast<uint32_t>(x * 4 << 16) | (y * 10 << 8) | 0x40);
        picture.SavePng((g_dir + "/skin/bench/field.png").c_str());

        window->Put("id", "host");
        window->Put("layout", "none");
        window->Put("width", "400");
        window->Put("height", "200");
        window->Put("round", "false");
        window->preCreateControl();
        typed = Add({{"id", "typed"}, {"left", "10"}, {"top", "10"}, {"width", "300"}, {"onchange", "onEdit"}});
        pictured = Add({{"id", "pictured"}, {"left", "10"}, {"top", "50"}, {"width", "200"}, {"height", "24"},
                        {"image", "field.png"}, {"text", "a search field"}});
        window->CreateControl();
        window->CreateScriptObject();
        window->LoadSkin(true, true);
        window->ShowModalLess();
        // Defined before the text is first set. It counts only calls whose third argument is not
        // empty.
        g_JavaScript->RunScript("var calls = 0; function onEdit(a) { calls += a[2].length > 0 ? 1 : 0; }");
        typed->SetText(std::string(1000, 'x'));
        typed->SetFocus();
        // An empty selection at the end: the typed character is appended rather than replacing
        // text, and Backspace removes that same character.
        typed->SetSel(1000, 1000);
        headless::Pump();
    }

    // The attributes must be in place before preCreateControl, and the window must already exist,
    // which its place as first member ensures.
    CZyEdit* Add(std::initializer_list<std::pair<const char*, const char*>> attributes)
    {
        auto* edit = new CZyEdit();
        edit->parent = window.get();
        window->AddChild(edit);
        for (const auto& [key, value] : attributes)
            edit->Put(key, value);
        edit->preCreateControl();
        return edit;
    }
};

Scene& TheScene()
{
    // A static object lives until the process exits, after DestorySarvo; hence main resets its
    // window earlier.
    static Scene scene;
    return scene;
}

// A typed character, then Backspace: two changes, each with its handler call.
void TypedCharacter(benchmark::State& state)
{
    Scene& s = TheScene();
    // The scene outlives a single run, and the library calls this function several times, so the
    // count starts afresh each time.
    g_JavaScript->RunScript("calls = 0");
    for (auto _ : state) {
        headless::Type("a");
        headless::KeyPress(VK_BACK);
    }
    // Two changes per iteration, so the rate is per change, not per pair.
    state.SetItemsProcessed(2 * state.iterations());
    // Every change called the handler: the script tells through the other field.
    g_JavaScript->RunScript("host.pictured.SetText(String(calls))");
    // After 500 iterations the field must read "1000"; one missed or extra call fails the run.
    const bool called = s.pictured->GetText() == std::to_string(2 * state.iterations());
    if (s.typed->GetText().size() != 1000 || !called || !sarvo::MessageBoxLog().empty())
        state.SkipWithError("the field or its handler went wrong");
}
BENCHMARK(TypedCharacter)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void ImageFieldRepaint(benchmark::State& state)
{
    Scene& s = TheScene();
    // Without the picture the loop would time a plain field and look too fast.
    if (!s.pictured->image.IsValid()) {
        state.SkipWithError("the picture did not load");
        return;
    }
    for (auto _ : state) {
        s.pictured->Invalidate(TRUE);
        headless::Pump();
    }
}
BENCHMARK(ImageFieldRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return benchlib::RunWithLibrary(
        argc, argv,
        [](const std::string& dir) {
            g_dir = dir;
            // The same folder the Scene saves its picture to; it must exist before then.
            std::filesystem::create_directories(g_dir + "/skin/bench");
            g_Setting->skinPath = g_dir + "/skin";
            g_Setting->setSkinName("bench");
        },
        [] {
            // If a filter left out both benchmarks, this call builds the scene first and then
            // frees its window.
            TheScene().window.reset();
            headless::Pump();
        });
}
