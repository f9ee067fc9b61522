#pragma once
// One engine for the whole test program (the engine starts once per
// process), a scratch directory the settings point into, and helpers to run
// script text and read what message boxes were shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/MessageBox.h"
#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"
#include "xul/CZyWidget.h"

namespace scripttest {

// The scratch directory of this test program: settings' exe, script and
// other paths point into it.
const std::filesystem::path& Scratch();
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

JSContext* Cx();
// Evaluates text in the global scope on the main context (errors show
// boxes) and returns the completion value as a string ("<error>" on failure).
std::string Eval(const std::string& code);
bool EvalBool(const std::string& code);
int EvalInt(const std::string& code);

// Full collections that also compact the heap.
void ShrinkingGC();

// A widget that counts itself, behind the script class "JSTestWidget",
// which a test control library would derive from widget_class the same way.
// Its objects answer whoami() with their widget's name (undefined when
// detached).
struct CountedWidget : CZyWidget {
    explicit CountedWidget(bool fromDocument = false) : fromDocument(fromDocument) { ++alive; }
    ~CountedWidget() override {
        --alive;
        ++(fromDocument ? deletedDocument : deletedScript);
    }
    bool fromDocument;
    static int alive;
    static int deletedDocument;
    static int deletedScript;
};
const JSClass* TestWidgetClass();
// Binds a document-style object for widget under name on parent (global when null).
JSObject* BindLikeDocument(CZyWidget* widget, JSObject* parent, const char* name);
JSObject* GlobalObjectProperty(const char* name);

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::vector<sarvo::MessageBoxRecord>& Boxes() { return sarvo::MessageBoxLog(); }
};

}  // namespace scripttest
