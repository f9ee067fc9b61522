// Widgets inside a document take what their attributes do not set from the
// document stylesheet: their class selector if they have a class, else their
// type selector.

#include <gtest/gtest.h>

#include <sstream>

#include "controls/CZyButton.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyEdit.h"
#include "controls/CZyMenu.h"
#include "controls/CZyTabItem.h"
#include "controls/PrepareWidget.h"
#include "style/CAutoFont.h"
#include "style/UCss.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"

namespace {

// The document gets its stylesheet before a widget is prepared, because preCreateControl is where
// the rules are read. Each test then hangs controls under the prepared window with BuildChild and
// compares their fields with the rules.
class StylesheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prefix is a global, so it is cleared here and again in TearDown to keep one test's
        // language from reaching the next.
        g_LanguagePrefix.clear();
        document.preCreateControl();
        ASSERT_NE(document.GetCss(), nullptr);
        std::istringstream css(
            "window {\n"
            "  width: 500\n"
            "}\n"
            "button {\n"
            "  width: 80\n"
            "  label: Styled\n"
            "  font-bold: True\n"
            "}\n"
            ".ok {\n"
            "  height: 30\n"
            "}\n"
            "edit {\n"
            "  border: false\n"
            "  background-color: rgb(1,2,3)x\n"
            "}\n"
            "menu {\n"
            "  selbar-color: rgb(9,9,9)x\n"
            "}\n"
            "tabitem {\n"
            "  label: Page\n"
            "  border: true\n"
            "}\n");
        // Loading has to come before the window is prepared below, or its width could not become
        // the 500 of the window rule.
        document.GetCss()->load(css);
        window = new CZyWindow();
        window->parent = &document;
        document.AddChild(window);
        window->preCreateControl();
    }
    void TearDown() override { g_LanguagePrefix.clear(); }

    CZySingleXul document;
    CZyWindow* window = nullptr;
};

TEST_F(StylesheetTest, WindowTakesItsSizeFromTheWindowRule)
{
    EXPECT_EQ(window->GetXul(), &document);
    EXPECT_EQ(window->GetCss(), document.GetCss());
    EXPECT_EQ(window->width, 500);
    // The window rule has no height, so this is the built-in default.
    EXPECT_EQ(window->height, 600);
}

TEST_F(StylesheetTest, ButtonWithoutClassUsesTheButtonRule)
{
    auto* button = BuildChild<CZyButton>(*window, {});
    EXPECT_EQ(button->width, 80);
    // Height 30 belongs to the class rule, which a button without a class does not get; 25 is the
    // default.
    EXPECT_EQ(button->height, 25);
    EXPECT_EQ(button->drawWidth, 80);
    EXPECT_EQ(button->caption, "styled");  // stylesheet values are lower-cased
    ASSERT_NE(button->font, nullptr);
    // The sheet says "True", but loading lower-cases it to "true", which is what switches bold on.
    EXPECT_EQ(button->font->GetDescription().lfWeight, 700);
}

TEST_F(StylesheetTest, AttributeWinsKeyByKey)
{
    auto* button = BuildChild<CZyButton>(*window, {{"width", "50"}, {"font-bold", "True"}});
    EXPECT_EQ(button->width, 50);
    EXPECT_EQ(button->caption, "styled");
    ASSERT_NE(button->font, nullptr);
    // The attribute "True" keeps its capital, so it does not count as true. It still hides the
    // rule's bold, which leaves the normal weight 400 instead of 700.
    EXPECT_EQ(button->font->GetDescription().lfWeight, 400);  // attributes compare as written
}

TEST_F(StylesheetTest, ButtonWithClassUsesOnlyTheClassRule)
{
    auto* button = BuildChild<CZyButton>(*window, {{"class", "ok"}});
    EXPECT_EQ(button->height, 30);
    EXPECT_EQ(button->width, 100);  // only the button rule sets it
    EXPECT_EQ(button->caption, "");
}

TEST_F(StylesheetTest, ControlsReadTheirOwnPropertiesFromTheirRule)
{
    auto* edit = BuildChild<CZyEdit>(*window, {});
    EXPECT_FALSE(edit->border);
    // The x after the closing bracket in the rule does not spoil the colour.
    EXPECT_EQ(edit->backgroundColor, RGB(1, 2, 3));

    auto* menu = BuildChild<CZyMenu>(*window, {});
    EXPECT_EQ(menu->colors.selectionBar, RGB(9, 9, 9));

    auto* page = BuildChild<CZyTabItem>(*window, {});
    EXPECT_EQ(page->label, "page");
    EXPECT_TRUE(page->border);

    // No checkbox rule: every default holds.
    auto* box = BuildChild<CZyCheckBox>(*window, {});
    EXPECT_EQ(box->width, 16);
    EXPECT_EQ(box->caption, "");
}

}  // namespace
