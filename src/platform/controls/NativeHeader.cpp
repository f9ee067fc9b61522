/*
 * Draws and runs a column header whose items can be clicked, resized by dragging their right
 * edges, and shown in an order separate from their indices. Items sit in m_items by index, while
 * m_order lists those same indices from left to right; painting, hit testing and rectangles all
 * add up widths along m_order. Proc turns mouse messages into press or drag state and tells the
 * parent through NotifyItem, and it answers the HDM_ messages that edit items and order. Each edit
 * must leave m_order a permutation of 0 to count - 1, because its entries index m_items unchecked.
 * A parent may act on the control inside a notification, so several paths test Dead() before going
 * on.
 */
#include "platform/controls/NativeHeader.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

// CS_DBLCLKS is what makes the window receive WM_LBUTTONDBLCLK, on which the divider and item
// double-click notifications in Proc depend.
void NativeHeader::Register()
{
    RegisterControlClass<NativeHeader>(WC_HEADER, CS_GLOBALCLASS | CS_DBLCLKS, IDC_ARROW);
}

NativeHeader::NativeHeader(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

void NativeHeader::Measure() { m_lineHeight = FontLineHeight(m_lineHeight); }

// Adds up widths in shown order until item i is met. With widths 50, 30, 20 for items 0, 1, 2 and
// order {2, 0, 1}, item 0 spans x 20 to 70. An index that is not in m_order gives an empty
// rectangle at the origin.
RECT NativeHeader::ItemRect(int i) const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    int x = 0;
    for (int k : m_order) {
        const int w = m_items[static_cast<size_t>(k)].width;
        if (k == i)
            return RECT{x, 0, x + w, client.bottom};
        x += w;
    }
    return RECT{0, 0, 0, 0};
}

// Returns the index of the item whose right edge lies near the point, or -1. An edge at x is hit
// from x - kDivider up to but not including x + kDivider, so the last item's edge can also be
// grabbed a little way into the empty space after it.
int NativeHeader::DividerAt(POINT p) const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    if (p.y < 0 || p.y >= client.bottom)
        return -1;
    // From the right, so the item whose edge is nearest wins where zones meet.
    int right = 0;
    for (int k : m_order)
        right += m_items[static_cast<size_t>(k)].width;
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        const int w = m_items[static_cast<size_t>(*it)].width;
        // Zero-width items are passed over, so where one shares its edge with a visible item to
        // its left, the visible item gets the drag.
        if (w > 0 && p.x >= right - kDivider && p.x < right + kDivider)
            return *it;
        right -= w;
    }
    return -1;
}

// Each item covers its left edge but not its right one, so neighbours never both match and an item
// of zero width is never hit. The empty space after the last item gives -1.
int NativeHeader::ItemAt(POINT p) const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    if (p.y < 0 || p.y >= client.bottom)
        return -1;
    int x = 0;
    for (int k : m_order) {
        const int w = m_items[static_cast<size_t>(k)].width;
        if (p.x >= x && p.x < x + w)
            return k;
        x += w;
    }
    return -1;
}

// Copies only the fields named in the mask, so HDM_SETITEM leaves the others as they were.
// HDI_ORDER is not handled here because position lives in m_order; both callers deal with it
// themselves.
void NativeHeader::Apply(Item& item, const HDITEM& from)
{
    if (from.mask & HDI_WIDTH)
        item.width = std::max(0, from.cxy);
    // A null pointer or the callback marker is stored as empty text; the parent is not asked for
    // the text later.
    if (from.mask & HDI_TEXT)
        item.text = from.pszText && from.pszText != LPSTR_TEXTCALLBACK ? from.pszText : "";
    if (from.mask & HDI_FORMAT)
        item.fmt = from.fmt;
    if (from.mask & HDI_LPARAM)
        item.param = from.lParam;
    if (from.mask & HDI_IMAGE)
        item.image = from.iImage;
    if (from.mask & HDI_BITMAP) {
        item.hbm = from.hbm;
        CBitmap* b = from.hbm ? CBitmap::FromHandle(from.hbm) : nullptr;
        // Painting uses this clone of the pixels, while the handle is kept only to be handed back
        // by HDM_GETITEM. Changes drawn into the bitmap afterwards show only once it is set again.
        item.bitmap = b && b->Surface().IsValid() ? b->Surface().Clone() : CSurface();
    }
}

// Sends the parent a header notification carrying just the item's width. The structures live on
// this stack frame, so the pointer in pitem is good only during the call. The parent's answer is
// returned, and the drag code reads nonzero as a refusal or a stop.
LRESULT NativeHeader::NotifyItem(UINT code, int item, int button)
{
    HDITEM info;
    info.mask = HDI_WIDTH;
    info.cxy = ItemWidth(item);
    NMHEADER nm;
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = &info;
    return NotifyParent(nm.hdr, code);
}

void NativeHeader::EndTrack(bool notify)
{
    const int item = m_tracking;
    // Cleared before the capture is released, because the release brings WM_CAPTURECHANGED, whose
    // handler would otherwise find a drag still running and end it a second time.
    m_tracking = -1;
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    if (notify && item >= 0 && item < Count())
        NotifyItem(HDN_ENDTRACK, item, 0);
}

// Fills and edges the item, then lays out image, bitmap and text in that order. Each picture takes
// its share of inner, and the text gets what is left.
void NativeHeader::PaintItem(CDC& dc, int i, const RECT& rect)
{
    const Item& item = m_items[static_cast<size_t>(i)];
    RECT r = rect;
    const bool pressed = i == m_pressed && m_pressedIn;
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
    RECT edge = r;
    CSystemLook::DrawEdge(dc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    RECT inner{r.left + m_bitmapMargin, r.top, r.right - m_bitmapMargin, r.bottom};
    // Moving the content one pixel right and down makes a pressed item look pushed in.
    if (pressed) {
        ++inner.left;
        ++inner.right;
        ++inner.top;
        ++inner.bottom;
    }
    const bool onRight = (item.fmt & HDF_BITMAP_ON_RIGHT) != 0;
    // Centres a picture vertically, draws it at the near side of inner, then shrinks inner past it
    // plus the margin. With inner.left 6, a margin of 6 and a 16-wide image, the image is drawn at
    // 6 and inner.left becomes 28. The clamps keep inner from turning inside out when the item is
    // too narrow.
    auto place = [&](int w, int h, auto&& draw) {
        if (w <= 0 || inner.right - inner.left <= 0)
            return;
        const int y = inner.top + (inner.bottom - inner.top - h) / 2;
        int x = onRight ? static_cast<int>(inner.right) - w : static_cast<int>(inner.left);
        draw(x, y);
        if (onRight)
            inner.right = std::max<LONG>(inner.left, x - m_bitmapMargin);
        else
            inner.left = std::min<LONG>(inner.right, x + w + m_bitmapMargin);
    };
    int ix = 0, iy = 0;
    if ((item.fmt & HDF_IMAGE) && m_images && item.image >= 0 && ImageList_GetIconSize(m_images, &ix, &iy))
        place(ix, iy, [&](int x, int y) {
            ImageList_DrawEx(m_images, item.image, dc, x, y, std::min<int>(ix, rect.right - x), 0, CLR_NONE,
                             CLR_DEFAULT, ILD_TRANSPARENT);
        });
    if ((item.fmt & HDF_BITMAP) && item.bitmap.IsValid()) {
        const int bw = item.bitmap.Width(), bh = item.bitmap.Height();
        place(bw, bh, [&](int x, int y) {
            // Source and target are cut to the same width, so a bitmap wider than the item is
            // cropped at the item's right edge rather than squeezed.
            const int w = std::min<int>(bw, rect.right - x);
            if (w > 0)
                dc.DrawSurface(item.bitmap, RECT{0, 0, w, bh}, RECT{x, y, x + w, y + bh}, false);
        });
    }
    if (!item.text.empty() && inner.right > inner.left) {
        // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        const int justify = item.fmt & HDF_JUSTIFYMASK;
        format |= justify == HDF_RIGHT ? DT_RIGHT : justify == HDF_CENTER ? DT_CENTER : DT_LEFT;
        dc.DrawText(item.text.c_str(), static_cast<int>(item.text.size()), &inner, format);
    }
}

void NativeHeader::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr;
    if (dc) {
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        const int saved = dc->SaveDC();
        dc->SelectObject(Font());
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(::GetSysColor(Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        NMCUSTOMDRAW cd;
        cd.dwDrawStage = CDDS_PREPAINT;
        cd.hdc = hdc;
        cd.rc = client;
        // The answer steers the rest of the paint: it can skip the default drawing, ask for a
        // notification per item, or ask for one after everything is drawn.
        const LRESULT answer = NotifyParent(cd.hdr, NM_CUSTOMDRAW);
        if (!Dead() && !(answer & CDRF_SKIPDEFAULT)) {
            dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
            int x = 0;
            // The loop runs over a copy because a parent that reorders, inserts or deletes during
            // a notification would invalidate iterators into m_order.
            const std::vector<int> order = m_order;
            for (int k : order) {
                if (Dead() || k >= Count())
                    break;
                const RECT r{x, 0, x + m_items[static_cast<size_t>(k)].width, client.bottom};
                // Advanced before the skip test below, so items outside the update rectangle still
                // push later ones to their proper place.
                x = r.right;
                if (r.right <= r.left || r.right <= ps.rcPaint.left || r.left >= ps.rcPaint.right)
                    continue;
                LRESULT itemAnswer = CDRF_DODEFAULT;
                if (answer & CDRF_NOTIFYITEMDRAW) {
                    NMCUSTOMDRAW item;
                    item.dwDrawStage = CDDS_ITEMPREPAINT;
                    item.hdc = hdc;
                    item.rc = r;
                    item.dwItemSpec = static_cast<DWORD_PTR>(k);
                    item.uItemState = (k == m_pressed && m_pressedIn) ? CDIS_SELECTED : 0;
                    item.lItemlParam = m_items[static_cast<size_t>(k)].param;
                    itemAnswer = NotifyParent(item.hdr, NM_CUSTOMDRAW);
                    if (Dead())
                        break;
                }
                if (!(itemAnswer & CDRF_SKIPDEFAULT))
                    PaintItem(*dc, k, r);
                if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
                    NMCUSTOMDRAW post;
                    post.dwDrawStage = CDDS_ITEMPOSTPAINT;
                    post.hdc = hdc;
                    post.rc = r;
                    post.dwItemSpec = static_cast<DWORD_PTR>(k);
                    post.lItemlParam = m_items[static_cast<size_t>(k)].param;
                    NotifyParent(post.hdr, NM_CUSTOMDRAW);
                }
            }
        }
        if (!Dead() && (answer & CDRF_NOTIFYPOSTPAINT)) {
            NMCUSTOMDRAW post;
            post.dwDrawStage = CDDS_POSTPAINT;
            post.hdc = hdc;
            post.rc = client;
            NotifyParent(post.hdr, NM_CUSTOMDRAW);
        }
        // Puts back the font, colours and background mode, along with whatever the parent changed
        // in the context during custom draw.
        dc->RestoreDC(saved);
    }
    ::EndPaint(m_hwnd, &ps);
}

LRESULT NativeHeader::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Taken before the message acts, so in the insert and delete cases it is the number of items
    // before the change.
    const int count = Count();
    // Means something only for mouse messages, where lParam holds client coordinates. Several HDM_
    // cases declare their own at, which is an item index.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_CREATE:
        Measure();
        return 0;
    case WM_SETFONT: {
        // The default handling comes first so that the new font is in place when the line height
        // is measured.
        LRESULT r = Default(msg, wParam, lParam);
        Measure();
        if (LOWORD(lParam))
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return r;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the erase as done, since Paint fills the background itself and a separate erase
        // would flicker.
        return 1;
    case WM_SETCURSOR: {
        // This message's lParam carries a hit-test code and not a position, so the pointer has to
        // be asked for. The sizing cursor stays on during a drag even when the pointer strays from
        // the divider.
        POINT p;
        ::GetCursorPos(&p);
        ::ScreenToClient(m_hwnd, &p);
        if (LOWORD(lParam) == HTCLIENT && (m_tracking >= 0 || DividerAt(p) >= 0)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return Default(msg, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Dividers are tested before items because their zones overlap the items on either side;
        // the other way round, the edges could hardly be grabbed.
        const int divider = DividerAt(at);
        if (divider >= 0) {
            if (msg == WM_LBUTTONDBLCLK) {
                NotifyItem(HDN_DIVIDERDBLCLICK, divider, 0);
                return 0;
            }
            // A nonzero answer from the parent refuses the drag, and nothing has been captured yet
            // that would need undoing.
            if (NotifyItem(HDN_BEGINTRACK, divider, 0) || Dead())
                return 0;
            m_tracking = divider;
            // Remembers how far from the edge the press landed, so the edge does not jump to the
            // pointer. With the edge at 100 and a press at 103 the offset is 3; moving to 120 puts
            // the edge at 117, a width of 77 if the item starts at 40.
            m_trackOffset = at.x - ItemRect(divider).right;
            ::SetCapture(m_hwnd);
            return 0;
        }
        const int item = ItemAt(at);
        if (item < 0)
            return 0;
        if (msg == WM_LBUTTONDBLCLK) {
            NotifyItem(HDN_ITEMDBLCLICK, item, 0);
            return 0;
        }
        m_pressed = item;
        m_pressedIn = true;
        ::SetCapture(m_hwnd);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_tracking >= 0) {
            const RECT r = ItemRect(m_tracking);
            const int width = std::max(0, static_cast<int>(at.x - m_trackOffset - r.left));
            if (width != m_items[static_cast<size_t>(m_tracking)].width) {
                // Kept aside because the parent can end the drag while handling HDN_TRACK, which
                // resets m_tracking to -1.
                const int item = m_tracking;
                // Stored before the parent is told, so a handler that asks for the item or its
                // rectangle already sees the new width.
                m_items[static_cast<size_t>(item)].width = width;
                ::InvalidateRect(m_hwnd, nullptr, FALSE);
                const LRESULT stop = NotifyItem(HDN_TRACK, item, 0);
                if (Dead())
                    return 0;
                NotifyItem(HDN_ITEMCHANGED, item, 0);
                if (Dead())
                    return 0;
                // A nonzero answer to HDN_TRACK ends the drag, but the width just set stays; it is
                // not put back.
                if (stop)
                    EndTrack(true);
            }
        } else if (m_pressed >= 0) {
            // Dragging off the pressed item lets it pop up without forgetting it, and coming back
            // pushes it in again.
            const bool in = ItemAt(at) == m_pressed;
            if (in != m_pressedIn) {
                m_pressedIn = in;
                ::InvalidateRect(m_hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking >= 0) {
            EndTrack(true);
        } else if (m_pressed >= 0) {
            const int item = m_pressed;
            const bool click = ItemAt(at) == item;
            // The press is cleared before the capture is released so that WM_CAPTURECHANGED finds
            // nothing to cancel. The click was decided just above: it counts only when the button
            // comes up over the item it went down on.
            m_pressed = -1;
            m_pressedIn = false;
            if (::GetCapture() == m_hwnd)
                ::ReleaseCapture();
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
            if (click && !Dead())
                NotifyItem(HDN_ITEMCLICK, item, 0);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window gaining the capture. When another one takes it, a drag ends with
        // its current width and HDN_ENDTRACK, while a press is dropped without a click.
        if (reinterpret_cast<HWND>(lParam) != m_hwnd) {
            if (m_tracking >= 0)
                EndTrack(true);
            if (m_pressed >= 0) {
                m_pressed = -1;
                m_pressedIn = false;
                ::InvalidateRect(m_hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_RBUTTONUP: {
        NMHDR hdr;
        NotifyParent(hdr, NM_RCLICK);
        return 0;
    }
    case HDM_GETITEMCOUNT:
        return count;
    case HDM_INSERTITEM: {
        auto* info = reinterpret_cast<const HDITEM*>(lParam);
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!info || at < 0)
            return -1;
        Item made;
        Apply(made, *info);
        // An index past the end appends, and the index really used is returned.
        const int index = std::min(at, count);
        m_items.insert(m_items.begin() + index, std::move(made));
        // Items at or after the insertion point moved up by one, so their entries in m_order must
        // follow. Inserting at 1 into order {1, 0} first gives {2, 0}, then placing 1 at position
        // 1 gives {2, 1, 0}.
        for (int& k : m_order)
            if (k >= index)
                ++k;
        int pos = index;
        if ((info->mask & HDI_ORDER) && info->iOrder >= 0)
            pos = info->iOrder;
        // Without HDI_ORDER the shown position equals the index. A position past the end is cut
        // down to the end.
        m_order.insert(m_order.begin() + std::min<int>(pos, static_cast<int>(m_order.size())), index);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return index;
    }
    case HDM_DELETEITEM: {
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (at < 0 || at >= count)
            return FALSE;
        // The item is going away, so its drag is dropped without HDN_ENDTRACK. This has to come
        // before the erase, while the index still names it.
        if (m_tracking == at)
            EndTrack(false);
        m_items.erase(m_items.begin() + at);
        m_order.erase(std::find(m_order.begin(), m_order.end(), at));
        // Closes the gap in the numbering: deleting item 0 from order {2, 0, 1} leaves {2, 1},
        // which becomes {1, 0}.
        for (int& k : m_order)
            if (k > at)
                --k;
        m_pressed = -1;
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case HDM_SETITEM:
    case HDM_GETITEM: {
        auto* info = reinterpret_cast<HDITEM*>(lParam);
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!info || at < 0 || at >= count)
            return FALSE;
        Item& item = m_items[static_cast<size_t>(at)];
        if (msg == HDM_SETITEM) {
            Apply(item, *info);
            // The item is taken out first, so iOrder is its final position: moving item 0 to 2 in
            // {0, 1, 2} gives {1, 2}, then {1, 2, 0}. Unlike on insertion, a position out of range
            // is ignored instead of clamped.
            if ((info->mask & HDI_ORDER) && info->iOrder >= 0 && info->iOrder < count) {
                m_order.erase(std::find(m_order.begin(), m_order.end(), at));
                m_order.insert(m_order.begin() + info->iOrder, at);
            }
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
            return TRUE;
        }
        if (info->mask & HDI_WIDTH)
            info->cxy = item.width;
        if ((info->mask & HDI_TEXT) && info->pszText && info->cchTextMax > 0) {
            // One byte is held back for the terminator, so "Width" read into a buffer of 4 comes
            // back as "Wid".
            const size_t n = std::min(item.text.size(), static_cast<size_t>(info->cchTextMax - 1));
            std::memcpy(info->pszText, item.text.data(), n);
            info->pszText[n] = '\0';
        }
        if (info->mask & HDI_FORMAT)
            info->fmt = item.fmt;
        if (info->mask & HDI_LPARAM)
            info->lParam = item.param;
        if (info->mask & HDI_IMAGE)
            info->iImage = item.image;
        if (info->mask & HDI_BITMAP)
            info->hbm = item.hbm;
        if (info->mask & HDI_ORDER)
            info->iOrder = static_cast<int>(std::find(m_order.begin(), m_order.end(), at) - m_order.begin());
        return TRUE;
    }
    // Works out where the header belongs in the room given, without moving the window; the caller
    // applies the position. With room from 0 to 200 and a height of 18, the header gets y 0 and
    // height 18, and the room left starts at 18. A hidden header takes no height and leaves the
    // room as it was.
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc)
            return FALSE;
        RECT& room = *layout->prc;
        const int h = (Style() & HDS_HIDDEN) ? 0 : std::min<int>(Height(), room.bottom - room.top);
        if (layout->pwpos) {
            layout->pwpos->hwnd = m_hwnd;
            layout->pwpos->hwndInsertAfter = nullptr;
            layout->pwpos->x = room.left;
            layout->pwpos->y = room.top;
            layout->pwpos->cx = room.right - room.left;
            layout->pwpos->cy = h;
            layout->pwpos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
        }
        room.top += h;
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        // Points outside the client area collect direction flags, which can combine, as above and
        // to the left, and yield no item. Only a point inside goes on to the divider and item
        // tests, in the same order as a mouse press.
        info->flags = 0;
        info->iItem = -1;
        if (info->pt.y < 0)
            info->flags |= HHT_ABOVE;
        if (info->pt.y >= client.bottom)
            info->flags |= HHT_BELOW;
        if (info->pt.x < 0)
            info->flags |= HHT_TOLEFT;
        if (info->pt.x >= client.right)
            info->flags |= HHT_TORIGHT;
        if (info->flags)
            return -1;
        if (int d = DividerAt(info->pt); d >= 0) {
            info->iItem = d;
            info->flags = HHT_ONDIVIDER;
        } else if (int i = ItemAt(info->pt); i >= 0) {
            info->iItem = i;
            info->flags = HHT_ONHEADER;
        } else {
            info->flags = HHT_NOWHERE;
        }
        return info->iItem;
    }
    case HDM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        const int at = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!r || at < 0 || at >= count)
            return FALSE;
        *r = ItemRect(at);
        return TRUE;
    }
    // Hands the previous list back and destroys neither, so freeing the old one is left to the
    // caller.
    case HDM_SETIMAGELIST: {
        HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case HDM_ORDERTOINDEX: {
        const int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
        // Turns a shown position into an item index; a position out of range comes back unchanged.
        return pos >= 0 && pos < count ? m_order[static_cast<size_t>(pos)] : pos;
    }
    case HDM_GETORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        // The caller states its array's size in wParam, and a size below the item count is refused
        // since the copy writes one int per item.
        if (!out || static_cast<int>(wParam) < count)
            return FALSE;
        std::copy(m_order.begin(), m_order.end(), out);
        return TRUE;
    }
    case HDM_SETORDERARRAY: {
        auto* in = reinterpret_cast<const int*>(lParam);
        if (!in || static_cast<int>(wParam) != count)
            return FALSE;
        std::vector<int> order(in, in + count);
        // Sorting a copy proves the new order is a permutation: the sorted values must be exactly
        // 0, 1, 2 and so on. {0, 0, 2} fails at the second entry, and the current order stays
        // untouched.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < count; ++i)
            if (sorted[static_cast<size_t>(i)] != i)
                return FALSE;
        m_order = std::move(order);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case HDM_SETBITMAPMARGIN: {
        const int old = m_bitmapMargin;
        m_bitmapMargin = std::max(0, static_cast<int>(static_cast<INT_PTR>(wParam)));
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return old;
    }
    case HDM_GETBITMAPMARGIN:
        return m_bitmapMargin;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
