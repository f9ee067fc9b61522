/*
 * Drives a list-view control through simulated mouse, wheel and keyboard input and compares what
 * it does with fixed rules for selection, notifications, geometry, custom drawing, tips and
 * scrolling. Make creates the control under the fixture's top window and hooks that parent, Fill
 * gives it columns and rows, and the hook then logs what the list reports into two vectors that
 * the tests read back. Input and invalidation take effect through hl::Pump, so a test acts, pumps
 * and then checks. Counts in the logs run on until a test clears them. Expected sizes are mostly
 * worked out from the measured row and header heights, so they hold for different fonts.
 */
#include "ControlTestKit.h"

#include <functional>
#include <string>

#include "platform/controls/CListCtrl.h"
#include "platform/controls/NativeListView.h"
#include "platform/controls/NativeToolTip.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CImageList.h"
#include "platform/gfx/CSurface.h"

#include "../../support/ScratchDir.h"

namespace {

using sarvo::controls::NativeListView;

// LVS_SHOWSELALWAYS keeps the selection painted when the focus is elsewhere; the highlight test
// takes that bit away again to see the other behaviour.
constexpr DWORD kReport = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT | LVS_SHOWSELALWAYS;

// A copy of the useful fields of one notification. The structure behind lParam belongs to the
// sender and is good only during the message, so the hook must copy and not keep the pointer.
struct Note {
    UINT code;
    int item;
    int subItem;
    UINT newState;
    UINT oldState;
    POINT point;
};

// Fixture with one list and the record of what it told its parent. The hook installed by Make
// captures this fixture, so the members below must outlive it; TearDown removes it first.
class ListView : public ControlTest {
protected:
    CListCtrl list;
    std::vector<Note> notes;  // WM_NOTIFY the probe got from the list, custom draw left out
    std::vector<std::pair<DWORD, int>> stages;  // custom draw stage and item (sub-item for sub-item stages)
    // Answers custom draw when set; while it is empty the hook answers CDRF_DODEFAULT and the list
    // paints itself.
    std::function<LRESULT(NMLVCUSTOMDRAW&)> customDraw;
    // Zero matches no notification code, so it switches this off.
    UINT destroyOn = 0;  // the parent destroys the list when told this

    // Creates the window, then installs the hook, so anything sent during creation goes
    // unrecorded. The default rectangle gives a list 400 wide and 300 high. A failed ASSERT in
    // here leaves Make but not the calling test, which goes on with its next line.
    void Make(DWORD style, DWORD exStyle = LVS_EX_FULLROWSELECT, RECT rect = RECT{10, 10, 410, 310})
    {
        ASSERT_TRUE(list.Create(style, rect, &top, 5));
        list.SetExtendedStyle(exStyle);
        top.hook = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
            if (msg != WM_NOTIFY)
                return false;
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // Other controls may notify the same parent, and their codes must not be counted as
            // the list's.
            if (hdr->hwndFrom != list.m_hWnd)
                return false;
            if (hdr->code == NM_CUSTOMDRAW) {
                auto& cd = *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
                // Sub-item stages are an item stage with the CDDS_SUBITEM bit added, and iSubItem
                // has a meaning just for those; the other stages are logged by dwItemSpec.
                const bool sub = (cd.nmcd.dwDrawStage & CDDS_SUBITEM) != 0;
                stages.emplace_back(cd.nmcd.dwDrawStage, sub ? cd.iSubItem : static_cast<int>(cd.nmcd.dwItemSpec));
                *result = customDraw ? customDraw(cd) : CDRF_DODEFAULT;
                return true;
            }
            // Codes without a case below keep -1 for item and sub-item, so a test can rely on
            // those fields for clicks and state changes alone.
            Note n{hdr->code, -1, -1, 0, 0, {}};
            if (hdr->code == NM_CLICK || hdr->code == NM_RCLICK) {
                // The real type behind lParam depends on the code, so each cast must stay under
                // the check for its own codes.
                auto* a = reinterpret_cast<NMITEMACTIVATE*>(lParam);
                n = Note{hdr->code, a->iItem, a->iSubItem, 0, 0, a->ptAction};
            } else if (hdr->code == LVN_ITEMCHANGED) {
                auto* v = reinterpret_cast<NMLISTVIEW*>(lParam);
                n = Note{hdr->code, v->iItem, v->iSubItem, v->uNewState, v->uOldState, v->ptAction};
            }
            // Logged before the window may be destroyed, so the last notification is still on
            // record afterwards. The destroy runs inside the list's own call to its parent, which
            // is the situation the destruction test wants.
            notes.push_back(n);
            if (hdr->code == destroyOn)
                list.DestroyWindow();
            return false;
        };
        hl::Pump();
    }
    // Columns go in before the texts because the list refuses text for a sub-item that no column
    // shows. Row 2 reads "r2", "r2c1", "r2c2". The default three columns of 100 cover 300 of the
    // 400 pixels, which leaves a strip beside them that several tests click or probe as empty
    // space.
    void Fill(int rows, int columns = 3, int width = 100)
    {
        for (int c = 0; c < columns; ++c)
            ASSERT_EQ(list.InsertColumn(c, ("Col " + std::to_string(c)).c_str(), LVCFMT_LEFT, width), c);
        for (int r = 0; r < rows; ++r) {
            ASSERT_EQ(list.InsertItem(r, ("r" + std::to_string(r)).c_str()), r);
            for (int c = 1; c < columns; ++c)
                list.SetItemText(r, c, ("r" + std::to_string(r) + "c" + std::to_string(c)).c_str());
        }
        hl::Pump();
    }
    void TearDown() override
    {
        // Dropped before the base class tears down, so messages sent while windows go away no
        // longer reach this fixture.
        top.hook = nullptr;
        ControlTest::TearDown();
    }
    // Starts at -1 because the search begins after the given index. Rows come out in ascending
    // order, so expected lists must be written in ascending order too.
    std::vector<int> Selected() const
    {
        std::vector<int> out;
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            out.push_back(i);
        return out;
    }
    // Client coordinates of the list, header included: in report layout row 0 starts at the
    // header's height, not at 0. A refused call fails the test but still returns a rectangle.
    CRect ItemRect(int item, UINT code = LVIR_BOUNDS) const
    {
        CRect r;
        EXPECT_TRUE(list.GetItemRect(item, &r, code));
        return r;
    }
    CRect SubRect(int item, int sub, int code = LVIR_BOUNDS) const
    {
        CRect r;
        EXPECT_TRUE(list.GetSubItemRect(item, sub, code, r));
        return r;
    }
    // Screen point of a client point of the list.
    POINT In(int x, int y) const { return At(list, x, y); }
    int Count(UINT code) const
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.code == code;
        return n;
    }
    // Points into notes, so the result is good until the next notification or clear. It is null
    // when the code was never logged, which is why the tests assert a count before they use it.
    const Note* Last(UINT code) const
    {
        for (auto it = notes.rbegin(); it != notes.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }
    // Measures with the font the list really uses, or the stock GUI font when WM_GETFONT gives
    // none. The old font is selected back before the DC is released.
    int LineHeight() const
    {
        HDC hdc = ::GetDC(list);
        CDC* dc = CDC::FromHandle(hdc);
        auto font = reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT));
        HGDIOBJ old = ::SelectObject(hdc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        ::SelectObject(hdc, old);
        ::ReleaseDC(list, hdc);
        return static_cast<int>(tm.tmHeight);
    }
    // The window rectangle is in screen coordinates, but the height is the same in either system.
    int HeaderHeight() const
    {
        CRect r;
        ::GetWindowRect(list.GetHeaderCtrl()->m_hWnd, &r);
        return r.Height();
    }
};

// ---------------------------------------------------------------- selection rules

enum class Act { Click, RightPress, Key, ClickEmpty };

// One row of the selection table: the state set up beforehand, one action, and the state it must
// lead to.
struct SelectionCase {
    const char* name;
    bool single;
    std::vector<int> selected;  // before
    int focus;
    // The anchor from which Shift ranges are measured; it is set apart from the focus.
    int mark;
    Act act;
    int target;  // row, or virtual key
    // Pressed in this order before the action and released in reverse after it.
    std::vector<UINT> held;  // VK_CONTROL / VK_SHIFT
    std::vector<int> expected;
    int expectedFocus;  // -2: not checked
};

// The real row depends on the row height and is known once the list exists, so the test swaps this
// value out; being negative, it cannot be mistaken for a row.
const int kPage = -100;  // stands for the row PageDown reaches from 0

// The cases run against ten rows, 0 to 9. Shift alone replaces the selection with the range from
// the mark: with 2 and 5 selected and the mark at 2, a click on 0 gives 0, 1, 2 and drops 5. Ctrl
// and Shift together add the range: with 2 and 7 selected, a click on 4 gives 2, 3, 4, 7. The
// "single" cases use LVS_SINGLESEL, where one row at most stays selected whatever is held.
const SelectionCase kSelectionCases[] = {
    {"plain click selects only the row", false, {1, 2}, 2, 2, Act::Click, 3, {}, {3}, 3},
    {"ctrl click adds a row", false, {1}, 1, 1, Act::Click, 3, {VK_CONTROL}, {1, 3}, 3},
    {"ctrl click removes a selected row", false, {1, 3}, 3, 3, Act::Click, 1, {VK_CONTROL}, {3}, 1},
    {"shift click extends from the mark", false, {1}, 1, 1, Act::Click, 4, {VK_SHIFT}, {1, 2, 3, 4}, 4},
    {"shift click upwards replaces the rest", false, {2, 5}, 2, 2, Act::Click, 0, {VK_SHIFT}, {0, 1, 2}, 0},
    {"ctrl shift click adds the range", false, {2, 7}, 2, 2, Act::Click, 4, {VK_CONTROL, VK_SHIFT}, {2, 3, 4, 7}, 4},
    {"right press on an unselected row selects only it", false, {1, 2}, 2, 2, Act::RightPress, 5, {}, {5}, 5},
    {"right press inside the selection keeps it", false, {1, 2}, 1, 1, Act::RightPress, 2, {}, {1, 2}, 2},
    {"click on empty space clears the selection", false, {1, 2}, 2, 2, Act::ClickEmpty, 0, {}, {}, 2},
    {"ctrl click on empty space keeps it", false, {1, 2}, 2, 2, Act::ClickEmpty, 0, {VK_CONTROL}, {1, 2}, 2},
    {"down moves focus and selection", false, {2}, 2, 2, Act::Key, VK_DOWN, {}, {3}, 3},
    {"up moves focus and selection", false, {2}, 2, 2, Act::Key, VK_UP, {}, {1}, 1},
    {"shift down extends from the mark", false, {2}, 2, 2, Act::Key, VK_DOWN, {VK_SHIFT}, {2, 3}, 3},
    {"ctrl down moves the focus only", false, {2}, 2, 2, Act::Key, VK_DOWN, {VK_CONTROL}, {2}, 3},
    {"home", false, {5}, 5, 5, Act::Key, VK_HOME, {}, {0}, 0},
    {"end", false, {5}, 5, 5, Act::Key, VK_END, {}, {9}, 9},
    {"shift end", false, {5}, 5, 5, Act::Key, VK_END, {VK_SHIFT}, {5, 6, 7, 8, 9}, 9},
    {"page down", false, {0}, 0, 0, Act::Key, VK_NEXT, {}, {kPage}, kPage},
    {"down at the last row stays", false, {9}, 9, 9, Act::Key, VK_DOWN, {}, {9}, 9},
    {"ctrl a selects everything", false, {3}, 3, 3, Act::Key, 'A', {VK_CONTROL}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3},
    {"single: ctrl click keeps one", true, {1}, 1, 1, Act::Click, 3, {VK_CONTROL}, {3}, 3},
    {"single: shift click selects only the row", true, {1}, 1, 1, Act::Click, 4, {VK_SHIFT}, {4}, 4},
    {"single: shift down keeps one", true, {1}, 1, 1, Act::Key, VK_DOWN, {VK_SHIFT}, {2}, 2},
    {"single: ctrl a does nothing", true, {1}, 1, 1, Act::Key, 'A', {VK_CONTROL}, {1}, 1},
};

TEST_F(ListView, SelectionFollowsClicksKeysAndModifiers)
{
    for (const SelectionCase& c : kSelectionCases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no selection, focus or mark carries over. The log is
        // cleared after the destroy, which drops anything the old window sent on its way out.
        list.DestroyWindow();
        notes.clear();
        Make(kReport | (c.single ? LVS_SINGLESEL : 0));
        Fill(10);
        list.SetFocus();
        for (int i : c.selected)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        // Set apart from the selection, since a row can have the focus without being selected, as
        // after Ctrl+Down.
        list.SetItemState(c.focus, LVIS_FOCUSED, LVIS_FOCUSED);
        list.SetSelectionMark(c.mark);
        hl::Pump();
        for (UINT vk : c.held)
            hl::KeyDown(vk);
        // For a key, target is a key code: VK_DOWN is 40, and asking for row 40 of a ten-row list
        // would fail the check in ItemRect.
        const CRect row = c.act == Act::Key || c.act == Act::ClickEmpty ? CRect() : ItemRect(c.target);
        // 150 pixels from the left is in column 1, so the click counts for the row through
        // LVS_EX_FULLROWSELECT, Make's default. The empty-space point lies 10 pixels below the
        // last row.
        const POINT p = c.act == Act::ClickEmpty ? In(50, ItemRect(9).bottom + 10) : In(row.left + 150, row.CenterPoint().y);
        switch (c.act) {
        case Act::Click:
        case Act::ClickEmpty: hl::Click(p.x, p.y); break;
        case Act::RightPress: hl::Click(p.x, p.y, sarvo::MouseButton::Right); break;
        case Act::Key: hl::KeyPress(static_cast<UINT>(c.target)); break;
        }
        // Released after the action, so it sees the modifiers, and before the next case, which
        // would otherwise start with them down.
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it)
            hl::KeyUp(*it);
        hl::Pump();
        std::vector<int> expected = c.expected;
        int focus = c.expectedFocus;
        // From row 0, PageDown goes to the last row that fits whole, but not past row 9: 8 rows a
        // page give row 7, 15 rows a page give row 9.
        const int page = std::min(9, list.GetCountPerPage() - 1);
        for (int& e : expected)
            if (e == kPage)
                e = page;
        if (focus == kPage)
            focus = page;
        EXPECT_EQ(Selected(), expected);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), focus);
        // The list's own count is checked besides the walk over the rows, so the two cannot drift
        // apart unnoticed.
        EXPECT_EQ(static_cast<int>(list.GetSelectedCount()), static_cast<int>(expected.size()));
    }
}

// Counts notifications exactly, so notes is cleared between steps where the earlier total would
// blur the result.
TEST_F(ListView, EachStateChangeIsNotifiedAndSelectAllOnce)
{
    Make(kReport);
    Fill(5);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(Count(LVN_ITEMCHANGED), 1);
    EXPECT_EQ(Last(LVN_ITEMCHANGED)->item, 1);
    EXPECT_EQ(Last(LVN_ITEMCHANGED)->newState, static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(Last(LVN_ITEMCHANGED)->oldState, 0u);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Count(LVN_ITEMCHANGED), 1) << "no change, no notification";
    notes.clear();
    // Index -1 means every row. Four of the five rows change here, yet the parent gets a single
    // notification with item -1.
    list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Count(LVN_ITEMCHANGED), 1);
    EXPECT_EQ(Last(LVN_ITEMCHANGED)->item, -1);
    EXPECT_EQ(list.GetSelectedCount(), 5u);
    list.SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
    list.SetItemState(4, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(list.GetItemState(3, LVIS_FOCUSED), 0u) << "one focused item";
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 4);
    // All five rows are selected and row 4 has the focus, so taking out row 0 leaves four selected
    // and the focus at 3.
    list.DeleteItem(0);
    EXPECT_EQ(list.GetSelectedCount(), 4u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3) << "the focus moves with its row";
}

// ---------------------------------------------------------------- clicks

TEST_F(ListView, ClickNotifiesTheItemAndSubItemOfThePress)
{
    Make(kReport);
    Fill(4);
    // Row 2, column 1: the cell spans x from 100 to 200, so its middle is at 150.
    const CRect cell = SubRect(2, 1);
    POINT p = In(cell.CenterPoint().x, cell.CenterPoint().y);
    hl::Click(p.x, p.y);
    hl::Pump();
    ASSERT_EQ(Count(NM_CLICK), 1);
    EXPECT_EQ(Last(NM_CLICK)->item, 2);
    EXPECT_EQ(Last(NM_CLICK)->subItem, 1);
    // The notification carries client coordinates, hence the comparison with the cell and not with
    // the screen point p.
    EXPECT_EQ(Last(NM_CLICK)->point.x, cell.CenterPoint().x);

    // Pressed on a row, released on empty space: the press decides.
    const CRect row0 = SubRect(0, 2);
    // p stays on row 0, column 2 from here on; the press that ends outside the list and the right
    // click use it again.
    p = In(row0.CenterPoint().x, row0.CenterPoint().y);
    hl::MouseDown(p.x, p.y);
    const POINT empty = In(50, ItemRect(3).bottom + 20);
    hl::MouseMove(empty.x, empty.y);
    hl::MouseUp(empty.x, empty.y);
    hl::Pump();
    ASSERT_EQ(Count(NM_CLICK), 2);
    EXPECT_EQ(Last(NM_CLICK)->item, 0);
    EXPECT_EQ(Last(NM_CLICK)->subItem, 2);

    hl::Click(empty.x, empty.y);
    hl::Pump();
    ASSERT_EQ(Count(NM_CLICK), 3);
    EXPECT_EQ(Last(NM_CLICK)->item, -1) << "empty space";
    EXPECT_EQ(Last(NM_CLICK)->subItem, -1);

    // Beside the last column of a row is empty space too.
    const POINT beside = In(350, ItemRect(1).CenterPoint().y);
    // x = 350 is past the 300 pixels of columns but still inside the list. This is the fourth
    // click, the total the checks below expect to stay.
    hl::Click(beside.x, beside.y);
    hl::Pump();
    EXPECT_EQ(Last(NM_CLICK)->item, -1);

    // Released outside the list: no click.
    hl::MouseDown(p.x, p.y);
    // The list ends at (410, 310) in the parent, so this point is beyond both edges.
    const POINT outside = At(top, 450, 330);
    hl::MouseMove(outside.x, outside.y);
    hl::MouseUp(outside.x, outside.y);
    hl::Pump();
    EXPECT_EQ(Count(NM_CLICK), 4);

    hl::Click(p.x, p.y, sarvo::MouseButton::Right);
    hl::Pump();
    ASSERT_EQ(Count(NM_RCLICK), 1);
    EXPECT_EQ(Last(NM_RCLICK)->item, 0);
    EXPECT_EQ(Count(NM_CLICK), 4) << "the right button sends no NM_CLICK";
}

// ---------------------------------------------------------------- geometry

TEST_F(ListView, ReportRowsHeaderAndCellsHaveTheFixedGeometry)
{
    // Without LVS_EX_FULLROWSELECT at first, so that the two hit tests give different answers
    // outside column 0.
    Make(kReport, 0);
    Fill(30, 3, 80);
    const int hh = HeaderHeight();
    const int rh = ItemRect(0).Height();
    // Both heights come from the same text line, so they differ by 8 - 2 = 6. A line of 16 gives
    // rows of 18 and a header of 24.
    EXPECT_EQ(rh, hh - 6) << "rows are line + 2 high, the header line + 8";
    EXPECT_EQ(ItemRect(0), CRect(0, hh, 240, hh + rh));
    EXPECT_EQ(ItemRect(3), CRect(0, hh + 3 * rh, 240, hh + 4 * rh));
    EXPECT_EQ(SubRect(3, 1), CRect(80, hh + 3 * rh, 160, hh + 4 * rh));
    EXPECT_EQ(SubRect(3, 0, LVIR_LABEL), CRect(0, hh + 3 * rh, 80, hh + 4 * rh)) << "no small images";
    // A row cut off at the bottom does not count: with a header of 24 and rows of 18, 276 / 18
    // gives 15.
    EXPECT_EQ(list.GetCountPerPage(), (300 - hh) / rh);

    // SubItemHitTest finds a cell in any column, while HitTest needs column 0 here. At x = 90 in
    // row 2 the first gives row 2, sub-item 1, and the second gives -1. Right edges are exclusive:
    // x = 239 is still in the last column, x = 241 is past it. The last probe is one pixel above
    // row 0, on the header.
    struct Probe {
        POINT p;
        int item, subItem;
        int hitItem;  // LVM_HITTEST without full-row selection
    } probes[] = {
        {{10, hh + rh / 2}, 0, 0, 0},
        {{90, hh + 2 * rh + 1}, 2, 1, -1},
        {{239, hh + 5 * rh + rh - 1}, 5, 2, -1},
        {{241, hh + rh / 2}, -1, -1, -1},
        {{10, hh - 1}, -1, -1, -1},
    };
    for (const auto& pr : probes) {
        LVHITTESTINFO info;
        info.pt = pr.p;
        EXPECT_EQ(list.SubItemHitTest(&info), pr.item) << pr.p.x << "," << pr.p.y;
        EXPECT_EQ(info.iSubItem, pr.subItem);
        EXPECT_EQ(list.HitTest(CPoint(pr.p)), pr.hitItem);
    }
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.HitTest(CPoint(90, hh + 2 * rh + 1)), 2) << "full-row selection: every column";

    // A small image list sets the row height; images sit in column 0.
    CImageList images;
    // 36 is the image height, which the row takes over unless the text row is already higher.
    ASSERT_TRUE(images.Create(30, 36, ILC_COLOR24, 0, 1));
    list.SetImageList(&images, LVSIL_SMALL);
    EXPECT_EQ(ItemRect(1).Height(), std::max(36, rh));
    const int rh2 = ItemRect(0).Height();
    // The image starts 2 pixels in and is 30 wide, so it ends at 32, where the label begins and
    // runs to the column's edge at 80.
    EXPECT_EQ(ItemRect(1, LVIR_ICON), CRect(2, hh + rh2, 32, hh + 2 * rh2));
    EXPECT_EQ(ItemRect(1, LVIR_LABEL), CRect(32, hh + rh2, 80, hh + 2 * rh2));
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(CPoint(10, hh + rh2 + 3), &flags), 1);
    EXPECT_EQ(flags, static_cast<UINT>(LVHT_ONITEMICON));
    // Without the image list the rows return to the text height rh, which the scroll distance
    // below is reckoned in.
    list.SetImageList(static_cast<HIMAGELIST>(nullptr), LVSIL_SMALL);

    // Scrolling moves rows by whole lines and the header with horizontal scrolling.
    list.Scroll(CSize(0, rh * 4));
    EXPECT_EQ(list.GetTopIndex(), 4);
    EXPECT_EQ(ItemRect(4).top, hh);
    // Scrolls just far enough to bring the last row in at the bottom: with 15 rows a page, the top
    // row becomes 30 - 15 = 15.
    list.EnsureVisible(29, FALSE);
    EXPECT_EQ(list.GetTopIndex(), 30 - list.GetCountPerPage());
    // Going up, the wanted row ends at the top of the view, not at the bottom.
    list.EnsureVisible(1, FALSE);
    EXPECT_EQ(list.GetTopIndex(), 1);
}

TEST_F(ListView, IconLayoutCellsFillTheWidthAndHitTheirImageAndCaption)
{
    // The window is 486 by 250. Twelve cells in rows of four need 360 pixels of height, so the
    // vertical bar appears and leaves 470 of width.
    Make(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, RECT{10, 10, 496, 260});
    CImageList images;
    ASSERT_TRUE(images.Create(100, 80, ILC_COLOR24, 0, 1));
    // Gives the list twelve images without drawing them, so that image indexes 0 to 11 exist.
    images.SetImageCount(12);
    list.SetImageList(&images, LVSIL_NORMAL);
    for (int i = 0; i < 12; ++i)
        list.InsertItem(i, ("picture " + std::to_string(i)).c_str(), i);
    hl::Pump();
    // Cells of 116 x 120, four to a row in 470 pixels (the vertical bar takes 16).
    EXPECT_EQ(ItemRect(0), CRect(0, 0, 116, 120));
    // Item 3 is the last in its row and starts at 3 * 116 = 348. A fifth cell would need 580
    // pixels, so item 4 begins the next row.
    EXPECT_EQ(ItemRect(3), CRect(348, 0, 464, 120));
    EXPECT_EQ(ItemRect(4), CRect(0, 120, 116, 240));
    // Item 5 is at row 1, column 1, so its cell starts at (116, 120). The 100-pixel image is
    // centred in 116, which puts it 8 in, at 124, and it sits 4 below the top, at 124. The caption
    // box starts 2 below the image's end at 204 and is 2 in from either side of the cell.
    EXPECT_EQ(ItemRect(5, LVIR_ICON), CRect(124, 124, 224, 204));
    const CRect label = ItemRect(5, LVIR_LABEL);
    EXPECT_EQ(label.left, 118);
    EXPECT_EQ(label.right, 230);
    EXPECT_EQ(label.top, 206);
    // The caption's height depends on the font, so just the limit of the cell is checked.
    EXPECT_LE(label.bottom, 240);

    UINT flags = 0;
    EXPECT_EQ(list.HitTest(CPoint(174, 160), &flags), 5);
    EXPECT_EQ(flags, static_cast<UINT>(LVHT_ONITEMICON));
    EXPECT_EQ(list.HitTest(CPoint(174, 210), &flags), 5);
    EXPECT_EQ(flags, static_cast<UINT>(LVHT_ONITEMLABEL));
    EXPECT_EQ(list.HitTest(CPoint(117, 121)), -1) << "the cell's corner beside the image";
    EXPECT_EQ(list.HitTest(CPoint(466, 10)), -1) << "beside the last cell of a row";

    // The middle of item 5's image. From there Down adds the four cells of a row, giving 9, and
    // Right adds one, giving 10.
    POINT p = In(174, 160);
    hl::Click(p.x, p.y);
    hl::Pump();
    EXPECT_EQ(Selected(), std::vector<int>{5});
    hl::KeyPress(VK_DOWN);
    hl::Pump();
    EXPECT_EQ(Selected(), std::vector<int>{9}) << "down goes one row of cells";
    hl::KeyPress(VK_RIGHT);
    hl::Pump();
    EXPECT_EQ(Selected(), std::vector<int>{10});

    // Three rows of 120 in 250 pixels: a notch scrolls three lines of the row height.
    list.Scroll(CSize(0, -1000));
    // The keys may have scrolled the third row of cells into view; the large negative scroll above
    // stops at the top, and the wheel check needs that starting point.
    ASSERT_EQ(ItemRect(0).top, 0);
    p = In(100, 100);
    hl::Wheel(p.x, p.y, -120);
    hl::Pump();
    // The content is 360 high in a view of 250, so 110 pixels can be scrolled. Three lines of,
    // say, 15 + 2 make 51, which stays clear of that end.
    EXPECT_EQ(ItemRect(0).top, -3 * (LineHeight() + 2));
}

TEST_F(ListView, ListLayoutRunsItemsDownInColumns)
{
    // Small on purpose: 20 items in columns of 90 do not fit in 200 by 100, so the list has to
    // scroll sideways.
    Make(WS_CHILD | WS_VISIBLE | LVS_LIST, 0, RECT{10, 10, 210, 110});
    for (int i = 0; i < 20; ++i)
        list.InsertItem(i, ("item " + std::to_string(i)).c_str());
    list.SetColumnWidth(0, 90);
    hl::Pump();
    const CRect first = ItemRect(0);
    CRect client;
    list.GetClientRect(&client);
    EXPECT_EQ(client.Height(), 100 - ::GetSystemMetrics(SM_CYHSCROLL)) << "a horizontal bar";
    // Whole rows per column. With a client height of 84 and rows of 17 that is 4, so item 4 opens
    // the second column at x = 90 and item 5 lies under it.
    const int rows = client.Height() / first.Height();
    EXPECT_EQ(first, CRect(0, 0, 90, first.Height()));
    EXPECT_EQ(ItemRect(rows), CRect(90, 0, 180, first.Height())) << "the next column";
    EXPECT_EQ(ItemRect(rows + 1).top, first.Height());
    EXPECT_EQ(list.HitTest(CPoint(95, 2)), rows);
    const POINT p = In(50, 50);
    hl::Wheel(p.x, p.y, -120);
    hl::Pump();
    // The top index counts items, so moving on by one column raises it from 0 by a whole column of
    // them.
    EXPECT_EQ(list.GetTopIndex(), rows) << "the wheel scrolls one column";
}

// ---------------------------------------------------------------- custom draw

TEST_F(ListView, CustomDrawAsksForTheStagesItsAnswersRequest)
{
    Make(kReport, LVS_EX_FULLROWSELECT, RECT{10, 10, 410, 160});
    Fill(50);
    // Rounded up, because a row cut off at the bottom is painted too: 125 pixels of rows 19 high
    // give (125 + 18) / 19 = 7, six whole rows and a part.
    const int visible = (150 - HeaderHeight() + ItemRect(0).Height() - 1) / ItemRect(0).Height();
    // Each answer decides which later stages are sent: item stages come after CDRF_NOTIFYITEMDRAW
    // at pre-paint, sub-item stages after CDRF_NOTIFYSUBITEMDRAW for that row, and the closing
    // stages after CDRF_NOTIFYPOSTPAINT.
    customDraw = [](NMLVCUSTOMDRAW& cd) -> LRESULT {
        switch (cd.nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            if (cd.iSubItem == 1) {
                CDC::FromHandle(cd.nmcd.hdc)->FillSolidRect(&cd.nmcd.rc, RGB(255, 0, 0));
                // Keeps the list from painting its own cell over the red just drawn.
                return CDRF_SKIPDEFAULT;
            }
            // Written into the sender's structure, which the list reads after the answer; it then
            // paints the cell itself in this colour.
            if (cd.iSubItem == 2)
                cd.clrTextBk = RGB(0, 0, 255);
            return CDRF_DODEFAULT;
        default: return CDRF_DODEFAULT;
        }
    };
    // Cleared right before the repaint, so the log holds this one paint and nothing from Fill.
    stages.clear();
    list.Invalidate();
    hl::Pump();
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), std::make_pair(DWORD{CDDS_PREPAINT}, 0));
    EXPECT_EQ(stages.back().first, DWORD{CDDS_POSTPAINT});
    std::vector<int> items;
    // Each row must give an unbroken run of five entries: its pre-paint, sub-items 0, 1 and 2,
    // then its post-paint. So i + 4 has to exist before the run is compared.
    for (size_t i = 0; i < stages.size(); ++i) {
        if (stages[i].first != CDDS_ITEMPREPAINT)
            continue;
        items.push_back(stages[i].second);
        ASSERT_LT(i + 4, stages.size());
        EXPECT_EQ(stages[i + 1], std::make_pair(DWORD{CDDS_ITEMPREPAINT | CDDS_SUBITEM}, 0));
        EXPECT_EQ(stages[i + 2], std::make_pair(DWORD{CDDS_ITEMPREPAINT | CDDS_SUBITEM}, 1));
        EXPECT_EQ(stages[i + 3], std::make_pair(DWORD{CDDS_ITEMPREPAINT | CDDS_SUBITEM}, 2));
        EXPECT_EQ(stages[i + 4], std::make_pair(DWORD{CDDS_ITEMPOSTPAINT}, stages[i].second));
    }
    ASSERT_EQ(static_cast<int>(items.size()), visible) << "only the rows in view are painted";
    for (int i = 0; i < visible; ++i)
        EXPECT_EQ(items[static_cast<size_t>(i)], i);

    const CRect own = SubRect(1, 1), blue = SubRect(1, 2);
    EXPECT_EQ(ClientPixel(list, own.left + 3, own.top + 2), RGB(255, 0, 0)) << "the parent painted this cell";
    // Probed near the right edge, away from the left-aligned text, so the pixel shows background
    // and not a letter.
    EXPECT_EQ(ClientPixel(list, blue.right - 3, blue.top + 2), RGB(0, 0, 255)) << "its changed colour";

    // Skipping at pre-paint leaves everything to the parent.
    customDraw = [](NMLVCUSTOMDRAW& cd) -> LRESULT {
        return cd.nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
    };
    stages.clear();
    list.Invalidate();
    hl::Pump();
    // No stage follows, not even post-paint. The red cell of the paint before is gone as well,
    // since the pixel is back to the window colour.
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(ClientPixel(list, own.left + 3, own.top + 2), GetSysColor(COLOR_WINDOW));

    // Scrolled down, the rows asked for are the ones in view.
    customDraw = [](NMLVCUSTOMDRAW& cd) -> LRESULT {
        return cd.nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    };
    list.EnsureVisible(40, FALSE);
    stages.clear();
    list.Invalidate();
    hl::Pump();
    // Starts above any of the 50 rows, so the first painted row replaces it; if none is painted,
    // 1000 fails the check.
    int lowest = 1000;
    for (auto& s : stages)
        if (s.first == CDDS_ITEMPREPAINT)
            lowest = std::min(lowest, s.second);
    EXPECT_EQ(lowest, list.GetTopIndex());

    // Redrawing some rows paints those alone.
    const int t = list.GetTopIndex();
    stages.clear();
    // Both ends of the range count: t + 1 and t + 2 are painted, and neither of their neighbours.
    list.RedrawItems(t + 1, t + 2);
    hl::Pump();
    std::vector<int> painted;
    for (auto& s : stages)
        if (s.first == CDDS_ITEMPREPAINT)
            painted.push_back(s.second);
    EXPECT_EQ(painted, (std::vector<int>{t + 1, t + 2}));
    stages.clear();
    // Invalidates one row. Together with the range scrolled out above the view, the paint must
    // still come to that single row.
    list.Update(t + 3);
    list.RedrawItems(3, 4);  // out of view
    hl::Pump();
    painted.clear();
    for (auto& s : stages)
        if (s.first == CDDS_ITEMPREPAINT)
            painted.push_back(s.second);
    EXPECT_EQ(painted, std::vector<int>{t + 3});
}

// Destroys the window in the middle of the list's own work, where the code that sent the
// notification still has steps to run. The check is that the list copes with its window being gone
// when the parent returns.
TEST_F(ListView, TheParentMayDestroyTheListFromAnyNotification)
{
    struct {
        const char* name;
        UINT code;
        bool rightButton;
    } cases[] = {{"a click", NM_CLICK, false}, {"a state change", LVN_ITEMCHANGED, false},
                 {"a right click", NM_RCLICK, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(kReport);
        Fill(5);
        // Rows 0 and 1 are selected so that the click on row 3 has to clear them too. For the
        // state-change case the window then goes at the first change, with others still due.
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        // Set after the selections above, whose own state changes would otherwise destroy the list
        // too early.
        destroyOn = c.code;
        const CRect row = ItemRect(3);
        const POINT p = In(row.left + 20, row.CenterPoint().y);
        hl::Click(p.x, p.y, c.rightButton ? sarvo::MouseButton::Right : sarvo::MouseButton::Left);
        hl::Pump();
        EXPECT_FALSE(::IsWindow(list));
        // Reset so that the next round can build and select its rows undisturbed.
        destroyOn = 0;
    }
    Make(kReport);
    Fill(20);
    customDraw = [this](NMLVCUSTOMDRAW& cd) -> LRESULT {
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        // Only row pre-paint stages come here, as nothing else was asked for, so 2 is the third
        // row; the rows after it are still to be painted.
        if (cd.nmcd.dwItemSpec == 2)
            list.DestroyWindow();
        return CDRF_DODEFAULT;
    };
    list.Invalidate();
    hl::Pump();
    EXPECT_FALSE(::IsWindow(list)) << "destroyed while painting its third row";
    customDraw = nullptr;
}

// ---------------------------------------------------------------- pixels

TEST_F(ListView, SelectedRowsShowTheHighlightAndColoursApply)
{
    // The probes at x = 280 are in column 2, past its short text, and those at x = 380 are beside
    // the 300 pixels of columns.
    Make(kReport);
    Fill(5);
    list.SetBkColor(RGB(10, 200, 30));
    // Lets the list's background show through the cells, so the unselected row is green and not a
    // text colour.
    list.SetTextBkColor(CLR_NONE);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list.SetFocus();
    hl::Pump();
    const CRect row = ItemRect(2), other = ItemRect(1);
    EXPECT_EQ(ClientPixel(list, 280, row.top + 1), GetSysColor(COLOR_HIGHLIGHT)) << "full row";
    EXPECT_EQ(ClientPixel(list, 280, other.top + 1), RGB(10, 200, 30)) << "background through CLR_NONE text";
    EXPECT_EQ(ClientPixel(list, 380, row.top + 1), RGB(10, 200, 30)) << "beside the columns";
    ::SetFocus(top);
    hl::Pump();
    EXPECT_EQ(ClientPixel(list, 280, row.top + 1), GetSysColor(COLOR_HIGHLIGHT)) << "LVS_SHOWSELALWAYS";
    ::SetWindowLongPtr(list, GWL_STYLE, static_cast<LONG_PTR>(kReport & ~static_cast<DWORD>(LVS_SHOWSELALWAYS)));
    // Asks for a repaint explicitly, because the style was changed behind the control's back
    // through the window data.
    list.Invalidate();
    hl::Pump();
    EXPECT_EQ(ClientPixel(list, 280, row.top + 1), RGB(10, 200, 30)) << "no focus, no highlight";
}

TEST_F(ListView, ABackgroundPictureFileIsTiledUnderTheRows)
{
    sarvo::test::TempDir dir("listview");
    // A 4 by 4 tile in one colour with a second colour on its diagonal, so a pixel tells whether
    // the tile is placed right, not just whether it is there.
    CSurface tile(4, 4);
    tile.Fill(0xFF102030);
    for (int i = 0; i < 4; ++i)
        tile.SetPixelARGB(i, i, 0xFFF0E0D0);
    const std::string path = dir.path() + "/tile.png";
    ASSERT_TRUE(tile.SavePng(path.c_str()));
    Make(kReport);
    Fill(2);
    // No solid colour of the list's own, which leaves the picture as the background.
    list.SetBkColor(CLR_NONE);
    ASSERT_TRUE(list.SetBkImage(path.c_str(), TRUE));
    EXPECT_FALSE(list.SetBkImage("/no/such/picture.png", TRUE)) << "a missing file leaves no picture";
    // The failed call took the first picture away, so it is set again for the pixel checks.
    ASSERT_TRUE(list.SetBkImage(path.c_str(), TRUE));
    hl::Pump();
    // Tiles start at the client area's top-left: the diagonal is where x and y agree modulo 4.
    const int y = ItemRect(1).bottom + 8;
    // 200 is divisible by 4, so adding y % 4 makes x and y agree modulo 4: y = 70 gives x = 202,
    // and both leave 2. The point is below the last row, where nothing covers the tile.
    const int x = 200 + y % 4;
    EXPECT_EQ(ClientPixel(list, x, y), RGB(0xF0, 0xE0, 0xD0)) << "the tile's diagonal";
    EXPECT_EQ(ClientPixel(list, x + 1, y), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(ClientPixel(list, x + 4, y + 4), RGB(0xF0, 0xE0, 0xD0)) << "repeated";
    LVBKIMAGE got;
    char name[256];
    // The caller provides the buffer for the path and states its size.
    got.pszImage = name;
    got.cchImageMax = sizeof name;
    ASSERT_TRUE(list.GetBkImage(&got));
    // Masked because ulFlags also holds the style bits, such as tiling, beside the kind of source.
    EXPECT_EQ(got.ulFlags & LVBKIF_SOURCE_MASK, static_cast<ULONG>(LVBKIF_SOURCE_URL));
    EXPECT_EQ(std::string(name), path);
}

TEST_F(ListView, GridLinesSubItemImagesAndCaptionBackgrounds)
{
    Make(kReport, LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES);
    Fill(3);
    CImageList images;
    ASSERT_TRUE(images.Create(12, 12, ILC_COLOR24, 1, 1));
    CBitmap blue;
    ASSERT_TRUE(blue.CreateCompatibleBitmap(nullptr, 12, 12));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&blue);
        dc.FillSolidRect(0, 0, 12, 12, RGB(0, 0, 250));
        // The bitmap has to be out of the DC before the image list takes its pixels.
        dc.SelectObject(old);
    }
    ASSERT_EQ(images.Add(&blue, static_cast<CBitmap*>(nullptr)), 0);
    list.SetImageList(&images, LVSIL_SMALL);
    // LVIF_IMAGE alone sets the image to index 0 and leaves the cell's text as it was. Just row 1,
    // column 2 gets one, so row 0 can serve as the cell without an image.
    ASSERT_TRUE(list.SetItem(1, 2, LVIF_IMAGE, nullptr, 0, 0, 0, 0));
    hl::Pump();
    const CRect cell = SubRect(1, 2), icon = SubRect(1, 2, LVIR_ICON);
    EXPECT_EQ(icon.left, cell.left + NativeListView::kImageMargin);
    // 6 is the middle of the 12-pixel image.
    EXPECT_EQ(ClientPixel(list, icon.left + 6, cell.CenterPoint().y), RGB(0, 0, 250)) << "the sub-item's image";
    EXPECT_EQ(SubRect(0, 2, LVIR_ICON).Width(), 0) << "a sub-item without an image has none";
    const COLORREF grid = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ClientPixel(list, cell.left + 40, cell.bottom - 1), grid) << "a line under each row";
    // Grid lines lie on the last pixels inside a cell: one left of column 2 is still the right
    // edge of column 1, and bottom - 1 is the row's lowest line.
    EXPECT_EQ(ClientPixel(list, cell.left - 1, cell.top + 3), grid) << "and right of each column";
    // Row 2 is the last one. Five row heights further down is where row 7 would end, so lines go
    // on at the same spacing below the items.
    EXPECT_EQ(ClientPixel(list, cell.left + 40, SubRect(2, 2).bottom + 5 * cell.Height() - 1), grid)
        << "through the empty part too";

    // Icon captions: their box takes the text background; CLR_NONE leaves the list's.
    list.DestroyWindow();
    Make(WS_CHILD | WS_VISIBLE | LVS_ICON, 0);
    // Blanks give the caption a width but no glyph pixels, so the probe meets pure background.
    list.InsertItem(0, "      ");
    list.SetBkColor(RGB(0, 90, 0));
    list.SetTextBkColor(RGB(200, 200, 0));
    hl::Pump();
    const CRect label = ItemRect(0, LVIR_LABEL);
    const POINT mid{label.CenterPoint().x, label.top + 1};
    EXPECT_EQ(ClientPixel(list, mid.x, mid.y), RGB(200, 200, 0));
    list.SetTextBkColor(CLR_NONE);
    hl::Pump();
    EXPECT_EQ(ClientPixel(list, mid.x, mid.y), RGB(0, 90, 0)) << "transparent captions";
}

// ---------------------------------------------------------------- info tips

TEST_F(ListView, InfoTipShowsTheWholeTextOfACutCell)
{
    // Puts the tip's delay in the test's hands: time passes through AdvanceClock and not by
    // waiting.
    hl::UseManualClock(true);
    Make(kReport, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    Fill(3, 2, 60);
    const std::string longText = "a text far longer than sixty pixels of column";
    list.SetItemText(1, 1, longText.c_str());
    hl::Pump();
    HWND tip = reinterpret_cast<HWND>(list.SendMessage(LVM_GETTOOLTIPS));
    ASSERT_TRUE(tip);
    // Both are asked, since a window may count as visible without being on the display.
    auto shown = [tip] { return ::IsWindowVisible(tip) && hl::IsShownOnDisplay(tip); };
    auto text = [&] {
        char buffer[200] = {};
        TOOLINFO ti;
        ti.hwnd = list;
        // The tip finds a tool by owner window and id together; the list's text is read under id
        // 1.
        ti.uId = 1;
        ti.lpszText = buffer;
        ::SendMessage(tip, TTM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(&ti));
        return std::string(buffer);
    };

    const CRect cut = SubRect(1, 1), fits = SubRect(1, 0);
    POINT p = In(fits.left + 5, fits.CenterPoint().y);
    hl::MouseMove(p.x, p.y);
    // Twice the initial delay, so the tip has had ample time and its absence means something.
    hl::AdvanceClock(sarvo::controls::NativeToolTip::kInitialMs * 2);
    hl::Pump();
    EXPECT_FALSE(shown()) << "\"r1\" fits its cell";

    // Same row, next column: the tip goes by the cell under the mouse, not by the row.
    p = In(cut.left + 5, cut.CenterPoint().y);
    hl::MouseMove(p.x, p.y);
    hl::AdvanceClock(sarvo::controls::NativeToolTip::kInitialMs * 2);
    hl::Pump();
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), longText);
    // At least one, since the list may ask the parent more than once while the mouse rests.
    EXPECT_GE(Count(LVN_GETINFOTIP), 1);

    // Row 2 is used so that the mouse really moves on to another cell with short text.
    p = In(fits.left + 5, SubRect(2, 0).CenterPoint().y);
    hl::MouseMove(p.x, p.y);
    hl::AdvanceClock(sarvo::controls::NativeToolTip::kInitialMs * 2);
    hl::Pump();
    EXPECT_FALSE(shown()) << "gone over a cell that fits";
}

// ---------------------------------------------------------------- items

TEST_F(ListView, ItemsTextsDataAndDeletion)
{
    Make(kReport);
    Fill(3);
    EXPECT_EQ(list.InsertItem(10, "appended"), 3) << "an index past the end appends";
    EXPECT_EQ(list.InsertItem(-1, "bad"), -1);
    EXPECT_STREQ(list.GetItemText(1, 2), "r1c2");
    EXPECT_STREQ(list.GetItemText(3, 2), "") << "a cell never set";
    EXPECT_STREQ(list.GetItemText(9, 0), "") << "outside the list";
    char small[4];
    // The buffer of 4 holds three characters and the terminator; the result counts the characters
    // without the terminator.
    EXPECT_EQ(list.GetItemText(1, 2, small, sizeof small), 3);
    EXPECT_STREQ(small, "r1c");
    list.SetItemText(0, 0, "\xc3\xa9\xc3\xa9");  // two two-byte characters
    // The text is 4 bytes and there is room for 3. Cutting at 3 would split the second character,
    // so the copy stops after the first, which is 2 bytes.
    EXPECT_EQ(list.GetItemText(0, 0, small, sizeof small), 2) << "whole characters only";
    EXPECT_FALSE(list.SetItemText(1, 99, "x")) << "no column shows sub-item 99";
    EXPECT_STREQ(list.GetItemText(1, 99), "");
    EXPECT_FALSE(list.SetItemText(1, -1, "x"));
    EXPECT_TRUE(list.SetItemData(2, 77));
    EXPECT_EQ(list.GetItemData(2), 77u);
    EXPECT_FALSE(list.SetItemData(8, 1));

    // Row 2 carries the data 77 and the selection; once row 1 is deleted, both must be found at
    // index 1.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    notes.clear();
    ASSERT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(Count(LVN_DELETEITEM), 1);
    EXPECT_EQ(list.GetItemData(1), 77u) << "the rows below move up";
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // Three rows are left after the deletion, so 3 is one past the end.
    EXPECT_FALSE(list.DeleteItem(3));
    notes.clear();
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(Count(LVN_DELETEALLITEMS), 1);
    // A parent that answers TRUE to LVN_DELETEALLITEMS is spared the notice for each row. The hook
    // gives no such answer, so the three remaining rows are reported one by one.
    EXPECT_EQ(Count(LVN_DELETEITEM), 3) << "the parent did not answer TRUE";
    EXPECT_EQ(list.GetSelectedCount(), 0u);

    LVCOLUMN col;
    char name[16];
    // The mask picks the fields to be filled in; for the text the caller supplies the buffer and
    // its size.
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    col.pszText = name;
    col.cchTextMax = sizeof name;
    ASSERT_TRUE(list.GetColumn(2, &col));
    EXPECT_STREQ(name, "Col 2");
    EXPECT_EQ(col.cx, 100);
    EXPECT_EQ(col.iSubItem, 2);
    EXPECT_TRUE(list.SetColumnWidth(2, 33));
    EXPECT_EQ(list.GetColumnWidth(2), 33);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
}

TEST_F(ListView, WheelScrollsThreeRowsANotch)
{
    Make(kReport);
    Fill(100);
    const POINT p = In(100, 100);
    hl::Wheel(p.x, p.y, -120);
    hl::Pump();
    EXPECT_EQ(list.GetTopIndex(), 3);
    // 60 is half of the 120 that make a notch. The list keeps the remainder, so two halves add up
    // to one step of three rows, from 3 to 6.
    hl::Wheel(p.x, p.y, -60);
    hl::Pump();
    EXPECT_EQ(list.GetTopIndex(), 3) << "half a notch waits";
    hl::Wheel(p.x, p.y, -60);
    hl::Pump();
    EXPECT_EQ(list.GetTopIndex(), 6);
    // Five notches up would be 15 rows, but there are 6 above, so the list stops at the top.
    hl::Wheel(p.x, p.y, 120 * 5);
    hl::Pump();
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(ListView, WindowScrollBarsFollowTheRowsAndScrollTheList)
{
    Make(kReport);
    Fill(4, 3, 100);
    EXPECT_FALSE(::GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL) << "four rows fit";
    // Brings the total to 100 rows, numbered 0 to 99, which the scroll range must show.
    for (int r = 4; r < 100; ++r)
        list.InsertItem(r, "more");
    hl::Pump();
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_TRUE(::GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL);
    CRect client;
    list.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 400 - bar);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(list, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    // The bar counts rows, not pixels, so its maximum is the index of the last row.
    EXPECT_EQ(si.nMax, 99);
    EXPECT_EQ(static_cast<int>(si.nPage), list.GetCountPerPage());
    CRect headerRect;
    ::GetWindowRect(list.GetHeaderCtrl()->m_hWnd, &headerRect);
    EXPECT_EQ(headerRect.Width(), client.Width()) << "the header spans the narrower client area";

    CRect window;
    ::GetWindowRect(list, &window);
    const int x = window.right - bar / 2;
    hl::Click(x, window.bottom - bar / 2);  // the down arrow
    hl::Pump();
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_EQ(::GetScrollPos(list, SB_VERT), 1);
    // Four pixels above the down arrow is still track, and a click there moves by a page: from row
    // 1 to 1 plus the rows a page holds.
    hl::Click(x, window.bottom - bar - 4);  // the track below the thumb
    hl::Pump();
    EXPECT_EQ(list.GetTopIndex(), 1 + list.GetCountPerPage());
    // The thumb, dragged past the end: it lies in the track by the position.
    ASSERT_TRUE(::GetScrollInfo(list, SB_VERT, &si));
    const int track = window.Height() - 2 * bar;
    // The thumb takes the share of the track that a page has of all rows. With a window 300 high,
    // a bar of 16 and 15 rows a page, the track is 268 and the thumb 268 * 15 / 100 = 40.
    const int thumb = track * static_cast<int>(si.nPage) / (si.nMax + 1);
    // The thumb's free travel is shared out over the possible top rows. With the same numbers,
    // position 16 lies 228 * 16 / 85 = 42 down the track, and the arrow above it makes that 58
    // from the window's top.
    const int thumbTop = bar + (track - thumb) * si.nPos / (si.nMax + 1 - static_cast<int>(si.nPage));
    // Grabs the thumb at its middle and lets go 50 pixels below the window. The position must stop
    // at the last full page, row 85 with 15 rows a page.
    hl::Drag(x, window.top + thumbTop + thumb / 2, x, window.bottom + 50, 6);
    hl::Pump();
    EXPECT_EQ(list.GetTopIndex(), 100 - list.GetCountPerPage());
    const POINT p = In(100, 100);
    hl::Wheel(p.x, p.y, 120);
    hl::Pump();
    EXPECT_EQ(::GetScrollPos(list, SB_VERT), 100 - list.GetCountPerPage() - 3) << "the wheel moves the bar";

    // Columns wider than the list: a horizontal bar moves the cells and the header.
    list.SetColumnWidth(2, 400);
    hl::Pump();
    ASSERT_TRUE(::GetWindowLongPtr(list, GWL_STYLE) & WS_HSCROLL);
    ::GetWindowRect(list, &window);
    // With both bars shown, the corner where they meet is one bar wide, so the middle of the right
    // arrow lies one and a half bars from the edge.
    hl::Click(window.right - bar - bar / 2, window.bottom - bar / 2);  // the right arrow
    hl::Pump();
    // Column 1 began at 100, and one arrow click shifts it left by a horizontal line.
    EXPECT_EQ(SubRect(list.GetTopIndex(), 1).left, 100 - NativeListView::kHorizontalLine);
    // Maps the header's own origin into the list's client area, which shows that the header window
    // moved as far as the cells did.
    POINT origin{0, 0};
    ::MapWindowPoints(list.GetHeaderCtrl()->m_hWnd, list, &origin, 1);
    EXPECT_EQ(origin.x, -NativeListView::kHorizontalLine);
}

}  // namespace
