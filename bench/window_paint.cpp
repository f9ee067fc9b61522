// Cost of a skinned window's background: the drawing helpers that fill it
// (tiles, nine-part frames, shaded textures) and a whole relayout and repaint
// of a 1000 x 600 window holding transparent panels, on the headless display.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"
#include "window/CZyPanel.h"
#include "window/CZyTools.h"
#include "window/CZyWindow.h"

namespace {

// The caller owns the bitmap and releases it with DeleteObject. The bytes step by 7 and wrap at
// 256, so the first pixel is 0, 7, 14, 21 and the fourth byte varies from pixel to pixel as well.
HBITMAP Picture(int w, int h)
{
    std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<BYTE>(i * 7);
    return ::CreateBitmap(w, h, 1, 32, bits.data());
}

struct Target {
    // Declared before dc, which is attached to it, so the surface is destroyed last.
    CSurface surface{1000, 600};
    CDC dc;
    Target() { dc.AttachSurface(surface); }
};

void BM_TileBackground(benchmark::State& state)
{
    Target t;
    HBITMAP tile = Picture(32, 32);
    for (auto _ : state)
        CZyTools::FillRect(&t.dc, RECT{0, 0, 1000, 600}, tile, 0);
    ::DeleteObject(tile);
}
BENCHMARK(BM_TileBackground);

void BM_StretchBackground(benchmark::State& state)
{
    Target t;
    HBITMAP picture = Picture(400, 300);
    for (auto _ : state)
        CZyTools::FillRect(&t.dc, RECT{0, 0, 1000, 600}, picture, 1);
    ::DeleteObject(picture);
}
BENCHMARK(BM_StretchBackground);

void BM_NinePartFrame(benchmark::State& state)
{
    Target t;
    HBITMAP frame = Picture(40, 40);
    for (auto _ : state)
        CZyTools::FillExtRect(&t.dc, RECT{0, 0, 1000, 600}, frame, 20, 20);
    ::DeleteObject(frame);
}
BENCHMARK(BM_NinePartFrame);

void BM_ShadeEffect(benchmark::State& state)
{
    Target t;
    CZyTools tools;
    // The effect number comes from the benchmark's argument. The area is 200 x 30, a hundredth of
    // the 1000 x 600 that the other fills cover, so the times do not compare directly.
    const unsigned effect = static_cast<unsigned>(state.range(0));
    for (auto _ : state)
        tools.FillEffect(t.dc, effect, RECT{0, 0, 200, 30}, RGB(200, 200, 255), RGB(100, 100, 200), RGB(0, 0, 90), 4,
                         10);
}
BENCHMARK(BM_ShadeEffect)->Arg(9)->Arg(13)->Arg(14)->Arg(15);

// WM_SIZE (0, 0) is how the library asks a window to relayout and repaint.
void BM_WindowRelayoutAndRepaint(benchmark::State& state)
{
    sarvo::headless::Install();
    CZyWindow window;
    window.isMainWindow = true;
    window.Put("width", "1000");
    window.Put("height", "600");
    window.Put("tilemode", "0");
    window.preCreateControl();
    // With argument 0 the window is measured alone; with 10 the difference shows the cost of the
    // panels. Each panel gets its parent and height before preCreateControl, and all are added
    // before the window is created.
    for (int i = 0; i < state.range(0); ++i) {
        auto* panel = new CZyPanel;
        panel->parent = &window;
        window.AddChild(panel);
        panel->Put("height", "40");
        panel->preCreateControl();
    }
    window.CreateControl();
    // The tile is deleted as soon as background has been made from it, so background must not
    // depend on this handle.
    HBITMAP tile = Picture(32, 32);
    window.background.CreateFromHBITMAP(tile);
    ::DeleteObject(tile);
    window.ShowModalLess();
    // Handles the first paint, so the loop measures only repeated layouts and repaints.
    sarvo::headless::Pump();
    for (auto _ : state) {
        // SendMessage returns after the window has handled the message; the Pump then carries out
        // the painting still pending.
        window.SendMessage(WM_SIZE, 0, 0);
        sarvo::headless::Pump();
    }
}
BENCHMARK(BM_WindowRelayoutAndRepaint)->Arg(0)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
