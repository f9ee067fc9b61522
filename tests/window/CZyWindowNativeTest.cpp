// The skinned window on the headless display: creation, shape, painting,
// input, resizing and the script events.

#include <gtest/gtest.h>

#include "platform/gfx/CDC.h"
#include "platform/gfx/CRgn.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"
#include "xul/CZySingleXul.h"

#include "WindowTestEnv.h"

namespace {

using wintest::AppTest;

// Pixels are compared as COLORREF, which keeps red in the lowest byte, so kRed is 0x0000FF and
// kBlue is 0xFF0000.
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);


// Gives null when there is no backend or the backend does not know the window, so callers assert
// the pointer before reading it.
const sarvo::HeadlessBackend::DisplayWindow* Shown(HWND hwnd)
{
    return hl::Backend() ? hl::Backend()->Find(hwnd) : nullptr;
}

using WindowCreation = AppTest;

TEST_F(WindowCreation, MainWindowWithoutSizeIsThousandBySixHundredHiddenAtItsPlace)
{
    CZyWindow* main = Open("<window id=\"main\" left=\"30\" top=\"40\" title=\"Hello\"/>");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(::IsWindow(main->m_hWnd));
    EXPECT_TRUE(main->isMainWindow);
    RECT r = WindowRect(main->m_hWnd);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 1000);
    EXPECT_EQ(r.bottom - r.top, 600);
    EXPECT_EQ(main->curWidth, 1000);
    EXPECT_EQ(main->curHeight, 600);
    EXPECT_FALSE(::IsWindowVisible(main->m_hWnd));
    // A main window starts as its own owner, which stands for an empty modal chain. Other windows
    // start with null.
    EXPECT_EQ(main->ownerWindow, main->m_hWnd);
    // Masking and comparing with the same value demands that all four of these bits are set and
    // ignores the rest of the style.
    EXPECT_EQ(::GetWindowLong(main->m_hWnd, GWL_STYLE) & 0x820C0000, 0x820C0000);
    char text[32] = {};
    ::GetWindowText(main->m_hWnd, text, sizeof(text));
    EXPECT_STREQ(text, "Hello");
}

// Position and size are limited separately, and the right and bottom edges are then their plain
// sum. In the second case the left is -32767 and the width 32767, so the right edge is 0; the
// bottom is 32767 + 40 = 32807, beyond the limit itself.
TEST_F(WindowCreation, SizesAndPlacesBeyondThePlatformAreClampedToIt)
{
    // The numbers include some that do not fit in 32 bits. In the third case the width of -5
    // becomes 0, so left and right are equal, and the bottom is -32767 + 30 = -32737.
    const struct {
        const char* attributes;
        RECT rect;
    } cases[] = {
        {"width=\"99999999999\" height=\"99999999999\"", {0, 0, 32767, 32767}},
        {"left=\"-99999999999\" top=\"99999999999\" width=\"2147483647\" height=\"40\"", {-32767, 32767, 0, 32807}},
        {"left=\"2147483647\" top=\"-2147483648\" width=\"-5\" height=\"30\"", {32767, -32767, 32767, -32737}},
    };
    for (const auto& c : cases) {
        // Rounding is switched on so that the window shape has to cope with these sizes as well.
        CZyWindow* main = Open(std::string("<window id=\"main\" round=\"true\" ") + c.attributes + "/>");
        ASSERT_NE(main, nullptr) << c.attributes;
        ASSERT_TRUE(::IsWindow(main->m_hWnd)) << c.attributes;
        const RECT r = WindowRect(main->m_hWnd);
        EXPECT_EQ(r.left, c.rect.left) << c.attributes;
        EXPECT_EQ(r.top, c.rect.top) << c.attributes;
        EXPECT_EQ(r.right, c.rect.right) << c.attributes;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.attributes;
        // Ends this application before the next case opens another one with the same window id.
        root.reset();
    }
}

TEST_F(WindowCreation, DesignedOnTheOtherGenerationShrinksTheMainWindowByEight)
{
    CZyWindow* main = Open("<window width=\"400\" height=\"300\" devonvista=\"true\"/>");
    ASSERT_NE(main, nullptr);
    RECT r = WindowRect(main->m_hWnd);
    // Eight pixels come off each dimension: 400 - 8 = 392 and 300 - 8 = 292.
    EXPECT_EQ(r.right - r.left, 392);
    EXPECT_EQ(r.bottom - r.top, 292);
}

TEST_F(WindowCreation, OtherWindowsAreOwnedByTheMainWindowAndMayBeTopmost)
{
    Open("<window id=\"main\" width=\"300\" height=\"200\"/>"
         "<window id=\"tool\" width=\"100\" height=\"80\" IsTop=\"true\"/>"
         "<window id=\"plain\" width=\"100\" height=\"80\"/>");
    CZyWindow* main = WindowNamed("main");
    CZyWindow* tool = WindowNamed("tool");
    CZyWindow* plain = WindowNamed("plain");
    ASSERT_TRUE(main && tool && plain);
    EXPECT_FALSE(tool->isMainWindow);
    // For a popup window GetParent returns its owner, so this shows that tool is owned by main and
    // is not its child.
    EXPECT_EQ(::GetParent(tool->m_hWnd), main->m_hWnd);
    EXPECT_NE(::GetWindowLong(tool->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(::GetWindowLong(plain->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(::GetWindowLong(plain->m_hWnd, GWL_STYLE) & 0x86000000, 0x86000000);
    // The native owner checked above and this field are separate things: the field stays null
    // until the window is shown modally.
    EXPECT_EQ(plain->ownerWindow, nullptr);
}

TEST_F(WindowCreation, AlphaWinsOverTheColourKey)
{
    Open("<window id=\"main\" width=\"100\" height=\"100\"/>"
         "<window id=\"both\" width=\"50\" height=\"50\" alpha=\"128\" colorkey=\"rgb(255,0,255)\"/>"
         "<window id=\"key\" width=\"50\" height=\"50\" colorkey=\"rgb(255,0,255)\"/>");
    CZyWindow* both = WindowNamed("both");
    CZyWindow* key = WindowNamed("key");
    ASSERT_TRUE(both && key);
    both->ShowModalLess();
    key->ShowModalLess();
    // The display's records are read only after the windows are shown and the messages pumped.
    hl::Pump();
    const auto* shownBoth = Shown(both->m_hWnd);
    const auto* shownKey = Shown(key->m_hWnd);
    ASSERT_TRUE(shownBoth && shownKey);
    EXPECT_NE(::GetWindowLong(both->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(shownBoth->alpha, 128);
    // With both attributes given, the alpha of 128 is applied and the colour key is dropped. The
    // window called key shows the reverse: the key is on and alpha stays at the opaque 255.
    EXPECT_FALSE(shownBoth->colorKeyOn);
    EXPECT_EQ(shownKey->alpha, 255);
    EXPECT_TRUE(shownKey->colorKeyOn);
    EXPECT_EQ(shownKey->colorKey, RGB(255, 0, 255));
    // A window with neither attribute does not get the layered style at all.
    EXPECT_EQ(::GetWindowLong(WindowNamed("main")->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

TEST_F(WindowCreation, CentredWindowSitsInTheMiddleOfTheWorkArea)
{
    CZyWindow* main = Open("<window width=\"280\" height=\"200\" center=\"true\"/>");
    ASSERT_NE(main, nullptr);
    RECT r = WindowRect(main->m_hWnd);
    RECT area;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // Measured against the work area, not the whole screen, and offset by its origin. With a work
    // area 1000 wide starting at 0, the left edge would be (1000 - 280) / 2 = 360.
    EXPECT_EQ(r.left, area.left + (area.right - area.left - 280) / 2);
    EXPECT_EQ(r.top, area.top + (area.bottom - area.top - 200) / 2);
}

using WindowShape = AppTest;

TEST_F(WindowShape, DefaultShapeRoundsOnlyTheTopCorners)
{
    CZyWindow* main = Open("<window width=\"200\" height=\"100\"/>");
    ASSERT_NE(main, nullptr);
    CRgn shape;
    // GetWindowRgn copies into a region that must already exist, so an empty one is created first
    // just to have a valid handle.
    shape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(main->m_hWnd, shape), ERROR);
    EXPECT_FALSE(shape.PtInRegion(0, 0));
    EXPECT_FALSE(shape.PtInRegion(199, 0));
    EXPECT_FALSE(shape.PtInRegion(1, 1));
    // The points show how far the cut reaches: (1,1) is outside, but 8 pixels along either edge
    // from the corner the window is whole again.
    EXPECT_TRUE(shape.PtInRegion(8, 0));
    EXPECT_TRUE(shape.PtInRegion(100, 0));
    EXPECT_TRUE(shape.PtInRegion(0, 8));
    EXPECT_TRUE(shape.PtInRegion(0, 99));    // square bottom corners
    EXPECT_TRUE(shape.PtInRegion(199, 99));

    // On the display the cut corner is not part of the window.
    main->ShowModalLess();
    hl::Pump();
    RECT r = WindowRect(main->m_hWnd);
    EXPECT_NE(hl::DisplayWindowAt(r.left, r.top), main->m_hWnd);
    // The bottom of a RECT is exclusive, so the last row of the window is bottom - 1.
    EXPECT_EQ(hl::DisplayWindowAt(r.left, r.bottom - 1), main->m_hWnd);
    EXPECT_EQ(hl::DisplayWindowAt(r.left + 100, r.top), main->m_hWnd);
}

TEST_F(WindowShape, RoundOffIsTheRectangleAndSystemTitleKeepsNoRegion)
{
    Open("<window id=\"main\" width=\"200\" height=\"100\" round=\"false\"/>"
         "<window id=\"sys\" width=\"200\" height=\"100\" systitle=\"true\" round=\"true\"/>"
         "<window id=\"wide\" width=\"200\" height=\"100\" roundx=\"40\" roundy=\"30\"/>");
    CRgn shape;
    shape.CreateRectRgn(0, 0, 0, 0);
    // With rounding off the window still has a region, namely its full rectangle, so the call
    // succeeds.
    ASSERT_NE(::GetWindowRgn(WindowNamed("main")->m_hWnd, shape), ERROR);
    EXPECT_TRUE(shape.PtInRegion(0, 0));
    EXPECT_TRUE(shape.PtInRegion(199, 99));
    // ERROR here means that no region is set. systitle wins over round="true" on the same window.
    EXPECT_EQ(::GetWindowRgn(WindowNamed("sys")->m_hWnd, shape), ERROR);
    ASSERT_NE(::GetWindowRgn(WindowNamed("wide")->m_hWnd, shape), ERROR);
    EXPECT_FALSE(shape.PtInRegion(4, 4));
    EXPECT_TRUE(shape.PtInRegion(0, 70));  // below the 30-pixel tall corner
    EXPECT_TRUE(shape.PtInRegion(0, 99));
}

using WindowPainting = AppTest;

// A 10 x 10 picture, red on the left half and blue on the right.
COLORREF Halves(int x, int) { return x < 5 ? RGB(255, 0, 0) : RGB(0, 0, 255); }

TEST_F(WindowPainting, BackgroundImageIsStretchedUnlessTileModeSaysOtherwise)
{
    // Written before Open, because the window loads its background while it is being created.
    WriteSkinImage("back.bmp", 10, 10, Halves);
    Open("<window id=\"main\" width=\"40\" height=\"20\" round=\"false\" background-image=\"back.bmp\"/>"
         "<window id=\"tiled\" width=\"40\" height=\"20\" round=\"false\" tilemode=\"0\" "
         "background-image=\"back.bmp\"/>");
    CZyWindow* stretched = WindowNamed("main");
    CZyWindow* tiled = WindowNamed("tiled");
    ASSERT_TRUE(stretched->background.IsValid());
    stretched->ShowModalLess();
    tiled->ShowModalLess();
    hl::Pump();
    // Stretched: x 0..19 red, 20..39 blue. Tiled: the halves repeat every 10 pixels.
    EXPECT_EQ(hl::Pixel(stretched->m_hWnd, 17, 5), kRed);
    EXPECT_EQ(hl::Pixel(stretched->m_hWnd, 22, 15), kBlue);
    EXPECT_EQ(hl::Pixel(tiled->m_hWnd, 17, 5), kBlue);
    EXPECT_EQ(hl::Pixel(tiled->m_hWnd, 22, 15), kRed);
    EXPECT_EQ(hl::Pixel(tiled->m_hWnd, 39, 19), kBlue);
    // The kept back buffer holds the same background.
    auto* buffer = static_cast<CDC*>(tiled->getBackDC());
    ASSERT_NE(buffer, nullptr);
    // Column 7 of the tile again, this time read from the buffer and not from the display.
    EXPECT_EQ(buffer->GetPixel(17, 5), kBlue);
}

TEST_F(WindowPainting, WithoutAValidImageTheColourIsPainted)
{
    // The file starts with the two letters of a real bitmap, so it has to be rejected for what
    // follows them.
    Write("skin/default/broken.bmp", "BM not a picture");
    CZyWindow* main = Open("<window width=\"40\" height=\"20\" round=\"false\" background-color=\"rgb(0,128,0)\" "
                           "background-image=\"broken.bmp\"/>");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->background.IsValid());
    main->ShowModalLess();
    hl::Pump();
    // Two opposite corners are probed, to show that the colour fills the whole area and not just a
    // part.
    EXPECT_EQ(hl::Pixel(main->m_hWnd, 0, 0), RGB(0, 128, 0));
    EXPECT_EQ(hl::Pixel(main->m_hWnd, 39, 19), RGB(0, 128, 0));
}

TEST_F(WindowPainting, SkinSwitchReloadsTheBackground)
{
    WriteSkinImage("back.bmp", 4, 4, [](int, int) { return RGB(255, 0, 0); });
    // The same file name in another skin folder, in blue. The markup stays unchanged, so the new
    // colour can only come from the switch of folder.
    Write("skin/other/back.bmp", wintest::BmpFile(4, 4, [](int, int) { return RGB(0, 0, 255); }));
    CZyWindow* main = Open("<window width=\"40\" height=\"20\" round=\"false\" background-image=\"back.bmp\"/>");
    main->ShowModalLess();
    hl::Pump();
    EXPECT_EQ(hl::Pixel(main->m_hWnd, 10, 10), kRed);
    // The second argument decides whether images are loaded again. It is true here and false in
    // the next call, with the same skin name both times.
    root->LoadSkin("other", true, true);
    hl::Pump();
    EXPECT_EQ(hl::Pixel(main->m_hWnd, 10, 10), kBlue);
    // Without reloading images the background goes and the colour shows.
    root->LoadSkin("other", false, true);
    hl::Pump();
    EXPECT_FALSE(main->background.IsValid());
    // The markup sets no background colour, so the window falls back to white.
    EXPECT_EQ(hl::Pixel(main->m_hWnd, 10, 10), RGB(255, 255, 255));
}

TEST_F(WindowPainting, TranslucentPartsOfTheImageShowTheBackgroundColour)
{
    // Left half fully transparent, right half opaque blue.
    CSurface picture(10, 10);
    // SetPixelARGB takes alpha, red, green and blue from the highest byte down, so 0xFF0000FF is
    // opaque blue. COLORREF has the opposite colour order, in which the same blue is 0x00FF0000.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture.SetPixelARGB(x, y, x < 5 ? 0x00000000u : 0xFF0000FFu);
    // PNG keeps the alpha channel, which this test depends on.
    ASSERT_TRUE(picture.SavePng((dir / "skin/default/half.png").c_str()));
    Open("<window id=\"main\" width=\"40\" height=\"20\" round=\"false\" background-color=\"rgb(0,255,0)\" "
         "background-image=\"half.png\"/>"
         "<window id=\"tiled\" width=\"40\" height=\"20\" round=\"false\" tilemode=\"2\" "
         "background-color=\"rgb(0,255,0)\" background-image=\"half.png\"/>");
    // The stretched and the tiled window go through the same checks. x = 1 lies in the transparent
    // half either way; x = 38 is column 9 when stretched and column 8 when tiled, both in the blue
    // half.
    for (const char* id : {"main", "tiled"}) {
        CZyWindow* w = WindowNamed(id);
        ASSERT_TRUE(w->background.IsValid());
        w->ShowModalLess();
        hl::Pump();
        EXPECT_EQ(hl::Pixel(w->m_hWnd, 1, 1), RGB(0, 255, 0)) << id;
        EXPECT_EQ(hl::Pixel(w->m_hWnd, 38, 18), kBlue) << id;
    }
}

using WindowInput = AppTest;

TEST_F(WindowInput, ClientAreaDragsTheWindowAndTheCornerResizesIt)
{
    CZyWindow* main = Open("<window width=\"300\" height=\"200\" left=\"100\" top=\"100\"/>");
    main->ShowModalLess();
    hl::Pump();
    // The press lands at client point (150,100), which counts as caption, so the window follows
    // the mouse by 30 pixels each way, from 100 to 130, and keeps its size.
    hl::Drag(250, 200, 280, 230);
    RECT moved = WindowRect(main->m_hWnd);
    EXPECT_EQ(moved.left, 130);
    EXPECT_EQ(moved.top, 130);
    EXPECT_EQ(moved.right - moved.left, 300);

    // The grip: the 10 x 10 square inside the lower-right corner.
    hl::Drag(moved.right - 5, moved.bottom - 5, moved.right + 45, moved.bottom + 25);
    // The window now ends at (430,330). The press at (425,325) is in the grip and the release at
    // (475,355), so it grows by 50 and 30 to 350 x 230 while its left edge stays at 130.
    RECT sized = WindowRect(main->m_hWnd);
    EXPECT_EQ(sized.left, 130);
    EXPECT_EQ(sized.right - sized.left, 350);
    EXPECT_EQ(sized.bottom - sized.top, 230);
    // Both the widget's layout width and its current width must follow a resize made with the
    // mouse.
    EXPECT_EQ(main->width, 350);
    EXPECT_EQ(main->curWidth, 350);
    EXPECT_EQ(main->curHeight, 230);
}

TEST_F(WindowInput, HitTestCodes)
{
    Open("<window id=\"main\" width=\"300\" height=\"200\"/>"
         "<window id=\"fixed\" width=\"300\" height=\"200\" resize=\"false\"/>"
         "<window id=\"still\" width=\"300\" height=\"200\" movewindow=\"false\"/>");
    struct Case {
        const char* window;
        POINT client;
        LRESULT code;
    };
    // The grip begins at 300 - 10 = 290 and 200 - 10 = 190, both included, so x = 289 is already
    // caption. With resize off the corner is caption like the rest; with movewindow off the inside
    // is plain client area, but the corner still resizes.
    const Case cases[] = {
        {"main", {150, 100}, HTCAPTION},     {"main", {295, 195}, HTBOTTOMRIGHT},
        {"main", {290, 190}, HTBOTTOMRIGHT}, {"main", {289, 195}, HTCAPTION},
        {"fixed", {295, 195}, HTCAPTION},    {"still", {150, 100}, HTCLIENT},
        {"still", {295, 195}, HTBOTTOMRIGHT},
    };
    for (const Case& c : cases) {
        HWND h = WindowNamed(c.window)->m_hWnd;
        // WM_NCHITTEST carries screen coordinates packed into LPARAM, so the client point is
        // converted first.
        POINT p = At(h, c.client.x, c.client.y);
        EXPECT_EQ(::SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.code)
            << c.window << " " << c.client.x << "," << c.client.y;
    }
}

TEST_F(WindowInput, WithoutMoveWindowAClickDoesNotMoveIt)
{
    CZyWindow* main = Open("<window width=\"300\" height=\"200\" left=\"100\" top=\"100\" movewindow=\"false\"/>");
    main->ShowModalLess();
    hl::Pump();
    // The same drag moves the window in the test before last; here the left edge has to stay at
    // 100.
    hl::Drag(250, 200, 280, 230);
    EXPECT_EQ(WindowRect(main->m_hWnd).left, 100);
}

TEST_F(WindowInput, TrackingLimitsNeedBothValues)
{
    Open("<window id=\"main\" width=\"300\" height=\"200\" max-width=\"320\" max-height=\"210\" "
         "min-width=\"250\"/>");
    CZyWindow* main = WindowNamed("main");
    MINMAXINFO info;
    // Both limits are filled in beforehand, so that a field the window leaves alone can be told
    // from one it has set.
    info.ptMinTrackSize = POINT{1, 1};
    info.ptMaxTrackSize = POINT{5000, 5000};
    ::SendMessage(main->m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, 320);
    EXPECT_EQ(info.ptMaxTrackSize.y, 210);
    EXPECT_EQ(info.ptMinTrackSize.x, 1);  // min-width alone imposes nothing

    main->ShowModalLess();
    hl::Pump();
    RECT r = WindowRect(main->m_hWnd);
    // Unlimited, this drag would add 103 pixels each way and give 403 x 303. The maximum stops it
    // at 320 x 210.
    hl::Drag(r.right - 3, r.bottom - 3, r.right + 100, r.bottom + 100);
    r = WindowRect(main->m_hWnd);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 210);
}

}  // namespace

namespace {

using wintest::AppTest;

// A windowless child that records what its window offers while it lays out.
struct LayoutProbe : CZyWidget {
    // Called by the parent's layout. It reads through parent without a null check, so parent must
    // be set before the first layout.
    int DoLayout() override
    {
        auto* region = static_cast<CRgn*>(parent->getInvalidateRgn());
        sawRegion = region != nullptr;
        if (region) {
            // The last pixel at the lower right is tested, as a region that still had the old,
            // smaller size would not contain it.
            coveredWindow = region->PtInRegion(parent->curWidth - 1, parent->curHeight - 1) != FALSE;
            // As a native list does: its own area is not painted over by the window.
            CRgn own;
            own.CreateRectRgn(0, 0, 10, 10);
            // Subtracts the square from the parent's region in place: the same region is both
            // source and result, so the parent sees the change.
            region->CombineRgn(region, &own, RGN_DIFF);
        }
        ++layouts;
        return 0;
    }
    // Both flags start as false, so the expectations on them fail if the layout never runs or
    // offers no region.
    bool sawRegion = false;
    bool coveredWindow = false;
    int layouts = 0;
};

using WindowResizing = AppTest;

TEST_F(WindowResizing, ResizeLaysOutAgainAndReshapes)
{
    CZyWindow* main = Open("<window id=\"main\" width=\"300\" height=\"200\" left=\"100\" top=\"100\">"
                           "<panel id=\"fill\" align=\"stretch\"/></window>");
    auto* probe = new LayoutProbe;
    // Set by hand so that DoLayout can reach its window, whatever AddChild does with the field.
    probe->parent = main;
    main->AddChild(probe);
    main->ShowModalLess();
    // Sent directly with no size in its parameters, so the window has to take its measurements
    // from elsewhere.
    main->SendMessage(WM_SIZE, 0, 0);
    hl::Pump();
    // Exactly one layout: the message above causes it, and neither showing the window nor the pump
    // adds another.
    ASSERT_EQ(probe->layouts, 1);
    EXPECT_TRUE(probe->sawRegion);
    EXPECT_TRUE(probe->coveredWindow);
    EXPECT_EQ(main->getInvalidateRgn(), nullptr);  // only while laying out

    CZyWidget* fill = Node("fill");
    // The stretched panel is 4 pixels smaller than the window: 300 - 4 = 296 here, and after the
    // drag 400 - 4 = 396 by 250 - 4 = 246.
    EXPECT_EQ(fill->width, 296);
    RECT r = WindowRect(main->m_hWnd);
    // The press is 4 pixels inside the corner and the release 96 and 46 outside it, so the window
    // grows by 100 and 50 to 400 x 250.
    hl::Drag(r.right - 4, r.bottom - 4, r.right + 96, r.bottom + 46);
    EXPECT_EQ(main->width, 400);
    EXPECT_EQ(main->height, 250);
    EXPECT_EQ(fill->width, 396);
    EXPECT_EQ(fill->height, 246);
    RECT panel;
    ::GetWindowRect(dynamic_cast<CWnd*>(fill)->m_hWnd, &panel);
    // The panel's native window has to follow too, not only the size kept in the widget.
    EXPECT_EQ(panel.right - panel.left, 396);

    CRgn shape;
    shape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(main->m_hWnd, shape), ERROR);
    // This point lies outside the old 300 x 200 area, so it can be in the region only if the shape
    // was built again after the resize.
    EXPECT_TRUE(shape.PtInRegion(399, 249));
    EXPECT_FALSE(shape.PtInRegion(399, 0));  // the new top-right corner is cut
}

TEST_F(WindowResizing, WidgetOperationsWithoutANativeWindowDoNothing)
{
    // Built directly and not through Open, so it has no markup, no parent and no native window.
    CZyWindow window;
    window.preCreateControl();
    EXPECT_EQ(window.LoadSkin(true, true), 0);
    EXPECT_EQ(window.RefreshLanguage(), 0);
    EXPECT_EQ(window.DoLayout(), 0);
    // Has to return at once: with no window to close, a loop started here would have nothing to
    // end it.
    EXPECT_EQ(window.ShowModal(nullptr), 0);
    EXPECT_EQ(window.ShowModalLess(), 0);
    window.ShowAnimate();
    window.CutOff();
    // Layout still works on the widget's own size (as the dump tool uses it).
    EXPECT_EQ(window.CalculateLayout(), 0);
    // The same default width as for a main window whose markup gives no size.
    EXPECT_EQ(window.curWidth, 1000);
    EXPECT_FALSE(window.visible && window.m_hWnd);
}

}  // namespace
