// Single instances: how long a second start takes to reach the first's
// OpenDocumentFile (real sarvo-run processes), and the instance check a
// start makes while another process holds the name.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/WinApi.h"
#include "platform/sys/InstanceChannel.h"

#include "../tests/support/SpawnProgram.h"

namespace {

namespace fs = std::filesystem;

pid_t Spawn(std::vector<std::string> arguments, int outFd)
{
    return sarvo::test::SpawnWithOutput(std::move(arguments), {.outFd = outFd});
}

// Reads standard output of the first instance up to a line that starts with prefix.
bool ReadUntil(FILE* in, const std::string& prefix)
{
    char line[8192];
    while (std::fgets(line, sizeof line, in))
        if (std::string(line).rfind(prefix, 0) == 0)
            return true;
    return false;
}

void BM_SecondStartToOpenDocumentFile(benchmark::State& state)
{
    const std::string app = SARVO_BENCH_SOURCE_DIR "/../tests/tools/instance-app";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    pid_t first = Spawn({SARVO_RUN_EXE, app, "--backend", "headless", "--single-instance", "bench"}, pipeFds[1]);
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    if (first < 0 || !ReadUntil(out, "ready")) {
        state.SkipWithError("the first instance did not start");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        std::string file = "/bench/doc" + std::to_string(n++) + ".txt";
        pid_t second =
            Spawn({SARVO_RUN_EXE, app, "--backend", "headless", "--single-instance", "bench", "--", file}, -1);
        if (second < 0 || !ReadUntil(out, "open " + file)) {
            state.SkipWithError("the hand-over did not arrive");
            break;
        }
        state.PauseTiming();
        waitpid(second, nullptr, 0);
        state.ResumeTiming();
    }
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    std::fclose(out);
}
BENCHMARK(BM_SecondStartToOpenDocumentFile)->Unit(benchmark::kMillisecond)->Iterations(40);

// What InitInstance asks while another process holds the name.
void BM_InstanceCheckWhileHeld(benchmark::State& state)
{
    int ready[2];
    if (pipe(ready) != 0)
        return;
    pid_t holder = fork();
    if (holder == 0) {
        sarvo::ClaimInstance("bench-check", 0xC000, 0);
        (void)!write(ready[1], "1", 1);
        pause();
        _exit(0);
    }
    char c;
    (void)!read(ready[0], &c, 1);
    for (auto _ : state) {
        if (sarvo::ClaimInstance("bench-check", 0xC000, 0) != sarvo::InstanceClaim::Taken) {
            state.SkipWithError("the name was not held");
            break;
        }
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}
BENCHMARK(BM_InstanceCheckWhileHeld)->Unit(benchmark::kMicrosecond);

// The first claim of a name: lock, socket and listener thread.
void BM_FirstClaim(benchmark::State& state)
{
    static int n = 0;  // a new name in every repetition too
    UINT message = RegisterWindowMessage("bench-first");
    for (auto _ : state) {
        if (sarvo::ClaimInstance("bench-first-" + std::to_string(n++), message, GetCurrentMessageThreadId()) !=
            sarvo::InstanceClaim::Ours) {
            state.SkipWithError("the claim failed");
            break;
        }
    }
}
BENCHMARK(BM_FirstClaim)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv)
{
    char dir[] = "/tmp/sarvo-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    setenv("XDG_RUNTIME_DIR", dir, 1);
    setenv("SARVO_REGISTRY", (std::string(dir) + "/registry.sqlite").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
