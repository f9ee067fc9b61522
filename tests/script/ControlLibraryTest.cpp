/*
 * Loads a shared library that adds a gauge widget and checks that its script class behaves like
 * the built-in ones. The library comes in by a script call to LoadLib, by an instruction in the
 * main document, or by one in a document that LoadXul opens. The tests then reach widgets from
 * script by window and widget id, and check that objects and widgets stay linked through garbage
 * collection and document teardown.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <memory>

#include "ScriptTestSupport.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "script/CJavaScript.h"
#include "window/CZyWindow.h"
#include "xul/CZyXul2.h"

using namespace scripttest;

namespace {

TEST_F(ScriptTest, ControlLibraryDerivesItsClassFromWidgetClass) {
    WriteFile(Scratch() / "lib.xul", "<?xml version=\"1.0\"?>\n<window id=\"host\"/>\n");
    WriteFile(Scratch() / "gauges.xul",
              "<?xml version=\"1.0\"?>\n<window id=\"meters\"><gauge id=\"g1\" level=\"7\"/></window>\n");
    auto root = std::make_unique<CZyXul2>((Scratch() / "lib.xul").c_str());
    root->CreateMe();
    EXPECT_EQ(Eval(std::string("LoadLib('") + SCRIPT_GAUGE_LIBRARY + "')"), "true");
    EXPECT_EQ(Eval("typeof JSGauge"), "function");
    // Two steps up from JSGauge.prototype the chain has to arrive at JSWidget itself, which here
    // is the prototype object and not a constructor.
    EXPECT_TRUE(EvalBool("Object.getPrototypeOf(Object.getPrototypeOf(JSGauge.prototype)) === JSWidget"));

    Eval("LoadXul('gauges.xul')");
    EXPECT_TRUE(EvalBool("meters.g1 instanceof JSGauge && typeof meters.g1.SetVisible == 'function'"));
    EXPECT_EQ(Eval("meters.g1.Level()"), "7");
    // A shrinking collection may move objects in memory, so the next call fails if the widget's
    // link to its object is not updated.
    ShrinkingGC();
    EXPECT_EQ(Eval("meters.g1.Level()"), "7");

    // Script-made gauges belong to their objects and go with them.
    EXPECT_EQ(Eval("(function () { for (var i = 0; i < 20; ++i) new JSGauge(); return typeof new JSGauge().Level(); })()"),
              "string");
    ShrinkingGC();
    // Destroys the widgets while script can still reach meters.g1. Level must then answer
    // undefined instead of using the deleted gauge.
    root.reset();
    EXPECT_EQ(Eval("String(meters.g1.Level())"), "undefined");
    EXPECT_TRUE(Boxes().empty());
    Eval("delete globalThis.meters; delete globalThis.host; delete globalThis.Product");
}

// The gauge library as an application ships it, beside its documents.
class LibraryDocumentTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        std::filesystem::copy_file(SCRIPT_GAUGE_LIBRARY, Scratch() / "gauge.so",
                                   std::filesystem::copy_options::overwrite_existing);
        // The setting is global and outlives the test, so the old path is kept here and put back
        // in TearDown.
        savedXulPath = g_Setting->xulPath;
        g_Setting->xulPath = Scratch().string();
    }
    void TearDown() override {
        // The documents go first, while the path and the engine state they were opened with are
        // still in place.
        root.reset();
        g_Setting->xulPath = savedXulPath;
        Eval("delete globalThis.host; delete globalThis.outer; delete globalThis.inner; delete globalThis.Product");
        ScriptTest::TearDown();
    }
    void Open(const std::string& mainXul) {
        WriteFile(Scratch() / "main.xul", mainXul);
        root = std::make_unique<CZyXul2>((Scratch() / "main.xul").c_str());
        root->CreateMe();
    }
    // {skin calls, language calls} the library has had.
    static const int* GaugeCalls() {
        // RTLD_NOLOAD finds the library only if it is already loaded, so a null result means that
        // no document brought it in. A successful dlopen still adds a reference, which dlclose
        // gives back; the function stays callable because the document keeps the library loaded.
        void* lib = dlopen((Scratch() / "gauge.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        auto calls = lib ? reinterpret_cast<const int* (*)()>(dlsym(lib, "gauge_calls")) : nullptr;
        if (lib) dlclose(lib);
        return calls ? calls() : nullptr;
    }
    std::unique_ptr<CZyXul2> root;
    std::string savedXulPath;
};

TEST_F(LibraryDocumentTest, MainDocumentLibraryWidgetsGetTheirObjects) {
    Open("<?xml version=\"1.0\"?>\n<?library href=\"gauge.so\"?>\n"
         "<window id=\"host\"><gauge id=\"g0\" level=\"3\"/></window>\n");
    EXPECT_TRUE(EvalBool("host.g0 instanceof JSGauge"));
    EXPECT_EQ(Eval("host.g0.Level()"), "3");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LibraryDocumentTest, LoadXulBringsUpItsIncludesAndLibraries) {
    Open("<?xml version=\"1.0\"?>\n<window id=\"host\"/>\n");
    WriteFile(Scratch() / "inner.xul", "<?xml version=\"1.0\"?>\n<window id=\"inner\"><button id=\"b\"/></window>\n");
    WriteFile(Scratch() / "outer.xul",
              "<?xml version=\"1.0\"?>\n<?library href=\"gauge.so\"?>\n<?include href=\"inner.xul\"?>\n"
              "<window id=\"outer\"><gauge id=\"g\" level=\"1\"/></window>\n");
    Eval("LoadXul('outer.xul')");
    // The included document and the library become children of the root, not of outer.xul. With
    // indexes from 0, child 3 is therefore the included document.
    ASSERT_EQ(root->GetChildCount(), 4);  // main, outer, its library, the included document
    EXPECT_EQ(Eval("outer.g.Level()"), "1");
    EXPECT_TRUE(EvalBool("inner instanceof JSWindow && inner.b instanceof JSButton"));
    auto* innerWindow = dynamic_cast<CZyWindow*>(root->GetChild(3)->GetChild(0));
    ASSERT_NE(innerWindow, nullptr);
    // The script object alone is not enough: the included window must also have a real window
    // handle.
    EXPECT_TRUE(::IsWindow(innerWindow->GetSafeHwnd()));
    const int* calls = GaugeCalls();
    ASSERT_NE(calls, nullptr);
    // One skin call and one language call: loading through LoadXul must set the library up once,
    // neither skipping nor repeating it.
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
