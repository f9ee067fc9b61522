/*
 * Checks a spin button's range, arrow clicks, keys, repeat, painting and its buddy edit field. The
 * parent sees a move in two steps: UDN_DELTAPOS asks beforehand and can be refused, then
 * WM_VSCROLL reports the new position. The hook set by Make records these in asked and scrolls,
 * and refuse decides its answer to the first. Clicks rely on the control being 16 by 40, with the
 * up arrow in the top half. TearDown drops the hook first, since it refers to a spin button that
 * lived in the test body.
 */
#include "ControlTestKit.h"

#include "platform/controls/CEdit.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/NativeUpDown.h"

namespace {

class UpDown : public ControlTest {
protected:
    struct Delta {
        int pos;
        int delta;
    };
    std::vector<Delta> asked;                    // UDN_DELTAPOS the probe saw
    std::vector<std::pair<int, int>> scrolls;    // WM_VSCROLL: code, position
    bool refuse = false;

    void Make(CSpinButtonCtrl& spin, DWORD style = 0)
    {
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | style, CRect(20, 20, 36, 60), &top, 3));
        top.hook = [this, &spin](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
            if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
                auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
                asked.push_back(Delta{nm->iPos, nm->iDelta});
                // Read at each notification, so a test can switch it midway. A result of 1 refuses
                // the move; returning false instead lets the parent go on handling the message,
                // which the reflection test needs.
                if (refuse) {
                    *result = 1;
                    return true;
                }
            }
            // The cast to short keeps the sign of a negative position: 0xFFFB is recorded as -5
            // and not as 65531.
            if (msg == WM_VSCROLL && reinterpret_cast<HWND>(lParam) == spin.m_hWnd)
                scrolls.emplace_back(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
            return false;
        };
        hl::Pump();
    }
    void TearDown() override
    {
        top.hook = nullptr;
        ControlTest::TearDown();
    }
    static void ClickArrow(const CSpinButtonCtrl& spin, bool up)
    {
        const POINT p = At(spin, 8, up ? 5 : 35);
        hl::Click(p.x, p.y);
    }
};

TEST_F(UpDown, RangeAndPositionAreKeptInBothSizes)
{
    CSpinButtonCtrl spin;
    Make(spin);
    int lo = 0, hi = 0;
    spin.GetRange32(lo, hi);
    EXPECT_EQ(lo, 100) << "the default range runs from 100 down to 0";
    EXPECT_EQ(hi, 0);

    spin.SetRange32(-5, 300000);
    spin.GetRange32(lo, hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 300000);
    spin.SetPos32(500000);
    EXPECT_EQ(spin.GetPos32(), 300000) << "clamped into the range";
    EXPECT_EQ(spin.SetPos32(-10), 300000) << "the previous position";
    EXPECT_EQ(spin.GetPos32(), -5);

    spin.SetRange(0, 50);
    spin.GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 50);
    spin.SetPos(60);
    // GetPos packs two values: the position in the low word and an error flag in the high word.
    EXPECT_EQ(LOWORD(spin.GetPos()), 50);
    EXPECT_EQ(HIWORD(spin.GetPos()), 0) << "no error without a buddy";
}

TEST_F(UpDown, ArrowsAskTheParentFirstAndReportTheNewPosition)
{
    CSpinButtonCtrl spin;
    Make(spin);
    spin.SetRange32(0, 3);
    spin.SetPos32(2);

    ClickArrow(spin, true);
    ASSERT_EQ(asked.size(), 1u);
    // iPos is the position before the move: the parent is asked about 2 with a step of 1, and 3
    // first appears in the scroll that follows.
    EXPECT_EQ(asked[0].pos, 2);
    EXPECT_EQ(asked[0].delta, 1);
    EXPECT_EQ(spin.GetPos32(), 3);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0], std::make_pair(SB_THUMBPOSITION, 3));
    EXPECT_EQ(scrolls[1], std::make_pair(SB_ENDSCROLL, 3)) << "the release ends the scroll";

    // At the maximum the parent is still asked, but nothing moves.
    asked.clear();
    scrolls.clear();
    ClickArrow(spin, true);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(spin.GetPos32(), 3);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].first, SB_ENDSCROLL);

    ClickArrow(spin, false);
    EXPECT_EQ(asked.back().delta, -1);
    EXPECT_EQ(spin.GetPos32(), 2);

    // A non-zero answer refuses the move.
    refuse = true;
    scrolls.clear();
    ClickArrow(spin, false);
    EXPECT_EQ(spin.GetPos32(), 2);
    for (auto& s : scrolls)
        EXPECT_NE(s.first, SB_THUMBPOSITION);
    refuse = false;

    // With the maximum below the minimum, up still goes toward the maximum.
    spin.SetRange32(10, 0);
    // The sign of the delta follows the value, not the arrow: going up from 5 toward the maximum
    // of 0 gives -1 and ends at 4.
    spin.SetPos32(5);
    ClickArrow(spin, true);
    EXPECT_EQ(asked.back().delta, -1);
    EXPECT_EQ(spin.GetPos32(), 4);
}

TEST_F(UpDown, TheControlItselfMayRefuseTheMoveThroughReflection)
{
    class StuckSpin : public CSpinButtonCtrl {
    public:
        int refused = 0;

    protected:
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            // The parent hands the notification back to its sender as OCM_NOTIFY. The 1 returned
            // here has to travel back through the parent as the refusal; refuse stays false, so
            // the hook itself does not object.
            if (msg == OCM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
                ++refused;
                return 1;
            }
            return CSpinButtonCtrl::WindowProc(msg, wParam, lParam);
        }
    } spin;
    Make(spin);
    spin.SetRange32(0, 10);
    spin.SetPos32(5);
    ClickArrow(spin, true);
    EXPECT_EQ(spin.refused, 1);
    EXPECT_EQ(spin.GetPos32(), 5);
}

TEST_F(UpDown, ArrowKeysAndAHeldArrowRepeat)
{
    CSpinButtonCtrl spin;
    Make(spin, UDS_ARROWKEYS);
    spin.SetRange32(0, 100);
    spin.SetPos32(50);
    spin.SetFocus();
    hl::KeyPress(VK_UP);
    EXPECT_EQ(spin.GetPos32(), 51);
    hl::KeyPress(VK_DOWN);
    hl::KeyPress(VK_DOWN);
    EXPECT_EQ(spin.GetPos32(), 49);

    CSpinButtonCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(60, 20, 76, 60), &top, 4));
    plain.SetRange32(0, 100);
    plain.SetPos32(50);
    plain.SetFocus();
    hl::KeyPress(VK_UP);
    EXPECT_EQ(plain.GetPos32(), 50) << "arrow keys only with UDS_ARROWKEYS";

    using sarvo::controls::NativeUpDown;
    // The clock is switched before the press so that the repeats follow AdvanceClock instead of
    // real time.
    hl::UseManualClock(true);
    const POINT up = At(spin, 8, 5);
    hl::MouseDown(up.x, up.y);
    // The press steps at once, from 49 to 50. The first repeat comes after kRepeatDelayMs, later
    // ones every kRepeatMs.
    EXPECT_EQ(spin.GetPos32(), 50);
    hl::AdvanceClock(NativeUpDown::kRepeatDelayMs + 1);
    EXPECT_EQ(spin.GetPos32(), 51);
    hl::AdvanceClock(NativeUpDown::kRepeatMs * 3);
    EXPECT_EQ(spin.GetPos32(), 54);
    // Off the arrow the repeat waits; back on it goes on.
    const POINT off = At(spin, 8, 35);
    hl::MouseMove(off.x, off.y);
    hl::AdvanceClock(NativeUpDown::kRepeatMs * 3);
    EXPECT_EQ(spin.GetPos32(), 54);
    hl::MouseMove(up.x, up.y);
    hl::AdvanceClock(NativeUpDown::kRepeatMs);
    EXPECT_EQ(spin.GetPos32(), 55);
    hl::MouseUp(up.x, up.y);
    hl::AdvanceClock(NativeUpDown::kRepeatMs * 5);
    EXPECT_EQ(spin.GetPos32(), 55);
    // Held long enough, steps grow (one, then five after two seconds).
    hl::MouseDown(up.x, up.y);
    hl::AdvanceClock(2100);
    // Read here because the number of steps within 2100 ms depends on the repeat constants. It
    // must be 95 or less, or the maximum of 100 would cut the step of 5 short.
    const int before = spin.GetPos32();
    hl::AdvanceClock(NativeUpDown::kRepeatMs);
    EXPECT_EQ(spin.GetPos32(), before + 5);
    hl::MouseUp(up.x, up.y);
}

TEST_F(UpDown, PaintsTwoArrowButtonsInTheSystemLook)
{
    CSpinButtonCtrl spin;
    Make(spin);
    spin.SetRange32(0, 10);
    // Only the exact button text colour counts as arrow, so the same check finds nothing once the
    // disabled control draws its arrows in other colours.
    auto text = [](COLORREF c) { return c == GetSysColor(COLOR_BTNTEXT); };
    const CRect upper = Ink(spin, CRect(0, 0, 16, 20), text), lower = Ink(spin, CRect(0, 20, 16, 40), text);
    EXPECT_FALSE(upper.IsRectEmpty()) << "an arrow in each half";
    EXPECT_FALSE(lower.IsRectEmpty());
    EXPECT_EQ(hl::Pixel(spin, 0, 0), GetSysColor(COLOR_3DLIGHT)) << "raised";

    const POINT up = At(spin, 8, 5);
    hl::MouseDown(up.x, up.y);
    EXPECT_EQ(hl::Pixel(spin, 0, 0), GetSysColor(COLOR_BTNSHADOW)) << "sunken while held";
    EXPECT_EQ(hl::Pixel(spin, 0, 20), GetSysColor(COLOR_3DLIGHT)) << "the other arrow stays up";
    hl::MouseUp(up.x, up.y);
    EXPECT_EQ(hl::Pixel(spin, 0, 0), GetSysColor(COLOR_3DLIGHT));

    spin.EnableWindow(FALSE);
    hl::Pump();
    EXPECT_TRUE(Ink(spin, CRect(0, 0, 16, 40), text).IsRectEmpty()) << "greyed arrows";
}

TEST_F(UpDown, ABuddyShowsThePositionAndIsReadBack)
{
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(100, 20, 200, 44), &top, 8));
    CSpinButtonCtrl spin;
    Make(spin, UDS_SETBUDDYINT | UDS_ALIGNRIGHT);
    spin.SetRange32(0, 5000);
    spin.SetBuddy(&buddy);
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    CRect b, s;
    buddy.GetWindowRect(&b);
    spin.GetWindowRect(&s);
    EXPECT_EQ(s.left, b.right) << "placed at the buddy's right";
    // GetWindowRect gives screen coordinates: 200 is the buddy's original right edge in the
    // parent, and 100 is the parent's client origin on the screen. The buddy gave up the strip
    // that the spin button now fills.
    EXPECT_EQ(s.right, 100 + 200) << "inside the buddy's old rectangle";
    EXPECT_EQ(s.Height(), b.Height());

    spin.SetPos32(1234);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_STREQ(text.GetString(), "1,234");
    // The text is written straight into the edit field, so GetPos32 has to read the field again to
    // return 42. "forty" is no number, which sets the error flag in both forms of the call.
    buddy.SetWindowText("42");
    EXPECT_EQ(spin.GetPos32(), 42);
    buddy.SetWindowText("forty");
    BOOL error = FALSE;
    spin.GetPos32(&error);
    EXPECT_TRUE(error);
    EXPECT_NE(HIWORD(spin.GetPos()), 0);

    spin.ModifyStyle(0, UDS_NOTHOUSANDS);
    spin.SetPos32(4321);
    buddy.GetWindowText(text);
    EXPECT_STREQ(text.GetString(), "4321");
}

}  // namespace
