/*
 * Gives scripts an INI file object backed by a CIniFile that each script object owns. Construct
 * creates the pair and Finalize deletes the CIniFile when its object is collected. In between, the
 * methods fetch it from `this`, convert their arguments to UTF-8 and pass the call on. Changes
 * stay in memory until the script calls WriteFile, so a typical script sets a path, reads, changes
 * values and then writes.
 */
#include "script/JSIniFile.h"

#include <string>

#include "app/CIniFile.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/Path.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

namespace {

// The slot is empty if the object is collected before Construct stored its CIniFile; the pointer
// is then null and the delete does nothing.
void Finalize(JS::GCContext*, JSObject* obj) {
    // Deleted without writing: only WriteFile writes.
    delete JS::GetMaybePtrFromReservedSlot<CIniFile>(obj, 0);
}

// The functions are matched by position: finalize is the seventh entry, so keep the six nulls
// before it.
const JSClassOps ini_ops = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Finalize, nullptr, nullptr, nullptr,
};

// The cast holds because Construct stores only CIniFile pointers in objects of this class.
CIniFile* This(JSContext* cx, const JS::CallArgs& args) {
    return static_cast<CIniFile*>(ZyScriptArgs::ThisPrivate(cx, args, &JSIniFile::jsClass));
}

// For an index past the last argument, get gives undefined rather than failing, so callers check
// the argument count first.
bool Str(JSContext* cx, const JS::CallArgs& args, unsigned i, std::string* out) {
    return ZyScriptArgs::ToUtf8(cx, args.get(i), out);
}

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string path;
    // Only a call with exactly one argument sets a path; with none, several or one that fails to
    // convert, the CIniFile starts with an empty path. The path is passed on as given, while
    // SetPath first resolves a relative one.
    if (args.length() == 1 && !Str(cx, args, 0, &path)) path.clear();
    JS::RootedObject obj(cx);
    // Works both as `new JSIniFile(path)` and as a plain call. With `new`, the engine's helper
    // takes the prototype from the constructor being invoked.
    if (args.isConstructing())
        obj = JS_NewObjectForConstructor(cx, &JSIniFile::jsClass, args);
    else
        obj = g_JavaScript->NewObject(nullptr, &JSIniFile::jsClass, nullptr);
    if (!obj) {
        // Returning false with no exception pending would end the script with an error it cannot
        // catch, so one is raised here if none is set.
        if (!JS_IsExceptionPending(cx)) JS_ReportOutOfMemory(cx);
        return false;
    }
    // From here the script object owns the CIniFile. It is created only after the object exists,
    // so the failure return above has nothing to free.
    g_JavaScript->SetPrivate(obj, static_cast<void*>(new CIniFile(path)));
    args.rval().setObject(*obj);
    return true;
}

bool SetPath(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CIniFile* ini = This(cx, args);
    std::string path;
    if (!ini || args.length() < 1 || !Str(cx, args, 0, &path)) return true;
    // A relative path is taken from the program's own path, not the current directory. Without
    // settings it stays relative.
    if (!sarvo::IsAbsolutePath(path) && g_Setting) path = sarvo::JoinPath(g_Setting->getExePath(), path);
    ini->SetPath(path);
    return true;
}

bool ReadFile(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CIniFile* ini = This(cx, args)) args.rval().setBoolean(ini->ReadFile());
    return true;
}

bool WriteFile(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CIniFile* ini = This(cx, args)) args.rval().setBoolean(ini->WriteFile());
    return true;
}

bool Clear(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CIniFile* ini = This(cx, args)) ini->Clear();
    return true;
}

bool CaseSensitive(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CIniFile* ini = This(cx, args)) ini->CaseSensitive();
    return true;
}

bool CaseInsensitive(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CIniFile* ini = This(cx, args)) ini->CaseInsensitive();
    return true;
}

bool GetValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CIniFile* ini = This(cx, args);
    std::string section, name, def;
    if (!ini || args.length() < 2 || !Str(cx, args, 0, &section) || !Str(cx, args, 1, &name)) return true;
    // The third argument is the default handed to the lookup and is an empty string when left out.
    // If it is given but does not convert, no lookup is made.
    if (args.length() >= 3 && !Str(cx, args, 2, &def)) return true;
    ZyScriptArgs::SetString(cx, args.rval(), ini->GetValue(section, name, def));
    return true;
}

bool SetValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CIniFile* ini = This(cx, args);
    std::string section, name, value;
    if (!ini || args.length() < 3 || !Str(cx, args, 0, &section) || !Str(cx, args, 1, &name) ||
        !Str(cx, args, 2, &value))
        return true;
    // The fourth argument tells CIniFile whether it may create what is missing; leaving it out
    // means true.
    bool create = args.length() >= 4 ? ZyScriptArgs::ToBool(cx, args[3]) : true;
    args.rval().setBoolean(ini->SetValue(section, name, value, create));
    return true;
}

bool DeleteValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CIniFile* ini = This(cx, args);
    std::string section, name;
    if (!ini || args.length() < 2 || !Str(cx, args, 0, &section) || !Str(cx, args, 1, &name)) return true;
    args.rval().setBoolean(ini->DeleteValue(section, name));
    return true;
}

bool FindKey(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CIniFile* ini = This(cx, args);
    std::string section;
    if (!ini || args.length() < 1 || !Str(cx, args, 0, &section)) return true;
    args.rval().setInt32(ini->FindKey(section));
    return true;
}

bool FindValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CIniFile* ini = This(cx, args);
    std::string section, name;
    if (!ini || args.length() < 2 || !Str(cx, args, 0, &section) || !Str(cx, args, 1, &name)) return true;
    int key = ini->FindKey(section);
    // A negative index means the section was not found. The script then gets no number at all,
    // whereas FindKey hands the negative index back.
    if (key < 0) return true;
    args.rval().setInt32(ini->FindValue(key, name));
    return true;
}

// The number after each function only sets its `length` property in script. Argument counts are
// checked inside the functions, so the zeros here do not limit calls.
const JSFunctionSpec methods[] = {
    JS_FN("SetPath", SetPath, 0, 0),
    JS_FN("ReadFile", ReadFile, 0, 0),
    JS_FN("WriteFile", WriteFile, 0, 0),
    JS_FN("Clear", Clear, 0, 0),
    JS_FN("CaseSensitive", CaseSensitive, 0, 0),
    JS_FN("CaseInsensitive", CaseInsensitive, 0, 0),
    JS_FN("GetValue", GetValue, 0, 0),
    JS_FN("SetValue", SetValue, 0, 0),
    JS_FN("DeleteValue", DeleteValue, 0, 0),
    JS_FN("DeleteKey", DeleteValue, 0, 0),
    JS_FN("FindKey", FindKey, 0, 0),
    JS_FN("FindValue", FindValue, 0, 0),
    JS_FS_END,
};

}  // namespace

// The single reserved slot holds the CIniFile pointer, and foreground finalizing makes Finalize
// run on the engine's main thread.
JSClass JSIniFile::jsClass = {"JSIniFile", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &ini_ops, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

JSObject* JSIniFile::Register(CJavaScript& js) {
    // No parent object is given, so unlike the control classes this one does not inherit from
    // JSWidget.
    return js.AddClass(nullptr, nullptr, &jsClass, Construct, 0, nullptr, methods, nullptr, nullptr);
}
