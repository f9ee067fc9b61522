/*
 * Keeps a row of buttons as two parallel vectors: the buttons themselves and the rectangles that
 * Layout works out from their widths. A message that adds, deletes or alters buttons, or changes
 * the font or the image list, ends in Layout, so that hit testing and painting find one rectangle
 * per button. Mouse messages go through HitTest to an index, kept as the hot or the pressed
 * button, and Paint turns these two into frames. The click goes to the parent on release, if the
 * pointer is still on the pressed button.
 */
#include "platform/controls/NativeToolbar.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

void NativeToolbar::Register() { RegisterControlClass<NativeToolbar>(TOOLBARCLASSNAME, CS_GLOBALCLASS, IDC_ARROW); }

NativeToolbar::NativeToolbar(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd) {}

// Copies one TBBUTTON into a Button at the index, held to 0 up to the count: with 3 buttons, index
// 9 appends. It leaves m_rects as it was, so the caller must run Layout once its insertions are
// done. That lets TB_ADDBUTTONS add a whole array with one layout.
bool NativeToolbar::Insert(int index, const TBBUTTON& b)
{
    Button made;
    made.image = b.iBitmap;
    made.command = b.idCommand;
    made.state = b.fsState;
    made.style = b.fsStyle;
    made.data = b.dwData;
    // The value is read as a pointer to a null-terminated string; zero leaves the button without
    // text.
    if (b.iString)
        made.text = reinterpret_cast<LPCSTR>(b.iString);
    index = std::clamp(index, 0, static_cast<int>(m_buttons.size()));
    m_buttons.insert(m_buttons.begin() + index, std::move(made));
    // The hot button moved one place up if the new one went in at or before it, so the index
    // follows it.
    if (m_hot >= index)
        ++m_hot;
    return true;
}

// Returns the first button with this command id, or -1. When ids repeat, the later buttons can be
// reached by index but not by command.
int NativeToolbar::IndexOf(int command) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].command == command)
            return static_cast<int>(i);
    return -1;
}

// Guards the drawing and the width sum against an index outside the image list, negative ones
// included.
bool NativeToolbar::HasImage(const Button& b) const
{
    return b.image >= 0 && b.image < ImageList_GetImageCount(m_images);
}

// The width the contents need: text, image, the gap if both are there, and the padding on both
// sides. Text of 30 px with a 16 px image gives 30 + 16 + 4 + 12 = 62.
int NativeToolbar::NaturalWidth(const Button& b) const
{
    // A negative textWidth means not measured yet. It is set to 0 before measuring, so empty text
    // or a failed GetDC also counts as measured and is not tried again until the text or font
    // changes.
    if (b.textWidth < 0) {
        b.textWidth = 0;
        HDC hdc = b.text.empty() ? nullptr : ::GetDC(m_hwnd);
        if (hdc) {
            CDC* dc = CDC::FromHandle(hdc);
            CFont* old = dc->SelectObject(Font());
            b.textWidth = dc->GetTextExtent(b.text.c_str(), static_cast<int>(b.text.size())).cx;
            dc->SelectObject(old);
            ::ReleaseDC(m_hwnd, hdc);
        }
    }
    int width = b.textWidth;
    if (HasImage(b)) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        width += cx + (b.text.empty() ? 0 : kImageGap);
    }
    return width + 2 * kPadding;
}

// With CCS_NORESIZE the owner sets the size, so a button fills the client height. Otherwise it is
// the taller of a text line and an image, plus 8: a 13 px line and a 16 px image give 24. The 13
// set below stands if the font can't be measured.
int NativeToolbar::ButtonHeight() const
{
    if (Style() & CCS_NORESIZE) {
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        return client.bottom;
    }
    int line = 13;
    HDC hdc = ::GetDC(m_hwnd);
    if (hdc) {
        CDC* dc = CDC::FromHandle(hdc);
        CFont* old = dc->SelectObject(Font());
        TEXTMETRIC tm;
        if (dc->GetTextMetrics(&tm))
            line = static_cast<int>(tm.tmHeight);
        dc->SelectObject(old);
        ::ReleaseDC(m_hwnd, hdc);
    }
    int cx = 0, cy = 0;
    ImageList_GetIconSize(m_images, &cx, &cy);
    return std::max(line, cy) + 8;
}

// Places the buttons from left to right and asks for a repaint. It must run after any change to
// the number of buttons, because HitTest uses an index into m_rects on m_buttons too.
void NativeToolbar::Layout()
{
    // Buttons without autosize share the width of the widest of them.
    int common = kMinWidth;
    // Natural widths of 40 and 62 make both buttons 62 wide. Hidden buttons count here as well, so
    // showing or hiding one does not change the width of the others.
    for (const Button& b : m_buttons)
        if (!(b.style & (BTNS_AUTOSIZE | BTNS_SEP)) && !b.fixedWidth)
            common = std::max(common, NaturalWidth(b));
    const int height = ButtonHeight();
    m_rects.assign(m_buttons.size(), RECT{});
    int x = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& b = m_buttons[i];
        // A hidden button keeps an entry of no width, so the indexes stay in step while it takes
        // no room and can't be hit.
        if (b.state & TBSTATE_HIDDEN) {
            m_rects[i] = RECT{x, 0, x, 0};
            continue;
        }
        // The first rule that fits wins: a width set through TBIF_SIZE, then the separator's, then
        // autosize, then the common width. A separator has no picture; its image field holds its
        // width if above 0.
        int w = b.fixedWidth ? b.fixedWidth
                : (b.style & BTNS_SEP) ? (b.image > 0 ? b.image : kSeparator)
                : (b.style & BTNS_AUTOSIZE) ? NaturalWidth(b) : common;
        m_rects[i] = RECT{x, 0, x + w, height};
        x += w;
    }
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

// Right and bottom edges are outside, so neighbours don't overlap: with buttons at 0 to 24 and 24
// to 48, x = 24 hits the second. Separators and empty space give -1.
int NativeToolbar::HitTest(POINT p) const
{
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const RECT& r = m_rects[i];
        if (!(m_buttons[i].style & BTNS_SEP) && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// An index past the end or on a separator turns into -1, no hot button. Nothing is repainted if
// the hot button stays the same, which matters as each mouse move may come through here.
void NativeToolbar::SetHot(int index)
{
    if (index >= 0 && (index >= static_cast<int>(m_buttons.size()) || (m_buttons[index].style & BTNS_SEP)))
        index = -1;
    if (index == m_hot)
        return;
    m_hot = index;
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

// Fills the ground, asks the parent, draws the buttons and then offers the parent a post-paint
// call. The parent's answer to the first call decides which later steps take place.
void NativeToolbar::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr;
    if (!dc) {
        ::EndPaint(m_hwnd, &ps);
        return;
    }
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    NMCUSTOMDRAW cd;
    cd.dwDrawStage = CDDS_PREPAINT;
    cd.hdc = hdc;
    cd.rc = client;
    const LRESULT answer = NotifyParent(cd.hdr, NM_CUSTOMDRAW);
    // The parent's handler runs inside the notification and may destroy the bar, so Dead() is
    // asked after each one before any member is used again.
    if (Dead())
        return;
    if (!(answer & CDRF_SKIPDEFAULT)) {
        const bool flat = (Style() & TBSTYLE_FLAT) != 0;
        CFont* old = dc->SelectObject(Font());
        dc->SetBkMode(TRANSPARENT);
        for (size_t i = 0; i < m_buttons.size() && i < m_rects.size(); ++i) {
            const Button& b = m_buttons[i];
            RECT r = m_rects[i];
            if ((b.state & TBSTATE_HIDDEN) || r.right <= r.left)
                continue;
            if (b.style & BTNS_SEP) {
                // A strip 2 px wide in the middle of the separator: from 48 to 56 the line takes
                // 51 to 53.
                RECT line{(r.left + r.right) / 2 - 1, r.top + 2, (r.left + r.right) / 2 + 1, r.bottom - 2};
                CSystemLook::DrawEdge(*dc, &line, EDGE_ETCHED, BF_LEFT);
                continue;
            }
            const bool enabled = (b.state & TBSTATE_ENABLED) != 0;
            // Besides its own state, a button looks pressed while the mouse holds it and it is
            // still the hot one. Dragging off into empty space clears the hot index and so raises
            // it again.
            const bool pressed = (b.state & (TBSTATE_PRESSED | TBSTATE_CHECKED)) ||
                                 (static_cast<int>(i) == m_pressing && static_cast<int>(i) == m_hot);
            const bool hot = enabled && static_cast<int>(i) == m_hot;
            if (!flat) {
                dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
                CSystemLook::DrawEdge(*dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            } else if (pressed) {
                CSystemLook::DrawEdge(*dc, &r, BDR_SUNKENOUTER, BF_RECT);
            } else if (hot) {
                CSystemLook::DrawEdge(*dc, &r, BDR_RAISEDINNER, BF_RECT);
            }
            RECT inner{r.left + kPadding, r.top, r.right - kPadding, r.bottom};
            // The contents move 1 px right and down with the sunken frame; the right edge stays
            // where it is.
            if (pressed) {
                ++inner.left;
                ++inner.top;
                ++inner.bottom;
            }
            if (HasImage(b)) {
                int cx = 0, cy = 0;
                ImageList_GetIconSize(m_images, &cx, &cy);
                ImageList_Draw(m_images, b.image, hdc, inner.left, (inner.top + inner.bottom - cy) / 2, ILD_NORMAL);
                inner.left += cx + kImageGap;
            }
            // A disabled bar greys the text of all its buttons, whatever their own state.
            COLORREF ink = ::GetSysColor(enabled && Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
            if (answer & CDRF_NOTIFYITEMDRAW) {
                NMTBCUSTOMDRAW item;
                item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
                item.nmcd.hdc = hdc;
                item.nmcd.rc = r;
                item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(b.command);
                item.nmcd.uItemState = (hot ? CDIS_HOT : 0) | (pressed ? CDIS_SELECTED : 0) |
                                       (enabled ? 0 : CDIS_DISABLED);
                item.nmcd.lItemlParam = static_cast<LPARAM>(b.data);
                // The usual colour goes out in the structure and is read back after the call, so a
                // parent that leaves clrText alone gets the default. Frame and image are already
                // drawn at this point.
                item.clrText = ink;
                NotifyParent(item.nmcd.hdr, NM_CUSTOMDRAW);
                if (Dead())
                    return;
                ink = item.clrText;
            }
            dc->SetTextColor(ink);
            dc->DrawText(b.text.c_str(), static_cast<int>(b.text.size()), &inner,
                         DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        }
        dc->SelectObject(old);
    }
    // This is tested apart from CDRF_SKIPDEFAULT, so a parent that draws all the buttons itself
    // can still ask for the last call.
    if (answer & CDRF_NOTIFYPOSTPAINT) {
        NMCUSTOMDRAW post;
        post.dwDrawStage = CDDS_POSTPAINT;
        post.hdc = hdc;
        post.rc = client;
        NotifyParent(post.hdr, NM_CUSTOMDRAW);
        if (Dead())
            return;
    }
    ::EndPaint(m_hwnd, &ps);
}

// Reads or writes the fields chosen by dwMask, for a button named by command id or, with
// TBIF_BYINDEX, by position. A read returns the button's index, or -1 on failure; a write returns
// TRUE or FALSE.
LRESULT NativeToolbar::ButtonInfo(UINT msg, WPARAM wParam, TBBUTTONINFO* info)
{
    if (!info)
        return msg == TB_GETBUTTONINFO ? -1 : FALSE;
    const int index = (info->dwMask & TBIF_BYINDEX) ? static_cast<int>(wParam) : IndexOf(static_cast<int>(wParam));
    if (index < 0 || index >= static_cast<int>(m_buttons.size()))
        return msg == TB_GETBUTTONINFO ? -1 : FALSE;
    Button& b = m_buttons[static_cast<size_t>(index)];
    if (msg == TB_GETBUTTONINFO) {
        if (info->dwMask & TBIF_COMMAND)
            info->idCommand = b.command;
        if (info->dwMask & TBIF_IMAGE)
            info->iImage = b.image;
        if (info->dwMask & TBIF_STATE)
            info->fsState = b.state;
        if (info->dwMask & TBIF_STYLE)
            info->fsStyle = b.style;
        if (info->dwMask & TBIF_LPARAM)
            info->lParam = b.data;
        // Reading gives the width as laid out, whereas writing TBIF_SIZE sets the fixed width.
        // Writing 0 goes back to the computed one.
        if (info->dwMask & TBIF_SIZE)
            info->cx = static_cast<WORD>(m_rects.size() > static_cast<size_t>(index)
                                             ? m_rects[index].right - m_rects[index].left : 0);
        if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
            // One place is kept for the terminator: with cchText 8, at most 7 characters are
            // copied.
            const size_t n = std::min(b.text.size(), static_cast<size_t>(info->cchText - 1));
            std::memcpy(info->pszText, b.text.data(), n);
            info->pszText[n] = '\0';
        }
        return index;
    }
    if (info->dwMask & TBIF_COMMAND)
        b.command = info->idCommand;
    if (info->dwMask & TBIF_IMAGE)
        b.image = info->iImage;
    if (info->dwMask & TBIF_STATE)
        b.state = info->fsState;
    if (info->dwMask & TBIF_STYLE)
        b.style = info->fsStyle;
    if (info->dwMask & TBIF_LPARAM)
        b.data = info->lParam;
    if (info->dwMask & TBIF_SIZE)
        b.fixedWidth = info->cx;
    if (info->dwMask & TBIF_TEXT) {
        b.text = info->pszText ? info->pszText : "";
        // Drops the cached width, so that the Layout below measures the new text.
        b.textWidth = -1;
    }
    // Image, style, text, size and the hidden state can all move the buttons after this one, so
    // any write lays out the whole row.
    Layout();
    return TRUE;
}

LRESULT NativeToolbar::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const int count = static_cast<int>(m_buttons.size());
    switch (msg) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_SETFONT: {
        // The base class takes the font first; then the cached widths are dropped, and Layout
        // measures again with what Font() returns.
        LRESULT r = Default(msg, wParam, lParam);
        for (const Button& b : m_buttons)
            b.textWidth = -1;
        Layout();
        return r;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint fills the ground, after asking the parent
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
        // TrackMouseEvent gives a single WM_MOUSELEAVE per request. The flag avoids asking on
        // every move, and a failed request is tried again on the next one.
        if (!m_tracking) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = m_hwnd;
            m_tracking = ::TrackMouseEvent(&track) != FALSE;
        }
        const int hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // While a button is held, moving onto another one does not make that one hot.
        if (m_pressing < 0 || hit == m_pressing || hit < 0)
            SetHot(hit >= 0 && (m_buttons[hit].state & TBSTATE_ENABLED) ? hit : -1);
        return 0;
    }
    case WM_MOUSELEAVE:
        m_tracking = false;
        if (m_pressing < 0)
            SetHot(-1);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (hit < 0 || !(m_buttons[hit].state & TBSTATE_ENABLED))
            return 0;
        m_pressing = hit;
        SetHot(hit);
        ::SetCapture(m_hwnd);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_LBUTTONUP: {
        const int pressed = m_pressing;
        if (pressed < 0)
            return 0;
        // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
        // at once and that handler would take the press as cancelled. The local copy keeps the
        // index for the test below.
        m_pressing = -1;
        if (::GetCapture() == m_hwnd)
            ::ReleaseCapture();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        const int hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // The send comes last, as the parent may destroy or refill the bar while it handles the
        // command.
        if (hit == pressed && (m_buttons[hit].state & TBSTATE_ENABLED))
            ::SendMessage(Parent(), WM_COMMAND, MAKEWPARAM(m_buttons[hit].command, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_hwnd));
        return 0;
    }
    // Capture lost to another window ends the press without a command.
    case WM_CAPTURECHANGED:
        if (m_pressing >= 0) {
            m_pressing = -1;
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        return 0;
    case TB_BUTTONSTRUCTSIZE:
        return 0;  // one layout of TBBUTTON on this port
    case TB_ADDBUTTONS:
    case TB_INSERTBUTTON: {
        const auto* b = reinterpret_cast<const TBBUTTON*>(lParam);
        if (!b)
            return FALSE;
        if (msg == TB_INSERTBUTTON) {
            Insert(static_cast<int>(wParam), *b);
        } else {
            // Here wParam is the number of entries in the array; for TB_INSERTBUTTON it is the
            // position.
            for (WPARAM i = 0; i < wParam; ++i)
                Insert(static_cast<int>(m_buttons.size()), b[i]);
        }
        Layout();
        return TRUE;
    }
    case TB_DELETEBUTTON: {
        const int at = static_cast<int>(wParam);
        if (at < 0 || at >= count)
            return FALSE;
        m_buttons.erase(m_buttons.begin() + at);
        // Indexes above the deleted one shift down, and the hot index follows. A press on this or
        // a later button is dropped instead: deleting 1 while 3 is held cancels the press.
        if (m_hot == at)
            m_hot = -1;
        else if (m_hot > at)
            --m_hot;
        if (m_pressing >= at)
            m_pressing = -1;
        Layout();
        return TRUE;
    }
    case TB_BUTTONCOUNT:
        return count;
    case TB_PRESSBUTTON:
    case TB_GETSTATE:
    case TB_ISBUTTONPRESSED: {
        const int at = IndexOf(static_cast<int>(wParam));
        if (at < 0)
            return msg == TB_GETSTATE ? -1 : FALSE;
        Button& b = m_buttons[static_cast<size_t>(at)];
        if (msg == TB_GETSTATE)
            return b.state;
        if (msg == TB_ISBUTTONPRESSED)
            return (b.state & TBSTATE_PRESSED) ? TRUE : FALSE;
        // Sets the look alone; no WM_COMMAND goes to the parent. The button is found by command
        // id, unlike in TB_GETITEMRECT, which takes a position.
        b.state = LOWORD(lParam) ? (b.state | TBSTATE_PRESSED) : (b.state & ~TBSTATE_PRESSED);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TB_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        const int at = static_cast<int>(wParam);
        if (!r || at < 0 || at >= static_cast<int>(m_rects.size()))
            return FALSE;
        *r = m_rects[static_cast<size_t>(at)];
        return TRUE;
    }
    case TB_SETIMAGELIST: {
        HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        Layout();
        // The previous list goes back to the caller and is not destroyed here.
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case TB_GETBUTTONINFO:
    case TB_SETBUTTONINFO:
        return ButtonInfo(msg, wParam, reinterpret_cast<TBBUTTONINFO*>(lParam));
    case TB_AUTOSIZE:
        if (!(Style() & CCS_NORESIZE)) {
            RECT parent{};
            ::GetClientRect(Parent(), &parent);
            ::SetWindowPos(m_hwnd, nullptr, 0, 0, parent.right, ButtonHeight(), SWP_NOMOVE | SWP_NOZORDER);
        }
        // Needed even after the resize, since a bar that already has the right size may get no
        // WM_SIZE.
        Layout();
        return 0;
    case TB_HITTEST: {
        const auto* p = reinterpret_cast<const POINT*>(lParam);
        return p ? HitTest(*p) : -1;
    }
    case TB_GETHOTITEM:
        return m_hot;
    case TB_SETHOTITEM: {
        const int old = m_hot;
        // The cast through INT_PTR keeps -1 intact, which clears the hot button.
        SetHot(static_cast<int>(static_cast<INT_PTR>(wParam)));
        return old;
    }
    case WM_ENABLE:
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
