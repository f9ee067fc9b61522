// Menus on the headless display. PopupOpen: a menu of 50 owner-drawn entries
// tracked until its popup has been measured, placed, painted and presented
// (the loop ends at the first message after that paint). MenuBarSwitch: with
// a menu of a bar of five menus down, the pointer moves onto the next button;
// one switch lasts until the next menu's popup has painted (twenty switches
// per iteration, the mean of them its time). MenuBarFirstPaint beside
// ButtonFirstPaint: creating, skinning, showing and painting once a window of
// 100 menu bars (three menus each) or of 100 push buttons. Medians over
// repetitions.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchTree.h"
#include "controls/CZyButton.h"
#include "controls/CZyMenu.h"
#include "controls/CZyMenuBar.h"
#include "controls/CZyMenuItem.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "window/CZyWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEntries = 50;
constexpr int kControls = 100;
constexpr int kSwitches = 20;

void AddEntries(CZyMenu& menu, int count)
{
    for (int i = 0; i < count; ++i)
        Add<CZyMenuItem>(menu, {{"label", "Entry number " + std::to_string(i)}, {"checked", i % 7 ? "" : "true"}});
}

bool IsPopup(HWND hwnd)
{
    char name[16] = {};
    GetClassName(hwnd, name, sizeof name);
    return std::string(name) == "#32768";
}

// What the benchmarks' own message filter does: at the first paint of a
// popup it posts a wake-up; that wake-up is the point the time is taken.
struct Watch {
    int paints = 0;
    bool woken = false;
    Clock::time_point at;
    std::function<void()> onPainted;
};
Watch* g_watch = nullptr;
HHOOK g_hook = nullptr;

LRESULT WatchHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == MSGF_MENU && msg && g_watch) {
        if (msg->message == WM_PAINT && IsPopup(msg->hwnd)) {
            PostMessage(msg->hwnd, WM_NULL, 0, 0);
            g_watch->woken = false;
        } else if (msg->message == WM_NULL && !g_watch->woken) {
            g_watch->woken = true;
            g_watch->at = Clock::now();
            ++g_watch->paints;
            if (g_watch->onPainted)
                g_watch->onPainted();
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

void PopupOpen(benchmark::State& state)
{
    sarvo::headless::Install();
    auto window = NewWindow(800, 600);
    auto* menu = Add<CZyMenu>(*window, {{"sidebar", "true"}, {"bar-text", "Sarvo"}});
    AddEntries(*menu, kEntries);
    ShowAndPaint(*window);
    Watch watch;
    watch.onPainted = [] { EndMenu(); };
    g_watch = &watch;
    g_hook = SetWindowsHookEx(WH_MSGFILTER, WatchHook, nullptr, 0);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        TrackPopupMenuEx(menu->popup, TPM_RETURNCMD, 100, 50, window->GetSafeHwnd(), nullptr);
        state.SetIterationTime(std::chrono::duration<double>(watch.at - start).count());
    }
    if (watch.paints != static_cast<int>(state.iterations()))
        state.SkipWithError("a popup did not paint");
    UnhookWindowsHookEx(g_hook);
    g_watch = nullptr;
    window.reset();
    sarvo::headless::Pump();
}

void MenuBarSwitch(benchmark::State& state)
{
    sarvo::headless::Install();
    auto window = NewWindow(800, 600);
    auto* bar = Add<CZyMenuBar>(*window, {{"width", "600"}});
    for (int m = 0; m < 5; ++m)
        AddEntries(*Add<CZyMenu>(*bar, {{"label", "Menu " + std::to_string(m)}}), 20);
    ShowAndPaint(*window);
    auto buttonPoint = [bar](int index) {
        const RECT r = bar->ButtonOnScreen(index);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    Watch watch;
    int next = 0, done = 0;
    Clock::time_point moved;
    double total = 0;
    watch.onPainted = [&] {
        if (next > 0)
            total += std::chrono::duration<double>(watch.at - moved).count();
        if (done++ >= kSwitches) {
            EndMenu();
            return;
        }
        next = (next + 1) % 5;
        POINT p = buttonPoint(next);
        moved = Clock::now();
        sarvo::headless::MouseMove(p.x, p.y);
    };
    g_watch = &watch;
    g_hook = SetWindowsHookEx(WH_MSGFILTER, WatchHook, nullptr, 0);
    for (auto _ : state) {
        next = 0;
        done = 0;
        total = 0;
        POINT p = buttonPoint(0);
        sarvo::headless::MouseMove(p.x, p.y);
        sarvo::headless::Pump();
        bar->DropDown(0);
        state.SetIterationTime(total / kSwitches);
    }
    if (watch.paints < kSwitches)
        state.SkipWithError("the menus did not switch");
    UnhookWindowsHookEx(g_hook);
    g_watch = nullptr;
    window.reset();
    sarvo::headless::Pump();
}

template <bool bars>
void FirstPaint(benchmark::State& state)
{
    TimeFirstPaint(state, kControls, [] {
        auto window = NewWindow(1000, 600);
        for (int i = 0; i < kControls; ++i) {
            const std::string left = std::to_string(i % 10 * 100), top = std::to_string(i / 10 * 60);
            if (bars) {
                auto* bar = Add<CZyMenuBar>(*window, {{"left", left}, {"top", top}, {"width", "96"}});
                for (const char* label : {"File", "Edit", "View"})
                    AddEntries(*Add<CZyMenu>(*bar, {{"label", label}}), 3);
            } else {
                Add<CZyButton>(*window,
                               {{"left", left}, {"top", top}, {"width", "96"}, {"height", "20"}, {"label", "A"}});
            }
        }
        return window;
    });
}

void MenuBarFirstPaint(benchmark::State& state) { FirstPaint<true>(state); }
void ButtonFirstPaint(benchmark::State& state) { FirstPaint<false>(state); }

BENCHMARK(PopupOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(MenuBarSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(MenuBarFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(ButtonFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
