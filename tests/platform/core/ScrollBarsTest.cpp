#include "WindowTestKit.h"

#include <vector>

#include "platform/gfx/CSystemLook.h"

namespace {

using ScrollBars = WindowTest;

constexpr int kBar = 16;  // SM_CXVSCROLL, SM_CYHSCROLL and the arrows' length

// The codes of every WM_VSCROLL (or WM_HSCROLL) a window got, in order.
std::vector<UINT> Codes(HWND hwnd, UINT msg = WM_VSCROLL)
{
    std::vector<UINT> out;
    for (auto& r : Journal())
        if (r.hwnd == hwnd && r.msg == msg)
            out.push_back(LOWORD(r.wParam));
    return out;
}

int Count(HWND hwnd, UINT code, UINT msg = WM_VSCROLL)
{
    int n = 0;
    for (UINT c : Codes(hwnd, msg))
        n += c == code;
    return n;
}

SCROLLINFO Info(HWND hwnd, int bar = SB_VERT)
{
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ::GetScrollInfo(hwnd, bar, &si);
    return si;
}

void SetBar(HWND hwnd, int bar, int min, int max, UINT page, int pos, UINT extra = 0)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | extra;
    si.nMin = min;
    si.nMax = max;
    si.nPage = page;
    si.nPos = pos;
    ::SetScrollInfo(hwnd, bar, &si, TRUE);
}

// Pixels of one colour in a rectangle of hwnd's window coordinates.
int PixelsOf(HWND hwnd, RECT r, COLORREF colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += hl::Pixel(hwnd, x, y) == colour;
    return n;
}

// A pop-up holding a 100 x 216 child with a vertical bar along x 84..100:
// arrows at y 0..16 and 200..216, a 184-pixel track between. The child
// scrolls itself as a list would: lines by 1, pages by the page, the thumb
// to where it is dragged.
class Scrolled : public ScrollBars {
protected:
    Probe top, view;
    bool follow = true;

    void Make(DWORD bars = WS_VSCROLL, RECT r = RECT{0, 0, 100, 216})
    {
        ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 300, 300}));
        ASSERT_TRUE(view.Make(&top, r, bars));
        view.hook = [this](UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
            if ((msg != WM_VSCROLL && msg != WM_HSCROLL) || !follow)
                return false;
            const int bar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
            const SCROLLINFO si = Info(view, bar);
            int pos = si.nPos;
            switch (LOWORD(wParam)) {
            case SB_LINEUP: --pos; break;
            case SB_LINEDOWN: ++pos; break;
            case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
            case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: pos = si.nTrackPos; break;
            default: return false;
            }
            ::SetScrollPos(view, bar, pos, TRUE);
            return false;
        };
        hl::Pump();
    }
    // Screen point of a point of the view in its window coordinates.
    POINT Screen(int x, int y) const
    {
        RECT w;
        ::GetWindowRect(view, &w);
        return POINT{w.left + x, w.top + y};
    }
    void Down(int x, int y)
    {
        POINT p = Screen(x, y);
        hl::MouseMove(p.x, p.y);
        hl::MouseDown(p.x, p.y);
    }
    void Move(int x, int y)
    {
        POINT p = Screen(x, y);
        hl::MouseMove(p.x, p.y);
    }
    void Up(int x, int y)
    {
        POINT p = Screen(x, y);
        hl::MouseUp(p.x, p.y);
    }
};

TEST_F(ScrollBars, TheBarsTakeTheirRoomFromTheClientArea)
{
    struct Case {
        DWORD style;
        DWORD exStyle;
        SIZE client;
        int vHit, hHit, cornerHit;  // hit codes at the right edge, the bottom edge and the corner
    } cases[] = {
        {0, 0, {200, 150}, HTCLIENT, HTCLIENT, HTCLIENT},
        {WS_VSCROLL, 0, {200 - kBar, 150}, HTVSCROLL, HTCLIENT, HTVSCROLL},
        {WS_HSCROLL, 0, {200, 150 - kBar}, HTCLIENT, HTHSCROLL, HTHSCROLL},
        {WS_VSCROLL | WS_HSCROLL, 0, {200 - kBar, 150 - kBar}, HTVSCROLL, HTHSCROLL, HTBORDER},
        {WS_VSCROLL | WS_HSCROLL | WS_BORDER, WS_EX_CLIENTEDGE, {200 - 6 - kBar, 150 - 6 - kBar}, HTVSCROLL, HTHSCROLL, HTBORDER},
    };
    for (const Case& c : cases) {
        Probe top, child;
        ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 300, 300}));
        ASSERT_TRUE(child.Make(&top, RECT{10, 10, 210, 160}, c.style, c.exStyle));
        RECT r;
        child.GetClientRect(&r);
        EXPECT_EQ(r.right, c.client.cx) << c.style;
        EXPECT_EQ(r.bottom, c.client.cy) << c.style;
        const int e = (c.style & WS_BORDER ? 1 : 0) + (c.exStyle & WS_EX_CLIENTEDGE ? 2 : 0);
        auto hit = [&](int x, int y) {
            return static_cast<int>(child.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(10 + x, 10 + y)));
        };
        EXPECT_EQ(hit(200 - e - 1, 40), c.vHit) << c.style;
        EXPECT_EQ(hit(40, 150 - e - 1), c.hHit) << c.style;
        EXPECT_EQ(hit(200 - e - 1, 150 - e - 1), c.cornerHit) << c.style;
        // A child sits in the client area and never over a bar.
        POINT origin{0, 0};
        child.ClientToScreen(&origin);
        EXPECT_EQ(origin.x, 10 + e);
        EXPECT_EQ(origin.y, 10 + e);
        top.DestroyWindow();
    }
}

TEST_F(ScrollBars, InfoIsKeptInRangeAndTheRangeShowsOrHidesTheBar)
{
    Probe top, view;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 300, 300}));
    ASSERT_TRUE(view.Make(&top, RECT{0, 0, 100, 216}, WS_VSCROLL));
    SCROLLINFO fresh = Info(view);
    EXPECT_EQ(fresh.nMin, 0);
    EXPECT_EQ(fresh.nMax, 100);
    EXPECT_EQ(fresh.nPage, 0u);
    EXPECT_EQ(fresh.nPos, 0);

    struct Case {
        const char* what;
        int min, max;
        UINT page;
        int pos;
        UINT extra;
        UINT pageKept;
        int posKept;
        bool shown;
    } cases[] = {
        {"a position past the last page stops at it", 0, 99, 10, 95, 0, 10, 90, true},
        {"a position below the range", 5, 50, 0, -3, 0, 0, 5, true},
        {"a page the range fits in hides the bar", 0, 9, 10, 4, 0, 10, 0, false},
        {"a page beyond the range is cut to it", 0, 9, 25, 0, 0, 10, 0, false},
        {"disable-no-scroll keeps it shown", 0, 9, 10, 0, SIF_DISABLENOSCROLL, 10, 0, true},
        {"a scrollable range shows it again", 0, 199, 50, 300, 0, 50, 150, true},
    };
    bool shown = true;
    for (const Case& c : cases) {
        Journal().clear();
        SetBar(view, SB_VERT, c.min, c.max, c.page, c.pos, c.extra);
        const SCROLLINFO si = Info(view);
        EXPECT_EQ(si.nPage, c.pageKept) << c.what;
        EXPECT_EQ(si.nPos, c.posKept) << c.what;
        EXPECT_EQ(si.nTrackPos, c.posKept) << c.what << ": no drag, the track position is the position";
        EXPECT_EQ(::GetScrollPos(view, SB_VERT), c.posKept) << c.what;
        EXPECT_EQ((view.GetStyle() & WS_VSCROLL) != 0, c.shown) << c.what;
        RECT r;
        view.GetClientRect(&r);
        EXPECT_EQ(r.right, c.shown ? 100 - kBar : 100) << c.what;
        // Showing or hiding the bar resizes the client area, and only that does.
        EXPECT_EQ(CountOf(view, WM_SIZE), c.shown != shown ? 1 : 0) << c.what;
        if (const Received* size = LastOf(view, WM_SIZE))
            EXPECT_EQ(LOWORD(size->lParam), r.right) << c.what << ": WM_SIZE tells the new client width";
        shown = c.shown;
    }
    // Position calls.
    EXPECT_EQ(::SetScrollPos(view, SB_VERT, 20, TRUE), 150) << "the previous position";
    EXPECT_EQ(::GetScrollPos(view, SB_VERT), 20);
    EXPECT_EQ(view.GetScrollLimit(SB_VERT), 150);
    int lo = -1, hi = -1;
    EXPECT_TRUE(::GetScrollRange(view, SB_VERT, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 199);
    // Changing only the position never hides or shows the bar.
    ::ShowScrollBar(view, SB_VERT, FALSE);
    ::SetScrollPos(view, SB_VERT, 30, TRUE);
    EXPECT_EQ(view.GetStyle() & WS_VSCROLL, 0u);
    ::ShowScrollBar(view, SB_BOTH, TRUE);
    EXPECT_EQ(view.GetStyle() & (WS_VSCROLL | WS_HSCROLL), static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL));
    // Calls on bars that do not exist fail.
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    EXPECT_FALSE(::GetScrollInfo(view, SB_CTL, &si));
    EXPECT_EQ(::SetScrollInfo(view, 7, &si, TRUE), 0);
    EXPECT_FALSE(::GetScrollInfo(nullptr, SB_VERT, &si));
}

using ScrollTracking = Scrolled;

TEST_F(ScrollTracking, AHeldArrowRepeatsWhileThePointerStaysOnIt)
{
    hl::UseManualClock(true);
    Make(WS_VSCROLL | WS_HSCROLL, RECT{0, 0, 116, 232});
    SetBar(view, SB_VERT, 0, 999, 10, 0);
    SetBar(view, SB_HORZ, 0, 999, 10, 0);
    Journal().clear();
    Down(108, 208);  // the down arrow (the corner is 216..232)
    EXPECT_EQ(Codes(view), std::vector<UINT>{SB_LINEDOWN}) << "the press scrolls at once";
    hl::AdvanceClock(sarvo::kScrollFirstDelayMs - 1);
    EXPECT_EQ(Count(view, SB_LINEDOWN), 1);
    hl::AdvanceClock(1);
    EXPECT_EQ(Count(view, SB_LINEDOWN), 2) << "the first repeat after the first delay";
    hl::AdvanceClock(2 * sarvo::kScrollRepeatMs);
    EXPECT_EQ(Count(view, SB_LINEDOWN), 4) << "then one per repeat period";
    Move(60, 60);  // off the arrow: the repeat pauses
    hl::AdvanceClock(5 * sarvo::kScrollRepeatMs);
    EXPECT_EQ(Count(view, SB_LINEDOWN), 4);
    Move(108, 210);  // back on it: the repeat goes on
    hl::AdvanceClock(sarvo::kScrollRepeatMs);
    EXPECT_EQ(Count(view, SB_LINEDOWN), 5);
    Up(108, 210);
    hl::AdvanceClock(10 * sarvo::kScrollRepeatMs);
    EXPECT_EQ(Codes(view).back(), static_cast<UINT>(SB_ENDSCROLL));
    EXPECT_EQ(Count(view, SB_LINEDOWN), 5) << "the release stops the repeat";
    EXPECT_EQ(Count(view, SB_ENDSCROLL), 1);
    EXPECT_EQ(Info(view).nPos, 5);
    // The press belongs to the bar: the window's own procedure sees neither
    // the pointer while it is held nor the repeat timer.
    EXPECT_EQ(CountOf(view, WM_MOUSEMOVE), 0);
    EXPECT_EQ(CountOf(view, WM_LBUTTONUP), 0);
    EXPECT_EQ(CountOf(view, WM_TIMER), 0);

    // Every arrow of both bars, one click each.
    struct Case {
        POINT at;
        UINT msg;
        UINT code;
    } arrows[] = {
        {{108, 4}, WM_VSCROLL, SB_LINEUP},
        {{108, 212}, WM_VSCROLL, SB_LINEDOWN},
        {{4, 224}, WM_HSCROLL, SB_LINELEFT},
        {{96, 224}, WM_HSCROLL, SB_LINERIGHT},
    };
    for (const Case& c : arrows) {
        Journal().clear();
        Down(c.at.x, c.at.y);
        Up(c.at.x, c.at.y);
        EXPECT_EQ(Codes(view, c.msg), (std::vector<UINT>{c.code, SB_ENDSCROLL})) << c.at.x << "," << c.at.y;
        EXPECT_TRUE(Codes(view, c.msg == WM_VSCROLL ? WM_HSCROLL : WM_VSCROLL).empty());
    }
    // The corner between the bars scrolls nothing.
    Journal().clear();
    Down(108, 224);
    Up(108, 224);
    EXPECT_TRUE(Codes(view).empty());
    EXPECT_TRUE(Codes(view, WM_HSCROLL).empty());
}

TEST_F(ScrollTracking, APressOnTheTrackPagesUntilTheThumbReachesThePointer)
{
    hl::UseManualClock(true);
    Make();
    // 100 lines, 20 a page: a 36-pixel thumb over 148 pixels for 80 positions.
    SetBar(view, SB_VERT, 0, 99, 20, 0);
    Journal().clear();
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    Down(92, 190);
    EXPECT_EQ(Codes(view), std::vector<UINT>{SB_PAGEDOWN});
    EXPECT_EQ(hl::Pixel(view, 92, 150), dark) << "the pressed part of the track is drawn dark";
    EXPECT_EQ(hl::Pixel(view, 92, 40), CSystemLook::ScrollTrackColour()) << "the part above the thumb is not";
    hl::AdvanceClock(1000);
    // Positions 20, 40, 60, 80: at 80 the thumb (164..200) lies under the pointer.
    EXPECT_EQ(Count(view, SB_PAGEDOWN), 4);
    EXPECT_EQ(Info(view).nPos, 80);
    EXPECT_EQ(PixelsOf(view, RECT{84, 16, 100, 164}, dark), 0) << "under the thumb nothing is pressed";
    Up(92, 190);
    EXPECT_EQ(Codes(view).back(), static_cast<UINT>(SB_ENDSCROLL));
    // And up again from the top of the track.
    Journal().clear();
    Down(92, 20);
    Up(92, 20);
    EXPECT_EQ(Codes(view), (std::vector<UINT>{SB_PAGEUP, SB_ENDSCROLL}));
    EXPECT_EQ(Info(view).nPos, 60);
}

TEST_F(ScrollTracking, DraggingTheThumbTracksThenSetsThePosition)
{
    follow = false;  // the window leaves its position alone while the thumb moves
    Make();
    SetBar(view, SB_VERT, 0, 99, 20, 0);
    hl::Pump();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(hl::Pixel(view, 92, 34), face) << "the thumb lies at 16..52";
    Journal().clear();
    Down(92, 34);  // 18 pixels into the thumb
    EXPECT_TRUE(Codes(view).empty()) << "pressing the thumb scrolls nothing yet";

    struct Step {
        int y;
        int trackPos;
    } steps[] = {
        {34 + 37, 20},   // 37 of 148 pixels: 20 of 80 positions
        {34 + 38, 21},   // rounded to the nearest position
        {300, 80},       // below the bar: the last position
        {-40, 0},        // above it: the first
        {34 + 74, 40},
    };
    std::vector<UINT> expected;
    for (const Step& s : steps) {
        Move(92, s.y);
        expected.push_back(SB_THUMBTRACK);
        ASSERT_EQ(Codes(view), expected) << s.y;
        const Received* last = LastOf(view, WM_VSCROLL);
        EXPECT_EQ(static_cast<int>(HIWORD(last->wParam)), s.trackPos) << s.y;
        const SCROLLINFO si = Info(view);
        EXPECT_EQ(si.nTrackPos, s.trackPos) << s.y;
        EXPECT_EQ(si.nPos, 0) << "the position stays until the window sets it";
    }
    Move(92, 34 + 74);  // no change of position: no message
    EXPECT_EQ(Codes(view).size(), expected.size());
    // Drawn where it is dragged: 16 + 148 * 40 / 80 = 90..126.
    EXPECT_EQ(hl::Pixel(view, 92, 108), face);
    EXPECT_EQ(hl::Pixel(view, 92, 34), CSystemLook::ScrollTrackColour());
    Up(92, 34 + 74);
    expected.push_back(SB_THUMBPOSITION);
    expected.push_back(SB_ENDSCROLL);
    EXPECT_EQ(Codes(view), expected);
    const Received* position = nullptr;
    for (auto& r : Journal())
        if (r.hwnd == view.m_hWnd && r.msg == WM_VSCROLL && LOWORD(r.wParam) == SB_THUMBPOSITION)
            position = &r;
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(HIWORD(position->wParam), 40u);
    EXPECT_EQ(position->lParam, 0) << "a window's own bar, not a control";
    // The window did not take the position: the thumb goes back to it.
    EXPECT_EQ(Info(view).nTrackPos, 0);
    EXPECT_EQ(hl::Pixel(view, 92, 34), face);
    EXPECT_EQ(CountOf(view, WM_MOUSEMOVE), 0);
}

TEST_F(ScrollTracking, ADisabledBarIsGreyWithoutThumbAndIgnoresPresses)
{
    Make();
    SetBar(view, SB_VERT, 0, 9, 10, 0, SIF_DISABLENOSCROLL);
    hl::Pump();
    const RECT up{84, 0, 100, 16}, track{84, 16, 100, 200};
    const COLORREF text = GetSysColor(COLOR_BTNTEXT), shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(PixelsOf(view, up, text), 0) << "no black arrow";
    EXPECT_GT(PixelsOf(view, up, shadow), 10) << "a grey one";
    EXPECT_EQ(PixelsOf(view, track, CSystemLook::ScrollTrackColour()), 16 * 184) << "all track, no thumb";
    Journal().clear();
    Down(92, 8);
    Up(92, 8);
    Down(92, 100);
    Up(92, 100);
    EXPECT_TRUE(Codes(view).empty());

    // With something to scroll it is drawn enabled again, thumb and all.
    SetBar(view, SB_VERT, 0, 99, 20, 0);
    hl::Pump();
    EXPECT_GT(PixelsOf(view, up, text), 10);
    EXPECT_EQ(hl::Pixel(view, 92, 34), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ScrollTracking, AWindowDestroyedByItsScrollHandlerEndsThePress)
{
    hl::UseManualClock(true);
    Make();
    SetBar(view, SB_VERT, 0, 99, 20, 0);
    view.hook = [this](UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_VSCROLL)
            view.DestroyWindow();
        return false;
    };
    Down(92, 210 - 4);
    EXPECT_FALSE(::IsWindow(view.m_hWnd));
    hl::AdvanceClock(1000);
    Up(92, 206);
    // The pointer reaches the windows again.
    Journal().clear();
    POINT p{150, 150};
    hl::Click(p.x, p.y);
    EXPECT_EQ(CountOf(top, WM_LBUTTONDOWN), 1);
}

}  // namespace
