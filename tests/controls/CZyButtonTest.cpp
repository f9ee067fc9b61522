/*
 * Checks which values a button takes from its properties when it is prepared, and what it falls
 * back to without them. Most tests hand a set of attributes to Prepare and inspect the members;
 * one calls preCreateControl itself in order to run it twice. The later tests cover the font: its
 * properties are fixed at preparation, and each button has a font object of its own.
 */
#include "controls/CZyButton.h"

#include <gtest/gtest.h>

#include "controls/PrepareWidget.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

namespace {

TEST(CZyButtonTest, MissingOrZeroSizeGivesHundredByTwentyFive)
{
    struct Case {
        Attributes attributes;
        int width;
        int height;
    };
    // Zero counts as missing and gives the default, but a negative size is kept. Text after the
    // number is ignored, so "40px" gives 40.
    const Case cases[] = {
        {{}, 100, 25},
        {{{"width", "0"}, {"height", "0"}}, 100, 25},
        {{{"width", "60"}}, 60, 25},
        {{{"width", "-5"}, {"height", "40px"}}, -5, 40},
    };
    for (const Case& c : cases) {
        auto button = Prepare<CZyButton>(c.attributes);
        EXPECT_EQ(button->width, c.width);
        EXPECT_EQ(button->height, c.height);
        EXPECT_EQ(button->drawWidth, c.width);
        EXPECT_EQ(button->drawHeight, c.height);
    }
}

// The flag depends on textposx being present, not on its value: "0" sets it. textposy alone is
// stored but leaves the flag false.
TEST(CZyButtonTest, TextPositionIsGivenOnlyWhenTextposxExists)
{
    auto given = Prepare<CZyButton>({{"textposx", "0"}, {"textposy", "7"}});
    EXPECT_TRUE(given->textPosGiven);
    EXPECT_EQ(given->textPosX, 0);
    EXPECT_EQ(given->textPosY, 7);

    auto onlyY = Prepare<CZyButton>({{"textposy", "7"}});
    EXPECT_FALSE(onlyY->textPosGiven);
    EXPECT_EQ(onlyY->textPosY, 7);
}

TEST(CZyButtonTest, CaptionTooltipAndClickFunction)
{
    auto button = Prepare<CZyButton>({{"label", "OK"}, {"tooltip-text", "Accept"}, {"onclick", "accept"}});
    EXPECT_EQ(button->caption, "OK");
    EXPECT_EQ(button->tooltipText, "Accept");
    EXPECT_EQ(button->clickFunction, "accept");
    EXPECT_TRUE(button->drawText);
    EXPECT_EQ(button->disabledTextColor, GetSysColor(COLOR_GRAYTEXT));
}

TEST(CZyButtonTest, FontComesFromFamilyAndFontProperties)
{
    auto plain = Prepare<CZyButton>({});
    ASSERT_NE(plain->font, nullptr);
    EXPECT_STREQ(plain->font->GetDescription().lfFaceName, "tahoma");
    // The default height is negative while a given font-size is stored as a positive number, so 14
    // below stays 14. In a LOGFONT the sign matters: negative means character height, positive
    // means cell height.
    EXPECT_EQ(plain->font->GetDescription().lfHeight, -11);
    EXPECT_EQ(plain->font->GetFontColor(), 0u);

    auto styled = Prepare<CZyButton>({{"font-family", "dejavu serif"}, {"font-size", "14"},
                                      {"font-color", "rgb(0,0,255)"}, {"font-italic", "true"}});
    ASSERT_NE(styled->font, nullptr);
    EXPECT_STREQ(styled->font->GetDescription().lfFaceName, "dejavu serif");
    EXPECT_EQ(styled->font->GetDescription().lfHeight, 14);
    EXPECT_EQ(styled->font->GetDescription().lfItalic, 1);
    EXPECT_EQ(styled->font->GetFontColor(), RGB(0, 0, 255));
}

TEST(CZyButtonTest, PreparingAgainReplacesTheFont)
{
    CZyButton button;
    button.Put("font-size", "9");
    button.preCreateControl();
    button.Put("font-size", "20");
    // The second call must read the properties afresh; keeping the existing font would leave the
    // height at 9.
    button.preCreateControl();
    ASSERT_NE(button.font, nullptr);
    EXPECT_EQ(button.font->GetDescription().lfHeight, 20);
}

TEST(CZyButtonTest, FontHasThePropertiesReadWhenPrepared)
{
    // The font is made when first used; what it is made of is read while preparing.
    auto styled = Prepare<CZyButton>({{"font-size", "14"}});
    auto plain = Prepare<CZyButton>({});
    // The properties change after preparation but before the test first touches either font.
    // Reading them only at that first use would give 30 and bold instead of the values asserted
    // below.
    for (CZyButton* button : {styled.get(), plain.get()}) {
        button->Put("font-size", "30");
        button->Put("font-family", "DejaVu Serif");
        button->Put("font-bold", "true");
    }
    EXPECT_EQ(styled->font->GetDescription().lfHeight, 14);
    EXPECT_EQ(plain->font->GetDescription().lfHeight, -11);
    EXPECT_STREQ(plain->font->GetDescription().lfFaceName, "tahoma");
    EXPECT_EQ(plain->font->GetDescription().lfWeight, 400);
}

TEST(CZyButtonTest, ChangingOneButtonsFontLeavesTheOthers)
{
    auto first = Prepare<CZyButton>({});
    auto second = Prepare<CZyButton>({});
    auto third = Prepare<CZyButton>({});
    // The first button's font is touched before the second one is changed, the third's only
    // afterwards. A shared font would therefore show up in either order of use.
    ASSERT_NE(first->font.get(), nullptr);
    second->font->SetWeight(700);
    second->font->SetFontColor(RGB(255, 0, 0));
    for (CZyButton* other : {first.get(), third.get()}) {
        EXPECT_NE(other->font.get(), second->font.get());
        EXPECT_EQ(other->font->GetDescription().lfWeight, 400);
        EXPECT_EQ(other->font->GetFontColor(), 0u);
    }
}

}  // namespace
