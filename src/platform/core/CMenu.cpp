/*
 * Holds one menu handle and passes menu calls on to the native functions of the same name.
 * Creating a menu or a successful Attach first destroys the one held so far, so handles do not
 * pile up in a reused wrapper. The item calls use m_hMenu as it stands and return the native
 * answer, so a menu has to be created or attached before them.
 */
#include "platform/core/CMenu.h"

#include <vector>

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::CreatePopupMenu()
{
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr;
}

BOOL CMenu::CreateMenu()
{
    DestroyMenu();
    m_hMenu = ::CreateMenu();
    return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu()
{
    // Detach clears m_hMenu before the native call, so a second DestroyMenu, or the destructor
    // after it, has nothing left to destroy.
    HMENU menu = Detach();
    return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::Attach(HMENU menu)
{
    // Testing the new handle before DestroyMenu means that a bad one leaves the current menu in
    // place.
    if (!::IsMenu(menu))
        return FALSE;
    DestroyMenu();
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    return ::AppendMenu(m_hMenu, flags, idNewItem, newItem);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    return ::InsertMenu(m_hMenu, position, flags, idNewItem, newItem);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    return ::ModifyMenu(m_hMenu, position, flags, idNewItem, newItem);
}

// RemoveMenu takes the item out but leaves its submenu alive for reuse, while DeleteMenu destroys
// the submenu as well.
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
UINT CMenu::EnableMenuItem(UINT idEnableItem, UINT enable) { return ::EnableMenuItem(m_hMenu, idEnableItem, enable); }
UINT CMenu::CheckMenuItem(UINT idCheckItem, UINT check) { return ::CheckMenuItem(m_hMenu, idCheckItem, check); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
UINT CMenu::GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
// The returned submenu still belongs to this menu. Attaching it to another CMenu would make two
// owners for one handle.
HMENU CMenu::GetSubMenu(int position) const { return ::GetSubMenu(m_hMenu, position); }

int CMenu::GetMenuString(UINT id, CString& text, UINT flags) const
{
    // The first call only measures. For "Open" it gives 4, so the buffer gets 5 bytes with the
    // terminator and the second call copies 4.
    int length = ::GetMenuString(m_hMenu, id, nullptr, 0, flags);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    int copied = ::GetMenuString(m_hMenu, id, buffer.data(), length + 1, flags);
    text = buffer.data();
    return copied;
}

BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition) const
{
    return ::GetMenuItemInfo(m_hMenu, item, byPosition, info);
}

BOOL CMenu::SetMenuItemInfo(UINT item, LPCMENUITEMINFO info, BOOL byPosition)
{
    return ::SetMenuItemInfo(m_hMenu, item, byPosition, info);
}

BOOL CMenu::GetMenuInfo(LPMENUINFO info) const { return ::GetMenuInfo(m_hMenu, info); }
BOOL CMenu::SetMenuInfo(LPCMENUINFO info) { return ::SetMenuInfo(m_hMenu, info); }
