/*
 * Tests the tooltip in its different uses: shown after a rest of the pointer, popped up by a call,
 * tracked as a balloon, and driven by a hovering button. Time is under manual control, so delays
 * pass when a test advances the clock and the checks do not depend on real time. The tooltip
 * learns of the mouse through relayed messages: MakeArea hooks a child window to forward them, and
 * the button test forwards them itself. Position, shape and colours are then read from the
 * display.
 */
#include "ControlTestKit.h"

#include "platform/controls/CButton.h"
#include "platform/controls/CToolTipCtrl.h"
#include "platform/controls/NativeToolTip.h"

namespace {

using sarvo::controls::NativeToolTip;

class ToolTip : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        hl::UseManualClock(true);
    }
    // A child of the probe whose mouse messages go to the tooltip as well.
    void MakeArea(CToolTipCtrl& tip)
    {
        ASSERT_TRUE(area.Make(&top, RECT{20, 20, 220, 120}));
        area.hook = [this, &tip](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
            // WM_MOUSELEAVE lies outside the range of mouse messages and needs its own test.
            if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_MOUSELEAVE) {
                MSG m;
                m.hwnd = area;
                m.message = msg;
                m.wParam = wParam;
                m.lParam = lParam;
                tip.RelayEvent(&m);
            }
            // The tooltip reports showing and hiding to the tool's window, so the codes are
            // gathered here and not at `top`.
            if (msg == WM_NOTIFY)
                notified.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
            // False lets the window handle the message as usual after it has been relayed.
            return false;
        };
        hl::Pump();
    }
    void TearDown() override
    {
        area.hook = nullptr;
        ControlTest::TearDown();
    }
    // Both must hold: the window counts as visible and is actually on the display.
    static bool Shown(const CToolTipCtrl& tip) { return tip.IsWindowVisible() && hl::IsShownOnDisplay(tip); }

    Probe area;
    std::vector<UINT> notified;
};

TEST_F(ToolTip, ATipShowsWhenThePointerRestsOnItsToolAndGoesOnClick)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&top));
    MakeArea(tip);
    // The tool covers the top left 100 x 50 of a 200 x 100 area, which leaves room to move off the
    // tool without leaving the window.
    ASSERT_TRUE(tip.AddTool(&area, "Tip text", CRect(0, 0, 100, 50), 1));
    EXPECT_EQ(tip.GetToolCount(), 1);
    HWND focus = ::GetFocus(), active = ::GetActiveWindow();

    const POINT p = At(area, 10, 10);
    hl::MouseMove(p.x, p.y);
    hl::AdvanceClock(NativeToolTip::kInitialMs - 100);
    EXPECT_FALSE(Shown(tip));
    hl::MouseMove(p.x + 2, p.y);  // moving starts the wait again
    // The wait counts from the last move, so this is still 100 ms short. The 150 ms that follow
    // bring it to kInitialMs + 50.
    hl::AdvanceClock(NativeToolTip::kInitialMs - 100);
    EXPECT_FALSE(Shown(tip));
    hl::AdvanceClock(150);
    ASSERT_TRUE(Shown(tip));
    const CRect r = hl::DisplayRect(tip);
    EXPECT_EQ(r.left, p.x + 2);
    EXPECT_EQ(r.top, p.y + NativeToolTip::kCursorDrop) << "below the pointer";
    EXPECT_EQ(hl::Pixel(tip, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(hl::Pixel(tip, 2, r.Height() - 2), GetSysColor(COLOR_INFOBK));
    EXPECT_FALSE(Ink(tip, CRect(0, 0, r.Width(), r.Height()), Dark).IsRectEmpty()) << "the text";
    EXPECT_EQ(::GetFocus(), focus) << "a tip takes neither the focus nor the activation";
    EXPECT_EQ(::GetActiveWindow(), active);
    EXPECT_EQ(std::count(notified.begin(), notified.end(), TTN_SHOW), 1);

    hl::Click(p.x + 2, p.y);
    EXPECT_FALSE(Shown(tip));
    EXPECT_EQ(std::count(notified.begin(), notified.end(), TTN_POP), 1);
    hl::AdvanceClock(NativeToolTip::kInitialMs * 2);
    EXPECT_FALSE(Shown(tip)) << "no tip again until the pointer leaves the tool";

    // Outside the tool's rectangle there is no tip.
    const POINT off = At(area, 150, 10);
    // x = 150 is beyond the tool's right edge at 100. Leaving the tool also ends the block set by
    // the click, so the next visit shows a tip again.
    hl::MouseMove(off.x, off.y);
    hl::AdvanceClock(NativeToolTip::kInitialMs * 2);
    EXPECT_FALSE(Shown(tip));

    // Back on it, the tip comes and goes by itself after a while.
    hl::MouseMove(p.x, p.y);
    hl::AdvanceClock(NativeToolTip::kInitialMs + 10);
    EXPECT_TRUE(Shown(tip));
    // Long enough to pass the time after which a resting tip hides itself.
    hl::AdvanceClock(NativeToolTip::kInitialMs * 10);
    EXPECT_FALSE(Shown(tip));
}

TEST_F(ToolTip, PopUpShowsAtOnceAndTheTextTheWidthAndTheActivationApply)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&top));
    MakeArea(tip);
    ASSERT_TRUE(tip.AddTool(&area, "Short", CRect(0, 0, 200, 100), 1));
    const POINT p = At(area, 30, 30);
    hl::MouseMove(p.x, p.y);
    // No clock is advanced here: Popup skips the wait, but the pointer must already be on a tool.
    tip.Popup();
    hl::Pump();
    ASSERT_TRUE(Shown(tip));
    const CRect small = hl::DisplayRect(tip);

    tip.UpdateTipText("A much longer text that the tip must show in full", &area, 1);
    hl::Pump();
    EXPECT_TRUE(Shown(tip));
    const CRect wide = hl::DisplayRect(tip);
    EXPECT_GT(wide.Width(), small.Width() + 100);
    // The longer text stays on one line while no maximum width is set, so only the width grows.
    EXPECT_EQ(wide.Height(), small.Height());

    // The call returns the previous maximum, and -1 stands for no limit.
    EXPECT_EQ(tip.SetMaxTipWidth(256), -1);
    EXPECT_EQ(tip.GetMaxTipWidth(), 256);
    tip.SetMaxTipWidth(120);
    hl::Pump();
    const CRect wrapped = hl::DisplayRect(tip);
    // The 8 pixels allow for the space around the text, which the maximum width does not include.
    EXPECT_LE(wrapped.Width(), 120 + 8) << "the text wraps at the maximum width";
    EXPECT_GE(wrapped.Height(), small.Height() * 2);

    tip.Pop();
    hl::Pump();
    EXPECT_FALSE(Shown(tip));
    tip.Popup();
    hl::Pump();
    ASSERT_TRUE(Shown(tip));
    // This hides the window without going through Pop, so Popup must not rely on an earlier call
    // having ended the tip.
    tip.ShowWindow(SW_HIDE);  // hidden by its owner, as a button does on leave
    tip.Popup();
    hl::Pump();
    EXPECT_TRUE(Shown(tip)) << "and shown again";
    tip.Pop();

    // A whole window as the tool (id 0).
    Probe other;
    ASSERT_TRUE(other.Make(&top, RECT{300, 20, 400, 60}));
    // With no rectangle or id given, the window itself is the tool and its handle serves as the
    // id, hence TTF_IDISHWND below.
    ASSERT_TRUE(tip.AddTool(&other, "Whole window"));
    EXPECT_EQ(tip.GetToolCount(), 2);
    char buffer[80] = {};
    TOOLINFO info;
    // The text is copied into the caller's buffer, so it has to be set before the query.
    info.lpszText = buffer;
    ASSERT_TRUE(tip.GetToolInfo(info, &other));
    EXPECT_EQ(info.uFlags & TTF_IDISHWND, static_cast<UINT>(TTF_IDISHWND));
    EXPECT_STREQ(buffer, "Whole window");
    // `other` relays nothing to the tooltip, so Popup has to find the tool from where the pointer
    // is.
    const POINT q = At(other, 90, 30);
    hl::MouseMove(q.x, q.y);
    tip.Popup();
    hl::Pump();
    EXPECT_TRUE(Shown(tip));
    EXPECT_EQ(hl::DisplayRect(tip).left, q.x) << "the tip of the tool under the pointer";
    tip.Pop();
    tip.DelTool(&other);
    // Back over the first tool, so the next check fails to show a tip because of the activation
    // and not for want of a tool.
    hl::MouseMove(p.x, p.y);

    tip.Activate(FALSE);
    tip.Popup();
    hl::Pump();
    EXPECT_FALSE(Shown(tip)) << "an inactive tooltip shows nothing";
    // Active again, so the last check depends on the empty tool list alone.
    tip.Activate(TRUE);
    tip.DelTool(&area, 1);
    EXPECT_EQ(tip.GetToolCount(), 0);
    tip.Popup();
    hl::Pump();
    EXPECT_FALSE(Shown(tip));
}

TEST_F(ToolTip, ATrackingBalloonPointsAtItsPositionWithTitleAndIcon)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&top, TTS_BALLOON));
    TOOLINFO ti;
    // A tracked tip goes where TrackPosition puts it and ignores the pointer; the other flags ask
    // for exactly that point and for centring on it.
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_CENTERTIP;
    ti.hwnd = top;
    ti.uId = 1;
    ti.lpszText = const_cast<LPSTR>("The value must lie between 10 and 20.");
    ASSERT_TRUE(tip.SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    tip.SetMaxTipWidth(256);
    EXPECT_TRUE(tip.SetTitle(TTI_INFO, "Tip"));
    HWND focus = ::GetFocus(), active = ::GetActiveWindow();

    // The position is set first, so the balloon appears there at once.
    tip.TrackPosition(300, 200);
    tip.TrackActivate(TRUE, &top, 1);
    hl::Pump();
    ASSERT_TRUE(Shown(tip));
    CRect r = hl::DisplayRect(tip);
    EXPECT_EQ(r.top, 200) << "the stem's point is at the position";
    EXPECT_NEAR((r.left + r.right) / 2.0, 300, 2) << "centred on it";
    EXPECT_EQ(hl::DisplayWindowAt(300, 200), tip.m_hWnd);
    // The corner of the bounding rectangle beside the stem is cut out of the window's shape, so a
    // hit there finds something else.
    EXPECT_NE(hl::DisplayWindowAt(r.left + 1, r.top + 1), tip.m_hWnd) << "shaped: beside the stem is not the tip";
    EXPECT_EQ(hl::Pixel(tip, 300 - r.left, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(hl::Pixel(tip, r.Width() / 2, r.Height() - 8), GetSysColor(COLOR_INFOBK));
    EXPECT_GT(CountPixels(tip, CRect(0, 0, r.Width(), r.Height()), RGB(0, 90, 200)), 20) << "the information icon";
    EXPECT_EQ(::GetFocus(), focus);
    EXPECT_EQ(::GetActiveWindow(), active);

    tip.TrackPosition(320, 240);
    hl::Pump();
    r = hl::DisplayRect(tip);
    EXPECT_EQ(r.top, 240);
    EXPECT_NEAR((r.left + r.right) / 2.0, 320, 2);
    hl::AdvanceClock(NativeToolTip::kInitialMs * 20);
    EXPECT_TRUE(Shown(tip)) << "a tracked tip stays until it is turned off";

    // Without room below, the balloon opens above its point.
    RECT work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    tip.TrackPosition(320, work.bottom - 10);
    hl::Pump();
    r = hl::DisplayRect(tip);
    // The bottom edge is exclusive: with the stem's point on row work.bottom - 10, the rectangle
    // ends one further down.
    EXPECT_EQ(r.bottom, work.bottom - 9);
    EXPECT_EQ(hl::DisplayWindowAt(320, work.bottom - 10), tip.m_hWnd);

    tip.TrackActivate(FALSE, &top, 1);
    hl::Pump();
    EXPECT_FALSE(Shown(tip));
}

TEST_F(ToolTip, AButtonShowsItsTipOnHoverAndHidesItOnLeave)
{
    // The pattern of a skinned button: hover tracking, an immediate tip, every message relayed.
    class TipButton : public CButton {
    public:
        CToolTipCtrl tip;
        bool tracking = false;
        int hovers = 0;
        BOOL PreTranslateMessage(MSG* msg) override
        {
            // The button exists before its tooltip does, so messages can arrive while there is no
            // tooltip window yet.
            if (tip.m_hWnd)
                tip.RelayEvent(msg);
            return CButton::PreTranslateMessage(msg);
        }

    protected:
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            switch (msg) {
            case WM_MOUSEMOVE:
                // One request lasts until the pointer leaves. Asking again on further moves would
                // restart the hover timing.
                if (!tracking) {
                    TRACKMOUSEEVENT t;
                    t.dwFlags = TME_HOVER | TME_LEAVE;
                    t.hwndTrack = m_hWnd;
                    t.dwHoverTime = 1;
                    tracking = ::_TrackMouseEvent(&t) != FALSE;
                }
                break;
            case WM_MOUSEHOVER:
                ++hovers;
                tip.Popup();
                break;
            case WM_MOUSELEAVE:
                // Leaving ends the tracking, so the next move has to request it anew.
                tracking = false;
                tip.Pop();
                break;
            default: break;
            }
            return CButton::WindowProc(msg, wParam, lParam);
        }
    } button;
    ASSERT_TRUE(button.Create("Hover", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(20, 20, 120, 45), &top, 1));
    // The button is the tooltip's parent and must be created first.
    ASSERT_TRUE(button.tip.Create(&button));
    CRect client;
    button.GetClientRect(&client);
    button.tip.AddTool(&button, "What the button does", &client, 1);
    button.tip.SetMaxTipWidth(256);
    hl::Pump();

    const POINT p = At(button, 50, 12);
    hl::MouseMove(p.x, p.y);
    // Past the hover time of 1 ms but well short of the tooltip's own delay, so the tip can come
    // only from the Popup call.
    hl::AdvanceClock(5);
    EXPECT_EQ(button.hovers, 1);
    EXPECT_TRUE(Shown(button.tip));
    hl::MouseLeaveAll();
    EXPECT_FALSE(Shown(button.tip));
}

}  // namespace
