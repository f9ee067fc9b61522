/*
 * Writes small documents to the test directory, loads them with LoadXul and checks the result: the
 * instruction lists, the windows and widgets built, the lookup by id, and the effect of
 * stylesheets, includes and scripts. Loading reports trouble through message boxes, which are
 * recorded in a log; an empty log therefore means a silent load, and tests that load several
 * documents clear it between cases. A document that fails to parse shows one box, builds no
 * widgets and still stays below the holder. Scripts are the exception to loading in one go: they
 * are run by a separate LoadScript call.
 */
#include "xul/CZySingleXul.h"

#include <gtest/gtest.h>

#include "XulTestEnv.h"
#include "script/CJavaScript.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "window/CZyWindow.h"

namespace {

class LoaderTest : public xultest::XulTest {
protected:
    // Loads DIR/name under the holder widget, as the root would.
    CZySingleXul* Load(const std::string& name, const std::string& text)
    {
        return CZySingleXul::LoadXul(Write(name, text), &holder);
    }
    // Parent of the loaded documents, and of those they include, which is why tests count its
    // children to see how many documents came in.
    CZyWidget holder;
};

const char* kDecl = "<?xml version=\"1.0\"?>\n";

TEST_F(LoaderTest, InstructionsFillTheirListsInDocumentOrder)
{
    CZySingleXul* xul = Load("a.xul", std::string(kDecl) +
                                          "<?stylesheet href=\"one.css\"?>\n"
                                          "<?script href=\"a.js\"?>\n"
                                          "<?include href=\"b.xul\"?>\n"
                                          "<?library href=\"lib/x.so\"?>\n"
                                          "<?stylesheet type=\"text/css\" href=\"two.css\"?>\n"
                                          "<?stylesheet href = \"spaced.css\"?>\n"
                                          "<?Stylesheet href=\"capital.css\"?>\n"
                                          "<?stylesheet?>\n"
                                          "<?script src=\"none.js\"?>\n"
                                          "<?other href=\"o\"?>\n"
                                          "<window/>\n"
                                          "<?script href=\"late.js\"?>\n");
    // The three stylesheet instructions after two.css leave a single entry, and it is empty:
    // blanks around the equals sign hide the value, and the capitalised name is not recognised.
    EXPECT_EQ(xul->getStylesheets(), (std::vector<std::string>{"one.css", "two.css", ""}));
    // A script instruction without href still adds an empty entry, here for the one with src, and
    // instructions after the window are collected too.
    EXPECT_EQ(xul->getScripts(), (std::vector<std::string>{"a.js", "", "late.js"}));
    EXPECT_EQ(xul->getIncludes(), (std::vector<std::string>{"b.xul"}));
    EXPECT_EQ(xul->getLibraries(), (std::vector<std::string>{"lib/x.so"}));
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());  // missing files are skipped silently
    EXPECT_FALSE(xul->LoadFailed());
    EXPECT_EQ(xul->GetChildCount(), 1);
}

TEST_F(LoaderTest, FirstTopLevelNodeIsNeverRead)
{
    // There is no declaration here, so the first stylesheet instruction sits in the skipped place
    // and is lost.
    CZySingleXul* xul = Load("a.xul", "<?stylesheet href=\"first.css\"?>\n<?stylesheet href=\"second.css\"?>\n<window/>");
    EXPECT_EQ(xul->getStylesheets(), (std::vector<std::string>{"second.css"}));
}

TEST_F(LoaderTest, OnlyTopLevelWindowElementsBecomeWindows)
{
    CZySingleXul* xul = Load("a.xul", std::string(kDecl) +
                                          "<window id=\"one\"/>\n<Window id=\"capital\"/>\n<button id=\"b\"/>\n"
                                          "<window id=\"two\"><window id=\"nested\"/></window>\n");
    // The capitalised Window and the top-level button are passed over without a message, leaving
    // one and two.
    ASSERT_EQ(xul->GetChildCount(), 2);
    EXPECT_NE(dynamic_cast<CZyWindow*>(xul->GetChild(0)), nullptr);
    EXPECT_EQ(xul->GetChild(0)->getName(), "one");
    EXPECT_EQ(xul->GetChild(1)->getName(), "two");
    // A window inside a window is dropped altogether, neither built as a child nor entered under
    // its id.
    EXPECT_EQ(xul->GetChild(1)->GetChildCount(), 0);
    EXPECT_EQ(xul->GetChild(0)->parent, xul);
    EXPECT_EQ(xul->GetNode("capital"), nullptr);
    EXPECT_EQ(xul->GetNode("nested"), nullptr);
    EXPECT_EQ(xul->parent, &holder);
    EXPECT_EQ(holder.GetChild(0), xul);
}

TEST_F(LoaderTest, LaterElementWithTheSameIdWinsAndNumericLookupFindsByCreatedId)
{
    CZySingleXul* xul =
        Load("a.xul", std::string(kDecl) + "<window id=\"w\"><button id=\"x\"/><edit id=\"x\"/></window>");
    CZyWidget* window = xul->GetChild(0);
    ASSERT_EQ(window->GetChildCount(), 2);
    // Both elements are built; only the id entry is taken over, so the button stays in the tree
    // but can no longer be found as x.
    EXPECT_EQ(xul->GetNode("x"), window->GetChild(1));
    EXPECT_EQ(xul->GetNode("w"), window);
    EXPECT_EQ(xul->GetNode("missing"), nullptr);

    // Windows create their children with their native windows; here by hand.
    window->CreateControl();
    window->CreateChildControl();
    // Read after the create calls, since the numeric id belongs to the created control.
    unsigned int editId = window->GetChild(1)->getID();
    EXPECT_NE(editId, 0u);
    EXPECT_EQ(xul->GetNode(editId), window->GetChild(1));
    EXPECT_EQ(xul->GetNode(window->getID()), window);
    EXPECT_EQ(xul->GetNode(1u), nullptr);
}

TEST_F(LoaderTest, DeletedWidgetIsNoLongerANode)
{
    CZySingleXul* xul = Load("a.xul", std::string(kDecl) + "<window><button id=\"gone\"/><button id=\"kept\"/></window>");
    CZyWidget* window = xul->GetChild(0);
    window->DeleteChild(std::string("gone"));
    // The id has to go together with the widget, or the lookup would return a pointer to a deleted
    // object.
    EXPECT_EQ(xul->GetNode("gone"), nullptr);
    EXPECT_NE(xul->GetNode("kept"), nullptr);
}

TEST_F(LoaderTest, MalformedFileShowsOneBoxInTheFixedFormatAndBuildsNothing)
{
    const std::string path = Write("bad.xul", std::string(kDecl) + "<window>\n  <button>\n</window>\n");
    CZySingleXul* xul = CZySingleXul::LoadXul(path, &holder);
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
    const sarvo::MessageBoxRecord& box = sarvo::MessageBoxLog()[0];
    EXPECT_EQ(box.text, path + ": Error reading end tag. \n line 4 1");
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_TRUE(xul->LoadFailed());
    EXPECT_EQ(xul->GetDoc(), nullptr);
    EXPECT_EQ(xul->GetChildCount(), 0);
    EXPECT_EQ(holder.GetChild(0), xul);
    // The object exists even though parsing failed, so a caller may still run it; it must return
    // at once with 0.
    EXPECT_EQ(xul->DoModal(), 0);
}

TEST_F(LoaderTest, BrokenInputNeverCrashesAndShowsAtMostOneBox)
{
    const char* inputs[] = {
        "",
        "\x00\x01\x02garbage",
        "<window",
        "<window a=\"1\" a=\"2\"/>",
        "<?stylesheet href=\"",
        "<?xml?><?stylesheet href=\"unterminated",
        "<?xml?><?href=\"x\"?><?s href=?><?s h=\"\"?><window/>",
        "<?xml?><window><vbox><hbox><button/><vbox></hbox></vbox></window>",
        "<?xml?><window><menu><item/><menu><menu><item id=''/></menu></menu></menu></window>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-16\"?><window label=\"\xC3\xA9\"/>",
    };
    for (const char* text : inputs) {
        sarvo::ClearMessageBoxLog();
        CZySingleXul* xul = Load("broken.xul", text);
        EXPECT_LE(sarvo::MessageBoxLog().size(), 1u) << text;
        // A box means the parse was refused, and then nothing may have been built, not even the
        // part before the error.
        if (!sarvo::MessageBoxLog().empty()) {
            EXPECT_EQ(xul->GetChildCount(), 0) << text;
        }
        // These passes run on refused documents as well, which have no children, and on whatever
        // the parser accepted.
        xul->CreateControl();
        xul->CalculateLayout();
        xul->DoLayout();
    }
    // The documents pile up below the holder during the loop, so this tears down refused and
    // accepted ones together.
    holder.DeleteAllChildren();
}

TEST_F(LoaderTest, MissingFileIsReportedAsAParseError)
{
    CZySingleXul* xul = CZySingleXul::LoadXul((dir / "absent.xul").string(), &holder);
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
    // No text was read, so there is no position to report and both numbers are 0.
    EXPECT_EQ(sarvo::MessageBoxLog()[0].text, (dir / "absent.xul").string() + ": Failed to open file \n line 0 0");
    EXPECT_EQ(xul->GetChildCount(), 0);
}

TEST_F(LoaderTest, DirectoryIsAFileThatCannotBeOpened)
{
    std::filesystem::create_directories(dir / "sub");
    CZySingleXul* xul = Load("a.xul", std::string(kDecl) + "<?include href=\"sub\"?>\n<window/>");
    EXPECT_EQ(xul->GetChildCount(), 1);
    // Includes that do not exist are skipped silently, but a directory passes that check and fails
    // only when it is opened, which is where the box comes from.
    ASSERT_EQ(holder.GetChildCount(), 2);  // the directory exists, so it is loaded as an include
    EXPECT_EQ(holder.GetChild(1)->GetChildCount(), 0);
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
    EXPECT_EQ(sarvo::MessageBoxLog()[0].text, (dir / "sub").string() + ": Failed to open file \n line 0 0");
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Depth is limited to 1000 levels counting the window, so 999 boxes load and 1000 do not. The
// check has to come before parsing, because a parser that recurses per element would exhaust the
// stack on the 50000 case. It must tell real tags from text that looks like them: a quoted slash
// and bracket does not close a tag, and tags in comments or CDATA open nothing.
TEST_F(LoaderTest, ElementsNestedTooDeeplyAreRefusedBeforeTheParserRunsOutOfStack)
{
    // The window is level 1, so n boxes inside it reach level n + 1.
    auto boxes = [](int n, const std::string& open) { return Repeat(open, n) + Repeat("</vbox>", n); };
    const struct {
        const char* name;
        std::string window;
        // Column where the first element beyond the limit starts. The window tag fills columns 1
        // to 8, so box n starts at 9 + 6 * (n - 1), which is 6003 for n = 1000. With the
        // 17-character tag it is 9 + 17 * 999 = 16992, the same as 1000 * 17 - 8. The far deeper
        // case gives the same column, since checking stops there.
        int refusedAtColumn;  // 0: the document loads
    } cases[] = {
        {"DeepestAllowed", boxes(999, "<vbox>"), 0},
        {"OneLevelDeeper", boxes(1000, "<vbox>"), 6003},
        {"FarDeeper", boxes(50000, "<vbox>"), 6003},
        {"QuotedSlashDoesNotCloseTheTag", boxes(1000, "<vbox label='/>'>"), 1000 * 17 - 8},
        {"EmptyElementsAndSiblingsDoNotNest", Repeat("<vbox/><vbox></vbox>", 3000), 0},
        {"MarkupInCommentsAndCDataDoesNotNest",
         "<!--" + Repeat("<vbox>", 2000) + "--><![CDATA[" + Repeat("<vbox>", 2000) + "]]>", 0},
    };
    for (const auto& c : cases) {
        sarvo::ClearMessageBoxLog();
        const std::string path = Write("deep.xul", std::string(kDecl) + "<window>" + c.window + "</window>");
        CZySingleXul* xul = CZySingleXul::LoadXul(path, &holder);
        if (c.refusedAtColumn == 0) {
            EXPECT_TRUE(sarvo::MessageBoxLog().empty()) << c.name;
            EXPECT_EQ(xul->GetChildCount(), 1) << c.name;
        } else {
            ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u) << c.name;
            EXPECT_EQ(sarvo::MessageBoxLog()[0].text, path + ": Elements nested too deeply. \n line 2 " +
                                                          std::to_string(c.refusedAtColumn))
                << c.name;
            EXPECT_EQ(xul->GetChildCount(), 0) << c.name;
        }
        holder.DeleteAllChildren();
    }
}

// The lead byte of a UTF-8 character announces how many bytes follow: e3 stands for three in all,
// f0 for four. A parser that steps ahead by that length without looking would pass the end of
// these texts, which stop too early.
TEST_F(LoaderTest, TextEndingInsideACharacterIsReadNoFurtherThanItsEnd)
{
    const struct {
        const char* name;
        // A std::string because one case contains a zero byte. Its length of 12 is given
        // explicitly: 9 for the window element, then the zero, the bracket and the lead byte.
        std::string text;
        std::string box;  // after the file name; empty: the document loads
    } cases[] = {
        {"LeadByteThenOpenAtTheEnd",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<window id=\"main\" width=\"10\" height=\"10\">\xe3<",
         "Error reading Element value. \n line 0 0"},
        {"LeadByteAtTheEnd", "<window>\xe3", "Error reading Element value. \n line 0 0"},
        {"FourByteLeadInAValue", "<window a=\"\xf0", "Error parsing Element. \n line 1 9"},
        {"LeadByteInAName", std::string(kDecl) + "<window>\n<b\xe3", "Failed to read Element name \n line 3 2"},
        {"AfterTheLastElement", "<window/>\xe3<", ""},
        {"NulInsideTheText", std::string("<window/>\0<\xe3", 12), ""},
    };
    for (const auto& c : cases) {
        sarvo::ClearMessageBoxLog();
        const std::string path = Write("cut.xul", c.text);
        CZySingleXul* xul = CZySingleXul::LoadXul(path, &holder);
        // Leftovers after the last complete element do not spoil the document: its window is built
        // and no box appears.
        if (c.box.empty()) {
            EXPECT_TRUE(sarvo::MessageBoxLog().empty()) << c.name;
            EXPECT_EQ(xul->GetChildCount(), 1) << c.name;
        } else {
            ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u) << c.name;
            EXPECT_EQ(sarvo::MessageBoxLog()[0].text, path + ": " + c.box) << c.name;
            EXPECT_EQ(xul->GetChildCount(), 0) << c.name;
        }
        holder.DeleteAllChildren();
    }
}

TEST_F(LoaderTest, LineEndsOfEveryKindCountOneLineInErrorPlaces)
{
    const struct {
        const char* name;
        const char* lineEnd;
    } cases[] = {{"LineFeed", "\n"}, {"CarriageReturnLineFeed", "\r\n"}, {"CarriageReturn", "\r"}};
    for (const auto& c : cases) {
        sarvo::ClearMessageBoxLog();
        const std::string end = c.lineEnd;
        const std::string path = Write("ends.xul", "<?xml version=\"1.0\"?>" + end + "<window>" + end + "  <button>" +
                                                       end + "</window>" + end);
        CZySingleXul::LoadXul(path, &holder);
        ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u) << c.name;
        EXPECT_EQ(sarvo::MessageBoxLog()[0].text, path + ": Error reading end tag. \n line 4 1") << c.name;
    }
}

TEST_F(LoaderTest, AnElementWithTooManyAttributesIsRefusedBeforeTheParserSlowsDown)
{
    // Builds a window with exactly the given number of attributes: id is the first, and the loop
    // adds a1 up to a999 when 1000 are wanted.
    auto window = [](int attributes) {
        std::string text = std::string(kDecl) + "<window id=\"w\"";
        for (int i = 1; i < attributes; ++i)
            text += " a" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
        // The button brings two attributes of its own, so the 1000 case loads only if the count
        // starts afresh per element. Equals signs inside its quoted values must not confuse the
        // count.
        return text + "><button " + "label=\"a=b\" x='=' /></window>";
    };
    const struct {
        const char* name;
        int attributes;
        bool loads;
    } cases[] = {{"MostAllowed", 1000, true}, {"OneMore", 1001, false}, {"TwoMegabytes", 100000, false}};
    for (const auto& c : cases) {
        sarvo::ClearMessageBoxLog();
        const std::string path = Write("wide.xul", window(c.attributes));
        CZySingleXul* xul = CZySingleXul::LoadXul(path, &holder);
        if (c.loads) {
            EXPECT_TRUE(sarvo::MessageBoxLog().empty()) << c.name;
            CZyWidget* w = xul->GetNode("w");
            ASSERT_NE(w, nullptr) << c.name;
            // Reads every value back, to show that nothing is lost or mixed up right at the limit.
            for (int i = 1; i < c.attributes; ++i)
                ASSERT_EQ(w->Get("a" + std::to_string(i), true), "v" + std::to_string(i)) << c.name;
            EXPECT_EQ(w->GetChildCount(), 1) << c.name;
        } else {
            ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u) << c.name;
            // The place is the start of the element, not the attribute that exceeds the limit.
            EXPECT_EQ(sarvo::MessageBoxLog()[0].text, path + ": Too many attributes on one element. \n line 2 1")
                << c.name;
            EXPECT_EQ(xul->GetChildCount(), 0) << c.name;
        }
        holder.DeleteAllChildren();
    }
}

TEST_F(LoaderTest, StylesheetsLoadIntoOneSheetInOrderBeforeWidgetsAreBuilt)
{
    // The height is here to be lost: the second sheet defines .big again without one, so a merge
    // of the two blocks would show up as 20.
    Write("first.css", ".big {\nwidth: 300\nheight: 20\n}\n");
    Write("styles/second.css", ".big {\nwidth: 400\n}\nbutton {\nheight: 33\n}\n");
    CZySingleXul* xul = Load("a.xul", std::string(kDecl) +
                                          "<?stylesheet href=\"first.css\"?>\n"
                                          "<?stylesheet href=\"styles\\second.css\"?>\n"
                                          "<?stylesheet href=\"missing.css\"?>\n"
                                          "<window><button id=\"b\"/><button id=\"c\" class=\"big\"/></window>");
    ASSERT_NE(xul->GetCss(), nullptr);
    CZyWidget* plain = xul->GetNode("b");
    CZyWidget* big = xul->GetNode("c");
    // With a class rule present the button rule is not used at all, so the 33 that the plain
    // button gets must not appear here either.
    EXPECT_EQ(plain->styleSelector, "button");
    EXPECT_EQ(plain->height, 33);
    EXPECT_EQ(big->styleSelector, ".big");
    EXPECT_EQ(big->width, 400);  // a selector read again replaces its block
    // and the type rule is not combined with the class rule
    EXPECT_FALSE(big->find_Properties("height"));
    EXPECT_EQ(big->Get("height", false), "");
}

TEST_F(LoaderTest, IncludedDocumentsBecomeSiblingsAndSelfIncludesStop)
{
    Write("b.xul", std::string(kDecl) + "<?include href=\"c.xul\"?>\n<window id=\"bw\"/>");
    // Closes two loops: c.xul includes a.xul, which is already being loaded above it, and itself
    // under a different spelling, so comparing the written paths alone would not catch it.
    Write("c.xul", std::string(kDecl) + "<?include href=\"a.xul\"?>\n<?include href=\"./c.xul\"?>\n<window id=\"cw\"/>");
    CZySingleXul* a = Load("a.xul", std::string(kDecl) +
                                        "<?include href=\"b.xul\"?>\n<?include href=\"nothere.xul\"?>\n"
                                        "<window id=\"aw\"/>");
    // The order is a, b, c because a document joins the holder before its includes are loaded. The
    // absent include adds nothing.
    ASSERT_EQ(holder.GetChildCount(), 3);
    EXPECT_EQ(holder.GetChild(0), a);
    auto* b = dynamic_cast<CZySingleXul*>(holder.GetChild(1));
    auto* c = dynamic_cast<CZySingleXul*>(holder.GetChild(2));
    ASSERT_TRUE(b && c);
    EXPECT_NE(b->GetNode("bw"), nullptr);
    EXPECT_NE(c->GetNode("cw"), nullptr);
    EXPECT_EQ(a->GetNode("bw"), nullptr);  // each document keeps its own ids
    EXPECT_EQ(b->parent, &holder);
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());
}

// Stopping loops is not enough to bound a load, because the same file may be included repeatedly
// and is loaded anew each time. Eight levels would come to 11111111 documents.
TEST_F(LoaderTest, OneLoadBringsInAtMostAThousandDocuments)
{
    // d<k>.xul includes d<k+1>.xul ten times: 10^k documents on level k.
    auto chain = [this](int levels) {
        for (int k = 0; k < levels; ++k) {
            std::string text = kDecl;
            // The last level gets no includes, which ends the chain. The shorter second chain
            // rewrites d2.xul that way, so the deeper files left over from the first are not
            // reached.
            for (int i = 0; k + 1 < levels && i < 10; ++i)
                text += "<?include href=\"d" + std::to_string(k + 1) + ".xul\"?>\n";
            Write("d" + std::to_string(k) + ".xul", text + "<window/>");
        }
        return (dir / "d0.xul").string();
    };
    const struct {
        const char* name;
        int levels;
        int documents;
    } cases[] = {{"EightLevelsDeep", 8, 1000}, {"ThreeLevelsAfterIt", 3, 111}};
    for (const auto& c : cases) {
        sarvo::ClearMessageBoxLog();
        const std::string first = chain(c.levels);
        CZySingleXul::LoadXul(first, &holder);
        EXPECT_EQ(holder.GetChildCount(), c.documents) << c.name;
        if (c.documents < 1000) {
            EXPECT_TRUE(sarvo::MessageBoxLog().empty()) << c.name;
        } else {
            ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u) << c.name;
            // The box names the first document refused. That it is d7.xul shows that includes are
            // followed depth first; level by level, the limit would be met among the d3.xul
            // copies.
            EXPECT_EQ(sarvo::MessageBoxLog()[0].text, first + ": More than 1000 documents included. \n " +
                                                          (dir / "d7.xul").string() + " and later includes are not loaded.")
                << c.name;
        }
        holder.DeleteAllChildren();
    }
}

TEST_F(LoaderTest, ScriptFilesRunInOrderFromTheScriptDirectory)
{
    ASSERT_NE(g_JavaScript, nullptr);
    ASSERT_TRUE(g_JavaScript->IsRunning());
    // Defines the variable that the second script reads, so the result depends on the order and on
    // both scripts sharing their globals.
    Write("script/a.js", "var loaded = 41;");
    Write("script/sub/b.js", "Msg('seen ' + (loaded + 1), 'order');");
    Write("a.js", "var loaded = -1;");  // beside the document: not where scripts are looked for
    CZySingleXul* xul = Load("a.xul", std::string(kDecl) +
                                          "<?script href=\"a.js\"?><?script href=\"gone.js\"?>"
                                          "<?script href=\"sub\\b.js\"?><window/>");
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());  // nothing runs while building
    EXPECT_EQ(xul->LoadScript(), 0);
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
    // 41 + 1 from the script directory; the file beside the document would have given 0. A single
    // box also shows that the absent gone.js is passed over silently and that the backslash in the
    // path works.
    EXPECT_EQ(sarvo::MessageBoxLog()[0].text, "seen 42");
}

}  // namespace
