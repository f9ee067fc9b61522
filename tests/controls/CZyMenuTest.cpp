/*
 * Checks menu items, menus and the menu bar by building them from attribute maps, then reading
 * back fields, native menu entries and drawn pixels. The thread through the tests is the
 * CMenuXPItem record: an item or submenu fills one from its attributes, creation leaves its
 * address in the native entry's item data, and Measure and Draw read it from there. BuiltMenu
 * supplies a finished menu for the creation and drawing tests. Measuring and drawing also take
 * records made by hand, so no menu has to be opened on screen.
 */
#include "controls/CZyMenu.h"

#include <gtest/gtest.h>

#include "controls/CZyMenuBar.h"
#include "controls/CZyMenuItem.h"
#include "controls/PrepareWidget.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CSurface.h"
#include "platform/sys/SystemMetrics.h"

namespace {

TEST(CZyMenuItemTest, ItemWithoutIdIsNumbered)
{
    CZyMenu menu;
    // The counter is static and shared with other tests, so its value is read first instead of
    // assumed. A missing and an empty id both use up a number, a real id does not: starting from
    // 7, a is "$menuitem$7" and c is "$menuitem$8".
    unsigned int first = CZyMenuItem::nextUnnamedItem;
    auto* a = BuildChild<CZyMenuItem>(menu, {});
    auto* b = BuildChild<CZyMenuItem>(menu, {{"id", "open"}});
    auto* c = BuildChild<CZyMenuItem>(menu, {{"id", ""}});
    EXPECT_EQ(a->name, "$menuitem$" + std::to_string(first));
    EXPECT_EQ(b->name, "open");
    EXPECT_EQ(c->name, "$menuitem$" + std::to_string(first + 1));
}

TEST(CZyMenuItemTest, EntryRecordFromAttributes)
{
    struct Case {
        Attributes attributes;
        const char* type;
        bool separator;
        bool button;
        int codePage;
    };
    // Type is compared case-sensitively: "Separator" is kept as the type but sets neither flag,
    // while an empty type becomes "text". A code page of "0" or "x" falls back to 1252.
    const Case cases[] = {
        {{}, "text", false, false, 1252},
        {{{"type", "separator"}}, "separator", true, false, 1252},
        {{{"type", "button"}, {"codepage", "936"}}, "button", false, true, 936},
        {{{"type", "Separator"}, {"codepage", "0"}}, "Separator", false, false, 1252},
        {{{"type", ""}, {"codepage", "x"}}, "text", false, false, 1252},
    };
    for (const Case& c : cases) {
        auto item = Prepare<CZyMenuItem>(c.attributes);
        EXPECT_EQ(item->type, c.type);
        EXPECT_EQ(item->entry.separator, c.separator);
        EXPECT_EQ(item->entry.button, c.button);
        EXPECT_EQ(item->entry.codePage, c.codePage);
        // Measure and Draw refuse a record without this value, so an item that lacked it would be
        // neither sized nor painted.
        EXPECT_EQ(item->entry.magic, CMenuXPItem::kMagic);
        EXPECT_EQ(item->entry.iconSize, 16);
    }
}

TEST(CZyMenuItemTest, ALabelThatIsNotUtf8IsConvertedFromItsCodePageWhenUnicode)
{
    struct Case {
        const char* label;
        bool unicode;
        int codePage;
        const char* shown;
    } cases[] = {
        {"Plain", true, 1252, "Plain"},
        {"Caf\xC3\xA9", true, 1252, "Caf\xC3\xA9"},   // valid UTF-8 stays
        {"Caf\xE9", true, 1252, "Caf\xC3\xA9"},        // Windows-1252
        {"\xEF\xF0", true, 1251, "\xD0\xBF\xD1\x80"},  // Cyrillic
        {"\xC0\xAF", true, 1252, "\xC3\x80\xC2\xAF"},  // an overlong form is not UTF-8
        {"\xED\xA0\x80", true, 1252, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // nor a surrogate
        {"Caf\xE9", false, 1252, "Caf\xE9"},             // without the flag: as it is
        {"Caf\xE9", true, 99999, "Caf\xE9"},             // no such code page: as it is
        {"\xC3", true, 1252, "\xC3\x83"},               // cut short
    };
    // A label is converted as a whole once its bytes fail as UTF-8. In code page 1251 the bytes EF
    // F0 are U+043F and U+0440, which UTF-8 writes as D0 BF D1 80; in 1252 the byte 80 is the euro
    // sign, written E2 82 AC.
    for (const Case& c : cases)
        EXPECT_EQ(CZyMenuItem::ShownLabel(c.label, c.unicode, c.codePage), c.shown) << c.label << " " << c.codePage;
    auto item = Prepare<CZyMenuItem>({{"label", "Caf\xE9"}, {"unicode", "true"}});
    EXPECT_EQ(item->entry.text, "Caf\xC3\xA9");
    // A later label must go through the same conversion as the first one, using the unicode flag
    // read at preparation and the code page 1252 that applies when none is given.
    item->SetLabel("\xE9t\xE9");
    EXPECT_EQ(item->entry.text, "\xC3\xA9t\xC3\xA9");
}

TEST(CZyMenuItemTest, FlagsCompareExactly)
{
    auto item = Prepare<CZyMenuItem>({{"label", "Open"}, {"unicode", "true"}, {"enable", "false"},
                                      {"visible", "false"}, {"checked", "true"}});
    EXPECT_EQ(item->entry.text, "Open");
    EXPECT_TRUE(item->entry.unicode);
    EXPECT_FALSE(item->enabled);
    EXPECT_FALSE(item->visible);
    EXPECT_TRUE(item->checked);

    // The defaults differ by flag: enable and visible stay on unless the value is exactly "false",
    // unicode and checked stay off unless it is exactly "true". So "no" still leaves the item
    // visible.
    auto other = Prepare<CZyMenuItem>({{"unicode", "True"}, {"enable", "False"}, {"visible", "no"},
                                       {"checked", "yes"}});
    EXPECT_FALSE(other->entry.unicode);
    EXPECT_TRUE(other->enabled);
    EXPECT_TRUE(other->visible);
    EXPECT_FALSE(other->checked);
}

TEST(CZyMenuItemTest, ItemSkipsTheGenericReadingButTakesThePrefix)
{
    // The prefix is a global that the item copies while it is built, so it must be set before
    // BuildChild.
    g_LanguagePrefix = "_";
    CZyMenu menu;
    menu.visible = false;
    auto* item = BuildChild<CZyMenuItem>(menu, {{"align", "stretch"}});
    EXPECT_EQ(item->languagePrefix, "_");
    EXPECT_EQ(item->alignMode, 0);
    EXPECT_EQ(item->layout, nullptr);
    EXPECT_TRUE(item->visible);  // not inherited from the menu
    // Reset so that later tests do not inherit the prefix. A failed EXPECT lets the test run on,
    // so this line is still reached.
    g_LanguagePrefix.clear();
}

TEST(CZyMenuTest, ColoursStartAsSystemColoursAndPresentOnesReplaceThem)
{
    auto plain = Prepare<CZyMenu>({});
    EXPECT_EQ(plain->colors.background, GetSysColor(COLOR_MENU));
    EXPECT_EQ(plain->colors.selectionBar, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(plain->colors.text, GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(plain->colors.selectedText, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(plain->colors.disabledText, GetSysColor(COLOR_GRAYTEXT));
    // A COLORREF keeps red in its low byte and blue in its high one, so these defaults run from
    // green at the top to blue at the bottom.
    EXPECT_EQ(plain->sideBarTopColor, 0x00FF00u);
    EXPECT_EQ(plain->sideBarBottomColor, 0xFF0000u);
    EXPECT_FALSE(plain->sideBar);

    auto styled = Prepare<CZyMenu>({{"background-color", "rgb(1,0,0)"}, {"selbar-color", "rgb(2,0,0)"},
                                    {"text-color", "rgb(3,0,0)"}, {"seltext-color", "rgb(4,0,0)"},
                                    {"disabletext-color", ""}, {"sidebar", "true"}, {"label", "File"}});
    EXPECT_EQ(styled->colors.background, RGB(1, 0, 0));
    EXPECT_EQ(styled->colors.selectionBar, RGB(2, 0, 0));
    EXPECT_EQ(styled->colors.text, RGB(3, 0, 0));
    EXPECT_EQ(styled->colors.selectedText, RGB(4, 0, 0));
    EXPECT_EQ(styled->colors.disabledText, 0xFFFFFFu);  // present but empty: white
    EXPECT_TRUE(styled->sideBar);
    EXPECT_EQ(styled->label, "File");
    // The label is also copied to the record because a menu can itself be an entry of a parent
    // menu, as "More" is below.
    EXPECT_EQ(styled->entry.text, "File");
}

// A menu: Open 8001, a separator, Save 8002 greyed, Wrap 8003 checked, Hidden 8004 (visible="false"),
// and a submenu "More" with one item 8005.
struct BuiltMenu {
    CZyMenu menu;
    CZyMenu* more = nullptr;
    explicit BuiltMenu(Attributes attributes = {})
    {
        for (const auto& [key, value] : attributes)
            menu.Put(key, value);
        // Attributes have to be put before this call, which turns them into fields.
        menu.preCreateControl();
        BuildChild<CZyMenuItem>(menu, {{"label", "Open"}, {"CONTROL_ID", "8001"}});
        BuildChild<CZyMenuItem>(menu, {{"type", "separator"}});
        BuildChild<CZyMenuItem>(menu, {{"label", "Save"}, {"enable", "false"}, {"CONTROL_ID", "8002"}});
        BuildChild<CZyMenuItem>(menu, {{"label", "Wrap"}, {"checked", "true"}, {"CONTROL_ID", "8003"}});
        BuildChild<CZyMenuItem>(menu, {{"label", "Hidden"}, {"visible", "false"}, {"CONTROL_ID", "8004"}});
        more = BuildChild<CZyMenu>(menu, {{"label", "More"}});
        BuildChild<CZyMenuItem>(*more, {{"label", "Deep"}, {"CONTROL_ID", "8005"}});
        // Comes last because the native entries are made from the children present at this point.
        menu.CreateControl();
    }
};

TEST(CZyMenuTest, CreationBuildsTheOwnerDrawnNativeMenu)
{
    BuiltMenu b;
    CMenu& m = b.menu.popup;
    ASSERT_EQ(m.GetMenuItemCount(), 5);  // the hidden item is left out
    // For an entry that opens a submenu, GetMenuState returns the submenu's item count in the
    // second byte, hence 1u << 8 for the single item in "More", and GetMenuItemID returns -1. The
    // separator has the id 0.
    struct Case {
        UINT position;
        UINT state;
        UINT id;
    } cases[] = {
        {0, MF_OWNERDRAW, 8001},
        {1, MF_OWNERDRAW | MF_SEPARATOR, 0},
        {2, MF_OWNERDRAW | MF_GRAYED, 8002},
        {3, MF_OWNERDRAW | MF_CHECKED, 8003},
        {4, MF_OWNERDRAW | MF_POPUP | (1u << 8), static_cast<UINT>(-1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.GetMenuState(c.position, MF_BYPOSITION), c.state) << c.position;
        EXPECT_EQ(m.GetMenuItemID(static_cast<int>(c.position)), c.id) << c.position;
    }
    EXPECT_EQ(m.GetSubMenu(4), HMENU(b.more->popup));
    EXPECT_EQ(b.more->popup.GetMenuItemID(0), 8005u);
    MENUITEMINFO info;
    info.fMask = MIIM_DATA;
    m.GetMenuItemInfo(4, &info, TRUE);
    // The item data is a bare pointer to the record, so the record must stay alive as long as the
    // native menu refers to it.
    EXPECT_EQ(reinterpret_cast<const CMenuXPItem*>(info.dwItemData)->text, "More");
    MENUINFO menuInfo;
    menuInfo.fMask = MIM_BACKGROUND;
    m.GetMenuInfo(&menuInfo);
    EXPECT_NE(menuInfo.hbrBack, nullptr);

    // Made again, the menu is new and complete.
    HMENU first = m;
    // m refers to the CMenu object, which holds another handle after this call, so the old handle
    // was saved beforehand. It must be dead afterwards, and the count must still be 5: appending
    // to the existing entries would give 10.
    b.menu.CreateControl();
    EXPECT_FALSE(IsMenu(first));
    EXPECT_EQ(m.GetMenuItemCount(), 5);
}

TEST(CZyMenuTest, ASideBarComesFirstAndTheEntriesStartAColumnBesideIt)
{
    BuiltMenu b({{"sidebar", "true"}, {"bar-text", "Sarvo"}});
    CMenu& m = b.menu.popup;
    // The bar takes position 0 and moves the five visible entries up by one, so "Open" is at 1 and
    // the separator at 2.
    ASSERT_EQ(m.GetMenuItemCount(), 6);
    MENUITEMINFO info;
    info.fMask = MIIM_DATA | MIIM_FTYPE;
    m.GetMenuItemInfo(0, &info, TRUE);
    const auto* bar = reinterpret_cast<const CMenuXPItem*>(info.dwItemData);
    EXPECT_TRUE(bar->sideBar);
    EXPECT_EQ(bar->text, "Sarvo");  // from the start, not only after a language switch
    EXPECT_EQ(info.fType, MFT_OWNERDRAW | MFT_SEPARATOR) << "the keys pass it by";
    m.GetMenuItemInfo(1, &info, TRUE);
    EXPECT_EQ(info.fType, MFT_OWNERDRAW | MFT_MENUBARBREAK);
    // Just the first entry after the bar carries the column break. A break here as well would push
    // the separator into a third column.
    m.GetMenuItemInfo(2, &info, TRUE);
    EXPECT_EQ(info.fType, MFT_OWNERDRAW | MFT_SEPARATOR);
}

TEST(CZyMenuTest, MeasuresSideBarSeparatorAndEntries)
{
    auto measure = [](const CMenuXPItem& record) {
        MEASUREITEMSTRUCT mis;
        EXPECT_TRUE(CZyMenu::Measure(reinterpret_cast<ULONG_PTR>(&record), &mis));
        return mis;
    };
    CMenuXPItem bar;
    bar.sideBar = true;
    // With the check-mark column the menu loop adds, the bar is 16 wide.
    EXPECT_EQ(measure(bar).itemWidth + GetSystemMetrics(SM_CXMENUCHECK) - 1, 16u);
    EXPECT_EQ(measure(bar).itemHeight, 0u);
    CMenuXPItem separator;
    separator.separator = true;
    EXPECT_EQ(measure(separator).itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENUCHECK) / 2));

    CMenuXPItem empty, open, button;
    open.text = "Open a file";
    button.text = open.text;
    button.button = true;
    EXPECT_EQ(measure(empty).itemWidth, 2u * 16 + 12);
    EXPECT_GE(measure(open).itemHeight, 20u);
    // An entry without text is 2 * 16 + 12 = 44 wide, so subtracting it leaves the text alone,
    // whatever font is in use. A button reports that text width without the fixed part.
    UINT textWidth = measure(open).itemWidth - measure(empty).itemWidth;
    EXPECT_GT(textWidth, 20u);
    EXPECT_EQ(measure(button).itemWidth, textWidth);

    CMenuXPItem foreign;
    // Item data that is null or lacks the magic is refused with false, so that the caller can tell
    // the entry was not measured here.
    foreign.magic = 0;
    MEASUREITEMSTRUCT mis;
    EXPECT_FALSE(CZyMenu::Measure(reinterpret_cast<ULONG_PTR>(&foreign), &mis));
    EXPECT_FALSE(CZyMenu::Measure(0, &mis));
}

TEST(CZyMenuTest, DrawsInItsColoursAtPixels)
{
    BuiltMenu b({{"background-color", "rgb(10,10,10)"}, {"selbar-color", "rgb(0,0,200)"},
                 {"disabletext-color", "rgb(250,0,0)"}, {"text-color", "rgb(0,250,0)"}});
    EXPECT_EQ(CZyMenu::FromHandle(b.menu.popup), &b.menu);
    // Declared before the device context and therefore destroyed after it, so the context is not
    // left attached to a dead surface.
    CSurface surface(120, 200);
    CDC dc;
    ASSERT_TRUE(dc.AttachSurface(surface));
    auto draw = [&](const CMenuXPItem& record, UINT state, RECT r) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_MENU;
        dis.itemState = state;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = r;
        dis.itemData = reinterpret_cast<ULONG_PTR>(&record);
        return b.menu.Draw(&dis);
    };
    // Counts the pixels near a colour (text is smoothed) in a rectangle.
    auto inkIn = [&](RECT r, COLORREF c) {
        // Each channel may be off by up to 69. For RGB(0,250,0) that accepts green from 181
        // upwards, while the background, with green at 10, is not counted.
        auto near = [](int a, int b) { return a - b < 70 && b - a < 70; };
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                COLORREF p = dc.GetPixel(x, y);
                n += near(GetRValue(p), GetRValue(c)) && near(GetGValue(p), GetGValue(c)) &&
                     near(GetBValue(p), GetBValue(c));
            }
        return n;
    };
    CMenuXPItem entry;
    entry.text = "Save";
    ASSERT_TRUE(draw(entry, ODS_SELECTED, RECT{0, 0, 100, 20}));
    // Sampled near the right edge, clear of the short text, so that an exact colour can be
    // expected.
    EXPECT_EQ(dc.GetPixel(95, 2), RGB(0, 0, 200));  // the selection bar
    ASSERT_TRUE(draw(entry, ODS_GRAYED, RECT{0, 20, 100, 40}));
    EXPECT_EQ(dc.GetPixel(95, 22), RGB(10, 10, 10));
    EXPECT_GT(inkIn(RECT{32, 20, 100, 40}, RGB(250, 0, 0)), 5);  // disabled text colour
    // This entry is not checked, so its icon column must hold no mark. The checked entry below
    // must show one in the same column.
    EXPECT_EQ(inkIn(RECT{0, 20, 20, 40}, RGB(0, 250, 0)), 0);
    ASSERT_TRUE(draw(entry, ODS_CHECKED, RECT{0, 40, 100, 60}));
    EXPECT_GT(inkIn(RECT{2, 42, 18, 58}, RGB(0, 250, 0)), 5);  // the check mark in the icon column

    CMenuXPItem bar;
    bar.sideBar = true;
    ASSERT_TRUE(draw(bar, 0, RECT{0, 60, 4, 190}));
    // The bottom of a rectangle is exclusive, so 189 is the last row painted. No side bar colours
    // were given, so the green and blue defaults apply.
    COLORREF top = dc.GetPixel(1, 60), bottom = dc.GetPixel(1, 189);
    EXPECT_GT(GetGValue(top), 240);
    EXPECT_LT(GetBValue(top), 15);
    EXPECT_GT(GetBValue(bottom), 240);
    EXPECT_LT(GetGValue(bottom), 15);
    COLORREF middle = dc.GetPixel(6, 120);  // 3 px wider than the entry
    // Row 120 is 60 rows into 130, where green is about 137 and blue about 118, 255 together. The
    // bare background would give just 20.
    EXPECT_GT(GetGValue(middle) + GetBValue(middle), 200);
    EXPECT_NE(dc.GetPixel(8, 120), middle);

    CMenuXPItem foreign;
    foreign.magic = 1;
    EXPECT_FALSE(draw(foreign, 0, RECT{0, 0, 10, 10}));
}

TEST(CZyMenuBarTest, MissingHeightGivesTwenty)
{
    // Only the height has a fallback of its own; a missing width stays 0.
    EXPECT_EQ(Prepare<CZyMenuBar>({})->height, 20);
    EXPECT_EQ(Prepare<CZyMenuBar>({{"height", "28"}})->height, 28);
    EXPECT_EQ(Prepare<CZyMenuBar>({})->width, 0);
}

}  // namespace
