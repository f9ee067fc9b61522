// The web window and its HTML view. Medians over repetitions.
//   TemplatePage        a 10,000-line template with 50 value maps made into a page (target < 50 ms)
//   ParseAndLayout/100  parsing and laying out a 100 KB page at 800 pixels (< 100 ms)
//   ParseAndLayout/1000 the same for 1 MB (< 1.5 s)
//   Relayout            a 1 MB page laid out again at a new width (< 300 ms)
//   ScrollStep          one wheel-sized step of an 800 x 600 view over a 1 MB page, repainted (< 8 ms)
//   FirstPaint/...      a window of 100 web windows (blank pages) or 100 push buttons shown until
//                       presented; "us_per_control" compares them

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchTree.h"
#include "controls/CZyButton.h"
#include "controls/CZyWebWnd.h"
#include "controls/ZyWebPage.h"
#include "platform/controls/NativeWebView.h"
#include "platform/gfx/HtmlPage.h"

namespace {

class Scratch {
public:
    Scratch()
    {
        char pattern[] = "/tmp/sarvo-bench-web-XXXXXX";
        if (mkdtemp(pattern))
            path = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// A page of about `bytes` bytes: headings, paragraphs of words, lists and
// tables, as a long document has them.
std::string MakePage(size_t bytes)
{
    std::string html = "<html><head><title>Bench</title><style>td { padding: 2px } .n { color: #345 }</style>"
                       "</head><body>";
    for (int block = 0; html.size() < bytes; ++block) {
        html += "<h2>Section " + std::to_string(block) + "</h2><p>";
        for (int w = 0; w < 60; ++w)
            html += "word" + std::to_string((block * 7 + w) % 97) + (w % 9 == 0 ? " <b>strong</b> " : " ");
        html += "</p><ul>";
        for (int i = 0; i < 5; ++i)
            html += "<li>item " + std::to_string(i) + " of <a href=\"#s" + std::to_string(block) + "\">list</a></li>";
        html += "</ul><table border=\"1\">";
        for (int r = 0; r < 4; ++r)
            html += "<tr><td class=\"n\">" + std::to_string(r) + "</td><td>cell text " + std::to_string(block) +
                    "</td><td>more</td></tr>";
        html += "</table>";
    }
    return html + "</body></html>";
}

void TemplatePage(benchmark::State& state)
{
    Scratch dir;
    ZyWebPage::ValueMap map;
    for (int k = 0; k < 50; ++k)
        map["KEY" + std::to_string(k) + "_"] = "value number " + std::to_string(k);
    {
        std::ofstream out(dir.path + "/page.tmpl");
        for (int line = 0; line < 10000; ++line)
            out << "<tr><td>KEY" << line % 50 << "_ row " << line << "</td><td>KEY" << (line * 7) % 50
                << "_</td><td>plain text of the row</td></tr>\n";
    }
    for (auto _ : state) {
        ZyWebPage page;
        if (!page.Make(dir.path, dir.path + "/page.tmpl", map))
            state.SkipWithError("no page");
    }
}
BENCHMARK(TemplatePage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void ParseAndLayout(benchmark::State& state)
{
    const std::string html = MakePage(static_cast<size_t>(state.range(0)) * 1024);
    for (auto _ : state) {
        sarvo::gfx::HtmlPage page;
        page.Load(html, "/tmp");
        page.Layout(800, 600);
        benchmark::DoNotOptimize(page.Height());
    }
    state.counters["page_kb"] = static_cast<double>(html.size()) / 1024;
}
BENCHMARK(ParseAndLayout)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void Relayout(benchmark::State& state)
{
    sarvo::gfx::HtmlPage page;
    page.Load(MakePage(1024 * 1024), "/tmp");
    page.Layout(800, 600);
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 700 : 800;
        page.Layout(width, 600);
        benchmark::DoNotOptimize(page.Height());
    }
}
BENCHMARK(Relayout)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void ScrollStep(benchmark::State& state)
{
    sarvo::headless::Install();
    Scratch dir;
    const std::string file = dir.path + "/big.html";
    std::ofstream(file) << MakePage(1024 * 1024);
    auto window = NewWindow(820, 620);
    auto* web = Add<CZyWebWnd>(*window, {{"left", "10"}, {"top", "10"}, {"width", "800"}, {"height", "600"},
                                         {"link", file}});
    ShowAndPaint(*window);
    sarvo::controls::NativeWebView* view = web->browser.View();
    if (!view || view->Page().Height() < 10000)
        state.SkipWithError("the page did not load");
    int y = 0;
    for (auto _ : state) {
        y = (y + 3 * sarvo::controls::NativeWebView::kLine) % (view->Page().Height() / 2);
        view->ScrollTo(0, y);
        web->browser.UpdateWindow();
        sarvo::headless::Pump();
    }
    window.reset();
    sarvo::headless::Pump();
}
BENCHMARK(ScrollStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

constexpr int kControls = 100;

template <class Control>
void FirstPaint(benchmark::State& state)
{
    TimeFirstPaint(state, kControls, [] {
        auto window = NewWindow(1000, 600);
        for (int i = 0; i < kControls; ++i)
            Add<Control>(*window, {{"left", std::to_string(i % 10 * 100)}, {"top", std::to_string(i / 10 * 40)},
                                   {"width", "96"}, {"height", "36"}, {"label", "Go"}});
        return window;
    });
}
BENCHMARK(FirstPaint<CZyWebWnd>)->Name("FirstPaint/webwnd")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FirstPaint<CZyButton>)->Name("FirstPaint/button")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
