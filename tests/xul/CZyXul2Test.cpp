/*
 * Covers the root object of an application: loading the main document with its includes, switching
 * skin and language, and the registry that maps control names to libraries. The constructor only
 * takes the path; documents and windows exist after CreateMe, so the loading tests write their
 * files first and call it before looking at children. Results are partly read from globals such as
 * g_RootXul, g_SkinCss, g_Setting and g_Language, which the root changes as it works.
 */
#include "xul/CZyXul2.h"

#include <gtest/gtest.h>

#include "XulTestEnv.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "window/CZyWindow.h"
#include "xul/CZyLibrary.h"
#include "xul/CZySingleXul.h"

namespace {

class RootTest : public xultest::XulTest {};

TEST_F(RootTest, CreateMeLoadsTheMainDocumentWithItsIncludesAndMarksTheMainWindow)
{
    Write("second.xul", "<?xml version=\"1.0\"?>\n<window id=\"other\"/>");
    std::string main = Write("main.xul", "<?xml version=\"1.0\"?>\n<?include href=\"second.xul\"?>\n"
                                         "<window id=\"main\"><button id=\"b\"/></window><window id=\"two\"/>");
    {
        // The enclosing block ends the root's life early, so that the check after it can see
        // g_RootXul cleared.
        CZyXul2 root(main.c_str());
        EXPECT_EQ(root.DoModal(), 0);  // nothing loaded yet
        EXPECT_EQ(root.getRootWindow(), nullptr);
        EXPECT_EQ(root.GetChildCount(), 0);

        EXPECT_EQ(root.CreateMe(), 0);
        EXPECT_EQ(g_RootXul, &root);
        ASSERT_EQ(root.GetChildCount(), 2);
        // The main document comes first among the children, and the included one follows it.
        CZySingleXul* doc = root.getRoot();
        ASSERT_EQ(doc, root.GetChild(0));
        EXPECT_NE(dynamic_cast<CZySingleXul*>(root.GetChild(1)), nullptr);
        ASSERT_NE(root.getRootWindow(), nullptr);
        EXPECT_EQ(root.getRootWindow()->getName(), "main");
        auto* mainWindow = dynamic_cast<CZyWindow*>(root.getRootWindow());
        ASSERT_NE(mainWindow, nullptr);
        EXPECT_TRUE(mainWindow->isMainWindow);
        // The second window of the same document is an ordinary one; only the first is marked.
        EXPECT_FALSE(dynamic_cast<CZyWindow*>(doc->GetChild(1))->isMainWindow);
        EXPECT_NE(mainWindow->getID(), 0u);  // CreateControl reached the windows
        EXPECT_EQ(root.getScriptObject(), nullptr);
        EXPECT_TRUE(sarvo::MessageBoxLog().empty());
    }
    EXPECT_EQ(g_RootXul, nullptr);  // a destroyed root is not left behind for scripts
}

TEST_F(RootTest, MainDocumentThatFailsToParseLeavesOneEmptyDocument)
{
    // The unclosed "oops" element breaks the parse, which shows one message box and leaves a
    // document without children.
    std::string main = Write("main.xul", "<window><oops></window>");
    CZyXul2 root(main.c_str());
    root.CreateMe();
    EXPECT_EQ(sarvo::MessageBoxLog().size(), 1u);
    ASSERT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(root.GetChild(0)->GetChildCount(), 0);
    EXPECT_EQ(root.getRootWindow(), nullptr);
    EXPECT_EQ(root.DoModal(), 0);
}

TEST_F(RootTest, LoadSkinSetsTheNameAndReplacesTheSkinStylesheet)
{
    Write("skin/blue/gui.css", "button {\nimage: Blue.bmp\n}\n");
    // The path text is a temporary that ends with this statement, so CreateMe depends on the root
    // having kept its own copy.
    CZyXul2 root(Write("main.xul", "<?xml version=\"1.0\"?>\n<window/>").c_str());
    root.CreateMe();

    root.LoadSkin("blue", true, true);
    EXPECT_EQ(g_Setting->getSkinName(), "blue");
    ASSERT_NE(g_SkinCss, nullptr);
    ASSERT_NE(g_SkinCss->getStyleHints("button"), nullptr);
    // The stylesheet says "Blue.bmp"; style values come back in lower case.
    EXPECT_EQ(g_SkinCss->getStyleHints("button")->getStyle("image"), "blue.bmp");

    // A skin without a stylesheet still becomes the current name, and the rules of "blue" are
    // dropped for an empty sheet instead of lingering.
    root.LoadSkin("missing", true, false);
    EXPECT_EQ(g_Setting->getSkinName(), "missing");
    ASSERT_NE(g_SkinCss, nullptr);
    EXPECT_TRUE(g_SkinCss->getStyleHints().empty());
}

TEST_F(RootTest, RefreshLanguageSwitchesTheTableAndTheSettings)
{
    Write("lang/german.lang", "[language]\n_OK=Gut\n");
    CZyXul2 root(Write("main.xul", "<?xml version=\"1.0\"?>\n<window><button id=\"b\" label=\"_OK\"/></window>").c_str());
    root.CreateMe();
    EXPECT_EQ(root.RefreshLanguage("german"), 0);
    EXPECT_EQ(g_Setting->getLanguageName(), "german");
    EXPECT_EQ(g_Language->GetLanguage(), "german");
    // The button was built before the switch; its label is translated when read, so it needs no
    // rebuilding.
    EXPECT_EQ(root.getRoot()->GetNode("b")->Get("label", false), "Gut");
}

TEST_F(RootTest, RegistryIgnoresEmptyNamesAndTheLaterRegistrationWins)
{
    CZyLibrary first("a.so"), second("b.so");
    CZyXul2::RegisterControl("", &first);
    EXPECT_EQ(CZyXul2::GetRegisterLib(""), nullptr);
    // Looks into the map itself, since a lookup that inserted a null entry would still pass the
    // line above.
    EXPECT_EQ(g_ControlRegistry.count(""), 0u);
    EXPECT_EQ(CZyXul2::GetRegisterLib("dial"), nullptr);

    CZyXul2::RegisterControl("dial", &first);
    CZyXul2::RegisterControl("dial", &second);
    EXPECT_EQ(CZyXul2::GetRegisterLib("dial"), &second);
    EXPECT_EQ(CZyXul2::GetRegisterLib("Dial"), nullptr);
    // The entry of "first" was overwritten, not stacked, so removing "second" does not bring it
    // back.
    CZyXul2::UnregisterLibrary(&second);
    EXPECT_EQ(CZyXul2::GetRegisterLib("dial"), nullptr);
}

}  // namespace
