/*
 * Shows one HTML page and scrolls it within the client area. Navigate, NavigateFile and clicked
 * links lead to a file, an anchor or a built-in page, and Show loads the chosen HTML, resets the
 * scroll offset and lays the page out. After that the bars, wheel, keys and anchors hand a target
 * to ScrollTo, which clamps it, updates the bars and asks for a repaint. Mouse positions get the
 * offset added before they reach the page, and Paint draws from the same offset.
 */
#include "platform/controls/NativeWebView.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/core/WinApi.h"
#include "platform/core/WinScroll.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/WebAddress.h"

namespace sarvo::controls {
namespace {

// Pages larger than this are not read (the view names the file instead).
constexpr size_t kMaxPageBytes = size_t(256) << 20;
constexpr COLORREF kCanvas = RGB(255, 255, 255);

const char* const kPageHead = "<html><head><style>body { font-family: sans-serif; margin: 16px; }</style></head><body>";

std::string WebPage(const std::string& address)
{
    // The address lands in a quoted attribute as well as in the text, so it is escaped before
    // either use.
    const std::string a = HtmlEscape(address);
    return std::string(kPageHead) + "<p>This page is on the web:</p><p><a href=\"" + a + "\">" + a
        + "</a></p><p>It opens in your web browser.</p></body></html>";
}

std::string MissingPage(const std::string& path)
{
    return std::string(kPageHead) + "<p>The file <b>" + HtmlEscape(path)
        + "</b> cannot be shown: it is missing or cannot be read.</p></body></html>";
}

std::string ReadExecutableDirectory()
{
    std::string path(4096, '\0');
    // readlink writes no terminator and returns the length, so the string is cut to that length
    // below. When the link cannot be read, the current directory is used.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0)
        return ".";
    path.resize(static_cast<size_t>(n));
    return PathDirectory(path);
}

const std::string& ExecutableDirectory()
{
    static const std::string dir = ReadExecutableDirectory();
    return dir;
}

}  // namespace

void NativeWebView::Register() { RegisterControlClass<NativeWebView>(WC_WEBVIEW, CS_GLOBALCLASS, IDC_ARROW); }

NativeWebView::NativeWebView(HWND hwnd, const CREATESTRUCT&) : NativeControl(hwnd), m_home(ExecutableDirectory()) {}

int NativeWebView::ClientWidth() const
{
    RECT r;
    ::GetClientRect(m_hwnd, &r);
    return r.right - r.left;
}

int NativeWebView::ClientHeight() const
{
    RECT r;
    ::GetClientRect(m_hwnd, &r);
    return r.bottom - r.top;
}

void NativeWebView::Navigate(const std::string& address)
{
    // Recorded before it is known whether the address can be shown, so Address() returns it even
    // for a missing file.
    m_address = address;
    const WebAddress a = ParseWebAddress(address, m_home);
    switch (a.kind) {
    case WebAddress::Kind::Empty:
        Show("", m_home, "");
        break;
    case WebAddress::Kind::File:
        ShowFile(a.path, PathDirectory(a.path), a.fragment);
        break;
    case WebAddress::Kind::Anchor:
        if (m_page.Empty())
            Show("", m_home, "");
        ScrollTo(m_scrollX, m_page.AnchorTop(a.fragment));
        break;
    case WebAddress::Kind::Web:
    case WebAddress::Kind::Other:
        Show(WebPage(address), m_home, "");
        break;
    }
}

// The path is not parsed as an address, so a # in a file name stays part of the name.
void NativeWebView::NavigateFile(const std::string& path, const std::string& baseDir)
{
    m_address = path;
    ShowFile(path, baseDir, "");
}

void NativeWebView::ShowFile(const std::string& path, const std::string& baseDir, const std::string& fragment)
{
    // Only regular files: a pipe or a device would never end.
    const std::optional<std::string> html = ReadRegularFile(path, kMaxPageBytes);
    if (!html) {
        std::fprintf(stderr, "sarvo: the HTML view cannot read \"%s\"\n", path.c_str());
        Show(MissingPage(path), baseDir, "");
        return;
    }
    Show(*html, baseDir.empty() ? std::string("/") : baseDir, fragment);
}

void NativeWebView::Show(const std::string& html, const std::string& baseDir, const std::string& fragment)
{
    m_page.Load(html, baseDir);
    m_scrollX = 0;
    m_scrollY = 0;
    // No client width equals -1, so Relayout lays the new page out even at an unchanged width. The
    // anchor is looked up after that, once the page has its layout.
    m_laidOutWidth = -1;
    Relayout();
    if (!fragment.empty())
        ScrollTo(0, m_page.AnchorTop(fragment));
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void NativeWebView::Relayout()
{
    const int width = ClientWidth();
    // Only a new width lays the page out again; a new height just changes how far it may scroll.
    if (width != m_laidOutWidth) {
        m_page.Layout(width, ClientHeight());
        m_laidOutWidth = width;
    }
    // ScrollTo returns early when the offset is still valid, so the bars are updated separately
    // for the new sizes.
    ScrollTo(m_scrollX, m_scrollY);
    UpdateScrollBars();
}

// Callers may pass a target outside the page: 1000 px of page in a 600 px client area allows 0 to
// 400, so 450 becomes 400 and -20 becomes 0. A page smaller than the view stays at 0.
void NativeWebView::ScrollTo(int x, int y)
{
    const int maxX = std::max(0, m_page.Width() - ClientWidth());
    const int maxY = std::max(0, m_page.Height() - ClientHeight());
    x = std::clamp(x, 0, maxX);
    y = std::clamp(y, 0, maxY);
    if (x == m_scrollX && y == m_scrollY)
        return;
    m_scrollX = x;
    m_scrollY = y;
    UpdateScrollBars();
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void NativeWebView::UpdateScrollBars()
{
    // A bar that comes or goes changes the client area, and WM_SIZE lays the
    // page out again: that comes back here, and is settled in this loop.
    if (m_settingBars)
        return;
    m_settingBars = true;
    // Showing one bar takes room from the page and may call for the other, so the client area is
    // measured again until it holds still. The limit of three passes stops the loop if the bars
    // keep coming and going.
    for (int pass = 0; pass < 3; ++pass) {
        const int w = ClientWidth(), h = ClientHeight();
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range is inclusive, hence the minus 1: for 1000 px of page and 600 of view the
        // furthest position is 999 - 600 + 1 = 400, the same limit ScrollTo uses.
        info.nMax = std::max(0, m_page.Height() - 1);
        info.nPage = static_cast<UINT>(std::max(0, h));
        info.nPos = m_scrollY;
        ::SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
        info.nMax = std::max(0, m_page.Width() - 1);
        info.nPage = static_cast<UINT>(std::max(0, w));
        info.nPos = m_scrollX;
        ::SetScrollInfo(m_hwnd, SB_HORZ, &info, TRUE);
        if (Dead() || (ClientWidth() == w && ClientHeight() == h))
            break;
    }
    m_settingBars = false;
}

void NativeWebView::OnScrollBar(bool vertical, int code)
{
    const int at = vertical ? m_scrollY : m_scrollX;
    // A page step keeps one line of the old view visible and is at least one line: 600 px gives
    // 580, 30 px gives 20.
    const int page = std::max(kLine, (vertical ? ClientHeight() : ClientWidth()) - kLine);
    int to = at;
    // The horizontal codes share their values with the vertical ones (SB_LINELEFT equals
    // SB_LINEUP), so one switch serves both bars.
    switch (code) {
    case SB_LINEUP: to = at - kLine; break;
    case SB_LINEDOWN: to = at + kLine; break;
    case SB_PAGEUP: to = at - page; break;
    case SB_PAGEDOWN: to = at + page; break;
    case SB_TOP: to = 0; break;
    case SB_BOTTOM: to = vertical ? m_page.Height() : m_page.Width(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The thumb position in the message itself has 16 bits; nTrackPos has 32, which very tall
        // pages need.
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        if (::GetScrollInfo(m_hwnd, vertical ? SB_VERT : SB_HORZ, &info))
            to = info.nTrackPos;
        break;
    }
    default: return;
    }
    if (vertical)
        ScrollTo(m_scrollX, to);
    else
        ScrollTo(to, m_scrollY);
}

void NativeWebView::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    const RECT& area = ps.rcPaint;
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (dc) {
        dc->FillSolidRect(&area, kCanvas);
        // Only the part to repaint is drawn, from the page's place under it.
        if (!m_page.Empty() && w > 0 && h > 0) {
            // The surface covers the area alone, so its corner is the scroll offset plus the
            // area's corner: scrolled down by 300, an area starting at y 100 draws from page y
            // 400.
            CSurface canvas(w, h);
            m_page.Draw(canvas, m_scrollX + area.left, m_scrollY + area.top);
            canvas.MarkDirty();
            const RECT source{0, 0, w, h};
            dc->DrawSurface(canvas, source, area, false);
        }
    }
    if (!Dead())
        ::EndPaint(m_hwnd, &ps);
}

// Targets past the ends are left to ScrollTo, which is why End can pass the full page height.
void NativeWebView::OnKey(UINT vk)
{
    const int page = std::max(kLine, ClientHeight() - kLine);
    switch (vk) {
    case VK_UP: ScrollTo(m_scrollX, m_scrollY - kLine); break;
    case VK_DOWN: ScrollTo(m_scrollX, m_scrollY + kLine); break;
    case VK_LEFT: ScrollTo(m_scrollX - kLine, m_scrollY); break;
    case VK_RIGHT: ScrollTo(m_scrollX + kLine, m_scrollY); break;
    case VK_PRIOR: ScrollTo(m_scrollX, m_scrollY - page); break;
    case VK_NEXT: ScrollTo(m_scrollX, m_scrollY + page); break;
    case VK_HOME: ScrollTo(0, 0); break;
    case VK_END: ScrollTo(m_scrollX, m_page.Height()); break;
    default: break;
    }
}

void NativeWebView::OnClick(const std::string& href)
{
    // Links are resolved against the page's own base directory, not the home directory Navigate
    // uses.
    const WebAddress a = ParseWebAddress(href, m_page.BaseDir());
    switch (a.kind) {
    // An empty link does nothing, whereas Navigate would blank the view.
    case WebAddress::Kind::Empty:
        break;
    case WebAddress::Kind::Anchor:
        ScrollTo(m_scrollX, m_page.AnchorTop(a.fragment));
        break;
    case WebAddress::Kind::Web:
        // The address goes to the desktop's opener as one argument, never through a shell.
        if (!ShellOpen(a.path))
            std::fprintf(stderr, "sarvo: cannot open the link \"%s\"\n", a.path.c_str());
        break;
    case WebAddress::Kind::File:
    case WebAddress::Kind::Other: {
        // A link to another part of the shown file only scrolls.
        const WebAddress shown = ParseWebAddress(m_address, m_home);
        if (a.kind == WebAddress::Kind::File && shown.kind == WebAddress::Kind::File && shown.path == a.path
            && !a.fragment.empty()) {
            ScrollTo(m_scrollX, m_page.AnchorTop(a.fragment));
            break;
        }
        // Path and fragment are joined again because Navigate parses its argument afresh:
        // /docs/b.html and top give /docs/b.html#top.
        Navigate(a.kind == WebAddress::Kind::File ? a.path + (a.fragment.empty() ? "" : "#" + a.fragment) : a.path);
        break;
    }
    }
}

LRESULT NativeWebView::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        Relayout();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam);
        // Multiplied before dividing so that fractions of a notch count: a delta of 120 moves 60
        // px, one of 40 moves 20 px.
        const int step = notches * 3 * kLine / WHEEL_DELTA;
        // The wheel turned towards the user (negative) scrolls down; the tilt right scrolls right.
        if (msg == WM_MOUSEWHEEL)
            ScrollTo(m_scrollX, m_scrollY - step);
        else
            ScrollTo(m_scrollX + step, m_scrollY);
        return 0;
    }
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_VSCROLL:
        OnScrollBar(true, LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnScrollBar(false, LOWORD(wParam));
        return 0;
    case WM_MOUSEMOVE: {
        // A leave request is used up by one WM_MOUSELEAVE, so it is made again on the first move
        // after that; if it fails, the next move retries.
        if (!m_tracking) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = m_hwnd;
            m_tracking = ::TrackMouseEvent(&track) != FALSE;
        }
        const bool wasOverLink = m_page.OverLink();
        if (m_page.MouseMove(GET_X_LPARAM(lParam) + m_scrollX, GET_Y_LPARAM(lParam) + m_scrollY))
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        // The cursor was asked for before the page knew what lies under the pointer.
        if (m_page.OverLink() != wasOverLink)
            ::SetCursor(::LoadCursor(nullptr, m_page.OverLink() ? IDC_HAND : IDC_ARROW));
        return 0;
    }
    case WM_MOUSELEAVE:
        m_tracking = false;
        if (m_page.MouseLeave())
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_SETCURSOR:
        // Away from links, and outside the client area, the choice of cursor is left to Default.
        if (LOWORD(lParam) == HTCLIENT && m_page.OverLink()) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        ::SetFocus(m_hwnd);
        if (m_page.MouseDown(GET_X_LPARAM(lParam) + m_scrollX, GET_Y_LPARAM(lParam) + m_scrollY))
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        std::string clicked;
        if (m_page.MouseUp(GET_X_LPARAM(lParam) + m_scrollX, GET_Y_LPARAM(lParam) + m_scrollY, &clicked))
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
        // Followed only now, when the page is no longer handling the release.
        if (!clicked.empty())
            OnClick(clicked);
        return 0;
    }
    default:
        break;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace sarvo::controls
