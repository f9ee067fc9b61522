#include <gtest/gtest.h>

#include <memory>

#include "ScriptTestSupport.h"
#include "frame/Sarvo.h"
#include "script/CJavaScript.h"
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
    EXPECT_TRUE(EvalBool("Object.getPrototypeOf(Object.getPrototypeOf(JSGauge.prototype)) === JSWidget"));

    Eval("LoadXul('gauges.xul')");
    EXPECT_TRUE(EvalBool("meters.g1 instanceof JSGauge && typeof meters.g1.SetVisible == 'function'"));
    EXPECT_EQ(Eval("meters.g1.Level()"), "7");
    ShrinkingGC();
    EXPECT_EQ(Eval("meters.g1.Level()"), "7");

    // Script-made gauges belong to their objects and go with them.
    EXPECT_EQ(Eval("(function () { for (var i = 0; i < 20; ++i) new JSGauge(); return typeof new JSGauge().Level(); })()"),
              "string");
    ShrinkingGC();
    root.reset();
    EXPECT_EQ(Eval("String(meters.g1.Level())"), "undefined");
    EXPECT_TRUE(Boxes().empty());
    Eval("delete globalThis.meters; delete globalThis.host; delete globalThis.Product");
}

}  // namespace
