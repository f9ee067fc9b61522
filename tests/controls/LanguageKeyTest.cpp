// Texts whose value begins with the window's language prefix are looked up in
// the language table; names, raw lists and the prefix itself are not.

#include <gtest/gtest.h>

#include "controls/CZyButton.h"
#include "controls/CZyCombobox.h"
#include "controls/CZyListCol.h"
#include "controls/CZyListCtrl.h"
#include "controls/CZyMenu.h"
#include "controls/CZyMenuItem.h"
#include "controls/CZyTabItem.h"
#include "controls/PrepareWidget.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "support/ScratchDir.h"
#include "window/CZyWindow.h"

namespace {

// Gives each test a small language file and fresh global setting and language objects, and puts
// the previous ones back afterwards.
class LanguageKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bare key "_" is there for the prefix test: a prefix that was looked up by mistake
        // would come out as "Underscore".
        directory.Write("english.lang", "[language]\n"
                                        "_OK=Okay\n"
                                        "_=Underscore\n"
                                        "_open=Opened\n"
                                        "_name=Name\n"
                                        "_general=General\n");
        savedSetting = g_Setting;
        savedLanguage = g_Language;
        g_Setting = new CZySetting();
        // The path must be set before SetLanguage, which needs it to find english.lang.
        g_Setting->languagePath = directory.path();
        g_Language = new CZyLanguage();
        g_Language->SetLanguage("english");
        // Preparing a window sets this global, so it is emptied to keep a prefix from an earlier
        // test out of this one.
        g_LanguagePrefix.clear();
    }
    void TearDown() override
    {
        // The test's own objects are deleted while the globals still point to them; restoring
        // first would lose them and delete the saved ones.
        delete g_Language;
        delete g_Setting;
        g_Language = savedLanguage;
        g_Setting = savedSetting;
        g_LanguagePrefix.clear();
    }

    sarvo::test::TempDir directory{"lang"};
    CZySetting* savedSetting = nullptr;
    CZyLanguage* savedLanguage = nullptr;
};

TEST_F(LanguageKeyTest, CaptionsAreLookedUpWithTheWindowsPrefix)
{
    auto window = Prepare<CZyWindow>({{"title", "_OK"}});
    EXPECT_EQ(window->title, "Okay");
    auto* button = BuildChild<CZyButton>(*window, {{"label", "_OK"}, {"tooltip-text", "OK"}});
    EXPECT_EQ(button->caption, "Okay");
    EXPECT_EQ(button->tooltipText, "OK");
    // With true as second argument, Get returns the attribute as written, so the key survives
    // translation and can be looked up again.
    EXPECT_EQ(button->Get(std::string("label"), true), "_OK");
}

TEST_F(LanguageKeyTest, AnotherPrefixLeavesUnderscoreValuesAlone)
{
    // "_OK" does not begin with "$", so it is plain text to this window even though the table has
    // that key.
    auto window = Prepare<CZyWindow>({{"language-prefix", "$"}});
    auto* button = BuildChild<CZyButton>(*window, {{"label", "_OK"}});
    EXPECT_EQ(button->caption, "_OK");
}

TEST_F(LanguageKeyTest, PrefixAttributeIsNeverTranslated)
{
    auto first = Prepare<CZyWindow>({});
    // Preparing a window without the attribute makes "_" the global prefix. The rest of the test
    // depends on that, so it stops here otherwise.
    ASSERT_EQ(g_LanguagePrefix, "_");
    // With "_" current, the value "_" would otherwise be the key "_".
    auto second = Prepare<CZyWindow>({{"language-prefix", "_"}});
    EXPECT_EQ(second->languagePrefix, "_");
    EXPECT_EQ(g_LanguagePrefix, "_");
}

TEST_F(LanguageKeyTest, DownlistIsReadRaw)
{
    auto window = Prepare<CZyWindow>({});
    // Both attributes hold the same key, so the difference in the results comes from how each one
    // is read.
    auto* combo = BuildChild<CZyCombobox>(*window, {{"downlist", "_OK"}, {"data", "_OK"}});
    EXPECT_EQ(combo->downList, "_OK");
    EXPECT_EQ(combo->dataList, "Okay");
}

TEST_F(LanguageKeyTest, ColumnsAndItemsTranslateLabelsButNotIds)
{
    auto window = Prepare<CZyWindow>({});
    auto* list = BuildChild<CZyListCtrl>(*window, {});
    // The id and label are the same key on purpose: the id must stay as it is because it names the
    // column, while the label is shown and so translated.
    auto* column = BuildChild<CZyListCol>(*list, {{"id", "_name"}, {"label", "_name"}});
    EXPECT_EQ(column->name, "_name");
    EXPECT_EQ(column->label, "Name");
    EXPECT_EQ(column->columnRecord.text, "Name");

    auto* menu = BuildChild<CZyMenu>(*window, {{"label", "_open"}});
    EXPECT_EQ(menu->label, "Opened");
    auto* item = BuildChild<CZyMenuItem>(*menu, {{"id", "_open"}, {"label", "_open"}});
    EXPECT_EQ(item->name, "_open");
    EXPECT_EQ(item->entry.text, "Opened");
}

TEST_F(LanguageKeyTest, PageLabelIsTranslated)
{
    auto window = Prepare<CZyWindow>({});
    auto* page = BuildChild<CZyTabItem>(*window, {{"label", "_general"}});
    EXPECT_EQ(page->label, "General");
    // The tab's record must hold the translated text too, not the key.
    EXPECT_STREQ(page->tabItem.text, "General");
}

}  // namespace
