// First paint of a 1000 x 600 window holding 300 check boxes (drawn boxes
// with captions, owner-drawn over the window's background) beside the same
// window holding 300 push buttons, 300 text fields or 300 spin edits, on
// the headless display: creating the
// native controls, loading the skin, showing and painting once. Building and
// destroying the widget tree is not timed. Medians over repetitions.

#include <benchmark/benchmark.h>

#include "BenchTree.h"

#include <memory>
#include <string>

#include "controls/CZyButton.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyEdit.h"
#include "controls/CZyEditSpin.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "window/CZyWindow.h"

namespace {

constexpr int kControls = 300;

template <class Control>
std::unique_ptr<CZyWindow> Prepared()
{
    auto window = std::make_unique<CZyWindow>();
    window->Put("layout", "none");
    window->Put("width", "1000");
    window->Put("height", "600");
    window->Put("round", "false");
    window->Put("background-color", "rgb(230,230,240)");
    window->preCreateControl();
    // 10 columns of 100 px, 30 rows 20 px apart.
    for (int i = 0; i < kControls; ++i) {
        auto* control = new Control;
        control->parent = window.get();
        window->AddChild(control);
        control->Put("left", std::to_string(i % 10 * 100));
        control->Put("top", std::to_string(i / 10 * 20));
        control->Put("width", "96");
        control->Put("height", "18");
        control->Put("label", "Option " + std::to_string(i));
        control->Put("text", "Field " + std::to_string(i));
        control->Put("value", std::to_string(i % 100));
        if (i % 2)
            control->Put("checked", "true");
        control->preCreateControl();
    }
    return window;
}

template <class Control>
void FirstPaint(benchmark::State& state)
{
    TimeFirstPaint(state, kControls, [] { return Prepared<Control>(); });
}

void CheckBoxFirstPaint(benchmark::State& state) { FirstPaint<CZyCheckBox>(state); }
void ButtonFirstPaint(benchmark::State& state) { FirstPaint<CZyButton>(state); }
void EditFirstPaint(benchmark::State& state) { FirstPaint<CZyEdit>(state); }
void EditSpinFirstPaint(benchmark::State& state) { FirstPaint<CZyEditSpin>(state); }

BENCHMARK(CheckBoxFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(ButtonFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(EditFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(EditSpinFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
