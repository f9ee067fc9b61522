/*
 * Covers a static label from three sides: where its styles put the text, which mouse input it
 * takes, and how its parent can colour or draw it. The first test measures the bounding box of the
 * dark pixels, the second counts the messages and commands that reached `top`, and the third
 * answers the control's messages from a hook on `top`. Since painting and drawing requests arrive
 * through the message loop, Pump comes between creating a control and checking it.
 */
#include "ControlTestKit.h"

#include "platform/controls/CStatic.h"

namespace {

using Static = ControlTest;

TEST_F(Static, AlignmentStylesPlaceTheText)
{
    struct Case {
        DWORD style;
        const char* where;  // "left", "centre" or "right"
        bool vcentre;
    } cases[] = {
        {SS_LEFT, "left", false},
        {SS_CENTER, "centre", false},
        {SS_RIGHT, "right", false},
        {SS_LEFT | SS_CENTERIMAGE, "left", true},
        {SS_RIGHT | SS_CENTERIMAGE, "right", true},
    };
    for (const Case& c : cases) {
        CStatic label;
        ASSERT_TRUE(label.Create("Label", WS_CHILD | WS_VISIBLE | c.style, CRect(20, 20, 220, 80), &top));
        hl::Pump();
        // The client area is 200 x 60, so centred text is expected around x = 100 and, with
        // SS_CENTERIMAGE, around y = 30. Empty ink would make the comparisons below meaningless,
        // hence the ASSERT.
        const CRect ink = Ink(label, CRect(0, 0, 200, 60), Dark);
        ASSERT_FALSE(ink.IsRectEmpty()) << c.style;
        if (std::string(c.where) == "left")
            EXPECT_LT(ink.left, 3) << c.style;
        else if (std::string(c.where) == "right")
            EXPECT_GT(ink.right, 197) << c.style;
        else
            EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 2) << c.style;
        if (c.vcentre)
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 3) << c.style;
        else
            EXPECT_LT(ink.top, 6) << c.style;
        // The last pixel of the client area, which the text does not reach in these alignments, so
        // it shows plain background.
        EXPECT_EQ(hl::Pixel(label, 199, 59), GetSysColor(COLOR_BTNFACE)) << "the default static background";
    }
}

TEST_F(Static, OnlySsNotifyTakesThePointerAndReportsClicks)
{
    CStatic quiet, notify;
    ASSERT_TRUE(quiet.Create("quiet", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 40), &top, 1));
    ASSERT_TRUE(notify.Create("link", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 60, 120, 80), &top, 2));
    hl::Pump();
    ClickAt(quiet, 10, 10);
    EXPECT_EQ(CountOf(top, WM_LBUTTONDOWN), 1) << "a plain static lets the click through to its parent";
    EXPECT_EQ(Commands(top, quiet, STN_CLICKED), 0);
    ClickAt(notify, 10, 10);
    // Still 1, the count left by the click on `quiet`: the notifying label kept this click and
    // sent STN_CLICKED instead.
    EXPECT_EQ(CountOf(top, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Commands(top, notify, STN_CLICKED), 1);
    const POINT p = At(notify, 10, 10);
    hl::DoubleClick(p.x, p.y);
    EXPECT_EQ(Commands(top, notify, STN_DBLCLK), 1);
}

TEST_F(Static, TheParentChoosesColoursOrDrawsItAll)
{
    CBrush green(RGB(0, 160, 0));
    // Returning true marks the message as handled and makes *result the answer; false leaves it to
    // the normal handling.
    top.hook = [&](UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
        if (msg != WM_CTLCOLORSTATIC)
            return false;
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        dc->SetTextColor(RGB(255, 255, 255));
        // Without this the text would be drawn on boxes in the device context's own background
        // colour, over the green.
        dc->SetBkMode(TRANSPARENT);
        *result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(green));
        return true;
    };
    CStatic label;
    ASSERT_TRUE(label.Create("Coloured", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, CRect(20, 20, 220, 50), &top));
    hl::Pump();
    EXPECT_EQ(hl::Pixel(label, 199, 1), RGB(0, 160, 0));
    auto light = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200; };
    EXPECT_GT(Ink(label, CRect(0, 0, 200, 30), light).Width(), 30) << "white text";

    // Owner drawn: the parent gets WM_DRAWITEM and nothing else paints.
    DRAWITEMSTRUCT seen;
    // This replaces the colour hook, so WM_CTLCOLORSTATIC is no longer answered here.
    top.hook = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        if (msg != WM_DRAWITEM)
            return false;
        seen = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CDC::FromHandle(seen.hDC)->FillSolidRect(&seen.rcItem, RGB(200, 0, 200));
        *result = TRUE;
        return true;
    };
    CStatic drawn;
    ASSERT_TRUE(drawn.Create("", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | WS_DISABLED, CRect(20, 60, 120, 90), &top, 4));
    // `seen` gets its contents when the hook runs, so the request must be pumped through before
    // the fields are read.
    hl::Pump();
    EXPECT_EQ(seen.CtlType, static_cast<UINT>(ODT_STATIC));
    EXPECT_EQ(seen.CtlID, 4u);
    EXPECT_EQ(seen.itemState & ODS_DISABLED, static_cast<UINT>(ODS_DISABLED));
    EXPECT_EQ(hl::Pixel(drawn, 50, 15), RGB(200, 0, 200));
    // The hook refers to locals of this test and must be gone before they are.
    top.hook = nullptr;
}

}  // namespace
