/*
 * Drives push buttons with simulated mouse and keyboard input and checks what the parent hears,
 * which state the button reports and which pixels end up on screen. Input goes in through the hl
 * helpers at screen points; notifications are read back from the journal of messages that the
 * probe window received. The journal keeps growing within a test, so counts add up until a test
 * clears it. Two subclasses stand in for application code: one paints itself and the other handles
 * its own click.
 */
#include "ControlTestKit.h"

#include "platform/controls/CButton.h"

namespace {

using Button = ControlTest;

// An owner-drawn button that fills itself red, or blue while pushed, and
// remembers what each WM_DRAWITEM said.
class PaintedButton : public CButton {
public:
    std::vector<UINT> states;        // itemState of each DrawItem
    std::vector<UINT> pushedBits;    // BM_GETSTATE & BST_PUSHED at the time
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        states.push_back(dis->itemState);
        // Asks the button itself while it is being drawn, so a test can see that BM_GETSTATE and
        // the itemState of the same message agree.
        pushedBits.push_back(GetState() & BST_PUSHED);
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(255, 0, 0));
    }
};

// A button that takes its own click back (reflected BN_CLICKED) and counts it.
class SelfClickingButton : public CButton {
public:
    int clicks = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // The parent's WM_COMMAND comes back to the control as OCM_COMMAND. Returning 0 here ends
        // its handling without the base class.
        if (msg == OCM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            ++clicks;
            return 0;
        }
        return CButton::WindowProc(msg, wParam, lParam);
    }
};

TEST_F(Button, ClickNotifiesTheParentButAPressReleasedOutsideDoesNot)
{
    CButton button;
    ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(20, 20, 120, 45), &top, 7));
    hl::Pump();
    // The button is 100 by 25, so the first point is its middle and the second lies 50 pixels past
    // its right edge.
    const POINT inside = At(button, 50, 12), outside = At(button, 150, 12);

    hl::Click(inside.x, inside.y);
    std::vector<size_t> clicks = CommandsAt(top, button, BN_CLICKED);
    ASSERT_EQ(clicks.size(), 1u);
    // The low word of WM_COMMAND's wParam is the control ID given to Create, the high word the
    // notification code.
    EXPECT_EQ(LOWORD(Journal()[clicks[0]].wParam), 7);
    EXPECT_EQ(::GetFocus(), button.m_hWnd) << "a click focuses the button";

    // Pushed while held inside, not while dragged out; released outside it is no click.
    Journal().clear();
    hl::MouseDown(inside.x, inside.y);
    EXPECT_EQ(button.GetState() & BST_PUSHED, static_cast<UINT>(BST_PUSHED));
    hl::MouseMove(outside.x, outside.y);
    EXPECT_EQ(button.GetState() & BST_PUSHED, 0u);
    hl::MouseUp(outside.x, outside.y);
    EXPECT_EQ(Commands(top, button, BN_CLICKED), 0);
    // The press captured the mouse so that the button could follow it outside; the release has to
    // give the capture up even when it is no click.
    EXPECT_EQ(::GetCapture(), nullptr);

    // Out and back in again before the release still clicks.
    hl::MouseDown(inside.x, inside.y);
    hl::MouseMove(outside.x, outside.y);
    hl::MouseMove(inside.x, inside.y);
    EXPECT_EQ(button.GetState() & BST_PUSHED, static_cast<UINT>(BST_PUSHED));
    hl::MouseUp(inside.x, inside.y);
    // The journal was last cleared before the press that ended outside, so this one click is the
    // whole count.
    EXPECT_EQ(Commands(top, button, BN_CLICKED), 1);

    // BM_SETSTATE holds the pushed look; 0 releases it.
    button.SetState(TRUE);
    EXPECT_EQ(button.GetState() & BST_PUSHED, static_cast<UINT>(BST_PUSHED));
    button.SetState(FALSE);
    EXPECT_EQ(button.GetState() & BST_PUSHED, 0u);
}

TEST_F(Button, SpaceAndEnterClickTheFocusedButtonAndAReflectedClickStaysWithIt)
{
    CButton button;
    ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 120, 45), &top, 3));
    button.SetFocus();
    hl::Pump();
    hl::KeyDown(VK_SPACE);
    EXPECT_EQ(button.GetState() & (BST_PUSHED | BST_FOCUS), static_cast<UINT>(BST_PUSHED | BST_FOCUS));
    EXPECT_EQ(Commands(top, button, BN_CLICKED), 0) << "Space clicks on release";
    hl::KeyUp(VK_SPACE);
    EXPECT_EQ(Commands(top, button, BN_CLICKED), 1);
    EXPECT_EQ(button.GetState() & BST_PUSHED, 0u);
    hl::KeyPress(VK_RETURN);
    // Enter clicks on the key press. The count is 2 because the click by Space is still in the
    // journal.
    EXPECT_EQ(Commands(top, button, BN_CLICKED), 2);

    SelfClickingButton self;
    ASSERT_TRUE(self.Create("Self", WS_CHILD | WS_VISIBLE, CRect(20, 60, 120, 85), &top, 4));
    hl::Pump();
    ClickAt(self, 10, 10);
    EXPECT_EQ(self.clicks, 1);
    EXPECT_EQ(Commands(top, self, BN_CLICKED), 1) << "the parent got the notification";
    int parentCommands = 0;
    for (auto& r : Journal())
        parentCommands += r.hwnd == top.m_hWnd && r.msg == WM_COMMAND;
    // Two clicks from the first button and one from the second. The sum takes in WM_COMMAND with
    // any code, so it is a lower bound.
    EXPECT_GE(parentCommands, 3);
}

TEST_F(Button, OwnerDrawCanBeSwitchedOnAndOffAndSeesThePushedState)
{
    PaintedButton button;
    ASSERT_TRUE(button.Create("Skin", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(20, 20, 120, 45), &top, 5));
    hl::Pump();
    EXPECT_TRUE(button.states.empty()) << "without BS_OWNERDRAW the system look paints";
    EXPECT_EQ(hl::Pixel(button, 4, 4), GetSysColor(COLOR_BTNFACE));

    // The style changes on a live window; the Invalidate after it brings the repaint that first
    // reaches DrawItem.
    button.ModifyStyle(0, BS_OWNERDRAW);
    button.Invalidate();
    hl::Pump();
    ASSERT_FALSE(button.states.empty());
    EXPECT_EQ(button.states.back() & ODS_SELECTED, 0u);
    EXPECT_EQ(hl::Pixel(button, 50, 12), RGB(255, 0, 0));

    const POINT p = At(button, 50, 12);
    hl::MouseDown(p.x, p.y);
    EXPECT_EQ(button.states.back() & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(button.pushedBits.back(), static_cast<UINT>(BST_PUSHED)) << "BM_GETSTATE inside WM_DRAWITEM";
    EXPECT_EQ(button.states.back() & ODS_FOCUS, static_cast<UINT>(ODS_FOCUS));
    EXPECT_EQ(hl::Pixel(button, 50, 12), RGB(0, 0, 255));
    hl::MouseUp(p.x, p.y);
    EXPECT_EQ(button.states.back() & ODS_SELECTED, 0u);
    EXPECT_EQ(Commands(top, button, BN_CLICKED), 1);

    // Back to the system look: no more owner drawing.
    button.ModifyStyle(BS_OWNERDRAW, 0);
    // Counted after the style is gone, so any later DrawItem would make the vector longer.
    const size_t drawn = button.states.size();
    button.Invalidate();
    hl::Pump();
    EXPECT_EQ(button.states.size(), drawn);
    EXPECT_EQ(hl::Pixel(button, 4, 4), GetSysColor(COLOR_BTNFACE));

    // A parent that draws the item itself gets WM_DRAWITEM when nobody takes it back.
    DRAWITEMSTRUCT seen;
    // Copies the structure, since the pointer in lParam is good only during the message. Returning
    // false lets the probe go on with its usual handling.
    top.hook = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_DRAWITEM)
            seen = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return false;
    };
    // Made with the plain API, so there is no CButton to take the reflected message. For a child
    // window the menu argument carries the control ID, here 9.
    HWND plain = ::CreateWindowEx(0, WC_BUTTON, "x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 60, 100, 25, top,
                                  reinterpret_cast<HMENU>(9), nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    hl::Pump();
    EXPECT_EQ(seen.hwndItem, plain);
    EXPECT_EQ(seen.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(seen.CtlID, 9u);
    EXPECT_EQ(seen.rcItem.right, 100);
    EXPECT_EQ(seen.rcItem.bottom, 25);
    // The hook refers to a local of this test, while the probe belongs to the fixture and outlives
    // it.
    top.hook = nullptr;
}

TEST_F(Button, SystemLookShowsTheCaptionAndGreysItWhenDisabled)
{
    CButton button;
    ASSERT_TRUE(button.Create("Caption", WS_CHILD | WS_VISIBLE, CRect(20, 20, 140, 50), &top, 1));
    hl::Pump();
    // The button is 120 by 30. Leaving out 3 pixels on each side keeps the dark lines of the edge
    // from being taken for text, and the middle of the face is (60, 15).
    const CRect inside(3, 3, 117, 27);
    CRect text = Ink(button, inside, Dark);
    ASSERT_FALSE(text.IsRectEmpty()) << "the caption is drawn";
    // Centred on the face.
    EXPECT_NEAR((text.left + text.right) / 2.0, 60, 3);
    EXPECT_NEAR((text.top + text.bottom) / 2.0, 15, 3);
    EXPECT_EQ(hl::Pixel(button, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised 3-D edge";
    EXPECT_EQ(hl::Pixel(button, 119, 29), GetSysColor(COLOR_3DDKSHADOW));

    button.EnableWindow(FALSE);
    hl::Pump();
    EXPECT_TRUE(Ink(button, inside, Dark).IsRectEmpty()) << "no black caption when disabled";
    // Grey pixels have to be there as well: the missing black alone would also fit a caption that
    // was not drawn at all.
    EXPECT_GT(CountPixels(button, inside, GetSysColor(COLOR_GRAYTEXT)), 10);
    const POINT p = At(button, 60, 15);
    hl::Click(p.x, p.y);
    EXPECT_EQ(Commands(top, button, BN_CLICKED), 0);
}

}  // namespace
