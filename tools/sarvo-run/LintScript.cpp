// Compiling a script without running it: an engine of its own with a bare
// global, so nothing of the application's runtime starts.

#include "Lint.h"

#include <jsapi.h>
#include <js/CompilationAndEvaluation.h>
#include <js/ErrorReport.h>
#include <js/Initialization.h>
#include <js/SourceText.h>

#include "script/ZySelfHostedCache.h"

namespace sarvo::run {

namespace {

const JSClass kGlobalClass = {"LintGlobal", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

// Owns the engine library and its context. cx stays null when either fails to start, and the
// context goes before JS_ShutDown because SpiderMonkey requires contexts to be destroyed first.
struct Engine {
    JSContext* cx = nullptr;
    Engine()
    {
        if (JS_Init())
            cx = ZySelfHostedCache::NewContext(64u << 20);
    }
    ~Engine()
    {
        if (cx)
            JS_DestroyContext(cx);
        JS_ShutDown();
    }
};

}  // namespace

bool LintCompileScript(const std::string& path, const std::string& source, int& line, std::string& message)
{
    // Built on the first call and kept until the process exits, since SpiderMonkey cannot be
    // initialised again after JS_ShutDown.
    static Engine engine;
    JSContext* cx = engine.cx;
    line = 0;
    if (!cx) {
        message = "the script engine did not start; the script was not checked";
        return false;
    }
    JS::RealmOptions options;
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
    if (!global) {
        message = "the script engine did not start; the script was not checked";
        return false;
    }
    JSAutoRealm realm(cx, global);
    JS::CompileOptions opts(cx);
    opts.setFileAndLine(path.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    // Borrowed leaves the buffer with the caller, so source has to stay unchanged until Compile
    // returns. The compiled script is dropped without being run.
    bool ok = text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed) &&
              JS::Compile(cx, opts, text) != nullptr;
    if (ok)
        return true;
    message = "the script does not compile";
    JS::ExceptionStack stack(cx);
    if (JS_IsExceptionPending(cx) && JS::StealPendingExceptionStack(cx, &stack)) {
        JS::ErrorReportBuilder report(cx);
        if (report.init(cx, stack, JS::ErrorReportBuilder::NoSideEffects) && report.report()) {
            line = static_cast<int>(report.report()->lineno);
            if (const char* m = report.report()->message().c_str())
                message = m;
        }
    }
    // The context serves later calls too, so nothing may stay pending on it.
    JS_ClearPendingException(cx);
    return false;
}

}  // namespace sarvo::run
