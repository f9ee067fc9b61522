/*
 * Checks how panels and title bars take their settings from attributes, without opening a native
 * window for most of them. Prepare builds a widget from an attribute list, and the tests then read
 * the fields it filled in; BuildChild does the same under a parent, for values that are inherited.
 * Much of it concerns the line between a missing, an empty and an invalid attribute, since these
 * lead to different results.
 */
#include "window/CZyPanel.h"

#include <gtest/gtest.h>

#include "controls/PrepareWidget.h"
#include "style/CAutoFont.h"
#include "window/CZyTitleBar.h"
#include "window/CZyWindow.h"
#include "xul/CZyLayoutManager.h"

namespace {

TEST(CZyPanelTest, TypeSelectors)
{
    EXPECT_EQ(CZyPanel().styleSelector, "panel");
    EXPECT_EQ(CZyTitleBar().styleSelector, "titlebar");
}

TEST(CZyPanelTest, PanelWithoutAttributesIsTransparentSquareAndBorderless)
{
    auto panel = Prepare<CZyPanel>({});
    EXPECT_TRUE(panel->transparent);
    EXPECT_FALSE(panel->border);
    EXPECT_FALSE(panel->rounded);
    EXPECT_EQ(panel->titleHeight, 0);
    EXPECT_EQ(panel->backgroundColor, 0x00FFFFFFu);
    EXPECT_EQ(panel->fillMode, 0);
    EXPECT_EQ(panel->splitX, 10);
    EXPECT_EQ(panel->splitY, 10);
    EXPECT_EQ(panel->groupStyle, "");
    ASSERT_NE(panel->layout, nullptr);
    EXPECT_TRUE(panel->layout->outerMargins);
    ASSERT_NE(panel->font, nullptr);
}

TEST(CZyPanelTest, RoundCornersFollowEachPresentValue)
{
    // Presence decides, not the value: an empty roundx still switches rounding on, with a radius
    // of 0, while no attribute at all leaves the corners square.
    struct Case {
        Attributes attributes;
        bool rounded;
        int roundX;
        int roundY;
    };
    const Case cases[] = {
        {{{"roundx", "6"}}, true, 6, 0},
        {{{"roundy", "4"}}, true, 0, 4},
        {{{"roundx", "6"}, {"roundy", "8"}}, true, 6, 8},
        {{{"roundx", ""}}, true, 0, 0},
        {{}, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto panel = Prepare<CZyPanel>(c.attributes);
        EXPECT_EQ(panel->rounded, c.rounded);
        EXPECT_EQ(panel->roundX, c.roundX);
        EXPECT_EQ(panel->roundY, c.roundY);
    }
}

TEST(CZyPanelTest, SplitPointKeepsItsDefaultWhenEmpty)
{
    // An empty text counts as not given and keeps 10, whereas "0" further down is a real value and
    // is taken over.
    auto empty = Prepare<CZyPanel>({{"fillmode", "1"}, {"tilex", ""}});
    EXPECT_EQ(empty->fillMode, 1);
    EXPECT_EQ(empty->splitX, 10);
    EXPECT_EQ(empty->splitY, 10);

    auto given = Prepare<CZyPanel>({{"tilex", "3"}, {"tiley", "0"}});
    EXPECT_EQ(given->splitX, 3);
    EXPECT_EQ(given->splitY, 0);
}

TEST(CZyPanelTest, AttributesAreRead)
{
    auto panel = Prepare<CZyPanel>({{"label", "Options"}, {"transparent", "false"}, {"border", "true"},
                                    {"style", "frame"}, {"background-color", "rgb(1,2,3)"},
                                    {"font-family", "dejavu sans"}, {"font-bold", "true"}});
    EXPECT_EQ(panel->titleText, "Options");
    EXPECT_FALSE(panel->transparent);
    EXPECT_TRUE(panel->border);
    EXPECT_EQ(panel->groupStyle, "frame");
    EXPECT_EQ(panel->backgroundColor, RGB(1, 2, 3));
    ASSERT_NE(panel->font, nullptr);
    EXPECT_STREQ(panel->font->GetDescription().lfFaceName, "dejavu sans");
    // 700 is FW_BOLD, the weight that font-bold turns into.
    EXPECT_EQ(panel->font->GetDescription().lfWeight, 700);
}

TEST(CZyPanelTest, FlagsOtherThanTheExactWordKeepTheDefault)
{
    // Both words are in the wrong case, so transparent stays true and border stays false.
    auto panel = Prepare<CZyPanel>({{"transparent", "False"}, {"border", "TRUE"}});
    EXPECT_TRUE(panel->transparent);
    EXPECT_FALSE(panel->border);
}

TEST(CZyPanelTest, ChildrenOfAHiddenPanelInheritItsVisibility)
{
    CZyWindow window;
    window.preCreateControl();
    auto* panel = BuildChild<CZyPanel>(window, {{"visible", "false"}});
    // The inner panel has no visible attribute of its own, so the false can come from its parent
    // alone.
    auto* inner = BuildChild<CZyPanel>(*panel, {});
    EXPECT_FALSE(panel->visible);
    EXPECT_FALSE(inner->visible);
}

}  // namespace
