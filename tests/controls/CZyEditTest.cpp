/*
 * Checks the defaults and properties of the edit field and of the spin edit, which adds a range, a
 * step and a value. Attributes go in through Prepare and the resulting members are compared.
 */
#include "controls/CZyEdit.h"

#include <gtest/gtest.h>

#include "controls/CZyEditSpin.h"
#include "controls/PrepareWidget.h"

namespace {

TEST(CZyEditTest, DefaultSizesOfEditAndSpinEdit)
{
    auto edit = Prepare<CZyEdit>({});
    EXPECT_EQ(edit->width, 100);
    EXPECT_EQ(edit->height, 20);
    auto spin = Prepare<CZyEditSpin>({});
    // The spin edit has its own default width, 120 instead of 100, with the same height.
    EXPECT_EQ(spin->width, 120);
    EXPECT_EQ(spin->height, 20);
}

TEST(CZyEditTest, DefaultsWithoutAttributes)
{
    auto edit = Prepare<CZyEdit>({});
    EXPECT_TRUE(edit->border);
    EXPECT_FALSE(edit->readOnly);
    EXPECT_FALSE(edit->transparent);
    EXPECT_TRUE(edit->tipWhenEmpty);
    EXPECT_EQ(edit->textColor, 0u);
    EXPECT_EQ(edit->borderColor, 0u);
    EXPECT_EQ(edit->backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(edit->leftMargin, 2);
    EXPECT_EQ(edit->bottomMargin, 2);
    ASSERT_NE(edit->font, nullptr);
}

TEST(CZyEditTest, FlagsAndColours)
{
    auto edit = Prepare<CZyEdit>({{"border", "false"}, {"readonly", "true"}, {"transparent", "true"},
                                  {"font-color", "rgb(1,1,1)"}, {"border-color", "rgb(2,2,2)"},
                                  {"background-color", "rgb(3,3,3)"}});
    EXPECT_FALSE(edit->border);
    EXPECT_TRUE(edit->readOnly);
    EXPECT_TRUE(edit->transparent);
    EXPECT_EQ(edit->textColor, RGB(1, 1, 1));
    EXPECT_EQ(edit->borderColor, RGB(2, 2, 2));
    EXPECT_EQ(edit->backgroundColor, RGB(3, 3, 3));

    // Flags compare case-sensitively, so another spelling keeps the default: "FALSE" leaves the
    // border on and "True" leaves the field writable.
    auto capitals = Prepare<CZyEdit>({{"border", "FALSE"}, {"readonly", "True"}});
    EXPECT_TRUE(capitals->border);
    EXPECT_FALSE(capitals->readOnly);
}

TEST(CZyEditTest, SpinRangeAndStepOnlyWhenPresent)
{
    struct Case {
        Attributes attributes;
        int minimum;
        int maximum;
        int step;
    };
    // Each setting is replaced only if its property is present, independently of the others.
    // Present but empty still counts: an empty "max" is read as 0 rather than keeping 100, which
    // makes the range 0 to 0.
    const Case cases[] = {
        {{}, 0, 100, 1},
        {{{"min", "10"}, {"max", "20"}}, 10, 20, 1},
        {{{"step", "5"}}, 0, 100, 5},
        {{{"min", "-3"}}, -3, 100, 1},
        {{{"max", ""}}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        auto spin = Prepare<CZyEditSpin>(c.attributes);
        EXPECT_EQ(spin->minimum, c.minimum);
        EXPECT_EQ(spin->maximum, c.maximum);
        EXPECT_EQ(spin->step, c.step);
        EXPECT_EQ(spin->value, 0);
    }
}

}  // namespace
