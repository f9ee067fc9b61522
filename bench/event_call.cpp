// Handler calls per second through the event call with the format "iss"
// (a combo box's change event), the path every widget event takes.
#include <benchmark/benchmark.h>

#include "LibraryBench.h"

#include <cstdlib>
#include <filesystem>

#include "frame/Sarvo.h"
#include "platform/sys/MessageBox.h"
#include "script/CJavaScript.h"

static void BM_EventCallIss(benchmark::State& state) {
    g_JavaScript->RunScript("var total = 0; function onChange(a) { total += a[2] + a[3].length + a[4].length; }");
    int i = 0;
    for (auto _ : state) g_JavaScript->CallFunction("onChange", nullptr, nullptr, "iss", i++, "field text", "item");
    state.SetItemsProcessed(state.iterations());
    if (!sarvo::MessageBoxLog().empty()) state.SkipWithError("the handler was not called");
}
BENCHMARK(BM_EventCallIss);

static void BM_EventCallText(benchmark::State& state) {
    g_JavaScript->RunScript("var hits = 0; function doIt(n) { hits += n; }");
    for (auto _ : state) g_JavaScript->CallFunction("doIt(1)", nullptr, nullptr, "");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventCallText);

int main(int argc, char** argv) { return benchlib::RunWithLibrary(argc, argv); }
