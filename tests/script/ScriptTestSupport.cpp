#include "ScriptTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"

namespace scripttest {

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path p = std::filesystem::path(SARVO_TEST_BINARY_DIR) / "scratch";
        std::filesystem::remove_all(p);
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
    if (!src.init(cx, code.c_str(), code.size(), JS::SourceOwnership::Borrowed)) return "<error>";
    JS::RootedValue rv(cx);
    if (!JS::Evaluate(cx, opts, src, &rv)) {
        g_JavaScript->HandlePendingException(cx);
        return "<error>";
    }
    JS::RootedString s(cx, JS::ToString(cx, rv));
    if (!s) {
        JS_ClearPendingException(cx);
        return "<error>";
    }
    JS::UniqueChars bytes = JS_EncodeStringToUTF8(cx, s);
    return bytes ? bytes.get() : "<error>";
}

bool EvalBool(const std::string& code) { return Eval(code) == "true"; }

int EvalInt(const std::string& code) { return std::atoi(Eval(code).c_str()); }

void ShrinkingGC() {
    JS::PrepareForFullGC(Cx());
    JS::NonIncrementalGC(Cx(), JS::GCOptions::Shrink, JS::GCReason::API);
    g_JavaScript->FlushFinalizedWidgets();
}

void ScriptTest::SetUp() {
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
    }
    void TearDown() override { DestorySarvo(); }
};

[[maybe_unused]] ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace

}  // namespace scripttest
