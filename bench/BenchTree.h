#pragma once
// Building the widget trees the benchmarks time: a prepared window without
// layout manager, and a child prepared under its parent from attribute pairs,
// as the document builder would; and timing a window's first paint.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/headless/HeadlessTest.h"
#include "window/CZyWindow.h"
#include "xul/CZyWidget.h"

// A w x h window whose children stay where their "left" and "top" put them.
inline std::unique_ptr<CZyWindow> NewWindow(int w, int h)
{
    auto window = std::make_unique<CZyWindow>();
    window->Put("layout", "none");
    window->Put("width", std::to_string(w));
    window->Put("height", std::to_string(h));
    window->Put("round", "false");
    window->Put("background-color", "rgb(230,230,240)");
    window->preCreateControl();
    return window;
}

template <class T>
T* Add(CZyWidget& parent, std::initializer_list<std::pair<std::string, std::string>> attributes)
{
    auto* widget = new T();
    widget->parent = &parent;
    parent.AddChild(widget);
    for (const auto& [key, value] : attributes)
        widget->Put(key, value);
    widget->preCreateControl();
    return widget;
}

// Creates, skins, shows and paints the window.
inline void ShowAndPaint(CZyWindow& window)
{
    window.CreateControl();
    window.LoadSkin(true, true);
    window.ShowModalLess();
    sarvo::headless::Pump();
}

// Times ShowAndPaint of the window build() prepares (building and freeing it
// are not timed), as microseconds per control of the controls it holds.
template <class Build>
void TimeFirstPaint(benchmark::State& state, int controls, Build build)
{
    sarvo::headless::Install();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CZyWindow> window = build();
        state.ResumeTiming();
        ShowAndPaint(*window);
        state.PauseTiming();
        window.reset();
        sarvo::headless::Pump();
        state.ResumeTiming();
    }
    state.counters["us_per_control"] = benchmark::Counter(static_cast<double>(state.iterations()) * controls,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
