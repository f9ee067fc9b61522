/*
 * Drives a bare CZyWidget without a builder: tests fill attributes with Put, mostly run
 * preCreateControl to turn them into fields, then check fields, children, fonts or layout.
 * Prepared packs these steps in the order they depend on: parent link, attributes,
 * preCreateControl. Tests about translation first write a language file into the scratch
 * directory, then select it through g_Language, which the widgets consult when a value is read.
 * Widgets created with new are handed to a parent with AddChild and go away with it.
 */
#include "xul/CZyWidget.h"

#include <gtest/gtest.h>

#include <memory>

#include "../support/RecordingScriptLink.h"
#include "XulTestEnv.h"
#include "style/CAutoFont.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "xul/CZyBoxLayout.h"

namespace {

using xultest::XulTest;

// A widget prepared from a set of attributes, as a builder would leave it.
std::unique_ptr<CZyWidget> Prepared(std::initializer_list<std::pair<const char*, const char*>> attributes,
                                    CZyWidget* parent = nullptr)
{
    auto w = std::make_unique<CZyWidget>();
    // Linked before preCreateControl, which takes visible and enabled from the parent when the
    // widget has no attribute of its own.
    w->parent = parent;
    for (auto& [k, v] : attributes)
        w->Put(k, v);
    w->preCreateControl();
    return w;
}

class WidgetTest : public XulTest {};

TEST_F(WidgetTest, ValueWithLanguagePrefixIsLookedUpUnlessRaw)
{
    // The entry keeps its prefix: the table is asked for "_OK", not for "OK".
    Write("lang/test.lang", "[SYS]\nLANGUAGE=test\n[language]\n_OK=Okay\n");
    g_Language->SetLanguage("test");
    ASSERT_EQ(g_Language->GetLanguage(), "test");

    CZyWidget w;
    w.languagePrefix = "_";
    w.Put("label", "_OK");
    // Lacks the "_" prefix, so it comes back as stored even when the raw flag is false.
    w.Put("plain", "OK");
    EXPECT_EQ(w.Get("label", false), "Okay");
    EXPECT_EQ(w.Get("label", true), "_OK");
    EXPECT_EQ(w.Get("plain", false), "OK");
    // A non-const array picks the overload of Get that returns C text, so both overloads are held
    // to the same lookup.
    char key[] = "label";
    EXPECT_STREQ(w.Get(key, false), "Okay");
    EXPECT_STREQ(w.Get(key, true), "_OK");
}

TEST_F(WidgetTest, StyleHintsAnswerWhatAttributesDoNotSetAndAreNeverTranslated)
{
    Write("lang/test.lang", "[language]\n_big=translated\n");
    g_Language->SetLanguage("test");
    // Declared before w and so destroyed after it, which keeps the hints pointer usable for as
    // long as w lives.
    UCss css;
    std::istringstream text("button {\nwidth: 80\ncaption: _big\n}\n");
    css.load(text);
    ASSERT_NE(css.getStyleHints("button"), nullptr);

    CZyWidget w;
    w.languagePrefix = "_";
    w.styleHints = css.getStyleHints("button");
    EXPECT_EQ(w.Get("width", false), "80");
    EXPECT_TRUE(w.find_Properties("width"));
    // The hint starts with the prefix and the table has an entry for it, yet it comes back
    // untouched; the same text set with Put would be translated.
    EXPECT_EQ(w.Get("caption", false), "_big");
    EXPECT_FALSE(w.find_Properties("height"));
    EXPECT_EQ(w.Get("height", false), "");

    // An attribute wins over the hint of the same name, so 80 gives way to 50.
    w.Put("width", "50");
    EXPECT_EQ(w.Get("width", false), "50");
}

TEST_F(WidgetTest, AlignValuesGiveAlignModes)
{
    // Case does not matter, but spelling does: "center" gives 3, while "centre", "middle" and an
    // empty value fall back to 1, the mode of left and top.
    const struct {
        const char* align;
        int mode;
    } cases[] = {
        {"Stretch", 4}, {"LEFT", 1}, {"top", 1}, {"bottom", 2}, {"Right", 2},
        {"center", 3},  {"centre", 1}, {"middle", 1}, {"", 1},
    };
    for (const auto& c : cases) {
        auto w = Prepared({{"align", c.align}});
        EXPECT_EQ(w->alignMode, c.mode) << "align=\"" << c.align << "\"";
        // Only the mode is normalised; the text stays as written, capitals included.
        EXPECT_EQ(w->align, c.align);
    }
    EXPECT_EQ(Prepared({})->alignMode, 1);
}

TEST_F(WidgetTest, OrientKeywordsIgnoreCaseAndOtherValuesKeepTheStartValue)
{
    EXPECT_EQ(Prepared({{"orient", "Horizontal"}})->orient, 1);
    EXPECT_EQ(Prepared({{"orient", "VERTICAL"}})->orient, 2);
    CZyWidget w;
    // A start value of 1 shows that an unknown keyword leaves the field alone instead of writing
    // some default.
    w.orient = 1;
    w.Put("orient", "diagonal");
    w.preCreateControl();
    EXPECT_EQ(w.orient, 1);
}

TEST_F(WidgetTest, VisibleAndEnableAreFalseOnlyForExactlyFalse)
{
    // "False" is not the exact lower-case word, so the widget stays visible.
    EXPECT_TRUE(Prepared({{"visible", "False"}})->visible);
    EXPECT_FALSE(Prepared({{"visible", "false"}})->visible);
    EXPECT_TRUE(Prepared({{"enable", "FALSE"}})->enabled);
    EXPECT_FALSE(Prepared({{"enable", "false"}})->enabled);

    auto hidden = Prepared({{"visible", "false"}, {"enable", "false"}});
    // With no attributes of its own the child takes both states from its parent.
    auto child = Prepared({}, hidden.get());
    EXPECT_FALSE(child->visible);
    EXPECT_FALSE(child->enabled);
    // The widget's own attribute beats the hidden parent.
    auto shown = Prepared({{"visible", "true"}}, hidden.get());
    EXPECT_TRUE(shown->visible);
}

TEST_F(WidgetTest, LayoutAttributeOfAnyValueSuppressesTheManager)
{
    EXPECT_EQ(Prepared({{"layout", "NULL"}})->getLayout(), nullptr);
    // The mere presence of the attribute counts: even "box" gives no manager.
    EXPECT_EQ(Prepared({{"layout", "box"}})->getLayout(), nullptr);

    // A margin of 0 is a real value and must not be taken for a missing one, which would give 2.
    auto w = Prepared({{"hMargin", "7"}, {"vMargin", "0"}, {"orient", "horizontal"}});
    auto* box = dynamic_cast<CZyBoxLayout*>(w->getLayout());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->owner, w.get());
    EXPECT_EQ(box->hMargin, 7);
    EXPECT_EQ(box->vMargin, 0);
    auto plain = Prepared({});
    auto* defaults = dynamic_cast<CZyBoxLayout*>(plain->getLayout());
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->hMargin, 2);
    EXPECT_EQ(defaults->vMargin, 2);
}

TEST_F(WidgetTest, GenericAttributesAreReadAsNumbersAndCopiedToTheCurrentExtent)
{
    // preCreateControl copies this global into the widget's languagePrefix, so it has to be set
    // first.
    g_LanguagePrefix = "#";
    // Numbers are read up to the first character that does not fit: "120px" gives 120, "x" gives
    // 0, and leading blanks are skipped.
    auto w = Prepared({{"id", "ok"}, {"width", "120px"}, {"height", "-5"}, {"left", "x"}, {"top", "  12"}});
    EXPECT_EQ(w->getName(), "ok");
    EXPECT_EQ(w->width, 120);
    EXPECT_EQ(w->height, -5);
    EXPECT_EQ(w->left, 0);
    EXPECT_EQ(w->top, 12);
    EXPECT_EQ(w->curWidth, 120);
    EXPECT_EQ(w->curHeight, -5);
    EXPECT_EQ(w->languagePrefix, "#");
    // A number too large for int is held at INT_MAX instead of wrapping round.
    EXPECT_EQ(Prepared({{"width", "99999999999999"}})->width, INT_MAX);
}

TEST_F(WidgetTest, CreateControlTakesTheIdFromControlId)
{
    CZyWidget w;
    w.Put("CONTROL_ID", "417");
    // Put only stores the text; the id stays 0 until CreateControl reads it.
    EXPECT_EQ(w.getID(), 0u);
    w.CreateControl();
    EXPECT_EQ(w.getID(), 417u);
    CZyWidget bare;
    bare.CreateControl();
    EXPECT_EQ(bare.getID(), 0u);
}

TEST_F(WidgetTest, DeleteChildResults)
{
    CZyWidget w;
    auto* x = new CZyWidget;
    x->name = "x";
    w.AddChild(x);
    // Deleting by name returns 0 whether or not a child was found, so the count is what proves the
    // removal.
    EXPECT_EQ(w.DeleteChild(std::string("x")), 0);
    EXPECT_EQ(w.GetChildCount(), 0);
    EXPECT_EQ(w.DeleteChild(std::string("x")), 0);

    w.AddChild(new CZyWidget);
    // Deleting by index does report: 1 for a removed child, 0 for an index outside the list, here
    // 5 and -1 with one child present.
    EXPECT_EQ(w.DeleteChild(5), 0);
    EXPECT_EQ(w.DeleteChild(-1), 0);
    EXPECT_EQ(w.GetChildCount(), 1);
    EXPECT_EQ(w.DeleteChild(0), 1);
    EXPECT_EQ(w.GetChildCount(), 0);

    w.AddChild(new CZyWidget);
    w.AddChild_first(new CZyWidget);
    // The result is 1 for two children, so it is no count of what was deleted.
    EXPECT_EQ(w.DeleteAllChildren(), 1);
    EXPECT_EQ(w.GetChildCount(), 0);
}

TEST_F(WidgetTest, ChildrenByNameAndIndex)
{
    CZyWidget w;
    auto* a = new CZyWidget;
    a->name = "a";
    auto* b = new CZyWidget;
    b->name = "b";
    auto* a2 = new CZyWidget;
    a2->name = "a";
    w.AddChild(a);
    w.AddChild(a2);
    // Goes in front of the two others, which makes the order b, a, a2.
    w.AddChild_first(b);
    EXPECT_EQ(w.GetChild(0), b);
    EXPECT_EQ(w.GetChild(1), a);
    // Two children are called "a"; the one nearer the front is found.
    EXPECT_EQ(w.GetChild(std::string("a")), a);
    EXPECT_EQ(w.GetChild(std::string("A")), nullptr);
    EXPECT_EQ(w.GetChild(3), nullptr);
    EXPECT_EQ(a->parent, nullptr);  // AddChild leaves the parent link to the builder
}

TEST_F(WidgetTest, ScriptObjectIsInheritedAndDetachedWhenTheWidgetDies)
{
    // Has to outlive the tree, because the detach calls are recorded while the window is deleted.
    sarvo::test::RecordingScriptLink link;

    // The integers only lend two distinct addresses, which the test compares as pointers and does
    // not open.
    int objects[2];
    auto* windowObject = reinterpret_cast<JSObject*>(&objects[0]);
    auto* buttonObject = reinterpret_cast<JSObject*>(&objects[1]);
    auto* window = new CZyWidget;
    window->setScriptObject(windowObject);
    auto* box = new CZyWidget;
    box->parent = window;
    window->AddChild(box);
    auto* button = new CZyWidget;
    button->parent = box;
    box->AddChild(button);
    button->setScriptObject(buttonObject);
    button->ownedByScript = true;

    EXPECT_EQ(box->getScriptObject(), windowObject);
    EXPECT_EQ(button->getScriptObject(), buttonObject);
    EXPECT_EQ(CZyWidget().getScriptObject(), nullptr);

    delete window;
    // Two entries for three widgets: the box merely inherited its object and has nothing to
    // detach. The button comes before the window, children first.
    ASSERT_EQ(link.detached.size(), 2u);
    // The widgets are gone by now; only their addresses are compared.
    EXPECT_EQ(link.detached[0], std::make_pair(buttonObject, button));
    EXPECT_EQ(link.detached[1], std::make_pair(windowObject, window));
}

TEST_F(WidgetTest, FontPropertiesApplyInOrderAndAbsentOnesKeepDefaults)
{
    CZyWidget w;
    w.Put("font-size", "-14");
    w.Put("font-bold", "true");
    // Spelled with a capital, so it does not count as true and italic stays off.
    w.Put("font-italic", "True");
    w.Put("font-underline", "true");
    w.Put("font-color", "rgb(10,20,30)");
    CAutoFont font;
    w.InitFontObject(&font);
    // A reference into the font, so the second InitFontObject shows up through it without another
    // call.
    const LOGFONT& lf = font.GetDescription();
    EXPECT_EQ(lf.lfHeight, -14);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfStrikeOut);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(font.GetFontColor(), RGB(10, 20, 30));

    // font-bold is still set, which shows that the explicit weight is applied after it: 700
    // becomes 300.
    w.Put("font-weight", "300");
    // One property sets both escapement and orientation, in tenths of a degree, so 900 is a
    // quarter turn.
    w.Put("font-orientation", "900");
    w.Put("font-width", "6");
    w.Put("font-strikeout", "true");
    w.InitFontObject(&font);
    EXPECT_EQ(lf.lfWeight, 300);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfOrientation, 900);
    EXPECT_EQ(lf.lfWidth, 6);
    EXPECT_TRUE(lf.lfStrikeOut);
}

TEST_F(WidgetTest, CalculateLayoutArrangesThenRecursesAndSetLayoutReplacesTheManager)
{
    auto w = Prepared({{"width", "200"}, {"height", "100"}});
    auto* a = new CZyWidget;
    a->parent = w.get();
    a->Put("height", "20");
    a->preCreateControl();
    w->AddChild(a);
    w->CalculateLayout();
    EXPECT_EQ(a->top, 2);
    EXPECT_EQ(a->left, 2);
    // The default margin of 2 is taken off both sides: 200 - 2 - 2 = 196.
    EXPECT_EQ(a->width, 196);

    w->setLayout(nullptr);
    EXPECT_EQ(w->getLayout(), nullptr);
    // A value no layout would give here; it survives because without a manager CalculateLayout
    // moves nothing.
    a->top = 77;
    w->CalculateLayout();
    EXPECT_EQ(a->top, 77);
}

}  // namespace
