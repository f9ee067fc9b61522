/*
 * Checks the size, colours, caption and initial state a check box takes from its properties, and
 * the defaults that apply without them.
 */
#include "controls/CZyCheckBox.h"

#include <gtest/gtest.h>

#include "controls/PrepareWidget.h"
#include "style/CAutoFont.h"

namespace {

TEST(CZyCheckBoxTest, MissingSizeGivesSixteenBySixteen)
{
    auto box = Prepare<CZyCheckBox>({});
    EXPECT_EQ(box->width, 16);
    EXPECT_EQ(box->height, 16);
    EXPECT_EQ(box->textColor, 0u);
    // A COLORREF holds red in the low byte and blue in the third, so 0xFA0000 is a strong blue,
    // not red.
    EXPECT_EQ(box->checkColor, 0xFA0000u);
    EXPECT_EQ(box->boxColor, 0xFFFFFFu);
    EXPECT_FALSE(box->groupMode);

    auto sized = Prepare<CZyCheckBox>({{"width", "120"}});
    EXPECT_EQ(sized->width, 120);
    EXPECT_EQ(sized->height, 16);
}

TEST(CZyCheckBoxTest, OnlyExactTrueChecksInitially)
{
    struct Case {
        const char* value;
        bool checked;
    };
    // The comparison is exact and case-sensitive: "True" and "1" leave the box unchecked.
    const Case cases[] = {{"true", true}, {"True", false}, {"1", false}, {"", false}};
    for (const Case& c : cases) {
        auto box = Prepare<CZyCheckBox>({{"checked", c.value}});
        EXPECT_EQ(box->initialCheck, c.checked) << c.value;
    }
}

TEST(CZyCheckBoxTest, CaptionAndCaptionColour)
{
    auto box = Prepare<CZyCheckBox>({{"label", "Remember me"}, {"font-color", "rgb(255,0,0)"}});
    EXPECT_EQ(box->caption, "Remember me");
    // One property feeds both the member and the font, and the two must agree.
    EXPECT_EQ(box->textColor, RGB(255, 0, 0));
    ASSERT_NE(box->font, nullptr);
    EXPECT_EQ(box->font->GetFontColor(), RGB(255, 0, 0));

    // Present but malformed gives white, like every colour string.
    auto malformed = Prepare<CZyCheckBox>({{"font-color", "red"}});
    EXPECT_EQ(malformed->textColor, 0xFFFFFFu);
}

}  // namespace
