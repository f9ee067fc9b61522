/*
 * Checks a slider's range, geometry, dragging, paging and keys against exact numbers. Make creates
 * the slider and hooks the parent so that the slider's scroll messages land in scrolls; the tests
 * act on the slider, then compare its position and the recorded codes. The hook refers to a slider
 * local to the test body, so TearDown removes it before the base class cleans up.
 */
#include "ControlTestKit.h"

#include <string>

#include "platform/controls/CSliderCtrl.h"
#include "platform/core/WinInput.h"

namespace {

class Trackbar : public ControlTest {
protected:
    // (code, position) of each WM_HSCROLL / WM_VSCROLL the probe got from the trackbar.
    std::vector<std::pair<int, int>> scrolls;

    void Make(CSliderCtrl& bar, DWORD style = 0, int w = 226, int h = 40)
    {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, CRect(20, 20, 20 + w, 20 + h), &top, 5));
        top.hook = [this, &bar](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
            // HIWORD keeps just 16 bits, so a recorded position is the real one modulo 65536;
            // GetPos gives it in full.
            if ((msg == WM_HSCROLL || msg == WM_VSCROLL) && reinterpret_cast<HWND>(lParam) == bar.m_hWnd)
                scrolls.emplace_back(LOWORD(wParam), HIWORD(wParam));
            return false;
        };
        hl::Pump();
    }
    void TearDown() override
    {
        top.hook = nullptr;
        ControlTest::TearDown();
    }
    std::string Codes() const
    {
        std::string s;
        for (const auto& [code, pos] : scrolls)
            s += std::to_string(code) + " ";
        return s;
    }
};

TEST_F(Trackbar, RangesTakeThirtyTwoBitValuesAndClampThePosition)
{
    CSliderCtrl bar;
    Make(bar);
    EXPECT_EQ(bar.GetRangeMin(), 0);
    EXPECT_EQ(bar.GetRangeMax(), 100);
    bar.SetPos(250);
    EXPECT_EQ(bar.GetPos(), 100);

    bar.SetRange(0, 4800000);
    EXPECT_EQ(bar.GetRangeMax(), 4800000);
    bar.SetPos(2400000, TRUE);
    EXPECT_EQ(bar.GetPos(), 2400000);
    // Moving an end of the range past the position pulls the position along: 2400000 drops to 1000
    // here, and 100 rises to 200 below.
    bar.SetRangeMax(1000);
    EXPECT_EQ(bar.GetPos(), 1000);
    bar.SetPos(100);
    bar.SetRangeMin(200);
    EXPECT_EQ(bar.GetPos(), 200);

    // The 16-bit form packs the minimum in the low word.
    bar.SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(10, 60));
    EXPECT_EQ(bar.GetRangeMin(), 10);
    EXPECT_EQ(bar.GetRangeMax(), 60);
    EXPECT_EQ(bar.GetPos(), 60);
    EXPECT_TRUE(scrolls.empty()) << "setting notifies nothing";

    // The setters return the old value; 20 and 1 are defaults that the range changes above left
    // alone.
    EXPECT_EQ(bar.SetPageSize(0), 20);
    EXPECT_EQ(bar.GetPageSize(), 0);
    EXPECT_EQ(bar.SetLineSize(5), 1);
    bar.SetSelection(20, 40);
    int s = 0, e = 0;
    bar.GetSelection(s, e);
    EXPECT_EQ(s, 20);
    EXPECT_EQ(e, 40);
}

TEST_F(Trackbar, ChannelAndThumbSitWhereTheFormulaSays)
{
    struct Case {
        DWORD style;
        int w, h, pos;
        RECT channel, thumb;
    };
    // The channel is 200 pixels long, from 13 to 213, and the thumb is 10 wide, centred on the
    // position. Half of 4800000 gives 13 + 200 / 2 = 113, so the thumb spans 108 to 118. TBS_VERT
    // swaps the axes.
    const Case cases[] = {
        {0, 226, 40, 2400000, {13, 18, 213, 22}, {108, 12, 118, 27}},
        {0, 226, 40, 0, {13, 18, 213, 22}, {8, 12, 18, 27}},
        {0, 226, 40, 4800000, {13, 18, 213, 22}, {208, 12, 218, 27}},
        {TBS_VERT, 40, 226, 2400000, {18, 13, 22, 213}, {12, 108, 27, 118}},
    };
    for (const Case& c : cases) {
        CSliderCtrl bar;
        Make(bar, c.style, c.w, c.h);
        bar.SetRange(0, 4800000);
        bar.SetPos(c.pos);
        CRect channel, thumb;
        bar.GetChannelRect(&channel);
        bar.GetThumbRect(&thumb);
        EXPECT_EQ(channel, CRect(c.channel)) << c.style << " " << c.pos;
        EXPECT_EQ(thumb, CRect(c.thumb)) << c.style << " " << c.pos;
        bar.DestroyWindow();
    }
}

TEST_F(Trackbar, DraggingTheThumbTracksAndTheReleaseEndsWithoutMoving)
{
    CSliderCtrl bar;
    Make(bar);
    bar.SetRange(0, 4800000);
    bar.SetPos(2400000);
    // The press is at the thumb's centre. Moving 50 of the channel's 200 pixels adds a quarter of
    // the range: 2400000 + 1200000 = 3600000.
    const POINT from = At(bar, 113, 20), to = At(bar, 163, 20);
    hl::MouseDown(from.x, from.y);
    hl::MouseMove(to.x, to.y);
    hl::MouseMove(to.x + 1000, to.y);  // beyond the end: clamped
    hl::MouseMove(to.x, to.y);
    hl::MouseUp(to.x, to.y);
    hl::Pump();
    ASSERT_EQ(Codes(), "5 5 5 4 8 ");
    EXPECT_EQ(scrolls[0].second, static_cast<WORD>(3600000));
    EXPECT_EQ(scrolls[1].second, static_cast<WORD>(4800000));
    EXPECT_EQ(bar.GetPos(), 3600000);
    CRect thumb;
    bar.GetThumbRect(&thumb);
    EXPECT_EQ(thumb.left + 5, 163) << "the thumb ends centred under the pointer";
}

TEST_F(Trackbar, PressingBesideTheThumbPagesAndKeysStep)
{
    CSliderCtrl bar;
    Make(bar);
    bar.SetPos(50);
    POINT p = At(bar, 200, 20);
    hl::Click(p.x, p.y);
    EXPECT_EQ(bar.GetPos(), 70);
    EXPECT_EQ(Codes(), "3 8 ");

    bar.SetPageSize(0);
    scrolls.clear();
    // At 70 the thumb is centred on 13 + 140 = 153, so x = 20 lies before it and the code is 2,
    // page up.
    p = At(bar, 20, 20);
    hl::Click(p.x, p.y);
    EXPECT_EQ(bar.GetPos(), 70) << "page size 0 moves nothing";
    EXPECT_EQ(Codes(), "2 8 ");

    bar.SetPageSize(10);
    struct Case {
        UINT key;
        int pos;
    };
    // Each expected value starts from the one before: 70 to 71 and back, a page of 10 to 80 and
    // back, then the two ends.
    const Case keys[] = {{VK_RIGHT, 71}, {VK_LEFT, 70}, {VK_NEXT, 80}, {VK_PRIOR, 70}, {VK_END, 100}, {VK_HOME, 0}};
    for (const Case& k : keys) {
        hl::KeyPress(k.key);
        EXPECT_EQ(bar.GetPos(), k.pos) << k.key;
    }
}

}  // namespace
