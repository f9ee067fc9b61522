/*
 * Keeps menus as records in one process-wide table and implements the classic menu calls on top of
 * it. A handle is looked up in that table on each use, so a destroyed menu's handle finds nothing
 * and the call fails. Most calls that name an item first turn a position or command id into a
 * record and an index, then read or change the item there. Submenus are linked by handle, not by
 * pointer, so an item may outlive the menu it opens. Calls that attach a submenu first check that
 * no menu would come to hold itself.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/core/MenuTable.h"

namespace sarvo::core {

namespace {

constexpr uintptr_t kFirstMenu = 0x30000;
constexpr UINT kNone = static_cast<UINT>(-1);
// Used as masks on the caller's flags word. Bits in neither mask, such as MF_BYPOSITION, MF_POPUP
// and MF_BITMAP, are not stored in an item; a submenu is known by its handle instead.
constexpr UINT kTypeFlags = MF_SEPARATOR | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

struct Table {
    std::unordered_map<uintptr_t, std::unique_ptr<MenuRecord>> menus;
    // Only ever counts up, so the number of a destroyed menu is not handed out again and a stale
    // handle can't come to mean a newer menu.
    uintptr_t next = kFirstMenu;
};

// Built on first use, so menus can also be created while other static objects are still being
// constructed.
Table& table()
{
    static Table* t = new Table;  // menus destroyed by static objects at exit still find it
    return *t;
}

// An item found by position or by command id (searched depth first through the submenus).
struct ItemRef {
    // Null means nothing was found, and callers must test it before calling item(). The reference
    // holds an index, so it is good only until the item list changes or the menu is destroyed.
    MenuRecord* menu = nullptr;
    size_t index = 0;
    MenuItem* item() const { return &menu->items[index]; }
};

// The first match in item order wins. A submenu's contents are searched before the submenu item
// itself, so a command inside it is preferred over the item that opens it. The result's menu may
// be a nested one, not the menu the search began with.
ItemRef FindById(MenuRecord* menu, UINT id, int depth)
{
    if (depth > 64)  // a cycle made by hand would otherwise never end
        return {};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& it = menu->items[i];
        // Separators are passed over because they keep id 0 when made from flags, and a search for
        // command 0 would otherwise stop at one.
        if (!it.subMenu && !(it.type & MF_SEPARATOR) && it.id == id)
            return {menu, i};
        if (MenuRecord* sub = FindMenu(it.subMenu)) {
            if (ItemRef found = FindById(sub, id, depth + 1); found.menu)
                return found;
            if (it.id == id)  // a submenu item answers to its handle's value too
                return {menu, i};
        }
    }
    return {};
}

// Position looks only at the items of the given menu, while an id also reaches into its submenus.
// A dead handle, a position past the end and an unknown id all give an empty reference.
ItemRef Locate(HMENU handle, UINT position, bool byPosition)
{
    MenuRecord* menu = FindMenu(handle);
    if (!menu)
        return {};
    if (byPosition)
        return position < menu->items.size() ? ItemRef{menu, position} : ItemRef{};
    return FindById(menu, position, 0);
}

// True when sub is menu or holds menu somewhere below it.
bool Contains(HMENU sub, HMENU menu, int depth)
{
    if (sub == menu)
        return true;
    MenuRecord* rec = FindMenu(sub);
    // Past 64 levels the answer is true, which makes callers refuse the link. A dead handle at a
    // lesser depth holds nothing and gives false.
    if (!rec || depth > 64)
        return depth > 64;
    for (const MenuItem& it : rec->items)
        if (it.subMenu && Contains(it.subMenu, menu, depth + 1))
            return true;
    return false;
}

// Fills an item from the classic flag form; false for a submenu that is not
// a live menu or would make a cycle.
bool ItemFromFlags(HMENU owner, UINT flags, UINT_PTR idNewItem, LPCSTR newItem, MenuItem* out)
{
    MenuItem item;
    item.type = flags & kTypeFlags;
    item.state = flags & kStateFlags;
    if (flags & MF_POPUP) {
        HMENU sub = reinterpret_cast<HMENU>(idNewItem);
        if (!FindMenu(sub) || Contains(sub, owner, 0))
            return false;
        item.subMenu = sub;
        item.id = static_cast<UINT>(idNewItem);
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = static_cast<UINT>(idNewItem);
    }
    // For an owner-drawn item newItem is an opaque value kept as it stands and never read as a
    // string. For a bitmap item it isn't text either, so nothing is copied.
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(newItem);
    else if (!(flags & (MF_SEPARATOR | MF_BITMAP)) && newItem)
        item.text = newItem;
    *out = std::move(item);
    return true;
}

HMENU NewMenu(bool popup)
{
    Table& t = table();
    uintptr_t h = t.next++;
    auto rec = std::make_unique<MenuRecord>();
    rec->popup = popup;
    rec->self = HandleFromIndex<HMENU>(h);
    t.menus.emplace(h, std::move(rec));
    return HandleFromIndex<HMENU>(h);
}

// Destroys the menu and everything below it. The item that led to this menu is not touched, so its
// handle stays behind and readers must check it with FindMenu.
void DestroyTree(HMENU handle, int depth)
{
    Table& t = table();
    auto it = t.menus.find(IndexFromHandle(handle));
    if (it == t.menus.end() || depth > 64)
        return;
    // The record leaves the table before its submenus are visited. A path leading back here then
    // finds no entry and stops, and the recursion can erase other entries while this item list is
    // still being walked.
    std::unique_ptr<MenuRecord> rec = std::move(it->second);
    t.menus.erase(it);
    for (const MenuItem& item : rec->items)
        if (item.subMenu)
            DestroyTree(item.subMenu, depth + 1);
}

BOOL RemoveItem(HMENU menu, UINT position, UINT flags, bool destroySub)
{
    ItemRef ref = Locate(menu, position, flags & MF_BYPOSITION);
    if (!ref.menu)
        return FALSE;
    // Read before the erase, since afterwards the index names the following item or none.
    HMENU sub = ref.item()->subMenu;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    if (destroySub && sub)
        DestroyTree(sub, 0);
    return TRUE;
}

// Returns the length copied, without the terminator, or the full length when there is no room to
// write. For "Open", a size of 3 writes "Op" and returns 2; a null buffer returns 4.
size_t CopyText(const std::string& text, LPSTR buffer, size_t size)
{
    if (!buffer || size == 0)
        return text.size();
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

}  // namespace

MenuRecord* FindMenu(HMENU menu)
{
    Table& t = table();
    auto it = t.menus.find(IndexFromHandle(menu));
    return it == t.menus.end() ? nullptr : it->second.get();
}

}  // namespace sarvo::core

using sarvo::core::FindMenu;
using sarvo::core::MenuItem;
using sarvo::core::MenuRecord;

HMENU CreatePopupMenu() { return sarvo::core::NewMenu(true); }
HMENU CreateMenu() { return sarvo::core::NewMenu(false); }

BOOL DestroyMenu(HMENU menu)
{
    if (!FindMenu(menu))
        return FALSE;
    sarvo::core::DestroyTree(menu, 0);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr; }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    // The largest UINT lies past any item count, so InsertMenu clamps it to the end. MF_BYPOSITION
    // is forced on, or the value would be searched for as a command id.
    return InsertMenu(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idNewItem, newItem);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    MenuRecord* rec = FindMenu(menu);
    MenuItem item;
    if (!rec || !sarvo::core::ItemFromFlags(menu, flags, idNewItem, newItem, &item))
        return FALSE;
    if (flags & MF_BYPOSITION) {
        size_t at = std::min<size_t>(position, rec->items.size());  // -1 and beyond the end append
        rec->items.insert(rec->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return TRUE;
    }
    // An unknown id fails here; only the position form falls back to appending.
    sarvo::core::ItemRef ref = sarvo::core::FindById(rec, position, 0);
    if (!ref.menu)
        return FALSE;
    // The first check was made against the menu passed in, but the id may have been found deeper.
    // If A holds B and B holds command 5, inserting B before 5 through A passes the first check,
    // as B doesn't hold A. Here B is compared with itself and refused.
    if (item.subMenu && sarvo::core::Contains(item.subMenu, ref.menu->self, 0))
        return FALSE;
    ref.menu->items.insert(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index), std::move(item));
    return TRUE;
}

// Replaces the whole item, so state, data and text not given again are lost. The new item is built
// first, and a failure leaves the old one in place.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, position, flags & MF_BYPOSITION);
    MenuItem item;
    if (!ref.menu || !sarvo::core::ItemFromFlags(ref.menu->self, flags, idNewItem, newItem, &item))
        return FALSE;
    HMENU old = ref.item()->subMenu;
    *ref.item() = std::move(item);
    // Passing the same submenu handle again keeps that menu alive, so a popup's text can be
    // changed without losing its contents.
    if (old && old != ref.item()->subMenu)  // the replaced submenu goes with its item
        sarvo::core::DestroyTree(old, 0);
    return TRUE;
}

// Detaches a submenu but leaves it live, so the caller can attach it elsewhere or must destroy it.
// DeleteMenu destroys it along with the item.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return sarvo::core::RemoveItem(menu, position, flags, false);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return sarvo::core::RemoveItem(menu, position, flags, true);
}

DWORD EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, idEnableItem, enable & MF_BYPOSITION);
    if (!ref.menu)
        return static_cast<DWORD>(-1);
    MenuItem* item = ref.item();
    DWORD previous = item->state & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is zero, so passing it clears both bits. Other state bits, such as the check
    // mark, are kept.
    item->state = (item->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

// Returns the earlier check bit, or -1 when there is no such item. MF_UNCHECKED is zero, so
// passing it clears the mark.
DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, idCheckItem, check & MF_BYPOSITION);
    if (!ref.menu)
        return static_cast<DWORD>(-1);
    MenuItem* item = ref.item();
    DWORD previous = item->state & MF_CHECKED;
    item->state = (item->state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

int GetMenuItemCount(HMENU menu)
{
    MenuRecord* rec = FindMenu(menu);
    return rec ? static_cast<int>(rec->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, static_cast<UINT>(position), true);
    // A submenu item gives -1 here even though it stores an id.
    if (!ref.menu || position < 0 || ref.item()->subMenu)
        return sarvo::core::kNone;
    return ref.item()->id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, static_cast<UINT>(position), true);
    // The stored handle may belong to a menu destroyed on its own, so it is returned only while
    // that menu is live.
    if (!ref.menu || position < 0 || !FindMenu(ref.item()->subMenu))
        return nullptr;
    return ref.item()->subMenu;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, id, flags & MF_BYPOSITION);
    if (!ref.menu)
        return sarvo::core::kNone;
    const MenuItem* item = ref.item();
    UINT state = item->type | item->state;
    // For a live submenu the second byte carries its item count, capped at 255, and only the low
    // byte of the flags is kept so they don't mix with it. A checked item opening three entries
    // gives 0x300 | 0x8 | 0x10 = 0x318.
    if (MenuRecord* sub = FindMenu(item->subMenu))
        return ((static_cast<UINT>(std::min<size_t>(sub->items.size(), 0xFF)) << 8) | (state & 0xFF)) | MF_POPUP;
    return state;
}

int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, id, flags & MF_BYPOSITION);
    if (!ref.menu)
        return 0;
    // A zero or negative size becomes 0, which makes CopyText report the full length and write
    // nothing.
    return static_cast<int>(sarvo::core::CopyText(ref.item()->text, buffer, size > 0 ? static_cast<size_t>(size) : 0));
}

BOOL GetMenuItemInfo(HMENU menu, UINT position, BOOL byPosition, LPMENUITEMINFO info)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, position, byPosition);
    if (!ref.menu || !info)
        return FALSE;
    const MenuItem* item = ref.item();
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE))
        info->fType = item->type;
    if (info->fMask & MIIM_STATE)
        info->fState = item->state;
    if (info->fMask & MIIM_ID)
        info->wID = item->id;
    // A submenu destroyed separately is reported as null, not as a dead handle.
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = FindMenu(item->subMenu) ? item->subMenu : nullptr;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = item->data;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        // Without a buffer the length is asked for; with one, cch is its size and then the length copied.
        if (!info->dwTypeData || info->cch == 0)
            info->cch = static_cast<UINT>(item->text.size());
        else
            info->cch = static_cast<UINT>(sarvo::core::CopyText(item->text, info->dwTypeData, info->cch));
    }
    return TRUE;
}

namespace sarvo::core {
namespace {

// Applies the fields info names to item; false (item untouched) for a submenu
// that is not a live menu or would hold owner.
bool ApplyInfo(MenuItem* item, HMENU owner, LPCMENUITEMINFO info)
{
    // The submenu is tested before any field is written, which is what keeps the item whole on
    // failure. A null handle skips the test and detaches the current submenu.
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu &&
        (!FindMenu(info->hSubMenu) || Contains(info->hSubMenu, owner, 0)))
        return false;
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE))
        item->type = info->fType & (kTypeFlags | MFT_RADIOCHECK);
    if (info->fMask & MIIM_STATE)
        item->state = info->fState & kStateFlags;
    if (info->fMask & MIIM_ID)
        item->id = info->wID;
    // Only the link changes; a submenu replaced here stays live, unlike in ModifyMenu.
    if (info->fMask & MIIM_SUBMENU)
        item->subMenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA)
        item->data = info->dwItemData;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE))
        item->text = info->dwTypeData ? info->dwTypeData : "";
    return true;
}

}  // namespace
}  // namespace sarvo::core

BOOL SetMenuItemInfo(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFO info)
{
    sarvo::core::ItemRef ref = sarvo::core::Locate(menu, position, byPosition);
    if (!ref.menu || !info)
        return FALSE;
    // The owner passed is the menu the item was found in, which may lie below the one named by the
    // caller, so the cycle test covers the right menu.
    return sarvo::core::ApplyInfo(ref.item(), ref.menu->self, info);
}

BOOL InsertMenuItem(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFO info)
{
    MenuRecord* rec = FindMenu(menu);
    if (!rec || !info)
        return FALSE;
    // Starts from the defaults, so a field not named in fMask stays as plain text type, no state,
    // id 0, no submenu and empty text.
    MenuItem item;
    if (!sarvo::core::ApplyInfo(&item, menu, info))
        return FALSE;
    if (byPosition) {
        size_t at = std::min<size_t>(position, rec->items.size());
        rec->items.insert(rec->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return TRUE;
    }
    sarvo::core::ItemRef ref = sarvo::core::FindById(rec, position, 0);
    // Tests again for a cycle, as ApplyInfo only checked against the menu passed in and the id may
    // sit in a nested one.
    if (!ref.menu || (item.subMenu && sarvo::core::Contains(item.subMenu, ref.menu->self, 0)))
        return FALSE;
    ref.menu->items.insert(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index), std::move(item));
    return TRUE;
}

BOOL GetMenuInfo(HMENU menu, LPMENUINFO info)
{
    MenuRecord* rec = FindMenu(menu);
    if (!rec || !info)
        return FALSE;
    if (info->fMask & MIM_BACKGROUND)
        info->hbrBack = rec->background;
    if (info->fMask & MIM_MAXHEIGHT)
        info->cyMax = rec->maxHeight;
    if (info->fMask & MIM_STYLE)
        info->dwStyle = rec->style;
    if (info->fMask & MIM_MENUDATA)
        info->dwMenuData = rec->menuData;
    return TRUE;
}

// Changes only the fields named in fMask and leaves the rest of the record alone.
BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info)
{
    MenuRecord* rec = FindMenu(menu);
    if (!rec || !info)
        return FALSE;
    if (info->fMask & MIM_BACKGROUND)
        rec->background = info->hbrBack;
    if (info->fMask & MIM_MAXHEIGHT)
        rec->maxHeight = info->cyMax;
    if (info->fMask & MIM_STYLE)
        rec->style = info->dwStyle;
    if (info->fMask & MIM_MENUDATA)
        rec->menuData = info->dwMenuData;
    // The same info goes down with the flag still set, so the settings reach every level. There is
    // no depth limit here, so this relies on the cycle checks made when submenus are attached. A
    // dead submenu just returns FALSE, which is ignored.
    if (info->fMask & MIM_APPLYTOSUBMENUS)
        for (const MenuItem& item : rec->items)
            if (item.subMenu && item.subMenu != menu)
                SetMenuInfo(item.subMenu, info);
    return TRUE;
}
