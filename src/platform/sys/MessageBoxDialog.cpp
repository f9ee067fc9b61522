/*
 * Draws a message box as a window of its own, with its own frame, caption, close box, icon and
 * text, and runs it until a button is chosen. DoModal measures the layout first, creates the
 * window and buttons from it, and then runs a modal loop. Keys are caught in PreTranslateMessage
 * and mouse and button messages in WindowProc, and the answers from both go through End, which
 * stops the loop. A presenter installed during static initialization connects this to MessageBox.
 * It returns 0 where the box cannot be shown, so that the policy answers instead.
 */
#include "platform/sys/MessageBoxDialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/backend/Backend.h"
#include "platform/core/WindowSystem.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CPen.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/sys/SystemMetrics.h"

#ifndef MB_SYSTEMMODAL
#define MB_SYSTEMMODAL 0x00001000u
#endif
#ifndef MB_TOPMOST
#define MB_TOPMOST 0x00040000u
#endif

namespace sarvo {

namespace {

// Sizes of the classic dialog, in pixels.
constexpr int kFrame = 3;         // raised edge and one pixel of face
constexpr int kMargin = 12;       // around icon, text and buttons
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;      // icon to text
constexpr int kTextToButtons = 16;
constexpr int kButtonWidth = 75;  // at least
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMinWidth = 160;
// Measure and Paint share these flags; with different ones the text would wrap differently from
// the space reserved for it. DT_NOPREFIX keeps an "&" in the message as it is.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// OK and Cancel have no mnemonic, so no letter key chooses them; Enter and Escape serve there.
const char* CaptionOf(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "";
    }
}

// The letter after "&" ("&Yes": 'Y'), 0 when none.
char MnemonicOf(const char* caption)
{
    for (const char* s = caption; *s; ++s) {
        // Steps over both characters of "&&", so the second one is not taken as the start of a
        // mnemonic.
        if (s[0] == '&' && s[1] == '&') {
            ++s;
            continue;
        }
        if (s[0] == '&' && s[1])
            return static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    }
    return 0;
}

// The caption as the user sees it, for measuring and for the clipboard: "&Yes" becomes "Yes" and
// "a&&b" becomes "a&b".
std::string WithoutMnemonic(const char* caption)
{
    std::string out;
    for (const char* s = caption; *s; ++s) {
        if (*s == '&') {
            if (s[1] == '&')
                out += *++s;
            continue;
        }
        out += *s;
    }
    return out;
}

}  // namespace

// What Measure worked out. The rectangles count from the top left corner of the box with its drawn
// frame included, and the buttons stand in the order of ButtonIds.
struct MessageBoxDialog::Layout {
    int width = 0;
    int height = 0;
    RECT caption{};
    RECT icon{};
    RECT text{};
    std::vector<RECT> buttons;
};

MessageBoxDialog::MessageBoxDialog(const MessageBoxRecord& box) : m_box(box), m_layout(std::make_unique<Layout>())
{
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    m_font.CreateFontIndirect(&metrics.lfMessageFont);
    m_captionFont.CreateFontIndirect(&metrics.lfCaptionFont);
    LOGFONT glyph = metrics.lfMessageFont;
    // A negative height asks for a character height of 24 pixels rather than a line height. The
    // glyph keeps the face of the message font.
    glyph.lfHeight = -24;
    glyph.lfWeight = FW_BOLD;
    m_glyphFont.CreateFontIndirect(&glyph);
}

MessageBoxDialog::~MessageBoxDialog()
{
    // The button objects go before the window that is their parent. After a finished DoModal both
    // are already gone, and this does nothing.
    m_buttons.clear();
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

const char* MessageBoxDialog::ClassName()
{
    // The lambda runs once, on the first call, so the class is registered a single time however
    // many boxes are shown.
    static const char* name = [] {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "SarvoMessageBox";
        ::RegisterClass(&wc);
        return "SarvoMessageBox";
    }();
    return name;
}

// The buttons from left to right. The order must agree with the arrays in DefaultMessageBoxAnswer,
// because both read MB_DEFBUTTONn as a position. An unknown type gets a single OK.
std::vector<int> MessageBoxDialog::ButtonIds(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

// The answer for Escape, the close box and WM_CLOSE: Cancel if there is one, else No, else a lone
// OK.
int MessageBoxDialog::EscapeAnswer(UINT type)
{
    const std::vector<int> ids = ButtonIds(type);
    auto has = [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if (has(IDCANCEL))
        return IDCANCEL;
    if (has(IDNO))
        return IDNO;
    if (ids.size() == 1 && ids[0] == IDOK)
        return IDOK;
    // Abort, Retry, Ignore has no neutral way out. The 0 makes End ignore the request and Paint
    // grey the close box.
    return 0;
}

// Works out the layout and the default button before a window exists, using a memory device
// context for the font sizes. It must run before CreateEx and CreateButtons, which read its
// results.
void MessageBoxDialog::Measure()
{
    Layout& L = *m_layout;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&m_font);

    const RECT work = [] {
        // Starts as the whole screen, which stands if the work area query leaves the rectangle
        // alone.
        RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }();
    // The lower limits keep the arithmetic below sensible on a tiny or unreported work area.
    const int workW = std::max<int>(320, work.right - work.left);
    const int workH = std::max<int>(200, work.bottom - work.top);
    const bool hasIcon = (m_box.type & MB_ICONMASK) != 0;
    const int captionH = GetSystemMetrics(SM_CYCAPTION) - 1;

    // The text wraps at five eighths of the work area, as wide as it needs up to that.
    RECT text{0, 0, workW * 5 / 8, 0};
    const std::string& body = m_box.text;
    // An empty message takes no width but still one line of height, so the box keeps its usual
    // shape.
    if (body.empty()) {
        text.right = 0;
        text.bottom = dc.GetTextExtent("X", 1).cy;
    } else {
        // DT_CALCRECT draws nothing and sets the rectangle to the size needed. With a work area
        // 1024 wide, lines wrap at 640, and a shorter text gives a narrower rectangle.
        dc.DrawText(body.c_str(), -1, &text, kTextFormat | DT_CALCRECT);
    }
    int textW = text.right - text.left;
    int textH = text.bottom - text.top;

    std::vector<int> ids = ButtonIds(m_box.type);
    std::vector<int> widths;
    int rowW = 0;
    for (int id : ids) {
        std::string plain = WithoutMnemonic(CaptionOf(id));
        // Measured without the "&", which is not drawn. A 50 pixel caption stays at the minimum of
        // 75, and one of 70 gives 86.
        int w = std::max(kButtonWidth, dc.GetTextExtent(plain.c_str(), static_cast<int>(plain.size())).cx + 16);
        widths.push_back(w);
        rowW += w;
    }
    // There is one gap fewer than buttons: three of 75 make 225 + 12 = 237. ButtonIds never
    // returns an empty list, so the subtraction cannot wrap.
    rowW += kButtonGap * static_cast<int>(ids.size() - 1);

    dc.SelectObject(&m_captionFont);
    const int captionTextW = dc.GetTextExtent(m_box.caption.c_str(), static_cast<int>(m_box.caption.size())).cx;
    // Puts the first font back before the device context goes, so that none of the dialog's fonts
    // stays selected in it.
    dc.SelectObject(old);

    const int bodyW = (hasIcon ? kIconSize + kIconGap : 0) + textW;
    // The widest need wins. An icon with a 200 pixel text needs 244 + 24 = 268, and three minimum
    // buttons need 237 + 24 = 261, so the inside is 268 unless the caption asks for more. The
    // caption's share includes captionH for the close box.
    int innerW = std::max({bodyW + 2 * kMargin, rowW + 2 * kMargin, captionTextW + captionH + 16, kMinWidth});
    // Applied last, so the limit of the work area beats even the minimum width.
    innerW = std::min(innerW, workW - 2 * kFrame);
    const int contentH = std::max(hasIcon ? kIconSize : 0, textH);
    int height = kFrame + captionH + kMargin + contentH + kTextToButtons + kButtonHeight + kMargin + kFrame;
    // A text too long for the screen is cut, the buttons stay reachable.
    int clip = std::max(0, height - workH);
    // What is cut here is taken from the text height further down, and the buttons are placed from
    // the bottom edge, so only the text loses room.
    height -= clip;

    L.width = innerW + 2 * kFrame;
    L.height = height;
    L.caption = RECT{kFrame, kFrame, L.width - kFrame, kFrame + captionH};
    const int top = kFrame + captionH + kMargin;
    int x = kFrame + kMargin;
    if (hasIcon) {
        L.icon = RECT{x, top, x + kIconSize, top + kIconSize};
        x += kIconSize + kIconGap;
    }
    const int shownTextH = std::max(0, textH - clip);
    // A text lower than the icon is centred beside it: 16 pixels of text next to the 32 pixel icon
    // start 8 lower. A taller text starts level with the icon.
    const int textTop = top + (hasIcon && textH < kIconSize ? (kIconSize - textH) / 2 : 0);
    L.text = RECT{x, textTop, std::min<int>(x + textW, L.width - kFrame - kMargin), textTop + shownTextH};

    const int buttonTop = L.height - kFrame - kMargin - kButtonHeight;
    // Centres the row: with 268 inside and a row of 237, the first button starts 15 pixels in from
    // the frame.
    int bx = kFrame + (innerW - rowW) / 2;
    L.buttons.clear();
    for (int w : widths) {
        L.buttons.push_back(RECT{bx, buttonTop, bx + w, buttonTop + kButtonHeight});
        bx += w + kButtonGap;
    }
    // The same rule as in DefaultMessageBoxAnswer: a position beyond the set means the first
    // button, so the drawn default and the policy's default agree.
    const int wanted = static_cast<int>((m_box.type & MB_DEFMASK) >> 8);
    m_defaultIndex = wanted < static_cast<int>(ids.size()) ? wanted : 0;
}

// Creates the buttons at the measured places. The control ID of each is its answer, which
// WM_COMMAND later brings back. m_buttons and m_ids grow together, so one index serves both.
void MessageBoxDialog::CreateButtons()
{
    std::vector<int> ids = ButtonIds(m_box.type);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto button = std::make_unique<CButton>();
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | BS_PUSHBUTTON;
        // A button that cannot be created is left out of both lists, which keeps them in step.
        if (!button->Create(CaptionOf(ids[i]), style, m_layout->buttons[i], this, static_cast<UINT>(ids[i])))
            continue;
        button->SetFont(&m_font, FALSE);
        m_buttons.push_back(std::move(button));
        m_ids.push_back(ids[i]);
    }
    // With buttons missing, the measured default may point past the end and falls back to the
    // first.
    if (m_defaultIndex >= static_cast<int>(m_buttons.size()))
        m_defaultIndex = 0;
    if (!m_buttons.empty())
        MakeDefault(static_cast<size_t>(m_defaultIndex));
}

// The default button has the thick frame; Enter presses it.
void MessageBoxDialog::MakeDefault(size_t index)
{
    // Every button gets its style again, so exactly one has the default frame. BS_NOTIFY must be
    // repeated each time: without it a button sends no BN_SETFOCUS, and the default would stop
    // following the focus.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->SetButtonStyle(BS_NOTIFY | (i == index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
    m_defaultIndex = static_cast<int>(index);
}

// A square derived from the caption, used alike for painting and for mouse hits. A caption 18 high
// gives a side of 14, set 2 pixels in from the top, bottom and right.
RECT MessageBoxDialog::CloseBoxRect() const
{
    const RECT& c = m_layout->caption;
    const int size = (c.bottom - c.top) - 4;
    return RECT{c.right - 2 - size, c.top + 2, c.right - 2, c.top + 2 + size};
}

// The index of the button with the focus, or -1 when the focus is on the box itself or elsewhere.
int MessageBoxDialog::FocusedButton() const
{
    HWND focus = ::GetFocus();
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->m_hWnd == focus)
            return static_cast<int>(i);
    return -1;
}

void MessageBoxDialog::MoveFocus(int step)
{
    if (m_buttons.empty())
        return;
    int n = static_cast<int>(m_buttons.size());
    int i = FocusedButton();
    // With no button focused, the step counts from the default one.
    if (i < 0)
        i = m_defaultIndex;
    // Wraps at both ends. The added n is needed because % keeps the sign: from the first of three,
    // a step of -1 gives -1, then 2.
    i = ((i + step) % n + n) % n;
    m_buttons[static_cast<size_t>(i)]->SetFocus();
}

// The one way the loop is ended with an answer. The first answer wins, and an id of 0, the sign
// for no escape answer, is ignored, so the box stays open.
void MessageBoxDialog::End(int id)
{
    if (m_ended || id <= 0)
        return;
    // DoModal looks at this flag to tell a chosen answer from a loop that stopped for another
    // reason.
    m_ended = true;
    EndModalLoop(id);
}

// Writes caption, message and button names as text between dashed rules, with the buttons as in
// "Yes   No   ".
void MessageBoxDialog::CopyToClipboard()
{
    const std::string rule = "---------------------------\n";
    std::string buttons;
    for (int id : m_ids)
        buttons += WithoutMnemonic(CaptionOf(id)) + "   ";
    SetClipboardText(rule + m_box.caption + "\n" + rule + m_box.text + "\n" + rule + buttons + "\n" + rule);
}

void MessageBoxDialog::PaintIcon(CDC& dc, const RECT& r)
{
    const UINT icon = m_box.type & MB_ICONMASK;
    // The information look is the starting point, and the branches below change what differs. An
    // icon value they do not know is drawn as information.
    COLORREF fill = RGB(0, 0, 200), outline = RGB(0, 0, 96), ink = RGB(255, 255, 255);
    const char* glyph = "i";
    if (icon == MB_ICONHAND) {
        fill = RGB(224, 0, 0);
        outline = RGB(128, 0, 0);
        // A null glyph selects the drawn cross below instead of a letter.
        glyph = nullptr;
    } else if (icon == MB_ICONQUESTION) {
        glyph = "?";
    } else if (icon == MB_ICONEXCLAMATION) {
        fill = RGB(255, 208, 0);
        outline = RGB(96, 64, 0);
        ink = RGB(0, 0, 0);
        glyph = "!";
    }
    CPen pen(PS_SOLID, 1, outline);
    CBrush brush(fill);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    if (icon == MB_ICONEXCLAMATION) {
        POINT triangle[3] = {{(r.left + r.right) / 2, r.top + 1}, {r.right - 1, r.bottom - 2}, {r.left, r.bottom - 2}};
        dc.Polygon(triangle, 3);
    } else {
        dc.Ellipse(r.left, r.top, r.right, r.bottom);
    }
    if (glyph) {
        CFont* oldFont = dc.SelectObject(&m_glyphFont);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(ink);
        RECT g = r;
        // The top edge moves down, so the centred "!" lands lower, in the wider part of the
        // triangle.
        if (icon == MB_ICONEXCLAMATION)
            g.top += 5;
        dc.DrawText(glyph, -1, &g, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc.SelectObject(oldFont);
    } else {
        // The cross of the error icon.
        CPen cross(PS_SOLID, 4, ink);
        dc.SelectObject(&cross);
        // The arms keep 10 pixels from the edges, so in the 32 pixel icon they run from 10 to 22.
        const int in = 10;
        dc.MoveTo(r.left + in, r.top + in);
        dc.LineTo(r.right - in, r.bottom - in);
        dc.MoveTo(r.right - in, r.top + in);
        dc.LineTo(r.left + in, r.bottom - in);
        // The cross pen ends with this block, so the outline pen is selected again first; a pen
        // must not be destroyed while in use.
        dc.SelectObject(&pen);
    }
    // The same holds for the brush and outline pen, which are locals of this method.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void MessageBoxDialog::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    // BeginPaint must be matched by EndPaint even when nothing can be drawn.
    if (!dc) {
        ::EndPaint(m_hWnd, &ps);
        return;
    }
    const Layout& L = *m_layout;
    CRect all(0, 0, L.width, L.height);
    // Covers the whole box first, because WM_ERASEBKGND leaves the old background in place.
    dc->FillSolidRect(&all, GetSysColor(COLOR_3DFACE));
    CRect edge = all;
    dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);

    CRect caption(L.caption);
    dc->FillSolidRect(&caption, GetSysColor(m_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    RECT close = CloseBoxRect();
    CFont* oldFont = dc->SelectObject(&m_captionFont);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(m_active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // The title ends 4 pixels short of the close box, and a longer one is cut with an ellipsis.
    RECT title{caption.left + 4, caption.top, close.left - 4, caption.bottom};
    dc->DrawText(m_box.caption.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    UINT closeState = DFCS_CAPTIONCLOSE;
    if (m_closePressed)
        closeState |= DFCS_PUSHED;
    // The close box is greyed when the button set has no escape answer, just as clicks on it are
    // then ignored.
    if (!EscapeAnswer(m_box.type))
        closeState |= DFCS_INACTIVE;
    dc->DrawFrameControl(&close, DFC_CAPTION, closeState);

    if (m_box.type & MB_ICONMASK)
        PaintIcon(*dc, L.icon);
    dc->SelectObject(&m_font);
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    RECT text = L.text;
    // Keeps the rectangle at least one pixel wide, since an empty message was measured with no
    // width.
    text.right = std::max(text.right, text.left + 1);
    dc->DrawText(m_box.text.c_str(), -1, &text, kTextFormat);
    dc->SelectObject(oldFont);
    ::EndPaint(m_hWnd, &ps);
}

// Handles the box's keys before they reach the focused button. TRUE means the message is used up;
// messages for windows other than the box and its children pass untouched.
BOOL MessageBoxDialog::PreTranslateMessage(MSG* msg)
{
    if (!m_hWnd || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)))
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
        switch (msg->wParam) {
        case VK_RETURN: {
            // Enter presses the focused button, or the default one when the focus is not on a
            // button.
            int i = FocusedButton();
            if (i < 0)
                i = m_defaultIndex;
            if (i >= 0 && i < static_cast<int>(m_ids.size()))
                End(m_ids[static_cast<size_t>(i)]);
            return TRUE;
        }
        case VK_ESCAPE:
            // The key is used up even when End ignores the answer 0.
            End(EscapeAnswer(m_box.type));
            return TRUE;
        case VK_LEFT:
        case VK_UP:
            MoveFocus(-1);
            return TRUE;
        case VK_RIGHT:
        case VK_DOWN:
            MoveFocus(1);
            return TRUE;
        case 'C':
        case VK_INSERT:
            // A negative key state means Ctrl is down. Without it the key goes on, so a plain
            // letter can still arrive as WM_CHAR.
            if (::GetKeyState(VK_CONTROL) < 0) {
                CopyToClipboard();
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
        }
    case WM_CHAR:
    case WM_SYSCHAR: {
        // The range check comes first because isalnum is defined only for unsigned char values and
        // EOF.
        if (msg->wParam >= 128 || !std::isalnum(static_cast<int>(msg->wParam)))
            return FALSE;
        // Mnemonics are compared in upper case, so "y" and "Y" both choose Yes, with or without
        // Alt.
        const char key = static_cast<char>(std::toupper(static_cast<int>(msg->wParam)));
        for (int id : m_ids) {
            if (MnemonicOf(CaptionOf(id)) == key) {
                End(id);
                return TRUE;
            }
        }
        // A letter that matches no button is swallowed when typed alone, but with Alt it goes on
        // to normal handling.
        return msg->message == WM_CHAR;
    }
    default:
        return FALSE;
    }
}

LRESULT MessageBoxDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_NCHITTEST: {
        CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ScreenToClient(&p);
        CRect caption(m_layout->caption);
        CRect close(CloseBoxRect());
        // Reporting the drawn caption as a real one lets the default handling drag the box. The
        // close box stays client area, so its mouse messages come to the cases below.
        if (caption.PtInRect(p) && !close.PtInRect(p))
            return HTCAPTION;
        return HTCLIENT;
    }
    case WM_ACTIVATE: {
        bool active = LOWORD(wParam) != WA_INACTIVE;
        // Only the caption's colours depend on activation, so only that strip is repainted.
        if (active != m_active) {
            m_active = active;
            CRect caption(m_layout->caption);
            InvalidateRect(&caption, FALSE);
        }
        if (active && FocusedButton() < 0 && m_defaultIndex < static_cast<int>(m_buttons.size())) {
            m_buttons[static_cast<size_t>(m_defaultIndex)]->SetFocus();
            // Returns early because the default handling would put the focus on the box itself and
            // take it from the button.
            return 0;
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        CRect close(CloseBoxRect());
        // A press starts only if closing would give an answer; otherwise the close box stays flat.
        if (close.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) && EscapeAnswer(m_box.type)) {
            m_closeTracking = true;
            m_closePressed = true;
            SetCapture();
            InvalidateRect(&close, FALSE);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_closeTracking) {
            CRect close(CloseBoxRect());
            // The capture keeps moves coming from outside the box, so leaving the close box raises
            // it and coming back pushes it again.
            bool inside = close.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            if (inside != m_closePressed) {
                m_closePressed = inside;
                InvalidateRect(&close, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_closeTracking) {
            // Saved before the flags are cleared. ReleaseCapture sends WM_CAPTURECHANGED, which
            // clears them too, so they cannot be asked afterwards.
            bool inside = m_closePressed;
            m_closeTracking = false;
            m_closePressed = false;
            ::ReleaseCapture();
            CRect close(CloseBoxRect());
            InvalidateRect(&close, FALSE);
            if (inside)
                End(EscapeAnswer(m_box.type));
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture in mid-press drops the press without closing the box.
        m_closeTracking = false;
        m_closePressed = false;
        break;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (code == BN_CLICKED) {
            // The control ID is already the answer, as CreateButtons gave each button its own.
            End(id);
        } else if (code == BN_SETFOCUS) {
            // The focused button is the one Enter presses.
            for (size_t i = 0; i < m_ids.size(); ++i)
                if (m_ids[i] == id)
                    MakeDefault(i);
        }
        return 0;
    }
    case WM_CLOSE:
        // Never destroyed from here: the loop's end does it.
        End(EscapeAnswer(m_box.type));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

// Shows the box and returns the chosen ID, which is never 0: MessageBox would take that for a box
// not shown.
int MessageBoxDialog::DoModal()
{
    // Used when the window cannot be made or the loop ends without an answer. For Abort, Retry,
    // Ignore there is no escape answer, so the default button stands in.
    const int fallback = EscapeAnswer(m_box.type) ? EscapeAnswer(m_box.type) : DefaultMessageBoxAnswer(m_box.type);
    // The top-level window is the one to disable, as the given owner may be a child inside it. A
    // null or dead owner leaves the box without one.
    HWND owner = (m_box.owner && ::IsWindow(m_box.owner)) ? ::GetAncestor(m_box.owner, GA_ROOT) : nullptr;
    Measure();
    DWORD exStyle = WS_EX_DLGMODALFRAME;
    if (m_box.type & (MB_TOPMOST | MB_SYSTEMMODAL))
        exStyle |= WS_EX_TOPMOST;
    // A failure returns before the owner is disabled, so nothing has to be undone.
    if (!CreateEx(exStyle, ClassName(), m_box.caption.c_str(), WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU, 0, 0,
                  m_layout->width, m_layout->height, owner, nullptr))
        return fallback;
    CreateButtons();
    CenterWindow();
    // A capture left by the caller (a press still being tracked) would keep
    // the pointer away from the buttons.
    if (HWND captured = ::GetCapture()) {
        ::SendMessage(captured, WM_CANCELMODE, 0, 0);
        ::ReleaseCapture();
    }
    // An owner that was already disabled, perhaps by an outer dialog, must not be enabled when
    // this box ends.
    const bool reenable = owner && ::IsWindowEnabled(owner);
    if (reenable)
        ::EnableWindow(owner, FALSE);
    ShowWindow(SW_SHOW);
    if (!m_buttons.empty())
        m_buttons[static_cast<size_t>(m_defaultIndex)]->SetFocus();

    int result = RunModalLoop(MLF_NOKICKIDLE);
    // The loop can stop without End, and its value is then not a button's ID.
    if (!m_ended || result <= 0)
        result = fallback;
    // The owner comes back before the box goes, so the activation returns to it.
    if (reenable && ::IsWindow(owner))
        ::EnableWindow(owner, TRUE);
    // Activation is handed over only if the box still has it, so a window the user has switched to
    // meanwhile is not disturbed. The owner is tested again because it may have been destroyed
    // during the loop.
    if (owner && ::IsWindow(owner) && ::IsWindow(m_hWnd) && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    // The same order as in the destructor: the buttons first, then their parent, if it still
    // exists.
    m_buttons.clear();
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    return result;
}

// The dialog lives on the stack for one box, so its fonts and window are gone when the answer is
// returned.
int MessageBoxDialog::Run(const MessageBoxRecord& box)
{
    MessageBoxDialog dialog(box);
    return dialog.DoModal();
}

namespace {

// The presenter given to MessageBox. Each return of 0 passes the box on to the policy.
int PresentDrawn(const MessageBoxRecord& box)
{
    // Where no one sees the box, the policy answers it.
    if (!GetBackend().ShowsWindows())
        return 0;
    // Drawing needs the thread that owns the windows. On another thread a line goes to stderr, so
    // the unseen box leaves a trace.
    if (!core::WindowSystem::Get().ClaimUiThread()) {
        std::fprintf(stderr, "sarvo: message box \"%s\" from a thread without windows answered by its default\n",
                     box.caption.c_str());
        return 0;
    }
    return MessageBoxDialog::Run(box);
}

}  // namespace

// Replaces the presenter set before. It is called once during static initialization, and calling
// it again does no harm.
void InstallDrawnMessageBoxes() { SetMessageBoxPresenter(PresentDrawn); }

namespace {
// Installed with the library; it steps aside where no one sees the windows.
const bool kInstalled = (InstallDrawnMessageBoxes(), true);
}  // namespace

}  // namespace sarvo
