/*
 * Exposes a logger to scripts as the class Syslog. Construct makes a script object and gives it a
 * new CLogger, which AddFileLog and Log fetch back through This and which Finalize deletes when
 * the object is collected. File handlers are kept apart in a static list, so they outlive the
 * loggers that point to them. Missing or unconvertible arguments make the methods do nothing
 * rather than throw.
 */
#include "script/jsSyslog.h"

#include <memory>
#include <string>
#include <vector>

#include "app/CFileLogHandler.h"
#include "app/CLogger.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/Path.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

namespace {

// Records name this file as their source, from the source tree's root.
const char* SourcePath() {
    // Worked out once, and static so that the returned pointer stays valid. A __FILE__ of
    // "/build/src/script/jsSyslog.cpp" gives "src/script/jsSyslog.cpp"; without that folder in it
    // the whole path is kept.
    static const std::string path = [] {
        std::string file = __FILE__;
        size_t at = file.rfind("src/script/");
        return at == std::string::npos ? file : file.substr(at);
    }();
    return path.c_str();
}

// A logger does not own its handlers and several loggers may share none of
// them; they stay until the process ends.
std::vector<std::unique_ptr<CFileLogHandler>>& Handlers() {
    static std::vector<std::unique_ptr<CFileLogHandler>> handlers;
    return handlers;
}

void Finalize(JS::GCContext*, JSObject* obj) { delete JS::GetMaybePtrFromReservedSlot<CLogger>(obj, 0); }

// The engine reads these by position: the finalizer is the seventh entry.
const JSClassOps syslog_ops = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Finalize, nullptr, nullptr, nullptr,
};

CLogger* This(JSContext* cx, const JS::CallArgs& args) {
    return static_cast<CLogger*>(ZyScriptArgs::ThisPrivate(cx, args, &Syslog::jsClass));
}

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name;
    // A name is used only when there is exactly one argument; otherwise the logger's name is
    // empty.
    if (args.length() == 1 && !ZyScriptArgs::ToUtf8(cx, args[0], &name)) name.clear();
    // Rooted because creating the object can trigger a collection, which could otherwise free or
    // move it.
    JS::RootedObject obj(cx);
    if (args.isConstructing())
        obj = JS_NewObjectForConstructor(cx, &Syslog::jsClass, args);
    else
        obj = g_JavaScript->NewObject(nullptr, &Syslog::jsClass, nullptr);
    if (!obj) {
        // Returning false needs a pending exception, or the script would stop without an error it
        // can catch.
        if (!JS_IsExceptionPending(cx)) JS_ReportOutOfMemory(cx);
        return false;
    }
    g_JavaScript->SetPrivate(obj, static_cast<void*>(new CLogger(CString(name))));
    args.rval().setObject(*obj);
    return true;
}

bool AddFileLog(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CLogger* logger = This(cx, args);
    std::string path;
    if (!logger || args.length() < 1 || !ZyScriptArgs::ToUtf8(cx, args[0], &path)) return true;
    // A relative path is taken from the program's folder, not from the working directory.
    if (!sarvo::IsAbsolutePath(path) && g_Setting) path = sarvo::JoinPath(g_Setting->getExePath(), path);
    int format = 2;
    // Sets the default again in case a failed conversion has changed it.
    if (args.length() >= 2 && !ZyScriptArgs::ToInt(cx, args[1], &format)) format = 2;
    auto handler = std::make_unique<CFileLogHandler>(0, CString(path), 0x100000, 0);
    handler->SetFormat(format);
    logger->AddHandler(handler.get());
    // Moving the unique_ptr, or the list growing later, does not move the handler itself, so the
    // logger's raw pointer remains valid.
    Handlers().push_back(std::move(handler));
    return true;
}

bool Log(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CLogger* logger = This(cx, args);
    std::string message;
    if (!logger || args.length() != 1 || !ZyScriptArgs::ToUtf8(cx, args[0], &message)) return true;
    // Every record carries this same source line, whichever script line made the call.
    logger->Log(5, SourcePath(), __LINE__, CString(message));
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("AddFileLog", AddFileLog, 0, 0),
    JS_FN("Log", Log, 0, 0),
    JS_FS_END,
};

}  // namespace

// Foreground finalizing keeps the logger's deletion on the engine's own thread instead of a
// background one.
JSClass Syslog::jsClass = {"Syslog", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &syslog_ops, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

JSObject* Syslog::Register(CJavaScript& js) {
    return js.AddClass(nullptr, nullptr, &jsClass, Construct, 0, nullptr, methods, nullptr, nullptr);
}
