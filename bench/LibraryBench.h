#pragma once
// The main of a benchmark program that needs the library: the headless
// display, a preferences store of its own in a scratch directory, InitSarvo,
// the benchmarks, then DestorySarvo. setUp runs after InitSarvo; tearDown
// before DestorySarvo (what the benchmarks kept must go while windows exist).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "frame/Sarvo.h"
#include "platform/backend/headless/HeadlessTest.h"

namespace benchlib {

inline int RunWithLibrary(int argc, char** argv, const std::function<void(const std::string& dir)>& setUp = {},
                          const std::function<void()>& tearDown = {})
{
    char dir[] = "/tmp/sarvo-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    setenv("XDG_CONFIG_HOME", dir, 1);
    setenv("SARVO_BACKEND", "headless", 1);
    sarvo::headless::Install();
    InitSarvo();
    if (setUp)
        setUp(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown)
        tearDown();
    DestorySarvo();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}

}  // namespace benchlib
