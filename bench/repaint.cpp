// Repainting a 1000 x 600 window with 200 child controls on the headless
// display: whole-window repaints per second, and the time to repaint one
// 100 x 25 control (invalidate, paint, present). Medians over repetitions.
// FrameCopy is the memory-bandwidth limit beside them: one memcpy of the
// window's 1000 x 600 32-bit pixels.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"

namespace {

// A plain control that fills and frames itself, as the native ones will.
class Box : public CWnd {
public:
    COLORREF face = RGB(212, 208, 200);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_ERASEBKGND)
            return 1;
        if (msg != WM_PAINT)
            return CWnd::WindowProc(msg, wParam, lParam);
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        if (CDC* dc = CDC::FromHandle(hdc)) {
            CRect r;
            GetClientRect(&r);
            dc->FillSolidRect(&r, face);
            dc->Draw3dRect(&r, RGB(255, 255, 255), RGB(64, 64, 64));
        }
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
};

struct Scene {
    Box top;
    std::vector<std::unique_ptr<Box>> controls;

    Scene()
    {
        sarvo::headless::Install();
        top.face = RGB(255, 255, 255);
        LPCTSTR cls = AfxRegisterWndClass(0);
        top.CreateEx(0, cls, "bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 1000, 600}, nullptr, 0);
        // 10 columns of 100 px, 20 rows 30 px apart: 200 controls of 100 x 25.
        for (int i = 0; i < 200; ++i) {
            auto box = std::make_unique<Box>();
            int col = i % 10, row = i / 10;
            RECT r{col * 100, row * 30, col * 100 + 100, row * 30 + 25};
            box->face = RGB(200 + col * 5, 180 + row * 3, 160);
            box->CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r, &top, 1000 + i);
            controls.push_back(std::move(box));
        }
        sarvo::headless::Pump();
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void FullRepaint(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state) {
        ::RedrawWindow(s.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        sarvo::headless::Pump();
    }
    state.counters["repaints_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}

void OneControlRepaint(benchmark::State& state)
{
    Scene& s = TheScene();
    Box& box = *s.controls[57];
    for (auto _ : state) {
        box.Invalidate(FALSE);
        sarvo::headless::Pump();
    }
}

void FrameCopy(benchmark::State& state)
{
    std::vector<uint32_t> from(1000 * 600, 0xFFD4D0C8u), to(1000 * 600);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size() * 4));
}

BENCHMARK(FrameCopy)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(OneControlRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
