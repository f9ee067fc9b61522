/*
 * Drives the header control with simulated mouse input and repaints, alone and inside a report
 * list, and checks geometry, notifications and pixels. The fixture installs a hook on the parent
 * window that copies notifications into notes and stages, and answers them through the customDraw
 * and answer callbacks. A test therefore calls Make first, sets callbacks if it needs them, acts,
 * pumps messages, and then reads the two logs. Make pumps before it returns, so tests that compare
 * the drawing stages exactly clear that log first.
 */
#include "ControlTestKit.h"

#include <functional>

#include "platform/controls/CHeaderCtrl.h"
#include "platform/controls/CListCtrl.h"
#include "platform/controls/NativeHeader.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CImageList.h"

namespace {

using sarvo::controls::NativeHeader;

// Values copied out of a notification, because the structure behind lParam can be relied on only
// while the message is being handled. A width of -1 means that the notification brought no item
// data, which keeps it apart from a hidden item's width of 0.
struct HeaderNote {
    UINT code;
    int item;
    int width;
};

class Header : public ControlTest {
protected:
    CHeaderCtrl header;
    std::vector<HeaderNote> notes;
    std::vector<std::pair<DWORD, int>> stages;
    // The hook looks at both callbacks afresh on each message, so a test can set or replace them
    // after Make. Empty means default drawing for customDraw, and an unanswered notification for
    // answer.
    std::function<LRESULT(NMCUSTOMDRAW&)> customDraw;
    std::function<LRESULT(const NMHEADER&)> answer;  // to HDN_ codes

    // Items of these widths, named "H0", "H1", ...
    void Make(std::initializer_list<int> widths, HWND from = nullptr)
    {
        // A given window handle means the header already exists, as inside a list: nothing is
        // created, the widths are ignored and just the hook is installed. The header made here is
        // 390 by 30 pixels, which is where the 30 in the expected rectangles comes from.
        if (!from) {
            ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(10, 10, 400, 40), &top, 3));
            int i = 0;
            for (int w : widths) {
                const std::string name = "H" + std::to_string(i);
                HDITEM item;
                item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
                item.cxy = w;
                item.pszText = const_cast<char*>(name.c_str());
                item.fmt = HDF_STRING | HDF_LEFT;
                EXPECT_EQ(header.InsertItem(i, &item), i);
                ++i;
            }
            // This must be settled before the lambda below, which captures the handle by value.
            from = header;
        }
        top.hook = [this, from](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
            if (msg != WM_NOTIFY)
                return false;
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // Tested ahead of the sender check because a column click comes from the list, not
            // from its header, and would be filtered out there. Returning false leaves it
            // unanswered.
            if (hdr->code == LVN_COLUMNCLICK) {
                notes.push_back(HeaderNote{hdr->code, reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem, -1});
                return false;
            }
            if (hdr->hwndFrom != from)
                return false;
            if (hdr->code == NM_CUSTOMDRAW) {
                auto& cd = *reinterpret_cast<NMCUSTOMDRAW*>(lParam);
                stages.emplace_back(cd.dwDrawStage, static_cast<int>(cd.dwItemSpec));
                *result = customDraw ? customDraw(cd) : CDRF_DODEFAULT;
                return true;
            }
            // Notification codes are negative numbers held in an unsigned type and count
            // downwards, so HDN_FIRST is the largest of the range and HDN_LAST the smallest.
            if (hdr->code <= HDN_FIRST && hdr->code >= HDN_LAST) {
                auto* nm = reinterpret_cast<NMHEADER*>(lParam);
                notes.push_back(HeaderNote{hdr->code, nm->iItem, nm->pitem ? nm->pitem->cxy : -1});
                if (answer) {
                    *result = answer(*nm);
                    return true;
                }
            }
            return false;
        };
        hl::Pump();
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is removed before the base class tears
        // down and no later message can reach the logs through it.
        top.hook = nullptr;
        ControlTest::TearDown();
    }
    static int Width(CHeaderCtrl& h, int i)
    {
        HDITEM item;
        item.mask = HDI_WIDTH;
        h.GetItem(i, &item);
        return item.cxy;
    }
    // The order of the codes with runs of the same code folded into one. Begin, track, track, end
    // gives begin, track, end, so a comparison doesn't depend on how many moves a drag is split
    // into.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> out;
        for (const HeaderNote& n : notes)
            if (out.empty() || out.back() != n.code)
                out.push_back(n.code);
        return out;
    }
    int Count(UINT code) const
    {
        int n = 0;
        for (const HeaderNote& note : notes)
            n += note.code == code;
        return n;
    }
    static int LineHeight(HWND hwnd)
    {
        HDC hdc = ::GetDC(hwnd);
        // WM_GETFONT gives null when no font was set on the window; the stock GUI font is measured
        // instead. The old font goes back into the DC before it is released.
        auto font = reinterpret_cast<HFONT>(::SendMessage(hwnd, WM_GETFONT, 0, 0));
        HGDIOBJ old = ::SelectObject(hdc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRIC tm{};
        CDC::FromHandle(hdc)->GetTextMetrics(&tm);
        ::SelectObject(hdc, old);
        ::ReleaseDC(hwnd, hdc);
        return static_cast<int>(tm.tmHeight);
    }
    static void Solid(CBitmap& bitmap, int side, COLORREF colour)
    {
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, side, side));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, side, side, colour);
        // A bitmap can be selected into just one DC at a time, so it is taken out again here and
        // the caller can hand it to a control or an image list.
        dc.SelectObject(old);
    }
    void Drag(HWND hwnd, int fromX, int toX)
    {
        const POINT a = At(hwnd, fromX, 10), b = At(hwnd, toX, 10);
        hl::Drag(a.x, a.y, b.x, b.y);
        hl::Pump();
    }
};

TEST_F(Header, ItemsLieSideBySideAsHighAsTheFontAndHitTests)
{
    // The middle item is hidden by its zero width. Its rectangle is empty at x = 50, and items 0
    // and 2 meet at that same edge.
    Make({50, 0, 70});
    CRect r;
    ASSERT_TRUE(header.GetItemRect(0, &r));
    EXPECT_EQ(r, CRect(0, 0, 50, 30));
    ASSERT_TRUE(header.GetItemRect(1, &r));
    EXPECT_EQ(r, CRect(50, 0, 50, 30));
    ASSERT_TRUE(header.GetItemRect(2, &r));
    EXPECT_EQ(r, CRect(50, 0, 120, 30));
    EXPECT_FALSE(header.GetItemRect(3, &r));

    RECT room{0, 0, 300, 200};
    WINDOWPOS pos;
    // The layout structure holds pointers, so the call writes its answers into room and pos
    // themselves: the header's place into pos, the space left over into room.
    HDLAYOUT layout{&room, &pos};
    ASSERT_TRUE(header.Layout(&layout));
    EXPECT_EQ(pos.cy, LineHeight(header) + 8);
    EXPECT_EQ(room.top, pos.cy) << "the header's height is taken off the top";

    // Dividers are at 50 and 120. Both 48 and 52 report item 0, since the hidden item 1 shares its
    // edge but must not be grabbed. 200 lies past the last item and gives -1.
    struct {
        int x;
        int item;
        UINT flags;
    } probes[] = {{10, 0, HHT_ONHEADER}, {48, 0, HHT_ONDIVIDER}, {52, 0, HHT_ONDIVIDER},
                  {60, 2, HHT_ONHEADER}, {118, 2, HHT_ONDIVIDER}, {200, -1, HHT_NOWHERE}};
    for (const auto& p : probes) {
        HDHITTESTINFO info;
        info.pt = POINT{p.x, 5};
        EXPECT_EQ(header.HitTest(&info), p.item) << p.x;
        EXPECT_EQ(info.flags, p.flags) << p.x;
    }
}

TEST_F(Header, AClickOnAnItemNotifiesItAndNeverEmptySpace)
{
    Make({50, 60, 70});
    ClickAt(header, 80, 10);
    hl::Pump();
    ASSERT_EQ(Count(HDN_ITEMCLICK), 1);
    EXPECT_EQ(notes.back().item, 1);
    ClickAt(header, 300, 10);
    hl::Pump();
    EXPECT_EQ(Count(HDN_ITEMCLICK), 1) << "right of the items";
    // Pressed over item 0 (0 to 50) and released over item 2 (110 to 180), so the count stays at
    // the one click made earlier.
    const POINT a = At(header, 20, 10), b = At(header, 150, 10);
    hl::MouseDown(a.x, a.y);
    hl::MouseMove(b.x, b.y);
    hl::MouseUp(b.x, b.y);
    hl::Pump();
    EXPECT_EQ(Count(HDN_ITEMCLICK), 1) << "released over another item";
}

TEST_F(Header, DraggingADividerTracksTheWidthAndAHiddenItemStaysHidden)
{
    Make({50, 0, 70});
    // The width follows the distance moved: 50 + (85 - 50) = 85.
    Drag(header, 50, 85);
    EXPECT_EQ(Width(header, 0), 85) << "the divider at 50 is item 0's: item 1 is hidden";
    EXPECT_EQ(Width(header, 1), 0);
    ASSERT_GE(notes.size(), 3u);
    EXPECT_EQ(notes.front().code, HDN_BEGINTRACK);
    EXPECT_EQ(notes.front().item, 0);
    EXPECT_EQ(notes.front().width, 50);
    EXPECT_EQ(notes.back().code, HDN_ENDTRACK);
    EXPECT_EQ(notes.back().width, 85);
    EXPECT_GE(Count(HDN_TRACK), 1);
    for (const HeaderNote& n : notes)
        EXPECT_NE(n.item, 1);

    notes.clear();
    // A TRUE answer to HDN_BEGINTRACK vetoes the drag. After that neither a track nor an end
    // notification may follow, which is why the folded list holds a single code.
    answer = [](const NMHEADER& nm) -> LRESULT { return nm.hdr.code == HDN_BEGINTRACK ? TRUE : FALSE; };
    Drag(header, 85, 120);
    EXPECT_EQ(Width(header, 0), 85) << "the parent refused the drag";
    EXPECT_EQ(Codes(), std::vector<UINT>{HDN_BEGINTRACK});
    answer = nullptr;
    Drag(header, 85, 20);
    EXPECT_EQ(Width(header, 0), 20);
    // Moving 60 to the left from a width of 20 would give -40; the width stops at 0. Item 0 is
    // then as hidden as item 1, and the next drag at x = 0 finds neither.
    Drag(header, 20, -40);
    EXPECT_EQ(Width(header, 0), 0) << "never below zero";
    Drag(header, 0, 30);
    EXPECT_EQ(Width(header, 0), 0) << "now hidden, it cannot be dragged open";
}

TEST_F(Header, AListsHiddenColumnCannotBeDraggedOpenAndItsHeaderTalksToTheListsParent)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 60, 400, 300), &top, 4));
    list.InsertColumn(0, "A", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "B", LVCFMT_LEFT, 60);
    list.InsertColumn(2, "C", LVCFMT_LEFT, 90);
    list.SetColumnWidth(1, 0);
    CHeaderCtrl* h = list.GetHeaderCtrl();
    ASSERT_TRUE(h);
    // Hooked up after the columns are set, so the first note recorded is the start of the drag
    // rather than something from the setup.
    Make({}, h->m_hWnd);
    Drag(*h, 80, 100);
    EXPECT_EQ(list.GetColumnWidth(0), 100);
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    EXPECT_EQ(notes.front().code, HDN_BEGINTRACK) << "the list passes its header's notifications on";
    EXPECT_EQ(notes.front().item, 0);
    CRect cell;
    list.InsertItem(0, "x");
    // Column 2 begins at 100 + 0: the dragged width of column 0 plus the hidden column 1.
    ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.left, 100) << "the cells follow the dragged width";

    // Column 2 now covers 100 to 190. The click arrives twice, first as the header's item click
    // and then as the list's column click, so the last note is the list's.
    ClickAt(*h, 150, 5);
    hl::Pump();
    ASSERT_EQ(Count(HDN_ITEMCLICK), 1);
    ASSERT_EQ(Count(LVN_COLUMNCLICK), 1);
    EXPECT_EQ(notes.back().code, LVN_COLUMNCLICK);
    EXPECT_EQ(notes.back().item, 2) << "the column right of the hidden one";
}

TEST_F(Header, CustomDrawLetsTheParentPaintTheBackgroundAndItems)
{
    Make({50, 60, 70});
    customDraw = [](NMCUSTOMDRAW& cd) -> LRESULT {
        CDC* dc = CDC::FromHandle(cd.hdc);
        if (cd.dwDrawStage == CDDS_PREPAINT) {
            dc->FillSolidRect(&cd.rc, RGB(0, 128, 0));
            // Skipping wins over the request for item notifications, so the parent's fill stays as
            // the whole picture and one stage is logged.
            return CDRF_NOTIFYITEMDRAW | CDRF_SKIPDEFAULT;
        }
        return CDRF_DODEFAULT;
    };
    stages.clear();
    header.Invalidate();
    hl::Pump();
    EXPECT_EQ(stages.size(), 1u) << "skipped at pre-paint: no items asked for";
    EXPECT_EQ(ClientPixel(header, 25, 15), RGB(0, 128, 0));

    customDraw = [](NMCUSTOMDRAW& cd) -> LRESULT {
        if (cd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        // Just item 1, from 50 to 110, is painted by the parent. The header still draws the other
        // items, and asks for each in index order between pre-paint and post-paint.
        if (cd.dwDrawStage == CDDS_ITEMPREPAINT && cd.dwItemSpec == 1) {
            CDC::FromHandle(cd.hdc)->FillSolidRect(&cd.rc, RGB(200, 0, 200));
            return CDRF_SKIPDEFAULT;
        }
        return CDRF_DODEFAULT;
    };
    stages.clear();
    header.Invalidate();
    hl::Pump();
    const std::vector<std::pair<DWORD, int>> expected{
        {CDDS_PREPAINT, 0}, {CDDS_ITEMPREPAINT, 0}, {CDDS_ITEMPREPAINT, 1}, {CDDS_ITEMPREPAINT, 2}, {CDDS_POSTPAINT, 0}};
    EXPECT_EQ(stages, expected);
    EXPECT_EQ(ClientPixel(header, 80, 15), RGB(200, 0, 200));
    EXPECT_EQ(ClientPixel(header, 25, 15), GetSysColor(COLOR_BTNFACE)) << "item 0 in the system look";
    EXPECT_EQ(ClientPixel(header, 200, 15), GetSysColor(COLOR_BTNFACE)) << "the background beside the items";
}

// The way a list's own header class paints it: subclassed, with the
// header's notifications reflected to it through the list's CWnd.
class PaintedHeader : public CHeaderCtrl {
public:
    int paints = 0;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // The cast alone reads nothing. The code is looked at after msg is known to be WM_NOTIFY,
        // whose lParam points to a structure that begins with NMHDR whatever the notification.
        auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        if (msg != WM_NOTIFY || cd->hdr.code != NM_CUSTOMDRAW)
            return CHeaderCtrl::OnChildNotify(msg, wParam, lParam, result);
        if (cd->dwDrawStage == CDDS_PREPAINT) {
            ++paints;
            CDC::FromHandle(cd->hdc)->FillSolidRect(&cd->rc, RGB(120, 0, 60));
            *result = CDRF_SKIPDEFAULT;
        }
        return TRUE;
    }
};

TEST_F(Header, ASubclassedListHeaderPaintsItselfThroughReflectedCustomDraw)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 60, 400, 300), &top, 4));
    list.InsertColumn(0, "A", LVCFMT_LEFT, 80);
    PaintedHeader own;
    ASSERT_TRUE(own.SubclassWindow(list.GetHeaderCtrl()->m_hWnd));
    EXPECT_EQ(list.GetHeaderCtrl(), &own) << "the list hands out the subclassing object";
    own.Invalidate();
    hl::Pump();
    EXPECT_GT(own.paints, 0);
    EXPECT_EQ(ClientPixel(own, 20, 5), RGB(120, 0, 60));
    // Being declared later, own is destroyed before list. Detaching it first leaves the header
    // window with the list instead of tied to an object that is gone.
    own.UnsubclassWindow();
}

TEST_F(Header, ItemsShowTheirBitmapAndImage)
{
    Make({80, 80});
    CBitmap green;
    Solid(green, 8, RGB(0, 255, 0));
    HDITEM item;
    // The mask limits the change to the bitmap and format, so the width from Make stays at 80 and
    // item 1 still starts at x = 80.
    item.mask = HDI_BITMAP | HDI_FORMAT;
    item.hbm = green;
    item.fmt = HDF_BITMAP | HDF_STRING;
    ASSERT_TRUE(header.SetItem(0, &item));

    CImageList images;
    ASSERT_TRUE(images.Create(10, 10, ILC_COLOR24, 1, 1));
    CBitmap red;
    Solid(red, 10, RGB(255, 0, 0));
    // The cast picks the overload that takes a mask bitmap rather than a mask colour. The index
    // returned, 0, is the one item 1 refers to below.
    ASSERT_EQ(images.Add(&red, static_cast<CBitmap*>(nullptr)), 0);
    header.SetImageList(&images);
    item.mask = HDI_IMAGE | HDI_FORMAT;
    item.iImage = 0;
    item.fmt = HDF_IMAGE | HDF_STRING;
    ASSERT_TRUE(header.SetItem(1, &item));
    hl::Pump();

    // Pictures start at the bitmap margin, vertically centred in the 30 pixels.
    EXPECT_EQ(ClientPixel(header, NativeHeader::kMargin + 3, 15), RGB(0, 255, 0));
    // Centred in 30 pixels, the 10-pixel image covers y = 10 to 19. So y = 15 hits it, while y = 3
    // is above it and must not be red.
    EXPECT_EQ(ClientPixel(header, 80 + NativeHeader::kMargin + 4, 15), RGB(255, 0, 0));
    EXPECT_NE(ClientPixel(header, 80 + NativeHeader::kMargin + 4, 3), RGB(255, 0, 0));
    // The header belongs to the fixture and outlives the local image list, so it is made to let go
    // of the list before that is destroyed.
    header.SetImageList(static_cast<HIMAGELIST>(nullptr));
}

}  // namespace
