// Cost of many top-level windows on the headless display: creating, showing
// painting and raising them must not grow with the number already there.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"

namespace {

void BM_CreateTopLevelWindows(benchmark::State& state)
{
    sarvo::headless::Install();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<CWnd>> windows;
        windows.reserve(count);
        for (int i = 0; i < count; ++i) {
            auto w = std::make_unique<CWnd>();
            w->CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, RECT{i % 500, i % 300, i % 500 + 40, i % 300 + 30},
                        nullptr, 0);
            windows.push_back(std::move(w));
        }
        sarvo::headless::Pump();  // paints and presents them all
        // Raise every tenth window once more, as activation does.
        for (int i = 0; i < count; i += 10)
            ::SetWindowPos(*windows[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        for (auto& w : windows)
            w->DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateTopLevelWindows)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
