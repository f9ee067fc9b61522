// Looking up keys that a language file lacks: each miss is recorded in the
// file's "miss" section. 2,000 misses and the idle moment that writes them,
// on a file of 1,000 texts (about 47 KB) and of 240,000 texts (about 11 MB).
// Target: the misses cost little more than the lookups, and the file is
// written once per idle moment, not once per miss.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/core/IdleTasks.h"

namespace {

struct LanguageDir {
    explicit LanguageDir(int texts) : texts(texts)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sarvo-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        Write();
        setting.getLanguagePath() = path;
        g_Setting = &setting;
    }
    // The file as it was before any miss.
    void Write() const
    {
        std::ofstream out(path + "/english.lang");
        out << "[SYS]\nLANGUAGE=English\nCODEPAGE=1252\n[language]\n";
        for (int i = 0; i < texts; ++i)
            out << "_Text" << i << " = \"The text shown for number " << i << "\"\n";
    }
    ~LanguageDir()
    {
        g_Setting = nullptr;
        std::filesystem::remove_all(path);
    }

    int texts;
    std::string path;
    CZySetting setting;
};

void BM_MissesThenIdle(benchmark::State& state)
{
    LanguageDir dir(static_cast<int>(state.range(0)));
    CZyLanguage table;
    const int misses = static_cast<int>(state.range(1));
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dir.Write();
        state.ResumeTiming();
        for (int i = 0; i < misses; ++i)
            benchmark::DoNotOptimize(table.GetString("_Missing" + std::to_string(next++)).size());
        sarvo::core::RunIdleTasks();
    }
    state.SetItemsProcessed(state.iterations() * misses);
    std::ifstream in(dir.path + "/english.lang");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("\n_Missing" + std::to_string(next - 1) + "=\n") == std::string::npos)
        state.SkipWithError("a miss was not recorded");
}
BENCHMARK(BM_MissesThenIdle)->Args({1000, 1})->Args({1000, 2000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissesThenIdle)->Args({240000, 1})->Args({240000, 2000})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
