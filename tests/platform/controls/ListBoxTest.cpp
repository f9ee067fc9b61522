/*
 * Checks the list box through its wrapper class, and once as a bare window: row storage,
 * searching, owner drawing, scrolling, and keyboard and mouse input. Most tests create a list
 * under the fixture's parent window, fix the row height at 20 in a client area 100 pixels high,
 * and so know that five rows show. Expected top rows and pixels follow from that. Several tests
 * walk a table of cases in which each step starts from the state the previous one left, so entries
 * can't be reordered or removed on their own.
 */
#include "ControlTestKit.h"

#include "platform/controls/CListBox.h"

namespace {

using ListBox = ControlTest;

// Without LBS_SORT rows stay where they are inserted, and without a border the client area is as
// large as the rectangle given to Create. LBS_NOTIFY is needed for the selection and double-click
// notifications that are counted.
constexpr DWORD kPlain = WS_CHILD | WS_VISIBLE | LBS_NOTIFY;
constexpr DWORD kOwnerDrawn = kPlain | LBS_OWNERDRAWFIXED;

// Rows painted by the list itself: row i in colours[i % 3], the selected one black.
class PaintedList : public CListBox {
public:
    static constexpr COLORREF colours[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    std::vector<UINT> drawn;
    // Has to be set before Create, because a list with fixed owner-drawn rows asks for their
    // height while it is being created. 0 keeps the height already in the structure.
    int measuredHeight = 0;

    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        if (measuredHeight)
            mis->itemHeight = static_cast<UINT>(measuredHeight);
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        drawn.push_back(dis->itemID);
        CDC* dc = CDC::FromHandle(dis->hDC);
        const bool selected = dis->itemState & ODS_SELECTED;
        dc->FillSolidRect(&dis->rcItem, selected ? RGB(0, 0, 0) : colours[dis->itemID % 3]);
    }
};

void Fill(CListBox& list, int n)
{
    for (int i = 0; i < n; ++i)
        list.AddString(("row " + std::to_string(i)).c_str());
}

TEST_F(ListBox, StringsDataAndSelectionFollowInsertsAndDeletes)
{
    CListBox list;
    ASSERT_TRUE(list.Create(kPlain, CRect(10, 10, 160, 110), &top, 5));
    EXPECT_EQ(list.AddString("b"), 0);
    EXPECT_EQ(list.AddString("d"), 1);
    EXPECT_EQ(list.InsertString(0, "a"), 0);
    EXPECT_EQ(list.InsertString(2, "c"), 2);
    EXPECT_EQ(list.InsertString(99, "e"), 4) << "past the end appends";
    EXPECT_EQ(list.InsertString(-1, "f"), 5) << "-1 appends";
    ASSERT_EQ(list.GetCount(), 6);
    const char* expected[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.GetText(i), expected[i]) << i;
    EXPECT_EQ(list.SetItemData(3, 0xD00D), LB_OKAY);
    EXPECT_EQ(list.GetItemData(3), 0xD00Du);

    // One continuous story: d is at 3, moves to 4 when a row goes in above it, and returns to 3
    // when that row is deleted. Deleting the selected row leaves no selection instead of passing
    // it to a neighbour. DeleteString returns the number of rows left, hence 6 after deleting row
    // 6 of 7.
    struct Case {
        const char* what;
        std::function<void()> act;
        int selection;
        int count;
    } cases[] = {
        {"select d", [&] { EXPECT_EQ(list.SetCurSel(3), 3); }, 3, 6},
        {"insert before it", [&] { list.InsertString(0, "z"); }, 4, 7},
        {"delete after it", [&] { EXPECT_EQ(list.DeleteString(6), 6); }, 4, 6},
        {"delete before it", [&] { list.DeleteString(0); }, 3, 5},
        {"out of range selects none", [&] { EXPECT_EQ(list.SetCurSel(5), LB_ERR); }, -1, 5},
        {"select again", [&] { list.SetCurSel(1); }, 1, 5},
        {"delete the selected row", [&] { list.DeleteString(1); }, -1, 4},
        {"delete outside", [&] { EXPECT_EQ(list.DeleteString(4), LB_ERR); }, -1, 4},
        {"reset", [&] { list.SetCurSel(0); list.ResetContent(); }, -1, 0},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(list.GetCurSel(), c.selection) << c.what;
        EXPECT_EQ(list.GetCount(), c.count) << c.what;
    }
    EXPECT_EQ(list.GetText(0), "") << "outside the rows";
    EXPECT_EQ(list.GetTextLen(0), LB_ERR);
    // Item data is unsigned, so the error value -1 comes back with all bits set and has to be cast
    // for the comparison.
    EXPECT_EQ(list.GetItemData(0), static_cast<DWORD_PTR>(LB_ERR));
    EXPECT_EQ(Commands(top, list, LBN_SELCHANGE), 0) << "a selection set by request is not notified";
}

TEST_F(ListBox, FindsAndSelectsStringsWithoutCase)
{
    CListBox list;
    ASSERT_TRUE(list.Create(kPlain, CRect(10, 10, 160, 110), &top, 5));
    for (const char* t : {"apple", "Banana", "band", "cherry"})
        list.AddString(t);
    // The search begins at the row after the given index and wraps round. After 1, "ban" finds
    // band at 2; after 2 it passes cherry and apple and ends at Banana, 1. With -1 it starts at
    // the top. An exact search rejects "BAN" because it is merely a prefix.
    struct Case {
        int after;
        const char* text;
        int exact, prefix;
    } cases[] = {
        {-1, "banana", 1, 1}, {-1, "BAN", -1, 1}, {1, "ban", -1, 2}, {2, "ban", -1, 1}, {-1, "kiwi", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.FindStringExact(c.after, c.text), c.exact) << c.text << " after " << c.after;
        EXPECT_EQ(list.SelectString(c.after, c.text), c.prefix) << c.text << " after " << c.after;
        if (c.prefix >= 0)
            EXPECT_EQ(list.GetCurSel(), c.prefix) << c.text;
    }
}

TEST_F(ListBox, OwnerDrawnRowsAtTheMeasuredHeight)
{
    PaintedList list;
    list.measuredHeight = 20;
    ASSERT_TRUE(list.Create(kOwnerDrawn, CRect(10, 10, 110, 110), &top, 7));
    EXPECT_EQ(list.GetItemHeight(), 20) << "the parent's WM_MEASUREITEM answer";
    Fill(list, 8);
    list.SetItemData(2, 42);
    list.SetCurSel(1);
    hl::Pump();
    // 100 pixels hold rows 0 to 4; no row past the client area is drawn.
    for (UINT id : list.drawn)
        EXPECT_LT(id, 5u);
    EXPECT_EQ(hl::Pixel(list, 50, 10), PaintedList::colours[0]);
    EXPECT_EQ(hl::Pixel(list, 50, 30), RGB(0, 0, 0)) << "the selected row";
    EXPECT_EQ(hl::Pixel(list, 50, 50), PaintedList::colours[2]);
    // y = 99 is the last pixel of row 4, which covers 80 to 99.
    EXPECT_EQ(hl::Pixel(list, 50, 99), PaintedList::colours[4 % 3]);

    // With 8 rows and 5 showing, 3 is the highest possible top index, so rows 3 to 7 fill the list
    // exactly.
    list.SetTopIndex(3);
    hl::Pump();
    EXPECT_EQ(list.GetTopIndex(), 3);
    EXPECT_EQ(hl::Pixel(list, 50, 10), PaintedList::colours[0]) << "row 3 on top";
    EXPECT_EQ(hl::Pixel(list, 50, 90), PaintedList::colours[7 % 3]) << "row 7 last";
}

TEST_F(ListBox, ParentDrawsWithoutAFrameworkClass)
{
    std::vector<DRAWITEMSTRUCT> seen;
    // Installed before the window is created, since WM_MEASUREITEM arrives during creation and
    // would otherwise go unanswered.
    top.hook = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
            EXPECT_EQ(mis->CtlType, static_cast<UINT>(ODT_LISTBOX));
            mis->itemHeight = 25;
            *result = TRUE;
            return true;
        }
        if (msg == WM_DRAWITEM) {
            // Stored by value, as the structure lasts no longer than the message. The copied hDC
            // must not be used afterwards; the test reads just the plain values.
            seen.push_back(*reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            *result = TRUE;
            return true;
        }
        return false;
    };
    // For a child window the menu argument carries the control's id, which comes back as CtlID 9
    // in the draw message.
    HWND list = ::CreateWindowEx(0, WC_LISTBOX, "", kOwnerDrawn, 10, 10, 100, 60, top, reinterpret_cast<HMENU>(9),
                                 nullptr, nullptr);
    ASSERT_TRUE(list);
    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("y"));
    ::SendMessage(list, LB_SETITEMDATA, 1, 77);
    ::SendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(::SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 25);
    hl::Pump();
    ASSERT_GE(seen.size(), 2u);
    // Counted from the end so that extra earlier paints don't matter: the last paint draws row 0
    // and then row 1. At 25 pixels a row, row 1 covers 25 to 50.
    const DRAWITEMSTRUCT& second = seen[seen.size() - 1];
    EXPECT_EQ(second.CtlID, 9u);
    EXPECT_EQ(second.itemID, 1u);
    EXPECT_EQ(second.itemData, 77u);
    EXPECT_TRUE(second.itemState & ODS_SELECTED);
    EXPECT_EQ(second.rcItem.top, 25);
    EXPECT_EQ(second.rcItem.bottom, 50);
    EXPECT_FALSE(seen[seen.size() - 2].itemState & ODS_SELECTED);
    ::DestroyWindow(list);
    // The hook refers to the local vector seen, so it must be gone before this function returns.
    top.hook = nullptr;
}

TEST_F(ListBox, ItemRectanglesAndItemFromPointFollowTheTopIndex)
{
    CListBox list;
    ASSERT_TRUE(list.Create(kPlain, CRect(10, 10, 110, 110), &top, 5));
    list.SetItemHeight(0, 20);
    Fill(list, 10);
    EXPECT_EQ(list.SetTopIndex(2), LB_OKAY);
    EXPECT_EQ(list.SetTopIndex(10), LB_ERR);
    EXPECT_EQ(list.GetTopIndex(), 2);
    CRect r;
    ASSERT_EQ(list.GetItemRect(3, &r), LB_OKAY);
    // Rectangles are relative to the client area: row 3 is the second one visible when row 2 is on
    // top, so it begins at 20.
    EXPECT_EQ(r, CRect(0, 20, 100, 40));
    EXPECT_EQ(list.GetItemRect(10, &r), LB_ERR);
    // The row is the top index plus y / 20, so y = 45 gives 2 + 2 = 4. Points outside still name a
    // row, with the flag set: y = 130 gives 2 + 6 = 8, and x = 150 is beyond the width of 100.
    struct Case {
        int x, y;
        UINT item;
        BOOL outside;
    } cases[] = {{5, 5, 2, FALSE}, {5, 45, 4, FALSE}, {99, 99, 6, FALSE}, {5, 130, 8, TRUE}, {150, 5, 2, TRUE}};
    for (const Case& c : cases) {
        // Neither TRUE nor FALSE, so a call that leaves the flag unset fails the comparison below.
        BOOL outside = -1;
        EXPECT_EQ(list.ItemFromPoint(CPoint(c.x, c.y), outside), c.item) << c.x << "," << c.y;
        EXPECT_EQ(outside, c.outside) << c.x << "," << c.y;
    }
    // The top index never leaves a part of the list empty that rows could fill.
    list.SetTopIndex(8);
    // 10 rows less the 5 showing.
    EXPECT_EQ(list.GetTopIndex(), 5);
}

TEST_F(ListBox, KeysMoveTheSelectionAndKeepItInView)
{
    CListBox list;
    ASSERT_TRUE(list.Create(kPlain, CRect(10, 10, 110, 110), &top, 5));
    list.SetItemHeight(0, 20);  // 5 rows shown
    Fill(list, 20);
    ::SetFocus(list);
    // A page moves by 4, one less than the rows shown: 1 to 5, then 9. The view scrolls just far
    // enough to show the selection, so 5 puts row 1 on top. Page up from 8 gives 4, which becomes
    // the top row. Down on the last row and up on the first change nothing.
    struct Case {
        UINT vk;
        int selection, top;
    } cases[] = {
        {VK_DOWN, 0, 0},  {VK_DOWN, 1, 0},   {VK_NEXT, 5, 1},  {VK_NEXT, 9, 5},   {VK_UP, 8, 5},
        {VK_PRIOR, 4, 4}, {VK_END, 19, 15},  {VK_DOWN, 19, 15}, {VK_HOME, 0, 0}, {VK_UP, 0, 0},
    };
    int changes = 0;
    int last = -1;
    for (const Case& c : cases) {
        hl::KeyPress(c.vk);
        EXPECT_EQ(list.GetCurSel(), c.selection) << c.vk;
        EXPECT_EQ(list.GetTopIndex(), c.top) << c.vk;
        // Adds one for each step that moves the selection. Here 8 of the 10 keys do, as the second
        // VK_DOWN at the end and the last VK_UP stay put.
        changes += c.selection != last;
        last = c.selection;
    }
    EXPECT_EQ(Commands(top, list, LBN_SELCHANGE), changes) << "one notification per change, none without";
}

TEST_F(ListBox, WheelScrollsThreeRowsPerStepWithinTheRows)
{
    CListBox list;
    ASSERT_TRUE(list.Create(kPlain, CRect(10, 10, 110, 110), &top, 5));
    list.SetItemHeight(0, 20);
    Fill(list, 12);
    const POINT p = At(list, 50, 50);
    // A full step is 120. The first -60 is kept but scrolls nothing, and the second completes a
    // step, from 3 to 6. The next would reach 9 but stops at 12 - 5 = 7. Then 240 goes back six
    // rows to 1, and the last step stops at 0.
    struct Case {
        int delta, top;
    } cases[] = {{-120, 3}, {-60, 3}, {-60, 6}, {-120, 7}, {240, 1}, {120, 0}};
    for (const Case& c : cases) {
        hl::Wheel(p.x, p.y, c.delta);
        EXPECT_EQ(list.GetTopIndex(), c.top) << c.delta;
    }
    EXPECT_EQ(list.GetCurSel(), -1) << "the wheel scrolls only";
}

TEST_F(ListBox, ClicksSelectAndDoubleClicksNotify)
{
    CListBox list, quiet;
    ASSERT_TRUE(list.Create(kPlain, CRect(10, 10, 110, 110), &top, 5));
    ASSERT_TRUE(quiet.Create(WS_CHILD | WS_VISIBLE, CRect(120, 10, 220, 110), &top, 6));
    for (CListBox* l : {&list, &quiet}) {
        l->SetItemHeight(0, 20);
        Fill(*l, 3);
    }
    ClickAt(list, 30, 30);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(::GetFocus(), list.GetSafeHwnd());
    EXPECT_EQ(Commands(top, list, LBN_SELCHANGE), 1);
    // Three rows of 20 end at y = 60, so 90 is empty space and the earlier selection has to
    // survive.
    ClickAt(list, 30, 90);
    EXPECT_EQ(list.GetCurSel(), 1) << "below the last row nothing is chosen";
    const POINT p = At(list, 30, 50);
    hl::DoubleClick(p.x, p.y);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(Commands(top, list, LBN_DBLCLK), 1);
    ClickAt(quiet, 30, 10);
    EXPECT_EQ(quiet.GetCurSel(), 0);
    EXPECT_EQ(Commands(top, quiet, LBN_SELCHANGE), 0) << "without LBS_NOTIFY";
}

TEST_F(ListBox, DrawsItsOwnRowsInSystemColours)
{
    CListBox list;
    ASSERT_TRUE(list.Create(kPlain, CRect(10, 10, 110, 110), &top, 5));
    list.SetItemHeight(0, 20);
    Fill(list, 2);
    list.SetCurSel(1);
    hl::Pump();
    // x = 95 is near the right edge, clear of the short row text, so the pixel shows the row's
    // background. Two rows end at y = 40, which leaves y = 80 to the list's own background.
    EXPECT_EQ(hl::Pixel(list, 95, 30), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_FALSE(Ink(list, CRect(0, 0, 100, 20), Dark).IsRectEmpty()) << "row 0's text";
    EXPECT_EQ(hl::Pixel(list, 95, 80), GetSysColor(COLOR_WINDOW)) << "below the rows";
}

}  // namespace
