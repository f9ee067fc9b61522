/*
 * Keeps one whole number in step between an edit field, arrows, a position bar and a popup strip.
 * Typing, arrow clicks, keys and dragging all end in SetValue, which offers the number, stores it,
 * updates the display and tells the parent. The parts talk to the control through registered
 * window messages, so the field and the button need just their parent's handle. Three members
 * guard this: reentry stops the echo of the control's own text changes, quiet holds notices back
 * during a drag unless the style wants them, and m_alive tells a running method that a handler
 * destroyed the control.
 */
#include "controls/CNumericEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/controls/CToolTipCtrl.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CSystemLook.h"
#include "platform/sys/Process.h"
#include "platform/sys/SystemMetrics.h"

// ---------------------------------------------------------------- messages

#define NUMERIC_MESSAGE(function, name)                   \
    UINT NumericEditMessages::function()                  \
    {                                                     \
        static const UINT id = ::RegisterWindowMessage(name); \
        return id;                                        \
    }
// The name is registered on first use and gives the same id to each caller in the session. As the
// ids are known at run time and not at compile time, WindowProc compares them with if and not in
// its switch.
NUMERIC_MESSAGE(GetPos, "NEM_GETPOS-{C513E47E-D128-4513-8460-B6C944A49131}")
NUMERIC_MESSAGE(SetPos, "NEM_SETPOS-{D3BF042E-8E1E-403f-8644-CCCB8FDBD80C}")
NUMERIC_MESSAGE(GetRange, "NEM_GETRANGE-{5474EEB4-6BDC-4a5d-9CCE-7FC29F2BA06E}")
NUMERIC_MESSAGE(SetRange, "NEM_SETRANGE-{D837739D-9588-4747-AB2C-12BBFEF57138}")
NUMERIC_MESSAGE(GetReadOnly, "NEM_GETREADONLY-{7399E120-E305-48e0-9CF3-755483B79F87}")
NUMERIC_MESSAGE(SetReadOnly, "NEM_SETREADONLY-{12B8313F-44D6-4680-A208-19B61186BEC9}")
NUMERIC_MESSAGE(Changed, "NEN_CHANGED-{CD9B6FDC-F420-4956-91B0-AB882EC15A89}")
NUMERIC_MESSAGE(ShowPopup, "NEM_SHOWPOPUP-{84252E3C-DBD7-4fb6-A56A-160A0D00816A}")
NUMERIC_MESSAGE(PopupStateChange, "NEM_POPUPSTATECHANGE-{B32E120B-ED89-420a-A757-19A978AFC2A9}")
#undef NUMERIC_MESSAGE

// ---------------------------------------------------------------- inner field

CMyEdit::CMyEdit() = default;

CMyEdit::~CMyEdit()
{
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->DestroyWindow();
}

void CMyEdit::MakeTip()
{
    if (m_tip || !m_hWnd)
        return;
    m_tip = std::make_unique<CToolTipCtrl>();
    if (!m_tip->Create(this, TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP)) {
        m_tip.reset();
        return;
    }
    TOOLINFO info;
    // Tracking and absolute: the tip appears when and where ShowTip says, centred on the point,
    // and not when the pointer hovers. Id 1 below is the tool that the other calls name.
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_CENTERTIP;
    info.hwnd = m_hWnd;
    info.uId = 1;
    char empty[] = "";
    info.lpszText = empty;
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    m_tip->SetTitle(TTI_INFO, "Tip");
}

void CMyEdit::SetTip(const std::string& text, const std::string& title)
{
    MakeTip();
    if (!m_tip)
        return;
    m_tip->UpdateTipText(text.c_str(), this, 1);
    m_tip->SetTitle(TTI_INFO, title.c_str());
}

void CMyEdit::ShowTip()
{
    if (!tipEnabled || !m_tip || !m_hWnd)
        return;
    if (!tipWhenEmpty && GetWindowTextLength() == 0)
        return;
    CRect area;
    GetRect(&area);
    CRect window;
    GetWindowRect(&window);
    // Screen coordinates: half the text area's width from the window's left, and the area's height
    // below its top. A window at x = 100 with an area 60 wide gets its tip at 130.
    m_tip->TrackPosition(window.left + area.Width() / 2, window.top + area.Height());
    m_tip->TrackActivate(TRUE, this, 1);
    m_tipShown = true;
    // Setting a running timer again restarts it, so each further warning gives the balloon the
    // full 2000 ms.
    SetTimer(kTipTimer, kTipMs);
}

void CMyEdit::HideTip()
{
    KillTimer(kTipTimer);
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->TrackActivate(FALSE, this, 1);
    m_tipShown = false;
}

int CMyEdit::Number() const
{
    CString text;
    GetWindowText(text);
    // atoi reads an empty field or a lone "-" as 0 and stops at the first character that does not
    // fit, so "12-3" gives 12.
    return std::atoi(text);
}

BOOL CMyEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        HWND owner = ::GetParent(m_hWnd);
        const int number = Number();
        int lo = 0, hi = 0;
        ::SendMessage(owner, NumericEditMessages::GetRange(), reinterpret_cast<WPARAM>(&lo),
                      reinterpret_cast<LPARAM>(&hi));
        // The warning comes before the number is offered, because the offer can end with this
        // field destroyed. The number goes out unclamped; SetValue decides what becomes of it.
        if (number < lo || number > hi)
            ShowTip();
        // The spin edit may run a script that closes its window.
        ::SendMessage(owner, NumericEditMessages::SetPos(), 0, number);
        if (result)
            *result = 0;
        return TRUE;
    }
    return CReadOnlyEdit::OnChildNotify(msg, wParam, lParam, result);
}

void CMyEdit::OnFieldKillFocus()
{
    // The number the field shows goes into the range, and the field shows
    // the value that came of it.
    HWND owner = ::GetParent(m_hWnd);
    int lo = 0, hi = 0;
    ::SendMessage(owner, NumericEditMessages::GetRange(), reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    const int number = std::clamp(Number(), std::min(lo, hi), std::max(lo, hi));
    HWND self = m_hWnd;
    ::SendMessage(owner, NumericEditMessages::SetPos(), 0, number);
    if (!::IsWindow(self))
        return;
    char shown[16];
    // SetValue returns at once when the number equals the value, without rewriting the field. With
    // minimum 10, value 10 and "1" in the field, the clamped 10 changes nothing, so the "10" has
    // to be written here.
    std::snprintf(shown, sizeof shown, "%d", static_cast<int>(::SendMessage(owner, NumericEditMessages::GetPos(), 0, 0)));
    CString now;
    GetWindowText(now);
    if (now != shown)
        SetWindowText(shown);
}

LRESULT CMyEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CHAR: {
        const UINT ch = static_cast<UINT>(wParam);
        // Control characters (Backspace, the clipboard keys) pass.
        const bool printable = ch >= 0x20 && ch != 0x7F;
        if (printable && !(ch >= '0' && ch <= '9') && ch != '-') {
            ::MessageBeep(0);
            return 0;
        }
        break;
    }
    case WM_KEYDOWN:
        // The parent steps the value in its own WM_KEYDOWN; the field does not get the key and so
        // does not move its caret for it.
        if (wParam == VK_UP || wParam == VK_DOWN) {
            ::SendMessage(::GetParent(m_hWnd), msg, wParam, lParam);
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kTipTimer) {
            HideTip();
            return 0;
        }
        break;
    case WM_DESTROY:
        HideTip();
        break;
    default: break;
    }
    return CReadOnlyEdit::WindowProc(msg, wParam, lParam);
}

// ---------------------------------------------------------------- popup button

BOOL CMyButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        // The button stays pressed while the strip is up; the PopupStateChange message with 1
        // releases it.
        SetState(TRUE);
        ::SendMessage(::GetParent(m_hWnd), NumericEditMessages::ShowPopup(), 0, 0);
        if (result)
            *result = 0;
        return TRUE;
    }
    return CButton::OnChildNotify(msg, wParam, lParam, result);
}

// ---------------------------------------------------------------- popup slider

// A borderless strip under the pointer: pressing or dragging in it moves the
// value across the whole range; releasing closes it.
class CNumericSlider : public CWnd {
public:
    explicit CNumericSlider(CNumericEdit& owner) : m_owner(owner) {}

    bool Open(POINT at)
    {
        const int h = std::max(8, ::GetSystemMetrics(SM_CYHSCROLL));
        RECT r{at.x, at.y, at.x + CNumericEdit::kSliderWidth, at.y + h};
        if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, nullptr, "", WS_POPUP | WS_VISIBLE, r,
                      nullptr, 0))
            return false;
        // 0 means opened: the control turns quiet, so dragging in the strip does not notify the
        // parent at each step unless the style asks for it.
        m_owner.SendMessage(NumericEditMessages::PopupStateChange(), 0, 0);
        SetCapture();
        return true;
    }

    void Close()
    {
        // ReleaseCapture below sends WM_CAPTURECHANGED, which calls Close again; m_closing makes
        // that second call return, so the closing notice goes out once.
        if (m_closing || !m_hWnd)
            return;
        m_closing = true;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        ShowWindow(SW_HIDE);
        m_owner.SendMessage(NumericEditMessages::PopupStateChange(), 1, 0);
    }

    // The value at x in the strip's client coordinates.
    int ValueAt(int x) const
    {
        // 64 bits, because maximum - minimum can exceed int. w is the last pixel's index, so x = w
        // gives minimum + span, exactly the maximum, and a captured pointer outside the strip is
        // clamped to an end.
        const long long span = static_cast<long long>(m_owner.maximum) - m_owner.minimum;
        const int w = CNumericEdit::kSliderWidth - 1;
        const long long v = m_owner.minimum + span * std::clamp(x, 0, w) / w;
        return static_cast<int>(v);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = ::BeginPaint(m_hWnd, &ps);
            if (CDC* dc = CDC::FromHandle(hdc)) {
                CRect r;
                GetClientRect(&r);
                dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
                const int mid = r.Height() / 2;
                dc->FillSolidRect(2, mid - 1, r.Width() - 4, 2, GetSysColor(COLOR_ACTIVECAPTION));
                // At least 1, so a range of a single value does not divide by zero. The thumb is 6
                // wide and travels over the width less 6, which keeps it within the strip at the
                // maximum.
                const long long span = std::max(1LL, static_cast<long long>(m_owner.maximum) - m_owner.minimum);
                const int x = static_cast<int>((m_owner.value - m_owner.minimum) * (r.Width() - 6) / span);
                CRect thumb(x, 0, x + 6, r.Height());
                CSystemLook::DrawEdge(*dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
            }
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
            if (msg == WM_LBUTTONDOWN || (wParam & MK_LBUTTON)) {
                // SetValue can run a handler that destroys the strip and its owner, so the check
                // uses a local handle.
                HWND self = m_hWnd;
                m_owner.SetValue(ValueAt(GET_X_LPARAM(lParam)));
                if (::IsWindow(self))
                    Invalidate(FALSE);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
        case WM_KEYDOWN:
            Close();
            return 0;
        default: break;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }

private:
    CNumericEdit& m_owner;
    bool m_closing = false;
};

// ---------------------------------------------------------------- spin edit

CNumericEdit::CNumericEdit() = default;

CNumericEdit::~CNumericEdit()
{
    *m_alive = false;
    if (m_slider && m_slider->GetSafeHwnd())
        m_slider->DestroyWindow();
}

// Returns false only when a handler destroyed the control; a refused number gives true as well.
// With a range of 10 to 100 and value 50, 150 becomes 100, while 1 is offered but not stored and
// the field keeps showing it, so that typing can go on to 15.
bool CNumericEdit::SetValue(int v)
{
    if (reentry || v == value)
        return true;
    const bool refused = v < minimum;
    const int candidate = std::min(v, maximum);
    reentry = true;
    // A copy of the shared pointer outlives the control, so the flag can be read after a handler
    // has destroyed it.
    const std::shared_ptr<bool> alive = m_alive;
    OnValueOffered(candidate);
    if (!*alive)
        return false;
    // Reached also when the maximum is already stored: with maximum and value 100, typing 1000
    // gives candidate 100, so the value stays but the field must be put back to 100.
    if (refused || (candidate == value && v != value)) {
        reentry = false;
        if (!refused)
            ShowValue();
        return true;
    }
    value = candidate;
    // Kept equal to the arrows' position, since WM_VSCROLL measures the next click from it.
    lastArrowPosition = candidate;
    // Writing the text raises EN_CHANGE, which comes back as SetPos; reentry is still set and ends
    // that call.
    ShowValue();
    if (arrows.GetSafeHwnd()) {
        arrows.SetPos32(value);
        arrows.UpdateLimit();
    }
    if (GetSafeHwnd() && (GetStyle() & kPositionBar))
        InvalidateRect(&barRect, FALSE);
    // Cleared before the parent is told, so that its handler can set another value.
    reentry = false;
    if ((!quiet || (GetStyle() & kNotifyWhileQuiet)) && GetSafeHwnd())
        if (CWnd* owner = GetParent())
            owner->SendMessage(NumericEditMessages::Changed(), 0, value);
    return *alive;
}

bool CNumericEdit::SetRange(int newMinimum, int newMaximum)
{
    if (newMinimum > newMaximum)
        return false;
    if (newMinimum == minimum && newMaximum == maximum)
        return true;
    minimum = newMinimum;
    maximum = newMaximum;
    if (arrows.GetSafeHwnd())
        arrows.SetRange32(minimum, maximum);
    const int width = barRect.right - barRect.left;
    // Pixels per unit: a bar 200 wide over 0 to 100 gives 2. Zero stands for a single value or a
    // bar without width, and SetFromBar tests for it before dividing. Layout repeats this for a
    // new width.
    scale = maximum > minimum ? static_cast<double>(width) / (static_cast<double>(maximum) - minimum) : 0;
    if (!SetValue(std::clamp(value, minimum, maximum)))
        return false;
    // SetValue returns early when the value is unchanged and then does not refresh the arrows, so
    // the new limits are applied here.
    if (arrows.GetSafeHwnd())
        arrows.UpdateLimit();
    return true;
}

void CNumericEdit::ShowValue()
{
    if (!field.GetSafeHwnd())
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    CString now;
    field.GetWindowText(now);
    if (now != text)
        field.SetWindowText(text);
    const int end = field.GetWindowTextLength();
    field.SetSel(end, end);
}

// Shares the width out from both ends: the popup button on the left, the arrows on the right, the
// field in what remains. With a width of 100 and side 17 the field runs from 17 to 83. The
// children are moved without repainting, and one Invalidate at the end follows.
void CNumericEdit::Layout()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    const int side = ::GetSystemMetrics(SM_CXVSCROLL);
    const bool bar = (style & kPositionBar) != 0;
    const int fieldBottom = bar ? std::max<int>(client.top, client.bottom - 4) : client.bottom;
    int left = client.left, right = client.right;
    // The popup button is made the first time the style asks for it.
    if ((style & kPopupSlider) && !popupButton.GetSafeHwnd())
        popupButton.Create("v", WS_CHILD, CRect(0, 0, 0, 0), this, PopupButtonId);
    if (popupButton.GetSafeHwnd()) {
        const bool shown = (style & kPopupSlider) != 0;
        popupButton.MoveWindow(left, client.top, shown ? side : 0, fieldBottom - client.top, FALSE);
        popupButton.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (shown)
            left += side;
    }
    if (arrows.GetSafeHwnd()) {
        const bool shown = (style & kArrows) != 0;
        if (shown)
            right = std::max(left, right - side);
        arrows.MoveWindow(right, client.top, shown ? client.right - right : 0, fieldBottom - client.top, FALSE);
        arrows.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
    if (field.GetSafeHwnd()) {
        field.MoveWindow(left, client.top, std::max(0, right - left), fieldBottom - client.top, FALSE);
        CRect inner;
        field.GetClientRect(&inner);
        inner.DeflateRect(2, 2);
        if (inner.right < inner.left)
            inner.right = inner.left;
        if (inner.bottom < inner.top)
            inner.bottom = inner.top;
        field.SetRectNP(&inner);
    }
    barRect = bar ? RECT{client.left, client.bottom - kBarHeight, client.right, client.bottom} : RECT{};
    const int width = barRect.right - barRect.left;
    scale = maximum > minimum ? static_cast<double>(width) / (static_cast<double>(maximum) - minimum) : 0;
    Invalidate(FALSE);
}

void CNumericEdit::PaintBar(CDC& dc)
{
    if (!(GetStyle() & kPositionBar) || barRect.right <= barRect.left)
        return;
    CRect bar(barRect);
    dc.FillSolidRect(&bar, GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(bar.left, bar.top, bar.Width(), 1, GetSysColor(COLOR_ACTIVECAPTION));
    // The inverse of SetFromBar: at scale 2 from minimum 0, value 25 fills 50 pixels, and a press
    // at 50 gives 50 / 2 = 25.
    const int filled = static_cast<int>((static_cast<double>(value) - minimum) * scale);
    dc.FillSolidRect(bar.left, bar.top + 1, std::clamp(filled, 0, bar.Width()), bar.Height() - 1,
                     GetSysColor(COLOR_ACTIVECAPTION));
}

void CNumericEdit::SetFromBar(int x)
{
    if (scale <= 0)
        return;
    // During a drag the pointer can be outside the bar; it then counts as the nearer end.
    const int offset = std::clamp(x - static_cast<int>(barRect.left), 0, static_cast<int>(barRect.right - barRect.left));
    SetValue(static_cast<int>(offset / scale + minimum));
}

void CNumericEdit::OpenSlider()
{
    if (m_slider && m_slider->GetSafeHwnd())
        return;
    m_slider = std::make_unique<CNumericSlider>(*this);
    POINT at{};
    ::GetCursorPos(&at);
    if (!m_slider->Open(at))
        m_slider.reset();
}

LRESULT CNumericEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == NumericEditMessages::GetPos())
        return value;
    if (msg == NumericEditMessages::SetPos()) {
        SetValue(static_cast<int>(lParam));
        return 0;
    }
    if (msg == NumericEditMessages::GetRange()) {
        if (auto* lo = reinterpret_cast<int*>(wParam))
            *lo = minimum;
        if (auto* hi = reinterpret_cast<int*>(lParam))
            *hi = maximum;
        return 0;
    }
    if (msg == NumericEditMessages::SetRange()) {
        SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    if (msg == NumericEditMessages::GetReadOnly())
        return field.GetSafeHwnd() && (field.GetStyle() & ES_READONLY) ? 1 : 0;
    if (msg == NumericEditMessages::SetReadOnly()) {
        if (field.GetSafeHwnd())
            field.SetReadOnly(wParam ? TRUE : FALSE);
        return 0;
    }
    if (msg == NumericEditMessages::ShowPopup()) {
        OpenSlider();
        return 0;
    }
    if (msg == NumericEditMessages::PopupStateChange()) {
        if (wParam == 0) {
            quiet = true;
            return 0;
        }
        quiet = false;
        if (popupButton.GetSafeHwnd())
            popupButton.SetState(FALSE);
        const std::shared_ptr<bool> alive = m_alive;
        if (CWnd* owner = GetParent())
            owner->SendMessage(NumericEditMessages::Changed(), 0, value);
        if (*alive && field.GetSafeHwnd())
            field.SetFocus();
        return 0;
    }

    switch (msg) {
    case WM_CREATE: {
        const LRESULT r = CChildWnd::WindowProc(msg, wParam, lParam);
        if (r == -1)
            return r;
        // The children start without a size; Layout places them at WM_SIZE and shows the arrows if
        // the style asks.
        const RECT none{0, 0, 0, 0};
        sarvo::RegisterControlClasses();
        field.CreateEx(WS_EX_STATICEDGE, WC_EDIT, "0", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, none, this,
                       FieldId);
        arrows.Create(WS_CHILD | UDS_ARROWKEYS, none, this, ArrowsId);
        // Range before position, because an up-down control limits a position to its current
        // range.
        arrows.SetRange32(minimum, maximum);
        arrows.SetPos32(value);
        arrows.UpdateLimit();
        return r;
    }
    case WM_SIZE:
    case WM_STYLECHANGED:
        CChildWnd::WindowProc(msg, wParam, lParam);
        Layout();
        return 0;
    case WM_SETFOCUS:
        if (field.GetSafeHwnd())
            field.SetFocus();
        return 0;
    case WM_ENABLE:
        if (field.GetSafeHwnd())
            field.EnableWindow(static_cast<BOOL>(wParam));
        if (arrows.GetSafeHwnd())
            arrows.EnableWindow(static_cast<BOOL>(wParam));
        break;
    case WM_KEYDOWN:
        if (wParam == VK_UP) {
            if (value < maximum)
                SetValue(value + 1);
            return 0;
        }
        if (wParam == VK_DOWN) {
            if (value > minimum)
                SetValue(value - 1);
            return 0;
        }
        break;
    case WM_VSCROLL:
        // The second test keeps a null lParam, which a window's own scroll bar sends, from
        // matching missing arrows.
        if (reinterpret_cast<HWND>(lParam) == arrows.GetSafeHwnd() && arrows.GetSafeHwnd()) {
            if (LOWORD(wParam) == SB_THUMBPOSITION) {
                // The whole position: the message carries only its low 16 bits.
                const int p = arrows.GetPos32();
                if (p != lastArrowPosition) {
                    // The distance the arrows moved is scaled by step: value 10, last position 10,
                    // new position 11 and step 5 give 15. The 64-bit sum is cut to the int range
                    // before the cast.
                    const long long next = value + (static_cast<long long>(p) - lastArrowPosition) * step;
                    SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
                }
            }
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        if (CDC* dc = CDC::FromHandle(hdc))
            PaintBar(*dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if ((GetStyle() & kPositionBar) && CRect(barRect).PtInRect(p)) {
            dragging = true;
            // Holds Changed back until the drag ends, unless the style has kNotifyWhileQuiet.
            quiet = true;
            SetCapture();
            SetFromBar(p.x);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (dragging)
            SetFromBar(GET_X_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (dragging) {
            // Cleared first: ReleaseCapture sends WM_CAPTURECHANGED back here, which then finds no
            // drag, so the parent gets one closing notice.
            dragging = false;
            quiet = false;
            if (msg == WM_LBUTTONUP && ::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            if (CWnd* owner = GetParent())
                owner->SendMessage(NumericEditMessages::Changed(), 0, value);
        }
        return 0;
    default: break;
    }
    return CChildWnd::WindowProc(msg, wParam, lParam);
}
