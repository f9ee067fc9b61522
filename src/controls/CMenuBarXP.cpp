/*
 * Runs a menu bar on a tool bar, moving from one dropped menu to the next without leaving
 * DropDown. DropDown blocks in TrackPopupMenuEx, once per menu, while FilterHook hands the menu
 * loop's messages to Filter. When Filter settles on another button, Switch stores it in m_next and
 * cancels the open menu; DropDown then opens that one, or ends on -1. Menu position, button index
 * and command id must stay in step, and ResetMenus, which creates the bar menu, comes before
 * AddMenu.
 */
#include "controls/CMenuBarXP.h"

#include <algorithm>

#include "platform/core/WinApi.h"
#include "platform/sys/SystemMetrics.h"
#include "window/ZyMenuPainter.h"

// The hook procedure is static and gets no object, so it finds the bar here. It also marks that a
// bar is tracking, which keeps DropDown from nesting.
CMenuBarXP* CMenuBarXP::s_tracking = nullptr;

CMenuBarXP::CMenuBarXP() = default;

CMenuBarXP::~CMenuBarXP()
{
    if (m_alive)
        *m_alive = false;
    // DropDown returns at once when the bar died under its menu, so the hook it set is removed
    // here, and the menu still up is ended.
    if (s_tracking == this) {
        s_tracking = nullptr;
        UnhookWindowsHookEx(m_hook);
        EndMenu();
    }
    if (images)
        ImageList_Destroy(images);
}

void CMenuBarXP::ResetMenus()
{
    // The submenus belong to their own menus: detach them before the bar menu goes.
    while (barMenu.GetSafeHmenu() && barMenu.GetMenuItemCount() > 0)
        barMenu.RemoveMenu(0, MF_BYPOSITION);
    barMenu.DestroyMenu();
    barMenu.CreatePopupMenu();
    while (m_hWnd && GetButtonCount() > 0)
        DeleteButton(0);
    buttonCount = 0;
    if (images)
        ImageList_Destroy(images);
    images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
    if (m_hWnd) {
        SetButtonStructSize(sizeof(TBBUTTON));
        SetImageList(images);
    }
}

void CMenuBarXP::AddMenu(HMENU submenu, ULONG_PTR data, const std::string& text)
{
    // With MF_OWNERDRAW the last argument is the entry's item data, not a string; measuring and
    // drawing get it back.
    barMenu.AppendMenu(MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(submenu), reinterpret_cast<LPCSTR>(data));
    TBBUTTON button;
    button.idCommand = kFirstButton + buttonCount;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_AUTOSIZE | BTNS_SHOWTEXT;
    button.iString = reinterpret_cast<INT_PTR>(text.c_str());
    if (m_hWnd)
        AddButtons(1, &button);
    ++buttonCount;
}

RECT CMenuBarXP::ButtonOnScreen(int index) const
{
    RECT r{};
    if (!GetItemRect(index, &r))
        return RECT{};
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int CMenuBarXP::ButtonAt(POINT screen) const
{
    ::ScreenToClient(m_hWnd, &screen);
    const int hit = HitTest(&screen);
    // HitTest gives a negative number off the buttons, and that passes through, so callers test
    // for < 0 and not for -1.
    return hit < buttonCount ? hit : -1;
}

void CMenuBarXP::Switch(int next)
{
    // Stored before the cancel, because DropDown reads it as soon as the menu closes.
    m_next = next;
    SendMessage(WM_CANCELMODE);
}

bool CMenuBarXP::Filter(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        // A move message can come without movement. If the pointer rests on button 0 and an arrow
        // key opened menu 1, acting on it would jump straight back to 0.
        if (msg.pt.x == m_lastPointer.x && msg.pt.y == m_lastPointer.y)
            return false;
        m_lastPointer = msg.pt;
        const int hit = ButtonAt(msg.pt);
        if (hit < 0 || hit == openMenu)
            return false;
        Switch(hit);
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        const int hit = ButtonAt(msg.pt);
        if (hit < 0)
            return false;  // a press elsewhere ends the loop by itself
        // A press on the open menu's own button closes it; swallowing the press keeps the bar from
        // dropping it again.
        Switch(hit == openMenu ? -1 : hit);
        return true;
    }
    case WM_KEYDOWN: {
        int depth = 0, selected = -1;
        HMENU deepest = nullptr;
        if (!sarvo::MenuLoopState(&depth, &deepest, &selected) || buttonCount <= 0)
            return false;
        switch (msg.wParam) {
        case VK_LEFT:
            // Only from the bar's own menu; a submenu closes first.
            if (depth != 1)
                return false;
            // Adding buttonCount first keeps the remainder from going negative: with 3 buttons, 0
            // goes to (0 + 3 - 1) % 3 = 2.
            Switch((openMenu + buttonCount - 1) % buttonCount);
            return true;
        case VK_RIGHT:
            // Only where the highlighted entry opens no submenu.
            if (selected >= 0 && ::GetSubMenu(deepest, selected) &&
                !(::GetMenuState(deepest, static_cast<UINT>(selected), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
                return false;
            Switch((openMenu + 1) % buttonCount);
            return true;
        case VK_ESCAPE:
            if (depth != 1)
                return false;
            Switch(-1);
            return true;
        default: return false;
        }
    }
    default: return false;
    }
}

LRESULT CMenuBarXP::FilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    CMenuBarXP* bar = s_tracking;
    if (code == MSGF_MENU && msg && bar && bar->Filter(*msg))
        return 1;
    return CallNextHookEx(bar ? bar->m_hook : nullptr, code, wParam, lParam);
}

void CMenuBarXP::DropDown(int index)
{
    if (s_tracking || sarvo::InMenuLoop() || !m_hWnd)
        return;
    bool alive = true;
    m_alive = &alive;
    s_tracking = this;
    ::GetCursorPos(&m_lastPointer);
    m_hook = SetWindowsHookEx(WH_MSGFILTER, FilterHook, nullptr, 0);
    while (index >= 0 && index < buttonCount) {
        HMENU submenu = barMenu.GetSubMenu(index);
        if (!submenu)
            break;
        openMenu = index;
        // An end of the menu other than through Switch, such as a chosen entry, leaves -1 and ends
        // the loop.
        m_next = -1;
        PressButton(kFirstButton + index, TRUE);
        SetHotItem(index);
        RECT button = ButtonOnScreen(index);
        // Clipped to the desktop, so that a bar half off screen still drops its menu on it.
        const RECT desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        button.left = std::clamp(button.left, desktop.left, desktop.right);
        button.right = std::clamp(button.right, desktop.left, desktop.right);
        button.top = std::clamp(button.top, desktop.top, desktop.bottom);
        button.bottom = std::clamp(button.bottom, desktop.top, desktop.bottom);
        TPMPARAMS params;
        // With TPM_VERTICAL the menu keeps clear of this rectangle, so it goes above the button
        // when there is no room below.
        params.rcExclude = button;
        ::TrackPopupMenuEx(submenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_RIGHTBUTTON, button.left,
                           button.bottom, m_hWnd, &params);
        // alive is a local that the destructor clears through m_alive, so it can be read when the
        // bar itself is gone; no member may be touched then.
        if (!alive)
            return;
        PressButton(kFirstButton + index, FALSE);
        index = m_next;
    }
    openMenu = -1;
    SetHotItem(-1);  // the pointer's next move over the bar makes a button hot again
    UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
    s_tracking = nullptr;
    m_alive = nullptr;
}

LRESULT CMenuBarXP::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int hit = HitTest(&p);
        if (hit >= 0 && hit < buttonCount) {
            // Returns after the menus are closed, and the bar may be gone by then, so nothing of
            // it is used afterwards.
            DropDown(hit);
            return 0;
        }
        break;
    }
    case WM_MEASUREITEM:
        if (ZyMenuPainter::Measure(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)))
            return TRUE;
        break;
    case WM_DRAWITEM:
        if (ZyMenuPainter::Draw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_MENUCHAR:
        if (LRESULT answer = ZyMenuPainter::MenuChar(wParam, lParam))
            return answer;
        break;
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
        // The window the bar sits in updates its entries and follows the highlight.
        return ::SendMessage(::GetParent(m_hWnd), msg, wParam, lParam);
    case WM_COMMAND:
        // A chosen entry: the window's menu handler runs it.
        if (lParam == 0)
            return ::SendMessage(::GetParent(m_hWnd), msg, wParam, lParam);
        break;
    case WM_MOUSEMOVE:
        hover = true;
        break;
    case WM_MOUSELEAVE:
        hover = false;
        break;
    default: break;
    }
    return CToolBarCtrl::WindowProc(msg, wParam, lParam);
}
