/*
 * Exercises the list control in a headless host window through its script methods, mouse and
 * keyboard input, timers, painting, file drops and garbage collection. The main fixture builds one
 * list with a column of each type, and tests reach it as host.list from script or through the list
 * pointer. Script handlers append to an events array, while a window procedure put in front of the
 * host's own collects registered messages in a global vector. Time moves only when a test advances
 * the manual clock, so timer steps can be checked just before and just after they fall due. The
 * last two tests build their own lists for the empty picture and for language changes.
 */
#include "controls/CZyListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CZyListCol.h"
#include "controls/windowed/ControlHost.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// These two repeat the "highlight" and "background-color" attributes given in SetUp and must
// change together with them.
const COLORREF kHighlight = RGB(200, 30, 40);
const COLORREF kBackground = RGB(250, 250, 240);

// Registered messages the host window was sent: name, wParam, lParam.
struct Sent {
    UINT msg;
    // The messages checked below carry the cell's row in wParam and its column in lParam.
    WPARAM row;
    LPARAM column;
};
std::vector<Sent> g_sent;
// The host's own procedure, stored by SetUp while SpyProc stands in front of it and put back by
// TearDown.
WNDPROC g_hostProc = nullptr;

// Notes registered messages and passes everything on, so the host behaves as it would without the
// spy.
LRESULT SpyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // RegisterWindowMessage hands out numbers from 0xC000 upwards; ordinary window messages lie
    // below that.
    if (msg >= 0xC000)
        g_sent.push_back(Sent{msg, wParam, lParam});
    return ::CallWindowProc(g_hostProc, hwnd, msg, wParam, lParam);
}

CZyListCol* AddColumn(CZyListCtrl& list, Attributes attributes) { return BuildChild<CZyListCol>(list, attributes); }

// Runs a whole collection before it returns. PrepareForFullGC must come first, as it selects the
// zones to collect; the shrinking kind also compacts the heap, so surviving objects may change
// their address.
void ShrinkingGC()
{
    JSContext* cx = g_JavaScript->GetJsContext();
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
}

// A list of every column type at (10, 10), 360 x 240, rows 20 high, bound as host.list.
class ListOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::UseManualClock(true);
        // The vector is global and would otherwise still hold the messages of the previous test.
        g_sent.clear();
        list = host.Add<CZyListCtrl>({{"id", "list"}, {"left", "10"}, {"top", "10"}, {"width", "360"},
                                      {"height", "240"}, {"itemHeight", "20"}, {"highlight", "rgb(200,30,40)"},
                                      {"background-color", "rgb(250,250,240)"}, {"listctrl-font-color", "rgb(0,0,200)"},
                                      {"onitemclick", "onItem"},
                                      {"oncolumnclick", "onColumn"}, {"onrightclick", "onRight"}});
        // Tests address the columns by their order here: 0 plain text, 1 checkbox, 2 combobox, 3
        // edit, 4 progress, 5 image. The widths add up to 350, so every column fits into the 360
        // pixels of the list without scrolling.
        AddColumn(*list, {{"id", "name"}, {"label", "Name"}, {"width", "60"}});
        AddColumn(*list, {{"id", "done"}, {"type", "checkbox"}, {"width", "40"}});
        // The empty entry in "a,b,,c" is no choice of its own: index 2 is "c".
        AddColumn(*list, {{"id", "pick"}, {"type", "combobox"}, {"list", "a,b,,c"}, {"width", "80"}});
        AddColumn(*list, {{"id", "note"}, {"type", "edit"}, {"width", "60"}});
        AddColumn(*list, {{"id", "bar"}, {"type", "progress"}, {"width", "60"}, {"drawmethod", "99"},
                          {"color1", "rgb(0,200,0)"}, {"bdrawmethod", "99"}, {"bcolor1", "rgb(200,200,200)"}});
        AddColumn(*list, {{"id", "pic"}, {"type", "image"}, {"width", "50"}});
        host.Show(true);
        // Put in place after Show, so the vector holds only what arrives from here on.
        g_hostProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(host.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpyProc)));
        // The handlers keep only some of their arguments: a[2] is the row of an item click and the
        // column of a header click, while a right click gives the client position in a[2] and
        // a[3].
        Eval("var events = []; function onItem(a) { events.push('item' + a[2]); }"
             "function onColumn(a) { events.push('column' + a[2]); }"
             "function onRight(a) { events.push('right' + a[2] + ',' + a[3] + ',' + a[4]); }");
    }
    // The host is a member and is destroyed after this, so it gets its own procedure back first.
    void TearDown() override
    {
        ::SetWindowLongPtr(host.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_hostProc));
        headless::UseManualClock(false);
    }

    // Index 99 lies past the end, so each row is appended. The rows are named r0, r1 and so on;
    // '1' selects choice "b", and '30' is the progress.
    void Rows(int n)
    {
        for (int i = 0; i < n; ++i)
            Eval("host.list.InsertItem(99, ['r" + std::to_string(i) + "', 'false', '1', 'e', '30', ''])");
    }
    // Screen point of a cell's (dx, dy) from its top-left corner.
    POINT CellPoint(int row, int column, int dx, int dy)
    {
        // CellRect answers in the list's client coordinates; mouse input needs screen coordinates.
        RECT cell = list->CellRect(row, column);
        POINT p{cell.left + dx, cell.top + dy};
        ::ClientToScreen(list->GetSafeHwnd(), &p);
        return p;
    }
    POINT CellCentre(int row, int column)
    {
        RECT cell = list->CellRect(row, column);
        // Half the cell's size is passed rather than its middle, because CellPoint adds the corner
        // itself.
        return CellPoint(row, column, (cell.right - cell.left) / 2, (cell.bottom - cell.top) / 2);
    }
    void Click(POINT p) { headless::Click(p.x, p.y); }
    // Picks out one message, so that other registered messages reaching the host do not disturb
    // the counts.
    std::vector<Sent> SentOf(UINT msg)
    {
        std::vector<Sent> of;
        for (const Sent& s : g_sent)
            if (s.msg == msg)
                of.push_back(s);
        return of;
    }

    HostWindow host;
    // The host holds the list as child 0. Tests that delete that child must not use this pointer
    // afterwards, and TearDown does not.
    CZyListCtrl* list = nullptr;
};

TEST_F(ListOnWindow, EachCellKindIsSetAndReadByItsColumnType)
{
    Rows(1);
    // A checkbox takes only "true" as checked, so "yes" reads as false. A combobox is set by
    // index, and an empty value gives the first choice. Progress is stored as given, even above
    // 100, and like checkbox and image it has no text of its own.
    struct Case {
        int column;
        const char* value;
        const char* read;  // GetValue
        const char* text;  // GetText
    } cases[] = {
        {0, "plain", "plain", "plain"},
        {1, "true", "true", ""},
        {1, "yes", "false", ""},
        {2, "2", "c", "c"},
        {2, "", "a", "a"},
        {3, "typed", "typed", "typed"},
        {4, "42", "42", ""},
        {4, "140", "140", ""},
        {5, "/abs/p.png", "/abs/p.png", ""},
    };
    for (const Case& c : cases) {
        const std::string cell = "0, " + std::to_string(c.column);
        Eval("host.list.SetValue(" + cell + ", '" + c.value + "')");
        EXPECT_EQ(Eval("host.list.GetValue(" + cell + ")"), c.read) << c.column << " <- " << c.value;
        EXPECT_EQ(Eval("host.list.GetText(" + cell + ")"), c.text) << c.column << " <- " << c.value;
    }
    // Each column holds the last value its cases wrote: false came from "yes", "a" from the empty
    // string and 140 from the second progress value.
    EXPECT_EQ(Eval("host.list.GetItem(0).join('|')"), "plain|false|a|typed|140|/abs/p.png");
}

TEST_F(ListOnWindow, ScriptMethodsFollowTheirArgumentRules)
{
    Rows(2);
    // The cases share one list and run in order, so each starts from what the earlier ones left.
    // InsertItem(5) on two rows lands at row 2 and InsertItem(-3) at row 0, which makes four rows
    // with r0 now at row 1. Calls with the wrong number of arguments or a row out of range change
    // nothing. UpdateItem with a short array resets the remaining columns, and GetCurSel returns
    // the number of selected rows followed by their indexes.
    struct Case {
        const char* code;
        const char* result;
    } cases[] = {
        {"host.list.GetItemCount()", "2"},
        {"host.list.InsertItem(5, ['a']); host.list.GetItemCount() + ':' + host.list.GetText(2, 0)", "3:a"},
        {"host.list.GetItem(2).join('|')", "a|false|a||0|"},
        {"host.list.InsertItem(-3, [7, 'true']); host.list.GetText(0, 0) + ':' + host.list.GetValue(0, 1)",
         ":true"},
        {"host.list.InsertItem(0); host.list.InsertItem(0, 'x'); host.list.GetItemCount()", "4"},
        {"host.list.GetValue()", ""},
        {"host.list.GetValue(1)", "r0"},
        {"host.list.GetValue(9, 0) + host.list.GetText(0, 9) + host.list.GetValue(-1, 0)", ""},
        {"typeof host.list.GetItem(9)", "undefined"},
        {"typeof host.list.GetItem(0, 1)", "undefined"},
        {"host.list.SetValue(1, 0, 'v', 1); host.list.SetValue(1, 0); host.list.GetText(1, 0)", "r0"},
        {"host.list.SetText(1, 4, 'half'); host.list.GetText(1, 4) + ':' + host.list.GetValue(1, 4)", "half:30"},
        {"host.list.SetText(1, 0, 'x', 'y'); host.list.GetText(1, 0)", "r0"},
        {"host.list.UpdateItem(1, ['u', 'true', 2, 'e2', 77, 5]); host.list.GetItem(1).join('|')",
         "u|true|c|e2|77|"},
        {"host.list.UpdateItem(4, ['no']); host.list.UpdateItem(-1, ['no']); host.list.GetItemCount()", "4"},
        {"host.list.UpdateItem(1, ['short']); host.list.GetItem(1).join('|')", "short|false|a||0|"},
        {"host.list.SetCurSel(1)", "true"},
        {"host.list.SetCurSel(9)", "false"},
        {"typeof host.list.SetCurSel()", "undefined"},
        {"host.list.IsSel(1) + ',' + host.list.IsSel(0) + ',' + typeof host.list.IsSel()", "true,false,undefined"},
        {"host.list.GetCurSel().join(',')", "1,1"},
        {"host.list.SelectAll(); host.list.GetCurSel().join(',')", "4,0,1,2,3"},
        {"host.list.UnSelItem(2); host.list.UnSelItem(2, 3); host.list.GetCurSel().join(',')", "3,0,1,3"},
        {"host.list.InvertSelect(); host.list.GetCurSel().join(',')", "1,2"},
        {"host.list.SetCtrlVisible(0, 1, false); host.list.SetCtrlVisible(0, 1); host.list.GetValue(0, 1)", "true"},
        {"host.list.SetItemHeight(30); host.list.SetItemHeight(0); host.list.SetItemHeight(1, 2, 3); "
         "host.list.GetItemCount()",
         "4"},
        {"host.list.SetColumnWidth(0, 77); host.list.SetColumnWidth(0); host.list.SetColumnWidth(40, 5); 1", "1"},
        {"host.list.SetColumnHide(0, true); host.list.SetColumnHide(0); host.list.SetColumnHide(0, false); 1", "1"},
        {"host.list.DeleteItem(); host.list.DeleteItem(0, 1); host.list.DeleteItem('x'); host.list.GetItemCount()",
         "4"},
        {"host.list.DeleteItem(9); host.list.DeleteItem(0); host.list.GetItemCount() + ':' + host.list.GetText(0, 0)",
         "3:short"},
        {"host.list.ClearItem(); host.list.GetItemCount() + ':' + host.list.GetCurSel().join(',')", "0:0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval(c.code), c.result) << c.code;
        // Height and width are not read back by the scripts, so they are checked on the control.
        // The first call of such a case counts; the later ones, with a zero height, a wrong
        // argument count or a column that does not exist, must leave its value alone.
        if (std::string(c.code).find("SetItemHeight") != std::string::npos)
            EXPECT_EQ(list->itemHeight, 30);
        if (std::string(c.code).find("SetColumnWidth") != std::string::npos)
            EXPECT_EQ(list->GetColumnWidth(0), 77);
        // The 77 comes from the SetColumnWidth case that ran before this one.
        if (std::string(c.code).find("SetColumnHide") != std::string::npos)
            EXPECT_EQ(list->GetColumnWidth(0), 77) << "shown again with the width it had";
    }
}

TEST_F(ListOnWindow, IndexListDeletionDeletesTheDistinctListedRows)
{
    // The array has the shape GetCurSel returns: a count, then row indexes. [2, 3, 1] deletes rows
    // 3 and 1; [1, 2, 3] stops after row 2; [9, 0, 4] stops at the end of the array although the
    // count is larger. Repeated rows are deleted once, and rows out of range are skipped.
    struct Case {
        const char* list;
        const char* left;  // column 0 of the rows left
    } cases[] = {
        {"[2, 3, 1]", "r0,r2,r4"},
        {"[3, 1, 1, 4]", "r0,r2,r3"},
        {"[9, 0, 4]", "r1,r2,r3"},
        {"[1, 2, 3]", "r0,r1,r3,r4"},
        {"[2, -1, 7]", "r0,r1,r2,r3,r4"},
        {"[0, 1]", "r0,r1,r2,r3,r4"},
        {"[]", "r0,r1,r2,r3,r4"},
        {"host.list.GetCurSel()", "r0,r1,r2,r3,r4"},
        {"(host.list.SetCurSel(0), host.list.SetCurSel(3), host.list.GetCurSel())", "r1,r2,r4"},
    };
    for (const Case& c : cases) {
        // Every case starts again from r0 to r4 with nothing selected; otherwise the GetCurSel
        // case would see an old selection.
        Eval("host.list.ClearItem()");
        Rows(5);
        Eval(std::string("host.list.DeleteItem(") + c.list + ")");
        EXPECT_EQ(Eval("var t = []; for (var i = 0; i < host.list.GetItemCount(); ++i) t.push(host.list.GetText(i, 0)); "
                       "t.join(',')"),
                  c.left)
            << c.list;
    }
}

TEST_F(ListOnWindow, ManyRowsDeletedAtOnceKeepTheOthersAndTheirSelection)
{
    // The formula skips every third row: i = 1, 2, 3, 4 gives 1, 2, 4, 5, and i = 200 gives 200 +
    // 99 = 299. Element 0 is the count the deletion reads first.
    Eval("for (var i = 0; i < 300; ++i) host.list.InsertItem(i, ['n' + i]);"
         "for (var i = 0; i < 300; i += 3) host.list.SetCurSel(i);"
         "var gone = [200]; for (var i = 1; i <= 200; ++i) gone.push(i + Math.floor((i - 1) / 2));");
    // Rows 1, 2, 4, 5, 7 … go (two of every three); 0, 3, 6 … stay, selected.
    Eval("host.list.DeleteItem(gone)");
    // The rows left are 0, 3, 6 up to 297, so old row 3 is now row 1 and old row 297 is row 99.
    EXPECT_EQ(Eval("host.list.GetItemCount()"), "100");
    EXPECT_EQ(Eval("host.list.GetText(1, 0) + ',' + host.list.GetText(99, 0)"), "n3,n297");
    EXPECT_EQ(Eval("host.list.GetCurSel()[0]"), "100");
    // Asks the control directly as well, so that the script's view and the control's own rows are
    // known to agree.
    EXPECT_EQ(list->GetItemCount(), 100);
    EXPECT_EQ(std::string(list->GetItemText(99, 0).GetString()), "n297");
}

TEST_F(ListOnWindow, MoveItemKeepsTheRowsDataAndSelectsIt)
{
    Rows(4);
    // Rows r0 and r2 carry an object and the others none, so data left behind at an index would
    // show up under the wrong row.
    Eval("host.list.SetItemData(0, {tag: 'zero'}); host.list.SetItemData(2, {tag: 'two'});");
    struct Case {
        const char* code;
        const char* order;
    } cases[] = {
        {"host.list.MoveItem(0, 2)", "r1,r2,r0,r3"},
        {"host.list.MoveItem(3, -5)", "r3,r1,r2,r0"},
        {"host.list.MoveItem(1, 4); host.list.MoveItem(2, 2); host.list.MoveItem(1)", "r3,r1,r2,r0"},
    };
    // Each case continues from the order the last one left. The second argument is the row's final
    // place: MoveItem(0, 2) puts r0 at index 2, and -5 is taken as 0. Moving to 4 in a list of
    // four, to the same place, or without a target changes nothing.
    for (const Case& c : cases) {
        Eval(c.code);
        EXPECT_EQ(Eval("var t = []; for (var i = 0; i < 4; ++i) t.push(host.list.GetText(i, 0)); t.join(',')"),
                  c.order)
            << c.code;
    }
    // After the moves r0 stands at row 3 and r2 at row 2, each still with its own object.
    EXPECT_EQ(Eval("host.list.GetItemData(3).tag + ',' + host.list.GetItemData(2).tag"), "zero,two");
    EXPECT_EQ(Eval("typeof host.list.GetItemData(1)"), "undefined");
    EXPECT_EQ(Eval("host.list.IsSel(0)"), "true") << "the last moved row is selected";
}

// Objects of this class count their finalizations.
int g_finalized = 0;
void CountFinalize(JS::GCContext*, JSObject*) { ++g_finalized; }
// The finalizer is the seventh hook of JSClassOps; the other hooks are not needed and stay null.
const JSClassOps kCountedOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, CountFinalize,
                                nullptr, nullptr, nullptr};
// Foreground finalization runs the hook on the collecting thread during the collection, so the
// plain int counter is up to date as soon as ShrinkingGC returns.
const JSClass kCounted = {"Counted", JSCLASS_FOREGROUND_FINALIZE, &kCountedOps};

// Defines counted(), which makes a new counted object.
bool NewCounted(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSObject* obj = JS_NewObject(cx, &kCounted);
    // When the engine cannot make the object it has already reported the error; returning false
    // passes it on to the calling script.
    if (!obj)
        return false;
    args.rval().setObject(*obj);
    return true;
}

TEST_F(ListOnWindow, ItemDataSurvivesShrinkingCollectionsAndGoesWithItsRow)
{
    JSContext* cx = g_JavaScript->GetJsContext();
    // Rooted, because defining the function can allocate and so start a collection that moves or
    // frees what is not rooted.
    JS::RootedObject global(cx, g_JavaScript->GetGlobalObject());
    ASSERT_NE(JS_DefineFunction(cx, global, "counted", NewCounted, 0, 0), nullptr);
    Rows(4);
    // Plain objects start in the nursery: minor and compacting collections move them.
    Eval("for (var i = 0; i < 3; ++i) host.list.SetItemData(i, {n: i, pad: new Array(100).fill(i)});"
         "host.list.SetItemData(3, counted());");
    for (int i = 0; i < 3; ++i) {
        // The throwaway objects fill the nursery, which forces minor collections before the full
        // compacting one.
        Eval("var junk = []; for (var k = 0; k < 5000; ++k) junk.push({k: k}); junk = null;");
        ShrinkingGC();
    }
    // The sum is 0 + 1 + 2: two stored numbers and one element of the padding array, so nested
    // contents are checked too.
    EXPECT_EQ(Eval("host.list.GetItemData(0).n + host.list.GetItemData(1).n + host.list.GetItemData(2).pad[5]"), "3");
    EXPECT_EQ(Eval("host.list.GetItemData().n"), "0");
    EXPECT_EQ(Eval("typeof host.list.GetItemData(3)"), "object");
    // Counting starts here; the only counted object alive is the one held by row 3.
    g_finalized = 0;
    ShrinkingGC();
    EXPECT_EQ(g_finalized, 0) << "kept while its row exists";
    // The move brings the first counted object to row 0 and pushes the plain object with n = 0 to
    // row 1, where a second counted object replaces it. Both counted objects are now held by rows.
    Eval("host.list.MoveItem(3, 0); host.list.SetItemData(1, counted());");
    ShrinkingGC();
    EXPECT_EQ(g_finalized, 0);
    // The plain objects have a property n and the counted ones do not, so its absence shows which
    // object row 0 holds. The comparison shows that reading twice gives the same object.
    EXPECT_EQ(Eval("host.list.GetItemData(0) === host.list.GetItemData(0) && !('n' in host.list.GetItemData(0))"),
              "true") << "moved with its row";
    // Frees the first counted object; the second moves up with its row from index 1 to index 0.
    Eval("host.list.DeleteItem(0)");
    ShrinkingGC();
    EXPECT_EQ(g_finalized, 1) << "released with its row";
    // Setting null drops the data but keeps the row, which then answers undefined.
    Eval("host.list.SetItemData(0, null)");
    ShrinkingGC();
    EXPECT_EQ(g_finalized, 2) << "released when forgotten";
    EXPECT_EQ(Eval("typeof host.list.GetItemData(0)"), "undefined");
    Eval("host.list.SetItemData(1, counted()); host.list.ClearItem()");
    ShrinkingGC();
    EXPECT_EQ(g_finalized, 3);
}

TEST_F(ListOnWindow, CheckBoxClickFlipsTheCellAndTheHeaderFollowsEveryRow)
{
    Rows(2);
    // Row 1 is checked beforehand, so the click on row 0 completes the column and the header box
    // has to turn checked.
    Eval("host.list.SetValue(1, 1, 'true')");
    Click(CellCentre(0, 1));
    EXPECT_EQ(Eval("host.list.GetValue(0, 1)"), "true");
    auto clicked = SentOf(CXListCtrl::CheckBoxClickedMessage());
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].row, 0u);
    EXPECT_EQ(clicked[0].column, 1);
    EXPECT_EQ(list->header.ItemImage(1), ZyHeaderCtrl::kChecked) << "the last unchecked cell checked";
    // A click on the box is also an ordinary item click for the script.
    EXPECT_EQ(Eval("events.join(';')"), "item0");

    Click(CellCentre(1, 1));
    EXPECT_EQ(Eval("host.list.GetValue(1, 1)"), "false");
    // One unchecked cell is enough to clear the header box.
    EXPECT_EQ(list->header.ItemImage(1), ZyHeaderCtrl::kUnchecked);

    // The header box sets every row, then the column's click.
    RECT item;
    // The item's rectangle is relative to the header, so it is mapped through the header's window
    // and not the list's.
    list->header.GetItemRect(1, &item);
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ::ClientToScreen(list->header.GetSafeHwnd(), &p);
    Click(p);
    EXPECT_EQ(list->header.ItemImage(1), ZyHeaderCtrl::kChecked);
    EXPECT_EQ(Eval("host.list.GetValue(0, 1) + host.list.GetValue(1, 1)"), "truetrue");
    Click(p);
    EXPECT_EQ(Eval("host.list.GetValue(0, 1) + host.list.GetValue(1, 1)"), "falsefalse");
    // Header clicks add only column events; setting every row from the header calls no item
    // handler.
    EXPECT_EQ(Eval("events.join(';')"), "item0;item1;column1;column1");
}

TEST_F(ListOnWindow, DropButtonOpensTheChoicesAfterItsTimer)
{
    Rows(2);
    Eval("host.list.SetCurSel(0)");
    // The test treats the button as a square at the right end of the cell, so one side length
    // serves for both directions.
    const RECT button = list->DropButtonRect(0, 2);
    const int side = button.right - button.left;
    // Beside the button: nothing opens.
    Click(CellPoint(0, 2, 3, side / 2));
    // Waits well past the 100 ms opening timer, so a drop-down wrongly started by this press would
    // be open by now.
    headless::AdvanceClock(200);
    EXPECT_EQ(list->DropDown(), nullptr);

    const RECT cell = list->CellRect(0, 2);
    // Half a side in from the cell's right edge is the middle of the button.
    Click(CellPoint(0, 2, cell.right - cell.left - side / 2, side / 2));
    headless::AdvanceClock(90);
    EXPECT_EQ(list->DropDown(), nullptr) << "timer 1 runs 100 ms";
    headless::AdvanceClock(20);
    CXComboList* drop = list->DropDown();
    ASSERT_NE(drop, nullptr);
    // The cell was filled with '1', so the list opens with "b" selected.
    EXPECT_EQ(drop->GetCurSel(), 1);
    RECT place;
    drop->GetWindowRect(&place);
    // This is the lower left corner of the cell. The drop-down overlaps the cell's bottom line by
    // one pixel and is one pixel narrower than the cell.
    POINT cellTopLeft{cell.left, cell.bottom};
    ::ClientToScreen(list->GetSafeHwnd(), &cellTopLeft);
    EXPECT_EQ(place.left, cellTopLeft.x);
    EXPECT_EQ(place.top, cellTopLeft.y - 1);
    EXPECT_EQ(place.right - place.left, cell.right - cell.left - 1);
    EXPECT_EQ(::GetFocus(), drop->GetSafeHwnd());
}

// Opens row 0's drop-down (choice "b" selected).
class ChoiceOnWindow : public ListOnWindow {
protected:
    void Open()
    {
        Eval("host.list.SetCurSel(0)");
        const RECT button = list->DropButtonRect(0, 2);
        // Presses two pixels inside the button's right edge, given relative to the cell, and then
        // runs past the 100 ms opening timer.
        Click(CellPoint(0, 2, button.right - list->CellRect(0, 2).left - 2, 3));
        headless::AdvanceClock(110);
        ASSERT_NE(list->DropDown(), nullptr);
    }
};

TEST_F(ChoiceOnWindow, KeysAndClicksChooseOrPutBackWithTheirTimers)
{
    Rows(2);
    const UINT selection = CXListCtrl::ComboSelectionMessage();
    // The drop-down opens on "b", so one Down key reaches "c". The cell follows 50 ms later: after
    // 40 ms it still reads "b", after 60 ms "c". Enter and a click on a row send one selection
    // message and close the drop-down, while moving with the keys sends none. The "Escape" case
    // leaves the drop-down open on purpose, as the key itself is pressed further down.
    struct Case {
        const char* name;
        std::vector<UINT> keys;  // then
        bool clickRow2;
        int wait;                // ms
        const char* text;        // the cell after
        bool open;               // the drop-down after
        size_t selections;       // COMBO_SELECTION messages
    } cases[] = {
        {"Down follows after 50 ms", {VK_DOWN}, false, 40, "b", true, 0},
        {"Down then 50 ms", {VK_DOWN}, false, 60, "c", true, 0},
        {"Enter takes the choice", {VK_DOWN, VK_RETURN}, false, 60, "c", false, 1},
        {"Escape puts back", {VK_DOWN, VK_DOWN}, false, 0, "b", true, 0},
        {"a click takes that choice", {}, true, 60, "c", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with "b" in the cell and no recorded messages, whatever the previous
        // one chose.
        Eval("host.list.SetValue(0, 2, '1')");
        g_sent.clear();
        Open();
        for (UINT key : c.keys)
            headless::KeyPress(key);
        if (c.clickRow2) {
            CXComboList* drop = list->DropDown();
            // The row's rectangle is relative to the drop-down's own window, so that window does
            // the mapping.
            RECT row = drop->RowRect(2);
            POINT p{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
            ::ClientToScreen(drop->GetSafeHwnd(), &p);
            headless::Click(p.x, p.y);
        }
        headless::AdvanceClock(static_cast<uint64_t>(c.wait));
        EXPECT_EQ(Eval("host.list.GetText(0, 2)"), c.text);
        EXPECT_EQ(list->DropDown() != nullptr, c.open);
        const auto sent = SentOf(selection);
        ASSERT_EQ(sent.size(), c.selections);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].row, 0u);
            EXPECT_EQ(sent[0].column, 2);
        }
        if (c.open) {
            // Lets the pending choice reach the cell first, so that Escape really has something to
            // undo. The text goes back at once, while the window is destroyed only when its timer
            // fires.
            headless::AdvanceClock(60);
            headless::KeyPress(VK_ESCAPE);
            EXPECT_EQ(Eval("host.list.GetText(0, 2)"), "b") << "Escape puts back the choice at once";
            EXPECT_NE(list->DropDown(), nullptr);
            headless::AdvanceClock(60);
            EXPECT_EQ(list->DropDown(), nullptr) << "timer 2 destroys it";
            EXPECT_EQ(Eval("host.list.GetValue(0, 2)"), "b");
        }
    }
}

TEST_F(ChoiceOnWindow, EscapeWithoutAChoicePutsBackTheFirstAndFocusLossCancels)
{
    Rows(2);
    Eval("host.list.SetValue(0, 2, '9')");  // outside the choices: no text
    Open();
    // The cell matches no choice, so the drop-down starts on the first one, and Down leads to "b".
    EXPECT_EQ(list->DropDown()->GetCurSel(), 0);
    headless::KeyPress(VK_DOWN);
    headless::AdvanceClock(60);
    EXPECT_EQ(Eval("host.list.GetText(0, 2)"), "b");
    // A press on the list moves the focus off the drop-down: cancelled as by Escape.
    Click(CellCentre(1, 0));
    // What comes back is the cell's earlier empty text, not the choice the drop-down had started
    // on.
    EXPECT_EQ(Eval("host.list.GetText(0, 2)"), "");
    headless::AdvanceClock(60);
    EXPECT_EQ(list->DropDown(), nullptr);
    // Cancelling tells the host nothing about a selection, although the cell showed "b" for a
    // while.
    EXPECT_TRUE(SentOf(CXListCtrl::ComboSelectionMessage()).empty());
}

TEST_F(ChoiceOnWindow, DeletingTheListWithItsDropDownOpenTakesItAlong)
{
    Rows(1);
    Open();
    // Only the window handle is kept, since the drop-down object goes away together with the list.
    const HWND drop = list->DropDown()->GetSafeHwnd();
    headless::KeyPress(VK_DOWN);  // timer 4 pending
    host.Window().DeleteChild(0);
    EXPECT_FALSE(::IsWindow(drop));
    // Runs past the pending 50 ms timer, which must not reach the deleted list.
    headless::AdvanceClock(200);
    EXPECT_EQ(host.Window().GetChildCount(), 0);
}

TEST_F(ListOnWindow, InPlaceEditTakesTheTypedTextWhenAClickEndsIt)
{
    Rows(2);
    struct Case {
        const char* name;
        int end;  // 0 click elsewhere, 1 wheel, 2 a row-changing method
    } cases[] = {{"a click elsewhere", 0}, {"the wheel", 1}, {"InsertItem", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single click on an edit cell starts the editing, with no timer to wait for.
        Click(CellCentre(0, 3));
        ASSERT_TRUE(list->IsEditing());
        EXPECT_TRUE(list->InPlaceEdit().IsWindowVisible());
        EXPECT_EQ(::GetFocus(), list->InPlaceEdit().GetSafeHwnd());
        // End puts the caret behind the existing "e", so the typed name is appended and the cell
        // ends up as "ewheel"-like text: the old letter followed by the new words.
        headless::KeyPress(VK_END);
        headless::Type(c.name);
        if (c.end == 0)
            Click(CellCentre(1, 0));
        else if (c.end == 1) {
            const POINT p = CellCentre(1, 0);
            // A delta of -120 is one wheel notch towards the user.
            headless::Wheel(p.x, p.y, -120);
        } else
            Eval("host.list.InsertItem(9, ['new'])");
        // All three endings must store the typed text, not throw it away. For InsertItem the new
        // row goes to the end, so the edited cell remains at row 0.
        EXPECT_FALSE(list->IsEditing());
        EXPECT_FALSE(list->InPlaceEdit().IsWindowVisible());
        EXPECT_EQ(Eval("host.list.GetText(0, 3)"), std::string("e") + c.name);
        // Puts back the text the next case expects to append to.
        Eval("host.list.SetText(0, 3, 'e')");
    }
}

TEST_F(ListOnWindow, RightPressSelectsThenCallsAndEmptySpaceIsNoItemClick)
{
    Rows(2);
    const POINT p = CellCentre(1, 0);
    headless::MouseDown(p.x, p.y, sarvo::MouseButton::Right);
    headless::MouseUp(p.x, p.y, sarvo::MouseButton::Right);
    // The handler receives the position relative to the list, so the expected text is built from
    // the same point in client coordinates.
    POINT client = p;
    ::ScreenToClient(list->GetSafeHwnd(), &client);
    EXPECT_EQ(Eval("events.join(';')"), "right" + std::to_string(client.x) + "," + std::to_string(client.y) + ",2");
    EXPECT_EQ(Eval("host.list.IsSel(1)"), "true") << "selected before the call";
    Eval("events = []");
    RECT below = list->CellRect(1, 0);
    // The point lies 40 pixels below the last row, inside the list but on no row.
    POINT empty{below.left + 5, below.bottom + 40};
    ::ClientToScreen(list->GetSafeHwnd(), &empty);
    Click(empty);
    EXPECT_EQ(Eval("events.length"), "0");
}

TEST_F(ListOnWindow, AHandlerMayDeleteTheList)
{
    Rows(1);
    // The list is the host's child 0, the one this handler removes. It runs while the list is
    // still handling the click, so the list must not touch its own members once the call has
    // returned.
    DefineDropFirstChild(host.Window());
    list->Put("onitemclick", "dropFirstChild");
    Click(CellCentre(0, 0));
    EXPECT_EQ(host.Window().GetChildCount(), 0);
}

TEST_F(ListOnWindow, SelectedRowsShowTheHighlightAndAnEmptyListItsMessage)
{
    auto background = [&](int x, int y) { return PixelOf(list->GetSafeHwnd(), x, y); };
    RECT head;
    list->header.GetWindowRect(&head);
    const int headHeight = head.bottom - head.top;
    // Empty: the background colour, the message's ink 10 pixels below the header.
    EXPECT_EQ(background(5, headHeight + 5), kBackground);
    // The colour is the "listctrl-font-color" from SetUp, which sets the message's ink apart from
    // the background.
    RECT ink = InkBox(list->GetSafeHwnd(), 360, 240, RGB(0, 0, 200));
    EXPECT_GE(ink.top, headHeight + 10);
    EXPECT_LT(ink.top, headHeight + 30);
    Rows(2);
    Eval("host.list.SetCurSel(1)");
    // The repaint caused by the new rows and the selection has to run before pixels are read.
    headless::Pump();
    const RECT row1 = list->CellRect(1, 0);
    const RECT row0 = list->CellRect(0, 0);
    // Two pixels in from the cell's right and top edges keeps clear of the short row name.
    EXPECT_EQ(background(row1.right - 2, row1.top + 2), kHighlight);
    EXPECT_EQ(background(row0.right - 2, row0.top + 2), kBackground);
}

TEST_F(ListOnWindow, AProgressCellShowsItsPercentageOverTheDonePart)
{
    Rows(1);
    Eval("host.list.SetValue(0, 4, '42')");
    headless::Pump();
    HWND hwnd = list->GetSafeHwnd();
    const RECT bar = list->CellRect(0, 4);
    // The bar leaves one pixel free on each side. For a cell 60 wide that is 58, of which 58 * 42
    // / 100 = 24 are done, so the done part ends 25 pixels from the cell's left edge.
    const int inner = bar.right - bar.left - 2;
    const int doneRight = bar.left + 1 + inner * 42 / 100;
    // Three pixels below the top stays above the centred percentage text.
    const int y = bar.top + 3;
    EXPECT_EQ(PixelOf(hwnd, bar.left + 3, y), RGB(0, 200, 0));
    EXPECT_EQ(PixelOf(hwnd, doneRight - 2, y), RGB(0, 200, 0));
    // Two pixels to either side of the computed edge must differ, which pins the boundary without
    // depending on its exact column.
    EXPECT_EQ(PixelOf(hwnd, doneRight + 2, y), RGB(200, 200, 200));
    // "42%" in the inverse of the done part's colour, centred: pinkish pixels on both sides of the middle.
    int left = 0, right = 0;
    const int middle = (bar.left + bar.right) / 2;
    for (int py = bar.top; py < bar.bottom; ++py)
        for (int px = bar.left; px < bar.right; ++px) {
            const COLORREF c = PixelOf(hwnd, px, py);
            // The inverse of (0, 200, 0) is (255, 55, 255). The loose limits also take in blended
            // edge pixels, while neither bar colour passes them.
            if (GetRValue(c) > 200 && GetGValue(c) < 150 && GetBValue(c) > 200)
                ++(px < middle ? left : right);
        }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

TEST_F(ListOnWindow, DroppedFilesCallOnDropFileOncePerFileInOrderWithWholePaths)
{
    list->Put("ondropfile", "onDrop");
    // Each call gets the number of files in the whole drop as a[0] and its own path as a[2], so
    // all three entries begin with "3:".
    Eval("var drops = []; function onDrop(a) { drops.push(a[0] + ':' + a[2]); }");
    // The path is 334 characters long, more than a MAX_PATH buffer of 260 could hold, so a cut
    // would show in the comparison.
    const std::string longPath = "/data/" + std::string(320, 'x') + "/end.txt";
    const POINT inside = host.Screen(100, 120);
    // The files are dropped on the host's window, and the point decides that the list receives
    // them.
    headless::DropFiles(host.Handle(), inside.x, inside.y, {"/a/first.png", longPath, "/c/thïrd.ogg"});
    EXPECT_EQ(Eval("drops.length"), "3");
    EXPECT_EQ(Eval("drops[0]"), "3:/a/first.png");
    EXPECT_EQ(Eval("drops[1]"), "3:" + longPath);
    EXPECT_EQ(Eval("drops[2]"), "3:/c/thïrd.ogg");
    // Beside the list the window takes no files: nothing is called.
    const POINT beside = host.Screen(390, 290);
    headless::DropFiles(host.Handle(), beside.x, beside.y, {"/b/ignored.txt"});
    EXPECT_EQ(Eval("drops.length"), "3");
}

TEST_F(ListOnWindow, ADropHandlerMayDeleteTheList)
{
    DefineDropFirstChild(host.Window());
    list->Put("ondropfile", "dropFirstChild");
    const POINT inside = host.Screen(100, 120);
    // The first call deletes the list while two files are still to be reported; those must not be
    // passed to the deleted control.
    headless::DropFiles(host.Handle(), inside.x, inside.y, {"/a", "/b", "/c"});
    EXPECT_EQ(host.Window().GetChildCount(), 0);
}

TEST_F(ListOnWindow, AHiddenColumnsDividerCannotBeDraggedOpen)
{
    Rows(1);
    RECT head;
    list->header.GetWindowRect(&head);
    const int y = (head.top + head.bottom) / 2;
    // Column 1 starts at 60: dragging its left divider (column 0's right edge) widens column 0.
    headless::Drag(head.left + 60, y, head.left + 90, y);
    // The divider moves 30 pixels to the right, and the width grows from 60 to 90 with it.
    EXPECT_EQ(list->GetColumnWidth(0), 90);
    Eval("host.list.SetColumnHide(0, true)");
    EXPECT_EQ(list->GetColumnWidth(0), 0);
    // The hidden column has no width, so its divider lies at the header's left end, where this
    // drag starts.
    headless::Drag(head.left, y, head.left + 40, y);
    EXPECT_EQ(list->GetColumnWidth(0), 0);
    // A width set while hidden is the one it shows with.
    Eval("host.list.SetColumnWidth(0, 70)");
    EXPECT_EQ(list->GetColumnWidth(0), 0);
    Eval("host.list.SetColumnHide(0, false)");
    EXPECT_EQ(list->GetColumnWidth(0), 70);
}

TEST(ListEmptyPicture, IsStretchedBelowTheHeaderWhileThereAreNoRows)
{
    // Both halves get the same colour, so the picture is solid and any point it covers can be
    // checked.
    WriteHalves("empty.png", 8, 8, 4, RGB(90, 20, 160), RGB(90, 20, 160));
    HostWindow host;
    auto* list = host.Add<CZyListCtrl>({{"id", "list"}, {"left", "10"}, {"top", "10"}, {"width", "200"},
                                        {"height", "150"}, {"emptyimage", "empty.png"}, {"headHeight", "90"}});
    AddColumn(*list, {{"label", "A"}});
    host.Show(true);
    ASSERT_TRUE(list->header.font);
    // The "headHeight" of 90 stands for 9 points: 9 * 96 / 72 = 12 pixels. The minus sign makes
    // lfHeight the character height rather than the cell height.
    EXPECT_EQ(list->header.font->GetDescription().lfHeight, -12) << "9 points at 96 pixels per inch";
    RECT head;
    list->header.GetWindowRect(&head);
    const int below = head.bottom - head.top;
    // One sample just below the header at the left and one near the lower right corner show that
    // the 8 by 8 picture is stretched over the whole area.
    EXPECT_EQ(PixelOf(list->GetSafeHwnd(), 5, below + 2), RGB(90, 20, 160));
    EXPECT_EQ(PixelOf(list->GetSafeHwnd(), 190, 140), RGB(90, 20, 160));
    Eval("host.list.InsertItem(0, ['x'])");
    headless::Pump();
    EXPECT_NE(PixelOf(list->GetSafeHwnd(), 190, 140), RGB(90, 20, 160));
}

TEST(ListLanguage, ColumnLabelsFollowTheLanguageOnTheHeader)
{
    // The key "_size" has a different text in each language, while "Name" is in neither file and
    // so has to stay as it is.
    ScopedLanguages languages("lang-list",
                              {{"english.lang", "[language]\n_size=Size\n"},
                               {"french.lang", "[language]\n_size=Taille\n"}},
                              "english");
    {
        HostWindow host;
        auto* list = host.Add<CZyListCtrl>({{"id", "list"}, {"left", "10"}, {"top", "10"}, {"width", "200"},
                                            {"height", "100"}});
        AddColumn(*list, {{"label", "Name"}});
        AddColumn(*list, {{"label", "_size"}});
        host.Show(true);
        // Asks the header window itself, which copies the label into the buffer, so the test sees
        // what is shown and not what the column object stores.
        auto headerText = [&](int item) {
            char text[64] = "";
            HDITEM info;
            info.mask = HDI_TEXT;
            info.pszText = text;
            info.cchTextMax = sizeof text;
            list->header.GetItem(item, &info);
            return std::string(text);
        };
        EXPECT_EQ(headerText(1), "Size");
        g_Language->SetLanguage("french");
        // The labels are read again by this call, after the language has been switched.
        list->RefreshLanguage();
        EXPECT_EQ(headerText(0), "Name");
        EXPECT_EQ(headerText(1), "Taille");
    }
}

}  // namespace
