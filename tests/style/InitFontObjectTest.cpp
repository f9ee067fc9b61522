/*
 * Checks how InitFontObject turns a widget's font properties into a font, for a CAutoFont passed
 * by pointer and for a ZyFontDescription. Properties come from attributes set with Put or from a
 * stylesheet block attached through styleHints, and the attribute wins where both name the same
 * one. The helpers fill a widget, apply it to a font and read the LOGFONT back, with the text
 * colour fetched separately. The last test requires both routes to give the same font.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "style/CAutoFont.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "style/ZyFontDescription.h"
#include "xul/CZyWidget.h"

namespace {

using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

// Changes the caller's font in place, so a test can apply a widget twice or read the colour
// afterwards.
LOGFONT applied(CZyWidget& widget, CAutoFont& font)
{
    widget.InitFontObject(&font);
    LOGFONT lf{};
    font.GetLogFont(&lf);
    return lf;
}

// Starts from a new widget and a default font on each call. The font is gone on return, so the
// colour leaves through the pointer; null means the caller does not want it.
LOGFONT fromAttributes(Attributes attributes, COLORREF* colour = nullptr)
{
    CZyWidget widget;
    for (const auto& [key, value] : attributes)
        widget.Put(key, value);
    CAutoFont font;
    LOGFONT lf = applied(widget, font);
    if (colour)
        *colour = font.GetFontColor();
    return lf;
}

}  // namespace

TEST(InitFontObject, NoFontPropertiesLeaveTheDefaults)
{
    // Starts at 1 so that the 0 expected below must have been written by the helper.
    COLORREF colour = 1;
    LOGFONT lf = fromAttributes({{"label", "x"}}, &colour);
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_STREQ(lf.lfFaceName, "tahoma");
    EXPECT_EQ(colour, 0u);
}

TEST(InitFontObject, AppliesEveryProperty)
{
    COLORREF colour = 0;
    LOGFONT lf = fromAttributes({{"font-size", "12px"},
                                 {"font-italic", "true"},
                                 {"font-orientation", "900"},
                                 {"font-underline", "true"},
                                 {"font-color", "rgb(10,20,30)"},
                                 {"font-width", "5"},
                                 {"font-strikeout", "true"}},
                                &colour);
    // The "px" after the digits is ignored.
    EXPECT_EQ(lf.lfHeight, 12);  // the number itself, not negated
    EXPECT_EQ(lf.lfItalic, 1);
    // The single property font-orientation sets both angles, escapement as well as orientation.
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfOrientation, 900);
    EXPECT_EQ(lf.lfUnderline, 1);
    // A COLORREF keeps red in the lowest byte: 10, 20, 30 are 0x0A, 0x14, 0x1E, which gives
    // 0x001E140A.
    EXPECT_EQ(colour, 0x001E140Au);
    EXPECT_EQ(lf.lfWidth, 5);
    EXPECT_EQ(lf.lfStrikeOut, 1);
}

TEST(InitFontObject, WeightOverridesBold)
{
    EXPECT_EQ(fromAttributes({{"font-bold", "true"}, {"font-weight", "300"}}).lfWeight, 300);
    EXPECT_EQ(fromAttributes({{"font-bold", "true"}}).lfWeight, 700);
}

TEST(InitFontObject, FlagsAreOnOnlyForExactTrue)
{
    // Attribute values are compared as written, without the lower-casing that stylesheet values
    // get, so "True" and "TRUE" do not count.
    LOGFONT lf = fromAttributes({{"font-bold", "True"}, {"font-italic", "1"}, {"font-underline", "yes"},
                                 {"font-strikeout", "TRUE"}});
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 0);
}

TEST(InitFontObject, PresentButMalformedColourIsWhite)
{
    COLORREF colour = 0;
    // An empty attribute still counts as present here and gives white, whereas a missing one
    // leaves the default 0.
    fromAttributes({{"font-color", ""}}, &colour);
    EXPECT_EQ(colour, 0x00FFFFFFu);
    fromAttributes({{"font-color", "blue"}}, &colour);
    EXPECT_EQ(colour, 0x00FFFFFFu);
}

TEST(InitFontObject, StylesheetValuesAreLowerCasedSoTrueMatches)
{
    UCss css;
    // The text ends right after "font-width:", which leaves that property with an empty value.
    // "True" is stored as "true" and so passes the exact comparison.
    std::istringstream in(".title {\nfont-bold: True\nfont-size: 16\nfont-width:");
    css.load(in);
    CZyWidget widget;
    // css is declared before widget and so is destroyed after it, which keeps this pointer valid
    // for the widget's whole life.
    widget.styleHints = css.getStyleHints(".title");
    ASSERT_NE(widget.styleHints, nullptr);
    CAutoFont font;
    LOGFONT lf = applied(widget, font);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfHeight, 16);
    EXPECT_EQ(lf.lfWidth, 0);  // an empty stylesheet value is not present

    widget.Put("font-size", "9");  // the attribute wins over the stylesheet
    EXPECT_EQ(applied(widget, font).lfHeight, 9);
}

TEST(InitFontObject, ADescriptionGetsWhatTheFontGets)
{
    // Covers no properties, a full set with a negative angle, a weight over bold with a malformed
    // colour, and flags that are not exactly "true".
    const Attributes cases[] = {
        {},
        {{"font-size", "12px"}, {"font-bold", "true"}, {"font-italic", "true"}, {"font-orientation", "-450"},
         {"font-underline", "true"}, {"font-color", "rgb(10,20,30)"}, {"font-width", "5"}, {"font-strikeout", "true"}},
        {{"font-bold", "true"}, {"font-weight", "300"}, {"font-color", "red"}},
        {{"font-bold", "True"}, {"font-italic", "1"}},
    };
    for (const Attributes& attributes : cases) {
        CZyWidget widget;
        for (const auto& [key, value] : attributes)
            widget.Put(key, value);
        // No case sets a face, so the name given to the constructors has to survive both routes.
        CAutoFont font("DejaVu Serif");
        LOGFONT expected = applied(widget, font);
        ZyFontDescription description("DejaVu Serif");
        widget.InitFontObject(description);
        CAutoFont made(description);
        LOGFONT lf{};
        ASSERT_EQ(made.GetLogFont(&lf), static_cast<int>(sizeof lf));
        // Compares raw bytes, including those after the terminator of lfFaceName, which is why
        // both structures start zeroed.
        EXPECT_EQ(std::memcmp(&lf, &expected, sizeof lf), 0) << attributes.size() << " attributes";
        EXPECT_EQ(description.fontColor, font.GetFontColor());
        EXPECT_EQ(made.GetFontColor(), font.GetFontColor());
    }
}
