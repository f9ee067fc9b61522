#include "controls/CZyCombobox.h"

#include <gtest/gtest.h>

#include "controls/PrepareWidget.h"
#include "platform/sys/SystemMetrics.h"

namespace {

class CZyComboboxTest : public ::testing::Test {
protected:
    void SetUp() override { g_LanguagePrefix = "_"; }
    void TearDown() override { g_LanguagePrefix.clear(); }
};

TEST_F(CZyComboboxTest, StartValues)
{
    CZyCombobox combo;
    EXPECT_EQ(combo.selection, -1);
    EXPECT_EQ(combo.buttonState, CZyCombobox::ButtonNormal);
    EXPECT_TRUE(combo.border);
    EXPECT_FALSE(combo.flat);
    EXPECT_TRUE(combo.items.empty());
}

TEST_F(CZyComboboxTest, ColoursStartAsSystemColoursAndEmptyValuesKeepThem)
{
    auto combo = Prepare<CZyCombobox>({{"list-selected", ""}});
    for (const auto& p : CZyCombobox::kColorProperties)
        EXPECT_EQ(combo->colors.*p.member, GetSysColor(p.systemColor)) << p.name;
    EXPECT_EQ(combo->colors.borderDisabled, GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(combo->colors.listTextEnabled, GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(CZyComboboxTest, EachColourPropertySetsItsOwnColour)
{
    for (const auto& p : CZyCombobox::kColorProperties) {
        CZyCombobox combo;
        combo.Put(p.name, "rgb(1,2,3)");
        combo.preCreateControl();
        for (const auto& q : CZyCombobox::kColorProperties) {
            COLORREF expected = &q == &p ? RGB(1, 2, 3) : GetSysColor(q.systemColor);
            EXPECT_EQ(combo.colors.*q.member, expected) << p.name << " read into " << q.name;
        }
    }
}

TEST_F(CZyComboboxTest, DocumentListsAreKeptAsWritten)
{
    auto combo = Prepare<CZyCombobox>({{"downlist", "_a,b,c"}, {"data", "1,2"}, {"style", "simple|flat"}});
    EXPECT_EQ(combo->downList, "_a,b,c");
    EXPECT_EQ(combo->dataList, "1,2");
    EXPECT_EQ(combo->style, "simple|flat");
}

TEST_F(CZyComboboxTest, BorderAndMargins)
{
    struct Case {
        Attributes attributes;
        bool border;
        int left;
        int top;
    };
    const Case cases[] = {
        {{}, true, 0, 0},
        {{{"border", "false"}}, false, 0, 0},
        {{{"border", "False"}}, true, 0, 0},
        {{{"leftmargin", "4"}, {"topmargin", "3px"}}, true, 4, 3},
        {{{"leftmargin", ""}}, true, 0, 0},
    };
    for (const Case& c : cases) {
        auto combo = Prepare<CZyCombobox>(c.attributes);
        EXPECT_EQ(combo->border, c.border);
        EXPECT_EQ(combo->leftMargin, c.left);
        EXPECT_EQ(combo->topMargin, c.top);
    }
}

}  // namespace
