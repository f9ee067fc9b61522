/*
 * Starts one script engine for the test process and gives tests the means to run script, force
 * collections and bind widgets to objects. EngineEnvironment is registered during static
 * initialisation, so the engine is up before the first test and shut down after the last. Eval
 * turns results into strings, while GlobalObjectProperty and BindLikeDocument return unrooted
 * pointers that a caller must root before anything that can collect. The CountedWidget counters
 * are shared between tests, and SetUp resets only deletedDocument.
 */
#include "ScriptTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "script/JSWidget.h"
#include "script/ZyScriptArgs.h"

#include "../support/ScratchDir.h"

namespace scripttest {

const std::filesystem::path& Scratch() {
    // One directory per test process: ctest runs the cases side by side.
    static const sarvo::test::TempDir scratch("script");
    // The lambda runs on the first call only and uses scratch, which therefore has to be declared
    // before it.
    static const std::filesystem::path dir = [] {
        std::filesystem::path p = scratch.path();
        std::filesystem::create_directories(p / "script");
        std::filesystem::create_directories(p / "config");
        return p;
    }();
    return dir;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as empty text, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

JSContext* Cx() { return g_JavaScript->GetJsContext(); }

std::string Eval(const std::string& code) {
    JSContext* cx = Cx();
    JS::CompileOptions opts(cx);
    opts.setFileAndLine("test", 1);
    JS::SourceText<mozilla::Utf8Unit> src;
    // Borrowed means the engine does not take over the buffer, so code must outlive the
    // evaluation.
    if (!src.init(cx, code.c_str(), code.size(), JS::SourceOwnership::Borrowed)) return "<error>";
    JS::RootedValue rv(cx);
    if (!JS::Evaluate(cx, opts, src, &rv)) {
        g_JavaScript->HandlePendingException(cx);
        return "<error>";
    }
    // Converting the result can itself run script or throw, for example for a symbol. Such an
    // error is cleared without being reported.
    JS::RootedString s(cx, JS::ToString(cx, rv));
    if (!s) {
        JS_ClearPendingException(cx);
        return "<error>";
    }
    JS::UniqueChars bytes = JS_EncodeStringToUTF8(cx, s);
    return bytes ? bytes.get() : "<error>";
}

bool EvalBool(const std::string& code) { return Eval(code) == "true"; }

// Text that is not a number, "<error>" included, gives 0.
int EvalInt(const std::string& code) { return std::atoi(Eval(code).c_str()); }

void ShrinkingGC() {
    // The zones must be marked for collection first; the collection covers only marked ones.
    JS::PrepareForFullGC(Cx());
    JS::NonIncrementalGC(Cx(), JS::GCOptions::Shrink, JS::GCReason::API);
    // Widgets whose objects were finalized are flushed here, so the counters are current when this
    // function returns.
    g_JavaScript->FlushFinalizedWidgets();
}

int CountedWidget::alive = 0;
int CountedWidget::deletedDocument = 0;
int CountedWidget::deletedScript = 0;

namespace {

bool WhoAmI(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w = ZyScriptArgs::ThisWidget(cx, args);
    if (w) ZyScriptArgs::SetString(cx, args.rval(), w->name);
    return true;
}

bool ConstructTest(JSContext* cx, unsigned argc, JS::Value* vp);

// The engine keeps the address of a class, so this needs static storage.
JSClass s_testClass;

bool ConstructTest(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &s_testClass, [] { return static_cast<CZyWidget*>(new CountedWidget); });
}

}  // namespace

const JSClass* TestWidgetClass() {
    static bool registered = [] {
        // Copying widget_class gives the test class the same flags and hooks; only the name
        // differs.
        s_testClass = widget_class;
        s_testClass.name = "JSTestWidget";
        static JSFunctionSpec methods[] = {JS_FN("whoami", WhoAmI, 0, 0), JS_FS_END};
        JS::RootedObject parent(Cx(), g_JavaScript->NewObject(nullptr, &widget_class, nullptr));
        return g_JavaScript->AddClass(nullptr, parent, &s_testClass, ConstructTest, 0, nullptr, methods, nullptr,
                                      nullptr) != nullptr;
    }();
    return registered ? &s_testClass : nullptr;
}

JSObject* BindLikeDocument(CZyWidget* widget, JSObject* parent, const char* name) {
    widget->name = name;
    JSObject* obj = g_JavaScript->AddObject(parent, name, TestWidgetClass(), nullptr, 0, nullptr, nullptr);
    if (obj) g_JavaScript->SetPrivate(obj, widget);
    // SetPrivate links the object to the widget, and this call sets the link back.
    widget->setScriptObject(obj);
    return obj;
}

JSObject* GlobalObjectProperty(const char* name) {
    JS::RootedObject global(Cx(), g_JavaScript->GetGlobalObject());
    JS::RootedValue v(Cx());
    if (!JS_GetProperty(Cx(), global, name, &v) || !v.isObject()) return nullptr;
    return &v.toObject();
}

void ScriptTest::SetUp() {
    CountedWidget::deletedDocument = 0;
    sarvo::SetMessageBoxPolicy({});
    sarvo::ClearMessageBoxLog();
}

void ScriptTest::TearDown() { sarvo::SetMessageBoxPolicy({}); }

namespace {

class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Preferences go to a store of the test's own.
        setenv("XDG_CONFIG_HOME", (Scratch() / "config").c_str(), 1);
        InitSarvo();
        ASSERT_NE(g_JavaScript, nullptr);
        ASSERT_TRUE(g_JavaScript->IsRunning());
        g_Setting->exeDir = Scratch().string();
        g_Setting->scriptPath = (Scratch() / "script").string();
        ASSERT_NE(TestWidgetClass(), nullptr);
    }
    void TearDown() override { DestorySarvo(); }
};

// The test framework takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace

}  // namespace scripttest
