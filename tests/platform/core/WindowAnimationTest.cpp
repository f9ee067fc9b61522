// AnimateWindow: the reveal geometry, and the animated path run on the
// headless display with the manual clock, looked at midway by a timer of
// another window (which also shows that messages keep flowing meanwhile).

#include <functional>
#include <vector>

#include "WindowTestKit.h"
#include "platform/core/WindowAnimation.h"
#include "platform/gfx/CRgn.h"

namespace {

using sarvo::core::AnimationAlpha;
using sarvo::core::AnimationReveal;

constexpr DWORD kShowFromRight = AW_ACTIVATE | AW_SLIDE | AW_HOR_NEGATIVE;  // 0x60002
constexpr UINT_PTR kMidwayTimer = 77;

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct RevealCase {
    const char* name;
    DWORD flags;
    double progress;
    RECT expected;  // of a 400 x 300 window
};

TEST(AnimationRevealTest, EachDirectionMovesTheEdgeItNames)
{
    const RevealCase cases[] = {
        {"right to left grows from the right edge", AW_SLIDE | AW_HOR_NEGATIVE, 0.5, {200, 0, 400, 300}},
        {"left to right grows from the left edge", AW_SLIDE | AW_HOR_POSITIVE, 0.5, {0, 0, 200, 300}},
        {"top to bottom grows from the top", AW_SLIDE | AW_VER_POSITIVE, 0.5, {0, 0, 400, 150}},
        {"bottom to top grows from the bottom", AW_SLIDE | AW_VER_NEGATIVE, 0.5, {0, 150, 400, 300}},
        {"diagonal grows from a corner", AW_SLIDE | AW_HOR_NEGATIVE | AW_VER_NEGATIVE, 0.5, {200, 150, 400, 300}},
        {"centre expands both ways", AW_CENTER, 0.5, {100, 75, 300, 225}},
        {"centre ignores directions", AW_CENTER | AW_HOR_NEGATIVE, 0.5, {100, 75, 300, 225}},
        {"blend shows everything", AW_BLEND | AW_HOR_NEGATIVE, 0.25, {0, 0, 400, 300}},
        {"hiding right to left shrinks towards the left", AW_HIDE | AW_SLIDE | AW_HOR_NEGATIVE, 0.25, {0, 0, 300, 300}},
        {"hiding left to right shrinks towards the right", AW_HIDE | AW_SLIDE | AW_HOR_POSITIVE, 0.25, {100, 0, 400, 300}},
        {"hiding from the centre", AW_HIDE | AW_CENTER, 0.5, {100, 75, 300, 225}},
        {"nothing shown at the start", AW_SLIDE | AW_HOR_NEGATIVE, 0.0, {400, 0, 400, 300}},
        {"all shown at the end", AW_SLIDE | AW_HOR_NEGATIVE, 1.0, {0, 0, 400, 300}},
        {"late frames stop at the end", AW_SLIDE | AW_HOR_NEGATIVE, 1.7, {0, 0, 400, 300}},
        {"hiding ends with nothing shown", AW_HIDE | AW_SLIDE | AW_HOR_NEGATIVE, 1.0, {0, 0, 0, 300}},
    };
    for (const RevealCase& c : cases) {
        RECT r = AnimationReveal(c.flags, 400, 300, c.progress);
        EXPECT_TRUE(r == c.expected) << c.name << ": got " << r.left << "," << r.top << "," << r.right << ","
                                     << r.bottom;
    }
}

TEST(AnimationRevealTest, OnlyABlendFadesAndItEndsOpaque)
{
    EXPECT_EQ(AnimationAlpha(AW_BLEND, 0.0), 0);
    EXPECT_EQ(AnimationAlpha(AW_BLEND, 0.5), 128);
    EXPECT_EQ(AnimationAlpha(AW_BLEND, 1.0), 255);
    EXPECT_EQ(AnimationAlpha(AW_BLEND | AW_HIDE, 0.25), 191);
    EXPECT_EQ(AnimationAlpha(AW_BLEND | AW_HIDE, 1.0), 0);
    EXPECT_EQ(AnimationAlpha(AW_SLIDE | AW_HOR_NEGATIVE, 0.5), 255);
}

// A window below (never activated by clicks, so it stays below) and a hidden
// one above it at screen (100, 100) - (500, 400), to be animated.
class WindowAnimation : public WindowTest {
protected:
    Probe below;
    Probe top;
    uint64_t start = 0;
    std::function<void()> midway;

    void SetUp() override
    {
        WindowTest::SetUp();
        sarvo::core::SetAnimateOnHeadless(true);
        hl::UseManualClock(true);
        below.fill = RGB(0, 0, 255);
        ASSERT_TRUE(below.Make(nullptr, RECT{0, 0, 800, 600}, 0, WS_EX_NOACTIVATE));
        top.fill = RGB(255, 0, 0);
        ASSERT_TRUE(top.CreateEx(0, Probe::ClassName(), "top", WS_POPUP, RECT{100, 100, 500, 400}, nullptr, 0));
        below.hook = [this](UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
            if (msg != WM_TIMER || wParam != kMidwayTimer)
                return false;
            ::KillTimer(below.m_hWnd, kMidwayTimer);
            if (midway)
                midway();
            return true;
        };
        hl::Pump();
    }
    void TearDown() override
    {
        sarvo::core::SetAnimateOnHeadless(false);
        WindowTest::TearDown();
    }
    // Runs the animation of `top`, calling check after `at` ms of it.
    BOOL Animate(DWORD time, DWORD flags, uint64_t at, std::function<void()> check)
    {
        midway = std::move(check);
        start = hl::Now();
        ::SetTimer(below.m_hWnd, kMidwayTimer, static_cast<UINT>(at), nullptr);
        return ::AnimateWindow(top.m_hWnd, time, flags);
    }
    const sarvo::HeadlessBackend::DisplayWindow& Display() { return *hl::Backend()->Find(top.m_hWnd); }
    // Which window the display puts under a point of top's window coordinates.
    HWND Under(int x, int y) { return hl::DisplayWindowAt(100 + x, 100 + y); }
    int Elapsed() { return static_cast<int>(hl::Now() - start); }
};

TEST_F(WindowAnimation, SlideFromTheRightShowsTheRightHalfAtHalfTimeAndAllAtTheEnd)
{
    bool checked = false;
    ASSERT_TRUE(Animate(3000, kShowFromRight, 1500, [&] {
        checked = true;
        EXPECT_EQ(Elapsed(), 1500);
        const auto& d = Display();
        EXPECT_TRUE(d.shown);
        ASSERT_TRUE(d.shaped);
        ASSERT_EQ(d.shape.size(), 1u);
        EXPECT_NEAR(d.shape[0].left, 200, 4);  // within a frame of half way
        EXPECT_EQ(d.shape[0].right, 400);
        EXPECT_EQ(d.shape[0].top, 0);
        EXPECT_EQ(d.shape[0].bottom, 300);
        // The revealed part already shows the window's own painting.
        EXPECT_EQ(hl::Pixel(top.m_hWnd, 300, 150), RGB(255, 0, 0));

        // A click in the left half reaches the window below, one in the right half this one.
        hl::Click(100 + 300, 250);
        EXPECT_EQ(CountOf(top.m_hWnd, WM_LBUTTONDOWN), 1);
        hl::Click(100 + 100, 250);
        EXPECT_EQ(CountOf(below.m_hWnd, WM_LBUTTONDOWN), 1);
        EXPECT_EQ(CountOf(top.m_hWnd, WM_LBUTTONDOWN), 1);
        // The window calls agree with the display.
        EXPECT_EQ(::WindowFromPoint(POINT{100 + 100, 250}), below.m_hWnd);
        EXPECT_EQ(::WindowFromPoint(POINT{100 + 300, 250}), top.m_hWnd);
    }));
    EXPECT_TRUE(checked);
    EXPECT_GE(Elapsed(), 3000);
    EXPECT_LT(Elapsed(), 3000 + 2 * 16);
    EXPECT_TRUE(hl::IsShownOnDisplay(top.m_hWnd));
    EXPECT_FALSE(Display().shaped);  // no region of its own: the whole rectangle again
    EXPECT_EQ(::GetActiveWindow(), top.m_hWnd);
    EXPECT_EQ(Under(100, 150), top.m_hWnd);
    EXPECT_EQ(::WindowFromPoint(POINT{100 + 100, 250}), top.m_hWnd);
}

TEST_F(WindowAnimation, TheWindowRegionCutsTheRevealAndComesBackExactly)
{
    ASSERT_EQ(::SetWindowRgn(top.m_hWnd, ::CreateEllipticRgn(0, 0, 400, 300), TRUE), 1);
    int calls = 0;
    ASSERT_TRUE(Animate(3000, kShowFromRight, 1500, [&] {
        if (++calls == 2) {
            // 300 ms later, the next frames still keep to the new region.
            EXPECT_EQ(Under(350, 100), top.m_hWnd);
            EXPECT_EQ(Under(350, 200), below.m_hWnd);
            EXPECT_EQ(Under(100, 100), below.m_hWnd);
            return;
        }
        EXPECT_EQ(Under(300, 150), top.m_hWnd);     // revealed and in the ellipse
        EXPECT_EQ(Under(395, 5), below.m_hWnd);     // revealed, outside the ellipse
        EXPECT_EQ(Under(100, 150), below.m_hWnd);   // in the ellipse, not yet revealed
        EXPECT_EQ(::WindowFromPoint(POINT{100 + 395, 105}), below.m_hWnd);

        // A region set meanwhile is cut by the reveal too.
        ::SetWindowRgn(top.m_hWnd, ::CreateRectRgn(0, 0, 400, 150), TRUE);
        EXPECT_EQ(Under(300, 100), top.m_hWnd);
        EXPECT_EQ(Under(300, 200), below.m_hWnd);
        EXPECT_EQ(Under(100, 100), below.m_hWnd);
        ::SetTimer(below.m_hWnd, kMidwayTimer, 300, nullptr);
    }));
    EXPECT_EQ(calls, 2);
    const auto& d = Display();
    ASSERT_TRUE(d.shaped);
    CRgn shown, expected;
    shown.CreateFromRects(d.shape.data(), static_cast<int>(d.shape.size()));
    expected.CreateRectRgn(0, 0, 400, 150);
    EXPECT_TRUE(shown.EqualRgn(&expected));
    EXPECT_EQ(Under(100, 100), top.m_hWnd);
    EXPECT_EQ(Under(300, 200), below.m_hWnd);
}

TEST_F(WindowAnimation, HidingSlidesTheWindowAwayThenRestoresItsShape)
{
    ::ShowWindow(top.m_hWnd, SW_SHOW);
    hl::Pump();
    bool checked = false;
    // Top to bottom: the top edge moves down.
    ASSERT_TRUE(Animate(1000, AW_HIDE | AW_SLIDE | AW_VER_POSITIVE, 500, [&] {
        checked = true;
        EXPECT_TRUE(::IsWindowVisible(top.m_hWnd));
        EXPECT_EQ(Under(200, 100), below.m_hWnd);
        EXPECT_EQ(Under(200, 200), top.m_hWnd);
    }));
    EXPECT_TRUE(checked);
    EXPECT_GE(Elapsed(), 1000);
    EXPECT_FALSE(::IsWindowVisible(top.m_hWnd));
    EXPECT_FALSE(hl::IsShownOnDisplay(top.m_hWnd));
    EXPECT_FALSE(Display().shaped);
    // Shown again plainly, it is whole.
    ::ShowWindow(top.m_hWnd, SW_SHOW);
    hl::Pump();
    EXPECT_EQ(Under(200, 100), top.m_hWnd);
}

TEST_F(WindowAnimation, ABlendFadesFromTheWindowsOwnOpacityAndBackToIt)
{
    ::SetWindowLong(top.m_hWnd, GWL_EXSTYLE, ::GetWindowLong(top.m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    ASSERT_TRUE(::SetLayeredWindowAttributes(top.m_hWnd, 0, 200, LWA_ALPHA));
    bool checked = false;
    ASSERT_TRUE(Animate(1000, AW_BLEND, 500, [&] {
        checked = true;
        EXPECT_NEAR(Display().alpha, 100, 4);
        EXPECT_FALSE(Display().shaped);  // a blend does not cut
        EXPECT_EQ(Under(10, 10), top.m_hWnd);
    }));
    EXPECT_TRUE(checked);
    EXPECT_EQ(Display().alpha, 200);

    checked = false;
    ASSERT_TRUE(Animate(1000, AW_BLEND | AW_HIDE, 250, [&] {
        checked = true;
        EXPECT_NEAR(Display().alpha, 150, 4);
        // A change of opacity meanwhile is faded too.
        ::SetLayeredWindowAttributes(top.m_hWnd, 0, 100, LWA_ALPHA);
        EXPECT_NEAR(Display().alpha, 75, 4);
    }));
    EXPECT_TRUE(checked);
    EXPECT_FALSE(hl::IsShownOnDisplay(top.m_hWnd));
    EXPECT_EQ(Display().alpha, 100);
}

TEST_F(WindowAnimation, QuittingEndsTheAnimationAtOnceAndTheQuitStaysQueued)
{
    ASSERT_TRUE(Animate(3000, kShowFromRight, 1000, [] { ::PostQuitMessage(3); }));
    EXPECT_LT(Elapsed(), 1100);
    EXPECT_TRUE(hl::IsShownOnDisplay(top.m_hWnd));
    EXPECT_FALSE(Display().shaped);
    EXPECT_EQ(Under(10, 10), top.m_hWnd);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowAnimation, AWindowDestroyedMidwayEndsTheAnimation)
{
    HWND h = top.m_hWnd;
    EXPECT_TRUE(Animate(3000, kShowFromRight, 1000, [h] { ::DestroyWindow(h); }));
    EXPECT_LT(Elapsed(), 1100);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(hl::DisplayWindowAt(300, 250), below.m_hWnd);
}

TEST_F(WindowAnimation, AWindowHiddenDuringItsShowingEndsItHiddenAndWhole)
{
    HWND h = top.m_hWnd;
    EXPECT_TRUE(Animate(3000, kShowFromRight, 1000, [h] { ::ShowWindow(h, SW_HIDE); }));
    EXPECT_LT(Elapsed(), 1100);
    EXPECT_FALSE(hl::IsShownOnDisplay(h));
    EXPECT_FALSE(Display().shaped);
}

TEST_F(WindowAnimation, CallsThatCannotAnimateFailOrShowAtOnce)
{
    // A slide that goes nowhere, showing a shown window and hiding a hidden one fail, and change nothing.
    EXPECT_FALSE(::AnimateWindow(top.m_hWnd, 1000, AW_SLIDE | AW_ACTIVATE));
    EXPECT_FALSE(::IsWindowVisible(top.m_hWnd));
    EXPECT_FALSE(::AnimateWindow(top.m_hWnd, 1000, AW_HIDE | AW_SLIDE | AW_HOR_NEGATIVE));
    EXPECT_FALSE(::AnimateWindow(below.m_hWnd, 1000, kShowFromRight));
    EXPECT_FALSE(::AnimateWindow(nullptr, 1000, kShowFromRight));

    // No time: shown at once.
    uint64_t before = hl::Now();
    EXPECT_TRUE(::AnimateWindow(top.m_hWnd, 0, kShowFromRight));
    EXPECT_EQ(hl::Now(), before);
    EXPECT_TRUE(hl::IsShownOnDisplay(top.m_hWnd));
    EXPECT_FALSE(Display().shaped);

    // A child has no display window of its own to cut: shown at once.
    Probe child;
    ASSERT_TRUE(child.CreateEx(0, Probe::ClassName(), "child", WS_CHILD, RECT{10, 10, 60, 60}, &top, 5));
    EXPECT_TRUE(::AnimateWindow(child.m_hWnd, 1000, AW_SLIDE | AW_HOR_POSITIVE));
    EXPECT_EQ(hl::Now(), before);
    EXPECT_TRUE(::IsWindowVisible(child.m_hWnd));
    EXPECT_FALSE(::AnimateWindow(child.m_hWnd, 1000, AW_HIDE | AW_BLEND));
}

TEST_F(WindowAnimation, TheHeadlessDisplayShowsAtOnceUnlessATestAsks)
{
    sarvo::core::SetAnimateOnHeadless(false);
    uint64_t before = hl::Now();
    EXPECT_TRUE(::AnimateWindow(top.m_hWnd, 3000, kShowFromRight));
    EXPECT_EQ(hl::Now(), before);
    EXPECT_TRUE(hl::IsShownOnDisplay(top.m_hWnd));
    EXPECT_FALSE(Display().shaped);
    EXPECT_EQ(::GetActiveWindow(), top.m_hWnd);
    EXPECT_TRUE(::AnimateWindow(top.m_hWnd, 3000, AW_HIDE | AW_SLIDE | AW_HOR_NEGATIVE));
    EXPECT_EQ(hl::Now(), before);
    EXPECT_FALSE(hl::IsShownOnDisplay(top.m_hWnd));
}

}  // namespace
