/*
 * Tests how a web page is made from a template: each line has the keys of a map replaced and is
 * written to a page file that lives as long as its ZyWebPage. Replace and LinkReplacement are
 * tested on plain strings. The file tests work in a temporary directory and look at line ends,
 * unusual templates, the choice of the page's name and its removal. The preferred name is
 * temp.html in the given directory, and another place is used when that name is taken or the
 * directory cannot be written.
 */
#include "controls/ZyWebPage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

namespace {

using Map = ZyWebPage::ValueMap;

struct ReplaceCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Entries are applied in the map's key order, not in the order written here.
    Map map;
    const char* line;
    const char* expected;
};

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, LineAfterReplacement)
{
    std::string line = GetParam().line;
    // Replace edits the string in place, hence the local copy of the parameter.
    ZyWebPage::Replace(line, GetParam().map);
    EXPECT_EQ(line, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTest,
    ::testing::Values(
        ReplaceCase{"NameAndLink", {{"NAME", "Ann"}, {"SITE", ZyWebPage::LinkReplacement("h")}},
                    "Hello NAME, see SITE", "Hello Ann, see <a href=\"http://h\"> h </a>"},
        // Ascending order: A goes first, so AB is gone before its turn.
        ReplaceCase{"ShorterKeyFirst", {{"A", "x"}, {"AB", "y"}}, "AB A", "xB x"},
        // Later entries see what earlier ones put in.
        ReplaceCase{"Chained", {{"K1", "K2K2"}, {"K2", "v"}}, "[K1]", "[vv]"},
        ReplaceCase{"EveryOccurrence", {{"ab", "-"}}, "ababxab", "--x-"},
        ReplaceCase{"EmptyKeySkipped", {{"", "boom"}, {"X", "y"}}, "aXb", "ayb"},
        // The scan goes on after the inserted text: no endless growth.
        ReplaceCase{"SelfContainingEnds", {{"SELF", "SELF!"}}, "SELF and SELF", "SELF! and SELF!"},
        ReplaceCase{"ReplacementVerbatim", {{"B", "<b>&amp;</b>"}}, "B", "<b>&amp;</b>"},
        ReplaceCase{"NoMatch", {{"Q", "z"}}, "plain", "plain"}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST(ZyWebPageTest, LinkValueIsEscapedInBothPlaces)
{
    // The ampersand of an inserted entity is not escaped again: the quote becomes &quot; and not
    // &amp;quot;.
    EXPECT_EQ(ZyWebPage::LinkReplacement("a\"b<c>&d"),
              "<a href=\"http://a&quot;b&lt;c&gt;&amp;d\"> a&quot;b&lt;c&gt;&amp;d </a>");
}

class PageFileTest : public ::testing::Test {
protected:
    sarvo::test::TempDir dir{"webpage"};
    std::string Template(const std::string& text) { return dir.Write("page.tmpl", text); }
};

TEST_F(PageFileTest, LinesEndInNewlineWhateverTheTemplateUsed)
{
    ZyWebPage page;
    // Only a carriage return right before a newline is dropped; the one inside "three\rx" belongs
    // to the text. The last line has no newline in the template and gains one.
    ASSERT_TRUE(page.Make(dir.path(), Template("one NAME\r\ntwo\nthree\rx\nlast NAME"), {{"NAME", "Ann"}}));
    EXPECT_EQ(page.Path(), dir.Path("temp.html"));
    EXPECT_EQ(dir.Read(page.Path()), "one Ann\ntwo\nthree\rx\nlast Ann\n");
}

TEST_F(PageFileTest, BinaryBytesAndLongLinesPassThrough)
{
    std::string line(200000, 'a');
    // The length is given because the literal starts with a zero byte, where a plain C string
    // would end. The Z added behind it shows that replacement goes on past that byte.
    line += std::string("\0\x01\xff", 3);
    ZyWebPage page;
    ASSERT_TRUE(page.Make(dir.path(), Template(line + "Z"), {{"Z", "zz"}}));
    EXPECT_EQ(dir.Read(page.Path()), line + "zz\n");
}

TEST_F(PageFileTest, MissingTemplateLeavesAnEmptyPage)
{
    dir.Write("temp.html", "old page");
    ZyWebPage page;
    // A missing template is no failure: Make succeeds and the old content is gone.
    ASSERT_TRUE(page.Make(dir.path(), dir.Path("absent.tmpl"), {}));
    EXPECT_TRUE(std::filesystem::exists(page.Path()));
    EXPECT_EQ(dir.Read(page.Path()), "");
}

TEST_F(PageFileTest, TemplateThatIsAPipeIsNotWaitedFor)
{
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(dir.Path("pipe.tmpl").c_str(), 0600), 0);
    ZyWebPage page;
    ASSERT_TRUE(page.Make(dir.path(), dir.Path("pipe.tmpl"), {}));
    EXPECT_EQ(dir.Read(page.Path()), "");
}

TEST_F(PageFileTest, PageIsRemovedWithTheObject)
{
    // Copied out of the block, since the page and its Path() are gone when the check runs.
    std::string path;
    {
        ZyWebPage page;
        ASSERT_TRUE(page.Make(dir.path(), Template("x"), {}));
        path = page.Path();
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PageFileTest, SymbolicLinkAtTheSharedNameIsNotFollowed)
{
    const std::string victim = dir.Write("victim.txt", "keep me");
    std::filesystem::create_symlink(victim, dir.Path("temp.html"));
    ZyWebPage page;
    ASSERT_TRUE(page.Make(dir.path(), Template("page"), {}));
    // The page goes to another name. Writing through the link would have overwritten victim.txt.
    EXPECT_NE(page.Path(), dir.Path("temp.html"));
    EXPECT_EQ(dir.Read(page.Path()), "page\n");
    EXPECT_EQ(dir.Read(victim), "keep me");
    page.Remove();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("temp.html"))) << "the link itself stays";
}

TEST_F(PageFileTest, SecondPageOfTheSameDirectoryGoesElsewhere)
{
    ZyWebPage first, second;
    ASSERT_TRUE(first.Make(dir.path(), Template("first"), {}));
    // The first page still exists here and holds temp.html, so the second must not overwrite it.
    ASSERT_TRUE(second.Make(dir.path(), dir.Write("b.tmpl", "second"), {}));
    EXPECT_EQ(first.Path(), dir.Path("temp.html"));
    EXPECT_NE(second.Path(), first.Path());
    EXPECT_EQ(dir.Read(first.Path()), "first\n");
    EXPECT_EQ(dir.Read(second.Path()), "second\n");
}

TEST_F(PageFileTest, ReadOnlyApplicationDirectoryGetsAPrivatePage)
{
    const std::string tmpl = Template("Hello NAME");
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_read
                                                 | std::filesystem::perms::others_exec);
    ::chmod(tmpl.c_str(), 0644);
    // Runs in an unprivileged child, since the owner of the directory, or root, could still write
    // to it. The findings come back as one string, which the parent compares.
    const sarvo::test::ChildResult child = sarvo::test::RunInChild(
        [&] {
            ZyWebPage page;
            if (!page.Make(dir.path(), tmpl, {{"NAME", "Ann"}}))
                return std::string("no page");
            struct stat st{};
            ::stat(page.Path().c_str(), &st);
            // rfind with position 0 matches only at the start, which makes it a prefix test.
            std::string seen = page.Path().rfind(dir.path(), 0) == 0 ? "inside " : "outside ";
            // The mask removes the file type bits, leaving the permissions: the page must be
            // readable and writable by its owner alone.
            seen += (st.st_mode & 0777) == 0600 ? "0600 " : "open ";
            seen += sarvo::test::TempDir::Read(page.Path());
            const std::string path = page.Path();
            page.Remove();
            seen += std::filesystem::exists(path) ? " kept" : " removed";
            return seen;
        },
        {.unprivileged = true, .reachable = tmpl, .exitNormally = false});
    // If the child could not be run this way, the test is skipped with the reason instead of
    // failing.
    if (!child.skipped.empty())
        GTEST_SKIP() << child.skipped;
    EXPECT_TRUE(child.exited) << child.errors;
    EXPECT_EQ(child.output, "outside 0600 Hello Ann\n removed");
}

}  // namespace
