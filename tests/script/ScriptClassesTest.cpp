/*
 * Checks how script classes are registered, how their prototypes are chained and how script
 * objects are tied to C++ widgets. The tests run script through Eval on one shared engine, then
 * look at the same object from C++ with GlobalObjectProperty and GetWidget. The lifetime tests
 * drop the script's reference, force a collection with ShrinkingGC and compare the static counters
 * of CountedWidget. Script globals outlive a single Eval call, so a test must clear a name before
 * the object behind it can be collected.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestSupport.h"
#include "controls/CZyButton.h"
#include "frame/Sarvo.h"
#include "script/CJavaScript.h"
#include "script/JSButton.h"
#include "script/JSWidget.h"
#include "window/CZyWindow.h"

using namespace scripttest;

namespace {

class ScriptClassesTest : public ScriptTest {};

TEST_F(ScriptClassesTest, EveryClassIsRegistered) {
    const char* constructors[] = {"JSWindow", "JSButton", "JSEdit", "JSListCtrl", "JSMenu", "JSMenuItem",
                                  "JSMenuBar", "JSStatic", "JSProgress", "JSSlideCtrl", "JSCombobox", "JSTabCtrl",
                                  "JSTabItem", "JSPanel", "JSTitleBar", "JSStatusBarCtrl", "JSCheckBox", "JSGroup",
                                  "JSWebWnd", "JSEditSpin", "JSIniFile", "Syslog", "JSRegister", "JSHyperLink",
                                  "JSListCtrl_ImageView", "JSGif"};
    for (const char* name : constructors) EXPECT_EQ(Eval(std::string("typeof ") + name), "function") << name;
    // Classes without a constructor are named by their prototype.
    EXPECT_EQ(Eval("typeof JSWidget"), "object");
    EXPECT_EQ(Eval("typeof JSListCtrlColumn"), "object");
}

TEST_F(ScriptClassesTest, WidgetClassesInheritThroughAJSWidgetObject) {
    const char* widgets[] = {"JSWindow", "JSButton", "JSEdit", "JSListCtrl", "JSMenu", "JSMenuItem", "JSMenuBar",
                             "JSStatic", "JSProgress", "JSSlideCtrl", "JSCombobox", "JSTabCtrl", "JSTabItem",
                             "JSPanel", "JSTitleBar", "JSStatusBarCtrl", "JSCheckBox", "JSGroup", "JSWebWnd",
                             "JSEditSpin", "JSHyperLink", "JSListCtrl_ImageView", "JSGif"};
    for (const char* name : widgets) {
        std::string proto = std::string(name) + ".prototype";
        // Two steps up from a class's prototype must reach JSWidget: JSButton.prototype leads to a
        // widget object, and that object leads to JSWidget.
        EXPECT_TRUE(EvalBool("Object.getPrototypeOf(Object.getPrototypeOf(" + proto + ")) === JSWidget")) << name;
        EXPECT_TRUE(EvalBool("Object.getPrototypeOf(" + proto + ") !== JSWidget")) << name;
    }
    // Each class has its own JSWidget object, except the list and its columns.
    EXPECT_TRUE(EvalBool("Object.getPrototypeOf(JSButton.prototype) !== Object.getPrototypeOf(JSEdit.prototype)"));
    // JSListCtrlColumn has no constructor, so the global name is already the prototype and takes
    // no ".prototype" here.
    EXPECT_TRUE(EvalBool("Object.getPrototypeOf(JSListCtrl.prototype) === "
                         "Object.getPrototypeOf(JSListCtrlColumn)"));
    for (const char* name : {"JSIniFile", "Syslog", "JSRegister"})
        EXPECT_TRUE(EvalBool(std::string("Object.getPrototypeOf(") + name + ".prototype) === Object.prototype"))
            << name;
}

TEST_F(ScriptClassesTest, ConstructorMakesAScriptOwnedWidgetWithOrWithoutNew) {
    for (const char* expr : {"made = new JSButton()", "made = JSButton()"}) {
        SCOPED_TRACE(expr);
        // The global "made" keeps the object alive while the raw pointer below is in use. The
        // second pass overwrites it, which leaves the first button to the collector.
        Eval(expr);
        EXPECT_TRUE(EvalBool("made instanceof JSButton && Object.getPrototypeOf(made) === JSButton.prototype"));
        JSObject* obj = GlobalObjectProperty("made");
        ASSERT_NE(obj, nullptr);
        // The cast gives null both when no widget is linked and when the widget is of another
        // type, so one check covers both.
        auto* button = dynamic_cast<CZyButton*>(g_JavaScript->GetWidget(obj));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->ownedByScript);
        EXPECT_EQ(button->scriptObject, obj);
        EXPECT_EQ(button->parent, nullptr);
    }
    // The comma operator runs the script first and then yields "w" as the property name, so the
    // window exists before the lookup.
    auto* window = dynamic_cast<CZyWindow*>(g_JavaScript->GetWidget(GlobalObjectProperty((Eval("w = new JSWindow()"), "w"))));
    EXPECT_NE(window, nullptr);
    Eval("made = undefined; w = undefined;");
    ShrinkingGC();
}

TEST_F(ScriptClassesTest, ScriptSubclassOfAControlStillGetsItsWidget) {
    // The instance's direct prototype is Fancy.prototype, one step further from JSButton.prototype
    // than in the plain case. The call to super() runs the library's constructor, so the widget
    // link must come from there.
    Eval("class Fancy extends JSButton { constructor() { super(); this.fancy = true; } }; fancy = new Fancy();");
    EXPECT_TRUE(EvalBool("fancy.fancy && fancy instanceof JSButton"));
    EXPECT_NE(dynamic_cast<CZyButton*>(g_JavaScript->GetWidget(GlobalObjectProperty("fancy"))), nullptr);
    Eval("fancy = undefined");
    ShrinkingGC();
}

TEST_F(ScriptClassesTest, FinalizerDeletesOnlyScriptOwnedWidgetsOnce) {
    ASSERT_NE(TestWidgetClass(), nullptr);
    // SetUp does not reset this counter, so the test measures a difference from its current value.
    int before = CountedWidget::deletedScript;
    // The loop's completion value is the last object, but Eval roots it only until it returns.
    // That leaves all 50 unreachable for the collection below.
    Eval("for (var i = 0; i < 50; ++i) new JSTestWidget();");
    ShrinkingGC();
    EXPECT_EQ(CountedWidget::deletedScript - before, 50);

    // A widget a document owns is left alone when its object goes.
    auto* doc = new CountedWidget(true);
    JSObject* obj = BindLikeDocument(doc, nullptr, "docOwned");
    ASSERT_NE(obj, nullptr);
    Eval("delete globalThis.docOwned");
    ShrinkingGC();
    EXPECT_EQ(CountedWidget::deletedDocument, 0);
    delete doc;
    EXPECT_EQ(CountedWidget::deletedDocument, 1);
    CountedWidget::deletedDocument = 0;
}

TEST_F(ScriptClassesTest, ScriptMadeWidgetAdoptedByATreeIsDeletedByTheTreeOnly) {
    Eval("adopted = new JSTestWidget()");
    // The cast holds because the constructor of JSTestWidget creates a CountedWidget.
    auto* w = static_cast<CountedWidget*>(g_JavaScript->GetWidget(GlobalObjectProperty("adopted")));
    ASSERT_NE(w, nullptr);
    auto* holder = new CZyWidget;
    // The link is made in both directions: the child knows its parent, and the holder lists the
    // child it will delete.
    w->parent = holder;
    holder->AddChild(w);
    Eval("adopted = undefined");
    int before = CountedWidget::deletedScript;
    ShrinkingGC();
    EXPECT_EQ(CountedWidget::deletedScript, before);  // its object lives on while the tree owns it
    delete holder;
    EXPECT_EQ(CountedWidget::deletedScript, before + 1);
    // With the widget gone, the object can be collected too. An unchanged count shows that its
    // finalizer does not delete the widget a second time.
    ShrinkingGC();
    EXPECT_EQ(CountedWidget::deletedScript, before + 1);
}

TEST_F(ScriptClassesTest, DestroyedWidgetDetachesItsObject) {
    auto* w = new CountedWidget(true);
    BindLikeDocument(w, nullptr, "shortLived");
    EXPECT_EQ(Eval("shortLived.whoami()"), "shortLived");
    delete w;
    // The method is still callable on the detached object. It finds no widget and leaves its
    // result undefined.
    EXPECT_EQ(Eval("shortLived.whoami()"), "undefined");
    EXPECT_EQ(g_JavaScript->GetWidget(GlobalObjectProperty("shortLived")), nullptr);
    EXPECT_TRUE(Boxes().empty());
    Eval("delete globalThis.shortLived");
    CountedWidget::deletedDocument = 0;
}

TEST_F(ScriptClassesTest, NewObjectForAWidgetKeepsOnlyOneObjectLinked) {
    auto* w = new CountedWidget(true);
    JSObject* first = BindLikeDocument(w, nullptr, "twice");
    // The second binding allocates and may collect or move objects, so the first one has to be
    // rooted before that call.
    JS::RootedObject keepFirst(Cx(), first);
    JSObject* second = BindLikeDocument(w, nullptr, "twice2");
    // A widget has one object link. Binding again moves it to the new object, and the old object
    // must stop answering for the widget.
    EXPECT_EQ(g_JavaScript->GetWidget(keepFirst), nullptr);
    EXPECT_EQ(g_JavaScript->GetWidget(second), w);
    delete w;
    EXPECT_EQ(g_JavaScript->GetWidget(GlobalObjectProperty("twice2")), nullptr);
    Eval("delete globalThis.twice; delete globalThis.twice2");
    CountedWidget::deletedDocument = 0;
}

TEST_F(ScriptClassesTest, PrivatePointerOnlyForTheLibrarysClasses) {
    Eval("plain = {}; dateObj = new Date(0);");
    int data = 0;
    for (const char* name : {"plain", "dateObj"}) {
        JSObject* obj = GlobalObjectProperty(name);
        // SetPrivate reports success for these objects although nothing is stored, as the null
        // results below show.
        EXPECT_TRUE(g_JavaScript->SetPrivate(obj, &data));
        EXPECT_EQ(g_JavaScript->GetPrivate(obj), nullptr);
        EXPECT_EQ(g_JavaScript->GetWidget(obj), nullptr);
    }
    // A Date keeps its time inside the object. Reading 0 back shows that the pointer was not
    // written over it.
    EXPECT_EQ(Eval("dateObj.getTime()"), "0");
}

}  // namespace
