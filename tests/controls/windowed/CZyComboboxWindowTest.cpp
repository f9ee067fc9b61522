/*
 * Drives a combo box and its drop-down on headless windows through the mouse, wheel, keys, script
 * calls and CB_ messages, and compares items, selection, field text, pixels and notifications. The
 * fixture writes the button picture, stops the clock and defines a script handler that logs each
 * change. A test then adds a combo to a host, shows it and acts on it. Choices by the user leave
 * two trails: the codes kept by SpyCombo and the script array changes. Selections set by document,
 * script or message must leave changes empty.
 */
#include "controls/CZyCombobox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/CDropWnd.h"
#include "controls/windowed/ControlHost.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "style/UCss.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

const COLORREF kHover = RGB(220, 40, 40);
const COLORREF kNormal = RGB(40, 80, 220);
const COLORREF kPressed = RGB(20, 20, 120);
const COLORREF kDisabled = RGB(150, 150, 150);
// The order is the order of the bands in each strip: 0 hover, 1 normal, 2 pressed, 3 disabled. The
// pixel checks tell the bands apart by these colours.
const COLORREF kBands[4] = {kHover, kNormal, kPressed, kDisabled};

// A combo that keeps the codes it tells its parent.
class SpyCombo : public CZyCombobox {
public:
    std::vector<int> codes;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // A WM_COMMAND for the parent is reflected to the control here, with the notification code
        // in the high word of wParam. The code is stored before the base class runs, so it is kept
        // whatever the handling does.
        if (msg == WM_COMMAND)
            codes.push_back(HIWORD(wParam));
        return CZyCombobox::OnChildNotify(msg, wParam, lParam, result);
    }
};

// Pixels of rect (client coordinates of hwnd) whose channels add up to less than limit.
int DarkPixels(HWND hwnd, const CRect& rect, int limit)
{
    int dark = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            COLORREF p = PixelOf(hwnd, x, y);
            // The comparison gives 0 or 1, so each dark pixel adds one. With a limit of 150,
            // RGB(40, 40, 40) counts, as 120 is less, but RGB(50, 50, 50) does not, as its sum is
            // 150.
            dark += GetRValue(p) + GetGValue(p) + GetBValue(p) < limit;
        }
    return dark;
}

class ComboOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each band is 17 pixels wide and 20 high. The width also becomes the width of the combo's
        // button.
        WriteStrip("combo.png", 17, 20, kBands);
        // Under the manual clock time passes when a test calls AdvanceClock(), so checks that
        // depend on timers don't depend on the speed of the machine. TearDown() must switch it off
        // again, since the setting outlives the fixture.
        headless::UseManualClock(true);
        // One change becomes one entry, with colons between the first three elements and bars
        // before the two texts: choosing item 2 with the text b gives "5:null:2|b|b". Tests join
        // the entries with semicolons.
        Eval("var changes = []; function onChange(a) { changes.push(a[0] + ':' + a[1] + ':' + a[2] + '|' + a[3] + "
             "'|' + a[4]); }");
    }
    void TearDown() override { headless::UseManualClock(false); }

    static POINT Centre(CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return POINT{r.left + r.Width() / 2, r.top + r.Height() / 2};
    }
    static CRect DropRect(CAdvComboBox& combo)
    {
        CRect r;
        if (combo.DropDown())
            combo.DropDown()->GetWindowRect(&r);
        return r;
    }
    // The screen centre of drop-down row k (counted from the top row shown).
    static POINT RowPoint(CAdvComboBox& combo, int k)
    {
        const CRect r = DropRect(combo);
        const int h = combo.RowHeight();
        // The drop-down has a frame one pixel thick, hence the 1 before the rows. With rows 16
        // pixels high, row 2 is hit at 1 + 2 * 16 + 8 = 41 below the top. The drop-down must be
        // open, and k counts from the first visible row, not from item 0.
        return POINT{r.left + 10, r.top + 1 + k * h + h / 2};
    }
    static std::string Items(const CZyCombobox& combo)
    {
        std::string s;
        // Each item is written as text=data, so even an empty one leaves "=" behind. That keeps s
        // from staying empty after the first item, and the comma test holds: "a,,b" without data
        // gives "a=,=,b=".
        for (const auto& item : combo.items)
            s += (s.empty() ? "" : ",") + item.text + "=" + item.data;
        return s;
    }
};

TEST_F(ComboOnWindow, DocumentListsMakeTheItems)
{
    // Texts decide the number of items. A missing data entry becomes empty, as c shows in the
    // second case, and surplus data is dropped. An empty list gives no items instead of one empty
    // item. An index outside the list, 7 or -1, means no selection.
    struct Case {
        const char* downlist;
        const char* data;
        const char* index;  // null: absent
        const char* items;
        int selection;
        const char* field;
    } cases[] = {
        {"a,b,c", "1,2", nullptr, "a=1,b=2,c=", -1, ""},
        {"a,b,c", "1,2", "1", "a=1,b=2,c=", 1, "b"},
        {"a,b", "1,2,3,4", "0", "a=1,b=2", 0, "a"},
        {"", "", nullptr, "", -1, ""},
        {"a,,b", "", "1", "a=,=,b=", 1, ""},
        {"a,b", "", "7", "a=,b=", -1, ""},
        {"a,b", "", "-1", "a=,b=", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.downlist) + " / " + c.data + " / " + (c.index ? c.index : "none"));
        HostWindow host;
        auto* combo = host.Add<SpyCombo>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                          {"downlist", c.downlist}, {"data", c.data}, {"onchange", "onChange"}});
        // A null index leaves the attribute out, which is a different input from an empty or
        // invalid one. It has to be put before Show(), like the other attributes.
        if (c.index)
            combo->Put("index", c.index);
        host.Show();
        EXPECT_EQ(Items(*combo), c.items);
        EXPECT_EQ(combo->selection, c.selection);
        EXPECT_EQ(combo->FieldText(), c.field);
        EXPECT_TRUE(combo->codes.empty());
    }
    EXPECT_EQ(Eval("changes.length"), "0") << "a selection from the document calls nothing";
}

TEST_F(ComboOnWindow, StyleTokensChooseTheFormAndLook)
{
    // The style is split at the bar into whole tokens. "simpleflat" holds both words but matches
    // neither, so it gives the plain list form that an empty style gives.
    struct Case {
        const char* style;
        DWORD kind;
        bool flat;
    } cases[] = {
        {"", CBS_DROPDOWNLIST, false},
        {"simple|flat", CBS_DROPDOWN, true},
        {"flat", CBS_DROPDOWNLIST, true},
        {"simple", CBS_DROPDOWN, false},
        {"simpleflat", CBS_DROPDOWNLIST, false},
    };
    for (const Case& c : cases) {
        HostWindow host;
        auto* combo = host.Add<CZyCombobox>({{"left", "10"}, {"top", "20"}, {"style", c.style}});
        host.Show();
        // The whole style word is compared, so an extra bit fails the test as much as a wrong
        // combo type.
        EXPECT_EQ(combo->GetStyle(), 0x50000000u | c.kind) << c.style;
        EXPECT_EQ(combo->flat, c.flat) << c.style;
        // The child edit field exists in the editable form alone; in the list form Field() is null
        // and the combo draws its text itself.
        EXPECT_EQ(combo->Field() != nullptr, c.kind == CBS_DROPDOWN) << c.style;
        if (combo->Field())
            EXPECT_EQ(combo->Field()->GetDlgCtrlID(), 108);
    }
}

TEST_F(ComboOnWindow, ScriptMethodsAndTheirEdges)
{
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>({{"id", "c"}, {"left", "10"}, {"top", "20"}, {"downlist", "a,b,b,c"},
                                         {"data", "1,2,3,4"}, {"onchange", "onChange"}});
    host.Show(true);
    // The rows run in order on one combo and each starts from the state the last one left. With
    // item 3 selected, deleting item 0 moves the selection to 2 and keeps the text c; deleting
    // item 2 itself then clears both. AddString returns the index used, so 99 on a list of four
    // appends and gives 4. Calls with a wrong number or type of arguments change nothing.
    struct Case {
        const char* code;
        const char* result;
        int selection;
        const char* field;
    } cases[] = {
        {"host.c.GetItemCount()", "4", -1, ""},
        {"host.c.SetCurSel(2); host.c.GetCurSel()", "2", 2, "b"},
        {"host.c.GetData(2)", "3", 2, "b"},
        {"host.c.GetData(4)", "", 2, "b"},
        {"host.c.GetData(-1)", "", 2, "b"},
        {"host.c.GetString(3)", "c", 2, "b"},
        {"host.c.GetString(9)", "", 2, "b"},
        {"host.c.GetString()", "b", 2, "b"},
        {"host.c.SetCurSel(9); host.c.GetCurSel()", "2", 2, "b"},
        {"host.c.SetCurSel(1, 2); host.c.SetCurSel('x'); host.c.GetCurSel()", "2", 2, "b"},
        {"host.c.SetCurSelByData('4'); host.c.GetCurSel()", "3", 3, "c"},
        {"host.c.SetCurSelByData('zz'); host.c.GetCurSel()", "3", 3, "c"},
        {"host.c.DeleteString(0); host.c.GetCurSel()", "2", 2, "c"},
        {"host.c.DeleteString(2); host.c.GetCurSel()", "-1", -1, ""},
        {"host.c.AddString('z')", "2", -1, ""},
        {"host.c.AddString(0, 'first')", "0", -1, ""},
        {"host.c.AddString(99, 'last')", "4", -1, ""},
        {"host.c.AddString(); host.c.AddString(1, 2, 3); host.c.GetItemCount()", "5", -1, ""},
        {"host.c.SetCurSel(1); host.c.SetText('typed'); host.c.GetString()", "typed", 1, "typed"},
        {"host.c.SetText(); host.c.GetString()", "typed", 1, "typed"},
        {"host.c.SetCurSel(-1); host.c.GetCurSel()", "-1", -1, ""},
        {"host.c.ClearString(); host.c.GetCurSel() + ',' + host.c.GetItemCount()", "-1,0", -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval(c.code), c.result) << c.code;
        EXPECT_EQ(combo->selection, c.selection) << c.code;
        EXPECT_EQ(combo->FieldText(), c.field) << c.code;
    }
    // Queued messages are run first, so a handler call that was merely delayed would also be
    // counted.
    headless::Pump();
    EXPECT_EQ(Eval("changes.length"), "0") << "script selections call nothing";
    // Painting leaves a set text alone while a selection exists.
    Eval("host.c.AddString('k'); host.c.SetCurSel(0); host.c.SetText('mine')");
    // The item's text is "k" and the field says "mine". A repaint that copied the item back into
    // the field would lose the text the script set.
    combo->Invalidate();
    headless::Pump();
    EXPECT_EQ(Eval("host.c.GetString()"), "mine");
}

TEST_F(ComboOnWindow, StandardRequestsAnswerAsAComboBox)
{
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>({{"left", "10"}, {"top", "20"}, {"downlist", "apple,Banana,cherry"}});
    host.Show();
    HWND h = combo->GetSafeHwnd();
    auto text = [](const char* t) { return reinterpret_cast<LPARAM>(t); };
    EXPECT_EQ(::SendMessage(h, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessage(h, CB_ADDSTRING, 0, text("date")), 3);
    // From here the list is zero, apple, Banana, cherry, date, and the indices below refer to that
    // order: 2 is Banana, with 6 characters.
    EXPECT_EQ(::SendMessage(h, CB_INSERTSTRING, 0, text("zero")), 0);
    EXPECT_EQ(::SendMessage(h, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(::SendMessage(h, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(::SendMessage(h, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(::SendMessage(h, CB_GETCURSEL, 0, 0), 2) << "an index outside changes nothing";
    EXPECT_EQ(::SendMessage(h, CB_GETLBTEXTLEN, 2, 0), 6);
    char buffer[16] = "";
    EXPECT_EQ(::SendMessage(h, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "Banana");
    EXPECT_EQ(::SendMessage(h, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
    // A start of -1 searches from the top. "CH" finds cherry, so the match is by prefix and
    // ignores case.
    EXPECT_EQ(::SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), text("CH")), 3);
    EXPECT_EQ(combo->FieldText(), "cherry");
    EXPECT_EQ(::SendMessage(h, CB_SETTOPINDEX, 1, 0), CB_OKAY);
    EXPECT_EQ(::SendMessage(h, CB_GETTOPINDEX, 0, 0), 1);
    // The reply is the number of items left. The selected cherry moves up from 3 to 2, and the
    // selection must move with it.
    EXPECT_EQ(::SendMessage(h, CB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(::SendMessage(h, CB_GETCURSEL, 0, 0), 2);
    // CB_ERR is the normal reply when -1 clears the selection, so the next line has to look at the
    // selection itself to tell success from failure.
    EXPECT_EQ(::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(combo->selection, -1);
    EXPECT_EQ(::SendMessage(h, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(::SendMessage(h, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboOnWindow, ScriptMessagesHandOverTextNeverAddresses)
{
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>({{"id", "c"}, {"left", "10"}, {"top", "20"}, {"downlist", "a"}});
    host.Show(true);
    // CB_ADDSTRING reads its lParam as a pointer to text and CB_GETLBTEXT writes through it, so a
    // bare number there gives undefined and the list stays as it was. Other replies are the
    // result, wParam and lParam: -1 comes back as 4294967295, its unsigned 32-bit value.
    struct Case {
        const char* code;
        const char* result;
    } cases[] = {
        {"String(host.c.SendMessage(0x143, 0, 1))", "undefined"},       // CB_ADDSTRING with a number
        {"String(host.c.SendMessage(0x143, 0, 'b'))", "1,0,b"},         // with a text
        {"String(host.c.SendMessage(0x14A, 0, 'z'))", "0,0,z"},         // CB_INSERTSTRING
        {"String(host.c.SendMessage(0x148, 0, 12345))", "undefined"},   // CB_GETLBTEXT would write there
        {"String(host.c.SendMessage(0x14D, -1, 'b'))", "2,4294967295,b"},  // CB_SELECTSTRING
        {"String(host.c.SendMessage(0x146, 0, 0))", "3,0,0"},           // CB_GETCOUNT
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.code), c.result) << c.code;
    // The list went from a to a,b to z,a,b, so selecting b by its text lands on index 2.
    EXPECT_EQ(Items(*combo), "z=,a=,b=");
    EXPECT_EQ(combo->selection, 2);
}

TEST_F(ComboOnWindow, FlatFaceDrawsTheStripBandCentredInTheButton)
{
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                         {"style", "flat"}, {"image", "combo.png"}, {"border-color", "rgb(1,2,3)"}});
    host.Show();
    const HWND h = combo->GetSafeHwnd();
    // The border takes one pixel on each side, so the button spans 150 - 1 - 17 = 132 to 149 and
    // is 22 rows high. The 20 rows of the band start at 1 + (22 - 20) / 2 = 2.
    EXPECT_EQ(CRect(InkBox(h, 150, 24, kNormal)), CRect(132, 2, 149, 22)) << "rows 2 to 21 of the 17-pixel button";
    EXPECT_EQ(PixelOf(h, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(PixelOf(h, 140, 1), GetSysColor(COLOR_WINDOW));

    headless::MouseMove(Centre(*combo).x, Centre(*combo).y);
    EXPECT_EQ(combo->buttonState, CAdvComboBox::ButtonHover);
    EXPECT_EQ(PixelOf(h, 140, 10), kHover);
    headless::MouseMove(5, 5);
    // The pointer is off the combo, and the stopped clock is moved on before the button is
    // expected to be normal again.
    headless::AdvanceClock(60);
    EXPECT_EQ(combo->buttonState, CAdvComboBox::ButtonNormal);
    EXPECT_EQ(PixelOf(h, 140, 10), kNormal);
}

TEST_F(ComboOnWindow, FaceLooksByPixels)
{
    struct Case {
        const char* what;
        Attributes attributes;
        bool stripShows;
        int buttonWidth;
    } cases[] = {
        {"3-D with a strip", {{"image", "combo.png"}}, false, 17},
        {"flat without a strip", {{"style", "flat"}}, false, ::GetSystemMetrics(SM_CXVSCROLL)},
        {"flat with a missing strip", {{"style", "flat"}, {"image", "none.png"}}, false, ::GetSystemMetrics(SM_CXVSCROLL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostWindow host;
        auto* combo = host.Add<CZyCombobox>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"}});
        for (const auto& [k, v] : c.attributes)
            combo->Put(k, v);
        // The attributes were put after Add(), so preCreateControl() has to run once more, and
        // before Show() creates the window, for them to take effect.
        combo->preCreateControl();
        host.Show();
        const HWND h = combo->GetSafeHwnd();
        const CRect b = combo->ButtonRect();
        // In the 3-D look the button rectangle is 2 pixels narrower than the width set aside. The
        // strip gives that width, 17, even though its bands are not drawn there.
        EXPECT_EQ(b.Width() + (combo->flat ? 0 : 2), c.buttonWidth);
        // A right edge of 0 means that no pixel of the band's colour was found in the whole face.
        for (COLORREF band : kBands)
            EXPECT_EQ(InkBox(h, 150, 24, band).right, 0) << "no band of the strip";
        EXPECT_GT(DarkPixels(h, b, 150), 3) << "the system arrow";
    }
}

TEST_F(ComboOnWindow, DisabledFaceAndReadableDefaultText)
{
    HostWindow host;
    auto* off = host.Add<CZyCombobox>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                       {"style", "flat"}, {"border", "false"}, {"enable", "false"},
                                       {"border-disabled", "rgb(9,9,90)"}, {"image", "combo.png"}});
    auto* text = host.Add<CZyCombobox>({{"left", "10"}, {"top", "60"}, {"width", "150"}, {"height", "24"},
                                        {"downlist", "WWWW"}, {"index", "0"}});
    host.Show();
    // "border" is false, yet the corner still has the disabled border colour: a disabled combo
    // keeps its frame.
    EXPECT_EQ(PixelOf(off->GetSafeHwnd(), 0, 0), RGB(9, 9, 90));
    EXPECT_EQ(PixelOf(off->GetSafeHwnd(), 20, 12), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(off->GetSafeHwnd(), 140, 12), kDisabled) << "band 3 whenever disabled";
    // Wide letters make enough dark pixels to tell drawn text from an empty field. No text colour
    // is given, so this checks the default one against the white face.
    EXPECT_GT(DarkPixels(text->GetSafeHwnd(), text->TextRect(), 200), 10)
        << "the default face text shows on the white face";
}

std::string Numbered(int n)
{
    std::string s;
    // Numbered(3) gives "item 0,item 1,item 2", and 0 gives an empty list. The number in each text
    // equals the item's index, so a wrong row shows at once.
    for (int i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string("item ") + std::to_string(i);
    return s;
}

TEST_F(ComboOnWindow, DropDownSizeAndPlace)
{
    const int screenW = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenH = ::GetSystemMetrics(SM_CYSCREEN);
    // At most 9 rows show, so 12 items still give 9. The scroll bar comes with the ninth item,
    // although all nine fit without it.
    struct Case {
        const char* what;
        const char* hostLeft;
        const char* hostTop;
        std::string downlist;
        int rows;
        bool scrollBar;
        bool upward;
    } cases[] = {
        {"5 items", "100", "100", Numbered(5), 5, false, false},
        {"9 items", "100", "100", Numbered(9), 9, true, false},
        {"12 items", "100", "100", Numbered(12), 9, true, false},
        {"little room below", "100", "", Numbered(5), 5, false, true},
        {"at the right edge", "", "100",
         "a rather long text that is far wider than the field,b", 2, false, false},
    };
    // The two placed cases need their numbers at run time.
    const std::string lowTop = std::to_string(screenH - 80);
    // The cases keep bare pointers from c_str(), so both strings are named variables that live
    // through the loop. 200 pixels from the right edge the 150-pixel field still fits, while the
    // long text does not. 80 from the bottom leaves at most 80 - 20 - 24 = 36 pixels under the
    // field, too few for five rows.
    const std::string rightLeft = std::to_string(screenW - 200);
    cases[3].hostTop = lowTop.c_str();
    cases[4].hostLeft = rightLeft.c_str();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostWindow host({{"left", c.hostLeft}, {"top", c.hostTop}, {"height", "70"}});
        auto* combo = host.Add<SpyCombo>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                          {"downlist", c.downlist.c_str()}});
        host.Show();
        headless::Click(Centre(*combo).x, Centre(*combo).y);
        ASSERT_TRUE(combo->IsDropped());
        CRect a, d = DropRect(*combo);
        combo->GetWindowRect(&a);
        const int i = combo->RowHeight();
        // The 2 stands for the frame, one pixel above the rows and one below.
        EXPECT_EQ(d.Height(), c.rows * i + 2);
        EXPECT_EQ(combo->DropDown()->HasScrollBar(), c.scrollBar);
        if (c.upward)
            EXPECT_EQ(d.bottom, a.top);
        else
            EXPECT_EQ(d.top, a.bottom);
        EXPECT_GE(d.Width(), a.Width()) << "never narrower than the field";
        EXPECT_LE(d.right, screenW);
        if (std::string(c.what) == "at the right edge") {
            EXPECT_GT(d.Width(), a.Width());
            // The wide list must end exactly at the screen's edge. Its left side is not compared
            // with the field here, as it is in the other cases.
            EXPECT_EQ(d.right, screenW);
        } else {
            EXPECT_EQ(d.left, a.left);
        }
        EXPECT_EQ(combo->codes, std::vector<int>{CBN_DROPDOWN});
        // The drop-down never takes the focus.
        EXPECT_EQ(::GetFocus(), combo->GetSafeHwnd());
        EXPECT_NE(::GetActiveWindow(), combo->DropDown()->GetSafeHwnd());
        EXPECT_TRUE(combo->DropDown()->GetExStyle() & WS_EX_TOPMOST);
    }
}

TEST_F(ComboOnWindow, TheDropDownIsNeverTallerThanTheRoom)
{
    const int screenH = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int items;
        int roomRows;  // whole rows of room below the field, plus 5 pixels
        bool upward;
    } cases[] = {{12, 8, false}, {5, 8, false}, {12, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        HostWindow host({{"height", "70"}});
        auto* combo = host.Add<CZyCombobox>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                             {"downlist", Numbered(c.items).c_str()}});
        host.Show();
        const int i = combo->RowHeight();
        CRect a, w;
        combo->GetWindowRect(&a);
        host.Window().GetWindowRect(&w);
        // Moves the host so that the field's bottom ends roomRows rows and 5 pixels above the
        // screen's edge. The 5 extra pixels keep the room from being a whole number of rows.
        const int dy = (screenH - c.roomRows * i - 5) - a.bottom;
        host.Window().SetWindowPos(nullptr, w.left, w.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        headless::Pump();
        combo->GetWindowRect(&a);
        // The cases mean nothing if the window did not land where it was sent, so the test stops
        // here in that event.
        ASSERT_EQ(screenH - a.bottom, c.roomRows * i + 5);
        headless::Click(Centre(*combo).x, Centre(*combo).y);
        ASSERT_TRUE(combo->IsDropped());
        const CRect d = DropRect(*combo);
        const int room = c.upward ? a.top : screenH - a.bottom;
        // With rows of 16 pixels and room for 8, the room is 133. Twelve items want 9 * 16 + 2 =
        // 146 and are cut to 133; five want 82 and get it. With room for 3 the list goes upward
        // and the space above the field is the limit.
        EXPECT_EQ(d.Height(), std::min(std::min(c.items, 9) * i + 2, room));
        EXPECT_EQ(c.upward ? d.bottom : d.top, c.upward ? a.top : a.bottom);
        // Counts whole rows inside the frame. In the same example (133 - 2) / 16 = 8, fewer than
        // 12 items, so a bar is needed.
        const bool allShow = (d.Height() - 2) / i >= c.items;
        EXPECT_EQ(combo->DropDown()->HasScrollBar(), c.items >= 9 || !allShow);
        headless::KeyPress(VK_ESCAPE);
    }
}

TEST_F(ComboOnWindow, APressOnAnotherWindowOfTheApplicationOnlyCloses)
{
    HostWindow host;
    HostWindow other({{"left", "600"}});
    auto* combo = host.Add<SpyCombo>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                      {"downlist", "a,b,c"}});
    auto* button = other.Add<SpyCombo>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                        {"downlist", "x"}});
    host.Show();
    other.Show();
    // The other host was shown last, so the first one is made active again before its combo is
    // opened.
    host.Window().SetActiveWindow();
    headless::Click(Centre(*combo).x, Centre(*combo).y);
    ASSERT_TRUE(combo->IsDropped());
    headless::Click(Centre(*button).x, Centre(*button).y);
    EXPECT_FALSE(combo->IsDropped());
    // Closing without a choice gives CBN_SELENDCANCEL before CBN_CLOSEUP and no CBN_SELCHANGE.
    EXPECT_EQ(combo->codes, (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_TRUE(button->codes.empty()) << "the press ended at the drop-down";
    EXPECT_FALSE(button->IsDropped());
}

TEST_F(ComboOnWindow, NoItemsOpenNothing)
{
    HostWindow host;
    auto* combo = host.Add<SpyCombo>({{"left", "10"}, {"top", "20"}, {"downlist", ""}});
    host.Show();
    headless::Click(Centre(*combo).x, Centre(*combo).y);
    EXPECT_FALSE(combo->IsDropped());
    // An empty list sends nothing at all, not even a CBN_DROPDOWN followed by a cancel.
    EXPECT_TRUE(combo->codes.empty());
}

TEST_F(ComboOnWindow, RowColoursAndTheScrollBarByPixels)
{
    // The two arrow pictures have different band heights, 10 and 12, so swapping them shows in the
    // arrow zones.
    WriteStrip("sup.png", 16, 10, kBands);
    WriteStrip("sdown.png", 16, 12, kBands);
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>(
        {{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"}, {"downlist", Numbered(12).c_str()},
         {"index", "1"}, {"list-normal", "rgb(200,200,0)"}, {"list-selected", "rgb(0,90,0)"},
         {"scroll-up", "sup.png"}, {"scroll-down", "sdown.png"}});
    host.Show();
    headless::Click(Centre(*combo).x, Centre(*combo).y);
    ASSERT_TRUE(combo->IsDropped());
    CDropWnd& drop = *combo->DropDown();
    const int i = combo->RowHeight();
    const HWND list = drop.List().GetSafeHwnd();
    // Column 100 lies to the right of the short item texts, so the pixel is the row's background
    // and not a letter.
    EXPECT_EQ(PixelOf(list, 100, i / 2), RGB(200, 200, 0)) << "row 0";
    EXPECT_EQ(PixelOf(list, 100, i + 1), RGB(0, 90, 0)) << "row 1, selected";
    CDropScrollBar& bar = drop.ScrollBar();
    const HWND sb = bar.GetSafeHwnd();
    EXPECT_EQ(bar.UpArrow().Height(), 10);
    EXPECT_EQ(bar.DownArrow().Height(), 12);
    EXPECT_EQ(PixelOf(sb, 8, 5), kDisabled) << "the up arrow cannot move: band 3";
    CRect down = bar.DownArrow();
    EXPECT_EQ(PixelOf(sb, 8, down.top + 5), kNormal) << "band 1";
    CRect thumb = bar.Thumb();
    EXPECT_EQ(PixelOf(sb, 8, thumb.bottom + 3), RGB(255, 255, 255)) << "white without a background picture";

    // A press on the down arrow scrolls one row, on the track one page.
    POINT origin{0, 0};
    ::ClientToScreen(sb, &origin);
    headless::Click(origin.x + 8, origin.y + down.top + 5);
    EXPECT_EQ(drop.List().GetTopIndex(), 1);
    EXPECT_EQ(PixelOf(sb, 8, 5), kNormal) << "the up arrow can move now";
    // Two pixels above the down arrow is track below the thumb, which means a page down. From row
    // 1 a page would go past the end, so the top stops at 12 - 9 = 3.
    headless::Click(origin.x + 8, origin.y + down.top - 2);
    EXPECT_EQ(drop.List().GetTopIndex(), 3);
    EXPECT_TRUE(combo->IsDropped()) << "scrolling keeps it open";
    // The thumb drags.
    thumb = bar.Thumb();
    // The thumb's rectangle was read again because the scrolling moved it, and a drag has to begin
    // on the thumb. Ending at the lower edge of the up arrow brings the list back to row 0.
    headless::Drag(origin.x + 8, origin.y + thumb.top + 2, origin.x + 8, origin.y + 10, 4);
    EXPECT_EQ(drop.List().GetTopIndex(), 0);
}

TEST_F(ComboOnWindow, ARowClickChoosesAndNotifiesInOrder)
{
    HostWindow host;
    auto* combo = host.Add<SpyCombo>({{"id", "c"}, {"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                      {"downlist", "a,b,b,c"}, {"data", "1,2,3,4"}, {"onchange", "onChange"}});
    host.Show(true);
    headless::Click(Centre(*combo).x, Centre(*combo).y);
    ASSERT_TRUE(combo->IsDropped());
    // The list has two items with the text b. Row 2 is the second, with data 3, so a choice looked
    // up by text would wrongly end at item 1.
    const POINT row2 = RowPoint(*combo, 2);
    headless::MouseMove(row2.x, row2.y);
    EXPECT_EQ(combo->DropDown()->List().GetCurSel(), 2) << "the selection follows the pointer";
    headless::Click(row2.x, row2.y);
    EXPECT_FALSE(combo->IsDropped());
    // CBN_SELENDOK tells that a choice was made, CBN_SELCHANGE that the selection moved, and
    // CBN_CLOSEUP comes last.
    EXPECT_EQ(combo->codes, (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}));
    EXPECT_EQ(combo->selection, 2) << "the row chosen, not the first equal text";
    EXPECT_EQ(Eval("host.c.GetData(host.c.GetCurSel())"), "3");
    EXPECT_EQ(Eval("changes.join(';')"), "5:null:2|b|b");
}

TEST_F(ComboOnWindow, PressOutsideAndLosingTheApplicationCloseWithoutAChoice)
{
    HostWindow host;
    auto* combo = host.Add<SpyCombo>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                      {"downlist", "a,b,c"}, {"index", "0"}, {"onchange", "onChange"}});
    auto* other = host.Add<CZyCombobox>({{"left", "200"}, {"top", "20"}, {"downlist", "x"}});
    host.Show();
    const std::vector<int> cancelled{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP};
    // A press on the field itself is among the ways to cancel: it must close the list and not open
    // it again with the same click.
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"press on another control", [&] { headless::Click(Centre(*other).x, Centre(*other).y); }},
        {"press on the field", [&] { headless::Click(Centre(*combo).x, Centre(*combo).y); }},
        {"application deactivated", [&] { headless::DeactivateApplication(); }},
        {"escape", [&] { headless::KeyPress(VK_ESCAPE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        combo->codes.clear();
        // The deactivation case leaves the application inactive, so each round first makes the
        // host active again. The codes are cleared for the same reason: every round starts afresh.
        host.Window().SetActiveWindow();
        headless::Click(Centre(*combo).x, Centre(*combo).y);
        ASSERT_TRUE(combo->IsDropped());
        c.act();
        EXPECT_FALSE(combo->IsDropped());
        EXPECT_EQ(combo->codes, cancelled);
        EXPECT_FALSE(other->IsDropped()) << "the press ends at the drop-down";
        EXPECT_EQ(combo->selection, 0);
    }
    EXPECT_EQ(Eval("changes.length"), "0");
}

TEST_F(ComboOnWindow, WheelStepsTheSelectionClosedAndScrollsOpen)
{
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>({{"id", "c"}, {"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                         {"downlist", Numbered(20).c_str()}, {"onchange", "onChange"}});
    host.Show(true);
    // Item 2 is disabled directly in the combo's list, to give the wheel something to step over.
    combo->items[2].disabled = true;
    const POINT p = Centre(*combo);
    // A notch is 120, and negative goes down. Two halves of -60 add up: the first leaves the
    // selection at 3, the second moves it to 4. Going down from 1 lands on 3 because 2 is
    // disabled, and going up from 3 lands on 1. Two notches up from 1 stop at 0.
    struct Step {
        int delta;
        int selection;
    } steps[] = {{-120, 0}, {-120, 1}, {-120, 3}, {-60, 3}, {-60, 4}, {120, 3}, {120, 1}, {240, 0}};
    for (const Step& s : steps) {
        headless::Wheel(p.x, p.y, s.delta);
        EXPECT_EQ(combo->selection, s.selection) << s.delta;
        EXPECT_EQ(combo->FieldText(), combo->ItemText(s.selection));
    }
    // Eight turns give seven entries: the first half notch changes nothing and so reports nothing.
    EXPECT_EQ(Eval("changes.join(';')"),
              "5:null:0|item 0|item 0;5:null:1|item 1|item 1;5:null:3|item 3|item 3;5:null:4|item 4|item 4;"
              "5:null:3|item 3|item 3;5:null:1|item 1|item 1;5:null:0|item 0|item 0")
        << "the disabled item is skipped; each change carries its own text";

    headless::Click(p.x, p.y);
    ASSERT_TRUE(combo->IsDropped());
    // Open, a notch scrolls three rows: 0 to 3, then two notches to 9. Three more would reach 18,
    // but the last top row is 20 - 9 = 11. The way back is limited too: 8 - 12 stops at 0.
    struct Open {
        int delta;
        int top;
    } open[] = {{-120, 3}, {-240, 9}, {-360, 11}, {120, 8}, {480, 0}};
    for (const Open& o : open) {
        headless::Wheel(p.x, p.y, o.delta);
        EXPECT_EQ(combo->DropDown()->List().GetTopIndex(), o.top) << o.delta;
    }
    EXPECT_EQ(combo->selection, 0) << "the open list only scrolls";
}

TEST_F(ComboOnWindow, KeysOpenMoveChooseAndClose)
{
    HostWindow host;
    auto* combo = host.Add<SpyCombo>({{"id", "c"}, {"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                      {"downlist", "a,b,c,d"}, {"index", "0"}, {"onchange", "onChange"}});
    host.Show(true);
    combo->SetFocus();
    headless::KeyPress(VK_DOWN);
    EXPECT_EQ(combo->selection, 1) << "closed, Down steps as the wheel does";
    headless::KeyPress(VK_F4);
    ASSERT_TRUE(combo->IsDropped());
    // Opening starts at the selected row 1, so two steps down reach 3, and one up followed by
    // Return chooses 2.
    headless::KeyPress(VK_DOWN);
    headless::KeyPress(VK_DOWN);
    EXPECT_EQ(combo->DropDown()->List().GetCurSel(), 3);
    headless::KeyPress(VK_UP);
    headless::KeyPress(VK_RETURN);
    EXPECT_FALSE(combo->IsDropped());
    EXPECT_EQ(combo->selection, 2);
    // Alt is held across the key press, so it needs KeyDown and KeyUp in place of KeyPress. Down
    // alone would only step the selection of a closed combo.
    headless::KeyDown(VK_MENU);
    headless::KeyPress(VK_DOWN);
    headless::KeyUp(VK_MENU);
    EXPECT_TRUE(combo->IsDropped()) << "Alt+Down opens";
    headless::KeyPress(VK_F4);
    EXPECT_FALSE(combo->IsDropped());
    EXPECT_EQ(combo->selection, 2);
    // Two entries only: moving inside the open list and closing it with F4 report nothing.
    EXPECT_EQ(Eval("changes.join(';')"), "5:null:1|b|b;5:null:2|c|c");
}

TEST_F(ComboOnWindow, EditableFormTypesItsOwnText)
{
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>({{"id", "c"}, {"left", "10"}, {"top", "20"}, {"width", "150"},
                                         {"height", "24"}, {"style", "simple|flat"}, {"downlist", "one,two"},
                                         {"onchange", "onChange"}});
    host.Show(true);
    ASSERT_NE(combo->Field(), nullptr);
    // Only the button is hot in the editable form.
    const CRect hot = combo->ButtonRect();
    POINT onButton{hot.left + 2, hot.top + 2};
    ::ClientToScreen(combo->GetSafeHwnd(), &onButton);
    // Still inside the combo's window but on neither the field nor the button, so a hover here
    // would mean the whole face is hot, as in the list form.
    POINT onFace{2, 2};  // the face left of the field
    ::ClientToScreen(combo->GetSafeHwnd(), &onFace);
    headless::MouseMove(onFace.x, onFace.y);
    EXPECT_EQ(combo->buttonState, CAdvComboBox::ButtonNormal);
    headless::MouseMove(onButton.x, onButton.y);
    EXPECT_EQ(combo->buttonState, CAdvComboBox::ButtonHover);
    headless::MouseMove(onFace.x, onFace.y);
    EXPECT_EQ(combo->buttonState, CAdvComboBox::ButtonNormal);
    headless::Click(Centre(*combo->Field()).x, Centre(*combo->Field()).y);
    EXPECT_FALSE(combo->IsDropped()) << "only the button opens the editable form";
    // The click on the field gave it the focus, so the typed text goes there. The accented letter
    // shows that text outside ASCII comes back unchanged.
    headless::Type("héllo");
    EXPECT_EQ(Eval("host.c.GetString()"), "héllo");
    const CRect b = combo->ButtonRect();
    POINT button{b.left + b.Width() / 2, b.top + b.Height() / 2};
    ::ClientToScreen(combo->GetSafeHwnd(), &button);
    headless::Click(button.x, button.y);
    ASSERT_TRUE(combo->IsDropped());
    // The typed text matches no item and nothing is selected, so the first Down lands on row 0,
    // "one".
    headless::KeyPress(VK_DOWN);  // keys in the field reach the list
    headless::KeyPress(VK_RETURN);
    EXPECT_EQ(Eval("host.c.GetString()"), "one");
    EXPECT_EQ(::GetFocus(), combo->Field()->GetSafeHwnd());
    // Typing is not a choice: the text typed earlier left no entry, and only the row taken from
    // the list did.
    EXPECT_EQ(Eval("changes.join(';')"), "5:null:0|one|one");
}

TEST_F(ComboOnWindow, TranslatedItemsChangeWithTheLanguage)
{
    ScopedLanguages languages("lang",
                              {{"english.lang", "[language]\n_red=Red\n_blue=Blue\n"},
                               {"french.lang", "[language]\n_red=Rouge\n_blue=Bleu\n"}},
                              "english");
    {
        HostWindow host;
        auto* combo = host.Add<CZyCombobox>(
            {{"id", "c"}, {"left", "10"}, {"top", "20"}, {"downlist", "_red,_blue,plain"}, {"data", "r,b,p"},
             {"index", "1"}});
        host.Show(true);
        EXPECT_EQ(Items(*combo), "Red=r,Blue=b,plain=p");
        EXPECT_EQ(combo->FieldText(), "Blue");
        // An item added by script keeps its key as well, so it turns from Red to Rouge with the
        // others. "plain" has no entry in either language and stays as written.
        Eval("host.c.AddString('_red')");
        g_Language->SetLanguage("french");
        combo->RefreshLanguage();
        EXPECT_EQ(Items(*combo), "Rouge=r,Bleu=b,plain=p,Rouge=") << "data kept";
        // The selection stays by index while the text under it changes, so the field must be
        // filled again.
        EXPECT_EQ(combo->selection, 1);
        EXPECT_EQ(combo->FieldText(), "Bleu");
    }
}

// Destroys its window (with killTop, its whole top-level window) when told the
// given code, or after "onchange" when it is 0.
class DyingCombo : public SpyCombo {
public:
    // 0 is free to mean "after the handler", since no notification of a combo box has that code
    // and the test in OnChildNotify() never matches it.
    int dieAt = 0;
    bool killTop = false;
    void Die()
    {
        if (killTop)
            ::DestroyWindow(::GetAncestor(m_hWnd, GA_ROOT));
        else
            DestroyWindow();
    }
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // The base class runs first and its reply is kept in r, so the code is recorded before the
        // window goes and nothing but a local is used afterwards.
        BOOL r = SpyCombo::OnChildNotify(msg, wParam, lParam, result);
        if (msg == WM_COMMAND && static_cast<int>(HIWORD(wParam)) == dieAt)
            Die();
        return r;
    }

protected:
    void OnUserChange(int index, const std::string& field, const std::string& item) override
    {
        // The script handler runs before the window is destroyed, so the change is logged even
        // when this combo dies right after it.
        SpyCombo::OnUserChange(index, field, item);
        if (dieAt == 0)
            Die();
    }
};

TEST_F(ComboOnWindow, TheWindowMayGoInsideItsNotificationsAndHandler)
{
    // Each list of codes ends at the one where the window dies: nothing may be sent after it. The
    // handler comes after CBN_CLOSEUP, so changes stays empty unless the window lives through all
    // the codes.
    struct Case {
        int dieAt;
        bool killTop;
        std::vector<int> codes;
        const char* changes;
    } cases[] = {
        {CBN_SELENDOK, false, {CBN_DROPDOWN, CBN_SELENDOK}, ""},
        {CBN_SELCHANGE, false, {CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE}, ""},
        {CBN_CLOSEUP, false, {CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}, ""},
        {0, false, {CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}, "5:null:1|b|b"},
        {CBN_SELENDOK, true, {CBN_DROPDOWN, CBN_SELENDOK}, ""},
        {0, true, {CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}, "5:null:1|b|b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dieAt) + (c.killTop ? " with the window" : ""));
        // The script array outlives the host, so it is emptied for each case.
        Eval("changes = []");
        HostWindow host;
        auto* combo = host.Add<DyingCombo>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                            {"downlist", "a,b"}, {"onchange", "onChange"}});
        combo->dieAt = c.dieAt;
        combo->killTop = c.killTop;
        host.Show();
        headless::Click(Centre(*combo).x, Centre(*combo).y);
        ASSERT_TRUE(combo->IsDropped());
        // Worked out before the click, while the drop-down still exists to be measured.
        const POINT row = RowPoint(*combo, 1);
        headless::Click(row.x, row.y);
        // Only the window is gone. The C++ object stays, which is why its codes and state can
        // still be read here.
        EXPECT_FALSE(combo->HasWindow());
        EXPECT_EQ(::IsWindow(host.Handle()) != FALSE, !c.killTop);
        EXPECT_FALSE(combo->IsDropped());
        EXPECT_EQ(combo->DropDown(), nullptr);
        EXPECT_EQ(combo->codes, c.codes);
        EXPECT_EQ(Eval("changes.join(';')"), c.changes);
    }
}

TEST_F(ComboOnWindow, SkinColoursAndPicturesComeAgainAtEachSkinLoad)
{
    // All four bands have one colour, so the check does not depend on which part of the picture
    // the track shows.
    WriteStrip("sback.png", 8, 10, (const COLORREF[4]){RGB(5, 5, 5), RGB(5, 5, 5), RGB(5, 5, 5), RGB(5, 5, 5)});
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"},
                                         {"style", "flat"}, {"downlist", Numbered(12).c_str()},
                                         {"background-enabled", "rgb(1,1,1)"}, {"list-normal", "rgb(2,2,2)"},
                                         {"scroll-background", "sback.png"}});
    host.Show();
    const HWND h = combo->GetSafeHwnd();
    EXPECT_EQ(PixelOf(h, 20, 12), RGB(1, 1, 1));

    UCss* saved = g_SkinCss;
    UCss css;
    // The sheet names two colours the attributes also set, and its values must win at the next
    // load. "scroll-background" is not in it, so that picture still comes from the attribute.
    std::istringstream sheet("combobox {\nbackground-enabled: rgb(40,50,60);\nlist-normal: rgb(70,80,90);\n"
                             "border-color: ;\n}\n");
    css.load(sheet);
    g_SkinCss = &css;
    combo->LoadSkin(true, true);
    headless::Pump();
    EXPECT_EQ(PixelOf(h, 20, 12), RGB(40, 50, 60));
    EXPECT_EQ(combo->colors.borderColor, GetSysColor(COLOR_WINDOW)) << "an empty value keeps the colour";
    headless::Click(Centre(*combo).x, Centre(*combo).y);
    ASSERT_TRUE(combo->IsDropped());
    // Nothing is selected, so row 0 has the normal row colour and not the selected one.
    EXPECT_EQ(PixelOf(combo->DropDown()->List().GetSafeHwnd(), 100, 5), RGB(70, 80, 90));
    CDropScrollBar& bar = combo->DropDown()->ScrollBar();
    EXPECT_EQ(PixelOf(bar.GetSafeHwnd(), 8, bar.Thumb().bottom + 3), RGB(5, 5, 5));
    headless::KeyPress(VK_ESCAPE);

    // A load without pictures leaves the white bar with arrow zones one row high.
    combo->LoadSkin(false, true);
    // The list was closed before the load and is opened again, so the scroll bar is looked at as
    // the new skin makes it.
    headless::Click(Centre(*combo).x, Centre(*combo).y);
    ASSERT_TRUE(combo->IsDropped());
    CDropScrollBar& plain = combo->DropDown()->ScrollBar();
    EXPECT_EQ(plain.UpArrow().Height(), combo->RowHeight());
    EXPECT_EQ(plain.DownArrow().Height(), combo->RowHeight());
    EXPECT_EQ(PixelOf(plain.GetSafeHwnd(), 8, plain.Thumb().bottom + 3), RGB(255, 255, 255));
    headless::KeyPress(VK_ESCAPE);
    g_SkinCss = saved;
}

TEST_F(ComboOnWindow, AHundredThousandItemsWork)
{
    HostWindow host;
    auto* combo = host.Add<CZyCombobox>({{"left", "10"}, {"top", "20"}, {"width", "150"}, {"height", "24"}});
    host.Show();
    // Items go in one by one through AddItem(), so work that grows with the length of the list at
    // each call would make this test very slow.
    for (int i = 0; i < 100000; ++i)
        combo->AddItem("row " + std::to_string(i));
    combo->SetSelection(99999);
    headless::Click(Centre(*combo).x, Centre(*combo).y);
    ASSERT_TRUE(combo->IsDropped());
    CDropListBox& list = combo->DropDown()->List();
    EXPECT_EQ(list.GetCount(), 100000);
    // Nine rows show, so the last item is in view with row 99991 on top.
    EXPECT_EQ(list.GetTopIndex(), 100000 - 9) << "the selection in view";
    // Return takes the row already selected, so the field must keep its text.
    headless::KeyPress(VK_RETURN);
    EXPECT_EQ(combo->FieldText(), "row 99999");
}

}  // namespace
