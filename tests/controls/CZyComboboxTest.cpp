/*
 * Checks the start state of a combo box and how its properties change colours, lists, border and
 * margins. One table pairs each colour property with its member and its system default, and two
 * tests walk it: one for the defaults, one to prove that no property writes into another's colour.
 * The fixture sets the global language prefix around each test.
 */
#include "controls/CZyCombobox.h"

#include <gtest/gtest.h>

#include "controls/PrepareWidget.h"
#include "platform/sys/SystemMetrics.h"

namespace {

class CZyComboboxTest : public ::testing::Test {
protected:
    void SetUp() override { g_LanguagePrefix = "_"; }
    // The prefix is a global, so it is cleared again to keep it from reaching tests outside this
    // fixture.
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

// Each colour property, the member it sets and the system colour it starts as.
struct ColourCase {
    const char* property;
    // A pointer to member lets one loop reach any colour, written as combo.colors.*c.member.
    COLORREF CZyCombobox::Colors::*member;
    int systemColour;
};
const ColourCase kColours[] = {
    {"border-color", &CZyCombobox::Colors::borderColor, COLOR_WINDOW},
    {"border-disabled", &CZyCombobox::Colors::borderDisabled, COLOR_3DDKSHADOW},
    {"background-enabled", &CZyCombobox::Colors::backgroundEnabled, COLOR_WINDOW},
    {"background-selected", &CZyCombobox::Colors::backgroundSelected, COLOR_HIGHLIGHT},
    {"text-enabled", &CZyCombobox::Colors::textEnabled, COLOR_WINDOWTEXT},  // readable on the white face
    {"text-disabled", &CZyCombobox::Colors::textDisabled, COLOR_GRAYTEXT},
    {"list-normal", &CZyCombobox::Colors::listNormal, COLOR_WINDOW},
    {"list-selected", &CZyCombobox::Colors::listSelected, COLOR_HIGHLIGHT},
    {"list-selected-disabled", &CZyCombobox::Colors::listSelectedDisabled, COLOR_HIGHLIGHT},
    {"list-background", &CZyCombobox::Colors::listBackground, COLOR_WINDOW},
    {"list-text-enabled", &CZyCombobox::Colors::listTextEnabled, COLOR_WINDOWTEXT},
    {"list-text-disabled", &CZyCombobox::Colors::listTextDisabled, COLOR_GRAYTEXT},
    {"list-text-hilight", &CZyCombobox::Colors::listTextHilight, COLOR_HIGHLIGHTTEXT},
};

TEST_F(CZyComboboxTest, ColoursStartAsSystemColoursAndEmptyValuesKeepThem)
{
    // "list-selected" is present but empty, and must still end up with its system colour like the
    // absent ones.
    auto combo = Prepare<CZyCombobox>({{"list-selected", ""}});
    for (const ColourCase& c : kColours)
        EXPECT_EQ(combo->colors.*c.member, GetSysColor(c.systemColour)) << c.property;
}

TEST_F(CZyComboboxTest, EachColourPropertySetsItsOwnColour)
{
    for (const ColourCase& set : kColours) {
        CZyCombobox combo;
        combo.Put(set.property, "rgb(1,2,3)");
        combo.preCreateControl();
        for (const ColourCase& c : kColours) {
            // Rows are told apart by address, because several share the same system colour. With
            // 13 rows this makes 169 comparisons, so a property wired to a wrong or second member
            // fails and is named in the message.
            COLORREF expected = &c == &set ? RGB(1, 2, 3) : GetSysColor(c.systemColour);
            EXPECT_EQ(combo.colors.*c.member, expected) << set.property << " read into " << c.property;
        }
    }
}

TEST_F(CZyComboboxTest, DocumentListsAreKeptAsWritten)
{
    // "_a" begins with the language prefix set by the fixture, yet the stored list must still
    // contain it untranslated.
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
    // Only the exact text "false" removes the border; "False" keeps it. Margins take the leading
    // number, so "3px" gives 3, and an empty value gives 0.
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
