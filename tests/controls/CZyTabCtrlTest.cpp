/*
 * Checks that a tab control lays its pages out without margins and that a page fills the area
 * whatever alignment it asks for. The page is also checked as a panel with a title and as the text
 * record for its tab.
 */
#include "controls/CZyTabCtrl.h"

#include <gtest/gtest.h>

#include "controls/CZyTabItem.h"
#include "controls/PrepareWidget.h"
#include "xul/CZyBoxLayout.h"

namespace {

TEST(CZyTabCtrlTest, PagesFillThePageAreaWithoutMargins)
{
    auto tabs = Prepare<CZyTabCtrl>({{"hMargin", "5"}, {"vMargin", "7"}});
    auto* box = dynamic_cast<CZyBoxLayout*>(tabs->layout);
    // The cast gives null for any other kind of layout, so the test must stop here before box is
    // used.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->outerMargins);
    // The margins of 5 and 7 given above must not reach the layout, or the pages would leave a gap
    // around them.
    EXPECT_EQ(box->hMargin, 0);
    EXPECT_EQ(box->vMargin, 0);
}

TEST(CZyTabCtrlTest, BackgroundIsBlackUnlessGivenAndTransparentOnlyWhenTrue)
{
    auto plain = Prepare<CZyTabCtrl>({});
    EXPECT_EQ(plain->backgroundColor, 0u);
    EXPECT_FALSE(plain->transparent);
    EXPECT_FALSE(plain->skinned);

    auto given = Prepare<CZyTabCtrl>({{"background-color", "rgb(0,128,0)"}, {"transparent", "true"}});
    EXPECT_EQ(given->backgroundColor, RGB(0, 128, 0));
    EXPECT_TRUE(given->transparent);

    auto capital = Prepare<CZyTabCtrl>({{"transparent", "True"}});
    EXPECT_FALSE(capital->transparent);
}

TEST(CZyTabItemTest, PageIsStretchedWhateverItsAlign)
{
    for (const char* align : {"left", "center", "end", ""}) {
        auto page = Prepare<CZyTabItem>({{"align", align}, {"label", "General"}});
        EXPECT_EQ(page->alignMode, 4) << align;
        EXPECT_EQ(page->label, "General");
        EXPECT_EQ(page->tabItem.mask, CZyTabItem::TabItemRecord::kMaskText);
        EXPECT_STREQ(page->tabItem.text, "General");
    }
}

TEST(CZyTabItemTest, PageIsAPanel)
{
    auto page = Prepare<CZyTabItem>({{"label", "Advanced"}, {"border", "true"}});
    EXPECT_EQ(page->styleSelector, "tabitem");
    EXPECT_TRUE(page->border);
    // A page is transparent without asking for it, unlike the tab control, which needs "true".
    EXPECT_TRUE(page->transparent);
    EXPECT_EQ(page->titleText, "Advanced");
}

}  // namespace
