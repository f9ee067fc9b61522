// A combo box with 10,000 items: filling it from a script and opening the
// drop-down the first time, later openings (the widest text is kept), a wheel
// step in the open list with its repaint, and the language refresh.
#include <benchmark/benchmark.h>

#include "LibraryBench.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "controls/CDropWnd.h"
#include "controls/CZyCombobox.h"
#include "frame/Sarvo.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "script/CJavaScript.h"
#include "window/CZyWindow.h"

namespace {

// Each benchmark builds a Host, which puts a window with one combo box on the headless display and
// frees it again at the end. Fill adds the items through the script engine and Toggle opens or
// closes the list, pumping messages so that the resulting work is done before it returns. The
// benchmarks differ in which of these steps they leave outside the clock.
constexpr int kItems = 10000;

struct Host {
    std::unique_ptr<CZyWindow> window = std::make_unique<CZyWindow>();
    // Handed to the window by AddChild; the destructor releases only the window, and the pointer
    // must not be used after that.
    CZyCombobox* combo = new CZyCombobox();

    Host()
    {
        // The ids "host" here and "c" below are the names Fill's script uses to reach the combo
        // box, so they must change together.
        for (auto [k, v] : {std::pair{"id", "host"}, {"layout", "none"}, {"left", "100"}, {"top", "100"},
                            {"width", "400"}, {"height", "300"}, {"round", "false"}})
            window->Put(k, v);
        window->preCreateControl();
        combo->parent = window.get();
        window->AddChild(combo);
        for (auto [k, v] : {std::pair{"id", "c"}, {"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                            {"style", "flat"}})
            combo->Put(k, v);
        combo->preCreateControl();
        window->CreateControl();
        // Has to come before Fill, whose script looks up the window by name.
        window->CreateScriptObject();
        window->LoadSkin(true, true);
        window->ShowModalLess();
        sarvo::headless::Pump();
    }
    ~Host()
    {
        window.reset();
        sarvo::headless::Pump();
    }
    // The script spells out its own 10000, which must equal kItems or BM_FillAndFirstOpen reports
    // an error.
    void Fill() { g_JavaScript->RunScript("for (var i = 0; i < 10000; i++) host.c.AddString('item number ' + i);"); }
    // The same message opens a closed list and closes an open one, so callers must keep track of
    // the state.
    void Toggle()
    {
        combo->SendMessage(CAdvComboBox::kToggleMessage);
        sarvo::headless::Pump();
    }
};

void BM_FillAndFirstOpen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A combo box opens for the first time only once, so every iteration needs a new Host,
        // made and freed while the clock is paused.
        auto host = std::make_unique<Host>();
        state.ResumeTiming();
        host->Fill();
        host->Toggle();
        state.PauseTiming();
        if (host->combo->ItemCount() != kItems || !host->combo->IsDropped())
            state.SkipWithError("not filled and open");
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillAndFirstOpen)->Unit(benchmark::kMillisecond);

void BM_LaterOpen(benchmark::State& state)
{
    Host host;
    host.Fill();
    // Open and close once beforehand, which keeps the first opening out of the loop and leaves the
    // list closed for it.
    host.Toggle();
    host.Toggle();
    for (auto _ : state) {
        host.Toggle();
        state.PauseTiming();
        if (!host.combo->IsDropped())
            state.SkipWithError("did not open");
        // Close again off the clock, so that the next timed Toggle opens.
        host.Toggle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterOpen)->Unit(benchmark::kMillisecond);

void BM_WheelStepOpen(benchmark::State& state)
{
    Host host;
    host.Fill();
    host.Toggle();
    CDropWnd* drop = host.combo->DropDown();
    if (!drop) {
        state.SkipWithError("did not open");
        return;
    }
    int delta = -WHEEL_DELTA;
    for (auto _ : state) {
        // The cast keeps the low 16 bits of a negative step, -120 becoming 0xFF88, which the
        // receiver reads back as a signed high word.
        drop->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        sarvo::headless::Pump();
        // Back up before the end, so that every step moves and repaints.
        const int top = drop->List().GetTopIndex();
        // Between the two limits the direction stays as it was: past 9980 the wheel turns upwards
        // and keeps doing so until the top index is below 10.
        if (top > kItems - 20)
            delta = WHEEL_DELTA;
        else if (top < 10)
            delta = -WHEEL_DELTA;
    }
}
BENCHMARK(BM_WheelStepOpen)->Unit(benchmark::kMicrosecond);

void BM_LanguageRefresh(benchmark::State& state)
{
    Host host;
    host.Fill();
    host.combo->SetSelection(5);
    for (auto _ : state)
        host.combo->RefreshLanguage();
}
BENCHMARK(BM_LanguageRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

// No tearDown is needed, as each Host is gone before its benchmark returns.
int main(int argc, char** argv) { return benchlib::RunWithLibrary(argc, argv); }
