/*
 * Checks how CQStringParser splits a line at a delimiter, keeps delimiters inside quotes, and
 * finds fields by whole text or by part. Fields count from 1, while field 0 is the whole input.
 * Table cases cover the splitting rules, and generated lines of up to a million fields check that
 * none is lost.
 */
#include "app/CQStringParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Fields(const CQStringParser& p, bool strip = false)
{
    std::vector<std::string> fields;
    // Starts at 1 because field 0 would return the whole line.
    for (int i = 1; i <= p.GetCount(); ++i)
        fields.push_back(p.GetField(i, strip).str());
    return fields;
}

}  // namespace

TEST(CQStringParserTest, SplitsAtTheDelimiter)
{
    struct Case {
        const char* text;
        char delimiter;
        char quote;
        // There is one more field than there are delimiters outside quotes, so empty text gives
        // one empty field and "a,b," gives three. A '\0' delimiter turns splitting off and a '\0'
        // quote turns quoting off. An unclosed quote runs to the end of the line, and text after a
        // closing quote stays in the same field.
        std::vector<std::string> fields;
    } cases[] = {
        {"a,b,c", ',', '"', {"a", "b", "c"}},
        {"a,b,", ',', '"', {"a", "b", ""}},
        {"", ',', '"', {""}},
        {",", ',', '"', {"", ""}},
        {"a,,b", ',', '"', {"a", "", "b"}},
        {"one", ',', '"', {"one"}},
        {"a,b", '\0', '"', {"a,b"}},
        {"\"x,y\",z", ',', '"', {"\"x,y\"", "z"}},
        {"\"x,y\",z", ',', '\0', {"\"x", "y\"", "z"}},
        {"\"open,rest", ',', '"', {"\"open,rest"}},
        {"\"q\"tail,n", ',', '"', {"\"q\"tail", "n"}},
        {"\"q\",", ',', '"', {"\"q\"", ""}},
        {"a|b", '|', '"', {"a", "b"}},
    };
    for (const Case& c : cases) {
        CQStringParser p(c.text, c.delimiter, c.quote);
        EXPECT_EQ(Fields(p), c.fields) << c.text;
        EXPECT_EQ(p.GetCount(), static_cast<int>(c.fields.size())) << c.text;
        EXPECT_EQ(p.GetField(0).str(), c.text);
    }
}

TEST(CQStringParserTest, StripRemovesQuotesAndOutOfRangeFieldsAreEmpty)
{
    CQStringParser p("\"x,y\",z", ',', '"');
    EXPECT_EQ(p.GetField(1, true).str(), "x,y");
    EXPECT_EQ(p.GetField(1, false).str(), "\"x,y\"");
    // Two fields exist, so 3 is the first index past the end; it and the negative index give empty
    // text.
    EXPECT_EQ(p.GetField(3).str(), "");
    EXPECT_EQ(p.GetField(-1).str(), "");
    EXPECT_EQ(p.GetField(1000).str(), "");
}

TEST(CQStringParserTest, FindsFieldsByTextOrPart)
{
    CQStringParser p("simple,Flat,image", ',', '"');
    int n = 0;
    // The last argument asks for an exact match of case. The found field comes back in its own
    // spelling and its position goes into n, or -1 when nothing matches.
    EXPECT_EQ(p.FindField("flat", &n, false).str(), "Flat");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(p.FindField("flat", &n, true).str(), "");
    EXPECT_EQ(n, -1);
    EXPECT_EQ(p.FindField("Flat", &n, true).str(), "Flat");
    EXPECT_EQ(n, 2);
    // FindField compares the whole field, so a leading part is not enough.
    EXPECT_EQ(p.FindField("fla", &n, false).str(), "");
    EXPECT_EQ(n, -1);

    // Contains anywhere: "simple" holds "im" before "image" does.
    EXPECT_EQ(p.FindFieldContaining("im", &n, false).str(), "simple");
    EXPECT_EQ(n, 1);
    EXPECT_EQ(p.FindFieldContaining("MAG", &n, false).str(), "image");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(p.FindFieldContaining("MAG", &n, true).str(), "");
    EXPECT_EQ(n, -1);
    // The position pointer may be null when only the text is wanted.
    EXPECT_EQ(p.FindFieldContaining("zz", nullptr, false).str(), "");
}

TEST(CQStringParserTest, LongLinesKeepEveryField)
{
    // Field i is "f<i>", or the same in quotes around a delimiter when quoted.
    const struct {
        int fields;
        bool quoted;
    } cases[] = {{9, false}, {10, false}, {11, false}, {21, true}, {1000, false}, {1000000, false}, {100000, true}};
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < c.fields; ++i) {
            if (i > 0)
                text += ',';
            text += c.quoted ? "\"f" + std::to_string(i) + ",\"" : "f" + std::to_string(i);
        }
        CQStringParser p(text.c_str(), ',', '"');
        ASSERT_EQ(p.GetCount(), c.fields) << c.fields;
        EXPECT_EQ(p.GetField(0).str(), text) << c.fields;
        // ASSERT ends the test at the first wrong field instead of reporting up to a million of
        // them.
        for (int i = 0; i < c.fields; ++i) {
            const std::string want = "f" + std::to_string(i) + (c.quoted ? "," : "");
            ASSERT_EQ(p.GetField(i + 1, true).str(), want) << c.fields;
        }
        // The highest number occurs only in the last field: with 21 fields "f20" is part of no
        // earlier one, so the search has to reach position 21. The found text keeps its quotes, as
        // nothing asks for stripping.
        const std::string last = "f" + std::to_string(c.fields - 1);
        int n = 0;
        EXPECT_EQ(p.FindFieldContaining(last.c_str(), &n, true).str(), c.quoted ? "\"" + last + ",\"" : last);
        EXPECT_EQ(n, c.fields) << c.fields;
    }
}
