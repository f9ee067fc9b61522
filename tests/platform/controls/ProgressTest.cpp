/*
 * Drives a progress bar through its wrapper, first as numbers (clamping, ranges, steps) and then
 * as painted pixels. Make puts a bar inside the fixture's parent window `top` and pumps messages,
 * so it is ready before a test touches it. The pixel tests set colours and position, pump again,
 * and then sample the client area. Sizes and expected values hang together: the bar is 100 pixels
 * long over a range of 0 to 100, so a position is also a pixel count.
 */
#include "ControlTestKit.h"

#include "platform/controls/CProgressCtrl.h"

namespace {

class Progress : public ControlTest {
protected:
    void Make(CProgressCtrl& bar, DWORD style = 0, int w = 100, int h = 20)
    {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, CRect(20, 20, 20 + w, 20 + h), &top, 4));
        hl::Pump();
    }
};

TEST_F(Progress, PositionsAreClampedIntoTheRangeAndReturnTheOldOne)
{
    CProgressCtrl bar;
    Make(bar);
    int lo = -1, hi = -1;
    bar.GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);

    struct Case {
        int set;
        int before;
        int after;
    };
    // The rows share one bar, so `before` is the `after` of the row above: 150 returns 42 and
    // stops at 100, then -3 returns 100 and stops at 0.
    const Case cases[] = {{42, 0, 42}, {150, 42, 100}, {-3, 100, 0}, {100, 0, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(bar.SetPos(c.set), c.before) << c.set;
        EXPECT_EQ(bar.GetPos(), c.after) << c.set;
    }

    bar.SetPos(50);
    EXPECT_EQ(bar.OffsetPos(30), 50);
    EXPECT_EQ(bar.GetPos(), 80);
    EXPECT_EQ(bar.OffsetPos(30), 80);
    EXPECT_EQ(bar.GetPos(), 100);
}

TEST_F(Progress, RangesInBothSizesClampThePosition)
{
    CProgressCtrl bar;
    Make(bar);
    bar.SetPos(90);
    bar.SetRange32(-1000, 4800000);
    int lo = 0, hi = 0;
    bar.GetRange(lo, hi);
    EXPECT_EQ(lo, -1000);
    EXPECT_EQ(hi, 4800000);
    // 90 lies inside the new range, so widening it leaves the position alone.
    EXPECT_EQ(bar.GetPos(), 90);

    // The 16-bit form packs the minimum in the low word.
    bar.SetRange(10, 60);
    bar.GetRange(lo, hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 60);
    EXPECT_EQ(bar.GetPos(), 60);
}

TEST_F(Progress, StepsAdvanceAndStartOverPastTheEnd)
{
    CProgressCtrl bar;
    Make(bar);
    EXPECT_EQ(bar.SetStep(30), 10);
    // 90 + 30 = 120 overshoots 100 by 20, so the bar starts over at 20 and not at 0.
    const int expected[] = {30, 60, 90, 20};
    for (int pos : expected) {
        bar.StepIt();
        EXPECT_EQ(bar.GetPos(), pos);
    }
}

TEST_F(Progress, ClassicLookFillsTheDonePartInTheBarColour)
{
    const COLORREF barColour = RGB(200, 20, 20), ground = RGB(20, 20, 200);
    struct Case {
        DWORD style;
        RECT done;  // the bar's pixels at 40 % of a 100 x 20 (20 x 100 vertical) bar
    };
    // A vertical bar fills from the bottom: 40 of 100 rows are rows 60 to 99.
    const Case cases[] = {{PBS_SMOOTH, {0, 0, 40, 20}}, {PBS_SMOOTH | PBS_VERTICAL, {0, 60, 20, 100}}};
    for (const Case& c : cases) {
        CProgressCtrl bar;
        const bool vertical = (c.style & PBS_VERTICAL) != 0;
        Make(bar, c.style, vertical ? 20 : 100, vertical ? 100 : 20);
        EXPECT_EQ(bar.SetBarColor(barColour), static_cast<COLORREF>(CLR_DEFAULT));
        bar.SetBkColor(ground);
        bar.SetPos(40);
        hl::Pump();
        const RECT all{0, 0, vertical ? 20 : 100, vertical ? 100 : 20};
        EXPECT_EQ(Ink(bar.m_hWnd, all, [&](COLORREF p) { return p == barColour; }), CRect(c.done)) << c.style;
        EXPECT_EQ(ClientPixel(bar.m_hWnd, vertical ? 10 : 70, vertical ? 20 : 10), ground) << c.style;
        bar.DestroyWindow();
    }
}

TEST_F(Progress, BlocksLeaveGapsWithoutTheSmoothStyle)
{
    CProgressCtrl bar;
    Make(bar);
    bar.SetBarColor(RGB(200, 20, 20));
    bar.SetBkColor(RGB(20, 20, 200));
    // At the full position, ground colour between blocks can come only from the gaps.
    bar.SetPos(100);
    hl::Pump();
    // Blocks of 13 px (two thirds of 20) 2 px apart.
    EXPECT_EQ(ClientPixel(bar.m_hWnd, 12, 10), RGB(200, 20, 20));
    EXPECT_EQ(ClientPixel(bar.m_hWnd, 13, 10), RGB(20, 20, 200));
    EXPECT_EQ(ClientPixel(bar.m_hWnd, 15, 10), RGB(200, 20, 20));
}

}  // namespace
