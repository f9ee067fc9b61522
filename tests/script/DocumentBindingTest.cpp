/*
 * Loads a small XUL document and checks which of its widgets get a script object, under which name
 * and on which parent object. SetUp writes a script and the document to the scratch directory and
 * builds the widget tree from them. The tests then compare two views of the same binding: what a
 * script sees through Eval, and the scriptObject and GetWidget links on the C++ side. Later tests
 * load and unload further documents, libraries and skins through the script functions and watch
 * the root's children.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScriptTestSupport.h"
#include "controls/CZyButton.h"
#include "controls/CZyListCtrl.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "script/CJavaScript.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"
#include "xul/ZyScriptEvent.h"

using namespace scripttest;

namespace {

// Tests address these widgets by position, so the order matters: in the first window 0 is ok, 1
// the button without id, 2 the hbox, 3 the unnamed panel, 4 the named panel and 5 the list. The
// second window has no id and is reached as Window(1).
const char* kMainXul = R"(<?xml version="1.0" encoding="UTF-8"?>
<?script href="binding.js"?>
<window id="main">
  <button id="ok" onclick="okClicked"/>
  <button onclick="anonClicked"/>
  <hbox id="row"><button id="inRow"/></hbox>
  <panel><button id="inUnnamedPanel"/></panel>
  <panel id="named"><button id="deep"/></panel>
  <listctrl><column label="Name"/><column id="size"/></listctrl>
</window>
<window>
  <button id="second"/>
</window>
)";

// The script runs once every object exists.
const char* kBindingJs = R"(
seenAtLoad = typeof main + ' ' + typeof main.ok + ' ' + typeof Product;
function okClicked(a) { clicks = (typeof clicks == 'number' ? clicks : 0) + 1; }
function anonClicked(a) { anon = JSON.stringify(a); }
)";

class DocumentBindingTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // Both files have to be in place before the tree is built, because the document refers to
        // binding.js by name.
        WriteFile(Scratch() / "script" / "binding.js", kBindingJs);
        WriteFile(Scratch() / "main.xul", kMainXul);
        root = std::make_unique<CZyXul2>((Scratch() / "main.xul").c_str());
        root->CreateMe();
    }
    void TearDown() override {
        // The widgets go first, while the script engine is still up. The names deleted next are
        // the ones this document puts on the global object: the window with an id, the window
        // without one and the root's Product.
        root.reset();
        Eval("delete globalThis.main; delete globalThis['']; delete globalThis.Product;");
        ScriptTest::TearDown();
    }
    CZyWidget* Window(int i) { return root->getRoot()->GetChild(i); }
    std::unique_ptr<CZyXul2> root;
};

TEST_F(DocumentBindingTest, NamesFollowTheTreeAndScriptsRunAfterBinding) {
    EXPECT_TRUE(Boxes().empty());
    // The string was recorded while binding.js ran, so three times "object" shows that the window,
    // its button and Product were bound before the script started.
    EXPECT_EQ(Eval("seenAtLoad"), "object object object");
    EXPECT_TRUE(EvalBool("main instanceof JSWindow && main.ok instanceof JSButton"));
    // JSWidget is compared directly with a prototype, not with a constructor's prototype property:
    // it is itself the object at the third step of the chain.
    EXPECT_TRUE(EvalBool("Object.getPrototypeOf(Object.getPrototypeOf(Object.getPrototypeOf(main.ok))) === JSWidget"));
    EXPECT_EQ(Eval("typeof ok"), "undefined");

    CZyWidget* main = Window(0);
    CZyWidget* ok = main->GetChild(0);
    EXPECT_EQ(g_JavaScript->GetWidget(GlobalObjectProperty("main")), main);
    EXPECT_EQ(main->scriptObject, GlobalObjectProperty("main"));
    ASSERT_NE(ok->scriptObject, nullptr);
    EXPECT_EQ(g_JavaScript->GetWidget(ok->scriptObject), ok);
}

TEST_F(DocumentBindingTest, ButtonWithoutIdHasNoObjectButItsHandlerIsCalled) {
    auto* anon = dynamic_cast<CZyButton*>(Window(0)->GetChild(1));
    ASSERT_NE(anon, nullptr);
    EXPECT_EQ(anon->scriptObject, nullptr);
    EXPECT_EQ(anon->getScriptObject(), Window(0)->scriptObject);  // the window's, by inheritance
    // Fires the click by hand with the handler name taken from the onclick attribute. The handler
    // receives one array, which the script stored as JSON.
    ZyScriptEvent::ButtonClick.Fire(anon->Get("onclick", false));
    EXPECT_EQ(Eval("anon"), "[2,null]");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DocumentBindingTest, BoxesHaveNoObjectAndTheirChildrenBindOnTheWindow) {
    EXPECT_EQ(Eval("typeof main.row"), "undefined");
    EXPECT_TRUE(EvalBool("main.inRow instanceof JSButton"));
    // The hbox's own id is not bound. Asking it for a script object gives the window's, which is
    // why inRow appears directly on main.
    CZyWidget* row = Window(0)->GetChild(2);
    EXPECT_EQ(row->scriptObject, nullptr);
    EXPECT_EQ(row->getScriptObject(), Window(0)->scriptObject);
}

TEST_F(DocumentBindingTest, PanelsBindTheirChildrenOnlyWhenNamed) {
    EXPECT_TRUE(EvalBool("main.named instanceof JSPanel && main.named.deep instanceof JSButton"));
    EXPECT_EQ(Eval("typeof main.inUnnamedPanel"), "undefined");
    // Unlike the hbox, an unnamed panel does not pass its children on to the window: the button
    // has an id and still gets no object.
    EXPECT_EQ(Window(0)->GetChild(3)->GetChild(0)->scriptObject, nullptr);
}

TEST_F(DocumentBindingTest, ListAndItsColumnsAlwaysGetObjects) {
    EXPECT_TRUE(EvalBool("main[''] instanceof JSListCtrl"));
    EXPECT_TRUE(EvalBool("Object.getPrototypeOf(main[''].size) === JSListCtrlColumn"));
    // The first column has no id: it is bound under the name it made up.
    EXPECT_EQ(Eval("Object.getOwnPropertyNames(main['']).filter(n => n.startsWith('_column_') && "
                   "Object.getPrototypeOf(main[''][n]) === JSListCtrlColumn).length"),
              "1");
    auto* list = dynamic_cast<CZyListCtrl*>(Window(0)->GetChild(5));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetChildCount(), 2);
    EXPECT_NE(list->GetChild(0)->scriptObject, nullptr);
    EXPECT_EQ(g_JavaScript->GetWidget(list->GetChild(1)->scriptObject), list->GetChild(1));
}

TEST_F(DocumentBindingTest, WindowWithoutIdIsTheGlobalEmptyName) {
    // A window without id is bound under the empty string, which a script can reach only with
    // brackets on globalThis.
    EXPECT_TRUE(EvalBool("globalThis[''] instanceof JSWindow && globalThis[''].second instanceof JSButton"));
    EXPECT_EQ(g_JavaScript->GetWidget(GlobalObjectProperty("")), Window(1));
}

TEST_F(DocumentBindingTest, ProductIsTheRootsObjectButNeverAParent) {
    EXPECT_TRUE(EvalBool("Product instanceof JSRegister && typeof Product.GetVersion == 'function'"));
    EXPECT_EQ(root->scriptObject, GlobalObjectProperty("Product"));
    // The root has an object of its own but offers none to its children, so windows land on the
    // global object and not on Product.
    EXPECT_EQ(root->getScriptObject(), nullptr);
}

TEST_F(DocumentBindingTest, BindingSurvivesCollectionsAndDestructionDetaches) {
    ShrinkingGC();
    JS::RootedObject mainObj(Cx(), GlobalObjectProperty("main"));
    JS::RootedValue okVal(Cx());
    ASSERT_TRUE(JS_GetProperty(Cx(), mainObj, "ok", &okVal));
    EXPECT_EQ(Window(0)->GetChild(0)->scriptObject, &okVal.toObject());
    // The object is rooted before the tree is destroyed, so its address stays valid for the
    // GetWidget check that follows.
    JS::RootedObject okObj(Cx(), Window(0)->GetChild(0)->scriptObject);
    EXPECT_EQ(g_JavaScript->GetWidget(okObj), Window(0)->GetChild(0));
    root.reset();
    EXPECT_EQ(g_JavaScript->GetWidget(okObj), nullptr);
    EXPECT_TRUE(EvalBool("main.ok instanceof JSButton"));  // the object itself lives on
    // One more collection runs while the object exists without its widget, so that tracing and
    // finalizing meet the detached state too.
    ShrinkingGC();
}

TEST_F(DocumentBindingTest, UnLoadXulRemovesTheLoadedDocumentHoldingTheWidget) {
    WriteFile(Scratch() / "extra.xul", "<?xml version=\"1.0\"?>\n<window id=\"extra\"><button id=\"b\"/></window>\n");
    WriteFile(Scratch() / "other.xul", "<?xml version=\"1.0\"?>\n<window id=\"other\"/>\n");
    Eval("LoadXul('extra.xul'); LoadXul('other.xul')");
    // The main document counts as one child of the root, whatever number of windows it has, and
    // each LoadXul adds another: 1 + 2 = 3.
    ASSERT_EQ(root->GetChildCount(), 3);
    CZyWidget* other = root->GetChild(2);

    // The main document is never unloaded, also not through a widget without id
    // (the list) or the main window itself.
    EXPECT_EQ(Eval("UnLoadXul(main[''])"), "false");
    EXPECT_EQ(Eval("UnLoadXul(main)"), "false");
    EXPECT_EQ(root->GetChildCount(), 3);
    // An argument that stands for no widget, or none at all, gives undefined, whereas a widget of
    // the main document gives false.
    EXPECT_EQ(Eval("String(UnLoadXul({}))"), "undefined");
    EXPECT_EQ(Eval("String(UnLoadXul())"), "undefined");

    // A widget deep in a loaded document takes its whole document, and only that one.
    EXPECT_EQ(Eval("UnLoadXul(extra.b)"), "true");
    ASSERT_EQ(root->GetChildCount(), 2);
    // Removing extra moves the other document from index 2 to 1; the same pointer shows that it
    // was left alone.
    EXPECT_EQ(root->GetChild(1), other);
    EXPECT_EQ(g_JavaScript->GetWidget(GlobalObjectProperty("extra")), nullptr);
    EXPECT_EQ(Eval("String(UnLoadXul(extra))"), "undefined");  // its object no longer stands for a widget
    EXPECT_NE(Window(0), nullptr);
    EXPECT_TRUE(Boxes().empty());
    Eval("delete globalThis.extra; delete globalThis.other");
}

TEST_F(DocumentBindingTest, LoadXulDoesNotRunTheNewDocumentsScripts) {
    WriteFile(Scratch() / "script" / "late.js", "lateRan = true;\n");
    WriteFile(Scratch() / "late.xul", "<?xml version=\"1.0\"?>\n<?script href=\"late.js\"?>\n<window id=\"late\"/>\n");
    Eval("LoadXul('late.xul')");
    EXPECT_TRUE(EvalBool("late instanceof JSWindow"));
    // The window is bound although its script was not run, in contrast to the main document, whose
    // script runs during SetUp.
    EXPECT_EQ(Eval("typeof lateRan"), "undefined");
    Eval("delete globalThis.late");
}

TEST_F(DocumentBindingTest, LoadLibOfAMissingLibraryStillSaysTrue) {
    EXPECT_EQ(Eval("LoadLib('no-such-library.so')"), "true");
    EXPECT_EQ(root->GetChildCount(), 2);  // the handle, serving nothing
    EXPECT_FALSE(Boxes().empty());        // the handle reported the failure
    EXPECT_EQ(Eval("LoadLib('a', 'b')"), "false");
}

TEST_F(DocumentBindingTest, LoadSkinAndRefreshLanguageActOnTheRoot) {
    Eval("LoadSkin('blue')");
    EXPECT_EQ(g_Setting->getSkinName(), "blue");
    // Without an argument the skin name stays as it was.
    Eval("LoadSkin()");
    EXPECT_EQ(g_Setting->getSkinName(), "blue");
    Eval("RefreshLanguage('french')");
    EXPECT_EQ(g_Setting->getLanguageName(), "french");
    // The settings object is global, so both names are set again before the test ends.
    g_Setting->setLanguageName("english");
    g_Setting->setSkinName("default");
}

}  // namespace
