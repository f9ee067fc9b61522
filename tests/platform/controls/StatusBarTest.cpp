/*
 * Checks a status bar's layout and painting, both through raw SB_ messages and through the pane
 * methods of the wrapper. Parts set by message are given as right edges, while panes are given as
 * ids, styles and widths from which the bar works out the rectangles. The layout tests compare
 * those rectangles, and the last test samples frame pixels at positions that follow from the same
 * arithmetic. Make fixes the bar at 400 x 30, and the expected right edges and rows rest on that.
 */
#include "ControlTestKit.h"

#include "platform/controls/CStatusBar.h"

namespace {

class StatusBar : public ControlTest {
protected:
    void Make(CStatusBar& bar, DWORD style = 0)
    {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 300, 400, 330), &top, 0xE801));
        hl::Pump();
    }
};

TEST_F(StatusBar, PartsRunFromTheLeftWithGaps)
{
    CStatusBar bar;
    Make(bar);
    EXPECT_EQ(bar.SendMessage(SB_GETPARTS, 0, 0), 0) << "no panes at first";
    // A right edge of -1 runs the part to the end of the bar. Later parts begin 2 pixels after the
    // edge before them, so 50 and 120 give starts of 52 and 122.
    const int rights[] = {50, 120, -1};
    EXPECT_TRUE(bar.SendMessage(SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights)));
    int read[3] = {};
    EXPECT_EQ(bar.SendMessage(SB_GETPARTS, 3, reinterpret_cast<LPARAM>(read)), 3);
    EXPECT_EQ(read[1], 120);
    struct Case {
        int part;
        RECT rect;
    };
    const Case cases[] = {{0, {0, 2, 50, 30}}, {1, {52, 2, 120, 30}}, {2, {122, 2, 400, 30}}};
    for (const Case& c : cases) {
        CRect r;
        EXPECT_TRUE(bar.SendMessage(SB_GETRECT, static_cast<WPARAM>(c.part), reinterpret_cast<LPARAM>(&r)));
        EXPECT_EQ(r, CRect(c.rect)) << c.part;
    }
    CRect r;
    // Index 3 is one past the last part; a missing rectangle and a count of zero are refused as
    // well.
    EXPECT_FALSE(bar.SendMessage(SB_GETRECT, 3, reinterpret_cast<LPARAM>(&r)));
    EXPECT_FALSE(bar.SendMessage(SB_GETRECT, 0, 0));
    EXPECT_FALSE(bar.SendMessage(SB_SETPARTS, 0, 0));
}

TEST_F(StatusBar, PanesAreAddedByIdAndTheFirstStretchedOneTakesTheRest)
{
    CStatusBar bar;
    Make(bar);
    EXPECT_TRUE(bar.AddPane(7, 0));
    EXPECT_TRUE(bar.AddPane(9, 5));  // past the end: appended
    // Id 9 was appended at index 1; inserting 8 there pushes it to 2, which the lookups below
    // confirm.
    EXPECT_TRUE(bar.AddPane(8, 1));
    EXPECT_FALSE(bar.AddPane(9, 0)) << "one pane per id";
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.CommandToIndex(8), 1);
    EXPECT_EQ(bar.CommandToIndex(9), 2);
    EXPECT_EQ(bar.CommandToIndex(10), -1);

    // A pane occupies its set width plus 4, so 60 becomes 64. The spare is 400 - 64 - 2 - 14 - 2 -
    // 34 = 284, which makes the middle pane 298 wide, from 66 to 364.
    bar.SetPaneInfo(0, 7, SBPS_NORMAL, 60);
    bar.SetPaneInfo(1, 8, SBPS_STRETCH, 10);
    bar.SetPaneInfo(2, 9, SBPS_STRETCH | SBPS_POPOUT, 30);
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(2, id, style, width);
    EXPECT_EQ(id, 9u);
    EXPECT_EQ(style, static_cast<UINT>(SBPS_STRETCH | SBPS_POPOUT));
    EXPECT_EQ(width, 30);

    // 64 + 2 + (14 + spare) + 2 + 34 = 400: the spare goes to the first stretched pane only.
    struct Case {
        int pane;
        RECT rect;
    };
    const Case cases[] = {{0, {0, 2, 64, 30}}, {1, {66, 2, 364, 30}}, {2, {366, 2, 400, 30}}};
    for (const Case& c : cases) {
        CRect r;
        bar.GetItemRect(c.pane, &r);
        EXPECT_EQ(r, CRect(c.rect)) << c.pane;
    }
    CRect none;
    // An index past the last pane leaves the rectangle empty.
    bar.GetItemRect(3, &none);
    EXPECT_TRUE(none.IsRectEmpty());
}

TEST_F(StatusBar, FramesAreSunkenRaisedOrNone)
{
    CStatusBar bar;
    Make(bar);
    const UINT styles[] = {SBPS_NORMAL, SBPS_POPOUT, SBPS_NOBORDERS};
    for (UINT i = 0; i < 3; ++i) {
        bar.AddPane(i + 1, static_cast<int>(i));
        // 46 + 4 gives panes 50 wide, with 2 between them.
        bar.SetPaneInfo(static_cast<int>(i), i + 1, styles[i], 46);
    }
    bar.SetPaneText(0, "Ready");
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    hl::Pump();
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT), dark = GetSysColor(COLOR_3DSHADOW);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    struct Case {
        int x, y;
        COLORREF colour;
    };
    // Panes 0 ... 50, 52 ... 102, 104 ... 154.
    const Case cases[] = {{0, 2, dark}, {49, 29, light}, {52, 2, light}, {101, 29, dark},
                          {104, 2, face}, {153, 29, face}, {200, 10, face}};
    for (const Case& c : cases)
        EXPECT_EQ(ClientPixel(bar.m_hWnd, c.x, c.y), c.colour) << c.x << "," << c.y;
    // The rectangle stays inside the frame, so the dark frame line cannot pass for text.
    EXPECT_FALSE(Ink(bar.m_hWnd, RECT{2, 4, 48, 28}, Dark).IsRectEmpty()) << "the text";
}

}  // namespace
