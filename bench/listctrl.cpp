// A report list of four text columns: 100,000 rows inserted from a script and
// through the control's own insert, GetCurSel with every row selected,
// DeleteItem(GetCurSel()) of half the rows, ClearItem of 100,000 rows, and
// one wheel step of a 600 x 400 list through the input path with its repaint.
#include <benchmark/benchmark.h>

#include "BenchTree.h"
#include "LibraryBench.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controls/CZyListCol.h"
#include "controls/CZyListCtrl.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "script/CJavaScript.h"
#include "window/CZyWindow.h"

namespace {

// Measures a report list inside a real window, driven partly by script and partly by direct calls.
// Host builds the window and its list, and its two fill methods load the same kRows rows by either
// route. The benchmarks keep setup outside the timed stretch and use Check to turn a wrong row
// count, selection or scroll position into an error instead of a plausible time.
constexpr int kRows = 100000;

// Row i of four text columns.
void RowOf(int i, std::vector<std::string>& row)
{
    // The caller passes the same vector for row after row, so after the first call this changes
    // nothing and the strings are reassigned in place.
    row.resize(4);
    row[0] = "name " + std::to_string(i);
    row[1] = "size " + std::to_string(i);
    row[2] = "kind";
    row[3] = "date " + std::to_string(i);
}

// The ids "host" and "list" set here are the names the scripts use in host.list, so they must
// change together with the script texts.
struct Host {
    std::unique_ptr<CZyWindow> window = NewWindow(640, 440);
    // Host never deletes this pointer; it is for use only while the window exists.
    CZyListCtrl* list = nullptr;

    Host()
    {
        window->Put("id", "host");
        window->preCreateControl();
        list = Add<CZyListCtrl>(*window, {{"id", "list"}, {"left", "10"}, {"top", "10"}, {"width", "600"},
                                          {"height", "400"}, {"itemHeight", "20"}});
        for (int c = 0; c < 4; ++c)
            Add<CZyListCol>(*list, {{"label", "Column " + std::to_string(c)}});
        window->CreateControl();
        window->CreateScriptObject();
        window->LoadSkin(true, true);
        window->ShowModalLess();
        sarvo::headless::Pump();
    }
    ~Host()
    {
        // The window goes first, then the pump handles messages its destruction left queued, so
        // they do not run into the next Host's measurement.
        window.reset();
        sarvo::headless::Pump();
    }
    void FillFromScript()
    {
        // The literal 100000 has to equal kRows, or the row count check in BM_InsertFromScript
        // fails.
        g_JavaScript->RunScript("for (var i = 0; i < 100000; i++)"
                                " host.list.InsertItem(i, ['name ' + i, 'size ' + i, 'kind', 'date ' + i]);");
    }
    void Fill()
    {
        std::vector<std::string> row;
        for (int i = 0; i < kRows; ++i) {
            RowOf(i, row);
            // On an empty list, index i equals the current row count, so each insert appends and
            // no existing row has to move.
            list->InsertRow(i, row);
        }
    }
};

// Resident memory in megabytes.
double ResidentMb()
{
    // The first two fields of statm are total and resident size, counted in pages. With 4096-byte
    // pages, 25600 resident pages give 100 MB. If the file cannot be opened or parsed, the result
    // is 0.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// False (the benchmark ends with the message) when ok is not.
bool Check(benchmark::State& state, bool ok, const char* what)
{
    if (!ok)
        state.SkipWithError(what);
    return ok;
}

void BM_InsertFromScript(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the reset below can destroy the filled list while the clock is
        // paused.
        auto host = std::make_unique<Host>();
        state.ResumeTiming();
        host->FillFromScript();
        state.PauseTiming();
        if (!Check(state, host->list->RowCount() == kRows && host->list->GetItemCount() == kRows, "not filled"))
            break;
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertFromScript)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsertFromCpp(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<Host>();
        const double before = ResidentMb();
        state.ResumeTiming();
        host->Fill();
        state.PauseTiming();
        // Each iteration overwrites the counter, so the reported figure is the growth seen in the
        // last one.
        state.counters["rows_MB"] = ResidentMb() - before;
        if (!Check(state, host->list->GetItemCount() == kRows, "not filled"))
            break;
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertFromCpp)->Unit(benchmark::kMillisecond)->Iterations(5);

// The cell records alone, without the list view's items: what the control
// itself adds to an insert.
void BM_CellRecordsOnly(benchmark::State& state)
{
    Host host;
    for (auto _ : state) {
        ZyListRows rows;
        std::vector<std::string> row;
        for (int i = 0; i < kRows; ++i) {
            // Building the strings is timed here just as it is in Fill, so the two results can be
            // compared.
            RowOf(i, row);
            rows.Insert(i, host.list->columns, 0, 0xFFFFFF, row);
        }
        benchmark::DoNotOptimize(rows.Count());
    }
}
BENCHMARK(BM_CellRecordsOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GetCurSelOfAll(benchmark::State& state)
{
    Host host;
    host.Fill();
    host.list->SelectAllRows();
    for (auto _ : state)
        g_JavaScript->RunScript("var sel = host.list.GetCurSel();");
    g_JavaScript->RunScript("var n = sel[0];");
    Check(state, host.list->SelectedRows().size() == kRows, "not all selected");
}
BENCHMARK(BM_GetCurSelOfAll)->Unit(benchmark::kMillisecond);

void BM_DeleteHalfSelected(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Host host;
        host.Fill();
        // Picks rows 0, 2, 4 up to 99998: 50,000 rows, no two adjacent, so the deletion cannot be
        // handled as one contiguous block.
        for (int i = 0; i < kRows; i += 2)
            host.list->SelectRow(i);
        state.ResumeTiming();
        g_JavaScript->RunScript("host.list.DeleteItem(host.list.GetCurSel());");
        state.PauseTiming();
        // Both counts are compared because the list view's items and the control's own row records
        // have to shrink together, to 50,000 each.
        if (!Check(state, host.list->GetItemCount() == kRows / 2 && host.list->RowCount() == kRows / 2, "not deleted"))
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteHalfSelected)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClearItem(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Host host;
        host.Fill();
        state.ResumeTiming();
        g_JavaScript->RunScript("host.list.ClearItem();");
        state.PauseTiming();
        if (!Check(state, host.list->GetItemCount() == 0, "not cleared"))
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearItem)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WheelStep(benchmark::State& state)
{
    Host host;
    host.Fill();
    RECT r;
    host.list->GetWindowRect(&r);
    // GetWindowRect yields screen coordinates, so this is the middle of the list on the screen,
    // where the wheel input is aimed.
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    int delta = -WHEEL_DELTA;
    for (auto _ : state) {
        sarvo::headless::Wheel(x, y, delta);
        const int top = host.list->GetTopIndex();
        // Turns around before either end is reached, so that steps keep scrolling. At most 20 rows
        // of height 20 fit into 400 pixels, so a top row just past 99,900 still has rows below the
        // view. Between the two limits the direction stays as it was.
        if (top > kRows - 100)
            delta = WHEEL_DELTA;
        else if (top < 10)
            delta = -WHEEL_DELTA;
    }
    Check(state, host.list->GetTopIndex() > 0, "did not scroll");
}
BENCHMARK(BM_WheelStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchlib::RunWithLibrary(argc, argv); }
