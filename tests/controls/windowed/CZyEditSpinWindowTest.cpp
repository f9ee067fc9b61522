/*
 * Exercises the numeric spin edit as live windows on the headless backend, with mouse, keyboard,
 * clipboard, script and registered messages as the ways in. The fixture supplies arrow pictures, a
 * hand-driven clock and a script function that collects offered numbers. Some tests build the
 * control from document attributes inside a HostWindow; others create the bare CNumericEdit on a
 * parent that records its change notifications. Input is sent first, then the value, the field
 * text, the offers or single pixels are compared, with a Pump before the check where painting or
 * timers have to catch up.
 */
#include "controls/CZyEditSpin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/controls/CToolTipCtrl.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

const COLORREF kUnused = RGB(250, 0, 250);
const COLORREF kNormal = RGB(40, 80, 220);
const COLORREF kHover = RGB(220, 40, 40);
const COLORREF kLimit = RGB(150, 150, 150);
// Band order matters: a picture strip holds the unused, normal, hover and limit states in this
// sequence. A distinct flat colour per band lets one sampled pixel tell which state the control
// drew, and kUnused showing up would fail whichever colour check met it.
const COLORREF kArrowBands[4] = {kUnused, kNormal, kHover, kLimit};

// Common ground for the tests: it owns no window itself, so a test creates its host or parent on
// its own stack and the windows go before TearDown runs.
class SpinOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the manual clock, time moves only when a test calls AdvanceClock, so the balloon
        // cannot time out in the middle of a slow run. The switch outlives the fixture object,
        // which is why TearDown has to turn it off again.
        headless::UseManualClock(true);
        // Both files get the same four colours, so a sampled colour tells the state but not which
        // arrow was drawn; the tests tell the arrows apart by where they sample.
        WriteStrip("up.png", 16, 10, kArrowBands);
        WriteStrip("down.png", 16, 10, kArrowBands);
        // Runs anew for every test, so offers starts empty. The handler keeps only element 2 of
        // its argument, which is the offered number the tests compare.
        Eval("var offers = []; function onSpin(a) { offers.push(a[2]); }");
    }
    void TearDown() override { headless::UseManualClock(false); }

    // Takes x and y relative to the window's top left corner and adds its screen position, because
    // headless::Click works in screen coordinates.
    static void ClickAt(CWnd& w, int x, int y)
    {
        CRect r;
        w.GetWindowRect(&r);
        headless::Click(r.left + x, r.top + y);
    }
    static void ClickMiddle(CWnd& w) { ClickCentre(w.GetSafeHwnd()); }
    static COLORREF At(CWnd& w, int x, int y) { return PixelOf(w.GetSafeHwnd(), x, y); }
    static std::string FieldText(CZyEditSpin& s)
    {
        CString text;
        s.field.GetWindowText(text);
        return std::string(text);
    }
    // The backend's count keeps running, so tests compare two readings instead of expecting an
    // absolute number.
    static int Beeps() { return headless::Backend()->Beeps(); }
};

TEST_F(SpinOnWindow, CompositeLayoutAndStyle)
{
    HostWindow host;
    auto* s = host.Add<CZyEditSpin>({{"left", "10"}, {"top", "20"}});
    auto* hidden = host.Add<CZyEditSpin>({{"left", "10"}, {"top", "60"}, {"visible", "false"}});
    host.Show();
    CRect r;
    s->GetWindowRect(&r);
    host.Window().ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 20, 130, 40));  // 120 x 20 without "width" and "height"
    // 0x40000000 is WS_CHILD and 0x10000000 is WS_VISIBLE; the remaining 9 is the control's own
    // style, bits 8 and 1.
    EXPECT_EQ(s->GetStyle(), 0x50000009u);
    EXPECT_FALSE(hidden->IsWindowVisible());

    // The arrows take a column as wide as a system scroll bar and the field gets the rest. With a
    // metric of 17, for example, the field would span 0 to 103 and the arrows 103 to 120.
    const int side = GetSystemMetrics(SM_CXVSCROLL);
    CRect field, arrows;
    s->field.GetWindowRect(&field);
    s->arrows.GetWindowRect(&arrows);
    s->ScreenToClient(&field);
    s->ScreenToClient(&arrows);
    EXPECT_EQ(field, CRect(0, 0, 120 - side, 20));
    EXPECT_EQ(arrows, CRect(120 - side, 0, 120, 20));
    EXPECT_EQ(s->popupButton.GetSafeHwnd(), nullptr);  // only with the popup slider style
    EXPECT_EQ(s->field.GetDlgCtrlID(), 2);
    EXPECT_EQ(s->arrows.GetDlgCtrlID(), 3);
    EXPECT_TRUE(s->field.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_TRUE(s->arrows.GetStyle() & UDS_ARROWKEYS);
    EXPECT_TRUE(s->field.GetStyle() & WS_TABSTOP);  // Tab reaches the field, not the arrows
    EXPECT_FALSE(s->arrows.GetStyle() & WS_TABSTOP);
    CRect area, client;
    s->field.GetRect(&area);
    s->field.GetClientRect(&client);
    // The field's formatting rectangle is expected 2 pixels inside its client area on all four
    // sides. The balloon test relies on the same rectangle to work out where the tip belongs.
    client.DeflateRect(2, 2);
    EXPECT_EQ(area, client);
    EXPECT_EQ(FieldText(*s), "0");

    // Focus given to the spin edit goes to its field; disabling reaches both parts.
    s->SetFocus();
    EXPECT_EQ(::GetFocus(), s->field.GetSafeHwnd());
    s->EnableWindow(FALSE);
    EXPECT_FALSE(s->field.IsWindowEnabled());
    EXPECT_FALSE(s->arrows.IsWindowEnabled());
}

TEST_F(SpinOnWindow, DocumentRangeValueAndTip)
{
    // The two ends of the range are treated differently. A value above the maximum is lowered to
    // it, 70 becoming 10, while one below the minimum is dropped and leaves the initial 0, even
    // though 0 lies outside 5 to 10. A minimum above the maximum discards both limits for 0 to
    // 100, and the value 25 is then judged against that range.
    struct Case {
        const char* name;
        Attributes attributes;
        int minimum, maximum, value;
    } cases[] = {
        {"defaults", {}, 0, 100, 0},
        {"given", {{"min", "10"}, {"max", "20"}, {"value", "15"}}, 10, 20, 15},
        {"empty range", {{"min", "30"}, {"max", "20"}, {"value", "25"}}, 0, 100, 25},
        {"value above", {{"min", "1"}, {"max", "10"}, {"value", "70"}}, 1, 10, 10},
        {"value below", {{"min", "5"}, {"max", "10"}, {"value", "2"}}, 5, 10, 0},  // refused: stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostWindow host;
        auto* s = host.Add<CZyEditSpin>({{"left", "10"}, {"top", "20"}});
        for (const auto& [key, value] : c.attributes)
            s->Put(key, value);
        // The attributes were put after Add, so this step is run by hand to have them taken into
        // account before the window is shown.
        s->preCreateControl();
        host.Show();
        EXPECT_EQ(s->minimum, c.minimum);
        EXPECT_EQ(s->maximum, c.maximum);
        EXPECT_EQ(s->value, c.value);
        EXPECT_EQ(FieldText(*s), std::to_string(c.value));
        int lo = 0, hi = 0;
        // The arrows hold a range of their own, which has to agree with the control's minimum and
        // maximum.
        s->arrows.GetRange32(lo, hi);
        EXPECT_EQ(lo, c.minimum);
        EXPECT_EQ(hi, c.maximum);
    }
}

TEST_F(SpinOnWindow, TypedNumbersAgainstTheRange)
{
    // Every row starts from value 12 in the range 10 to 20. Offers come per keystroke: "25" first
    // offers 2, which is too small to be stored, then 25 is cut to 20, giving "2,20". "-3" offers
    // 0 for the lone minus sign and then -3. A number below the minimum is offered and stays in
    // the field, but the value remains 12 until the focus leaves.
    struct Case {
        const char* typed;
        int value;             // afterwards
        const char* offers;    // the arguments of "onchange"
        // Stays true for "15" as well: the first digit, 1, is out of range and opens the balloon,
        // and completing a valid number does not close it.
        bool tip;              // the balloon shown
        int beeps;
        const char* shown;     // the field text
        int valueAfterLeaving;
    } cases[] = {
        {"5", 12, "5", true, 0, "5", 10},
        {"25", 20, "2,20", true, 0, "20", 20},
        {"15", 15, "1,15", true, 0, "15", 15},
        {"-3", 12, "0,-3", true, 0, "-3", 10},
        {"x", 12, "", true, 1, "", 10},  // refused; the emptied field offered 0 and showed the balloon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HostWindow host;
        auto* s = host.Add<CZyEditSpin>({{"id", "s"}, {"left", "10"}, {"top", "20"}, {"min", "10"}, {"max", "20"},
                                         {"value", "12"}, {"onchange", "onSpin"}, {"showtip", "true"},
                                         {"tiptext", "10 to 20"}, {"tiptitle", "Range"}});
        // Away from the balloon, which opens under the field.
        auto* other = host.Add<CZyEditSpin>({{"left", "200"}, {"top", "200"}});
        host.Show(true);
        ClickMiddle(s->field);
        // Select what is there, then type over it.
        s->field.SetSel(0, -1);
        if (std::string(c.typed) == "x")
            s->field.Clear();
        // Must come after Clear, because emptying the field makes an offer of its own that would
        // otherwise be counted with the typed ones.
        Eval("offers = []");
        const int beepsBefore = Beeps();
        headless::Type(c.typed);
        EXPECT_EQ(s->value, c.value);
        EXPECT_EQ(Eval("offers.join(',')"), c.offers);
        EXPECT_EQ(s->field.TipShown(), c.tip);
        EXPECT_EQ(Beeps() - beepsBefore, c.beeps);
        EXPECT_EQ(FieldText(*s), c.shown);

        // Moving the focus away settles what was typed. Text below the minimum, or none at all,
        // becomes the minimum: "5", "-3" and the emptied field all end as 10, in the value, in the
        // field and for scripts.
        ClickMiddle(other->field);
        EXPECT_EQ(s->value, c.valueAfterLeaving);
        EXPECT_EQ(FieldText(*s), std::to_string(c.valueAfterLeaving));
        EXPECT_EQ(Eval("host.s.GetValue()"), std::to_string(c.valueAfterLeaving));
    }
}

TEST_F(SpinOnWindow, ClipboardKeysPassThePrintableFilter)
{
    HostWindow host;
    auto* s = host.Add<CZyEditSpin>({{"left", "10"}, {"top", "20"}, {"value", "42"}});
    auto* other = host.Add<CZyEditSpin>({{"left", "10"}, {"top", "60"}});
    host.Show();
    ClickMiddle(s->field);
    // Ctrl with a letter arrives as a control character, not a printable one. A filter that
    // refused it would beep, so an unchanged count shows that the three shortcuts got through.
    const int before = Beeps();
    // Ctrl+A, Ctrl+C, then paste into the other field.
    headless::KeyDown(VK_CONTROL);
    headless::KeyPress('A');
    headless::KeyPress('C');
    headless::KeyUp(VK_CONTROL);
    ClickMiddle(other->field);
    // Selecting everything makes the paste replace the initial "0"; otherwise the result would
    // depend on where the click put the caret.
    other->field.SetSel(0, -1);
    headless::KeyDown(VK_CONTROL);
    headless::KeyPress('V');
    headless::KeyUp(VK_CONTROL);
    EXPECT_EQ(Beeps(), before);
    EXPECT_EQ(other->value, 42);  // pasted text is offered like typed text
}

TEST_F(SpinOnWindow, TheBalloonSitsUnderTheFieldAndGoesAfterTwoSeconds)
{
    HostWindow host;
    auto* s = host.Add<CZyEditSpin>({{"left", "10"}, {"top", "20"}, {"min", "10"}, {"max", "20"}, {"value", "12"},
                                     {"showtip", "true"}, {"tiptext", "10 to 20"}, {"tiptitle", "Range"}});
    auto* silent = host.Add<CZyEditSpin>({{"left", "10"}, {"top", "60"}, {"min", "10"}, {"max", "20"}});
    host.Show();
    ASSERT_NE(s->field.Tip(), nullptr);
    EXPECT_TRUE(s->field.Tip()->GetStyle() & TTS_BALLOON);
    char text[64] = "";
    TOOLINFO info;
    // GetToolInfo copies the tip text into a buffer the caller provides, so lpszText must point to
    // one large enough before the call.
    info.lpszText = text;
    ASSERT_TRUE(s->field.Tip()->GetToolInfo(info, &s->field, 1));
    EXPECT_STREQ(text, "10 to 20");
    EXPECT_EQ(info.uFlags & (TTF_TRACK | TTF_ABSOLUTE | TTF_CENTERTIP), UINT(TTF_TRACK | TTF_ABSOLUTE | TTF_CENTERTIP));

    ClickMiddle(s->field);
    s->field.SetSel(0, -1);
    // 5 is below the minimum of 10, which is what brings the balloon up.
    headless::Type("5");
    ASSERT_TRUE(s->field.TipShown());
    headless::Pump();
    EXPECT_TRUE(s->field.Tip()->IsWindowVisible());
    CRect tip, field, area;
    s->field.Tip()->GetWindowRect(&tip);
    s->field.GetWindowRect(&field);
    s->field.GetRect(&area);
    // Centred on the middle of the formatting rectangle's width, the stem at
    // the field's top plus that rectangle's height.
    EXPECT_NEAR((tip.left + tip.right) / 2.0, field.left + area.Width() / 2, 2);
    EXPECT_GE(tip.top, field.top + area.Height() - 1);
    // 2100 ms is just past the two seconds the balloon stays. Moving the clock only makes the
    // timer due; the Pump that follows delivers it.
    headless::AdvanceClock(2100);
    headless::Pump();
    EXPECT_FALSE(s->field.TipShown());
    EXPECT_FALSE(s->field.Tip()->IsWindowVisible());

    // Without "showtip" nothing shows.
    ClickMiddle(silent->field);
    silent->field.SetSel(0, -1);
    headless::Type("5");
    EXPECT_FALSE(silent->field.TipShown());
}

TEST_F(SpinOnWindow, ArrowsMoveByTheStepAndShowTheLimitBand)
{
    HostWindow host;
    auto* s = host.Add<CZyEditSpin>({{"id", "s"}, {"left", "10"}, {"top", "20"}, {"min", "0"}, {"max", "20"},
                                     {"step", "5"}, {"value", "10"}, {"scroll-up", "up.png"},
                                     {"scroll-down", "down.png"}, {"onchange", "onSpin"}});
    host.Show(true);
    ASSERT_TRUE(s->arrows.upImage.IsValid());
    CRect r;
    s->arrows.GetClientRect(&r);
    const int w = r.Width(), h = r.Height();
    // A pointer resting over an arrow would select the hover band, so it is taken away before the
    // normal and limit colours are sampled.
    headless::MouseLeaveAll();
    headless::Pump();
    // Row 2 lies in the upper arrow and row h - 3 in the lower one; with a height of 20 that is
    // row 17.
    EXPECT_EQ(At(s->arrows, w / 2, 2), kNormal);
    EXPECT_EQ(At(s->arrows, w / 2, h - 3), kNormal);

    Eval("offers = []");
    ClickAt(s->arrows, w / 2, 2);
    EXPECT_EQ(s->value, 15);
    EXPECT_EQ(At(s->arrows, w / 2, 2), kHover);  // under the pointer
    ClickAt(s->arrows, w / 2, 2);
    EXPECT_EQ(s->value, 20);
    // The offers checked below hold 15 and 20 only, so a click that cannot move the value must not
    // call the script either.
    ClickAt(s->arrows, w / 2, 2);  // at the maximum: nothing
    EXPECT_EQ(s->value, 20);
    EXPECT_EQ(Eval("offers.join(',')"), "15,20");
    headless::MouseLeaveAll();
    headless::Pump();
    EXPECT_EQ(At(s->arrows, w / 2, 2), kLimit);
    EXPECT_EQ(At(s->arrows, w / 2, h - 3), kNormal);
    ClickAt(s->arrows, w / 2, h - 3);
    EXPECT_EQ(s->value, 15);

    // The limit follows the value however it was set.
    Eval("host.s.SetValue(0)");
    headless::MouseLeaveAll();
    headless::Pump();
    EXPECT_EQ(At(s->arrows, w / 2, h - 3), kLimit);
    EXPECT_EQ(At(s->arrows, w / 2, 2), kNormal);
    s->EnableWindow(FALSE);
    headless::Pump();
    // The value is 0 and could still go up, so here the limit band comes from the control being
    // disabled, not from the range.
    EXPECT_EQ(At(s->arrows, w / 2, 2), kLimit);

    s->EnableWindow(TRUE);
}

TEST_F(SpinOnWindow, WithoutArrowPicturesTheSystemArrowsShowTheSameStates)
{
    {
        // The inner block closes the stream, so the text is on disk before the control tries to
        // load it. Together with missing.png this covers both an unreadable picture and an absent
        // one.
        std::ofstream broken(SkinDir() + "/broken.png");
        broken << "not a picture";
    }
    HostWindow host;
    auto* s = host.Add<CZyEditSpin>({{"left", "10"}, {"top", "20"}, {"height", "30"}, {"min", "0"}, {"max", "20"},
                                     {"scroll-up", "missing.png"}, {"scroll-down", "broken.png"}});
    host.Show();
    headless::MouseLeaveAll();
    headless::Pump();
    EXPECT_FALSE(s->arrows.upImage.IsValid());
    EXPECT_FALSE(s->arrows.downImage.IsValid());
    CRect r;
    s->arrows.GetClientRect(&r);
    // The glyph's middle row of each arrow: black when it can move, grey at the limit (value 0 = minimum).
    auto glyph = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 3; x < r.Width() - 3; ++x) {
                const COLORREF c = At(s->arrows, x, y);
                if (c == GetSysColor(COLOR_BTNTEXT) || c == GetSysColor(COLOR_BTNSHADOW))
                    return c;
            }
        return CLR_INVALID;
    };
    // With a client height of 30, half is 15: the upper scan covers rows 4 to 11 and the lower one
    // rows 18 to 25.
    const int half = r.Height() / 2;
    EXPECT_EQ(glyph(4, half - 3), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(glyph(half + 3, r.Height() - 4), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(SpinOnWindow, KeysStepByOneAndArrowsKeepLargeValues)
{
    HostWindow host;
    // The step of 5 applies to the arrows only. The keys move by one: 40000 goes to 40001, then
    // two presses down give 39999, and an arrow click adds 5 to reach 40004.
    auto* s = host.Add<CZyEditSpin>({{"id", "s"}, {"left", "10"}, {"top", "20"}, {"min", "0"}, {"max", "100000"},
                                     {"step", "5"}, {"value", "40000"}});
    host.Show(true);
    ClickMiddle(s->field);
    headless::KeyPress(VK_UP);
    EXPECT_EQ(s->value, 40001);
    headless::KeyPress(VK_DOWN);
    headless::KeyPress(VK_DOWN);
    EXPECT_EQ(s->value, 39999);
    CRect r;
    s->arrows.GetClientRect(&r);
    ClickAt(s->arrows, r.Width() / 2, 2);
    EXPECT_EQ(s->value, 40004);  // past 32767 the arrow still steps by 5
    // The arrows' own position is checked along with the value, because a position kept in 16
    // signed bits could not hold 40004.
    EXPECT_EQ(s->arrows.GetPos32(), 40004);
    Eval("host.s.SetValue(100000)");
    headless::KeyPress(VK_UP);
    EXPECT_EQ(s->value, 100000);
}

TEST_F(SpinOnWindow, ScriptMethodsAndTheirBadArguments)
{
    HostWindow host;
    auto* s = host.Add<CZyEditSpin>({{"id", "s"}, {"left", "10"}, {"top", "20"}, {"min", "0"}, {"max", "50"},
                                     {"value", "5"}, {"onchange", "onSpin"}});
    host.Show(true);
    // The rows run in order on one control, so each begins with the state the row before it left;
    // moving one changes what the later rows should expect. SetValue(99) is cut to 50, but
    // SetValue(-1) is refused and leaves 50. Lowering the maximum to 40 pulls the value down with
    // it, and a limit that would cross the other one is ignored. The last row gives missing,
    // surplus and non-numeric arguments, none of which may change anything.
    struct Case {
        const char* code;
        int minimum, maximum, value;
    } cases[] = {
        {"host.s.SetValue(30)", 0, 50, 30},
        {"host.s.SetValue(99)", 0, 50, 50},
        {"host.s.SetValue(-1)", 0, 50, 50},
        {"host.s.SetMinValue(60)", 0, 50, 50},  // above the maximum: refused
        {"host.s.SetMaxValue(40)", 0, 40, 40},
        {"host.s.SetMinValue(45)", 0, 40, 40},
        {"host.s.SetMinValue(10)", 10, 40, 40},
        {"host.s.SetMaxValue(5)", 10, 40, 40},
        {"host.s.SetValue(12)", 10, 40, 12},
        {"host.s.SetMinValue(20)", 20, 40, 20},  // raises the value
        {"host.s.SetValue(); host.s.SetValue(1, 2); host.s.SetValue(NaN); host.s.SetMaxValue('x')", 20, 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Eval(c.code);
        EXPECT_EQ(s->minimum, c.minimum);
        EXPECT_EQ(s->maximum, c.maximum);
        EXPECT_EQ(s->value, c.value);
        EXPECT_EQ(Eval("host.s.GetValue()"), std::to_string(c.value));
    }
    // An object made directly by a script has no control behind it, so GetValue has no number to
    // give and must still return normally.
    EXPECT_EQ(Eval("typeof new JSEditSpin().GetValue()"), "undefined");
}

// A parent that records the spin edit's change notifications.
class RecordingWindow : public CWnd {
public:
    std::vector<int> changes;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // RegisterWindowMessage returns the same number for the same string, so the text must
        // match the control's own to the last character. The new value travels in lParam.
        if (msg == ::RegisterWindowMessage("NEN_CHANGED-{CD9B6FDC-F420-4956-91B0-AB882EC15A89}")) {
            changes.push_back(static_cast<int>(lParam));
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// A bare spin edit with the given style bits on a recording parent.
struct Composite {
    RecordingWindow parent;
    CNumericEdit spin;

    // The parent is a borderless popup at 0,0, so positions inside it are also screen positions;
    // the popup slider test depends on this when it expects the button's left edge at 0. EXPECT is
    // used because the ASSERT macros return from the function, which a constructor does not allow.
    Composite(DWORD bits, const CRect& rect)
    {
        EXPECT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 100), nullptr, 0));
        EXPECT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | bits, rect, &parent, 5));
    }
    ~Composite()
    {
        // The child window goes first, while both C++ objects are still whole and the parent can
        // still receive messages.
        spin.DestroyWindow();
        parent.DestroyWindow();
    }
};

TEST_F(SpinOnWindow, RegisteredMessagesAnswerByTheirNames)
{
    Composite c(CNumericEdit::kArrows, CRect(0, 0, 120, 20));
    CNumericEdit& spin = c.spin;
    RecordingWindow& parent = c.parent;
    auto send = [&](const char* name, WPARAM w, LPARAM l) { return spin.SendMessage(::RegisterWindowMessage(name), w, l); };
    const char* getPos = "NEM_GETPOS-{C513E47E-D128-4513-8460-B6C944A49131}";
    const char* setPos = "NEM_SETPOS-{D3BF042E-8E1E-403f-8644-CCCB8FDBD80C}";
    const char* getRange = "NEM_GETRANGE-{5474EEB4-6BDC-4a5d-9CCE-7FC29F2BA06E}";
    const char* setRange = "NEM_SETRANGE-{D837739D-9588-4747-AB2C-12BBFEF57138}";
    const char* getReadOnly = "NEM_GETREADONLY-{7399E120-E305-48e0-9CF3-755483B79F87}";
    const char* setReadOnly = "NEM_SETREADONLY-{12B8313F-44D6-4680-A208-19B61186BEC9}";
    const char* showPopup = "NEM_SHOWPOPUP-{84252E3C-DBD7-4fb6-A56A-160A0D00816A}";
    const char* popupState = "NEM_POPUPSTATECHANGE-{B32E120B-ED89-420a-A757-19A978AFC2A9}";

    EXPECT_EQ(send(setPos, 0, 42), 0);
    EXPECT_EQ(send(getPos, 0, 0), 42);
    EXPECT_EQ(parent.changes, std::vector<int>({42}));
    // Narrowing the range to 10 to 30 also pulls the value in, so the 42 set above reads back as
    // 30.
    EXPECT_EQ(send(setRange, 10, 30), 0);
    EXPECT_EQ(send(getPos, 0, 0), 30);
    int lo = 0, hi = 0;
    EXPECT_EQ(send(getRange, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi)), 0);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 30);
    lo = hi = 0;
    send(getRange, 0, reinterpret_cast<LPARAM>(&hi));  // either pointer may be null
    send(getRange, reinterpret_cast<WPARAM>(&lo), 0);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 30);
    send(setRange, 50, 40);  // nothing in it: refused
    EXPECT_EQ(spin.minimum, 10);
    EXPECT_EQ(spin.maximum, 30);

    EXPECT_EQ(send(getReadOnly, 0, 0), 0);
    EXPECT_EQ(send(setReadOnly, 1, 0), 0);
    EXPECT_EQ(send(getReadOnly, 0, 0), 1);
    EXPECT_TRUE(spin.field.GetStyle() & ES_READONLY);
    send(setReadOnly, 0, 0);
    EXPECT_EQ(send(getReadOnly, 0, 0), 0);

    // Quiet while the popup slider is open: without bit 8 no notification.
    parent.changes.clear();
    // A wParam of 0 reports the slider open and 1 reports it closed. Changes made in between are
    // held back: 20 is stored silently, then announced once on closing, when the focus also
    // returns to the field.
    EXPECT_EQ(send(popupState, 0, 0), 0);
    EXPECT_TRUE(spin.quiet);
    send(setPos, 0, 20);
    EXPECT_TRUE(parent.changes.empty());
    EXPECT_EQ(send(popupState, 1, 0), 0);
    EXPECT_FALSE(spin.quiet);
    EXPECT_EQ(parent.changes, std::vector<int>({20}));
    EXPECT_EQ(::GetFocus(), spin.field.GetSafeHwnd());

    EXPECT_EQ(send(showPopup, 0, 0), 0);
    EXPECT_TRUE(spin.SliderOpen());
    EXPECT_TRUE(spin.quiet);
}

TEST_F(SpinOnWindow, PopupSliderSetsTheValueAcrossTheRange)
{
    Composite c(CNumericEdit::kArrows | CNumericEdit::kPopupSlider, CRect(0, 0, 160, 20));
    CNumericEdit& spin = c.spin;
    EXPECT_TRUE(spin.popupButton.IsWindowVisible());
    EXPECT_EQ(spin.popupButton.GetDlgCtrlID(), 1);
    CString caption;
    spin.popupButton.GetWindowText(caption);
    EXPECT_STREQ(caption, "v");
    CRect button;
    spin.popupButton.GetWindowRect(&button);
    EXPECT_EQ(button.left, 0);
    EXPECT_EQ(button.Width(), GetSystemMetrics(SM_CXVSCROLL));
    headless::Click(button.left + 3, button.top + 3);
    ASSERT_TRUE(spin.SliderOpen());
    EXPECT_TRUE(spin.quiet);
    // The cursor is read after the slider has opened because the strip is located from it.
    // Pressing 150 pixels along, as three quarters, means a strip about 200 wide, and three
    // quarters of the range 0 to 100 is 75, give or take a pixel's rounding.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Pressing three quarters across the strip, then releasing.
    headless::MouseDown(cursor.x + 150, cursor.y + 2);
    headless::MouseUp(cursor.x + 150, cursor.y + 2);
    EXPECT_NEAR(spin.value, 75, 1);
    // Releasing the button ends the quiet state, so the parent must have heard the final value by
    // now.
    EXPECT_FALSE(spin.quiet);
    ASSERT_FALSE(c.parent.changes.empty());
    EXPECT_EQ(c.parent.changes.back(), spin.value);
}

TEST_F(SpinOnWindow, PositionBarFollowsTheValueAndTheMouse)
{
    Composite c(CNumericEdit::kArrows | CNumericEdit::kPositionBar, CRect(0, 0, 100, 24));
    CNumericEdit& spin = c.spin;
    RecordingWindow& parent = c.parent;
    CRect field;
    spin.field.GetWindowRect(&field);
    EXPECT_EQ(field.Height(), 20);  // 4 less for the bar
    // Of the 24 rows, the field has 0 to 19 and the bar 21 to 23, with row 20 left between them.
    EXPECT_EQ(CRect(spin.barRect), CRect(0, 21, 100, 24));
    spin.SetValue(50);
    headless::Pump();
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    // The bar is 100 pixels wide for a range of 0 to 100, so one pixel stands for one unit. At
    // value 50 the fill reaches about x = 50: x = 20 is coloured and x = 80 is still background.
    EXPECT_EQ(At(spin, 20, 23), caption);
    EXPECT_EQ(At(spin, 80, 23), GetSysColor(COLOR_BTNFACE));

    parent.changes.clear();
    CRect r;
    spin.GetWindowRect(&r);
    // Row 22 lies inside the bar. Letting go at x = 90 gives the value 90 by the same one-to-one
    // scale.
    headless::Drag(r.left + 10, r.top + 22, r.left + 90, r.top + 22);
    EXPECT_EQ(spin.value, 90);
    EXPECT_FALSE(spin.dragging);
    ASSERT_FALSE(parent.changes.empty());
    EXPECT_EQ(parent.changes.back(), 90);
}

// A spin edit whose listener deletes it, as a script handler may.
class SelfDeleting : public CNumericEdit {
public:
    explicit SelfDeleting(int* offers) : offers(offers) {}
    // Points to a counter owned by the test, since a count kept in the object would be gone along
    // with it.
    int* offers;

protected:
    void OnValueOffered(int) override
    {
        ++*offers;
        // Needs an object created with new. From here on neither this function nor its callers may
        // touch a member, so the control has to notice its own end after making an offer.
        delete this;
    }
};

TEST_F(SpinOnWindow, AListenerThatDeletesTheSpinEditEndsTheChange)
{
    RecordingWindow parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    // Three routes lead to an offer: a typed digit, a click on the upper arrow and the
    // set-position message. Each one returns through different code after the object has gone.
    struct Case {
        const char* name;
        void (*act)(CNumericEdit&);
    } cases[] = {
        {"typed", [](CNumericEdit& spin) {
             CRect r;
             spin.field.GetWindowRect(&r);
             headless::Click(r.left + 5, r.top + 5);
             headless::Type("7");
         }},
        {"arrow", [](CNumericEdit& spin) {
             CRect r;
             spin.arrows.GetWindowRect(&r);
             headless::Click(r.left + 2, r.top + 2);
         }},
        {"message", [](CNumericEdit& spin) {
             spin.SendMessage(::RegisterWindowMessage("NEM_SETPOS-{D3BF042E-8E1E-403f-8644-CCCB8FDBD80C}"), 0, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int offers = 0;
        auto* spin = new SelfDeleting(&offers);
        ASSERT_TRUE(spin->Create(WS_CHILD | WS_VISIBLE | CNumericEdit::kArrows, CRect(0, 0, 120, 20), &parent, 5));
        // Kept in advance because spin dangles once act returns; only the handle can still be
        // asked about.
        const HWND hwnd = spin->GetSafeHwnd();
        c.act(*spin);
        // Delivers messages still waiting from the deleted control's input, so a late second offer
        // or a late notification would show up in the checks below.
        headless::Pump();
        EXPECT_EQ(offers, 1);
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_TRUE(parent.changes.empty());  // the change stopped with the spin edit
    }
    parent.DestroyWindow();
}

}  // namespace
