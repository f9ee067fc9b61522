// The "Button" class's check-box and radio-button looks: a 13-pixel mark
// vertically centred at one side, the caption beside it, and the checked,
// pushed, disabled and focused states.

#include "ControlTestKit.h"

#include "platform/controls/CButton.h"

namespace {

using CheckButton = ControlTest;

constexpr int kWidth = 140;
constexpr int kHeight = 21;
// (21 - 13) / 2 = 4, so the mark covers rows 4 to 16 with 4 rows of face above and below it.
constexpr int kMarkTop = (kHeight - 13) / 2;

// Matches whatever was drawn over the button face; passed to Ink, it gives the box around a mark,
// caption or focus frame.
bool NotFace(COLORREF c) { return c != GetSysColor(COLOR_BTNFACE); }

// The pixel at the middle of a 13-pixel mark whose left edge is at x.
COLORREF MarkCentre(HWND button, int x) { return ClientPixel(button, x + 6, kMarkTop + 6); }

// One button style with what sets it apart: the shape of its mark and its check state after a
// single click.
struct TypeCase {
    const char* name;
    DWORD type;
    bool radio;
    int checkAfterClick;  // from unchecked
};

// The AUTO styles change their own check on a click. The others only notify the parent and stay
// unchecked until someone calls SetCheck.
const TypeCase kTypes[] = {
    {"BS_CHECKBOX", BS_CHECKBOX, false, BST_UNCHECKED},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX, false, BST_CHECKED},
    {"BS_3STATE", BS_3STATE, false, BST_UNCHECKED},
    {"BS_AUTO3STATE", BS_AUTO3STATE, false, BST_CHECKED},
    {"BS_RADIOBUTTON", BS_RADIOBUTTON, true, BST_UNCHECKED},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON, true, BST_CHECKED},
};

TEST_F(CheckButton, EachTypeDrawsItsMarkAtTheLeftAndTheCaptionToItsRight)
{
    for (const TypeCase& t : kTypes) {
        SCOPED_TRACE(t.name);
        CButton button;
        ASSERT_TRUE(button.Create("Caption", WS_CHILD | WS_VISIBLE | t.type, CRect(20, 20, 20 + kWidth, 20 + kHeight),
                                  &top, 1));
        hl::Pump();
        // Nothing but the face above and below the mark.
        EXPECT_TRUE(Ink(button, RECT{0, 0, 13, kMarkTop}, NotFace).IsRectEmpty());
        EXPECT_TRUE(Ink(button, RECT{0, kMarkTop + 13, 13, kHeight}, NotFace).IsRectEmpty());
        // The area is one column wider than the mark. Getting back exactly 13 by 13 shows that the
        // mark fills its square and that column 13 stays free.
        EXPECT_EQ(Ink(button, RECT{0, 0, 14, kHeight}, NotFace), CRect(0, kMarkTop, 13, kMarkTop + 13));
        // The corner pixel tells the shapes apart: a circle leaves it in the face colour, while a
        // box has its shadow edge there.
        if (t.radio)
            EXPECT_EQ(ClientPixel(button, 0, kMarkTop), GetSysColor(COLOR_BTNFACE)) << "a round mark";
        else
            EXPECT_EQ(ClientPixel(button, 0, kMarkTop), GetSysColor(COLOR_BTNSHADOW)) << "a sunken box";
        EXPECT_EQ(MarkCentre(button, 0), GetSysColor(COLOR_WINDOW));

        CRect text = Ink(button, RECT{13, 0, kWidth, kHeight}, Dark);
        ASSERT_FALSE(text.IsRectEmpty()) << "the caption is drawn";
        // The mark ends at 13, so the caption starts 2 to 7 pixels after it.
        EXPECT_GE(text.left, 15);
        EXPECT_LE(text.left, 20);
        EXPECT_NEAR((text.top + text.bottom) / 2.0, kHeight / 2.0, 2);

        button.SetCheck(BST_CHECKED);
        hl::Pump();
        // The middle of the mark is (6, 10), which the check or dot covers; unchecked, it showed
        // the window colour.
        EXPECT_EQ(MarkCentre(button, 0), GetSysColor(COLOR_WINDOWTEXT)) << "checked";

        button.SetCheck(BST_UNCHECKED);
        // This point is on the caption, not the mark: a click there counts too.
        const POINT p = At(button, 60, 10);
        hl::Click(p.x, p.y);
        EXPECT_EQ(button.GetCheck(), t.checkAfterClick);
        EXPECT_EQ(Commands(top, button, BN_CLICKED), 1);
        // Each style gets a button of its own but they share the probe's journal, so it is emptied
        // for the next count.
        Journal().clear();
    }
}

TEST_F(CheckButton, LeftTextPutsTheMarkAtTheRightEdge)
{
    for (DWORD type : {static_cast<DWORD>(BS_CHECKBOX), static_cast<DWORD>(BS_RADIOBUTTON)}) {
        SCOPED_TRACE(type);
        CButton button;
        ASSERT_TRUE(button.Create("Caption", WS_CHILD | WS_VISIBLE | type | BS_LEFTTEXT,
                                  CRect(20, 20, 20 + kWidth, 20 + kHeight), &top, 1));
        button.SetCheck(BST_CHECKED);
        hl::Pump();
        // The mark starts at 140 - 13 = 127. The area begins at 126, and that extra column has to
        // stay face-coloured.
        EXPECT_EQ(Ink(button, RECT{kWidth - 14, 0, kWidth, kHeight}, NotFace),
                  CRect(kWidth - 13, kMarkTop, kWidth, kMarkTop + 13));
        EXPECT_EQ(MarkCentre(button, kWidth - 13), GetSysColor(COLOR_WINDOWTEXT));
        CRect text = Ink(button, RECT{0, 0, kWidth - 13, kHeight}, Dark);
        ASSERT_FALSE(text.IsRectEmpty());
        // With the mark gone to the right, the caption starts at the left edge and has to end
        // before the mark.
        EXPECT_LE(text.left, 2);
        EXPECT_LT(text.right, kWidth - 13);
    }
}

TEST_F(CheckButton, StatesChangeTheMarkAndTheCaption)
{
    // One state for each row, with the colour it gives the middle of the mark. Pushed turns the
    // ground to the face colour; the third state and a disabled check are both drawn in shadow
    // grey.
    struct Case {
        const char* name;
        DWORD type;
        int check;
        bool pushed;
        bool disabled;
        COLORREF centre;
    } cases[] = {
        {"pushed", BS_CHECKBOX, BST_UNCHECKED, true, false, GetSysColor(COLOR_BTNFACE)},
        {"pushed radio", BS_RADIOBUTTON, BST_UNCHECKED, true, false, GetSysColor(COLOR_BTNFACE)},
        {"third state", BS_3STATE, BST_INDETERMINATE, false, false, GetSysColor(COLOR_BTNSHADOW)},
        {"disabled and checked", BS_CHECKBOX, BST_CHECKED, false, true, GetSysColor(COLOR_BTNSHADOW)},
        {"disabled radio", BS_RADIOBUTTON, BST_CHECKED, false, true, GetSysColor(COLOR_BTNSHADOW)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CButton button;
        ASSERT_TRUE(button.Create("Caption", WS_CHILD | WS_VISIBLE | c.type, CRect(20, 20, 20 + kWidth, 20 + kHeight),
                                  &top, 1));
        button.SetCheck(c.check);
        if (c.disabled)
            button.EnableWindow(FALSE);
        hl::Pump();
        const POINT p = At(button, 60, 10);
        // The button is still held during the checks below, since the pushed look ends with the
        // release.
        if (c.pushed)
            hl::MouseDown(p.x, p.y);
        EXPECT_EQ(MarkCentre(button, 0), c.centre);
        // Starts one column past the mark, so that only caption pixels are measured.
        const RECT caption{14, 0, kWidth, kHeight};
        if (c.disabled) {
            EXPECT_TRUE(Ink(button, caption, Dark).IsRectEmpty()) << "no black caption";
            EXPECT_GT(CountPixels(button, caption, GetSysColor(COLOR_GRAYTEXT)), 10);
        } else {
            EXPECT_FALSE(Ink(button, caption, Dark).IsRectEmpty());
        }
        // Ends the press before this button goes out of scope, so the next case does not begin
        // with the mouse button down.
        if (c.pushed)
            hl::MouseUp(p.x, p.y);
    }
}

TEST_F(CheckButton, FocusFramesTheCaptionOnly)
{
    // The second button is there to take the focus away again at the end.
    CButton button, other;
    ASSERT_TRUE(button.Create("Caption", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(20, 20, 20 + kWidth, 20 + kHeight),
                              &top, 1));
    ASSERT_TRUE(other.Create("Other", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(20, 60, 20 + kWidth, 60 + kHeight),
                             &top, 2));
    hl::Pump();
    const RECT caption{14, 0, kWidth, kHeight};
    const CRect plain = Ink(button, caption, NotFace);
    ASSERT_FALSE(plain.IsRectEmpty());

    button.SetFocus();
    hl::Pump();
    const CRect focused = Ink(button, caption, NotFace);
    // The frame goes round the text, so the box of drawn pixels has to grow on all four sides
    // compared with the unfocused caption.
    EXPECT_LT(focused.left, plain.left);
    EXPECT_LT(focused.top, plain.top);
    EXPECT_GT(focused.right, plain.right);
    EXPECT_GT(focused.bottom, plain.bottom);
    EXPECT_LT(focused.right, kWidth) << "round the caption, not the whole button";
    // The mark's own box stays as it was: the frame does not reach to the left of column 13.
    EXPECT_TRUE(Ink(button, RECT{0, 0, 13, kHeight}, NotFace) == CRect(0, kMarkTop, 13, kMarkTop + 13));

    other.SetFocus();
    hl::Pump();
    // Losing the focus has to erase the frame completely, back to the very same box.
    EXPECT_EQ(Ink(button, caption, NotFace), plain);
}

}  // namespace
