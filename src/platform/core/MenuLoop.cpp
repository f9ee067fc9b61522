// The modal menu loop: popups are owned top-level windows that never take
// the display's focus; the loop reads the thread's queue itself, offers each
// message to the message-filter hooks, handles input for the popups and
// dispatches everything else, so timers and sent messages keep running.

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "platform/core/CWnd.h"
#include "platform/core/MenuTable.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CPen.h"
#include "platform/sys/SystemMetrics.h"

namespace {

// Layout insets the items by this much on all sides and PaintPopup draws the raised edge over it;
// item rectangles include it, so scroll arithmetic subtracts it first.
constexpr int kBorder = 3;
constexpr int kSeparatorHeight = 8;
constexpr int kTextMargin = 20;  // the check column before a string item's text, the arrow column after
// Timer ids are per popup window, so several open popups can use the same two ids at once. The
// delays are in milliseconds.
constexpr UINT kOpenTimer = 1;
constexpr UINT kOpenDelay = 400;
constexpr UINT kScrollTimer = 2;
constexpr UINT kScrollDelay = 50;
constexpr int kArrowRow = 12;  // the scroll arrows above and below the items of a popup too tall for the screen
constexpr int kScrollStep = 16;
constexpr LPCSTR kPopupClass = "#32768";

// One open popup. Other code finds it by its index in Loop::levels or by hwnd, because the vector
// can move its elements when a submenu opens.
struct Level {
    HMENU menu = nullptr;
    HWND hwnd = nullptr;
    std::vector<RECT> rects;  // one per item, in the coordinates of the whole unscrolled column
    int selected = -1;
    int pendingOpen = -1;  // the item whose submenu the hover timer opens
    // A popup taller than the work area shows view pixels of its items from
    // scroll on, between two arrow rows; view 0: everything shows.
    int view = 0;
    // Height of all items without the two borders. It is set only together with view, when the
    // popup is too tall.
    int content = 0;
    int scroll = 0;
    // -1 for the upper row, 1 for the lower one, 0 when the pointer is on neither. The scroll
    // timer runs while this is not 0.
    int scrollDirection = 0;  // of the arrow row under the pointer

    // With 894 pixels of items and a view of 570, the scroll can go from 0 to 324.
    int MaxScroll() const { return view ? std::max(0, content - view) : 0; }
    // Where item i is in the popup's client area.
    RECT Shown(size_t i) const
    {
        // Painting and hit testing both go through this shift, so they agree on where an item is.
        // In a tall popup at scroll 0 the first item moves from y 3 to y 15, just under the upper
        // arrow row.
        RECT r = rects[i];
        if (view) {
            r.top += kArrowRow - scroll;
            r.bottom += kArrowRow - scroll;
        }
        return r;
    }
    // The part of the client area that shows items.
    bool InItemArea(int y) const { return !view || (y >= kBorder + kArrowRow && y < kBorder + kArrowRow + view); }
};

// State of one TrackPopupMenuEx call. Handlers only set done and the choice; the loop there
// notices and does the closing.
struct Loop {
    HWND owner = nullptr;
    UINT flags = 0;
    RECT exclude{};
    bool hasExclude = false;
    // The front is the top-level popup, and each further entry is the submenu of the item selected
    // in the entry before it. Select keeps this true by closing the deeper ones when the highlight
    // moves.
    std::vector<Level> levels;
    bool done = false;
    UINT chosen = 0;
    // Kept apart from chosen so that an item whose id is 0 still counts as a choice.
    bool haveChoice = false;
};

// Points at the Loop owned by the running TrackPopupMenuEx call and is null otherwise. It also
// serves as the guard against a second menu opening inside the first.
Loop* g_loop = nullptr;

sarvo::core::MenuItem* ItemAt(const Level& level, int index)
{
    // Looks the menu up by handle on each call, so a destroyed menu or an index of -1 gives null
    // instead of a stale item.
    sarvo::core::MenuRecord* rec = sarvo::core::FindMenu(level.menu);
    if (!rec || index < 0 || index >= static_cast<int>(rec->items.size()))
        return nullptr;
    return &rec->items[static_cast<size_t>(index)];
}

bool Disabled(const sarvo::core::MenuItem& item) { return (item.state & (MF_GRAYED | MF_DISABLED)) != 0; }
// Disabled items count as selectable: they can be highlighted and are reported to the owner, but
// Choose refuses them. Only separators are skipped.
bool Selectable(const sarvo::core::MenuItem& item) { return !(item.type & MF_SEPARATOR); }

// The text without its "&" markers, and the letter after the first one (0: none).
std::string Plain(const std::string& text, char* mnemonic)
{
    // "E&xit" gives "Exit" and 'X'; "A && B" gives "A & B" and no letter. A lone "&" at the very
    // end has nothing to mark and stays in the text.
    std::string out;
    if (mnemonic)
        *mnemonic = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && mnemonic && !*mnemonic)
                *mnemonic = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        }
        out += text[i];
    }
    return out;
}

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Measures every item (owner-drawn ones by asking the owner, each time the
// popup opens) and lays them out in columns; returns the client size.
SIZE Layout(Level& level, HWND owner)
{
    // Rectangles start at (kBorder, kBorder) and ignore scrolling. Three items 20 high get tops 3,
    // 23 and 43, and the client height is 66.
    sarvo::core::MenuRecord* rec = sarvo::core::FindMenu(level.menu);
    level.rects.clear();
    if (!rec)
        return SIZE{2 * kBorder, 2 * kBorder};
    CDC* screen = CDC::FromHandle(GetDC(nullptr));
    HGDIOBJ oldFont = screen->SelectObject(reinterpret_cast<HGDIOBJ>(MenuFont()));
    int lineHeight = std::max(screen->GetTextExtent("Ag", 2).cy + 4, GetSystemMetrics(SM_CYMENUSIZE));
    std::vector<SIZE> sizes;
    for (const sarvo::core::MenuItem& item : rec->items) {
        SIZE s{0, 0};
        if (item.type & MF_OWNERDRAW) {
            MEASUREITEMSTRUCT mis;
            mis.CtlType = ODT_MENU;
            mis.itemID = item.id;
            mis.itemData = item.data;
            if (IsWindow(owner))
                SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            // The owner reports only the width of its own drawing; the check mark width less one
            // is added. A width of 100 with a 13 pixel check mark makes the item 112 wide.
            s = SIZE{static_cast<LONG>(mis.itemWidth) + GetSystemMetrics(SM_CXMENUCHECK) - 1,
                     static_cast<LONG>(mis.itemHeight)};
        } else if (item.type & MF_SEPARATOR) {
            s = SIZE{0, kSeparatorHeight};
        } else {
            std::string text = Plain(item.text, nullptr);
            // Measured without the "&" markers, as PaintPopup draws it, with one margin on each
            // side for the check mark and the submenu arrow.
            s = SIZE{screen->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx + 2 * kTextMargin,
                     lineHeight};
        }
        sizes.push_back(s);
    }
    // The old font goes back before the DC is released, so the shared screen DC is not left
    // holding the menu font.
    screen->SelectObject(oldFont);
    ReleaseDC(nullptr, screen->GetSafeHdc());

    // Columns break before MF_MENUBREAK / MF_MENUBARBREAK items.
    struct Column {
        size_t first, last;
        int width, height;
    };
    std::vector<Column> columns;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The first item opens a column even without a break flag, so columns.back() exists for
        // every item.
        if (columns.empty() || (rec->items[i].type & (MF_MENUBREAK | MF_MENUBARBREAK)))
            columns.push_back(Column{i, i, 0, 0});
        Column& c = columns.back();
        c.last = i;
        c.width = std::max<int>(c.width, sizes[i].cx);
        c.height += sizes[i].cy;
    }
    int height = 0;
    // The tallest column sets the popup's height. It must be known before the rectangles are made,
    // because a lone item of no height is stretched to it.
    for (const Column& c : columns)
        height = std::max(height, c.height);
    level.rects.resize(sizes.size());
    int x = kBorder;
    for (const Column& c : columns) {
        int y = kBorder;
        for (size_t i = c.first; i <= c.last; ++i) {
            // An item of no height alone in its column runs the popup's full height.
            int h = (c.first == c.last && sizes[i].cy == 0) ? height : sizes[i].cy;
            level.rects[i] = RECT{x, y, x + c.width, y + h};
            y += h;
        }
        x += c.width;
    }
    return SIZE{x + kBorder, height + 2 * kBorder};
}

RECT WorkArea()
{
    // Falls back to the whole screen when the work area cannot be read or comes back empty.
    RECT work{};
    if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) || work.right <= work.left)
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

bool Overlaps(const RECT& a, const RECT& b)
{
    // Right and bottom edges are exclusive, so a popup placed exactly against the excluded
    // rectangle does not overlap it.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The top-left corner of a popup of size s at (x, y): aligned as the flags
// ask, flipped left or up to stay on the work area, then off the excluded rectangle.
POINT Place(int x, int y, SIZE s, UINT flags, const RECT* exclude)
{
    // The steps build on each other: align, flip, clamp, then avoid the excluded rectangle. With a
    // work area ending at 1920, a popup 200 wide asked for at x 1900 flips to 1700.
    RECT work = WorkArea();
    if (flags & TPM_RIGHTALIGN)
        x -= s.cx;
    else if (flags & TPM_CENTERALIGN)
        x -= s.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= s.cy;
    else if (flags & TPM_VCENTERALIGN)
        y -= s.cy / 2;
    if (x + s.cx > work.right)
        x = std::max<int>(work.left, x - s.cx);
    if (y + s.cy > work.bottom)
        y = std::max<int>(work.top, y - s.cy);
    // Right or centre alignment near the left or top edge can give a position before the work
    // area, which the flips above do not catch.
    x = std::max<int>(x, work.left);
    y = std::max<int>(y, work.top);
    if (exclude && Overlaps(RECT{x, y, x + s.cx, y + s.cy}, *exclude)) {
        // TPM_VERTICAL keeps the column and tries below the rectangle, then above it. Otherwise
        // the row is kept and the right side is tried before the left.
        if (flags & TPM_VERTICAL)
            y = exclude->bottom + s.cy <= work.bottom ? exclude->bottom : std::max<int>(work.top, exclude->top - s.cy);
        else
            x = exclude->right + s.cx <= work.right ? exclude->right : std::max<int>(work.left, exclude->left - s.cx);
    }
    return POINT{x, y};
}

void Notify(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The owner's handler runs inside this call and may end the loop or change the menu, so
    // callers that go on afterwards have to check their state again.
    if (g_loop && !(g_loop->flags & TPM_NONOTIFY) && IsWindow(g_loop->owner))
        SendMessage(g_loop->owner, msg, wParam, lParam);
}

void SendMenuSelect(const Level& level)
{
    const sarvo::core::MenuItem* item = ItemAt(level, level.selected);
    if (!item)
        return;
    // The flags travel in the high word of wParam, so only 16 bits of them can be kept.
    UINT flags = (item->type | item->state | MF_HILITE) & 0xFFFF;
    UINT id = item->id;
    if (item->subMenu) {
        flags |= MF_POPUP;
        // An item with a submenu is reported by its position instead of its id, with MF_POPUP
        // telling the owner which of the two it got.
        id = static_cast<UINT>(level.selected);
    }
    Notify(WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(level.menu));
}

void Repaint(const Level& level) { InvalidateRect(level.hwnd, nullptr, TRUE); }

void CloseLevelsAbove(size_t keep)
{
    // keep is the number of popups that stay open: depth + 1 leaves the popup at depth and closes
    // its submenus, 0 closes everything.
    while (g_loop && g_loop->levels.size() > keep) {
        HWND hwnd = g_loop->levels.back().hwnd;
        // Removed from the list before its window is destroyed, so a message handled during the
        // destruction no longer finds the level.
        g_loop->levels.pop_back();
        DestroyWindow(hwnd);
    }
}

void Select(size_t depth, int index)
{
    Level& level = g_loop->levels[depth];
    // Pointer moves within one item stop here. Without this, each of them would close the item's
    // open submenu and cancel its pending hover timer.
    if (level.selected == index)
        return;
    // Dropping entries from the end does not move the remaining ones, so the level reference stays
    // usable after this call.
    CloseLevelsAbove(depth + 1);
    level.selected = index;
    level.pendingOpen = -1;
    KillTimer(level.hwnd, kOpenTimer);
    Repaint(level);
    SendMenuSelect(level);
}

// Scrolls a tall popup so that its highlighted item shows whole.
void Reveal(Level& level)
{
    if (!level.view || level.selected < 0 || static_cast<size_t>(level.selected) >= level.rects.size())
        return;
    // The rectangle includes the border but scroll counts from the first item, hence the
    // subtractions. With a view of 570 at scroll 0, an item from 600 to 620 needs scroll 617 - 570
    // = 47.
    const RECT& r = level.rects[static_cast<size_t>(level.selected)];
    const int old = level.scroll;
    if (r.top - kBorder < level.scroll)
        level.scroll = r.top - kBorder;
    else if (r.bottom - kBorder > level.scroll + level.view)
        level.scroll = r.bottom - kBorder - level.view;
    level.scroll = std::clamp(level.scroll, 0, level.MaxScroll());
    if (level.scroll != old)
        Repaint(level);
}

void ScrollBy(Level& level, int delta)
{
    const int old = level.scroll;
    level.scroll = std::clamp(level.scroll + delta, 0, level.MaxScroll());
    if (level.scroll != old) {
        // Open submenus were placed beside an item that has now moved, so they are closed. The
        // depth comes from the element's address, which means level must be an element of
        // g_loop->levels and not a copy.
        CloseLevelsAbove(static_cast<size_t>(&level - g_loop->levels.data()) + 1);
        Repaint(level);
    }
}

// Declared early because the two sides need each other: OpenLevel registers the class, and the
// class's window procedure opens submenus through OpenLevel.
bool RegisterPopupClass();

// Opens a popup for menu; at a point for the top level, beside its parent's item for a submenu.
bool OpenLevel(HMENU menu, int parentIndex, POINT at, const RECT* exclude)
{
    // A parentIndex of -1 means the top-level popup; otherwise the parent is the deepest open one.
    // The depth limit stops a menu that contains itself from opening popups without end.
    if (!g_loop || !sarvo::core::FindMenu(menu) || g_loop->levels.size() > 64)
        return false;
    // Sent before the layout, so items the owner adds, removes or greys in its handler are
    // measured and drawn in their new form.
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(std::max(parentIndex, 0), FALSE));
    if (!g_loop || !sarvo::core::FindMenu(menu))  // the owner may end the loop or drop the menu
        return false;
    Level level;
    level.menu = menu;
    SIZE size = Layout(level, g_loop->owner);
    const RECT work = WorkArea();
    const int room = static_cast<int>(work.bottom - work.top);
    // With 600 pixels of room and a popup 900 high, content is 894, view is 600 - 6 - 24 = 570,
    // and the popup becomes exactly 600 high.
    if (size.cy > room) {
        level.content = size.cy - 2 * kBorder;
        level.view = std::max(kScrollStep, room - 2 * kBorder - 2 * kArrowRow);
        size.cy = level.view + 2 * kBorder + 2 * kArrowRow;
    }
    POINT p;
    if (parentIndex < 0) {
        p = Place(at.x, at.y, size, g_loop->flags, exclude);
    } else {
        const Level& parent = g_loop->levels.back();
        RECT item = parent.Shown(static_cast<size_t>(parentIndex));
        // Moved up by the border so that the submenu's first item lines up with its parent item
        // when there are no arrow rows; moved left by it so that the two popups overlap slightly.
        POINT tl{item.right - kBorder, item.top - kBorder};
        ClientToScreen(parent.hwnd, &tl);
        RECT pr{};
        GetWindowRect(parent.hwnd, &pr);
        // The flags passed to TrackPopupMenuEx align only the top-level popup, so a submenu is
        // placed with none.
        p = Place(tl.x, tl.y, size, 0, nullptr);
        // Place would flip the submenu back from the item's right edge and cover the parent. This
        // puts it on the left side of the parent's window instead.
        if (tl.x + size.cx > work.right)
            p.x = std::max<int>(work.left, pr.left - size.cx + kBorder);
    }
    RegisterPopupClass();
    HWND hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPopupClass, "",
                               WS_POPUP, p.x, p.y, size.cx, size.cy, g_loop->owner, nullptr, nullptr, nullptr);
    if (!hwnd)
        return false;
    level.hwnd = hwnd;
    // Added before the window is shown, because PaintPopup finds its level by window handle. The
    // vector may reallocate here, so no Level reference taken before a call to OpenLevel may be
    // used after it.
    g_loop->levels.push_back(std::move(level));
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return true;
}

void OpenSubmenu(size_t depth)
{
    Level& level = g_loop->levels[depth];
    const sarvo::core::MenuItem* item = ItemAt(level, level.selected);
    // Does nothing when a submenu is already open above this level, so depth is the deepest popup
    // by the time OpenLevel takes the last level as the parent.
    if (!item || !item->subMenu || Disabled(*item) || g_loop->levels.size() > depth + 1)
        return;
    // The submenu opens now, by click, key or timer, so the hover timer must not fire for it
    // again.
    KillTimer(level.hwnd, kOpenTimer);
    level.pendingOpen = -1;
    OpenLevel(item->subMenu, level.selected, POINT{}, nullptr);
}

// Moves the highlight of the deepest popup by step over selectable items (wrapping).
void MoveSelection(int step, bool fromEnd)
{
    Level& level = g_loop->levels.back();
    int n = static_cast<int>(level.rects.size());
    if (n == 0)
        return;
    // From an end, the walk starts one place outside the list: -1 going down reaches item 0 first,
    // n going up reaches n - 1. This mode stops at the far end instead of wrapping.
    int at = fromEnd ? (step > 0 ? -1 : n) : level.selected;
    // With nothing highlighted, going up must land on the last item. From -1 the arithmetic below
    // would give n - 2.
    if (at < 0 && step < 0)
        at = n;
    // At most n steps, so a menu made only of separators ends the search with nothing selected.
    for (int tries = 0; tries < n; ++tries) {
        // C++ keeps the sign of a remainder, so n is added before the second one. With 5 items,
        // going up from 0 gives (-1 + 5) % 5 = 4, and going down from 4 gives 0.
        at = fromEnd ? at + step : ((at + step) % n + n) % n;
        if (at < 0 || at >= n)
            return;
        if (const sarvo::core::MenuItem* item = ItemAt(level, at); item && Selectable(*item)) {
            Select(g_loop->levels.size() - 1, at);
            Reveal(level);
            return;
        }
    }
}

void Choose(size_t depth)
{
    Level& level = g_loop->levels[depth];
    const sarvo::core::MenuItem* item = ItemAt(level, level.selected);
    // A disabled item or a separator leaves the menu open and unchanged.
    if (!item || !Selectable(*item) || Disabled(*item))
        return;
    if (item->subMenu) {
        OpenSubmenu(depth);
        // The submenu is now the deepest popup, so this highlights its first selectable item.
        MoveSelection(1, true);
        return;
    }
    // Only records the choice. The owner hears of it from TrackPopupMenuEx after the popups are
    // gone.
    g_loop->chosen = item->id;
    g_loop->haveChoice = true;
    g_loop->done = true;
}

void HandleKey(UINT vk)
{
    // Keys act on the deepest popup. The message loop makes sure at least one is open before it
    // calls this.
    size_t depth = g_loop->levels.size() - 1;
    Level& level = g_loop->levels.back();
    switch (vk) {
    case VK_UP: MoveSelection(-1, false); break;
    case VK_DOWN: MoveSelection(1, false); break;
    case VK_HOME: MoveSelection(1, true); break;
    case VK_END: MoveSelection(-1, true); break;
    case VK_RIGHT: {
        const sarvo::core::MenuItem* item = ItemAt(level, level.selected);
        if (item && item->subMenu && !Disabled(*item)) {
            OpenSubmenu(depth);
            MoveSelection(1, true);
        }
        break;
    }
    case VK_LEFT:
        // Keeps depth popups, which closes just the deepest one. In the top-level popup the key
        // does nothing.
        if (depth > 0)
            CloseLevelsAbove(depth);
        break;
    case VK_RETURN:
    case VK_SPACE: Choose(depth); break;
    case VK_ESCAPE:
        if (depth > 0)
            CloseLevelsAbove(depth);
        else
            g_loop->done = true;
        break;
    case VK_MENU:
    case VK_F10: g_loop->done = true; break;
    default: {
        if (!std::isalnum(static_cast<int>(vk)))
            break;
        sarvo::core::MenuRecord* rec = sarvo::core::FindMenu(level.menu);
        for (size_t i = 0; rec && i < rec->items.size(); ++i) {
            char mnemonic = 0;
            Plain(rec->items[i].text, &mnemonic);
            // Letter keys have the code of the capital letter, which is what Plain returns. When
            // two items share a letter, the first one wins.
            if (mnemonic && mnemonic == static_cast<char>(std::toupper(static_cast<int>(vk)))) {
                Select(depth, static_cast<int>(i));
                Reveal(level);
                // Carries out a plain item and opens a submenu; a disabled item is only
                // highlighted.
                Choose(depth);
                return;
            }
        }
        // The texts of owner-drawn items are the owner's: it says which one has the letter.
        if (!IsWindow(g_loop->owner))
            break;
        HMENU menu = level.menu;
        const LRESULT answer = SendMessage(g_loop->owner, WM_MENUCHAR, MAKEWPARAM(vk, MF_POPUP),
                                           reinterpret_cast<LPARAM>(menu));
        // The owner's handler may have closed or opened popups, so the answer counts only if the
        // same menu is still the deepest.
        if (!g_loop || g_loop->levels.size() != depth + 1 || g_loop->levels.back().menu != menu)
            break;
        // The low word is an item position, the high word what to do with it. ItemAt below rejects
        // a position outside the menu.
        const int index = LOWORD(answer);
        if (HIWORD(answer) == MNC_CLOSE) {
            g_loop->done = true;
        } else if ((HIWORD(answer) == MNC_EXECUTE || HIWORD(answer) == MNC_SELECT) && ItemAt(level, index)) {
            Select(depth, index);
            Reveal(g_loop->levels[depth]);
            if (HIWORD(answer) == MNC_EXECUTE)
                Choose(depth);
        }
    }
    }
}

// The popup and item under a screen point; false when it is in none.
bool HitTest(POINT screen, size_t* depth, int* index)
{
    // Deepest first: a submenu overlaps the edge of its parent, and the point belongs to the one
    // opened later.
    for (size_t d = g_loop->levels.size(); d-- > 0;) {
        const Level& level = g_loop->levels[d];
        RECT wr{};
        GetWindowRect(level.hwnd, &wr);
        if (screen.x < wr.left || screen.x >= wr.right || screen.y < wr.top || screen.y >= wr.bottom)
            continue;
        *depth = d;
        *index = -1;
        POINT client = screen;
        ScreenToClient(level.hwnd, &client);
        // Items scrolled out of view still have rectangles, which can lie under the arrow rows.
        // Stopping here keeps a click on an arrow from choosing a hidden item.
        if (!level.InItemArea(client.y))
            return true;  // on an arrow row
        for (size_t i = 0; i < level.rects.size(); ++i) {
            const RECT r = level.Shown(i);
            if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom)
                *index = static_cast<int>(i);
        }
        return true;
    }
    return false;
}

void HandleMouse(const MSG& msg)
{
    size_t depth = 0;
    int index = -1;
    bool inside = HitTest(msg.pt, &depth, &index);
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        // Over an arrow row of a tall popup the items scroll while the pointer stays.
        for (size_t d = 0; d < g_loop->levels.size(); ++d) {
            Level& l = g_loop->levels[d];
            if (!l.view)
                continue;
            POINT client = msg.pt;
            ScreenToClient(l.hwnd, &client);
            // Each tall popup is judged on every move, not just the one under the pointer, so a
            // popup the pointer has left gets 0 and its timer stops.
            const int direction = (!inside || d != depth || l.InItemArea(client.y)) ? 0
                                  : client.y < kBorder + kArrowRow                  ? -1
                                                                                    : 1;
            // The timer is touched only when the direction changes; setting it on each move would
            // restart its delay and hold up the scrolling.
            if (direction != l.scrollDirection) {
                l.scrollDirection = direction;
                if (direction)
                    SetTimer(l.hwnd, kScrollTimer, kScrollDelay, nullptr);
                else
                    KillTimer(l.hwnd, kScrollTimer);
            }
        }
        // Leaving the items keeps the last highlight and any open submenu.
        if (!inside || index < 0)
            return;
        const sarvo::core::MenuItem* item = ItemAt(g_loop->levels[depth], index);
        if (!item || !Selectable(*item))
            return;
        Level& level = g_loop->levels[depth];
        // Read before Select, which overwrites the selection. Only a newly highlighted item starts
        // the hover delay, and pendingOpen is set afterwards because Select clears it.
        bool same = level.selected == index;
        Select(depth, index);
        if (!same && item->subMenu && !Disabled(*item)) {
            level.pendingOpen = index;
            SetTimer(level.hwnd, kOpenTimer, kOpenDelay, nullptr);
        }
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!inside)
            g_loop->done = true;  // and the press is not passed on
        return;
    case WM_MOUSEWHEEL:
        // One notch away from the user is 120, giving -120 / 120 * 3 * 16 = -48, so the items
        // scroll back by 48 pixels.
        if (inside && g_loop->levels[depth].view)
            ScrollBy(g_loop->levels[depth], -GET_WHEEL_DELTA_WPARAM(msg.wParam) / WHEEL_DELTA * 3 * kScrollStep);
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // The right button chooses items only when the caller asked for it with TPM_RIGHTBUTTON.
        if (msg.message == WM_RBUTTONUP && !(g_loop->flags & TPM_RIGHTBUTTON))
            return;
        // Items are chosen on release, not on press, so a button can be held, dragged to an item
        // and let go. A release outside the popups is ignored.
        if (inside && index >= 0) {
            Select(depth, index);
            Choose(depth);
        }
        return;
    default: return;
    }
}

void PaintPopup(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // Stays null when the window is not in the list; then only the background and the edge are
    // drawn.
    const Level* level = nullptr;
    if (g_loop)
        for (const Level& l : g_loop->levels)
            if (l.hwnd == hwnd)
                level = &l;
    CDC* dc = CDC::FromHandle(hdc);
    RECT client{};
    GetClientRect(hwnd, &client);
    sarvo::core::MenuRecord* rec = level ? sarvo::core::FindMenu(level->menu) : nullptr;
    if (rec && rec->background)
        dc->FillRect(&client, CBrush::FromHandle(rec->background));
    else
        dc->FillSolidRect(&client, GetSysColor(COLOR_MENU));
    if (rec) {
        HGDIOBJ oldFont = dc->SelectObject(reinterpret_cast<HGDIOBJ>(MenuFont()));
        dc->SetBkMode(TRANSPARENT);
        const RECT area{client.left, kBorder + (level->view ? kArrowRow : 0), client.right,
                        level->view ? kBorder + kArrowRow + level->view : client.bottom};
        // Keeps items that are partly scrolled out, owner-drawn ones included, from painting over
        // the arrow rows.
        dc->IntersectClipRect(area.left, area.top, area.right, area.bottom);
        for (size_t i = 0; i < rec->items.size() && i < level->rects.size(); ++i) {
            const sarvo::core::MenuItem& item = rec->items[i];
            RECT r = level->Shown(i);
            if (r.bottom <= area.top || r.top >= area.bottom)
                continue;
            bool selected = static_cast<int>(i) == level->selected;
            if (item.type & MF_OWNERDRAW) {
                DRAWITEMSTRUCT dis;
                dis.CtlType = ODT_MENU;
                dis.itemID = item.id;
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = (selected ? ODS_SELECTED : 0) | ((item.state & MF_GRAYED) ? ODS_GRAYED : 0) |
                                ((item.state & MF_DISABLED) ? ODS_DISABLED : 0) |
                                ((item.state & MF_CHECKED) ? ODS_CHECKED : 0);
                // For menu items this field carries the menu handle, not a window.
                dis.hwndItem = reinterpret_cast<HWND>(level->menu);
                dis.hDC = hdc;
                dis.rcItem = r;
                dis.itemData = item.data;
                if (IsWindow(g_loop->owner))
                    SendMessage(g_loop->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
                continue;
            }
            if (item.type & MF_SEPARATOR) {
                RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
                dc->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
                continue;
            }
            if (selected)
                dc->FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
            dc->SetTextColor(GetSysColor(Disabled(item) ? COLOR_GRAYTEXT
                                                        : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            if (item.state & MF_CHECKED) {
                // A 12 by 12 box, centred in height, from 4 to 16 pixels into the left margin of
                // 20.
                RECT box{r.left + 4, r.top + (r.bottom - r.top - 12) / 2, r.left + 16, 0};
                box.bottom = box.top + 12;
                dc->DrawFrameControl(&box, DFC_MENU, DFCS_MENUCHECK);
            }
            RECT text{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
            std::string label = Plain(item.text, nullptr);
            dc->DrawText(label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            if (item.subMenu) {
                int cx = r.right - 10, cy = (r.top + r.bottom) / 2;
                // Four one-pixel columns, 7, 5, 3 and 1 high, form a triangle pointing right. It
                // uses the current text colour, so it follows the grey or highlighted state.
                for (int k = 0; k < 4; ++k)
                    dc->FillSolidRect(cx + k, cy - 3 + k, 1, 7 - 2 * k, dc->GetTextColor());
            }
        }
        dc->SelectObject(oldFont);
        // The clip must go before the arrow rows and the edge are drawn, since both lie outside
        // the item area.
        dc->SelectClipRgn(nullptr);
        if (level->view) {
            // The arrow rows: a triangle pointing up or down, grey at the end of the items.
            for (int row = 0; row < 2; ++row) {
                const int top = row == 0 ? kBorder : kBorder + kArrowRow + level->view;
                const bool atEnd = row == 0 ? level->scroll == 0 : level->scroll >= level->MaxScroll();
                const COLORREF ink = GetSysColor(atEnd ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
                const int cx = (client.left + client.right) / 2, cy = top + kArrowRow / 2;
                for (int k = 0; k < 4; ++k) {
                    // Line k is 2k + 1 wide. The upper arrow starts with its tip at cy - 2 and
                    // widens downward; the lower one has its tip at cy + 1 and widens upward.
                    const int y = row == 0 ? cy - 2 + k : cy + 1 - k;
                    dc->FillSolidRect(cx - k, y, 2 * k + 1, 1, ink);
                }
            }
        }
    }
    dc->DrawEdge(&client, EDGE_RAISED, BF_RECT);
    EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: PaintPopup(hwnd); return 0;
    // PaintPopup fills the whole client area itself, so erasing first would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_TIMER:
        // Timer messages come here through the DispatchMessage call in the menu loop. This timer
        // repeats until the pointer leaves the arrow row; at the end of the items ScrollBy changes
        // nothing.
        if (wParam == kScrollTimer && g_loop) {
            for (size_t d = 0; d < g_loop->levels.size(); ++d)
                if (g_loop->levels[d].hwnd == hwnd && g_loop->levels[d].scrollDirection) {
                    ScrollBy(g_loop->levels[d], g_loop->levels[d].scrollDirection * kScrollStep);
                    break;
                }
            return 0;
        }
        if (wParam == kOpenTimer && g_loop) {
            // Window timers repeat, so this one is stopped at its first tick to open the submenu
            // once.
            KillTimer(hwnd, kOpenTimer);
            // The submenu opens only if the item that started the delay is still highlighted. The
            // loop works by index because OpenSubmenu can move the levels in memory.
            for (size_t d = 0; d < g_loop->levels.size(); ++d)
                if (g_loop->levels[d].hwnd == hwnd && g_loop->levels[d].pendingOpen == g_loop->levels[d].selected)
                    OpenSubmenu(d);
        }
        return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

bool RegisterPopupClass()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = PopupProc;
        wc.lpszClassName = kPopupClass;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // Remembered only on success, so a failed registration is tried again when the next popup
        // opens.
        registered = RegisterClass(&wc) != 0;
    }
    return registered;
}

bool IsInput(UINT msg)
{
    return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
           (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params)
{
    // One menu at a time: a call made from a handler while a menu is open fails at once and leaves
    // the open one alone.
    if (g_loop || !sarvo::core::FindMenu(menu) || !IsWindow(owner))
        return FALSE;
    auto loop = std::make_unique<Loop>();
    loop->owner = owner;
    loop->flags = flags;
    if (params) {
        loop->exclude = params->rcExclude;
        // An empty rectangle counts as none.
        loop->hasExclude = params->rcExclude.right > params->rcExclude.left &&
                           params->rcExclude.bottom > params->rcExclude.top;
    }
    g_loop = loop.get();
    SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
    bool quit = false;
    int quitCode = 0;
    if (g_loop && OpenLevel(menu, -1, POINT{x, y}, loop->hasExclude ? &loop->exclude : nullptr)) {
        // Every pointer event comes to the loop, wherever it happens.
        SetCapture(loop->levels.front().hwnd);
        MSG msg;
        while (!loop->done) {
            // A message dispatched in the last pass may have destroyed the owner or the menu, so
            // both are checked before waiting again.
            if (!IsWindow(owner) || !sarvo::core::FindMenu(menu)) {
                loop->done = true;
                break;
            }
            // GetMessage returns 0 for WM_QUIT and thereby takes it from the queue. The exit code
            // is kept so that the quit can be posted again after the cleanup.
            if (!GetMessage(&msg, nullptr, 0, 0)) {
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
                break;
            }
            // Thread messages reach the application while a menu is open too.
            if (!msg.hwnd && sarvo::PreTranslateThreadMessage(&msg))
                continue;
            if (CallMsgFilter(&msg, MSGF_MENU))
                continue;
            // The thread message handler or a hook may have called EndMenu; the message in hand is
            // then dropped.
            if (loop->done)
                break;
            // A popup whose menu was destroyed meanwhile ends the loop.
            bool stale = std::any_of(loop->levels.begin(), loop->levels.end(),
                                     [](const Level& l) { return !sarvo::core::FindMenu(l.menu); });
            if (stale || loop->levels.empty())
                break;
            if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
                // Key releases and characters are swallowed. Since keys never get to
                // TranslateMessage below, no WM_CHAR arises from keys pressed in the menu.
                if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
                    HandleKey(static_cast<UINT>(msg.wParam));
                continue;
            }
            // Mouse input is taken whichever window it was meant for, so the application's windows
            // get none while the menu is open.
            if (IsInput(msg.message)) {
                HandleMouse(msg);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Released only if the popup still holds it, so a capture taken by another window in the
    // meantime is kept.
    if (!loop->levels.empty() && GetCapture() == loop->levels.front().hwnd)
        ReleaseCapture();
    // Must come before g_loop is cleared, because CloseLevelsAbove does nothing without it.
    CloseLevelsAbove(0);
    // Cleared before the closing messages, so the owner can open another menu from its handlers.
    g_loop = nullptr;
    if (IsWindow(owner)) {
        // Flags of 0xFFFF with a null menu tell the owner that the menu has closed.
        if (!(flags & TPM_NONOTIFY))
            SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    // Posted again so that the application's own message loop sees the quit and ends too.
    if (quit)
        PostQuitMessage(quitCode);
    // Here the caller gets the chosen id, or 0 for none, and no WM_COMMAND is posted.
    if (flags & TPM_RETURNCMD)
        return loop->haveChoice ? static_cast<BOOL>(loop->chosen) : 0;
    // Posted rather than sent, so the command runs only after this call has returned to its
    // caller.
    if (loop->haveChoice && !(flags & TPM_NONOTIFY) && IsWindow(owner))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(loop->chosen, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT)
{
    // The reserved number and the rectangle are ignored, so there is no area for the popup to
    // avoid.
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu()
{
    if (!g_loop)
        return FALSE;
    // Only marks the loop as done; the popups stay open until control returns to TrackPopupMenuEx.
    g_loop->done = true;
    PostMessage(nullptr, WM_NULL, 0, 0);  // wakes the loop if it waits
    return TRUE;
}

namespace sarvo {
// True from before the first popup opens until after the last one closes, so it can be true while
// MenuLoopState still returns false.
bool InMenuLoop() { return g_loop != nullptr; }

bool MenuLoopState(int* depth, HMENU* deepest, int* selected)
{
    // On false the outputs are left untouched. Each output pointer may be null, and selected
    // receives -1 when nothing is highlighted.
    if (!g_loop || g_loop->levels.empty())
        return false;
    if (depth)
        *depth = static_cast<int>(g_loop->levels.size());
    if (deepest)
        *deepest = g_loop->levels.back().menu;
    if (selected)
        *selected = g_loop->levels.back().selected;
    return true;
}
}  // namespace sarvo
