#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptTestSupport.h"
#include "frame/Sarvo.h"
#include "script/CJavaScript.h"

using namespace scripttest;

namespace {

// Thousands of objects of both kinds, shrinking collections between event
// calls: named widgets keep answering through their (moved) objects, and
// finalizers free exactly the script-owned widgets nobody reaches.
TEST_F(ScriptTest, WidgetLinksSurviveShrinkingCollections) {
    ASSERT_NE(TestWidgetClass(), nullptr);
    const int kContainers = 20, kPerContainer = 100, kScriptMade = 3000;

    // A document-like tree: containers on the global object, children on theirs.
    auto root = std::make_unique<CountedWidget>(true);
    std::vector<CountedWidget*> named;
    for (int c = 0; c < kContainers; ++c) {
        auto* box = new CountedWidget(true);
        box->parent = root.get();
        root->AddChild(box);
        JSObject* boxObj = BindLikeDocument(box, nullptr, ("box" + std::to_string(c)).c_str());
        ASSERT_NE(boxObj, nullptr);
        named.push_back(box);
        for (int i = 0; i < kPerContainer; ++i) {
            auto* child = new CountedWidget(true);
            child->parent = box;
            box->AddChild(child);
            ASSERT_NE(BindLikeDocument(child, box->scriptObject, ("w" + std::to_string(i)).c_str()), nullptr);
            named.push_back(child);
            // Garbage between them leaves their arenas sparse, so compaction moves them.
            for (int g = 0; g < 3; ++g) g_JavaScript->NewObject(nullptr, TestWidgetClass(), nullptr);
        }
    }
    std::vector<JSObject*> before;
    for (CountedWidget* w : named) before.push_back(w->scriptObject);

    int scriptDeletedBefore = CountedWidget::deletedScript;
    Eval("kept = []; (function () { for (var i = 0; i < " + std::to_string(kScriptMade) +
         "; ++i) { var o = new JSTestWidget(); if (i % 3 == 0) kept.push(o); } })();"
         "function check(a) {"
         "  var bad = 0;"
         "  for (var c = 0; c < 20; ++c) {"
         "    var box = globalThis['box' + c];"
         "    if (box.whoami() !== 'box' + c) ++bad;"
         "    for (var i = 0; i < 100; ++i) if (box['w' + i].whoami() !== 'w' + i) ++bad;"
         "  }"
         "  for (var k = 0; k < kept.length; ++k) if (kept[k].whoami() !== '') ++bad;"
         "  checks.push(bad);"
         "}"
         "checks = [];");

    for (int round = 0; round < 4; ++round) {
        ShrinkingGC();
        g_JavaScript->CallFunction("check", nullptr, nullptr, "i", round);
        // Allocate between rounds so later collections find more to move.
        Eval("(function () { for (var j = 0; j < 500; ++j) { ({}); new JSTestWidget(); } })()");
    }
    ShrinkingGC();
    EXPECT_EQ(Eval("checks.join(',')"), "0,0,0,0");
    EXPECT_TRUE(Boxes().empty());

    int moved = 0;
    for (size_t i = 0; i < named.size(); ++i) {
        CountedWidget* w = named[i];
        ASSERT_NE(w->scriptObject, nullptr);
        EXPECT_EQ(g_JavaScript->GetWidget(w->scriptObject), w);
        if (w->scriptObject != before[i]) ++moved;
    }
    EXPECT_GT(moved, 0) << "the collections compacted nothing, so nothing was shown";
    // The widget fields are the very objects scripts reach by name.
    EXPECT_EQ(named[0]->scriptObject, GlobalObjectProperty("box0"));

    // Script-owned widgets point back at their (moved) objects too.
    {
    JS::RootedObject kept(Cx(), GlobalObjectProperty("kept"));
    ASSERT_NE(kept, nullptr);
    uint32_t length = 0;
    ASSERT_TRUE(JS::GetArrayLength(Cx(), kept, &length));
    int wrongBack = 0;
    for (uint32_t i = 0; i < length; ++i) {
        JS::RootedValue v(Cx());
        ASSERT_TRUE(JS_GetElement(Cx(), kept, i, &v));
        CZyWidget* w = g_JavaScript->GetWidget(&v.toObject());
        if (!w || w->scriptObject != &v.toObject()) ++wrongBack;
    }
    EXPECT_EQ(wrongBack, 0);
    }

    EXPECT_EQ(CountedWidget::deletedDocument, 0);
    int unreached = kScriptMade - (kScriptMade + 2) / 3 + 4 * 500;
    EXPECT_EQ(CountedWidget::deletedScript - scriptDeletedBefore, unreached);

    // Destroying the tree detaches every object; later calls do nothing.
    root.reset();
    EXPECT_EQ(CountedWidget::deletedDocument, 1 + kContainers * (1 + kPerContainer));
    EXPECT_EQ(Eval("String(box3.whoami()) + String(box3.w7.whoami())"), "undefinedundefined");
    ShrinkingGC();

    // Dropping the last references frees the rest, each once.
    Eval("kept = undefined; for (var c = 0; c < 20; ++c) delete globalThis['box' + c];");
    ShrinkingGC();
    EXPECT_EQ(CountedWidget::deletedScript - scriptDeletedBefore, kScriptMade + 4 * 500);
    CountedWidget::deletedDocument = 0;
}

TEST_F(ScriptTest, DocumentWidgetKeepsItsObjectAfterTheNameIsRemoved) {
    auto w = std::make_unique<CountedWidget>(true);
    BindLikeDocument(w.get(), nullptr, "unexported");
    Eval("unexported.tag = 'still me'");
    Eval("delete globalThis.unexported");
    ShrinkingGC();
    ShrinkingGC();
    ASSERT_NE(w->scriptObject, nullptr);
    EXPECT_EQ(g_JavaScript->GetWidget(w->scriptObject), w.get());
    JS::RootedObject obj(Cx(), w->scriptObject);
    JS::RootedValue tag(Cx());
    ASSERT_TRUE(JS_GetProperty(Cx(), obj, "tag", &tag));
    EXPECT_TRUE(tag.isString());
}

}  // namespace
