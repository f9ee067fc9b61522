// Progress bars, sliders and status bars on the headless display. Medians over repetitions.
//   ProgressSetPos       "SetPos" plus the repaint of a 300 x 20 bar (target < 0.3 ms)
//   SliderSpanRepaint    a 1000-px slider holding 1,000 spans repaints (< 2 ms)
//   SliderSpanPairs      10,000 span start / span end pairs on one slider (< 50 ms)
//   StatusPanePlacement  placing the children of a 10-pane status bar (< 0.5 ms)
//   FirstPaint/...       a window of 300 progress bars, 300 sliders or 300 push buttons shown until
//                        presented; "us_per_control" compares them

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchTree.h"
#include "controls/CZyButton.h"
#include "controls/CZyProgress.h"
#include "controls/CZySlideCtrl.h"
#include "controls/CZyStatic.h"
#include "controls/CZyStatusBarCtrl.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "window/CZyWindow.h"

namespace {

// Every benchmark here prepares its window through BenchTree.h with the clock stopped. The first
// four also paint it once before their loop, so the loop meets a window already on screen, and
// free it once the loop has ended. FirstPaint leaves that whole cycle to TimeFirstPaint, because
// there the first paint is itself what is measured.
void ProgressSetPos(benchmark::State& state)
{
    sarvo::headless::Install();
    auto window = NewWindow(400, 100);
    auto* bar = Add<CZyProgress>(*window, {{"left", "10"}, {"top", "10"}, {"width", "300"}, {"height", "20"}});
    ShowAndPaint(*window);
    int pos = 0;
    for (auto _ : state) {
        // The position runs 1, 2, ... 100, 0 and round again, since (100 + 1) % 101 is 0. No call
        // repeats the value before it, so each one is a real change.
        bar->SetPosition(pos = (pos + 1) % 101);
        bar->UpdateWindow();
        sarvo::headless::Pump();
    }
    window.reset();
    sarvo::headless::Pump();
}
BENCHMARK(ProgressSetPos)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void SliderSpanRepaint(benchmark::State& state)
{
    sarvo::headless::Install();
    auto window = NewWindow(1100, 100);
    auto* slider = Add<CZySlideCtrl>(*window, {{"left", "10"}, {"top", "10"}, {"width", "1002"},
                                               {"channel-height", "4"}, {"selection-color", "rgb(200,40,40)"}});
    ShowAndPaint(*window);
    for (int k = 0; k < 1000; ++k) {
        // Span k covers k * 4800 to k * 4800 + 2400: 0 to 2400, then 4800 to 7200. The gap of 2400
        // keeps neighbours from touching.
        slider->StartSpan(k * 4800);
        slider->EndSpan(k * 4800 + 2400);
    }
    // Setting the error before the loop keeps the loop from running, so no time is reported for a
    // slider with a different number of spans.
    if (slider->spans.size() != 1000)
        state.SkipWithError("the spans did not form");
    for (auto _ : state) {
        slider->Invalidate(FALSE);
        slider->UpdateWindow();
        sarvo::headless::Pump();
    }
    window.reset();
    sarvo::headless::Pump();
}
BENCHMARK(SliderSpanRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void SliderSpanPairs(benchmark::State& state)
{
    sarvo::headless::Install();
    auto window = NewWindow(1100, 100);
    auto* slider = Add<CZySlideCtrl>(*window, {{"left", "10"}, {"top", "10"}, {"width", "1002"}});
    ShowAndPaint(*window);
    for (auto _ : state) {
        // Clearing is part of the measured time. It makes each iteration start from an empty
        // slider, so the cost does not grow with the iterations.
        slider->ClearSpans();
        for (int k = 0; k < 10000; ++k) {
            slider->StartSpan(k * 480);
            slider->EndSpan(k * 480 + 240);
        }
    }
    // Holds what the last iteration left; 10,000 means that every pair became a span of its own.
    state.counters["spans"] = static_cast<double>(slider->spans.size());
    window.reset();
    sarvo::headless::Pump();
}
BENCHMARK(SliderSpanPairs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void StatusPanePlacement(benchmark::State& state)
{
    sarvo::headless::Install();
    auto window = NewWindow(1000, 100);
    auto* bar = Add<CZyStatusBarCtrl>(*window, {{"left", "0"}, {"top", "70"}, {"width", "1000"}, {"height", "30"}});
    // Nine panes of 60 take 540 of the bar's 1000, and the tenth is the one marked to stretch.
    for (int i = 0; i < 10; ++i)
        Add<CZyStatic>(*bar, {{"CONTROL_ID", std::to_string(900 + i)}, {"width", "60"}, {"label", "pane"},
                              {"align", i == 9 ? "stretch" : "left"}});
    ShowAndPaint(*window);
    // Only the layout call is timed; the loop does not pump messages.
    for (auto _ : state)
        bar->CalculateLayout();
    window.reset();
    sarvo::headless::Pump();
}
BENCHMARK(StatusPanePlacement)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Serves both as the number of controls built and as the divisor for "us_per_control", so the two
// cannot drift apart.
constexpr int kControls = 300;

template <class Control>
void FirstPaint(benchmark::State& state)
{
    TimeFirstPaint(state, kControls, [] {
        auto window = NewWindow(1000, 600);
        // Ten columns by thirty rows: control 299 lands at left 900, top 580 and ends at 996 x
        // 598, just inside the 1000 x 600 window. All three control types get the same attributes.
        for (int i = 0; i < kControls; ++i)
            Add<Control>(*window, {{"left", std::to_string(i % 10 * 100)}, {"top", std::to_string(i / 10 * 20)},
                                   {"width", "96"}, {"height", "18"}, {"pos", "40"}, {"label", "Go"}});
        return window;
    });
}

BENCHMARK(FirstPaint<CZyProgress>)->Name("FirstPaint/progress")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FirstPaint<CZySlideCtrl>)->Name("FirstPaint/slider")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FirstPaint<CZyButton>)->Name("FirstPaint/button")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
