/*
 * Checks the widget tree built from a document: the class and id each element gets, the children a
 * container accepts, and the order in which widgets are prepared. BuilderTest::Window wraps a body
 * into a document with one window, loads it and returns that window; the tests then walk its
 * children or look widgets up by id through xul. The id counters run on through the whole process,
 * so exact numbers are compared only when no other document was built before.
 */
#include <gtest/gtest.h>

#include <functional>

#include "XulTestEnv.h"
#include "controls/CZyButton.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyCombobox.h"
#include "controls/CZyEdit.h"
#include "controls/CZyEditSpin.h"
#include "controls/CZyGif.h"
#include "controls/CZyGroup.h"
#include "controls/CZyHyperLink.h"
#include "controls/CZyListCol.h"
#include "controls/CZyListCtrl.h"
#include "controls/CZyListCtrl_ImageView.h"
#include "controls/CZyMenu.h"
#include "controls/CZyMenuBar.h"
#include "controls/CZyMenuItem.h"
#include "controls/CZyProgress.h"
#include "controls/CZySlideCtrl.h"
#include "controls/CZyStatic.h"
#include "controls/CZyStatusBarCtrl.h"
#include "controls/CZyTabCtrl.h"
#include "controls/CZyTabItem.h"
#include "controls/CZyWebWnd.h"
#include "controls/CZyWebWndItem.h"
#include "layout/CZyBox.h"
#include "window/CZyPanel.h"
#include "window/CZyTitleBar.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"

namespace {

// Every widget takes its id; windows do this for their subtree once they
// create native windows.
void TakeIds(CZyWidget* w)
{
    w->CreateControl();
    for (int i = 0; i < w->GetChildCount(); ++i)
        TakeIds(w->GetChild(i));
}

class BuilderTest : public xultest::XulTest {
protected:
    // The first window of a document whose window holds body.
    CZyWidget* Window(const std::string& body, const std::string& windowAttributes = "")
    {
        // The prologue and the window tag are added here, so body is just the window's content.
        // xul is pointed at the newest document, so a lookup after a second call searches that one
        // and not the first.
        xul = CZySingleXul::LoadXul(
            Write("b.xul", "<?xml version=\"1.0\"?>\n<window " + windowAttributes + ">" + body + "</window>"), &holder);
        EXPECT_TRUE(sarvo::MessageBoxLog().empty());
        return xul->GetChildCount() ? xul->GetChild(0) : nullptr;
    }
    CZyWidget holder;
    CZySingleXul* xul = nullptr;
};

// Kept first: the counters are process-wide and never reset, so this only
// holds in a fresh process (ctest runs every test in its own).
TEST_F(BuilderTest, FirstElementsOfTheProcessGetIds401UpAndMenuItems8001Up)
{
    if (g_NextControlId != 401 || g_NextMenuItemId != 8001)
        GTEST_SKIP() << "other documents were built in this process before";
    // Each element takes one number in document order, from one of two counters: window, vbox,
    // button and menu get 401 to 404, and the two items get 8001 and 8002.
    CZyWidget* window = Window("<vbox><button CONTROL_ID=\"7\"/></vbox><menu><item/><item id=\"save\"/></menu>");
    ASSERT_NE(window, nullptr);
    CZyWidget* vbox = window->GetChild(0);
    EXPECT_EQ(window->Get("CONTROL_ID", true), "401");
    EXPECT_EQ(vbox->Get("CONTROL_ID", true), "402");
    EXPECT_EQ(vbox->GetChild(0)->Get("CONTROL_ID", true), "403");  // the attribute is replaced
    CZyWidget* menu = window->GetChild(1);
    EXPECT_EQ(menu->Get("CONTROL_ID", true), "404");
    EXPECT_EQ(menu->GetChild(0)->Get("CONTROL_ID", true), "8001");
    EXPECT_EQ(menu->GetChild(1)->Get("CONTROL_ID", true), "8002");
    // An element without an id attribute is found under its number written as text. One that has
    // an id is found under that id, so asking for "8002" gives null although an item carries that
    // number.
    EXPECT_EQ(xul->GetNode("8001"), menu->GetChild(0));
    EXPECT_EQ(xul->GetNode("save"), menu->GetChild(1));
    EXPECT_EQ(xul->GetNode("8002"), nullptr);

    // So far the numbers were read as CONTROL_ID text. getID and the numeric GetNode are asked
    // only after CreateControl has run over the tree, and the numeric lookup does find the item
    // whose id is "save".
    TakeIds(xul);
    EXPECT_EQ(window->getID(), 401u);
    EXPECT_EQ(menu->GetChild(0)->getID(), 8001u);
    EXPECT_EQ(xul->GetNode(8002u), menu->GetChild(1));
}

TEST_F(BuilderTest, EveryElementNameMakesItsClassInAnyCase)
{
    using Is = std::function<bool(CZyWidget*)>;
    // Makes the check for the spacer and the three box names, which share one class and differ in
    // orient: 1 for hbox and spacer, 2 for vbox and a plain box.
    auto box = [](int orient) {
        return [orient](CZyWidget* w) { return dynamic_cast<CZyBox*>(w) && w->orient == orient; };
    };
    // The rows for listctrl, menu and panel also rule out a second class, because dynamic_cast to
    // a base type accepts objects of derived types too.
    const struct {
        const char* element;
        Is is;
        const char* selector;
    } cases[] = {
        {"spacer", box(1), ""},
        {"box", box(2), ""},
        {"HBox", box(1), ""},
        {"vbox", box(2), ""},
        {"button", [](CZyWidget* w) { return dynamic_cast<CZyButton*>(w) != nullptr; }, "button"},
        {"EDIT", [](CZyWidget* w) { return dynamic_cast<CZyEdit*>(w) != nullptr; }, "edit"},
        {"static", [](CZyWidget* w) { return dynamic_cast<CZyStatic*>(w) != nullptr; }, "static"},
        {"listctrl", [](CZyWidget* w) { return dynamic_cast<CZyListCtrl*>(w) && !dynamic_cast<CZyListCtrl_ImageView*>(w); }, "listctrl"},
        {"imageview", [](CZyWidget* w) { return dynamic_cast<CZyListCtrl_ImageView*>(w) != nullptr; }, "imageview"},
        {"tabctrl", [](CZyWidget* w) { return dynamic_cast<CZyTabCtrl*>(w) != nullptr; }, "tabctrl"},
        {"combobox", [](CZyWidget* w) { return dynamic_cast<CZyCombobox*>(w) != nullptr; }, "combobox"},
        {"checkbox", [](CZyWidget* w) { return dynamic_cast<CZyCheckBox*>(w) != nullptr; }, "checkbox"},
        {"group", [](CZyWidget* w) { return dynamic_cast<CZyGroup*>(w) != nullptr; }, "group"},
        {"slider", [](CZyWidget* w) { return dynamic_cast<CZySlideCtrl*>(w) != nullptr; }, "slider"},
        {"progress", [](CZyWidget* w) { return dynamic_cast<CZyProgress*>(w) != nullptr; }, "progress"},
        {"menu", [](CZyWidget* w) { return dynamic_cast<CZyMenu*>(w) && !dynamic_cast<CZyMenuBar*>(w); }, "menu"},
        {"menubar", [](CZyWidget* w) { return dynamic_cast<CZyMenuBar*>(w) != nullptr; }, "menubar"},
        {"status", [](CZyWidget* w) { return dynamic_cast<CZyStatusBarCtrl*>(w) != nullptr; }, "status"},
        {"panel", [](CZyWidget* w) { return dynamic_cast<CZyPanel*>(w) && !dynamic_cast<CZyTitleBar*>(w); }, "panel"},
        {"editspin", [](CZyWidget* w) { return dynamic_cast<CZyEditSpin*>(w) != nullptr; }, "editspin"},
        {"TitleBar", [](CZyWidget* w) { return dynamic_cast<CZyTitleBar*>(w) != nullptr; }, "titlebar"},
        {"webwnd", [](CZyWidget* w) { return dynamic_cast<CZyWebWnd*>(w) != nullptr; }, "webwnd"},
        {"link", [](CZyWidget* w) { return dynamic_cast<CZyHyperLink*>(w) != nullptr; }, ""},
        {"gif", [](CZyWidget* w) { return dynamic_cast<CZyGif*>(w) != nullptr; }, ""},
    };
    std::string body;
    for (const auto& c : cases)
        body += std::string("<") + c.element + "/>";
    // Neither a nested window nor an unknown element may leave a child behind, and the button
    // inside the unknown one must not move up. The child count therefore has to equal the number
    // of table rows, which also keeps the indexes of both in step.
    body += "<window/><unknown><button/></unknown>";
    CZyWidget* window = Window(body);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetChildCount(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        CZyWidget* w = window->GetChild(static_cast<int>(i));
        EXPECT_TRUE(cases[i].is(w)) << cases[i].element;
        EXPECT_EQ(w->styleSelector, cases[i].selector) << cases[i].element;
        EXPECT_EQ(w->parent, window) << cases[i].element;
        EXPECT_EQ(w->containWindow, window) << cases[i].element;
    }
}

TEST_F(BuilderTest, AttributesAreCopiedVerbatimAndOrientOverridesTheBoxName)
{
    CZyWidget* window = Window("<hbox orient=\"vertical\" Label=\"A &amp; B\" id=\"h\"/><spacer/>");
    ASSERT_NE(window, nullptr);
    CZyWidget* hbox = window->GetChild(0);
    EXPECT_EQ(hbox->orient, 2);
    // The XML parser turns &amp; into a plain ampersand. Attribute names keep their case, unlike
    // element names, so "Label" is not found as "label".
    EXPECT_EQ(hbox->Get("Label", true), "A & B");
    EXPECT_FALSE(hbox->find_Properties("label"));
    CZyWidget* spacer = window->GetChild(1);
    EXPECT_EQ(spacer->orient, 1);
    // A spacer without size attributes still takes up 10 by 10.
    EXPECT_EQ(spacer->width, 10);
    EXPECT_EQ(spacer->height, 10);
    EXPECT_EQ(spacer->GetChildCount(), 0);
}

TEST_F(BuilderTest, BoxChildrenArePreparedBeforeTheBoxInDocumentOrder)
{
    CZyWidget* window = Window("<vbox><button id=\"a\" width=\"80\" height=\"20\"/>"
                               "<button id=\"b\" width=\"60\" height=\"20\"/></vbox>");
    ASSERT_NE(window, nullptr);
    CZyWidget* vbox = window->GetChild(0);
    ASSERT_EQ(vbox->GetChildCount(), 2);
    EXPECT_EQ(vbox->GetChild(0)->getName(), "a");
    EXPECT_EQ(vbox->GetChild(1)->getName(), "b");
    // The box sized itself from its prepared children.
    EXPECT_EQ(vbox->width, 80);
    // The width is that of the wider button, 80 against 60. The heights add up to 20 + 20 = 40,
    // and the box comes out 2 taller than that sum. Had the box been prepared first, it would not
    // have had these sizes to work from.
    EXPECT_EQ(vbox->height, 42);
}

TEST_F(BuilderTest, ContainersArePreparedBeforeTheirChildrenSoChildrenInheritVisibility)
{
    CZyWidget* window = Window("<panel visible=\"false\" enable=\"false\"><button id=\"inner\"/></panel>"
                               "<vbox visible=\"false\"><button id=\"inbox\"/></vbox>");
    ASSERT_NE(window, nullptr);
    CZyWidget* inner = xul->GetNode("inner");
    ASSERT_NE(inner, nullptr);
    // The button sets neither attribute itself. Both values come from the panel, which had already
    // read its own when the button was prepared.
    EXPECT_FALSE(inner->visible);
    EXPECT_FALSE(inner->enabled);
    // A box is prepared after its children, which saw the box still visible.
    EXPECT_TRUE(xul->GetNode("inbox")->visible);
}

TEST_F(BuilderTest, SpecialContainersBuildOnlyTheirOwnChildren)
{
    // Each container here holds one element it does not take: a button, or an item placed directly
    // in the menubar. These are dropped without a message box, which Window checks while loading.
    CZyWidget* window = Window(
        "<listctrl id=\"l\"><column id=\"c1\"/><button/><COLUMN id=\"c2\"/></listctrl>"
        "<group id=\"g\"><button id=\"gb\"/><checkbox id=\"cb\"/><radio id=\"rb\"/></group>"
        "<tabctrl id=\"t\"><page id=\"p\"><hbox><button id=\"pb\"/></hbox></page><button/></tabctrl>"
        "<menubar id=\"mb\"><item/><menu id=\"m\"><item id=\"i1\"/><menu id=\"sub\"><item id=\"i2\"/></menu>"
        "<button/></menu></menubar>"
        "<webwnd id=\"w\"><valuemap id=\"v\" name=\"x\"/><button/></webwnd>");
    ASSERT_NE(window, nullptr);

    CZyWidget* list = xul->GetNode("l");
    // Only the two columns remain. The upper-case COLUMN counts as well, and since the button
    // between them takes no place, c2 sits at index 1.
    ASSERT_EQ(list->GetChildCount(), 2);
    EXPECT_NE(dynamic_cast<CZyListCol*>(list->GetChild(0)), nullptr);
    EXPECT_EQ(list->GetChild(1)->getName(), "c2");

    CZyWidget* group = xul->GetNode("g");
    ASSERT_EQ(group->GetChildCount(), 2);
    // A dropped element cannot be found by its id either.
    EXPECT_EQ(xul->GetNode("gb"), nullptr);
    auto* check = dynamic_cast<CZyCheckBox*>(xul->GetNode("cb"));
    auto* radio = dynamic_cast<CZyCheckBox*>(xul->GetNode("rb"));
    ASSERT_TRUE(check && radio);
    // checkbox and radio are built as the same class, and groupMode tells them apart.
    EXPECT_FALSE(check->groupMode);
    EXPECT_TRUE(radio->groupMode);

    CZyWidget* tabs = xul->GetNode("t");
    ASSERT_EQ(tabs->GetChildCount(), 1);
    EXPECT_NE(dynamic_cast<CZyTabItem*>(tabs->GetChild(0)), nullptr);
    ASSERT_NE(xul->GetNode("pb"), nullptr);
    // The parent of pb is the hbox and the parent of that is the page, so the content of a page
    // keeps its nesting.
    EXPECT_EQ(xul->GetNode("pb")->parent->parent, tabs->GetChild(0));

    CZyWidget* bar = xul->GetNode("mb");
    ASSERT_EQ(bar->GetChildCount(), 1);
    CZyWidget* menu = xul->GetNode("m");
    // itemKind is 1 for a menu, whether it hangs in the bar or in another menu, and 0 for an item.
    EXPECT_EQ(menu->itemKind, 1);
    // i1 and the submenu are left; the button after them is dropped.
    ASSERT_EQ(menu->GetChildCount(), 2);
    EXPECT_NE(dynamic_cast<CZyMenuItem*>(xul->GetNode("i1")), nullptr);
    EXPECT_EQ(xul->GetNode("i1")->itemKind, 0);
    EXPECT_EQ(xul->GetNode("sub")->itemKind, 1);
    EXPECT_EQ(xul->GetNode("i2")->itemKind, 0);
    // i1 and i2 get consecutive numbers although a submenu starts between them, so menus take
    // nothing from the item counter. Only the distance and the lower bound of 8001 are compared,
    // because earlier documents in the process may have moved the counter on.
    EXPECT_EQ(std::stoi(xul->GetNode("i2")->Get("CONTROL_ID", true)),
              std::stoi(xul->GetNode("i1")->Get("CONTROL_ID", true)) + 1);
    EXPECT_GE(std::stoi(xul->GetNode("i1")->Get("CONTROL_ID", true)), 8001);

    CZyWidget* web = xul->GetNode("w");
    ASSERT_EQ(web->GetChildCount(), 1);
    CZyWidget* value = xul->GetNode("v");
    EXPECT_NE(dynamic_cast<CZyWebWndItem*>(value), nullptr);
    EXPECT_EQ(value->itemKind, 0);
    EXPECT_EQ(value->alignMode, 0);  // never prepared
    EXPECT_EQ(value->getName(), "");
    // Attributes are stored when the element is built, so the raw value can be read even though no
    // preparation turned it into fields.
    EXPECT_EQ(value->Get("name", true), "x");
}

TEST_F(BuilderTest, UnclaimedElementIsSkippedWithItsSubtree)
{
    CZyWidget* window = Window("<blink id=\"x\"><button id=\"inside\"/></blink><button id=\"after\"/>");
    ASSERT_NE(window, nullptr);
    // The button inside the unknown element is not lifted into the window, and building goes on
    // with the next sibling.
    ASSERT_EQ(window->GetChildCount(), 1);
    EXPECT_EQ(window->GetChild(0)->getName(), "after");
    EXPECT_EQ(xul->GetNode("inside"), nullptr);
    EXPECT_EQ(xul->GetNode("x"), nullptr);
}

TEST_F(BuilderTest, WindowPrefixIsCopiedByEveryWidgetPreparedAfterIt)
{
    // The prefix is part of the key in the language file, so $title and _title are two separate
    // entries and the result shows which prefix was in force.
    Write("lang/t.lang", "[language]\n$title=Translated\n_title=Underscore\n");
    g_Language->SetLanguage("t");
    CZyWidget* window = Window("<button id=\"b\" label=\"$title\"/>", "language-prefix=\"$\"");
    ASSERT_NE(window, nullptr);
    CZyWidget* button = xul->GetNode("b");
    EXPECT_EQ(button->languagePrefix, "$");
    // Asked with false, Get answers with the text from the language file instead of the "$title"
    // written in the document.
    EXPECT_EQ(button->Get("label", false), "Translated");

    // This window names no prefix, so preparing it puts the process-wide prefix back to "_". The
    // "$" of the first document does not carry over, and _title is translated.
    CZyWidget* plain = Window("<button id=\"c\" label=\"_title\"/>");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(xul->GetNode("c")->Get("label", false), "Underscore");
}

TEST_F(BuilderTest, ClassAttributeSelectsTheClassRuleOnly)
{
    // The button rule sets a width and an alignment, the .ok rule only a height, so each value
    // below tells which rule it came from.
    Write("app.css", "button {\nwidth: 70\nalign: right\n}\n.ok {\nheight: 24\n}\n");
    xul = CZySingleXul::LoadXul(Write("s.xul", "<?xml version=\"1.0\"?>\n<?stylesheet href=\"app.css\"?>\n"
                                               "<window><button id=\"b\"/><button id=\"ok\" class=\"ok\"/>"
                                               "<button id=\"own\" width=\"50\"/></window>"),
                                &holder);
    CZyWidget* b = xul->GetNode("b");
    CZyWidget* ok = xul->GetNode("ok");
    EXPECT_EQ(b->width, 70);
    // "right" is read as 2; the button without that rule, further down, has 1.
    EXPECT_EQ(b->alignMode, 2);
    EXPECT_EQ(ok->height, 24);
    // The class rule takes the place of the button rule and is not merged with it: ok gets its
    // height of 24, but neither the width of 70 nor the right alignment.
    EXPECT_FALSE(ok->find_Properties("width"));
    EXPECT_EQ(ok->Get("width", false), "");
    EXPECT_EQ(ok->alignMode, 1);
    // An attribute on the element wins over the stylesheet, so the width is 50 and not 70.
    EXPECT_EQ(xul->GetNode("own")->width, 50);
}

}  // namespace
