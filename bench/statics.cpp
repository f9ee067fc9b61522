// Static texts, links and animated pictures on the headless display.
//   BM_GifLoad            a 200 x 200 GIF of 100 full frames: decoding and frame preparation (target < 30 ms)
//   BM_GifFrameStep       one frame of a playing picture: compose, invalidate, paint, present (< 0.3 ms)
//   BM_GifSecondOfPlay    one second of N pictures playing at 10 frames per second; "core%" is the share of
//                         one core that second costs (N = 1: < 2 %, N = 20: < 10 %)
//   BM_FirstPaint         a 1000 x 600 window of 300 check boxes, 300 static texts and 50 links: showing it
//                         until it is presented (< 15 ms)
//   BM_StaticLanguageSwitch  1,000 static texts read their texts again and repaint (< 3 ms; sized to
//                         content, argument 1: < 25 ms)

#include <benchmark/benchmark.h>

#include "LibraryBench.h"
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchTree.h"
#include "../tests/support/GifBytes.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyGif.h"
#include "controls/CZyHyperLink.h"
#include "controls/CZyStatic.h"
#include "controls/ZyAnimatedPicture.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "window/CZyWindow.h"

namespace fs = std::filesystem;
using sarvo::test::GifBytes;
using sarvo::test::GifFrame;

namespace {

// 100 full 200 x 200 frames of changing bands, 10 frames per second.
const std::vector<uint8_t>& BigGif()
{
    // Built once, on the first call, and shared by reference afterwards. BM_GifLoad calls BigGif
    // before its loop, so generating the frames is not part of the measured load.
    static const std::vector<uint8_t> bytes = [] {
        std::vector<COLORREF> palette;
        // Fills all 256 entries, so every byte value a pixel can take has a colour. Blue wraps at
        // 256: entry 37 is RGB(37, 218, 3), because 37 * 7 = 259.
        for (int i = 0; i < 256; ++i)
            palette.push_back(RGB(i, 255 - i, (i * 7) & 0xFF));
        std::vector<GifFrame> frames;
        for (int f = 0; f < 100; ++f) {
            GifFrame frame = GifFrame::Filled(0, 0, 200, 200, 0, 10, 1);
            // The index is the row, plus a shift of 3 per frame, plus 1 for every 25 columns,
            // wrapped to a byte. Pixel 430 of frame 2 is row 2, column 30, so it gets 2 + 6 + 1 =
            // 9. The shift changes every pixel from one frame to the next, so no part of a frame
            // repeats the one before it.
            for (size_t i = 0; i < frame.pixels.size(); ++i)
                frame.pixels[i] = static_cast<uint8_t>((i / 200 + f * 3 + (i % 200) / 25) & 0xFF);
            frames.push_back(std::move(frame));
        }
        return GifBytes(200, 200, palette, frames);
    }();
    return bytes;
}

std::string BigGifFile()
{
    // Written on the first call only; all pictures of the run then load the same file. The
    // temporary stream is closed at the end of its statement, so the data is on file before the
    // path is handed out.
    static const std::string path = [] {
        const std::string file = (fs::temp_directory_path() / "sarvo-bench-big.gif").string();
        const auto& bytes = BigGif();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }();
    return path;
}

// Returns the window before CreateControl. Callers add their children first and then call Show, or
// run the same steps themselves. Since the layout is "none", they give each child its own left and
// top.
std::unique_ptr<CZyWindow> NewWindow(int w, int h)
{
    auto window = std::make_unique<CZyWindow>();
    window->Put("layout", "none");
    window->Put("width", std::to_string(w));
    window->Put("height", std::to_string(h));
    window->Put("round", "false");
    window->preCreateControl();
    return window;
}

// Call this once the children have been added. The final Pump handles the messages of creating and
// showing, so the first paint does not fall into a caller's timed loop.
void Show(CZyWindow& window)
{
    window.CreateControl();
    window.LoadSkin(true, true);
    window.ShowModalLess();
    sarvo::headless::Pump();
}

void BM_GifLoad(benchmark::State& state)
{
    const auto& bytes = BigGif();
    for (auto _ : state) {
        // A new object in each iteration, so no load starts from a picture that is already filled.
        // Its destruction is timed as well.
        ZyAnimatedPicture picture;
        benchmark::DoNotOptimize(picture.Load(bytes.data(), bytes.size()));
    }
}
BENCHMARK(BM_GifLoad)->Unit(benchmark::kMillisecond);

// Pictures playing on one window; each AdvanceClock step of 100 ms is one frame of each.
struct Players {
    // Declared before gifs, whose raw pointers refer to controls added to this window. Players
    // never deletes them itself.
    std::unique_ptr<CZyWindow> window = NewWindow(1000, 600);
    std::vector<CZyGif*> gifs;
    explicit Players(int n)
    {
        // Five columns 200 pixels apart and rows 150 apart. The remainder applies to the whole
        // product, so tops wrap after four rows: picture 19 lands at (800, 450), and a picture 20
        // would return to (0, 0).
        for (int i = 0; i < n; ++i)
            gifs.push_back(Add<CZyGif>(*window, {{"left", std::to_string(200 * (i % 5))},
                                                 {"top", std::to_string(150 * (i / 5) % 600)},
                                                 {"image", BigGifFile()}}));
        Show(*window);
        for (CZyGif* gif : gifs)
            gif->Start();
        sarvo::headless::Pump();
    }
};

void BM_GifFrameStep(benchmark::State& state)
{
    // The manual clock is on before the pictures start, so their play follows AdvanceClock and not
    // real time. The inner block destroys the players before the real clock comes back.
    sarvo::headless::UseManualClock(true);
    {
        Players players(1);
        for (auto _ : state)
            sarvo::headless::AdvanceClock(100);
    }
    sarvo::headless::UseManualClock(false);
}
BENCHMARK(BM_GifFrameStep)->Unit(benchmark::kMicrosecond);

void BM_GifSecondOfPlay(benchmark::State& state)
{
    sarvo::headless::UseManualClock(true);
    {
        Players players(static_cast<int>(state.range(0)));
        // Real seconds summed over the iterations. Each iteration plays exactly one second, so 100
        // * spent / iterations is a percentage: 0.15 s over 10 iterations gives 1.5.
        double spent = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            sarvo::headless::AdvanceClock(1000);
            spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        // The time one second of play took, as a share of that second.
        state.counters["core%"] = state.iterations() ? 100.0 * spent / static_cast<double>(state.iterations()) : 0;
    }
    sarvo::headless::UseManualClock(false);
}
BENCHMARK(BM_GifSecondOfPlay)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_FirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        // Building, creating and skinning the tree are left out of the time. The Pump before
        // ResumeTiming also clears the messages they caused, so only showing and painting are
        // measured.
        state.PauseTiming();
        auto window = NewWindow(1000, 600);
        for (int i = 0; i < 300; ++i)
            Add<CZyCheckBox>(*window, {{"left", std::to_string(10 + (i % 10) * 90)},
                                       {"top", std::to_string(5 + (i / 10) * 19)}, {"label", "Choice"}});
        // Thirty rows of 9 pixels, from 300 to 570. The check boxes above use tops down to 5 + 29
        // * 19 = 556, so the lower part of the window holds both kinds. The links follow from 575
        // and end at 600, the bottom edge.
        for (int i = 0; i < 300; ++i)
            Add<CZyStatic>(*window, {{"left", std::to_string(10 + (i % 10) * 98)},
                                     {"top", std::to_string(300 + (i / 10) * 9)}, {"height", "9"},
                                     {"label", "Text " + std::to_string(i)}, {"font-size", "-8"}});
        for (int i = 0; i < 50; ++i)
            Add<CZyHyperLink>(*window, {{"left", std::to_string(10 + (i % 10) * 98)},
                                        {"top", std::to_string(575 + (i / 10) * 5)}, {"height", "5"},
                                        {"text", "link"}, {"url", "https://example.test/"}, {"font-size", "-5"}});
        window->CreateControl();
        window->LoadSkin(true, true);
        sarvo::headless::Pump();
        state.ResumeTiming();
        window->ShowModalLess();
        sarvo::headless::Pump();
        state.PauseTiming();
        window.reset();
        sarvo::headless::Pump();
        // The timer has to be running when the iteration ends, because the next one begins with
        // PauseTiming.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond);

void BM_StaticLanguageSwitch(benchmark::State& state)
{
    auto window = NewWindow(1000, 600);
    std::vector<CZyStatic*> texts;
    // 25 columns of 40 pixels and 40 rows of 15 cover the 1000 x 600 window exactly; text 999 sits
    // at (960, 585).
    for (int i = 0; i < 1000; ++i)
        texts.push_back(Add<CZyStatic>(*window, {{"left", std::to_string((i % 25) * 40)},
                                                 {"top", std::to_string((i / 25) * 15)}, {"width", "40"},
                                                 {"height", "15"}, {"label", "Text " + std::to_string(i)},
                                                 {"sizetocontent", state.range(0) ? "true" : "false"}}));
    Show(*window);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Counted up before use, so the first round writes "Wort 0" over the initial "Text 0".
        // Each round thus changes all 1,000 labels. Setting them is untimed; RefreshLanguage and
        // the repaint are what is measured.
        ++round;
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->Put("label", (round % 2 ? "Wort " : "Text ") + std::to_string(i));
        state.ResumeTiming();
        window->RefreshLanguage();
        sarvo::headless::Pump();
    }
}
BENCHMARK(BM_StaticLanguageSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchlib::RunWithLibrary(argc, argv); }
