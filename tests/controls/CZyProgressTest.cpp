/*
 * Checks the fields of a progress bar and a slider after preparation, first without attributes, so
 * that the fallbacks show, then with values given. Flags, colours and numbers all arrive as
 * strings, so the tests also settle how missing, empty or differently cased values are read.
 */
#include "controls/CZyProgress.h"

#include <gtest/gtest.h>

#include "controls/CZySlideCtrl.h"
#include "controls/PrepareWidget.h"

namespace {

TEST(CZyProgressTest, DefaultsWithoutAttributes)
{
    auto bar = Prepare<CZyProgress>({});
    EXPECT_EQ(bar->width, 100);
    EXPECT_EQ(bar->height, 25);
    // Red is the low byte of a COLORREF, so this is RGB(151, 174, 210), a light blue.
    EXPECT_EQ(bar->barColor, 0xD2AE97u);
    EXPECT_EQ(bar->backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(bar->position, 0);
    EXPECT_TRUE(bar->showProgress);
    EXPECT_FALSE(bar->border);
    EXPECT_FALSE(bar->transparent);
    EXPECT_EQ(bar->textColor, 0u);
    EXPECT_EQ(bar->decoratePos, 0);
}

TEST(CZyProgressTest, AttributesAreRead)
{
    auto bar = Prepare<CZyProgress>({{"pos", "42"}, {"foreground-color", "rgb(0,0,200)"},
                                     {"background-color", "rgb(9,9,9)"}, {"text", "Copying"},
                                     {"text-align", "left"}, {"border", "true"}, {"show-progress", "false"},
                                     {"transparent", "true"}, {"decorate-pos", "12"}, {"font-color", "rgb(1,2,3)"}});
    EXPECT_EQ(bar->position, 42);
    EXPECT_EQ(bar->barColor, RGB(0, 0, 200));
    EXPECT_EQ(bar->backgroundColor, RGB(9, 9, 9));
    EXPECT_EQ(bar->caption, "Copying");
    EXPECT_EQ(bar->captionAlign, "left");
    EXPECT_TRUE(bar->border);
    EXPECT_FALSE(bar->showProgress);
    EXPECT_TRUE(bar->transparent);
    EXPECT_EQ(bar->decoratePos, 12);
    EXPECT_EQ(bar->textColor, RGB(1, 2, 3));

    // Neither capitalised value is recognised, so both flags keep their defaults: show-progress is
    // turned off by "false" alone, and border is turned on by "true" alone.
    auto capitals = Prepare<CZyProgress>({{"show-progress", "False"}, {"border", "True"}});
    EXPECT_TRUE(capitals->showProgress);
    EXPECT_FALSE(capitals->border);
}

TEST(CZySlideCtrlTest, DefaultsWithoutAttributes)
{
    auto slider = Prepare<CZySlideCtrl>({});
    EXPECT_EQ(slider->width, 100);
    EXPECT_EQ(slider->height, 40);
    EXPECT_EQ(slider->midText, "00:00:00");
    EXPECT_EQ(slider->midTextCentre, 0);  // no "width" attribute: centred at x = 0
    EXPECT_EQ(slider->thumbWidth, 10);
    EXPECT_EQ(slider->thumbHeight, 15);
    EXPECT_TRUE(slider->horizontal);
    EXPECT_TRUE(slider->spans.empty());
    // The colours of the empty string: white.
    EXPECT_EQ(slider->thumbColor, 0xFFFFFFu);
    EXPECT_EQ(slider->selectionColor, 0xFFFFFFu);
    EXPECT_EQ(slider->goneColor, 0xFFFFFFu);
}

TEST(CZySlideCtrlTest, MiddleTextIsCentredOnHalfTheWidthAttribute)
{
    auto slider = Prepare<CZySlideCtrl>({{"width", "300"}, {"pos", "1200"}, {"channel-height", "4"}});
    EXPECT_EQ(slider->width, 300);
    EXPECT_EQ(slider->midTextCentre, 300);
    EXPECT_EQ(slider->position, 1200);
    EXPECT_EQ(slider->channelHeight, 4);
}

TEST(CZySlideCtrlTest, WhiteOrAbsentFontColourMeansGreyText)
{
    struct Case {
        Attributes attributes;
        COLORREF color;
    };
    // The value 0 marks text without a colour of its own. White and black both end there, so a
    // black given on purpose cannot be told from a missing attribute, while RGB(10,20,30) passes
    // through unchanged.
    const Case cases[] = {
        {{}, 0},
        {{{"font-color", "rgb(255,255,255)"}}, 0},
        {{{"font-color", "rgb(0,0,0)"}}, 0},
        {{{"font-color", "rgb(10,20,30)"}}, RGB(10, 20, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prepare<CZySlideCtrl>(c.attributes)->textColor, c.color);
}

}  // namespace
