// Splitting one line of N comma-separated fields with the query-string
// parser; the time per field should not grow with N.

#include <benchmark/benchmark.h>

#include <string>

#include "app/CQStringParser.h"

namespace {

void BM_SplitLine(benchmark::State& state)
{
    const int fields = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < fields; ++i)
        text += (i ? ",f" : "f") + std::to_string(i);
    for (auto _ : state) {
        CQStringParser parser(text, ',', '"');
        benchmark::DoNotOptimize(parser.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * fields);
}

}  // namespace

BENCHMARK(BM_SplitLine)->Arg(10)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
