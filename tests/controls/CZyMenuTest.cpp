#include "controls/CZyMenu.h"

#include <gtest/gtest.h>

#include "controls/CZyMenuBar.h"
#include "controls/CZyMenuItem.h"
#include "controls/PrepareWidget.h"
#include "platform/sys/SystemMetrics.h"

namespace {

TEST(CZyMenuItemTest, ItemWithoutIdIsNumbered)
{
    CZyMenu menu;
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
        EXPECT_EQ(item->entry.magic, CMenuXPItem::kMagic);
        EXPECT_EQ(item->entry.iconSize, 16);
    }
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

    auto other = Prepare<CZyMenuItem>({{"unicode", "True"}, {"enable", "False"}, {"visible", "no"},
                                       {"checked", "yes"}});
    EXPECT_FALSE(other->entry.unicode);
    EXPECT_TRUE(other->enabled);
    EXPECT_TRUE(other->visible);
    EXPECT_FALSE(other->checked);
}

TEST(CZyMenuItemTest, ItemSkipsTheGenericReadingButTakesThePrefix)
{
    g_LanguagePrefix = "_";
    CZyMenu menu;
    menu.visible = false;
    auto* item = BuildChild<CZyMenuItem>(menu, {{"align", "stretch"}});
    EXPECT_EQ(item->languagePrefix, "_");
    EXPECT_EQ(item->alignMode, 0);
    EXPECT_EQ(item->layout, nullptr);
    EXPECT_TRUE(item->visible);  // not inherited from the menu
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
    EXPECT_EQ(styled->entry.text, "File");
}

TEST(CZyMenuBarTest, MissingHeightGivesTwenty)
{
    EXPECT_EQ(Prepare<CZyMenuBar>({})->height, 20);
    EXPECT_EQ(Prepare<CZyMenuBar>({{"height", "28"}})->height, 28);
    EXPECT_EQ(Prepare<CZyMenuBar>({})->width, 0);
}

}  // namespace
