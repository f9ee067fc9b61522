/*
 * Implements the tooltip window: it keeps a list of tools, decides from relayed mouse messages and
 * timers when a tip is due, then measures, places and paints it. A relayed move starts the show
 * timer; its tick checks the pointer again and calls Show, which fetches the text, lays out and
 * positions the window, notifies the tool's window and starts the timer that takes the tip down.
 * Tracking tips skip the timers and follow the position given by messages. The shown, hot,
 * suppressed and tracked tools are held as indexes into the tool list, with -1 for none, so
 * removing a tool must adjust them. Notifications are sent synchronously and their handlers can
 * change the list or destroy the window, so state is checked again after such calls.
 */
#include "platform/controls/NativeToolTip.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

namespace {

// The two ids must differ, because OnTimerTick tells the timers apart by them.
constexpr UINT_PTR kShowTimer = 0x5A7C0101;
constexpr UINT_PTR kPopTimer = 0x5A7C0102;

// Space between the frame and the text: plain tips, balloons.
constexpr int kPadX = 3, kPadY = 1;
constexpr int kBalloonPadX = 10, kBalloonPadY = 7;
constexpr int kTitleGap = 4;  // between the title line and the text
constexpr int kIconGap = 6;   // between the icon and the title

void Shift(RECT& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// Right and bottom edges are exclusive, as in Win32 rectangles, so tools that share an edge do not
// both claim its pixels.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Copies text into a caller's buffer of room bytes without cutting a character.
void CopyOut(const std::string& text, char* out, size_t room)
{
    if (!out || room == 0)
        return;
    size_t n = std::min(text.size(), room - 1);
    // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back to the start
    // of that character. With the three bytes of "aé" and room for 3, n starts at 2, text[2] is a
    // continuation byte, n drops to 1 and only "a" is copied.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

void NativeToolTip::Register()
{
    WNDCLASS wc;
    // CS_SAVEBITS lets the system restore the pixels a tip covered, which spares the windows below
    // a repaint each time a tip goes away.
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = &NativeControl::Procedure<NativeToolTip>;
    wc.cbWndExtra = kExtraBytes;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = TOOLTIPS_CLASS;
    ::RegisterClass(&wc);
}

NativeToolTip::NativeToolTip(HWND hwnd, const CREATESTRUCT& cs)
    : NativeControl(hwnd),
      m_back(GetSysColor(COLOR_INFOBK)),
      m_textColour(GetSysColor(COLOR_INFOTEXT)),
      m_measure(std::make_unique<CDC>()),
      m_titleFont(std::make_unique<CFont>())
{
    // The defaults keep the ratios that TTM_SETDELAYTIME applies for TTDT_AUTOMATIC: a tip stays
    // up ten times the initial wait, and the wait for the next tool is a fifth of it.
    m_delay[TTDT_AUTOMATIC] = kInitialMs;
    m_delay[TTDT_INITIAL] = kInitialMs;
    m_delay[TTDT_AUTOPOP] = kInitialMs * 10;
    m_delay[TTDT_RESHOW] = kInitialMs / 5;
    // A memory DC of its own lets Layout measure text at any time, not just during WM_PAINT.
    m_measure->CreateCompatibleDC(nullptr);
    // A tip never takes the activation or the focus, whoever made it.
    const DWORD wanted = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    if ((static_cast<DWORD>(cs.dwExStyle) & wanted) != wanted)
        ::SetWindowLongPtr(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(cs.dwExStyle | wanted));
}

// Defined here, where CDC and CFont are complete types, as the unique_ptr members need in order to
// delete them.
NativeToolTip::~NativeToolTip() = default;

// ---------------------------------------------------------------- tools

HWND NativeToolTip::WindowOf(const Tool& tool)
{
    return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

// A tool's identity is the pair of hwnd and id; flags and rect play no part. A null info finds
// nothing, so callers that test the result may pass the message's lParam unchecked.
int NativeToolTip::Find(const TOOLINFO* info) const
{
    if (!info)
        return -1;
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].hwnd == info->hwnd && m_tools[i].id == info->uId)
            return static_cast<int>(i);
    return -1;
}

// Tracking tools are skipped because the mouse does not raise them. A TTF_IDISHWND tool covers its
// whole window and its rect is ignored; for the others client must be in hwnd's client
// coordinates. Where rectangles overlap, the tool added first wins.
int NativeToolTip::ToolAt(HWND hwnd, POINT client) const
{
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& t = m_tools[i];
        if (t.flags & TTF_TRACK)
            continue;
        if (t.flags & TTF_IDISHWND) {
            if (WindowOf(t) == hwnd)
                return static_cast<int>(i);
        } else if (t.hwnd == hwnd && Inside(t.rect, client)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int NativeToolTip::ToolUnderCursor() const
{
    POINT screen;
    if (!::GetCursorPos(&screen))
        return -1;
    HWND under = ::WindowFromPoint(screen);
    // Climbs from the window under the pointer through its parents, so a tool set on a container
    // is found even when a child covers the spot. The climb ends at the first window without
    // WS_CHILD, since GetParent would return the owner of a popup.
    for (HWND h = under; h; h = (::GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr) {
        POINT client = screen;
        ::ScreenToClient(h, &client);
        int found = ToolAt(h, client);
        if (found >= 0)
            return found;
    }
    return -1;
}

// On entry info->lpszText must be null, LPSTR_TEXTCALLBACK or a buffer of at least 80 bytes. With
// null the text is left out and the other fields are still filled.
void NativeToolTip::Fill(const Tool& tool, TOOLINFO* info) const
{
    info->uFlags = tool.flags;
    info->hwnd = tool.hwnd;
    info->uId = tool.id;
    info->rect = tool.rect;
    info->lParam = tool.lParam;
    if (tool.callback)
        info->lpszText = LPSTR_TEXTCALLBACK;
    else if (info->lpszText && info->lpszText != LPSTR_TEXTCALLBACK)
        CopyOut(tool.text, info->lpszText, 80);  // the buffer a tool's text is read into
}

void NativeToolTip::Store(const TOOLINFO& info, Tool* tool) const
{
    tool->flags = info.uFlags;
    tool->hwnd = info.hwnd;
    tool->id = info.uId;
    tool->rect = info.rect;
    tool->lParam = info.lParam;
    tool->callback = info.lpszText == LPSTR_TEXTCALLBACK;
    // Small values would name string resources, which there are none of.
    bool real = !tool->callback && reinterpret_cast<uintptr_t>(info.lpszText) > 0xFFFF;
    tool->text = real ? info.lpszText : "";
}

// Sent to the window that registered the tool, also for TTF_IDISHWND tools, whose own window is
// named by the id. The handler runs before this returns, so the caller must not rely on earlier
// references into m_tools.
LRESULT NativeToolTip::NotifyTool(int index, UINT code)
{
    const Tool& t = m_tools[static_cast<size_t>(index)];
    NMHDR hdr;
    hdr.hwndFrom = m_hwnd;
    hdr.idFrom = t.id;
    hdr.code = code;
    return t.hwnd ? ::SendMessage(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&hdr)) : 0;
}

std::string NativeToolTip::TextOf(int index)
{
    Tool& t = m_tools[static_cast<size_t>(index)];
    if (!t.callback)
        return t.text;
    NMTTDISPINFO info;
    info.hdr.hwndFrom = m_hwnd;
    info.hdr.idFrom = t.id;
    info.hdr.code = TTN_GETDISPINFO;
    info.uFlags = t.flags;
    info.lParam = t.lParam;
    // Window and id are copied before the send: a handler that adds or removes tools can move the
    // vector's storage and leave t dangling. After the send the tool is looked up again by index.
    HWND to = t.hwnd;
    UINT_PTR id = t.id;
    if (to)
        ::SendMessage(to, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    if (Dead() || index >= static_cast<int>(m_tools.size()))
        return {};
    // The terminator bounds a handler that filled szText to its last byte. A usable lpszText takes
    // precedence over szText, and it is copied at once because it may point into the handler's own
    // storage.
    info.szText[sizeof info.szText - 1] = '\0';
    const char* given = info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK &&
                                reinterpret_cast<uintptr_t>(info.lpszText) > 0xFFFF
                            ? info.lpszText
                            : info.szText;
    std::string text = given;
    // With TTF_DI_SETITEM the handler asks for its answer to be kept: the tool becomes a plain
    // text tool and later calls return the stored text without a notification.
    if (info.uFlags & TTF_DI_SETITEM) {
        m_tools[static_cast<size_t>(index)].text = text;
        m_tools[static_cast<size_t>(index)].callback = false;
    }
    return text;
}

void NativeToolTip::Forget(int index)
{
    // Keeps a stored index on the same tool once the list closes up. Removing tool 2 turns 4 into
    // 3, leaves 1 alone and turns 2 into -1.
    auto shift = [index](int& i) {
        if (i == index)
            i = -1;
        else if (i > index)
            --i;
    };
    // Hidden while the tool is still in the list, so that its window gets TTN_POP.
    if (m_shown == index)
        Hide();
    shift(m_shown);
    shift(m_hot);
    shift(m_suppressed);
    shift(m_tracked);
    m_tools.erase(m_tools.begin() + index);
}

// ---------------------------------------------------------------- showing

void NativeToolTip::Relay(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        POINT client{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        POINT screen = client;
        ::ClientToScreen(msg.hwnd, &screen);
        const int tool = ToolAt(msg.hwnd, client);
        // A click suppresses the tip of the clicked tool until the pointer reaches another tool or
        // a spot without one.
        if (tool != m_suppressed)
            m_suppressed = -1;
        // Kept in a local because Hide clears m_shown, while the choice of delay further down
        // still depends on whether a tip was up.
        const bool showing = m_shown >= 0 && !m_shownTracking;
        if (!m_active || tool < 0 || tool == m_suppressed) {
            StopTimer(kShowTimer);
            if (showing)
                Hide();
            m_hot = tool;
            return;
        }
        if (showing && tool == m_shown) {
            m_lastPoint = screen;
            return;  // the tip stays while the pointer moves on its tool
        }
        if (showing)
            Hide();
        // Windows also sends mouse moves when the pointer has not moved, for instance after a
        // window below it changes. Comparing screen positions keeps these from restarting the
        // wait: after a tip times out at (300, 200), another move at (300, 200) on the same tool
        // starts no timer.
        const bool moved = tool != m_hot || screen.x != m_lastPoint.x || screen.y != m_lastPoint.y;
        m_hot = tool;
        m_lastPoint = screen;
        // The pointer must rest: every move starts the wait again, shorter when a tip just showed.
        if (moved)
            StartTimer(kShowTimer, showing ? m_delay[TTDT_RESHOW] : m_delay[TTDT_INITIAL]);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
        StopTimer(kShowTimer);
        if (m_shown >= 0 && !m_shownTracking)
            Hide();
        // Recorded after the tip is gone, so further moves on the clicked tool do not bring it
        // back. A click outside the tools stores -1, which suppresses nothing.
        m_suppressed = ToolAt(msg.hwnd, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
        return;
    }
    case WM_MOUSELEAVE:
        StopTimer(kShowTimer);
        if (m_shown >= 0 && !m_shownTracking)
            Hide();
        m_hot = -1;
        m_suppressed = -1;
        return;
    default: return;
    }
}

void NativeToolTip::OnTimerTick(UINT_PTR id)
{
    // Windows timers repeat until killed; stopping at the first tick makes both of them one-shot.
    StopTimer(id);
    if (id == kPopTimer) {
        if (!m_shownTracking)
            Hide();
        return;
    }
    if (id != kShowTimer || !m_active || m_hot < 0)
        return;
    // Only while the pointer is still on the tool.
    if (ToolUnderCursor() == m_hot)
        Show(m_hot, false);
}

// Also used to refresh a tip that is already up: with the same index there is no Hide and so no
// TTN_POP, but the text is fetched again, TTN_SHOW is sent again and the pop timer restarts. A
// refresh that yields empty text takes the tip down.
void NativeToolTip::Show(int index, bool tracking)
{
    if (!m_active || index < 0 || index >= static_cast<int>(m_tools.size()))
        return;
    StopTimer(kShowTimer);
    if (m_shown >= 0 && m_shown != index)
        Hide();
    std::string text = TextOf(index);
    // Fetching callback text runs the parent's handler, which may have destroyed this window or
    // shortened the list.
    if (Dead() || index >= static_cast<int>(m_tools.size()))
        return;
    if (text.empty()) {
        if (m_shown == index)
            Hide();
        return;  // nothing to say
    }
    m_shown = index;
    m_shownTracking = tracking;
    m_text = std::move(text);
    Place();
    // Sent when the window has its place but before it is made visible. The SetWindowPos below
    // neither moves nor sizes, so a position set by the handler stands. The handler may also pop
    // the tip, hence the check of m_shown.
    NotifyTool(index, TTN_SHOW);
    if (Dead() || m_shown != index)
        return;
    ::SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    StopTimer(kPopTimer);
    if (!tracking)
        StartTimer(kPopTimer, m_delay[TTDT_AUTOPOP]);
}

void NativeToolTip::Hide()
{
    StopTimer(kPopTimer);
    if (m_shown < 0)
        return;
    // m_shown is cleared before ShowWindow, so the WM_SHOWWINDOW that follows finds no tip up and
    // is not taken for a hide from outside. The old index is kept for TTN_POP.
    const int was = m_shown;
    m_shown = -1;
    m_shownTracking = false;
    ::ShowWindow(m_hwnd, SW_HIDE);
    if (was < static_cast<int>(m_tools.size()))
        NotifyTool(was, TTN_POP);
}

// Measures the text and optional title and sets m_format, m_iconAt, m_titleRect and m_textRect for
// a body whose corner is at (0, 0); Place then moves them. It returns the body size. A plain tip
// with 100 by 13 text, no title and no margins has padding 4 and 2, so the text lies at (4, 2) to
// (104, 15) and the size is 108 by 17.
SIZE NativeToolTip::Layout(const std::string& text)
{
    CDC& dc = *m_measure;
    CFont* font = Font();
    dc.SelectObject(font);
    const DWORD style = Style();
    const bool balloon = (style & TTS_BALLOON) != 0;
    RECT work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // On a work area 1920 wide the limit is 1888. A maximum width of 300 then wraps at 300, and
    // one of 5000 is cut to 1888. Without a maximum width the text breaks at its own line ends
    // alone.
    const int widest = std::max<int>(64, work.right - work.left - 32);
    m_format = DT_LEFT | DT_EXPANDTABS | ((style & TTS_NOPREFIX) ? DT_NOPREFIX : DT_HIDEPREFIX);
    int limit = widest;
    if (m_maxWidth >= 0) {
        m_format |= DT_WORDBREAK;
        limit = std::max(1, std::min(m_maxWidth, widest));
    }
    RECT t{0, 0, limit, 0};
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &t, m_format | DT_CALCRECT);
    int width = t.right - t.left, height = t.bottom - t.top;

    int titleWidth = 0, titleHeight = 0;
    const bool icon = m_icon >= TTI_INFO && m_icon <= TTI_ERROR;
    if (!m_title.empty()) {
        LOGFONT lf{};
        font->GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        m_titleFont = std::make_unique<CFont>();
        m_titleFont->CreateFontIndirect(&lf);
        dc.SelectObject(m_titleFont.get());
        RECT tt{0, 0, widest, 0};
        dc.DrawText(m_title.c_str(), static_cast<int>(m_title.size()), &tt, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        // The text font goes back in so that the title font is not selected in the DC when a later
        // call replaces and destroys it.
        dc.SelectObject(font);
        titleWidth = (tt.right - tt.left) + (icon ? CSystemLook::kTipIcon + kIconGap : 0);
        titleHeight = std::max<int>(tt.bottom - tt.top, icon ? CSystemLook::kTipIcon : 0);
    }
    // The added 1 leaves room for the frame line inside the padding.
    const int padX = (balloon ? kBalloonPadX : kPadX) + 1;
    const int padY = (balloon ? kBalloonPadY : kPadY) + 1;
    const int left = padX + m_margin.left, top = padY + m_margin.top;
    const int textTop = top + (titleHeight ? titleHeight + kTitleGap : 0);
    m_iconAt = POINT{left, top + (titleHeight - CSystemLook::kTipIcon) / 2};
    const int titleLeft = left + (icon ? CSystemLook::kTipIcon + kIconGap : 0);
    m_titleRect = RECT{titleLeft, top, left + std::max(titleWidth, width), top + titleHeight};
    m_textRect = RECT{left, textTop, left + std::max(width, titleWidth), textTop + height};
    return SIZE{m_textRect.right + padX + m_margin.right, m_textRect.bottom + padY + m_margin.bottom};
}

// Needs a shown tool and m_text. Each call runs Layout first, because the rectangles are shifted
// in place below and a second shift without a new layout would add up.
void NativeToolTip::Place()
{
    if (m_shown < 0)
        return;
    const SIZE size = Layout(m_text);
    const Tool& t = m_tools[static_cast<size_t>(m_shown)];
    RECT work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // For a rectangle tool the corner pairs left/top and right/bottom are laid out like two
    // POINTs, so each can be converted to screen coordinates in place.
    RECT tool = t.rect;
    if (t.flags & TTF_IDISHWND) {
        ::GetWindowRect(WindowOf(t), &tool);
    } else {
        ::ClientToScreen(t.hwnd, reinterpret_cast<POINT*>(&tool.left));
        ::ClientToScreen(t.hwnd, reinterpret_cast<POINT*>(&tool.right));
    }
    const bool balloon = (Style() & TTS_BALLOON) != 0;
    const bool centre = (t.flags & TTF_CENTERTIP) != 0;
    // A tracking position takes precedence over the tool and the pointer, but TTF_CENTERTIP still
    // centres the tip horizontally on it.
    POINT anchor = m_shownTracking ? m_trackPos
                 : centre          ? POINT{(tool.left + tool.right) / 2, tool.bottom}
                                   : POINT{cursor.x, cursor.y + (balloon ? 0 : kCursorDrop)};
    const int w = size.cx, h = size.cy;
    RECT window;
    if (!balloon) {
        int x = centre ? anchor.x - w / 2 : anchor.x;
        int y = anchor.y;
        // Tracking tips are not flipped, just clamped to the work area. For a centred tip 17 high,
        // a tool from 1010 to 1030 and a work area ending at 1040, 1030 + 17 is too low, so y
        // becomes 1010 - 17 - 2 = 991.
        if (!m_shownTracking && y + h > work.bottom)
            y = (centre ? tool.top : cursor.y) - h - 2;  // no room below: above the pointer or the tool
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires. A tip wider than the work area starts at its left edge.
        x = std::clamp<int>(x, work.left, std::max<int>(work.left, work.right - w));
        y = std::clamp<int>(y, work.top, std::max<int>(work.top, work.bottom - h));
        window = RECT{x, y, x + w, y + h};
        // The window region is removed as well, since a region left from an earlier balloon would
        // clip the plain frame.
        m_body = RECT{0, 0, w, h};
        ::SetWindowRgn(m_hwnd, nullptr, FALSE);
    } else {
        const int stem = CSystemLook::kBalloonStem;
        bool up = true;  // the stem points up at the spot, the body below it
        int bodyTop = anchor.y + stem;
        if (bodyTop + h > work.bottom) {
            up = false;
            bodyTop = anchor.y - stem - h;
        }
        int bodyLeft = centre ? anchor.x - w / 2
                              : anchor.x - (CSystemLook::kBalloonCorner / 2 + CSystemLook::kBalloonStemWidth / 2);
        bodyLeft = std::clamp<int>(bodyLeft, work.left, std::max<int>(work.left, work.right - w));
        // The window spans the body and the anchor; the + 1 is there because right and bottom are
        // exclusive and the anchor's pixel must lie inside. With w 150, a work area ending at 1920
        // and the anchor at x 1919, the body is pushed back to 1770, the window runs from 1770 to
        // 1920 and m_tip.x is 149.
        window.left = std::min<int>(bodyLeft, anchor.x);
        window.right = std::max<int>(bodyLeft + w, anchor.x + 1);
        window.top = up ? anchor.y : bodyTop;
        window.bottom = up ? bodyTop + h : anchor.y + 1;
        m_body = RECT{bodyLeft - window.left, bodyTop - window.top, bodyLeft - window.left + w, bodyTop - window.top + h};
        m_tip = POINT{anchor.x - window.left, anchor.y - window.top};
        // Once SetWindowRgn succeeds the system owns the region, so it is not deleted here.
        HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
        if (CRgn* r = CRgn::FromHandle(shape))
            CSystemLook::BalloonShape(*r, m_body, m_tip);
        ::SetWindowRgn(m_hwnd, shape, FALSE);
    }
    // Moves the layout from body to window coordinates; for a plain tip the body starts at (0, 0)
    // and nothing changes.
    Shift(m_textRect, m_body.left, m_body.top);
    Shift(m_titleRect, m_body.left, m_body.top);
    m_iconAt.x += m_body.left;
    m_iconAt.y += m_body.top;
    ::SetWindowPos(m_hwnd, HWND_TOPMOST, window.left, window.top, window.right - window.left,
                   window.bottom - window.top, SWP_NOACTIVATE);
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

// Draws from what the last Place left behind and measures nothing itself. BeginPaint and EndPaint
// run even with no tip up, since otherwise the window would stay invalid and WM_PAINT would keep
// coming.
void NativeToolTip::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    if (dc && m_shown >= 0) {
        if (Style() & TTS_BALLOON) {
            CRgn shape;
            // Built from the same body and tip points as the window region, so the drawn outline
            // matches the window's edge.
            CSystemLook::BalloonShape(shape, m_body, m_tip);
            CSystemLook::DrawBalloon(*dc, shape, m_back);
        } else {
            RECT client;
            ::GetClientRect(m_hwnd, &client);
            CSystemLook::DrawTipFrame(*dc, client, m_back);
        }
        const int mode = dc->SetBkMode(TRANSPARENT);
        const COLORREF colour = dc->SetTextColor(m_textColour);
        if (!m_title.empty()) {
            if (m_icon >= TTI_INFO && m_icon <= TTI_ERROR) {
                RECT at{m_iconAt.x, m_iconAt.y, m_iconAt.x + CSystemLook::kTipIcon, m_iconAt.y + CSystemLook::kTipIcon};
                CSystemLook::DrawTipIcon(*dc, at, static_cast<int>(m_icon));
            }
            CFont* old = dc->SelectObject(m_titleFont.get());
            RECT r = m_titleRect;
            dc->DrawText(m_title.c_str(), static_cast<int>(m_title.size()), &r,
                         DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            dc->SelectObject(old);
        }
        CFont* old = dc->SelectObject(Font());
        RECT r = m_textRect;
        // Uses the format flags Layout measured with; other flags could break lines elsewhere and
        // overrun the rectangle.
        dc->DrawText(m_text.c_str(), static_cast<int>(m_text.size()), &r, m_format);
        dc->SelectObject(old);
        dc->SetTextColor(colour);
        dc->SetBkMode(mode);
    }
    ::EndPaint(m_hwnd, &ps);
}

// ---------------------------------------------------------------- messages

LRESULT NativeToolTip::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The cast is meaningful just for the messages that carry a TOOLINFO; other cases read lParam
    // in their own way and must not touch info.
    auto* info = reinterpret_cast<TOOLINFO*>(lParam);
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, which leaves all drawing to Paint and avoids a flash
        // between the two steps.
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SHOWWINDOW:
        if (!wParam && m_shown >= 0) {
            // Hidden from outside (ShowWindow): the tip is no longer up.
            m_shown = -1;
            // This path sends no TTN_POP, unlike Hide.
            m_shownTracking = false;
            StopTimer(kPopTimer);
        }
        return Default(msg, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        // The pointer came onto the tip itself: it steps out of the way.
        if (!m_shownTracking)
            Hide();
        return 0;
    case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active) {
            StopTimer(kShowTimer);
            Hide();
        }
        return 0;
    case TTM_ADDTOOL: {
        if (!info)
            return FALSE;
        int at = Find(info);
        // Adding a tool that is already known overwrites its entry, so the pair of hwnd and id
        // stays unique and Find has one answer.
        if (at < 0) {
            m_tools.emplace_back();
            at = static_cast<int>(m_tools.size()) - 1;
        }
        Store(*info, &m_tools[static_cast<size_t>(at)]);
        return TRUE;
    }
    case TTM_DELTOOL: {
        int at = Find(info);
        if (at >= 0)
            Forget(at);
        return 0;
    }
    case TTM_NEWTOOLRECT: {
        int at = Find(info);
        if (at >= 0)
            m_tools[static_cast<size_t>(at)].rect = info->rect;
        return 0;
    }
    case TTM_GETTOOLINFO: {
        int at = Find(info);
        if (at < 0)
            return FALSE;
        Fill(m_tools[static_cast<size_t>(at)], info);
        return TRUE;
    }
    case TTM_SETTOOLINFO: {
        int at = Find(info);
        if (at < 0)
            return 0;
        Store(*info, &m_tools[static_cast<size_t>(at)]);
        if (at == m_shown)
            Show(at, m_shownTracking);
        return 0;
    }
    case TTM_UPDATETIPTEXT: {
        int at = Find(info);
        if (at < 0)
            return 0;
        Tool& t = m_tools[static_cast<size_t>(at)];
        // Flags, rect and lParam are taken from the stored tool, so Store changes the text alone,
        // whatever the caller put in the other fields.
        TOOLINFO copy = *info;
        copy.uFlags = t.flags;
        copy.rect = t.rect;
        copy.lParam = t.lParam;
        Store(copy, &t);
        if (at == m_shown)
            Show(at, m_shownTracking);
        return 0;
    }
    case TTM_GETTEXT: {
        int at = Find(info);
        if (at < 0 || !info->lpszText || info->lpszText == LPSTR_TEXTCALLBACK)
            return 0;
        std::string text = m_tools[static_cast<size_t>(at)].text;
        // wParam is the caller's buffer size in bytes; 0 falls back to 80. The result is the
        // length actually copied, which can be shorter than the tool's text.
        CopyOut(text, info->lpszText, wParam ? static_cast<size_t>(wParam) : 80);
        return static_cast<LRESULT>(std::strlen(info->lpszText));
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_ENUMTOOLS:
        if (!info || wParam >= m_tools.size())
            return FALSE;
        Fill(m_tools[wParam], info);
        return TRUE;
    case TTM_GETCURRENTTOOL:
        if (m_shown < 0)
            return FALSE;
        if (info)
            Fill(m_tools[static_cast<size_t>(m_shown)], info);
        return TRUE;
    case TTM_HITTEST: {
        auto* hit = reinterpret_cast<TTHITTESTINFO*>(lParam);
        if (!hit)
            return FALSE;
        int at = ToolAt(hit->hwnd, hit->pt);
        if (at < 0)
            return FALSE;
        Fill(m_tools[static_cast<size_t>(at)], &hit->ti);
        return TRUE;
    }
    case TTM_RELAYEVENT:
        if (lParam)
            Relay(*reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_POPUP: {
        if (!m_active)
            return 0;
        // Picks the tool under the pointer, else the last hot one, else the first that is not a
        // tracking tool, and shows it without waiting.
        int at = ToolUnderCursor();
        if (at < 0)
            at = m_hot;
        for (size_t i = 0; at < 0 && i < m_tools.size(); ++i)
            if (!(m_tools[i].flags & TTF_TRACK))
                at = static_cast<int>(i);
        if (at >= 0) {
            m_hot = at;
            Show(at, false);
        }
        return 0;
    }
    case TTM_POP:
        StopTimer(kShowTimer);
        Hide();
        return 0;
    case TTM_TRACKACTIVATE: {
        int at = Find(info);
        if (at < 0)
            return 0;
        if (wParam) {
            m_tracked = at;
            Show(at, true);
        } else if (m_tracked == at) {
            m_tracked = -1;
            if (m_shown == at)
                Hide();
        }
        return 0;
    }
    case TTM_TRACKPOSITION:
        // Screen coordinates in signed words, so positions left of or above the primary monitor
        // stay negative.
        m_trackPos = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (m_shown >= 0 && m_shownTracking)
            Place();
        return 0;
    case TTM_UPDATE:
        if (m_shown >= 0)
            Show(m_shown, m_shownTracking);
        return 0;
    case TTM_SETDELAYTIME: {
        // The low word is read as signed, and a negative value restores the default. For
        // TTDT_AUTOMATIC, 400 gives an initial wait of 400, 4000 on screen and 80 between tools;
        // 40000 does not fit a short, comes out negative and also means the default.
        const int ms = static_cast<short>(LOWORD(lParam));
        switch (wParam) {
        case TTDT_AUTOMATIC: {
            const UINT base = ms < 0 ? kInitialMs : static_cast<UINT>(ms);
            m_delay[TTDT_AUTOMATIC] = m_delay[TTDT_INITIAL] = base;
            m_delay[TTDT_AUTOPOP] = base * 10;
            m_delay[TTDT_RESHOW] = base / 5;
            break;
        }
        case TTDT_INITIAL: m_delay[TTDT_INITIAL] = ms < 0 ? kInitialMs : static_cast<UINT>(ms); break;
        case TTDT_AUTOPOP: m_delay[TTDT_AUTOPOP] = ms < 0 ? kInitialMs * 10 : static_cast<UINT>(ms); break;
        case TTDT_RESHOW: m_delay[TTDT_RESHOW] = ms < 0 ? kInitialMs / 5 : static_cast<UINT>(ms); break;
        default: break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        // TTDT_AUTOMATIC is answered with the initial delay, which may have been set on its own
        // since.
        return wParam <= TTDT_INITIAL ? static_cast<LRESULT>(m_delay[wParam == TTDT_AUTOMATIC ? TTDT_INITIAL : wParam]) : 0;
    case TTM_SETTIPBKCOLOR:
        m_back = static_cast<COLORREF>(wParam);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        m_textColour = static_cast<COLORREF>(wParam);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return static_cast<LRESULT>(m_back);
    case TTM_GETTIPTEXTCOLOR:
        return static_cast<LRESULT>(m_textColour);
    case TTM_SETMAXTIPWIDTH: {
        const int old = m_maxWidth;
        // Any negative width is stored as -1, which turns wrapping off in Layout.
        m_maxWidth = static_cast<int>(lParam) < 0 ? -1 : static_cast<int>(lParam);
        if (m_shown >= 0)
            Place();
        return old;
    }
    case TTM_GETMAXTIPWIDTH:
        return m_maxWidth;
    case TTM_SETMARGIN:
        if (lParam)
            m_margin = *reinterpret_cast<const RECT*>(lParam);
        return 0;
    case TTM_GETMARGIN:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = m_margin;
        return 0;
    case TTM_GETBUBBLESIZE: {
        int at = Find(info);
        if (at < 0)
            return 0;
        SIZE s = Layout(TextOf(at));
        if (Dead())
            return 0;
        // Layout has just overwritten the rectangles and format of the tip on screen with those of
        // the asked tool, so Place computes them again for the shown one.
        if (m_shown >= 0)
            Place();
        return MAKELONG(s.cx, s.cy);
    }
    case TTM_SETTITLE:
        // Values outside TTI_INFO to TTI_ERROR are kept but draw no icon, and an icon appears only
        // beside a title. A null lParam clears the title.
        m_icon = wParam;
        m_title = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (m_shown >= 0)
            Place();
        return TRUE;
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
