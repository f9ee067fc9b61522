/*
 * Runs CZyEdit fields inside a host window on the headless backend and checks what a user, a
 * script or the screen would see. A test builds its fields from attribute lists, shows the host,
 * then sends clicks, keys or script calls and reads back pixels, window state and script values.
 * Attributes go in before Show, and input and painting are checked after it. Script globals
 * outlive a single host, so a test that loops over cases clears them itself. The fixture holds the
 * clock still, so blinking advances by explicit steps.
 */
#include "controls/CZyEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "script/CJavaScript.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// Tests compare against this colour wherever a hidden or transparent field must let the host show
// through, so it has to match what the host paints.
const COLORREF kHostBackground = RGB(10, 200, 30);
const COLORREF kPicture = RGB(200, 120, 40);

class EditOnWindow : public ::testing::Test {
protected:
    // With a manual clock the caret cannot blink between two pixel reads. TearDown switches it off
    // again so that later tests in the same process do not inherit a stopped clock.
    void SetUp() override { headless::UseManualClock(true); }
    void TearDown() override { headless::UseManualClock(false); }

    // Coordinates count from the window's outer corner, frame included: (0, 0) is a border pixel
    // on a framed field.
    static COLORREF At(CWnd& w, int x, int y) { return PixelOf(w.GetSafeHwnd(), x, y); }
    static void Focus(CWnd& w) { ClickCentre(w.GetSafeHwnd()); }
    // The box of the dark (text) pixels inside the frame.
    static RECT DarkBox(CWnd& w, int width, int height)
    {
        // The box starts inside out, so with no dark pixel left stays at width and right at 0;
        // callers detect that by asserting left < right. Right and bottom are exclusive, hence the
        // + 1 below.
        RECT box{width, height, 0, 0};
        // The outermost pixel on each side is skipped because a border may itself be dark, as
        // rgb(1,2,3) is in the picture test.
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x) {
                const COLORREF c = At(w, x, y);
                if (GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
            }
        return box;
    }
};

TEST_F(EditOnWindow, SizeStyleFrameAndBackground)
{
    HostWindow host;
    auto* framed = host.Add<CZyEdit>({{"left", "10"}, {"top", "20"}, {"border-color", "rgb(255,0,0)"},
                                      {"background-color", "rgb(0,0,255)"}});
    auto* bare = host.Add<CZyEdit>({{"left", "10"}, {"top", "60"}, {"border", "false"},
                                    {"background-color", "rgb(0,255,255)"}});
    auto* hidden = host.Add<CZyEdit>({{"left", "10"}, {"top", "100"}, {"visible", "false"}});
    host.Show();

    CRect r;
    framed->GetWindowRect(&r);
    host.Window().ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 20, 110, 40));  // 100 x 20 without "width" and "height"
    // The mask drops bits 12 to 15 of the style, so these are left out of the comparison.
    EXPECT_EQ(framed->GetStyle() & 0xFFFF0FFFu, 0x50010080u);
    EXPECT_TRUE(framed->GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_FALSE(bare->GetExStyle() & WS_EX_STATICEDGE);

    // The one-pixel frame in the border colour round the whole window.
    for (POINT p : {POINT{0, 0}, POINT{99, 0}, POINT{0, 19}, POINT{99, 19}, POINT{50, 0}})
        EXPECT_EQ(At(*framed, p.x, p.y), RGB(255, 0, 0)) << p.x << "," << p.y;
    EXPECT_EQ(At(*framed, 60, 10), RGB(0, 0, 255));
    // Without the border: the background reaches the edge.
    EXPECT_EQ(At(*bare, 0, 0), RGB(0, 255, 255));
    EXPECT_EQ(At(*bare, 99, 19), RGB(0, 255, 255));

    EXPECT_FALSE(hidden->IsWindowVisible());
    // The hidden field would cover (10, 100) to (110, 120), so this host pixel lies inside it and
    // must still show the host.
    EXPECT_EQ(PixelOf(host.Handle(), 60, 110), kHostBackground);
}

TEST_F(EditOnWindow, AttributesReachTheNativeField)
{
    HostWindow host;
    auto* e = host.Add<CZyEdit>({{"left", "10"}, {"top", "20"}, {"text", "hello"}, {"maxchar", "3"},
                                 {"leftmargin", "5"}, {"rightmargin", "7"}, {"topmargin", ""}, {"readonly", "true"}});
    auto* plain = host.Add<CZyEdit>({{"left", "10"}, {"top", "60"}, {"readonly", "True"}});
    host.Show();
    EXPECT_EQ(e->GetText(), "hello");  // the limit binds the user, not the document
    EXPECT_EQ(e->GetLimitText(), 3u);
    // The left margin is in the low word and the right one in the high word.
    EXPECT_EQ(e->GetMargins(), static_cast<DWORD>(MAKELONG(5, 7)));
    EXPECT_EQ(e->topMargin, 2);  // kept when empty
    EXPECT_TRUE(e->GetStyle() & ES_READONLY);
    EXPECT_FALSE(plain->GetStyle() & ES_READONLY);  // exactly "true"
    EXPECT_EQ(plain->GetMargins(), static_cast<DWORD>(MAKELONG(2, 2)));
}

TEST_F(EditOnWindow, TypingThroughTheRealPipeline)
{
    // Each call is recorded as argument count, second and third argument, so "3:null:ab" means
    // three arguments, null, and the text after the change.
    Eval("var changes = []; function onEdit(a) { changes.push(a.length + ':' + a[1] + ':' + a[2]); }");
    struct Case {
        const char* name;
        Attributes attributes;
        const char* typed;
        const char* text;     // afterwards
        const char* changes;  // the calls of onEdit
    } cases[] = {
        {"limited", {{"id", "e"}, {"maxchar", "3"}, {"onchange", "onEdit"}}, "abcde", "abc",
         "3:null:a,3:null:ab,3:null:abc"},
        {"readonly", {{"id", "e"}, {"readonly", "true"}, {"onchange", "onEdit"}}, "ab", "", ""},
        {"non-ascii", {{"id", "e"}, {"onchange", "onEdit"}}, "é€", "é€", "3:null:é,3:null:é€"},
        {"no object", {{"onchange", "onEdit"}}, "ab", "ab", ""},  // no id: no script object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script array is shared by the cases while the host is new for each one; without the
        // reset a case would see the calls of the one before.
        Eval("changes = []");
        HostWindow host;
        auto* e = host.Add<CZyEdit>({{"left", "10"}, {"top", "20"}});
        // The case's attributes are put after Add, so preCreateControl and Show have to follow
        // this loop for the field to come up with them.
        for (const auto& [key, value] : c.attributes)
            e->Put(key, value);
        e->preCreateControl();
        host.Show(true);
        Focus(*e);
        headless::Type(c.typed);
        EXPECT_EQ(e->GetText(), c.text);
        // With a limit of 3, "abcde" gives three calls: the refused d and e report nothing.
        EXPECT_EQ(Eval("changes.join(',')"), c.changes);
        // A language switch keeps what was typed.
        e->RefreshLanguage();
        EXPECT_EQ(e->GetText(), c.text);
    }
}

TEST_F(EditOnWindow, SetTextAndGetTextCarryTheWholeText)
{
    std::string longText;
    for (int i = 0; i < 100; ++i)
        longText += "aé€";  // 300 characters, 600 bytes
    HostWindow host;
    auto* e = host.Add<CZyEdit>({{"id", "e"}, {"left", "10"}, {"top", "20"}, {"text", "old"}, {"onchange", "onSet"}});
    Eval("var seen = ''; function onSet(a) { seen = a[2]; }");
    host.Show(true);
    // The same text is built from escapes on the script side, so the comparisons below test the
    // conversion in both directions and not just a round trip of the same bytes.
    Eval("var longText = ''; for (var i = 0; i < 100; ++i) longText += 'a\\u00e9\\u20ac';");
    // SetText returns the text it replaced: first "old", later the long text when 'x' is set.
    EXPECT_EQ(Eval("host.e.SetText(longText)"), "old");
    EXPECT_EQ(e->GetText(), longText);
    EXPECT_EQ(Eval("host.e.GetText() === longText"), "true");
    EXPECT_EQ(Eval("seen === longText"), "true");  // "onchange" hears the new text
    EXPECT_EQ(Eval("host.e.SetText('x') === longText"), "true");
    // Another count of arguments does nothing.
    EXPECT_EQ(Eval("String(host.e.SetText('a', 'b')) + String(host.e.SetText())"), "undefinedundefined");
    EXPECT_EQ(e->GetText(), "x");
    // An object made by a script has no field behind it, so GetText gives undefined.
    EXPECT_EQ(Eval("typeof new JSEdit().GetText()"), "undefined");
}

TEST_F(EditOnWindow, ImageFieldShowsPictureSelectionAndCaret)
{
    // All the bands share one colour, so the expected pixel does not depend on which band is
    // drawn.
    const COLORREF bands[4] = {kPicture, kPicture, kPicture, kPicture};
    WriteStrip("field.png", 20, 5, bands);
    WriteClear("clear.png", 10, 10);
    HostWindow host;
    auto* e = host.Add<CZyEdit>({{"left", "10"}, {"top", "20"}, {"width", "120"}, {"height", "24"},
                                 {"image", "field.png"}, {"text", "WWWW"}, {"font-color", "rgb(0,0,0)"},
                                 {"border-color", "rgb(1,2,3)"}});
    auto* clear = host.Add<CZyEdit>({{"left", "10"}, {"top", "60"}, {"image", "clear.png"}, {"transparent", "true"},
                                     {"border", "false"}});
    host.Show();
    ASSERT_TRUE(e->image.IsValid());
    EXPECT_EQ(At(*e, 110, 4), kPicture);
    EXPECT_EQ(At(*e, 60, 20), kPicture);
    // A transparent picture shows the window behind it.
    EXPECT_EQ(At(*clear, 50, 10), kHostBackground);

    // Text sits on the line the native layout gives it, in the text colour.
    RECT ink = DarkBox(*e, 120, 24);
    ASSERT_LT(ink.left, ink.right);
    const CPoint first = e->PosFromChar(0);
    EXPECT_NEAR(ink.left, first.x + 1, 2);  // the frame is one pixel wide
    EXPECT_GE(ink.top, 4);
    EXPECT_LE(ink.bottom, 22);

    Focus(*e);
    // The click in Focus places the caret itself, so the selection has to be set after it.
    e->SetSel(1, 3);
    headless::Pump();
    const CPoint from = e->PosFromChar(1), to = e->PosFromChar(3);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Selecting 1 to 3 covers the second and third characters, so the highlight runs from the x of
    // character 1 to the x of character 3, each moved by the one-pixel frame.
    RECT sel = InkBox(e->GetSafeHwnd(), 120, 24, highlight);
    ASSERT_LT(sel.left, sel.right);
    EXPECT_NEAR(sel.left, from.x + 1, 1);
    EXPECT_NEAR(sel.right, to.x + 1, 1);
    EXPECT_EQ(At(*e, 110, 4), kPicture);

    // The caret: a text-coloured column between the second and third
    // characters, lit in one phase of its blink and gone in the other.
    e->SetSel(2, 2);
    const int caretX = e->PosFromChar(2).x + 1;
    // The column has 22 rows inside the frame, so 0 and 24 lie at or beyond the possible counts
    // and the first phase replaces least.
    int most = 0, least = 24;
    for (int phase = 0; phase < 4; ++phase) {
        headless::Pump();
        int dark = 0;
        for (int y = 1; y < 23; ++y)
            dark += At(*e, caretX, y) == RGB(0, 0, 0) ? 1 : 0;
        most = std::max(most, dark);
        least = std::min(least, dark);
        headless::AdvanceClock(600);
    }
    // Taking the difference cancels glyph pixels that are black in both phases; what remains is
    // the caret's own height.
    EXPECT_GE(most - least, 10);

    // A skin without the picture gives the plain field and the native layout back.
    std::filesystem::remove(SkinDir() + "/field.png");
    // The file has to be gone before the skin is loaded again, as this call is what makes the
    // field look for its picture anew.
    e->LoadSkin(true, true);
    headless::Pump();
    EXPECT_FALSE(e->image.IsValid());
    EXPECT_EQ(At(*e, 110, 4), RGB(255, 255, 255));
    CRect area;
    e->GetRect(&area);
    EXPECT_EQ(area.top, 0);
}

TEST_F(EditOnWindow, SkinStylesheetColoursReplaceTheFieldsAtLoadSkin)
{
    HostWindow host;
    auto* e = host.Add<CZyEdit>({{"left", "10"}, {"top", "20"}, {"border-color", "rgb(255,0,0)"},
                                 {"background-color", "rgb(0,0,255)"}, {"font-color", "rgb(0,255,0)"}});
    host.Show();
    // The stylesheet is loaded after Show, on top of colours the attributes have already set, so
    // its values must win where it names one.
    LoadSkinWith(*e, "edit {\nborder-color: rgb(17,34,51);\nbackground-color: rgb(68,85,102)\n}\n");
    headless::Pump();
    EXPECT_EQ(e->borderColor, RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(e->backgroundColor, RGB(0x44, 0x55, 0x66));
    EXPECT_EQ(e->textColor, RGB(0, 255, 0));  // not given there: kept
    EXPECT_EQ(At(*e, 0, 0), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(At(*e, 60, 10), RGB(0x44, 0x55, 0x66));
}

TEST_F(EditOnWindow, LeavingTheFieldCollapsesTheSelectionToTheStart)
{
    HostWindow host;
    auto* e = host.Add<CZyEdit>({{"left", "10"}, {"top", "20"}, {"text", "some text"}});
    auto* other = host.Add<CZyEdit>({{"left", "10"}, {"top", "60"}});
    host.Show();
    Focus(*e);
    e->SetSel(2, 6);
    Focus(*other);
    // Starting from -1 makes the test fail if GetSel leaves the values untouched.
    int start = -1, end = -1;
    e->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

TEST_F(EditOnWindow, TabMovesThroughTheFieldsInDocumentOrder)
{
    HostWindow host;
    auto* first = host.Add<CZyEdit>({{"left", "10"}, {"top", "20"}});
    // Placed between the two visible fields so that Tab has to step over it.
    auto* hidden = host.Add<CZyEdit>({{"left", "10"}, {"top", "50"}, {"visible", "false"}});
    auto* second = host.Add<CZyEdit>({{"left", "10"}, {"top", "80"}, {"text", "abc"}});
    host.Show();
    (void)hidden;
    Focus(*first);
    headless::KeyPress(VK_TAB);
    EXPECT_EQ(::GetFocus(), second->GetSafeHwnd());
    // Tabbing in selects the whole text.
    int start = -1, end = -1;
    second->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    // From the last field Tab wraps round to the first.
    headless::KeyPress(VK_TAB);
    EXPECT_EQ(::GetFocus(), first->GetSafeHwnd());
}

TEST_F(EditOnWindow, AHandlerMaySetTheTextAgain)
{
    HostWindow host;
    auto* e = host.Add<CZyEdit>({{"id", "e"}, {"left", "10"}, {"top", "20"}, {"onchange", "setAgain"}});
    host.Show(true);
    // SetText reports a change too, so this handler triggers the event it is answering. The test
    // needs that chain to end, with the handler's text and not the typed "a" left in the field.
    Eval("function setAgain(a) { host.e.SetText('again'); }");
    Focus(*e);
    headless::Type("a");
    EXPECT_EQ(e->GetText(), "again");
}

}  // namespace
