/*
 * Drives a tooltip window by turning a window and id pair into a TOOLINFO record and sending it in
 * a TTM_ message. Info builds the identity part for adding, removing, changing and tracking alike,
 * so a tool is found again only through the same pair it was added with. Text and rectangle are
 * filled in afterwards by the methods that need them. Delays, colours and widths need no record
 * and travel as plain message parameters.
 */
#include "platform/controls/CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    sarvo::RegisterControlClasses();
    // WS_VISIBLE is masked out so that the empty popup does not appear at creation;
    // WS_EX_NOACTIVATE keeps a shown tip from taking activation from the window in use.
    return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, TOOLTIPS_CLASS, nullptr,
                          WS_POPUP | (style & ~static_cast<DWORD>(WS_VISIBLE)), 0, 0, 0, 0, CWnd::SafeHwnd(parent),
                          nullptr);
}

// For button B inside dialog D, id 0 yields hwnd D, uId B and TTF_IDISHWND, while id 5 yields hwnd
// B and uId 5. A window without a parent holds its own tool.
TOOLINFO CToolTipCtrl::Info(CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti;
    HWND h = CWnd::SafeHwnd(wnd);
    if (id == 0) {
        HWND parent = h ? ::GetParent(h) : nullptr;
        ti.hwnd = parent ? parent : h;
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(h);
    } else {
        ti.hwnd = h;
        ti.uId = id;
    }
    return ti;
}

void CToolTipCtrl::Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate ? TRUE : FALSE); }

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    if (!wnd)
        return FALSE;
    TOOLINFO ti = Info(wnd, id);
    // A rectangle has meaning only for a tool with an id; with id 0 the rect argument is ignored.
    if (id != 0) {
        if (rect)
            ti.rect = *rect;
        else
            wnd->GetClientRect(&ti.rect);
    }
    // The cast only fits the record's non-const field. LPSTR_TEXTCALLBACK passes through unchanged
    // as a marker, not as readable text.
    ti.lpszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti = Info(wnd, id);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti = Info(wnd, id);
    ti.lpszText = const_cast<LPSTR>(text);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect)
{
    if (!rect)
        return;
    TOOLINFO ti = Info(wnd, id);
    ti.rect = *rect;
    SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR id) const
{
    TOOLINFO ti = Info(wnd, id);
    // The caller's text buffer is lent to the local record so that the reply can use it; the other
    // fields of info change only on success.
    ti.lpszText = info.lpszText;
    if (!SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)))
        return FALSE;
    info = ti;
    return TRUE;
}

// The record is sent as given, so the caller must fill hwnd, uId and the flags by the same scheme
// as Info.
void CToolTipCtrl::SetToolInfo(LPTOOLINFO info) { SendMessage(TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(info)); }

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

void CToolTipCtrl::RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }

int CToolTipCtrl::SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }

int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }

BOOL CToolTipCtrl::SetTitle(UINT icon, LPCTSTR title)
{
    return static_cast<BOOL>(SendMessage(TTM_SETTITLE, icon, reinterpret_cast<LPARAM>(title)));
}

void CToolTipCtrl::SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(delay, 0)); }

// The time occupies the low word, which leaves it 16 bits.
void CToolTipCtrl::SetDelayTime(DWORD duration, int time) { SendMessage(TTM_SETDELAYTIME, duration, MAKELPARAM(time, 0)); }

int CToolTipCtrl::GetDelayTime(DWORD duration) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, duration)); }

void CToolTipCtrl::SetTipBkColor(COLORREF colour) { SendMessage(TTM_SETTIPBKCOLOR, colour); }

void CToolTipCtrl::SetTipTextColor(COLORREF colour) { SendMessage(TTM_SETTIPTEXTCOLOR, colour); }

COLORREF CToolTipCtrl::GetTipBkColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR)); }

COLORREF CToolTipCtrl::GetTipTextColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR)); }

void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }

void CToolTipCtrl::Popup() { SendMessage(TTM_POPUP); }

void CToolTipCtrl::Update() { SendMessage(TTM_UPDATE); }

void CToolTipCtrl::TrackActivate(BOOL activate, CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti = Info(wnd, id);
    SendMessage(TTM_TRACKACTIVATE, activate ? TRUE : FALSE, reinterpret_cast<LPARAM>(&ti));
}

// Packs x into the low word and y into the high one: 300, 200 becomes 200 * 65536 + 300 =
// 13107500.
void CToolTipCtrl::TrackPosition(int x, int y) { SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y)); }
