// Panels and title bars on the headless display.

#include <gtest/gtest.h>

#include "platform/gfx/CRgn.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"
#include "window/CZyPanel.h"
#include "window/CZyTitleBar.h"

#include "WindowTestEnv.h"

namespace {

using wintest::AppTest;

// The red matches the background-color that OpenWindow gives its window, so reading kRed inside a
// panel means the window shows through there.
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// Gives null both for a missing node and for a widget of another class, so tests assert the result
// before they use it where a null would crash them.
CZyPanel* PanelOf(CZyWidget* w) { return dynamic_cast<CZyPanel*>(w); }

// Tests describe their panels as markup, open them in one red window through OpenWindow and then
// compare pixels, geometry or script output. The fixed position of (100, 100) is what the drag
// tests add their distances to.
class PanelTest : public AppTest {
protected:
    // A window of 200 x 150 at (100, 100) in the given colour holding the panels.
    CZyWindow* OpenWindow(const std::string& panels, const std::string& windowAttributes = "",
                          const std::string& script = "")
    {
        // windowAttributes lands inside the opening tag after the fixed attributes, so it may hold
        // attributes but no elements. The panels string becomes the content of the window.
        CZyWindow* main = Open("<window id=\"main\" width=\"200\" height=\"150\" left=\"100\" top=\"100\" "
                               "round=\"false\" background-color=\"rgb(255,0,0)\" " +
                                   windowAttributes + ">" + panels + "</window>",
                               script);
        // A window that fails to open is passed on as null. Otherwise the pending messages,
        // painting among them, are handled here, because the tests read pixels straight after this
        // call.
        if (main) {
            main->ShowModalLess();
            hl::Pump();
        }
        return main;
    }
    // A pixel of a panel, in its client coordinates.
    static COLORREF PanelPixel(CZyPanel* p, int x, int y) { return hl::Pixel(p->m_hWnd, x, y); }
};

TEST_F(PanelTest, APanelWithoutAttributesShowsTheWindowBackgroundUnderIt)
{
    OpenWindow("<panel id=\"p\" height=\"60\"/>"
               "<panel id=\"solid\" height=\"40\" transparent=\"false\" background-color=\"rgb(0,0,255)\"/>");
    CZyPanel* p = PanelOf(Node("p"));
    CZyPanel* solid = PanelOf(Node("solid"));
    ASSERT_TRUE(p && solid);
    ASSERT_TRUE(::IsWindow(p->m_hWnd));
    EXPECT_EQ(::GetParent(p->m_hWnd), WindowNamed("main")->m_hWnd);
    // 0x56000000 is WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS and WS_CLIPCHILDREN together (0x40 +
    // 0x10 + 0x04 + 0x02 in the top byte). Masking first leaves other style bits free to vary.
    EXPECT_EQ(::GetWindowLong(p->m_hWnd, GWL_STYLE) & 0x56000000, 0x56000000);
    // WM_COMMAND carries a control id, so the native id has to equal the widget's own id for
    // commands to find their widget.
    EXPECT_EQ(::GetDlgCtrlID(p->m_hWnd), static_cast<int>(p->getID()));
    EXPECT_EQ(PanelPixel(p, 0, 0), kRed);
    EXPECT_EQ(PanelPixel(p, p->width - 1, 59), kRed);
    EXPECT_EQ(PanelPixel(solid, 5, 5), kBlue);
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR when no region has been set on the window.
    CRgn shape;
    shape.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(p->m_hWnd, shape), ERROR);  // square corners
}

TEST_F(PanelTest, ATransparentPanelCopiesThePictureUnderItsOwnPlace)
{
    // A background of vertical stripes, one colour per 10 columns.
    WriteSkinImage("stripes.bmp", 200, 150, [](int x, int) { return RGB(x / 10 * 12, 100, 50); });
    OpenWindow("<panel id=\"p\" height=\"60\"/>", "background-image=\"stripes.bmp\"");
    CZyPanel* p = PanelOf(Node("p"));
    ASSERT_NE(p, nullptr);
    // The division drops the remainder, so window columns 30 to 39 share a red value of 3 * 12 =
    // 36. The last stripe, 19, reaches 228 and still fits in a byte.
    for (int x : {0, 7, 33, 150}) {
        // The expected colour depends on the column in the window, not in the panel: with a left
        // of 2, x = 33 falls on column 35, which is stripe 3.
        const int windowX = p->left + x;
        EXPECT_EQ(PanelPixel(p, x, 10), RGB(windowX / 10 * 12, 100, 50)) << x;
    }
}

TEST_F(PanelTest, BorderInsetsTheBackgroundByOnePixel)
{
    OpenWindow("<panel id=\"p\" height=\"40\" border=\"true\" transparent=\"false\" "
               "background-color=\"rgb(0,255,0)\"/>");
    CZyPanel* p = PanelOf(Node("p"));
    // The border colour itself is left open; the outermost pixels just must not have the
    // background colour. With a height of 40 the last row is 39 and the last background row 38.
    EXPECT_NE(PanelPixel(p, 0, 0), kGreen);
    EXPECT_NE(PanelPixel(p, p->width - 1, 39), kGreen);
    EXPECT_EQ(PanelPixel(p, 1, 1), kGreen);
    EXPECT_EQ(PanelPixel(p, p->width - 2, 38), kGreen);
}

TEST_F(PanelTest, RoundxAloneRoundsTheCorners)
{
    OpenWindow("<panel id=\"p\" height=\"60\" roundx=\"20\" transparent=\"false\" "
               "background-color=\"rgb(0,0,255)\"/>");
    CZyPanel* p = PanelOf(Node("p"));
    // Giving one radius is enough to switch rounding on; the other stays at 0 and does not cancel
    // it.
    ASSERT_TRUE(p->rounded);
    EXPECT_EQ(p->roundY, 0);
    CRgn shape;
    shape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(p->m_hWnd, shape), ERROR);
    // An empty region would pass the check above too, since GetWindowRgn then returns NULLREGION
    // rather than ERROR. A point in the middle proves that the shape covers the panel.
    EXPECT_TRUE(shape.PtInRegion(p->width / 2, 30));
    // After a relayout the shape is applied again.
    ::SendMessage(WindowNamed("main")->m_hWnd, WM_SIZE, 0, 0);
    // The region object is reused, as GetWindowRgn overwrites what it held.
    EXPECT_NE(::GetWindowRgn(p->m_hWnd, shape), ERROR);
}

TEST_F(PanelTest, RoundedPanelsPaintOnlyInsideTheirRegion)
{
    OpenWindow("<panel id=\"p\" height=\"60\" roundx=\"30\" roundy=\"30\" transparent=\"false\" "
               "background-color=\"rgb(0,0,255)\"/>");
    CZyPanel* p = PanelOf(Node("p"));
    ASSERT_NE(p, nullptr);
    const int r = p->width - 1, b = p->height - 1;
    // These four pixels are cut off by the rounding, so what is read there is the window's red and
    // not the panel's blue.
    for (POINT corner : {POINT{0, 0}, POINT{r, 0}, POINT{0, b}, POINT{r, b}})
        EXPECT_EQ(PanelPixel(p, corner.x, corner.y), kRed) << corner.x << "," << corner.y;
    // This point is inside the curve whether 30 is taken as its diameter or its radius: for a
    // radius of 30 the centre is (30, 30), about 21 pixels away.
    EXPECT_EQ(PanelPixel(p, 15, 15), kBlue);
    EXPECT_EQ(PanelPixel(p, p->width / 2, 0), kBlue);
    EXPECT_EQ(PanelPixel(p, p->width / 2, b), kBlue);
}

TEST_F(PanelTest, TitleHeightShiftsChildrenAndShortensTheirArea)
{
    // Three parents are compared: decorated with a title height, plain, and one with a title
    // height but no style.
    OpenWindow("<panel id=\"titled\" height=\"100\" style=\"frame\" title-height=\"20\">"
               "<panel id=\"a\" height=\"10\"/><panel id=\"s\" align=\"stretch\"/></panel>"
               "<panel id=\"plain\" height=\"40\"><panel id=\"b\" height=\"10\"/></panel>"
               "<panel id=\"undecorated\" height=\"40\" title-height=\"20\"><panel id=\"c\" height=\"10\"/></panel>");
    CZyWidget* a = Node("a");
    CZyWidget* s = Node("s");
    CZyWidget* b = Node("b");
    CZyWidget* c = Node("c");
    ASSERT_TRUE(a && s && b && c);
    // The plain parent gives the base value, an outer margin of 2. A title of 20 then makes 22 for
    // the child of the decorated panel.
    EXPECT_EQ(b->top, 2);
    // Without a decoration there is no title area.
    EXPECT_EQ(PanelOf(Node("undecorated"))->titleHeight, 0);
    EXPECT_EQ(c->top, 2);
    EXPECT_EQ(a->top, 22);
    // The stretched child gets what is left below the title area: 100 - 20, less
    // the fixed child and the outer margins (the box layout leaves gaps out).
    EXPECT_EQ(s->top, 22 + 10 + 2);
    // 100 - 20 - 10 - 4 = 66, so the stretched child covers rows 34 to 99 of its parent.
    EXPECT_EQ(s->height, 100 - 20 - 10 - 2 * 2);
    RECT r;
    ::GetWindowRect(PanelOf(a)->m_hWnd, &r);
    // The native window is checked as well as the widget's top field, since the two could drift
    // apart. GetWindowRect answers in screen coordinates, so the point is converted to the
    // parent's client area.
    POINT topLeft{r.left, r.top};
    ::ScreenToClient(PanelOf(Node("titled"))->m_hWnd, &topLeft);
    EXPECT_EQ(topLeft.y, 22);
    // Again after relayouts: the shift is not added twice.
    ::SendMessage(WindowNamed("main")->m_hWnd, WM_SIZE, 0, 0);
    ::SendMessage(WindowNamed("main")->m_hWnd, WM_SIZE, 0, 0);
    EXPECT_EQ(a->top, 22);
}

TEST_F(PanelTest, WithoutALayoutChildrenMoveBelowTheTitleOnce)
{
    // With layout none the child keeps the top it was given, so the expected position is 5 + 20 =
    // 25.
    OpenWindow("<panel id=\"titled\" height=\"100\" style=\"frame\" title-height=\"20\" layout=\"none\">"
               "<panel id=\"a\" top=\"5\" width=\"30\" height=\"10\"/></panel>");
    CZyWidget* a = Node("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->top, 25);
    // No layout resets the child's top between these rounds, so a shift repeated on each WM_SIZE
    // would pile up: three more would end at 25 + 3 * 20 = 85.
    for (int i = 0; i < 3; ++i)
        ::SendMessage(WindowNamed("main")->m_hWnd, WM_SIZE, 0, 0);
    EXPECT_EQ(a->top, 25);
    RECT r;
    ::GetWindowRect(PanelOf(a)->m_hWnd, &r);
    POINT topLeft{r.left, r.top};
    ::ScreenToClient(PanelOf(Node("titled"))->m_hWnd, &topLeft);
    EXPECT_EQ(topLeft.y, 25);
}

TEST_F(PanelTest, TitleHeightAlsoMovesWhatBoxesHold)
{
    OpenWindow("<panel id=\"titled\" height=\"100\" style=\"window\" title-height=\"20\">"
               "<hbox height=\"30\"><panel id=\"inbox\" width=\"40\"/></hbox></panel>");
    CZyPanel* inbox = PanelOf(Node("inbox"));
    ASSERT_NE(inbox, nullptr);
    RECT r;
    ::GetWindowRect(inbox->m_hWnd, &r);
    POINT topLeft{r.left, r.top};
    ::ScreenToClient(PanelOf(Node("titled"))->m_hWnd, &topLeft);
    // The exact offset depends on how the hbox places its content, so the test asks just that the
    // panel lies below the title area of 20.
    EXPECT_GE(topLeft.y, 20);
}

// A 21 x 21 frame picture, each pixel its own colour.
TEST_F(PanelTest, NinePartAndStretchedSkinImages)
{
    WriteSkinImage("frame.bmp", 21, 21, wintest::Coded);
    // fillmode 1 selects the nine-part drawing. The second panel leaves the attribute out and gets
    // the default, which stretches the picture.
    OpenWindow("<panel id=\"nine\" height=\"60\" image=\"frame.bmp\" fillmode=\"1\"/>"
               "<panel id=\"stretch\" height=\"42\" image=\"frame.bmp\"/>");
    CZyPanel* nine = PanelOf(Node("nine"));
    CZyPanel* stretch = PanelOf(Node("stretch"));
    ASSERT_TRUE(nine->background.IsValid());
    const int w = nine->width;
    // Split at (10, 10): corners unscaled, the centre the colour of pixel (10, 10).
    EXPECT_EQ(PanelPixel(nine, 0, 0), wintest::Coded(0, 0));
    EXPECT_EQ(PanelPixel(nine, 9, 9), wintest::Coded(9, 9));
    // The right-hand part keeps its size and ends at the panel's edge, so column w - 1 shows
    // picture column 20. In the same way row 59 maps to 59 - (60 - 21) = 20.
    EXPECT_EQ(PanelPixel(nine, w - 1, 0), wintest::Coded(20, 0));
    EXPECT_EQ(PanelPixel(nine, w - 1, 59), wintest::Coded(20, 20));
    // Column 40 lies between the corners, where picture column 10 is repeated; row 30 likewise
    // repeats picture row 10.
    EXPECT_EQ(PanelPixel(nine, 40, 0), wintest::Coded(10, 0));
    EXPECT_EQ(PanelPixel(nine, 0, 30), wintest::Coded(0, 10));
    EXPECT_EQ(PanelPixel(nine, 40, 30), wintest::Coded(10, 10));
    // Stretched: 21 pixels over the full height of 42, two rows per source row.
    EXPECT_EQ(PanelPixel(stretch, 0, 0), wintest::Coded(0, 0));
    // Row 41 comes from picture row 41 / 2 = 20, the last one.
    EXPECT_EQ(PanelPixel(stretch, 0, 41), wintest::Coded(0, 20));
}

TEST_F(PanelTest, TransparentPixelsOfANinePartImageShowWhatLiesUnder)
{
    CSurface picture(21, 21);
    // The value is in ARGB order, so 0xFF0000FF is opaque blue. It compares equal to kBlue on
    // screen although a COLORREF keeps its bytes in another order.
    picture.Fill(0xFF0000FFu);
    picture.SetPixelARGB(0, 0, 0x00000000u);
    // PNG is used because the transparent pixel must survive in the file, and it has to be saved
    // before the window that names it is opened.
    ASSERT_TRUE(picture.SavePng((dir / "skin/default/corner.png").c_str()));
    OpenWindow("<panel id=\"p\" height=\"60\" image=\"corner.png\" fillmode=\"1\"/>");
    CZyPanel* p = PanelOf(Node("p"));
    EXPECT_EQ(PanelPixel(p, 0, 0), kRed);  // the window's background
    // The corner is copied unscaled, so the single transparent pixel must not spread to its
    // neighbour.
    EXPECT_EQ(PanelPixel(p, 1, 0), kBlue);
}

TEST_F(PanelTest, SkinStylesheetColourReplacesTheBackgroundColour)
{
    // The stylesheet has to be in the skin folder before the window is built. Its colour then wins
    // over the attribute written on the panel itself.
    Write("skin/default/gui.css", "panel {\nbackground-color: rgb(0,255,0)\n}\n");
    OpenWindow("<panel id=\"p\" height=\"40\" transparent=\"false\" background-color=\"rgb(0,0,255)\"/>");
    CZyPanel* p = PanelOf(Node("p"));
    EXPECT_EQ(p->backgroundColor, kGreen);
    EXPECT_EQ(PanelPixel(p, 3, 3), kGreen);
}

TEST_F(PanelTest, WindowStyleDecorationDrawsATitleBandOverTheClientColour)
{
    OpenWindow("<panel id=\"g\" height=\"80\" style=\"window\" label=\"Group\" transparent=\"false\" "
               "title-color=\"rgb(0,0,255)\" client-color=\"rgb(0,255,0)\" title-align=\"right\"/>"
               "<panel id=\"f\" height=\"50\" style=\"frame\" label=\"\" transparent=\"false\" "
               "background-color=\"rgb(255,255,255)\"/>");
    CZyPanel* g = PanelOf(Node("g"));
    CZyPanel* f = PanelOf(Node("f"));
    EXPECT_EQ(g->GetGroupStyle(), CXPGroupBox::Window);
    EXPECT_EQ(g->GetAlignment(), CXPGroupBox::Right);
    // This panel names neither colour, so both values are defaults. A COLORREF is 0x00BBGGRR:
    // 0x00CCFFFF is red 255, green 255, blue 204.
    EXPECT_EQ(f->GetTitleBackground(), 0x0097C9C9u);
    EXPECT_EQ(f->GetClientBackground(), 0x00CCFFFFu);
    // Title band at the top, client colour below it, the border colour on the edge.
    EXPECT_EQ(PanelPixel(g, 8, 3), kBlue);
    EXPECT_EQ(PanelPixel(g, 8, 60), kGreen);
    EXPECT_EQ(PanelPixel(g, 1, 60), g->GetBorderColor());
    // Frame style: a line at the left edge, the inside untouched.
    EXPECT_EQ(PanelPixel(f, 1, 25), f->GetBorderColor());
    // White is the panel's own background. The frame style does not fill the inside with its
    // client colour, which would have given 0x00CCFFFF here.
    EXPECT_EQ(PanelPixel(f, 20, 25), RGB(255, 255, 255));
}

TEST_F(PanelTest, DecorationStyleAndTitleAlignmentCompareExactly)
{
    // Values in another letter case fall back to Frame and Left. The last row cannot tell a
    // matched "FRAME" from the fallback, as both give Frame; the "Window" row is the one that
    // shows the comparison is exact.
    struct Case {
        const char* attributes;
        int style;
        int alignment;
    } cases[] = {
        {"style=\"window\" title-align=\"center\"", CXPGroupBox::Window, CXPGroupBox::Center},
        {"style=\"Window\" title-align=\"RIGHT\"", CXPGroupBox::Frame, CXPGroupBox::Left},
        {"style=\"FRAME\" title-align=\"Center\"", CXPGroupBox::Frame, CXPGroupBox::Left},
    };
    std::string panels;
    for (size_t i = 0; i < std::size(cases); ++i)
        panels += "<panel id=\"g" + std::to_string(i) + "\" height=\"30\" " + cases[i].attributes + "/>";
    OpenWindow(panels);
    for (size_t i = 0; i < std::size(cases); ++i) {
        CZyPanel* g = PanelOf(Node("g" + std::to_string(i)));
        ASSERT_NE(g, nullptr) << cases[i].attributes;
        EXPECT_EQ(g->GetGroupStyle(), cases[i].style) << cases[i].attributes;
        EXPECT_EQ(g->GetAlignment(), cases[i].alignment) << cases[i].attributes;
    }
}

TEST_F(PanelTest, DisablingAPanelDisablesItsDirectChildren)
{
    OpenWindow("<panel id=\"p\" height=\"100\"><panel id=\"c\" height=\"30\"/>"
               "<hbox height=\"30\"><panel id=\"inbox\" width=\"30\"/></hbox></panel>");
    CZyPanel* p = PanelOf(Node("p"));
    CZyPanel* c = PanelOf(Node("c"));
    // This panel sits below an hbox in the markup, yet its native window has to follow p too. The
    // test looks at its native state and not at its enabled field.
    CZyPanel* inbox = PanelOf(Node("inbox"));
    p->EnableWindow(FALSE);
    EXPECT_FALSE(p->enabled);
    EXPECT_FALSE(c->enabled);
    EXPECT_FALSE(::IsWindowEnabled(c->m_hWnd));
    EXPECT_FALSE(::IsWindowEnabled(inbox->m_hWnd));
    p->EnableWindow(TRUE);
    EXPECT_TRUE(c->enabled);
    EXPECT_TRUE(::IsWindowEnabled(c->m_hWnd));
    EXPECT_TRUE(::IsWindowEnabled(inbox->m_hWnd));
}

TEST_F(PanelTest, PanelsLetClicksThroughSoThePressDragsTheWindow)
{
    CZyWindow* main = OpenWindow("<panel id=\"p\" height=\"100\"><panel id=\"inner\" height=\"40\"/></panel>");
    CZyPanel* inner = PanelOf(Node("inner"));
    POINT start = At(inner->m_hWnd, 20, 10);
    // HTTRANSPARENT makes the system offer the press to the window underneath, so it passes
    // through both panels and reaches the main window.
    EXPECT_EQ(::SendMessage(inner->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(start.x, start.y)), HTTRANSPARENT);
    hl::Drag(start.x, start.y, start.x + 40, start.y + 25);
    RECT r = WindowRect(main->m_hWnd);
    // The window started at (100, 100) and follows the mouse by (40, 25).
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 125);
}

TEST_F(PanelTest, PressingATitleBarDragsItsWindow)
{
    // movewindow is off so that the window cannot be dragged by its own client area; a move can
    // then come from the title bar alone.
    CZyWindow* main = OpenWindow("<titlebar id=\"bar\" height=\"24\"/>", "movewindow=\"false\"");
    auto* bar = dynamic_cast<CZyTitleBar*>(Node("bar"));
    ASSERT_NE(bar, nullptr);
    POINT start = At(bar->m_hWnd, 30, 10);
    // Unlike a panel, the title bar keeps the press for itself and starts the move from there.
    EXPECT_EQ(::SendMessage(bar->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(start.x, start.y)), HTCLIENT);
    hl::Drag(start.x, start.y, start.x - 30, start.y + 50);
    RECT r = WindowRect(main->m_hWnd);
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(r.top, 150);
    // The rest of this window's client area does not drag it.
    POINT elsewhere = At(main->m_hWnd, 100, 100);
    // The point (100, 100) is well below the bar's 24 rows. The left edge has to stay at the 70
    // reached by the first drag (100 - 30).
    hl::Drag(elsewhere.x, elsewhere.y, elsewhere.x + 30, elsewhere.y + 30);
    EXPECT_EQ(WindowRect(main->m_hWnd).left, 70);
}

TEST_F(PanelTest, TitleBarRightClickAndPanelMenuCommandsReachTheirHandlers)
{
    OpenWindow("<titlebar id=\"bar\" height=\"24\" onrightclick=\"rc\"/>"
               "<panel id=\"p\" height=\"40\"><button id=\"cmd\" onclick=\"clicked\"/></panel>",
               "", "function rc(a) { Msg('rc ' + a[2] + ',' + a[3] + ',' + a[4]); }\n"
                   "function clicked(a) { Msg('cmd ' + a[2]); }\n");
    auto* bar = dynamic_cast<CZyTitleBar*>(Node("bar"));
    ASSERT_NE(bar->scriptObject, nullptr);
    POINT p = At(bar->m_hWnd, 12, 7);
    hl::Click(p.x, p.y, sarvo::MouseButton::Right);
    EXPECT_EQ(Boxes(), "rc 12,7,2");  // x, y, key flags (right button held)

    // The log collects messages, so the right-click text must be cleared before the next
    // comparison.
    sarvo::ClearMessageBoxLog();
    // A button reports its click to its parent. The message is sent to the panel by hand, with the
    // id in the low word and 0 (BN_CLICKED) in the high word, and the panel must pass it on to the
    // button's handler.
    CZyWidget* cmd = Node("cmd");
    ::SendMessage(PanelOf(Node("p"))->m_hWnd, WM_COMMAND, MAKEWPARAM(cmd->getID(), 0), 0);
    EXPECT_EQ(Boxes(), "cmd " + std::to_string(cmd->getID()));
}

TEST_F(PanelTest, PanelObjectsAreReachedThroughTheirWindow)
{
    // Script objects nest like the markup: q is reached through p, while the title bar hangs
    // directly on main.
    OpenWindow("<panel id=\"p\" height=\"40\"><panel id=\"q\" height=\"20\"/></panel><titlebar id=\"bar\"/>", "",
               "function check() { Msg(String(main.p.q !== undefined) + ' ' + String(main.bar !== undefined)); }\n");
    g_JavaScript->RunScript("check(); main.p.SetVisible(false);");
    EXPECT_EQ(Boxes(), "true true");
    EXPECT_FALSE(::IsWindowVisible(PanelOf(Node("p"))->m_hWnd));
    // Script-made panels and title bars have no window: their methods do nothing
    // and throw nothing, so the script goes on to its last line.
    g_JavaScript->RunScript("var a = new JSPanel(); var b = new JSTitleBar(); a.SetVisible(true);"
                            "Msg(typeof a + ' ' + typeof b);");
    // The log was not cleared, so the first text is still there and the new one follows after a
    // bar.
    EXPECT_EQ(Boxes(), "true true|object object");
}

}  // namespace
