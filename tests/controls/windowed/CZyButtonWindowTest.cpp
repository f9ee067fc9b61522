/*
 * Runs CZyButton with a native window on the headless backend and checks it by its rectangles,
 * styles, pixels and script calls. A test adds buttons to a HostWindow by their attributes, and
 * Show then makes the windows; fields changed between the two steps act as layout results. Skinned
 * buttons draw one of four bands stacked in a strip image, so a pixel's colour tells which state
 * was drawn. Mouse input and the clock are driven by the test. The last tests use the script
 * engine, where a button with an "id" is reached through host.
 */
#include "controls/CZyButton.h"

#include <gtest/gtest.h>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/controls/CToolTipCtrl.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

const COLORREF kHover = RGB(220, 40, 40);
const COLORREF kNormal = RGB(40, 80, 220);
const COLORREF kPressed = RGB(20, 20, 120);
const COLORREF kDisabled = RGB(150, 150, 150);
// From top to bottom in the strip. With bands of 25 rows, hover is at 0 to 24, normal at 25 to 49,
// pressed at 50 to 74 and disabled at 75 to 99.
const COLORREF kBands[4] = {kHover, kNormal, kPressed, kDisabled};
const COLORREF kHostBackground = RGB(10, 200, 30);

// Gives each test a fresh strip.png, 100 x 100 with four bands of 25 rows, and a clock that moves
// only when told to.
class ButtonOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteStrip("strip.png", 100, 25, kBands);
        headless::UseManualClock(true);
    }
    // The clock setting is shared by the whole backend, so it is switched back for the tests that
    // follow.
    void TearDown() override { headless::UseManualClock(false); }

    // The centre of a button on the screen.
    static POINT Centre(CZyButton& b)
    {
        CRect r;
        b.GetWindowRect(&r);
        return POINT{r.left + r.Width() / 2, r.top + r.Height() / 2};
    }
    // Coordinates count from the button's own upper left corner, not from the host's.
    static COLORREF At(CZyButton& b, int x, int y) { return PixelOf(b.GetSafeHwnd(), x, y); }
    // Asks the native tooltip for its text, so a test can see that a change reached it and not
    // only the tooltipText field.
    static std::string TipText(CZyButton& b)
    {
        char text[256] = "";
        TOOLINFO info;
        // GetToolInfo copies the text into the caller's buffer, so it must point at one before the
        // call.
        info.lpszText = text;
        if (!b.Tooltip() || !b.Tooltip()->GetToolInfo(info, &b, 1))
            return "<no tool>";
        return text;
    }
};

TEST_F(ButtonOnWindow, NativeWindowIsAChildAtTheLaidOutPlace)
{
    HostWindow host;
    auto* plain = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"label", "OK"}, {"CONTROL_ID", "77"}});
    auto* hidden = host.Add<CZyButton>({{"left", "10"}, {"top", "60"}, {"visible", "false"}});
    auto* disabled = host.Add<CZyButton>({{"left", "10"}, {"top", "100"}, {"enable", "false"}});
    host.Show();

    ASSERT_TRUE(plain->HasWindow());
    EXPECT_EQ(plain->getwindow(), static_cast<CWnd*>(plain));
    EXPECT_EQ(::GetParent(plain->GetSafeHwnd()), host.Handle());
    EXPECT_EQ(plain->GetDlgCtrlID(), 77);
    CRect r;
    plain->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates, while the attributes are relative to the host's
    // client area.
    host.Window().ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 20, 110, 45));  // 100 x 25 without "width" and "height"
    // The mask keeps the upper half, which holds the general window styles, and leaves out the
    // button styles in the lower half.
    EXPECT_EQ(plain->GetStyle() & 0xFFFF0000u, 0x54000000u);
    CString text;
    plain->GetWindowText(text);
    EXPECT_STREQ(text, "OK");
    EXPECT_TRUE(plain->IsWindowVisible());
    EXPECT_FALSE(hidden->IsWindowVisible());
    EXPECT_TRUE(plain->IsWindowEnabled());
    EXPECT_FALSE(disabled->IsWindowEnabled());
}

TEST_F(ButtonOnWindow, LayoutMovesTheWindowOnlyWhenTheRectangleChanged)
{
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}});
    host.Show();
    // Moved behind the widget's back: an unchanged layout leaves it there.
    b->MoveWindow(50, 50, 100, 25);
    // The layout compares with the rectangle it last applied, not with where the native window is
    // now, so it sees no change.
    b->DoLayout();
    CRect r;
    b->GetWindowRect(&r);
    host.Window().ScreenToClient(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(50, 50));

    // Now the rectangle differs and the whole of it is applied: the window also returns from top
    // 50 to 20, and 30 + 120 gives the right edge 150.
    b->left = 30;
    b->width = 120;
    b->DoLayout();
    b->GetWindowRect(&r);
    host.Window().ScreenToClient(&r);
    EXPECT_EQ(r, CRect(30, 20, 150, 45));
    EXPECT_EQ(b->drawWidth, 120);
}

TEST_F(ButtonOnWindow, ASizeTheLayoutGaveBeforeCreationIsTheDrawnSize)
{
    // A box stretches a button without "width" after it was prepared at 100 x 25.
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"image", "strip.png"}});
    // Set after preparation but before Show creates the native window. The drawing size must
    // follow these values and not the 100 x 25 known earlier.
    b->width = 300;
    b->height = 40;
    host.Show();
    EXPECT_EQ(b->drawWidth, 300);
    EXPECT_EQ(b->drawHeight, 40);
    // The last pixel of the enlarged button: the 100 x 25 band is stretched over all of 300 x 40.
    EXPECT_EQ(At(*b, 299, 39), kNormal);
    EXPECT_EQ(At(*b, 150, 30), kNormal);
}

TEST_F(ButtonOnWindow, SizeToImageTakesOneBandAndStoresTheDefaultSizeProperties)
{
    // Four bands of 30 rows make an image 120 high, so the button's height is 120 / 4 = 30.
    WriteStrip("big.png", 200, 30, kBands);  // 200 x 120
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"image", "big.png"}, {"sizetoimage", "true"}});
    auto* other = host.Add<CZyButton>({{"left", "10"}, {"top", "80"}, {"image", "big.png"}, {"sizetoimage", "True"}});
    host.Show();

    EXPECT_EQ(b->imageWidth, 200);
    EXPECT_EQ(b->imageHeight, 120);
    EXPECT_EQ(b->width, 200);
    EXPECT_EQ(b->height, 30);
    // The stored properties keep the default size although the fields now hold 200 x 30.
    EXPECT_EQ(b->Get(std::string("width"), false), "100");
    EXPECT_EQ(b->Get(std::string("height"), false), "25");
    // The window's relayout after the skin load moved the native button.
    CRect client;
    b->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(200, 30));
    EXPECT_EQ(b->drawHeight, 30);
    EXPECT_EQ(At(*b, 199, 29), kNormal);

    // Only the exact "true" sizes the button.
    EXPECT_EQ(other->width, 100);
    EXPECT_EQ(other->height, 25);
}

TEST_F(ButtonOnWindow, BandsOfAnImageHeightNotAMultipleOfFourLeaveTheLastRowOut)
{
    const COLORREF magenta = RGB(255, 0, 255);
    // The extra row is magenta, a colour found in none of the bands, so a wrong band height would
    // show up in the button.
    WriteStrip("odd.png", 100, 25, kBands, 1, magenta);  // 101 rows
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"image", "odd.png"}});
    auto* off = host.Add<CZyButton>({{"left", "10"}, {"top", "60"}, {"image", "odd.png"}, {"enable", "false"}});
    host.Show();

    EXPECT_EQ(b->imageHeight, 101);
    // 101 / 4 is 25 in whole numbers, so the last band ends at row 100 and the 101st row belongs
    // to no band.
    EXPECT_EQ(CRect(b->BandRect(3)), CRect(0, 75, 100, 100));
    for (CZyButton* button : {b, off}) {
        // An empty ink box means that not one magenta pixel was drawn. Both buttons are needed,
        // because the disabled band is the one next to the extra row.
        EXPECT_TRUE(CRect(InkBox(button->GetSafeHwnd(), 100, 25, magenta)).IsRectEmpty());
        EXPECT_EQ(At(*button, 50, 24), button == b ? kNormal : kDisabled);
    }
}

TEST_F(ButtonOnWindow, StatesSelectTheirBandsAndTheTooltipShowsAtHover)
{
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"image", "strip.png"}, {"label", "OK"}});
    host.Show();
    b->RefreshLanguage();  // no "tooltip-text": the caption is the tip
    EXPECT_EQ(b->tooltipText, "OK");
    EXPECT_EQ(At(*b, 2, 2), kNormal);

    POINT centre = Centre(*b);
    // Moving the pointer in starts the tracking, and the checks on hover and tip follow once the
    // manual clock has been advanced.
    headless::MouseMove(centre.x, centre.y);
    EXPECT_EQ(b->mouseTracking, 1);
    headless::AdvanceClock(5);
    EXPECT_TRUE(b->hover);
    EXPECT_EQ(At(*b, 2, 2), kHover);
    ASSERT_NE(b->Tooltip(), nullptr);
    EXPECT_TRUE(b->Tooltip()->IsWindowVisible());
    EXPECT_EQ(TipText(*b), "OK");

    headless::MouseDown(centre.x, centre.y);
    // Pressing ends the hover state, and releasing over the button brings it back without another
    // mouse move.
    EXPECT_FALSE(b->hover);
    EXPECT_EQ(At(*b, 2, 2), kPressed);
    headless::MouseUp(centre.x, centre.y);
    EXPECT_TRUE(b->hover);
    EXPECT_EQ(At(*b, 2, 2), kHover);

    // The button covers 10 to 110 by 20 to 45 in the host, so this point is well outside it.
    POINT away = host.Screen(300, 250);
    headless::MouseMove(away.x, away.y);
    headless::AdvanceClock(5);
    EXPECT_FALSE(b->hover);
    EXPECT_EQ(b->mouseTracking, 0);
    EXPECT_EQ(At(*b, 2, 2), kNormal);
    EXPECT_FALSE(b->Tooltip()->IsWindowVisible());
}

TEST_F(ButtonOnWindow, DisabledButtonDrawsItsBandAndGreyCaptionWhateverTheHover)
{
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"image", "strip.png"}, {"enable", "false"},
                                   {"label", "\xe2\x96\x88"}, {"font-size", "-20"}, {"font-color", "rgb(0,0,0)"}});
    host.Show();
    // Forced by hand, then repainted, to show that the disabled state wins over hover when the
    // band is chosen.
    b->hover = true;
    b->Invalidate();
    headless::Pump();
    EXPECT_EQ(b->CurrentBand(), CHoverButtonEx::DisabledBand);
    EXPECT_EQ(At(*b, 2, 2), kDisabled);
    // The caption must appear in the system's grey and not at all in the black that "font-color"
    // asks for.
    EXPECT_FALSE(CRect(InkBox(b->GetSafeHwnd(), 100, 25, GetSysColor(COLOR_GRAYTEXT))).IsRectEmpty());
    EXPECT_TRUE(CRect(InkBox(b->GetSafeHwnd(), 100, 25, RGB(0, 0, 0))).IsRectEmpty());
}

TEST_F(ButtonOnWindow, TextPositionPlacesTheCaptionInsteadOfCentringIt)
{
    HostWindow host;
    auto* placed = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"image", "strip.png"},
                                        {"label", "\xe2\x96\x88"}, {"font-size", "-16"},
                                        {"font-color", "rgb(0,0,0)"}, {"textposx", "0"}, {"textposy", "4"}});
    auto* centred = host.Add<CZyButton>({{"left", "10"}, {"top", "60"}, {"image", "strip.png"},
                                         {"label", "\xe2\x96\x88"}, {"font-size", "-16"},
                                         {"font-color", "rgb(0,0,0)"}, {"textposy", "4"}});
    host.Show();

    RECT ink = InkBox(placed->GetSafeHwnd(), 100, 25, RGB(0, 0, 0));
    // The limits leave a pixel or two for the glyph's own margins around the position (0, 4).
    EXPECT_LE(ink.left, 1);
    EXPECT_GE(ink.top, 4);
    EXPECT_LE(ink.top, 6);
    // Without "textposx", "textposy" is not used: the caption is centred.
    RECT middle = InkBox(centred->GetSafeHwnd(), 100, 25, RGB(0, 0, 0));
    // The centre of a 100 x 25 button is (50, 12.5); the tolerance covers glyph shape and
    // rounding.
    EXPECT_NEAR((middle.left + middle.right) / 2.0, 50, 2);
    EXPECT_NEAR((middle.top + middle.bottom) / 2.0, 12.5, 2);
}

TEST_F(ButtonOnWindow, WithoutImageOrSkinnedDrawTheButtonKeepsTheSystemLook)
{
    HostWindow host;
    auto* noImage = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"label", "Plain"}});
    auto* unskinned = host.Add<CZyButton>({{"left", "10"}, {"top", "60"}, {"image", "strip.png"}, {"label", "Plain"}});
    host.Show();
    // Unloads the skin of a button that was already drawn with it: the state image goes, and so
    // does the owner-draw type.
    unskinned->LoadSkin(false, false);
    headless::Pump();

    for (CZyButton* b : {noImage, unskinned}) {
        // The button type is a value in the masked bits, not a flag, so it has to be compared as a
        // whole.
        EXPECT_NE(b->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        EXPECT_EQ(At(*b, 4, 4), GetSysColor(COLOR_BTNFACE));
    }
    EXPECT_FALSE(unskinned->stateImage.IsValid());

    // Loading again restores both the image and the owner-draw type on the same native window.
    unskinned->LoadSkin(true, true);
    headless::Pump();
    EXPECT_EQ(unskinned->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(At(*unskinned, 4, 4), kNormal);
}

TEST_F(ButtonOnWindow, ClearImageShowsTheWindowBackgroundUnderTheButton)
{
    WriteClear("clear.png", 100, 100);
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"image", "clear.png"}});
    host.Show();
    // Two opposite corners are probed, so the host's background must show across the whole button
    // and not just at its edge.
    EXPECT_EQ(At(*b, 0, 0), kHostBackground);
    EXPECT_EQ(At(*b, 99, 24), kHostBackground);
}

TEST_F(ButtonOnWindow, PopWindowOpensUnderTheButtonOrAboveItNearTheBottom)
{
    struct Case {
        // In the second case the button's top is at 680 + 20 = 700. The popup's lower edge is then
        // 700 - 2 = 698 and its top 698 - 100 = 598.
        const char* hostTop;
        RECT expected;  // screen rectangle of the 200 x 100 window
    } cases[] = {
        {"100", RECT{110, 147, 310, 247}},  // 100 + 20 + 25 + 2
        {"680", RECT{110, 598, 310, 698}},  // would end at 827: its lower edge 2 above the button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostTop);
        HostWindow host({{"top", c.hostTop}, {"height", "110"}});
        auto* b = host.Add<CZyButton>({{"left", "10"}, {"top", "20"}, {"image", "strip.png"}});
        host.Show();
        CZyWindow target;
        target.Put("width", "200");
        target.Put("height", "100");
        target.Put("round", "false");
        target.preCreateControl();
        target.CreateControl();
        // Creating the window does not show it, so its visibility below comes from PopWindow.
        ASSERT_FALSE(target.IsWindowVisible());

        EXPECT_TRUE(b->PopWindow(target));
        CRect r;
        target.GetWindowRect(&r);
        EXPECT_EQ(r, CRect(c.expected));
        EXPECT_TRUE(target.IsWindowVisible());
    }
}

TEST_F(ButtonOnWindow, MenuPointIsJustUnderTheLowerLeftCorner)
{
    // No host and no native window are needed: the point is computed from the fields, 10 + 2 = 12
    // across and 20 + 25 + 2 = 47 down.
    auto* b = new CZyButton;
    b->left = 10;
    b->top = 20;
    b->height = 25;
    EXPECT_EQ(b->MenuPoint(), CPoint(12, 47));
    delete b;
}

TEST_F(ButtonOnWindow, ClickCallsTheHandlerWithOrWithoutAScriptObject)
{
    // The handler gets one array. For the named button it is logged as length, first and second
    // element, so "2:2:null" means two elements, 2 and null.
    Eval("var clicks = []; function onOk(a) { clicks.push(a.length + ':' + a[0] + ':' + a[1]); }"
         "function onAnon(a) { clicks.push('anon'); }");
    HostWindow host;
    auto* named = host.Add<CZyButton>({{"id", "ok"}, {"left", "10"}, {"top", "20"}, {"onclick", "onOk"}});
    auto* anonymous = host.Add<CZyButton>({{"left", "10"}, {"top", "60"}, {"onclick", "onAnon"}});
    host.Show(true);
    EXPECT_NE(named->scriptObject, nullptr);
    // Without an "id" no script object is made, yet the click below must still find its handler.
    EXPECT_EQ(anonymous->scriptObject, nullptr);

    POINT p = Centre(*named);
    headless::Click(p.x, p.y);
    p = Centre(*anonymous);
    headless::Click(p.x, p.y);
    EXPECT_EQ(Eval("clicks.join(',')"), "2:2:null,anon");
}

TEST_F(ButtonOnWindow, ScriptMethodsChangeTheButton)
{
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"id", "ok"}, {"left", "10"}, {"top", "20"}, {"label", "OK"}});
    host.Show(true);

    Eval("host.ok.SetText('Go')");
    EXPECT_EQ(b->caption, "Go");
    EXPECT_EQ(b->Get(std::string("label"), false), "Go");
    // SetText takes exactly one argument; with two or none it leaves the caption alone.
    Eval("host.ok.SetText('a', 'b'); host.ok.SetText()");
    EXPECT_EQ(b->caption, "Go");

    Eval("host.ok.SetTipText('Tip')");
    EXPECT_EQ(b->tooltipText, "Tip");
    EXPECT_EQ(TipText(*b), "Tip");
    // An empty tip is ignored, both in the field and in the native tooltip.
    Eval("host.ok.SetTipText('')");
    EXPECT_EQ(b->tooltipText, "Tip");
    EXPECT_EQ(TipText(*b), "Tip");

    EXPECT_FALSE(b->stateImage.IsValid());
    // Setting an image on a button that had none also switches the native button to owner-draw.
    Eval("host.ok.SetImage('strip.png')");
    EXPECT_TRUE(b->stateImage.IsValid());
    EXPECT_EQ(b->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));

    Eval("host.ok.SetClickEvent('other')");
    EXPECT_EQ(b->clickFunction, "other");
    // Arguments of the wrong kind: a number, and a button in place of a menu or window. The calls
    // only have to return without harm to the button.
    Eval("host.ok.PopUpMenu(42); host.ok.PopUpMenu(host.ok); host.ok.PopWindow(host.ok)");

    // A button made by a script has no native button: its methods do nothing.
    EXPECT_EQ(Eval("var made = new JSButton(); made.SetText('x'); made.SetClickEvent('y'); 'done'"), "done");
}

TEST_F(ButtonOnWindow, OwnPropertiesHideTheWidgetSizeAndHoldWhatIsStored)
{
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"id", "ok"}, {"left", "10"}, {"top", "20"}});
    host.Show(true);
    // These three names exist on the button's script object but start undefined, although the
    // widget has a real width and height.
    EXPECT_EQ(Eval("[typeof host.ok.width, typeof host.ok.height, typeof host.ok.textcolor].join()"),
              "undefined,undefined,undefined");
    EXPECT_EQ(Eval("host.ok.left"), "10");  // the widget's own property
    // The values are merely stored, and 7 + 'red' joins to "7red". The check after it shows that
    // the button's real width is not touched.
    EXPECT_EQ(Eval("host.ok.width = 7; host.ok.textcolor = 'red'; host.ok.width + host.ok.textcolor"), "7red");
    EXPECT_EQ(b->width, 100);
    // Looks for the three names among the enumerated ones, so further properties or another order
    // do not break the test.
    EXPECT_EQ(Eval("var seen = []; for (var k in host.ok) seen.push(k); "
                   "['textcolor','height','width'].every(function (k) { return seen.indexOf(k) >= 0; })"),
              "true");
}

TEST_F(ButtonOnWindow, ScriptObjectIsARootForTheButtonsLifetime)
{
    HostWindow host;
    auto* b = host.Add<CZyButton>({{"id", "ok"}, {"left", "10"}, {"top", "20"}});
    host.Show(true);
    // A root is registered under the address of the field. After DeleteChild below only this
    // address is compared, and the button must not be used again.
    JSObject** slot = &b->scriptObject;
    EXPECT_TRUE(g_JavaScript->HasRoot(slot));

    // Unbound by name, the object still lives and still drives the button.
    Eval("var kept = host.ok; delete host.ok;");
    g_JavaScript->GCObject();
    // Until now the variable kept the object alive as well. Once it is null, the button's root
    // alone must carry the object through the second collection.
    Eval("kept.SetText('after collection'); kept = null;");
    g_JavaScript->GCObject();
    EXPECT_EQ(b->caption, "after collection");
    EXPECT_NE(b->scriptObject, nullptr);

    // The button is the host window's first child, and removing it must also remove its root.
    host.Window().DeleteChild(0);
    EXPECT_FALSE(g_JavaScript->HasRoot(slot));
}

}  // namespace
