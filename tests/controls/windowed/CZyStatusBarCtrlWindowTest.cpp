/*
 * Checks how a status bar turns its children into panes and places their windows inside the pane
 * frames. AddBar builds the bar in a host window and AddChild fills it; showing the host then lays
 * everything out. The tests compare the bar's pane data, the children's layout fields and the real
 * window rectangles with one another, and read pixels for frames and backgrounds. Much of the
 * arithmetic rests on a 2-pixel edge: a pane is its child's width plus 4, and the next one starts
 * 2 further on.
 */
#include "controls/CZyStatusBarCtrl.h"

#include <gtest/gtest.h>

#include "controls/CZyStatic.h"
#include "controls/windowed/ControlHost.h"
#include "layout/CZyBox.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// What a bar left transparent is expected to show, so it must match the colour the host window
// paints.
const COLORREF kHostBackground = RGB(10, 200, 30);

// A status bar 400 x 30 along the host's bottom.
CZyStatusBarCtrl* AddBar(HostWindow& host, Attributes attributes = {})
{
    auto* bar = host.Add<CZyStatusBarCtrl>({{"left", "0"}, {"top", "270"}, {"width", "400"}, {"height", "30"}});
    for (const auto& [key, value] : attributes)
        bar->Put(key, value);
    // Comes after the Put calls so that it prepares the bar with the extra attributes in place.
    bar->preCreateControl();
    return bar;
}

template <class T>
T* AddChild(CZyStatusBarCtrl& bar, Attributes attributes)
{
    return BuildChild<T>(bar, attributes);
}

// The place layout gave the control, in its parent's coordinates. Compared with WindowPlace, it
// shows whether the real window followed.
CRect PlaceOf(CZyWidget& w) { return CRect(w.left, w.top, w.left + w.width, w.top + w.height); }

CRect WindowPlace(CWnd& w, CWnd& in)
{
    // GetWindowRect answers in screen coordinates, so the result is brought into the client area
    // of the window given as the second argument.
    CRect r;
    w.GetWindowRect(&r);
    in.ScreenToClient(&r);
    return r;
}

TEST(StatusBarOnWindow, ChildrenGetPanesOfTheirWidthsAndSitInsideTheFrames)
{
    HostWindow host;
    auto* bar = AddBar(host);
    auto* first = AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "11"}, {"width", "100"}, {"label", "Ready"}});
    auto* second = AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "12"}, {"label", "x"}});
    second->width = 0;  // laid out to no width: the pane takes 20
    host.Show();

    ASSERT_TRUE(bar->HasWindow());
    EXPECT_EQ(bar->GetStyle(), 0x52000000u);
    EXPECT_EQ(bar->GetDlgCtrlID(), 0xE801);
    EXPECT_EQ(WindowPlace(*bar, host.Window()), CRect(0, 270, 400, 300));
    ASSERT_EQ(bar->GetCount(), 2);
    EXPECT_EQ(bar->GetItemID(0), 11u);
    EXPECT_EQ(bar->GetPaneWidth(0), 100);
    EXPECT_EQ(bar->GetPaneWidth(1), 20);
    CRect r;
    bar->GetItemRect(0, &r);
    EXPECT_EQ(r, CRect(0, 2, 104, 30));  // the width and room for a 2-px frame each side
    bar->GetItemRect(1, &r);
    // Pane 0 ends at 100 + 4 = 104. After a gap of 2, pane 1 runs from 106 to 106 + 20 + 4 = 130.
    EXPECT_EQ(r, CRect(106, 2, 130, 30));

    // Inside the frame by the edge; the last pane ends at its left + width + 3 edges.
    EXPECT_EQ(PlaceOf(*first), CRect(2, 4, 102, 28));
    // The first child stops 2 short of its pane's right side, at 102 of 104, but the last one
    // reaches the pane's full right side at 130.
    EXPECT_EQ(PlaceOf(*second), CRect(108, 4, 130, 28));
    EXPECT_EQ(WindowPlace(*first, *bar), CRect(2, 4, 102, 28));
    EXPECT_EQ(::GetParent(first->GetSafeHwnd()), bar->GetSafeHwnd());
}

TEST(StatusBarOnWindow, AStretchedLastChildFillsToTheEdgeLessTheGrip)
{
    struct Case {
        bool grip;
        int right;
    };
    // Without a grip only the 2-pixel edge is kept free, giving 398; the grip takes another 18,
    // giving 380.
    const Case cases[] = {{false, 400 - 2}, {true, 400 - 18 - 2}};
    for (const Case& c : cases) {
        HostWindow host;
        auto* bar = AddBar(host);
        AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "11"}, {"width", "60"}});
        // The width of 30 would end the child at 98. Stretching has to override it.
        auto* fill = AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "12"}, {"width", "30"}, {"align", "stretch"}});
        host.Show();
        if (c.grip) {
            // The style is added after the first layout, so the layout has to be calculated again
            // before the grip's room is left free.
            bar->ModifyStyle(0, SBARS_SIZEGRIP);
            bar->CalculateLayout();
        }
        // Pane 0 is 60 + 4 = 64 wide, the gap brings pane 1 to 66, and the edge puts the child at
        // 68.
        EXPECT_EQ(fill->left, 66 + 2) << c.grip;
        EXPECT_EQ(fill->left + fill->width, c.right) << c.grip;
        EXPECT_NE(bar->GetPaneStyle(1) & SBPS_STRETCH, 0u);
    }
}

TEST(StatusBarOnWindow, FramesAreSunkenRaisedOrAbsent)
{
    HostWindow host;
    // An opaque bar without a picture is white, which sets the ground apart from both frame
    // colours.
    auto* bar = AddBar(host, {{"transparent", "false"}});
    AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "11"}, {"width", "50"}});
    AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "12"}, {"width", "50"}, {"style", "popup"}});
    AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "13"}, {"width", "50"}, {"style", "noborder"}});
    host.Show();
    EXPECT_EQ(bar->GetPaneStyle(1), static_cast<UINT>(SBPS_POPOUT));
    EXPECT_EQ(bar->GetPaneStyle(2), static_cast<UINT>(SBPS_NOBORDERS));
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT), dark = GetSysColor(COLOR_3DSHADOW);
    const COLORREF white = RGB(255, 255, 255);
    struct Case {
        int x, y;
        COLORREF colour;
    };
    // Panes: 0 ... 54, 56 ... 110, 112 ... 166; the children leave their 1-px frame rows alone.
    const Case cases[] = {
        {0, 2, dark},    {53, 29, light}, {30, 2, dark},    // sunken
        {56, 2, light},  {109, 29, dark}, {80, 29, dark},   // raised
        {112, 2, white}, {165, 29, white}, {140, 2, white},  // none
        {30, 0, white},  {300, 15, white},                   // the bar's own ground
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelOf(bar->GetSafeHwnd(), c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(StatusBarOnWindow, TheBackgroundIsTheWindowBehindAPictureOrWhite)
{
    const COLORREF blue = RGB(30, 30, 220);
    const COLORREF bands[4] = {blue, blue, blue, blue};
    // With all bands alike, the 8 x 8 picture gives blue however it is tiled or stretched.
    WriteStrip("statusbg.png", 8, 2, bands);
    struct Case {
        Attributes attributes;
        COLORREF colour;
    };
    const Case cases[] = {
        {{}, kHostBackground},
        {{{"transparent", "false"}, {"background-image", "statusbg.png"}}, blue},
        {{{"transparent", "false"}, {"background-image", "missing.png"}}, RGB(255, 255, 255)},
        {{{"transparent", "false"}}, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        HostWindow host;
        auto* bar = AddBar(host, c.attributes);
        host.Show();
        // Both probes lie beyond the first 8 x 8 pixels, so the picture has to cover the whole
        // bar, down to its last corner.
        EXPECT_EQ(PixelOf(bar->GetSafeHwnd(), 200, 0), c.colour);
        EXPECT_EQ(PixelOf(bar->GetSafeHwnd(), 399, 29), c.colour);
        EXPECT_NE(bar->getBackDC(), nullptr) << "kept for the children";
    }
}

TEST(StatusBarOnWindow, ADisabledChildStaysDisabledAndABoxShiftsNothing)
{
    HostWindow host;
    auto* bar = AddBar(host);
    auto* off = AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "11"}, {"width", "40"}, {"enable", "false"}});
    // The box takes a pane of its own, but it is not among the hosted controls counted below.
    AddChild<CZyBox>(*bar, {{"width", "30"}});
    auto* after = AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "13"}, {"width", "50"}});
    host.Show();
    EXPECT_FALSE(off->IsWindowEnabled());
    EXPECT_TRUE(after->IsWindowEnabled());
    ASSERT_EQ(bar->GetCount(), 3);
    CRect third;
    bar->GetItemRect(2, &third);
    // The first pane is 40 + 4 = 44 wide and the box's 30 + 4 = 34, each followed by a gap of 2,
    // so the third starts at 82.
    EXPECT_EQ(third.left, 44 + 2 + 34 + 2);
    EXPECT_EQ(after->left, third.left + 2) << "in its own pane, not the box's";
    ASSERT_EQ(bar->hosted.size(), 2u);
    EXPECT_EQ(bar->PaneControls().size(), 2u);
}

TEST(StatusBarOnWindow, DestroyingTheBarHidesThePaneWindowsItDoesNotOwn)
{
    HostWindow host;
    auto* bar = AddBar(host);
    auto* child = AddChild<CZyStatic>(*bar, {{"CONTROL_ID", "11"}, {"width", "40"}});
    host.Show();
    // Moved out of the bar, the window outlives it.
    ::SetParent(child->GetSafeHwnd(), host.Handle());
    ASSERT_TRUE(child->IsWindowVisible());
    // Destroying a window takes its child windows with it. Only because the child was given to the
    // host can it still exist here, and the bar has to hide it itself.
    bar->DestroyWindow();
    headless::Pump();
    ASSERT_TRUE(child->HasWindow());
    EXPECT_FALSE(child->IsWindowVisible());
    EXPECT_EQ(bar->getBackDC(), nullptr);
}

TEST(StatusBarOnWindow, OnlyABarWithAnIdHasAScriptObjectAndItsChildrenTheirs)
{
    HostWindow host;
    auto* named = AddBar(host, {{"id", "bar"}});
    AddChild<CZyStatic>(*named, {{"CONTROL_ID", "11"}, {"id", "ready"}, {"width", "40"}});
    auto* anonymous = AddBar(host);
    AddChild<CZyStatic>(*anonymous, {{"CONTROL_ID", "12"}, {"id", "loose"}, {"width", "40"}});
    host.Show(true);
    EXPECT_NE(named->scriptObject, nullptr);
    EXPECT_EQ(anonymous->scriptObject, nullptr);
    // A named child is reached through its bar, as host.bar.ready.
    EXPECT_EQ(Eval("(host.bar instanceof JSStatusBarCtrl) + ',' + (typeof host.bar.ready)"), "true,object");
    // The bar without an id gets no script object, yet its child still does.
    EXPECT_NE(anonymous->GetChild(0)->scriptObject, nullptr);
}

}  // namespace
