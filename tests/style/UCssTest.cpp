/*
 * Pins down the stylesheet grammar that UCss accepts and how the result is looked up. A table of
 * short texts goes through parse(), which loads a stream and copies the sheet into plain maps, so
 * a case compares everything that was read and not just one value. Separate tests load real files,
 * where CR LF line ends and path separators matter. The rest cover lookups, copies of UStyleHints
 * and parseBlock used by itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "style/UCss.h"
#include "style/UStyleHints.h"

#include "../support/ScratchDir.h"

namespace {

using Props = UStyleHints::PropertyMap;
using Sheet = std::map<std::string, Props>;

// Copies the properties out of the hints, so the result stays usable after css is destroyed, as
// parse() needs.
Sheet dump(const UCss& css)
{
    Sheet out;
    for (const auto& [selector, hints] : css.getStyleHints())
        out[selector] = hints->getProperties();
    return out;
}

Sheet parse(const std::string& text)
{
    UCss css;
    std::istringstream in(text);
    css.load(in);
    return dump(css);
}

struct GrammarCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A std::string rather than a literal pointer, so that a case can give a length: 13 keeps the
    // text after an embedded NUL, where a plain literal would stop.
    std::string text;
    // A selector with an empty map was defined without properties; a selector that is absent was
    // not defined at all.
    Sheet expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GrammarCase& c, std::ostream* os) { *os << c.name; }

// The longest value that is kept whole. Both strings must stay above the table, because globals in
// one source file are initialised from top to bottom.
const std::string k63(63, 'a');
// 63 times 'b' and seven 'c', so the kept part is all 'b' and a cut in the wrong place shows at
// once.
const std::string k70 = std::string(63, 'b') + "ccccccc";

// Most results follow from reading by words, while a value takes the rest of its line. In "x {
// color: red; }" the value is "red; }", so the brace is swallowed and the block runs on until a
// line with "}" alone. In "color : red" the word ending in a colon is ":" itself, which leaves an
// empty name. In "{ { { } } }" the first brace is the selector, the second opens the block, the
// third is stray and the first "}" closes it. An overlong value is cut to 63 and ends all reading,
// so neither "w" nor "y" appears.
const GrammarCase kGrammarCases[] = {
    {"EmptyInput", "", {}},
    {"OnlyComments", "/* one */\n  /* two\n lines */ /**/\n", {}},
    {"EmptyBlockStillDefinesSelector", ".a {\n}\n", {{".a", {}}}},
    {"WorkedExample", ".toolbar {\nImage: Bar.BMP;\nfont-size: 12\n}\n",
     {{".toolbar", {{"image", "bar.bmp"}, {"font-size", "12"}}}}},
    {"SelectorIsLowerCased", ".Big {\nA: 1\n}\n", {{".big", {{"a", "1"}}}}},
    {"OnlyTheLastSemicolonOfTheLineGoes", "x {\nwidth: 4 ;\nheight: 4; \n}\n",
     {{"x", {{"width", "4 "}, {"height", "4; "}}}}},
    {"OneDeclarationPerLine", "x {\ncolor: red; width: 4;\n}\n", {{"x", {{"color", "red; width: 4"}}}}},
    {"OneLineBlockRunsToALoneBrace", "x { color: red; }\ny {\nb: 2\n}\n",
     {{"x", {{"color", "red; }"}, {"b", "2"}}}}},
    {"EmptyValueTakesTheNextNonBlankLine", "x {\ncolor:\n\n   Blue\n}\n", {{"x", {{"color", "blue"}}}}},
    {"ColonNeedsWhitespaceAfterIt", "x {\ncolor:red;\n}\n", {{"x", {}}}},
    {"SpacedColonGivesTheEmptyName", "x {\ncolor : red\n}\n", {{"x", {{"", "red"}}}}},
    {"SelectorGluedToBraceIsStrayText", "button{\ncolor: red;\n}\n", {}},
    {"TwoWordSelectorIsStrayText", "a b {\ncolor: red\n}\n", {}},
    {"BraceMayStandOnTheNextLine", "x\n\n{\na: 1\n}\n", {{"x", {{"a", "1"}}}}},
    {"RepeatedSelectorReplacesTheBlock", "x {\na: 1\nb: 2\n}\nx {\nc: 3\n}\n", {{"x", {{"c", "3"}}}}},
    {"RepeatedNameKeepsTheLastValue", "x {\na: 1\na: 2\n}\n", {{"x", {{"a", "2"}}}}},
    {"CommentBeforeSelectorOnItsLine", "/* a * b */ .x {\ncolor: red\n}\n", {{".x", {{"color", "red"}}}}},
    {"CommentsBeforeAPropertyWord", "x {\n/* c */ /* d */ color: red\n}\n", {{"x", {{"color", "red"}}}}},
    {"CommentInsideAValueIsText", "x {\ncolor: red /* c */\n}\n", {{"x", {{"color", "red /* c */"}}}}},
    // The '/' is dropped as the selector's character, so "*" and "*/" become
    // words of their own and "*/" is the selector that meets the brace.
    {"CommentBetweenSelectorAndBraceHidesTheBlock", "x /* c */ {\ncolor: red\n}\n",
     {{"*/", {{"color", "red"}}}}},
    {"SlashWithoutStarIsDropped", "/x {\n/color: red\n}\n", {{"x", {{"color", "red"}}}}},
    {"SlashSpaceStarOpensAComment", "/ * gone */ x {\n}\n", {{"x", {}}}},
    {"BraceSemicolonDoesNotClose", "x {\na: 1\n};\ny {\nb: 2\n}\nz {\n}\n",
     {{"x", {{"a", "1"}, {"b", "2"}}}, {"z", {}}}},
    {"BraceGluedToTextDoesNotClose", "x {\na: 1\n}x\nb: 2\n}\n", {{"x", {{"a", "1"}, {"b", "2"}}}}},
    {"SixtyThreeCharacterValueIsKept", "x {\nv: " + k63 + "\n}\ny {\n}\n", {{"x", {{"v", k63}}}, {"y", {}}}},
    {"LongerValueEndsTheStylesheet", "a {\nk: 1\n}\nx {\nv: " + k70 + "\nw: 2\n}\ny {\n}\n",
     {{"a", {{"k", "1"}}}, {"x", {{"v", k70.substr(0, 63)}}}}},
    {"NameAsTheLastWordGetsAnEmptyValue", "x {\nname:", {{"x", {{"name", ""}}}}},
    {"ValueAtEndOfInputWithoutLineEnd", "x {\nname: Val", {{"x", {{"name", "val"}}}}},
    {"UnterminatedCommentKeepsWhatCameBefore", "x {\na: 1\n}\n/* never closed\ny {\n}\n", {{"x", {{"a", "1"}}}}},
    {"UnterminatedBlockKeepsItsDeclarations", "x {\na: 1\n", {{"x", {{"a", "1"}}}}},
    {"ByteOrderMarkIsPartOfTheFirstWord", "\xEF\xBB\xBF.a {\n}\n", {{"\xEF\xBB\xBF.a", {}}}},
    {"OnlyAsciiLettersAreLowerCased", "x {\nK: \xC3\x89t\xC3\xA9 AZ@[\n}\n", {{"x", {{"k", "\xC3\x89t\xC3\xA9 az@["}}}}},
    {"StreamsKeepTheirCarriageReturns", "x {\nc: red;\r\n}\r\n", {{"x", {{"c", "red;\r"}}}}},
    {"EmbeddedNulIsValueText", std::string("x {\na: b\0c\n}\n", 13), {{"x", {{"a", std::string("b\0c", 3)}}}}},
    {"LoneSlash", "/", {}},
    {"LoneBrace", "{", {}},
    {"SelectorAtEndOfInput", "x {", {{"x", {}}}},
    {"LoneColonAtEndOfInput", "x {\n:", {{"x", {{"", ""}}}}},
    {"OnlyBraces", "{ { { } } }", {{"{", {}}}},
};

// Has no state of its own; each case parses into a new UCss, so the order of the table does not
// matter to the results.
class StylesheetGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(StylesheetGrammar, ParsesAsTheFormatReads)
{
    EXPECT_EQ(parse(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StylesheetGrammar, testing::ValuesIn(kGrammarCases),
                         [](const testing::TestParamInfo<GrammarCase>& info) { return std::string(info.param.name); });

// A stylesheet file in a directory of its own, removed afterwards.
struct TempFile {
    explicit TempFile(const std::string& content) : path(dir.Write("sheet.css", content)) {}
    // Must stay above path: members are initialised in declaration order, and path comes from
    // writing through dir.
    sarvo::test::TempDir dir{"css"};
    std::string path;
};

}  // namespace

TEST(UCss, FileLineEndsCrLfReadAsLf)
{
    // The carriage return has to go before the semicolon is looked for. If it stayed, the
    // semicolon would not be last on its line and the value would be "red;" plus the return, as in
    // the stream case of the table.
    TempFile file("x {\r\ncolor: Red;\r\nw: 63\r\n}\r\ny {\r\n}\r\n");
    UCss css(file.path);
    EXPECT_EQ(dump(css), (Sheet{{"x", {{"color", "red"}, {"w", "63"}}}, {"y", {}}}));
}

TEST(UCss, CrLfDoesNotCountTowardTheValueLimit)
{
    // With its carriage return counted, this value would be 64 long and over the limit. Finding
    // "y" afterwards shows that reading went on.
    const std::string v(63, 'q');
    TempFile file("x {\r\nv: " + v + "\r\n}\r\ny {\r\n}\r\n");
    UCss css(file.path);
    EXPECT_EQ(dump(css), (Sheet{{"x", {{"v", v}}}, {"y", {}}}));
}

TEST(UCss, MissingFileChangesNothing)
{
    UCss css;
    std::istringstream in("x {\na: 1\n}\n");
    css.load(in);
    // Neither failed load may throw or clear what the stream load put there before.
    css.load("/nonexistent/dir/gui.css");
    css.load(std::string(SARVO_TEST_BINARY_DIR));  // a directory, not a file
    EXPECT_EQ(dump(css), (Sheet{{"x", {{"a", "1"}}}}));
}

TEST(UCss, BackslashPathsReachTheFile)
{
    TempFile file(".a {\nb: c\n}\n");
    // Where a backslash is an ordinary character in file names, the file is found only if the path
    // is translated on the way in.
    std::string windowsStyle = file.path;
    for (char& c : windowsStyle)
        if (c == '/')
            c = '\\';
    UCss css(windowsStyle);
    EXPECT_TRUE(css.find_Properties(".a"));
}

TEST(UCss, SecondFileReplacesOnlyTheSelectorsItRepeats)
{
    TempFile first("x {\na: 1\n}\ny {\nb: 2\n}\n");
    TempFile second("y {\nc: 3\n}\nz {\nd: 4\n}\n");
    UCss css;
    css.load(first.path);
    css.load(second.path);
    // Replacement works by whole selector: "y" loses "b" instead of gaining "c" beside it.
    EXPECT_EQ(dump(css), (Sheet{{"x", {{"a", "1"}}}, {"y", {{"c", "3"}}}, {"z", {{"d", "4"}}}}));
}

TEST(UCss, LookupsAreExactAndNeverInsert)
{
    UCss css;
    std::istringstream in(".Big {\nColor: Red\n}\n");
    css.load(in);
    // Loading lower-cases selectors, but a lookup takes its argument as it is, so callers must
    // pass lower case.
    EXPECT_TRUE(css.find_Properties(".big"));
    EXPECT_FALSE(css.find_Properties(".Big"));
    EXPECT_EQ(css.getStyleHints(".Big"), nullptr);
    EXPECT_EQ(css.getStyleHints(".missing"), nullptr);
    EXPECT_FALSE(css.find_Properties(".missing"));
    // Counted after the failed lookups, since a lookup that inserted its key would raise this
    // above 1.
    EXPECT_EQ(css.getStyleHints().size(), 1u);

    UStyleHints* hints = css.getStyleHints(".big");
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->getStyle("color"), "red");
    EXPECT_FALSE(hints->find_Properties("Color"));
    // A missing name reads as an empty string and must not be added, which the size check below
    // confirms.
    EXPECT_EQ(hints->getStyle("width"), "");
    EXPECT_FALSE(hints->find_Properties("width"));
    EXPECT_EQ(hints->getProperties().size(), 1u);
}

TEST(UStyleHints, SharedEmptyStringStaysEmpty)
{
    UStyleHints hints;
    // Writes to the result of a miss. The next miss must still read as empty, and "a" must not
    // come into being.
    hints.getStyle("a") = "written by a careless caller";
    EXPECT_EQ(hints.getStyle("b"), "");
    EXPECT_FALSE(hints.find_Properties("a"));
}

TEST(UStyleHints, CopiesAreIndependent)
{
    UCss css;
    std::istringstream in("x {\na: 1\n}\n");
    css.load(in);
    // Taken by value before the sheet's own "a" is written to, so a copy that shared its
    // properties could show "2".
    UStyleHints copy = *css.getStyleHints("x");
    css.getStyleHints("x")->getStyle("a") = "2";
    EXPECT_EQ(copy.getStyle("a"), "1");
    // Built first and assigned after, so that the assignment operator is tested and not the copy
    // constructor again.
    UStyleHints assigned;
    assigned = copy;
    EXPECT_EQ(assigned.getStyle("a"), "1");
}

TEST(UCss, ParseBlockFillsTheGivenHints)
{
    UStyleHints into;
    // The text starts inside the block, because parseBlock expects the selector and the opening
    // brace to have been read already.
    std::istringstream first("a: 1\n}\n");
    EXPECT_EQ(UCss::parseBlock(first, &into), &into);
    std::istringstream second("b: 2\n}\nafter: 3\n");
    // A second call adds to the same hints without clearing them, unlike a repeated selector in a
    // sheet, which replaces the earlier block.
    UCss::parseBlock(second, &into);
    EXPECT_EQ(into.getProperties(), (Props{{"a", "1"}, {"b", "2"}}));
    std::string rest;
    second >> rest;
    EXPECT_EQ(rest, "after:");  // the block stops at its own closing word

    std::istringstream third("c: 3\n}\n");
    // Given null, parseBlock allocates the hints itself and the caller has to delete them.
    UStyleHints* fresh = UCss::parseBlock(third, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getProperties(), (Props{{"c", "3"}}));
    delete fresh;
}
