/*
 * Checks what static text, hyperlinks, group boxes and gif widgets hold after their attributes are
 * read. Most of it concerns static text, where one attribute can override another and an absent
 * value may differ from an empty one. Every widget comes from Prepare, and the tests share no
 * state.
 */
#include "controls/CZyStatic.h"

#include <gtest/gtest.h>

#include "controls/CZyGif.h"
#include "controls/CZyGroup.h"
#include "controls/CZyHyperLink.h"
#include "controls/PrepareWidget.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

namespace {

TEST(CZyStaticTest, DefaultsWithoutAttributes)
{
    auto text = Prepare<CZyStatic>({});
    EXPECT_EQ(text->width, 100);
    EXPECT_EQ(text->height, 25);
    EXPECT_EQ(text->textAlign, "center");
    EXPECT_EQ(text->drawMethod, CZyStatic::kNoDrawMethod);
    // The three fill colours fall back to system colours, so they are compared with GetSysColor
    // and not with fixed numbers that would depend on the desktop theme.
    EXPECT_EQ(text->color1, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(text->color2, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(text->color3, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(text->backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(text->textColor, 0u);
    EXPECT_FALSE(text->transparent);
    EXPECT_FALSE(text->attributeImage);
}

TEST(CZyStaticTest, SizeToContentIsForcedOffForMultiLineText)
{
    struct Case {
        Attributes attributes;
        bool multiLine;
        bool sizeToContent;
    };
    // Multi-line wins over sizetocontent wherever both apply. Both attributes need the exact
    // "true": "True" leaves the text on one line, so sizing stays on, and "TRUE" does not turn
    // sizing on at all. An escaped \r without \n is not a line break.
    const Case cases[] = {
        {{{"sizetocontent", "true"}}, false, true},
        {{{"sizetocontent", "true"}, {"multiline", "true"}}, true, false},
        {{{"multiline", "True"}, {"sizetocontent", "true"}}, false, true},
        {{{"sizetocontent", "TRUE"}}, false, false},
        // A line break in the text makes it multi-line, escaped or not.
        {{{"sizetocontent", "true"}, {"label", "a\\r\\nb"}}, true, false},
        {{{"sizetocontent", "true"}, {"label", "a\nb"}}, true, false},
        {{{"sizetocontent", "true"}, {"label", "a\\rb"}}, false, true},
    };
    for (const Case& c : cases) {
        auto text = Prepare<CZyStatic>(c.attributes);
        EXPECT_EQ(text->multiLine, c.multiLine);
        EXPECT_EQ(text->sizeToContent, c.sizeToContent);
    }
}

TEST(CZyStaticTest, FillEffectValues)
{
    auto text = Prepare<CZyStatic>({{"drawmethod", "2"}, {"color1", "rgb(255,0,0)"}, {"color2", ""},
                                    {"color3", "rgb(0,0,255)"}, {"granularity", "260"}, {"coloring", "7"}});
    EXPECT_EQ(text->drawMethod, 2);
    EXPECT_EQ(text->color1, RGB(255, 0, 0));
    // An empty fill colour counts as missing and keeps the system colour; it does not turn white.
    EXPECT_EQ(text->color2, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(text->color3, RGB(0, 0, 255));
    // 260 is 0x104, and cutting it to one byte leaves 4. Values above 255 wrap around and are not
    // clamped.
    EXPECT_EQ(text->granularity, 4);  // low 8 bits
    EXPECT_EQ(text->coloring, 7);

    // A present method reads as a number; only an absent one means none.
    EXPECT_EQ(Prepare<CZyStatic>({{"drawmethod", ""}})->drawMethod, 0);
}

TEST(CZyStaticTest, TextAndLook)
{
    auto text = Prepare<CZyStatic>({{"label", "Line one\\r\\nLine two"}, {"text-align", "right"},
                                    {"transparent", "true"}, {"border", "true"}, {"sizetoimage", "true"},
                                    {"background-color", "rgb(5,5,5)"}, {"font-color", "rgb(6,6,6)"}});
    // The escaped line break is a real one as soon as the text is read.
    EXPECT_EQ(text->text, "Line one\r\nLine two");
    EXPECT_TRUE(text->multiLine);
    EXPECT_EQ(text->textAlign, "right");
    EXPECT_TRUE(text->transparent);
    EXPECT_TRUE(text->border);
    EXPECT_TRUE(text->sizeToImage);
    EXPECT_EQ(text->backgroundColor, RGB(5, 5, 5));
    EXPECT_EQ(text->textColor, RGB(6, 6, 6));
    // No font name or size was given, yet a font must still be there after preparation.
    ASSERT_NE(text->font, nullptr);
}

TEST(CZyHyperLinkTest, DefaultsAndAttributes)
{
    auto plain = Prepare<CZyHyperLink>({});
    EXPECT_EQ(plain->width, 100);
    EXPECT_EQ(plain->height, 25);
    // With red in the low byte these are blue for a link, RGB(85, 26, 139), a purple, for a
    // visited one, and red under the mouse.
    EXPECT_EQ(plain->linkColor, 0x00FF0000u);
    EXPECT_EQ(plain->visitedColor, 0x008B1A55u);
    EXPECT_EQ(plain->hoverColor, 0x000000FFu);
    EXPECT_EQ(plain->textAlign, "center");
    EXPECT_TRUE(plain->fitToText);
    EXPECT_FALSE(plain->visited);

    auto link = Prepare<CZyHyperLink>({{"url", "example.org"}, {"text", "Home"}, {"link-color", "rgb(1,0,0)"},
                                       {"hover-color", "rgb(2,0,0)"}, {"visited-color", "rgb(3,0,0)"},
                                       {"transparent", "true"}, {"text-align", "left"}});
    EXPECT_EQ(link->url, "example.org");
    EXPECT_EQ(link->text, "Home");
    EXPECT_EQ(link->linkColor, RGB(1, 0, 0));
    EXPECT_EQ(link->hoverColor, RGB(2, 0, 0));
    EXPECT_EQ(link->visitedColor, RGB(3, 0, 0));
    EXPECT_TRUE(link->transparent);
    EXPECT_EQ(link->textAlign, "left");
}

TEST(CZyGroupTest, GroupIsAPanelWithItsOwnSelector)
{
    auto group = Prepare<CZyGroup>({{"label", "Mode"}, {"style", "window"}, {"roundx", "4"}});
    // The style attribute goes to groupStyle and must not replace the selector, which stays
    // "group".
    EXPECT_EQ(group->styleSelector, "group");
    EXPECT_EQ(group->titleText, "Mode");
    EXPECT_EQ(group->groupStyle, "window");
    // A value for roundx is enough to make the group rounded; no other rounding attribute is given
    // here.
    EXPECT_TRUE(group->rounded);
}

TEST(CZyGifTest, MissingSizeGivesHundredByHundred)
{
    auto gif = Prepare<CZyGif>({{"image", "anim\\spin.gif"}});
    EXPECT_EQ(gif->width, 100);
    EXPECT_EQ(gif->height, 100);
    // The path is stored as written, with its single backslash, and is not resolved to a full path
    // at this stage.
    EXPECT_EQ(gif->imageFile, "anim\\spin.gif");
    EXPECT_FALSE(gif->animated);
}

}  // namespace
