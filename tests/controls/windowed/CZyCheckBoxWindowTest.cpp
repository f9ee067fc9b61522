/*
 * Checks a check box on a window of the headless backend by reading back pixels, button styles,
 * text and script results. The fixture first writes a two-part picture and a script handler. Each
 * test then adds a box with its attributes to a host window, shows it, and acts on it by mouse,
 * key, script call, skin load or language refresh. The state from GetCheckState(), the half of the
 * picture on screen and the number the handler gets must agree.
 */
#include "controls/CZyCheckBox.h"

#include <gtest/gtest.h>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

const COLORREF kUnchecked = RGB(220, 40, 40);
const COLORREF kChecked = RGB(40, 80, 220);
const COLORREF kHostBackground = RGB(10, 200, 30);
// COLORREF keeps blue in its high byte, so this is RGB(0, 0, 250), a blue and not a red.
const COLORREF kCheckMark = 0xFA0000;
const char* const kBlock = "\xe2\x96\x88";  // a full block: its ink is the caption's box

class CheckBoxOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The odd width makes the two halves unequal, 20 and 21 pixels, so taking one width for
        // both would show.
        WriteHalves("check.png", 41, 16, 20, kUnchecked, kChecked);
        // The handler gets one array and keeps its length and first three elements as text: [3,
        // null, 0] becomes "3:3:null:0".
        Eval("var clicks = []; function onCheck(a) { clicks.push(a.length + ':' + a[0] + ':' + a[1] + ':' + a[2]); }");
    }
    static COLORREF At(CZyCheckBox& b, int x, int y) { return PixelOf(b.GetSafeHwnd(), x, y); }
    // x and y count from the window's corner; the click itself needs screen coordinates. The
    // default (3, 3) lies inside both the picture and the drawn box.
    static void ClickOn(CZyCheckBox& b, int x = 3, int y = 3)
    {
        CRect r;
        b.GetWindowRect(&r);
        headless::Click(r.left + x, r.top + y);
    }
};

TEST_F(CheckBoxOnWindow, ImageHalvesFollowTheStateWithTheParentRightOfThem)
{
    // 41 pixels wide: each half is W/2 = 20 from its start, so the checked one is 21.
    struct Case {
        const char* checked;
        COLORREF colour;
        int halfWidth;
    } cases[] = {{"false", kUnchecked, 20}, {"true", kChecked, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        HostWindow host;
        auto* box = host.Add<CZyCheckBox>({{"left", "10"}, {"top", "20"}, {"width", "100"}, {"image", "check.png"},
                                           {"checked", c.checked}});
        host.Show();
        EXPECT_EQ(box->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        EXPECT_EQ(At(*box, 0, 0), c.colour);
        // The last column and row of the half. For the unchecked half that is column 19, and
        // column 20 must already show the host, so a strip of the checked half leaking in would
        // fail.
        EXPECT_EQ(At(*box, c.halfWidth - 1, 15), c.colour);
        EXPECT_EQ(At(*box, c.halfWidth, 8), kHostBackground);
        EXPECT_EQ(At(*box, 99, 8), kHostBackground);
    }
}

TEST_F(CheckBoxOnWindow, DrawnBoxHasItsFramesAndAMarkOnlyWhenChecked)
{
    // Without an image, or with one that does not load, the box is drawn.
    for (const char* image : {"", "missing.png"}) {
        SCOPED_TRACE(image);
        HostWindow host;
        auto* off = host.Add<CZyCheckBox>({{"left", "10"}, {"top", "20"}, {"image", image}});
        auto* on = host.Add<CZyCheckBox>({{"left", "10"}, {"top", "60"}, {"image", image}, {"checked", "true"}});
        host.Show();
        for (CZyCheckBox* box : {off, on}) {
            EXPECT_EQ(box->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
            // The drawn box covers columns 0 to 14: two frame lines on each side, white between
            // them, and the host's colour from column 15 on.
            EXPECT_EQ(At(*box, 0, 7), RGB(0x64, 0x64, 0x64));
            EXPECT_EQ(At(*box, 7, 0), RGB(0x64, 0x64, 0x64));
            EXPECT_EQ(At(*box, 1, 7), RGB(0x50, 0x50, 0x50));
            EXPECT_EQ(At(*box, 13, 7), RGB(0xB4, 0xB4, 0xB4));
            EXPECT_EQ(At(*box, 7, 13), RGB(0xB4, 0xB4, 0xB4));
            EXPECT_EQ(At(*box, 14, 7), RGB(0xFF, 0xFF, 0xFF));
            EXPECT_EQ(At(*box, 2, 2), RGB(0xFF, 0xFF, 0xFF));
            EXPECT_EQ(At(*box, 15, 7), kHostBackground);
        }
        EXPECT_TRUE(CRect(InkBox(off->GetSafeHwnd(), 16, 16, kCheckMark)).IsRectEmpty());
        CRect mark = InkBox(on->GetSafeHwnd(), 16, 16, kCheckMark);
        ASSERT_FALSE(mark.IsRectEmpty());
        // The right and bottom of an ink box lie one past the last inked pixel, so 13 means ink up
        // to 12, just short of the inner frame line.
        EXPECT_GE(mark.left, 2);
        EXPECT_GE(mark.top, 2);
        EXPECT_LE(mark.right, 13);
        EXPECT_LE(mark.bottom, 13);
        EXPECT_GE(mark.Width(), 6) << "a mark, not a dot";
    }
}

TEST_F(CheckBoxOnWindow, CaptionFollowsTheBoxOrImageInItsColourOrGreyWhenDisabled)
{
    struct Case {
        const char* image;
        const char* enable;
        int pictureWidth;
        COLORREF ink;
    } cases[] = {
        {"", "true", 15, RGB(0, 0, 0)},
        {"check.png", "true", 20, RGB(0, 0, 0)},
        {"", "false", 15, GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " " + c.enable);
        HostWindow host;
        auto* box = host.Add<CZyCheckBox>({{"left", "10"}, {"top", "20"}, {"width", "120"}, {"height", "24"},
                                           {"image", c.image}, {"enable", c.enable}, {"label", kBlock},
                                           {"font-size", "-14"}, {"font-color", "rgb(0,0,0)"}});
        host.Show();
        CRect ink = InkBox(box->GetSafeHwnd(), 120, 24, c.ink);
        ASSERT_FALSE(ink.IsRectEmpty());
        // The block's left edge tells where the caption starts: 15 or 20 pixels of picture plus
        // kCaptionGap. Up to 3 more are allowed for the font's own margin.
        EXPECT_GE(ink.left, c.pictureWidth + CColorCheck::kCaptionGap);
        EXPECT_LE(ink.left, c.pictureWidth + CColorCheck::kCaptionGap + 3);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 12, 2);
        // Black is the "font-color" given, so finding it here would mean the disabled caption was
        // also drawn in its normal colour.
        if (c.ink != RGB(0, 0, 0)) {
            EXPECT_TRUE(CRect(InkBox(box->GetSafeHwnd(), 120, 24, RGB(0, 0, 0))).IsRectEmpty());
        }
    }
}

TEST_F(CheckBoxOnWindow, UnskinnedIsTheSystemCheckBoxShowingTheState)
{
    HostWindow host;
    auto* box = host.Add<CZyCheckBox>({{"left", "10"}, {"top", "20"}, {"width", "120"}, {"height", "21"},
                                       {"image", "check.png"}, {"label", "Remember"}, {"checked", "true"}});
    host.Show();
    // The window is already shown, so the button type must change in place while caption and state
    // survive. Pump() lets the repaint run before pixels are read.
    box->LoadSkin(false, false);
    headless::Pump();

    EXPECT_EQ(box->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_CHECKBOX));
    EXPECT_FALSE(box->checkImage.IsValid());
    CString text;
    box->GetWindowText(text);
    EXPECT_STREQ(text, "Remember");
    // The system's 13-pixel box, vertically centred, checked.
    EXPECT_EQ(At(*box, 0, 4), GetSysColor(COLOR_BTNSHADOW));
    // In 21 rows the box starts at (21 - 13) / 2 = 4, so its centre is row 4 + 6 = 10, where the
    // mark passes.
    EXPECT_EQ(At(*box, 6, 10), GetSysColor(COLOR_WINDOWTEXT));
    // The control keeps deciding the state: a click unchecks it once.
    ClickOn(*box, 6, 10);
    // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, does not flip itself, so the control's state and the
    // button's own check have to be kept equal by the control.
    EXPECT_EQ(box->GetCheckState(), 0);
    EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(At(*box, 6, 10), GetSysColor(COLOR_WINDOW));

    box->LoadSkin(true, true);
    headless::Pump();
    EXPECT_EQ(box->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    // The click above left the box unchecked, so the picture comes back with its first half.
    EXPECT_EQ(At(*box, 0, 0), kUnchecked);
}

TEST_F(CheckBoxOnWindow, PressFlipsTheStateAndCallsOnclickWithIt)
{
    HostWindow host;
    auto* box = host.Add<CZyCheckBox>({{"id", "remember"}, {"left", "10"}, {"top", "20"}, {"image", "check.png"},
                                       {"checked", "true"}, {"onclick", "onCheck"}});
    host.Show(true);
    EXPECT_EQ(At(*box, 0, 0), kChecked);

    // The press alone is the click; it takes the focus.
    CRect r;
    box->GetWindowRect(&r);
    headless::MouseDown(r.left + 3, r.top + 3);
    EXPECT_EQ(box->GetCheckState(), 0);
    EXPECT_EQ(::GetFocus(), box->GetSafeHwnd());
    EXPECT_EQ(At(*box, 0, 0), kUnchecked);
    // The last element is the state after the flip: the box was checked and the handler hears 0.
    EXPECT_EQ(Eval("clicks.join(',')"), "3:3:null:0");
    headless::MouseUp(r.left + 3, r.top + 3);
    EXPECT_EQ(Eval("clicks.length"), "1") << "the release is nothing";

    headless::KeyPress(VK_SPACE);
    EXPECT_EQ(box->GetCheckState(), 1);
    EXPECT_EQ(At(*box, 0, 0), kChecked);
    headless::KeyPress(VK_RETURN);
    // Return adds no entry; the two here come from the press and the space key.
    EXPECT_EQ(Eval("clicks.join(',')"), "3:3:null:0,3:3:null:1");

    // "onclick" is read at the click.
    box->Put("onclick", "");
    ClickOn(*box);
    EXPECT_EQ(box->GetCheckState(), 0);
    EXPECT_EQ(Eval("clicks.length"), "2");
}

TEST_F(CheckBoxOnWindow, ScriptMethodsReadAndSetTheStateWithoutCallingOnclick)
{
    HostWindow host;
    auto* box = host.Add<CZyCheckBox>({{"id", "c"}, {"left", "10"}, {"top", "20"}, {"image", "check.png"},
                                       {"onclick", "onCheck"}});
    host.Show(true);
    // The calls run in order on one box, so each starts from the state before it. 'yes' clears the
    // 1 that true left, while {} leaves a 1 alone. 'True' gives 0, so the text is compared with
    // its case.
    struct Case {
        const char* call;
        int state;
    } cases[] = {
        {"host.c.SetCheck(true)", 1},       {"host.c.SetCheck('yes')", 0},  {"host.c.SetCheck('true')", 1},
        {"host.c.SetCheck(false)", 0},      {"host.c.SetCheck('true', 1)", 0}, {"host.c.SetCheck()", 0},
        {"host.c.SetCheck(1)", 0},          {"host.c.SetCheck(true)", 1},   {"host.c.SetCheck({})", 1},
        {"host.c.SetCheck('True')", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Eval(c.call);
        headless::Pump();
        EXPECT_EQ(box->GetCheckState(), c.state);
        EXPECT_EQ(Eval("host.c.GetCheck()"), c.state ? "true" : "false");
        EXPECT_EQ(At(*box, 0, 0), c.state ? kChecked : kUnchecked);
    }
    EXPECT_EQ(Eval("clicks.length"), "0");

    // Without a native box the methods do nothing.
    EXPECT_EQ(Eval("var made = new JSCheckBox(); made.SetCheck(true); typeof made.GetCheck()"), "undefined");
}

TEST_F(CheckBoxOnWindow, AHandlerMayDeleteTheBox)
{
    HostWindow host;
    auto* box = host.Add<CZyCheckBox>({{"id", "c"}, {"left", "10"}, {"top", "20"}, {"onclick", "dropFirstChild"}});
    host.Show(true);
    DefineDropFirstChild(host.Window());
    // The handle is copied before the click, because box may no longer be used once the handler
    // has run.
    const HWND hwnd = box->GetSafeHwnd();
    ClickOn(*box);
    headless::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(host.Window().GetChildCount(), 0);
}

TEST_F(CheckBoxOnWindow, LanguageRefreshReadsTheCaptionAgain)
{
    HostWindow host;
    auto* box = host.Add<CZyCheckBox>({{"left", "10"}, {"top", "20"}, {"label", "Before"}});
    host.Show();
    box->Put("label", "After");
    // Put() changes the attribute; it is RefreshLanguage() that must carry it into both caption
    // and the window text.
    box->RefreshLanguage();
    EXPECT_EQ(box->caption, "After");
    CString text;
    box->GetWindowText(text);
    EXPECT_STREQ(text, "After");
}

}  // namespace
