// Tabs on the headless display. TabSwitch: a window whose tab control has
// three pages of 50 push buttons each; one iteration presses the next tab and
// pumps until the newly shown page has repainted. TabFirstPaint beside
// ButtonFirstPaint: creating, skinning, showing and painting once a window of
// 100 tab controls (no pages, or two pages each) or of 100 push buttons;
// a tab control with pages is three windows, a button one. Building and
// destroying the widget tree is not timed. Medians over repetitions.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchTree.h"
#include "controls/CZyButton.h"
#include "controls/CZyTabCtrl.h"
#include "controls/CZyTabItem.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "window/CZyWindow.h"

namespace {

constexpr int kPages = 3;
constexpr int kButtonsPerPage = 50;
constexpr int kControls = 100;

void TabSwitch(benchmark::State& state)
{
    sarvo::headless::Install();
    auto window = NewWindow(1000, 600);
    auto* tab = Add<CZyTabCtrl>(*window, {{"left", "10"}, {"top", "10"}, {"width", "900"}, {"height", "560"}});
    for (int p = 0; p < kPages; ++p) {
        auto* page = Add<CZyTabItem>(*tab, {{"label", "Page " + std::to_string(p)}, {"layout", "none"}});
        for (int i = 0; i < kButtonsPerPage; ++i)
            Add<CZyButton>(*page, {{"left", std::to_string(i % 5 * 170)},
                                     {"top", std::to_string(i / 5 * 50)},
                                     {"width", "160"},
                                     {"height", "40"},
                                     {"label", "Button " + std::to_string(i)}});
    }
    window->CreateControl();
    window->LoadSkin(true, true);
    window->ShowModalLess();
    sarvo::headless::Pump();
    int next = 1;
    for (auto _ : state) {
        RECT r;
        tab->GetItemRect(next, &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        tab->ClientToScreen(&p);
        sarvo::headless::Click(p.x, p.y);
        sarvo::headless::Pump();
        next = (next + 1) % kPages;
    }
    if (tab->GetCurSel() != (next + kPages - 1) % kPages)
        state.SkipWithError("the presses did not switch the tabs");
    window.reset();
    sarvo::headless::Pump();
}

template <bool tabs>
void FirstPaint(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    TimeFirstPaint(state, kControls, [pages] {
        auto window = NewWindow(1000, 600);
        for (int i = 0; i < kControls; ++i) {
            const std::string left = std::to_string(i % 10 * 100), top = std::to_string(i / 10 * 60);
            if (tabs) {
                auto* tab = Add<CZyTabCtrl>(*window, {{"left", left}, {"top", top}, {"width", "96"}, {"height", "56"}});
                for (int p = 0; p < pages; ++p)
                    Add<CZyTabItem>(*tab, {{"label", "A"}});
            } else {
                Add<CZyButton>(*window, {{"left", left}, {"top", top}, {"width", "96"}, {"height", "56"}, {"label", "A"}});
            }
        }
        return window;
    });
}

void TabFirstPaint(benchmark::State& state) { FirstPaint<true>(state); }
void ButtonFirstPaint(benchmark::State& state) { FirstPaint<false>(state); }

BENCHMARK(TabSwitch)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(TabFirstPaint)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(ButtonFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
