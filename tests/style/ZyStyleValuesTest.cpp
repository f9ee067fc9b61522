#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "style/ZyStyleValues.h"

namespace {

struct ColourCase {
    const char* text;
    COLORREF expected;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// Four ignored characters, red, green, blue, one ignored final character.
const ColourCase kColourCases[] = {
    {"", 0x00FFFFFF},
    {"red", 0x00FFFFFF},
    {"abc,1,2)", 0x00FFFFFF},           // comma within the first four characters
    {"rgb(255,128,0)", 0x000080FF},
    {"rgb(10,20,30)", 0x001E140A},
    {"rgb(10,20,30", 0x0003140A},       // the final character is always dropped
    {"rgb(10,20,3", 0x0000140A},
    {"rgb(10,20,)", 0x0000140A},
    {"rgb(256,300,0)", 0x00002C00},     // low 8 bits: 256 reads 0, 300 reads 44
    {"rgb(-1,0,0)", 0x000000FF},
    {"rgb(1,2)", 0x00020201},           // one comma: green and blue both after it
    {"rgb(1,2,3,4)", 0x00040201},       // green stops at the next comma, blue after the last
    {"rgb(,5,6)", 0x00060500},          // comma at index 4 is allowed: red 0
    {"rgb(,,)", 0x00000000},
    {"rgb( 10,\t20, 30)", 0x001E140A},  // atoi skips leading whitespace
    {"rgb(12a,34b,56c)", 0x0038220C},   // and stops at the first non-digit
    {"rgb(+7,+8,+9)", 0x00090807},
    {"rgb(99999999999999999999,0,0)", 0x000000FF},  // out of range clamps like atoi
    {"rgb(-99999999999999999999,0,0)", 0x00000000},
    {"xxxxxxxx", 0x00FFFFFF},
};

class ColourStrings : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourStrings, ParseToColourValue)
{
    EXPECT_EQ(sarvo::ColorStrToRGB(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourStrings, testing::ValuesIn(kColourCases));

}  // namespace

TEST(StyleValues, InvertColorClearsTheTopByte)
{
    EXPECT_EQ(sarvo::InvertColor(0xFF000000), 0x00FFFFFFu);
    EXPECT_EQ(sarvo::InvertColor(0x00123456), 0x00EDCBA9u);
}

TEST(StyleValues, DarkenColorScalesOnlyForFactorsBelowOne)
{
    EXPECT_EQ(sarvo::DarkenColor(0x00FFFFFF, 0.5), 0x007F7F7Fu);
    EXPECT_EQ(sarvo::DarkenColor(0xFF204080, 0.5), 0x00102040u);
    EXPECT_EQ(sarvo::DarkenColor(0xFF204080, 0.0), 0u);
    for (double factor : {1.0, -0.1, 2.0, std::nan("")})
        EXPECT_EQ(sarvo::DarkenColor(0xFF204080, factor), 0xFF204080u) << factor;
}

TEST(StyleValues, GrayColorWeightsRedInTheLowByte)
{
    EXPECT_EQ(sarvo::GrayColor(0x000000FF), 0x004C4C4Cu);  // 255 * 0.299
    EXPECT_EQ(sarvo::GrayColor(0x00FF0000), 0x001D1D1Du);  // 255 * 0.114
    EXPECT_EQ(sarvo::GrayColor(0x0000FF00), 0x00959595u);  // 255 * 0.587
    EXPECT_EQ(sarvo::GrayColor(0), 0u);
}

TEST(StyleValues, GrayMirrorColorWeightsRedInTheHighByte)
{
    EXPECT_EQ(sarvo::GrayMirrorColor(0x00FF0000), 0x004C4C4Cu);
    EXPECT_EQ(sarvo::GrayMirrorColor(0x000000FF), 0x001D1D1Du);
    EXPECT_EQ(sarvo::GrayMirrorColor(0x0000FF00), 0x00959595u);
}

TEST(StyleValues, LowCaseTouchesOnlyAsciiLetters)
{
    std::string s = "AbZ@[`{ \xC3\x89T\xC3\xA9-09";
    sarvo::LowCase(s);
    EXPECT_EQ(s, "abz@[`{ \xC3\x89t\xC3\xA9-09");
}
