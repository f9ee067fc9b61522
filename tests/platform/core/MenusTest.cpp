/*
 * Checks the menu layer through both the CMenu wrapper and the free HMENU functions, which must
 * agree because they work on the same handles. Most tests build a fresh FileMenu, change it, then
 * read it back by position or by command. A position counts within one menu only, while a command
 * id is also looked for in submenus. Ownership runs through the tests too: a popup hung on a menu
 * is freed with it, unless its item was first taken out with RemoveMenu.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/CMenu.h"
#include "platform/core/WinApi.h"

namespace {

// All bits set, the answer of the id, state, enable and check calls when nothing matches. The same
// bits given as an insert position mean "append" instead.
constexpr UINT kNoItem = static_cast<UINT>(-1);

// The buffer starts zeroed, so a call that copies nothing yields an empty string rather than stray
// bytes. Texts longer than 63 bytes would not come back whole.
std::string TextAt(HMENU menu, UINT position)
{
    char buffer[64] = {};
    GetMenuString(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
}

// A menu "Open", separator, "Recent" (a submenu holding "One" id 11 and "Two" id 12), "Exit" id 3.
struct FileMenu {
    CMenu menu;
    // Owned by this struct only until it is appended to the menu; from then on it is a borrowed
    // handle, kept for comparisons and for asking IsMenu whether the submenu still lives.
    HMENU recent = nullptr;
    FileMenu()
    {
        menu.CreatePopupMenu();
        recent = CreatePopupMenu();
        AppendMenu(recent, MF_STRING, 11, "One");
        AppendMenu(recent, MF_STRING | MF_GRAYED, 12, "Two");
        menu.AppendMenu(MF_STRING, 1, "Open");
        menu.AppendMenu(MF_SEPARATOR);
        // With MF_POPUP the id argument carries the submenu handle, hence the cast, and the item
        // has no command id of its own.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Recent");
        menu.AppendMenu(MF_STRING | MF_CHECKED, 3, "Exit");
    }
};

}  // namespace

TEST(Menus, ItemsByPositionAndByCommandThroughSubmenus)
{
    FileMenu f;
    // Only the top level counts: "Open", the separator, "Recent" and "Exit" make 4; the two items
    // inside "Recent" are not added.
    EXPECT_EQ(f.menu.GetMenuItemCount(), 4);
    EXPECT_EQ(f.menu.GetMenuItemID(0), 1u);
    EXPECT_EQ(f.menu.GetMenuItemID(2), kNoItem);  // a submenu has no command
    EXPECT_EQ(f.menu.GetMenuItemID(9), kNoItem);
    EXPECT_EQ(f.menu.GetSubMenu(2), f.recent);
    EXPECT_EQ(f.menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(TextAt(f.menu, 2), "Recent");

    // The flags decide how id is read: 1 is "Open" as a command but the separator as a position.
    // For a submenu the item count sits above the low byte, so two items add 0x200 to MF_POPUP.
    struct Case {
        UINT id;
        UINT flags;
        UINT state;
    } cases[] = {
        {1, MF_BYCOMMAND, MF_STRING},
        {12, MF_BYCOMMAND, MF_GRAYED},  // found in the submenu
        {3, MF_BYCOMMAND, MF_CHECKED},
        {1, MF_BYPOSITION, MF_SEPARATOR},
        {2, MF_BYPOSITION, MF_POPUP | (2u << 8)},  // a submenu reports its item count
        {99, MF_BYCOMMAND, kNoItem},
        {4, MF_BYPOSITION, kNoItem},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.menu.GetMenuState(c.id, c.flags), c.state) << c.id << " " << c.flags;
}

TEST(Menus, InsertAtPositionBeforeCommandAndAppendAtMinusOne)
{
    FileMenu f;
    EXPECT_TRUE(f.menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 20, "First"));
    EXPECT_TRUE(f.menu.InsertMenu(static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 21, "Last"));
    // Command 12 lives in "Recent", so the new item lands there, between "One" and "Two". The top
    // level keeps its six items, which leaves "Last" at position 5.
    EXPECT_TRUE(f.menu.InsertMenu(12, MF_BYCOMMAND | MF_STRING, 22, "Before two"));
    // An unknown command gives no place to insert, so the call fails rather than appending.
    EXPECT_FALSE(f.menu.InsertMenu(77, MF_BYCOMMAND | MF_STRING, 23, "Nowhere"));
    EXPECT_EQ(TextAt(f.menu, 0), "First");
    EXPECT_EQ(TextAt(f.menu, 5), "Last");
    EXPECT_EQ(GetMenuItemCount(f.recent), 3);
    EXPECT_EQ(TextAt(f.recent, 1), "Before two");
}

TEST(Menus, OwnerDrawnItemsKeepTheirDataAndBreakFlags)
{
    CMenu menu;
    menu.CreatePopupMenu();
    // Only the address matters. For an owner-drawn item the text argument is an opaque pointer
    // that comes back as dwItemData, not a string to be read.
    static int record;
    LPCSTR data = reinterpret_cast<LPCSTR>(&record);
    menu.InsertMenu(static_cast<UINT>(-1), MF_OWNERDRAW | MF_BYPOSITION | MF_MENUBARBREAK, 8001, data);
    menu.AppendMenu(MF_SEPARATOR | MF_OWNERDRAW, 0, data);
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_STATE;
    ASSERT_TRUE(menu.GetMenuItemInfo(0, &info, TRUE));
    // Exact equality also shows that MF_BYPOSITION, which only says how to find the place, does
    // not leak into the stored type.
    EXPECT_EQ(info.fType, MFT_OWNERDRAW | MFT_MENUBARBREAK);
    EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(&record));
    EXPECT_EQ(info.wID, 8001u);
    ASSERT_TRUE(menu.GetMenuItemInfo(1, &info, TRUE));
    EXPECT_EQ(info.fType, MFT_OWNERDRAW | MFT_SEPARATOR);
    EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(&record));
}

TEST(Menus, EnableAndCheckAnswerThePreviousState)
{
    FileMenu f;
    // Each call returns the state it replaces, so an expectation names what the line before left
    // behind: enabled, then grayed. "Two" was built grayed and "Exit" checked.
    EXPECT_EQ(f.menu.EnableMenuItem(1, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(f.menu.EnableMenuItem(1, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(f.menu.EnableMenuItem(12, MF_ENABLED), MF_GRAYED);  // in the submenu
    EXPECT_EQ(f.menu.CheckMenuItem(3, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(f.menu.CheckMenuItem(0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(f.menu.GetMenuState(1, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(f.menu.GetMenuState(12, MF_BYCOMMAND), MF_ENABLED);
    // A missing item must not answer 0, because MF_ENABLED and MF_UNCHECKED are both 0 and failure
    // would look like a valid old state.
    EXPECT_EQ(f.menu.EnableMenuItem(99, MF_GRAYED), kNoItem);
    EXPECT_EQ(f.menu.CheckMenuItem(9, MF_BYPOSITION | MF_CHECKED), kNoItem);
}

TEST(Menus, RemoveKeepsTheSubmenuDeleteAndDestroyFreeIt)
{
    FileMenu f;
    // RemoveMenu only unhooks the item, so the submenu survives and must be hung on a menu again
    // or destroyed.
    EXPECT_TRUE(f.menu.RemoveMenu(2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(f.recent));
    EXPECT_EQ(f.menu.GetMenuItemCount(), 3);
    // Three items are left at positions 0 to 2, so 3 is out of range until the append below fills
    // it.
    EXPECT_FALSE(f.menu.RemoveMenu(3, MF_BYPOSITION));
    f.menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(f.recent), "Recent");
    EXPECT_TRUE(f.menu.DeleteMenu(3, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(f.recent));
    EXPECT_EQ(GetMenuItemCount(f.recent), -1);

    FileMenu g;
    // Detach makes the wrapper give up the handle, so the destructor of g does not destroy it a
    // second time.
    HMENU top = g.menu.Detach();
    EXPECT_TRUE(DestroyMenu(top));
    EXPECT_FALSE(IsMenu(top));
    EXPECT_FALSE(IsMenu(g.recent));
    EXPECT_FALSE(DestroyMenu(top));  // a destroyed handle finds nothing again
    EXPECT_FALSE(AppendMenu(top, MF_STRING, 1, "x"));
}

TEST(Menus, ModifyReplacesTheItemAndFreesAReplacedSubmenu)
{
    FileMenu f;
    EXPECT_TRUE(f.menu.ModifyMenu(1, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 5, "Open again"));
    EXPECT_EQ(f.menu.GetMenuItemID(0), 5u);
    EXPECT_EQ(TextAt(f.menu, 0), "Open again");
    EXPECT_EQ(f.menu.GetMenuState(0, MF_BYPOSITION), MF_GRAYED);
    // Turning "Recent" into a plain string drops its popup, and the submenu is destroyed with the
    // replaced item.
    EXPECT_TRUE(f.menu.ModifyMenu(2, MF_BYPOSITION | MF_STRING, 6, "Plain"));
    EXPECT_FALSE(IsMenu(f.recent));
    EXPECT_FALSE(f.menu.ModifyMenu(8, MF_BYPOSITION | MF_STRING, 6, "None"));
}

TEST(Menus, ASubmenuThatWouldHoldItsOwnerIsRefused)
{
    FileMenu f;
    HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(f.recent, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Inner"));
    // By now the chain is menu, "Recent", inner. Closing it would leave a search through submenus
    // without an end, so the check has to look deeper than direct children.
    EXPECT_FALSE(AppendMenu(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(HMENU(f.menu)), "Loop"));
    EXPECT_FALSE(AppendMenu(f.menu, MF_POPUP, reinterpret_cast<UINT_PTR>(HMENU(f.menu)), "Self"));
    // outer holds "Recent"; put into "Recent" (by a command found there) it would hold itself.
    HMENU outer = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(f.recent), "Recent too"));
    EXPECT_FALSE(InsertMenu(f.menu, 11, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(outer), "Back"));
    // "One", "Two" and "Inner": the refused insert left nothing behind.
    EXPECT_EQ(GetMenuItemCount(f.recent), 3);
    EXPECT_FALSE(AppendMenu(f.menu, MF_POPUP, 0x7777, "Not a menu"));
    MENUITEMINFO info;
    info.fMask = MIIM_SUBMENU;
    info.hSubMenu = f.menu;
    EXPECT_FALSE(SetMenuItemInfo(inner, 0, TRUE, &info));
    EXPECT_EQ(GetMenuItemCount(inner), 0);
    EXPECT_EQ(f.menu.GetMenuItemCount(), 4);
}

TEST(Menus, ItemInfoReadsAndWritesTheNamedFields)
{
    FileMenu f;
    MENUITEMINFO info;
    info.fMask = MIIM_STRING;
    ASSERT_TRUE(f.menu.GetMenuItemInfo(0, &info, TRUE));
    EXPECT_EQ(info.cch, 4u);  // without a buffer: the length
    // Room for two characters and the terminator. On input cch is the buffer size, on return the
    // number of characters copied, so "Open" gives "Op" and 2.
    char small[3];
    info.dwTypeData = small;
    info.cch = sizeof small;
    ASSERT_TRUE(f.menu.GetMenuItemInfo(1, &info, FALSE));
    EXPECT_STREQ(small, "Op");
    EXPECT_EQ(info.cch, 2u);

    MENUITEMINFO set;
    set.fMask = MIIM_STATE | MIIM_STRING | MIIM_DATA;
    set.fState = MFS_CHECKED;
    set.dwTypeData = const_cast<LPSTR>("Renamed");
    set.dwItemData = 42;
    ASSERT_TRUE(f.menu.SetMenuItemInfo(11, &set));
    EXPECT_EQ(TextAt(f.recent, 0), "Renamed");
    EXPECT_EQ(f.menu.GetMenuState(11, MF_BYCOMMAND), MF_CHECKED);
    MENUITEMINFO back;
    back.fMask = MIIM_DATA | MIIM_SUBMENU;
    ASSERT_TRUE(f.menu.GetMenuItemInfo(2, &back, TRUE));
    EXPECT_EQ(back.hSubMenu, f.recent);
    // The struct is reused and still holds the handle of "Recent"; "One" has no submenu, so the
    // call must overwrite it with null.
    ASSERT_TRUE(f.menu.GetMenuItemInfo(11, &back));
    EXPECT_EQ(back.dwItemData, 42u);
    EXPECT_EQ(back.hSubMenu, nullptr);

    MENUITEMINFO add;
    add.fMask = MIIM_ID | MIIM_STRING;
    add.wID = 30;
    add.dwTypeData = const_cast<LPSTR>("Added");
    // FALSE makes 3 a command id. "Exit" also happens to sit at position 3, so that is where the
    // new item lands.
    ASSERT_TRUE(InsertMenuItem(f.menu, 3, FALSE, &add));  // before "Exit"
    EXPECT_EQ(TextAt(f.menu, 3), "Added");
    EXPECT_FALSE(f.menu.GetMenuItemInfo(0, nullptr, TRUE));
}

TEST(Menus, BackgroundBrushIsStoredAndReachesSubmenusWhenAsked)
{
    FileMenu f;
    // Never drawn with, only stored and compared, so a made-up non-null value will do.
    HBRUSH brush = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(0x12345));
    MENUINFO info;
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = brush;
    ASSERT_TRUE(f.menu.SetMenuInfo(&info));
    MENUINFO read;
    read.fMask = MIM_BACKGROUND;
    // Without MIM_APPLYTOSUBMENUS only the menu itself changes, so "Recent" still has no brush.
    ASSERT_TRUE(GetMenuInfo(f.recent, &read));
    EXPECT_EQ(read.hbrBack, nullptr);
    ASSERT_TRUE(f.menu.GetMenuInfo(&read));
    EXPECT_EQ(read.hbrBack, brush);
    info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
    ASSERT_TRUE(f.menu.SetMenuInfo(&info));
    ASSERT_TRUE(GetMenuInfo(f.recent, &read));
    EXPECT_EQ(read.hbrBack, brush);
    EXPECT_FALSE(GetMenuInfo(nullptr, &read));
}

TEST(Menus, TheWrapperDestroysWhatItOwnsAndNotWhatItDetached)
{
    // Copies of the handles that outlive the wrappers, so both menus can be checked after the
    // destructors ran.
    HMENU owned;
    HMENU kept;
    {
        CMenu a;
        a.CreatePopupMenu();
        owned = a;
        CMenu b;
        b.CreatePopupMenu();
        kept = b.Detach();
        EXPECT_FALSE(b.Attach(HandleFromIndex<HMENU>(3)));  // not a menu
    }
    EXPECT_FALSE(IsMenu(owned));
    EXPECT_TRUE(IsMenu(kept));
    CString text;
    CMenu c;
    // Attaching hands ownership to c, so the menu that was detached is freed at the end of the
    // test.
    ASSERT_TRUE(c.Attach(kept));
    c.AppendMenu(MF_STRING, 1, "Kept");
    EXPECT_EQ(c.GetMenuString(0, text, MF_BYPOSITION), 4);
    EXPECT_STREQ(text, "Kept");
}
