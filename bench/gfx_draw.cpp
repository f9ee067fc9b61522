// Cost of the drawing calls a control repaint is made of: fills, 3-D edges,
// a caption, and copying a back buffer, in a window context clipped like a
// child window's.

#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

namespace {

// Gives the benchmarks a window context without any window: a surface, a clip region and a context
// attached at (400, 300), so drawing at (0, 0) lands there. Most benchmarks draw one 100 x 25
// control into it per iteration; the stretch benchmark uses a bare surface instead. The context is
// declared last and so is destroyed first, before the surface and region it was attached to.
struct Window {
    CSurface surface{1000, 600};
    CRgn visible;
    CDC dc;
    Window()
    {
        visible.CreateRectRgn(0, 0, 100, 25);
        dc.AttachSurface(surface, POINT{400, 300}, &visible);
    }
};

// Made on the first call and kept, so later calls cost only the handle test. The negative height
// asks for a character height of 11 pixels, not a cell height.
CFont& CaptionFont()
{
    static CFont font;
    if (!font.GetSafeHandle()) {
        LOGFONT lf;
        lf.lfHeight = -11;
        std::strcpy(lf.lfFaceName, "tahoma");
        font.CreateFontIndirect(&lf);
    }
    return font;
}

void BM_FillSolidRect(benchmark::State& state)
{
    Window w;
    for (auto _ : state)
        w.dc.FillSolidRect(0, 0, 100, 25, RGB(212, 208, 200));
}
BENCHMARK(BM_FillSolidRect);

void BM_DrawEdge(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        CRect r(0, 0, 100, 25);
        w.dc.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}
BENCHMARK(BM_DrawEdge);

void BM_DrawTextCentred(benchmark::State& state)
{
    Window w;
    // Font and background mode are set once, leaving only the text call and its rectangle in the
    // loop.
    w.dc.SelectObject(&CaptionFont());
    w.dc.SetBkMode(TRANSPARENT);
    for (auto _ : state) {
        CRect r(0, 0, 100, 25);
        w.dc.DrawText("Button", -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
BENCHMARK(BM_DrawTextCentred);

// The owner-drawn button's path: memory context, bitmap, background, caption, copy out.
void BM_BufferedButtonRepaint(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        // Creating the context and bitmap is timed on purpose, as each repaint on this path pays
        // for them.
        CDC mem;
        mem.CreateCompatibleDC(&w.dc);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&w.dc, 100, 25);
        CBitmap* old = mem.SelectObject(&bmp);
        mem.FillSolidRect(0, 0, 100, 25, RGB(255, 255, 255));
        CRect r(0, 0, 100, 25);
        mem.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
        mem.SelectObject(&CaptionFont());
        mem.SetBkMode(TRANSPARENT);
        mem.DrawText("Button", -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        w.dc.BitBlt(0, 0, 100, 25, &mem, 0, 0, SRCCOPY);
        // The bitmap is destroyed before the context, being declared after it, so it must be
        // selected out first.
        mem.SelectObject(old);
    }
}
BENCHMARK(BM_BufferedButtonRepaint);

void BM_StretchBackground(benchmark::State& state)
{
    CSurface target(1000, 600);
    CDC dc;
    dc.AttachSurface(target);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, 200, 120);
    mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 200, 120, RGB(10, 20, 30));
    // Enlarges five times each way, 24,000 source pixels filling 600,000, with no clip region.
    for (auto _ : state)
        dc.StretchBlt(0, 0, 1000, 600, &mem, 0, 0, 200, 120, SRCCOPY);
}
BENCHMARK(BM_StretchBackground);

}  // namespace

BENCHMARK_MAIN();
