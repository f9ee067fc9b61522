// 1,000 lookups in a language file of 1,000 keys, the way widgets ask for
// their texts. Target: under 2 ms per 1,000 lookups.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"

namespace {

// Times a CZyLanguage table answering kKeys lookups, first against an unchanged file, then against
// one rewritten before each round. LanguageDir serves both cases: it writes english.lang into a
// fresh temporary directory, points the global setting there and holds the keys in shuffled order.
// It is declared before the table, so it outlives it.
constexpr int kKeys = 1000;

struct LanguageDir {
    LanguageDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sarvo-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        file = path + "/english.lang";
        Write("");
        setting.getLanguagePath() = path;
        g_Setting = &setting;
        // 7919 shares no factor with 1000, so the walk visits each key exactly once but out of
        // file order: _Text0, _Text919, _Text838 and so on.
        for (int i = 0; i < kKeys; ++i)
            keys.push_back("_Text" + std::to_string(i * 7919 % kKeys));
    }
    ~LanguageDir()
    {
        // The global points at a member of this object, so it is cleared before that member is
        // destroyed.
        g_Setting = nullptr;
        std::filesystem::remove_all(path);
    }
    void Write(const std::string& extra)
    {
        std::ofstream out(file);
        out << "[SYS]\nLANGUAGE=English\nCODEPAGE=1252\n[language]\n";
        for (int i = 0; i < kKeys; ++i)
            out << "_Text" << i << " = \"Text number " << i << extra << "\"\n";
    }

    std::string path;
    std::string file;
    CZySetting setting;
    std::vector<std::string> keys;
};

void BM_ThousandLookups(benchmark::State& state)
{
    LanguageDir dir;
    CZyLanguage table;
    size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& key : dir.keys)
            bytes += table.GetString(key).size();
    }
    benchmark::DoNotOptimize(bytes);
    if (table.GetString("_Text5") != "Text number 5")
        state.SkipWithError("wrong text");
}
BENCHMARK(BM_ThousandLookups)->Unit(benchmark::kMicrosecond);

// The file changes before each round, so the first lookup parses it again.
void BM_ThousandLookupsAfterAChange(benchmark::State& state)
{
    LanguageDir dir;
    CZyLanguage table;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The suffix alternates between 0 and 1, so _Text5 goes from "Text number 50" to "Text
        // number 51": new content at the same file size.
        dir.Write(std::to_string(round++ % 2));
        state.ResumeTiming();
        for (const std::string& key : dir.keys)
            benchmark::DoNotOptimize(table.GetString(key).size());
    }
}
BENCHMARK(BM_ThousandLookupsAfterAChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
