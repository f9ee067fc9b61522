// peer_load: load a peer benchmark document (peer_N.xul, made by the peers'
// generator or bench/peer_docs.py) with Sarvo on the headless display and time
// the same phases as the Qt and GTK programs, printing the same key=value line
// with toolkit=sarvo.
//
// Phases (each timed alone with the monotonic clock):
//   init    InitSarvo, the headless display, and a small warm-up document
//           through every phase (--warmup), destroyed again.
//   build   CZyXul2 + preCreateControl: the file read and parsed, every
//           widget made with its properties, stylesheets read, prepared.
//   layout  the main window's first box layout at its document size.
//   show    CreateControl (every native window), script objects, the skin,
//           and the window shown (nothing painted yet).
//   render  the whole window painted into its surface (RedrawWindow with
//           RDW_UPDATENOW | RDW_ALLCHILDREN): the pixels are in the window's
//           surface when the clock stops. Checked afterwards, not timed: no
//           window may still wait to be painted, and the picture presented
//           from the surface must not be blank.
//   relayout K times: the window sized to 900x500 / 1000x600 alternately
//           (its WM_SIZE relays out and moves every control), each followed
//           by painting what became invalid.
// The message loop does not run while measuring.
//
// --profile K loads DOC K more times through build, layout, show and render
// before the measured load (to give a profiler enough samples of them).
//
// Usage: bench_peer_load [--warmup FILE] [--png OUT.png] [--relayouts K] [--profile K] DOC

#include <time.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ProcessMemory.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CSurface.h"
#include "platform/sys/MessageBox.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace {

long long NowUs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

long PeakRssKib()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

int CountWidgets(CZyWidget* w)
{
    int n = 0;
    for (int i = 0; i < w->GetChildCount(); ++i)
        n += 1 + CountWidgets(w->GetChild(i));
    return n;
}

struct Loaded {
    std::unique_ptr<CZyXul2> root;
    CZyWindow* main = nullptr;
};

Loaded Build(const char* path)
{
    Loaded l;
    l.root = std::make_unique<CZyXul2>(path);
    g_RootXul = l.root.get();
    l.root->preCreateControl();
    l.root->SetRoot("");
    l.main = dynamic_cast<CZyWindow*>(l.root->getRootWindow());
    if (!l.main) {
        std::fprintf(stderr, "peer_load: %s has no window\n", path);
        std::exit(1);
    }
    return l;
}

void Layout(Loaded& l)
{
    l.main->curWidth = l.main->width;
    l.main->curHeight = l.main->height;
    l.main->CalculateLayout();
}

void Show(Loaded& l)
{
    l.root->CreateControl();
    l.root->CreateScriptObject();
    l.root->LoadSkin(g_Setting->getSkinName(), true, true);
    l.main->ShowModalLess();
}

void Render(Loaded& l) { ::RedrawWindow(l.main->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

// A document through every phase, then destroyed again.
void LoadAndDrop(const char* path)
{
    Loaded l = Build(path);
    Layout(l);
    Show(l);
    Render(l);
    l.root.reset();
    sarvo::headless::Pump();
}

BOOL CountPending(HWND hwnd, LPARAM pending)
{
    *reinterpret_cast<int*>(pending) += ::GetUpdateRect(hwnd, nullptr, FALSE) ? 1 : 0;
    return TRUE;
}

// The windows (the top-level one and its descendants) that still wait to be painted.
int PendingPaints(HWND top)
{
    int pending = ::GetUpdateRect(top, nullptr, FALSE) ? 1 : 0;
    ::EnumChildWindows(top, CountPending, reinterpret_cast<LPARAM>(&pending));
    return pending;
}

// Whether the picture holds more than one colour (a blank window has one).
bool ShowsSomething(const CSurface& picture)
{
    const uint32_t first = picture.PixelARGB(0, 0);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.PixelARGB(x, y) != first)
                return true;
    return false;
}

void Usage()
{
    std::fprintf(stderr, "usage: bench_peer_load [--warmup FILE] [--png OUT.png] [--relayouts K] [--profile K] DOC\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* doc = nullptr;
    const char* warmup = nullptr;
    const char* png = nullptr;
    int relayouts = 20;
    int profileLoads = 0;
    for (int i = 1; i < argc; ++i) {
        auto next = [&]() -> const char* {
            if (i + 1 >= argc)
                Usage();
            return argv[++i];
        };
        if (!std::strcmp(argv[i], "--warmup"))
            warmup = next();
        else if (!std::strcmp(argv[i], "--png"))
            png = next();
        else if (!std::strcmp(argv[i], "--relayouts"))
            relayouts = std::atoi(next());
        else if (!std::strcmp(argv[i], "--profile"))
            profileLoads = std::atoi(next());
        else if (argv[i][0] == '-' || doc)
            Usage();
        else
            doc = argv[i];
    }
    if (!doc || relayouts < 1)
        Usage();
    setenv("SARVO_BACKEND", "headless", 1);
    setenv("SARVO_HEADLESS_SCREEN", "1280x1024", 0);

    long long t0 = NowUs();
    InitSarvo();
    sarvo::headless::Install();
    sarvo::SetMessageBoxPolicy([](const sarvo::MessageBoxRecord& box) {
        std::fprintf(stderr, "peer_load: message box: %s\n", box.text.c_str());
        return IDOK;
    });
    if (warmup)
        LoadAndDrop(warmup);
    long long initUs = NowUs() - t0;
    for (int i = 0; i < profileLoads; ++i)
        LoadAndDrop(doc);

    long rssBefore = RssKib();
    t0 = NowUs();
    Loaded l = Build(doc);
    long long buildUs = NowUs() - t0;
    long rssAfter = RssKib();

    t0 = NowUs();
    Layout(l);
    long long layoutUs = NowUs() - t0;

    t0 = NowUs();
    Show(l);
    long long showUs = NowUs() - t0;

    t0 = NowUs();
    Render(l);
    long long renderUs = NowUs() - t0;

    HWND hwnd = l.main->GetSafeHwnd();
    // Render painted everything: nothing is left for the loop, which only
    // presents the window's surface to the display here.
    if (int pending = PendingPaints(hwnd)) {
        std::fprintf(stderr, "peer_load: %d windows were still to paint after render\n", pending);
        return 1;
    }
    sarvo::headless::Pump();
    CSurface first = sarvo::headless::Snapshot(hwnd);
    if (!first.IsValid() || !ShowsSomething(first)) {
        std::fprintf(stderr, "peer_load: the window shows no picture\n");
        return 1;
    }
    if (png)
        first.SavePng(png);
    CRect shown;
    ::GetWindowRect(hwnd, &shown);

    long long relayoutTotal = 0, rerenderTotal = 0;
    for (int i = 0; i < relayouts; ++i) {
        const int w = i % 2 == 0 ? 900 : 1000, h = i % 2 == 0 ? 500 : 600;
        long long a = NowUs();
        ::SetWindowPos(hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        long long b = NowUs();
        Render(l);
        long long c = NowUs();
        relayoutTotal += b - a;
        rerenderTotal += c - b;
    }
    long rssEnd = RssKib();
    int widgets = CountWidgets(l.main);
    long long rl = relayoutTotal / relayouts, rr = rerenderTotal / relayouts;
    std::printf("toolkit=sarvo init_us=%lld build_us=%lld layout_us=%lld show_us=%lld render_us=%lld "
                "relayout_render_us=%lld relayout_us=%lld rerender_us=%lld relayouts=%d rss_before_build_kib=%ld "
                "rss_after_build_kib=%ld rss_build_growth_kib=%ld rss_end_kib=%ld peak_rss_kib=%ld widgets=%d "
                "window=%dx%d\n",
                initUs, buildUs, layoutUs, showUs, renderUs, rl + rr, rl, rr, relayouts, rssBefore, rssAfter,
                rssAfter - rssBefore, rssEnd, PeakRssKib(), widgets, shown.Width(), shown.Height());
    std::fflush(stdout);
    l.root.reset();
    sarvo::headless::Pump();
    DestorySarvo();
    return 0;
}
