// An image view shown a directory of 1,000 JPEG photographs of 1600 x 1200
// (written once into a temporary directory): from the script's SetDir until
// every thumbnail is in the list (all_shown_ms), until the first is
// (first_ms), the worst lateness of a 10 ms window timer meanwhile
// (timer_late_ms) and the resident memory the process holds with the loaded
// view beyond what it held before the first view (growth_MB: the same each
// repetition unless something leaks). The interface thread runs its ordinary message loop
// throughout. Medians over repetitions.

#include <benchmark/benchmark.h>

#include "BenchTree.h"
#include "LibraryBench.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "controls/CZyListCtrl_ImageView.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "script/CJavaScript.h"
#include "support/PictureFiles.h"
#include "window/CZyWindow.h"

namespace {

constexpr int kPictures = 1000;
constexpr UINT kTimerMs = 10;
std::string g_dir;
double g_baselineMB = 0;

double ResidentMB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double g_lastTick = 0;
double g_worstLate = 0;

void Tick(HWND, UINT, UINT_PTR, DWORD)
{
    const double now = NowMs();
    g_worstLate = std::max(g_worstLate, now - g_lastTick - kTimerMs);
    g_lastTick = now;
}

struct Host {
    std::unique_ptr<CZyWindow> window = NewWindow(800, 600);
    CZyListCtrl_ImageView* view = nullptr;

    Host()
    {
        // The script reaches the view as host.pics.
        window->Put("id", "host");
        window->preCreateControl();
        view = Add<CZyListCtrl_ImageView>(*window, {{"id", "pics"}, {"width", "800"}, {"height", "600"}});
        ShowAndPaint(*window);
        window->CreateScriptObject();
    }
    ~Host()
    {
        window.reset();
        sarvo::headless::Pump();
    }
};

// The ordinary loop: wait for a message, then dispatch what is there.
void DispatchWaiting()
{
    WaitMessage();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void BM_ThousandPhotographs(benchmark::State& state)
{
    double first = 0, all = 0, late = 0, growth = 0;
    for (auto _ : state) {
        auto host = std::make_unique<Host>();
        SetTimer(host->window->GetSafeHwnd(), 1, kTimerMs, Tick);
        const double start = NowMs();
        g_lastTick = start;
        g_worstLate = 0;
        g_JavaScript->RunScript(("host.pics.SetDir('" + g_dir + "')").c_str());
        double firstAt = -1;
        while (host->view->loading) {
            DispatchWaiting();
            if (firstAt < 0 && host->view->ItemCount() > 0)
                firstAt = NowMs();
        }
        const double end = NowMs();
        KillTimer(host->window->GetSafeHwnd(), 1);
        if (host->view->ItemCount() != kPictures || host->view->GetItemCount() != kPictures)
            state.SkipWithError("not every picture was shown");
        first = firstAt - start;
        all = end - start;
        late = g_worstLate;
        growth = ResidentMB() - g_baselineMB;
        state.SetIterationTime(all / 1000.0);
        host.reset();
    }
    state.counters["first_ms"] = first;
    state.counters["all_shown_ms"] = all;
    state.counters["timer_late_ms"] = late;
    state.counters["growth_MB"] = growth;
}
BENCHMARK(BM_ThousandPhotographs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv)
{
    return benchlib::RunWithLibrary(argc, argv, [](const std::string& dir) {
        g_dir = dir + "/photos";
        std::filesystem::create_directories(g_dir);
        // One photograph written, the others copies of it: each is decoded all the same.
        const std::string model = g_dir + "/p0000.jpg";
        if (!sarvo::test::WritePicture(model, 1600, 1200, 0x3070B0, "jpeg", true))
            std::fprintf(stderr, "cannot write %s\n", model.c_str());
        for (int i = 1; i < kPictures; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/p%04d.jpg", i);
            std::filesystem::copy_file(model, g_dir + name);
        }
        g_baselineMB = ResidentMB();
    });
}
