// The platform's list view on the headless display. ListViewInsert: 100,000
// rows of four text columns inserted through CListCtrl into a 600 x 400
// report list (removing them is not timed); the rows' memory is reported as
// rows_MB (resident growth). ListViewWheelStep: one wheel notch over a 600 x
// 400 report list of 100,000 rows through the real input path, then the
// repaint and present; the direction turns at the ends. Medians over
// repetitions.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ProcessMemory.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/controls/CListCtrl.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"

namespace {

namespace hl = sarvo::headless;

constexpr int kRows = 100000;
constexpr int kColumns = 4;

double ResidentMB() { return static_cast<double>(RssKib()) / 1024.0; }

struct ListWindow {
    CWnd top;
    CListCtrl list;

    ListWindow()
    {
        hl::Install();
        top.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, RECT{50, 50, 650, 450}, nullptr, 0);
        list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT | LVS_SHOWSELALWAYS, RECT{0, 0, 600, 400},
                    &top, 1);
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        for (int c = 0; c < kColumns; ++c)
            list.InsertColumn(c, ("Column " + std::to_string(c)).c_str(), LVCFMT_LEFT, 140);
        hl::Pump();
    }
    void Fill()
    {
        char text[32];
        list.SetItemCount(kRows);
        for (int r = 0; r < kRows; ++r) {
            std::snprintf(text, sizeof text, "row %d", r);
            list.InsertItem(r, text);
            for (int c = 1; c < kColumns; ++c) {
                std::snprintf(text, sizeof text, "cell %d.%d", r, c);
                list.SetItemText(r, c, text);
            }
        }
    }
};

void ListViewInsert(benchmark::State& state)
{
    ListWindow w;
    double grown = 0;
    for (auto _ : state) {
        const double before = ResidentMB();
        w.Fill();
        grown = ResidentMB() - before;
        state.PauseTiming();
        if (w.list.GetItemCount() != kRows)
            state.SkipWithError("not every row was inserted");
        w.list.DeleteAllItems();
        hl::Pump();
        state.ResumeTiming();
    }
    state.counters["rows_MB"] = grown;
    state.SetItemsProcessed(state.iterations() * kRows);
}

void ListViewWheelStep(benchmark::State& state)
{
    ListWindow w;
    w.Fill();
    hl::Pump();
    POINT p{300, 200};
    ::ClientToScreen(w.list, &p);
    int direction = -1;  // down
    int steps = 0;
    for (auto _ : state) {
        const int before = w.list.GetTopIndex();
        hl::Wheel(p.x, p.y, 120 * direction);
        hl::Pump();
        if (w.list.GetTopIndex() == before) {
            direction = -direction;  // at an end: turn
        } else {
            ++steps;
        }
    }
    if (steps == 0)
        state.SkipWithError("the wheel scrolled nothing");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(ListViewInsert)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ListViewWheelStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
