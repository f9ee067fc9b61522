// Loading a document: parse, build, prepare and lay out the peer benchmark's
// documents (a 1000x600 window, a vbox, N/4 rows of button, static, edit and
// check box in hboxes), made at start by the peers' generator.
//
// Time per iteration covers CZyXul2 loading the file through laying out its
// window; tearing the tree down is not timed. Memory is the growth of the
// resident set across one load in a fresh child process after a warm-up load,
// reported as the counter rss_growth_kib. The children are forked before any
// benchmark runs, so they cannot reuse memory freed by earlier iterations.
//
// SARVO_PEERS_DIR in the environment overrides the generator's folder.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "frame/Sarvo.h"
#include "platform/sys/MessageBox.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace fs = std::filesystem;

namespace {

fs::path g_docs;
std::map<int, long> g_growthKib;

long ResidentKib()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string DocPath(int n) { return (g_docs / ("peer_" + std::to_string(n) + ".xul")).string(); }

// Loads, builds, prepares and lays out; returns the root (the caller frees it).
std::unique_ptr<CZyXul2> LoadAndLayOut(const std::string& path)
{
    auto root = std::make_unique<CZyXul2>(path.c_str());
    root->preCreateControl();
    root->SetRoot("");
    if (CZySingleXul* doc = root->getRoot())
        for (int i = 0; i < doc->GetChildCount(); ++i) {
            CZyWidget* window = doc->GetChild(i);
            window->curWidth = window->width;
            window->curHeight = window->height;
            window->CalculateLayout();
        }
    return root;
}

int CountWidgets(CZyWidget* w)
{
    int n = 1;
    for (int i = 0; i < w->GetChildCount(); ++i)
        n += CountWidgets(w->GetChild(i));
    return n;
}

// RSS growth of one load in a child process that has done a warm-up load.
long MeasureGrowthKib(int n)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        LoadAndLayOut(DocPath(100)).reset();
        long before = ResidentKib();
        auto root = LoadAndLayOut(DocPath(n));
        long growth = ResidentKib() - before;
        ssize_t written = write(fds[1], &growth, sizeof growth);
        _exit(written == sizeof growth ? 0 : 1);
    }
    close(fds[1]);
    long growth = -1;
    if (read(fds[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return growth;
}

void BM_DocLoad(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = DocPath(n);
    LoadAndLayOut(path).reset();  // warm the file cache and the allocator
    int widgets = 0;
    for (auto _ : state) {
        auto root = LoadAndLayOut(path);
        state.PauseTiming();
        widgets = root->getRoot() ? CountWidgets(root->getRoot()) - 1 : 0;
        root.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets;
    state.counters["rss_growth_kib"] = static_cast<double>(g_growthKib[n]);
    if (!sarvo::MessageBoxLog().empty())
        state.SkipWithError(sarvo::MessageBoxLog().front().text.c_str());
}
BENCHMARK(BM_DocLoad)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true)->MinTime(0.3);

bool GenerateDocuments()
{
    const char* env = std::getenv("SARVO_PEERS_DIR");
    fs::path peers = env && *env ? fs::path(env) : fs::path(SARVO_PEERS_DIR);
    fs::path generator = peers / "gen_docs.py";
    if (!fs::exists(generator)) {
        std::fprintf(stderr, "doc_load: no generator at %s (set SARVO_PEERS_DIR)\n", generator.c_str());
        return false;
    }
    std::string pattern = (fs::temp_directory_path() / "sarvo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return false;
    g_docs = pattern;
    // Both paths come from the file system and a fixed pattern; quote them anyway.
    std::string command = "python3 '" + generator.string() + "' 100 1000 4000 --out '" + g_docs.string() + "'";
    return std::system(command.c_str()) == 0 && fs::exists(DocPath(4000));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!GenerateDocuments())
        return 1;
    std::string registry = (g_docs / "registry.sqlite").string();
    setenv("SARVO_REGISTRY", registry.c_str(), 0);
    InitSarvo();
    for (int n : {100, 1000, 4000})
        g_growthKib[n] = MeasureGrowthKib(n);
    benchmark::RunSpecifiedBenchmarks();
    DestorySarvo();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(g_docs, ec);
    return 0;
}
