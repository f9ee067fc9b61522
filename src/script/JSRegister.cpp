/*
 * Gives scripts read and write access to the preferences in g_Pref and read access to the
 * application's description fields, version, language and country. The preference methods share
 * NameAndGroup for their name and optional group, and the description getters share Field.
 * Register makes the class available to scripts, while BindProduct creates a ready object named
 * "Product" with the same method table. The objects carry no preference data: the natives go to
 * g_Pref at each call and set no result while it is null.
 */
#include "script/JSRegister.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/Sarvo.h"
#include "frame/ZyAppPref.h"
#include "platform/sys/Locale.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "xul/CZyWidget.h"

namespace {

// The natives here work on globals and never look at their object, so there is nothing to release
// when it is collected.
void FinalizeNothing(JS::GCContext*, JSObject*) {}

const JSClassOps register_ops = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FinalizeNothing, nullptr, nullptr, nullptr,
};

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    JS::RootedObject obj(cx);
    // Called with new, the object takes its prototype from the constructor call; called as a plain
    // function, it is made by the script engine wrapper instead.
    if (args.isConstructing())
        obj = JS_NewObjectForConstructor(cx, &JSRegister::jsClass, args);
    else
        obj = g_JavaScript->NewObject(nullptr, &JSRegister::jsClass, nullptr);
    if (!obj) {
        // Returning false without a pending exception would end the script with an error it cannot
        // catch, so one is reported if the failed creation left none.
        if (!JS_IsExceptionPending(cx)) JS_ReportOutOfMemory(cx);
        return false;
    }
    args.rval().setObject(*obj);
    return true;
}

bool Arg(JSContext* cx, const JS::CallArgs& args, unsigned i, std::string* out) {
    return ZyScriptArgs::ToUtf8(cx, args.get(i), out);
}

// Undefined and null are not given: a name or group is never the text "undefined".
bool Given(const JS::CallArgs& args, unsigned i) { return !args.get(i).isNullOrUndefined(); }

// The preference name (first argument) and group (the one at groupIndex, none
// when not given). False when there is no name or a conversion failed: the
// method then does nothing and returns undefined.
bool NameAndGroup(JSContext* cx, const JS::CallArgs& args, unsigned groupIndex, std::string* name,
                  std::string* group, const char** subkey) {
    // The name is required; args.get gives undefined past the end, so a call without arguments
    // stops here too.
    if (!Given(args, 0) || !Arg(cx, args, 0, name)) return false;
    *subkey = nullptr;
    // subkey points into the caller's group string, so that string must stay alive and unchanged
    // until the preference call is done. Without a group it stays null.
    if (Given(args, groupIndex)) {
        if (!Arg(cx, args, groupIndex, group)) return false;
        *subkey = group->c_str();
    }
    return true;
}

bool GetString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name, group, def;
    const char* subkey;
    // The arguments are name, group, default. The setters take name, value, group, which is why
    // they pass 2 as the group index.
    if (!g_Pref || !NameAndGroup(cx, args, 1, &name, &group, &subkey)) return true;
    // A default that was not passed is none, not the text "undefined".
    if (Given(args, 2) && !Arg(cx, args, 2, &def)) return true;
    CString value = g_Pref->GetString(name.c_str(), subkey, def.c_str());
    ZyScriptArgs::SetString(cx, args.rval(), value.GetString());
    return true;
}

bool GetInt(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name, group;
    const char* subkey;
    if (!g_Pref || !NameAndGroup(cx, args, 1, &name, &group, &subkey)) return true;
    int def = 0;
    // A default that does not convert counts as 0 and the lookup still goes ahead, whereas SetInt
    // gives up on a bad value.
    if (args.length() >= 2 && !ZyScriptArgs::ToInt(cx, args.get(2), &def)) def = 0;
    args.rval().setInt32(g_Pref->GetInt(name.c_str(), subkey, def));
    return true;
}

bool SetString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name, value, group;
    const char* subkey;
    if (!g_Pref || !NameAndGroup(cx, args, 2, &name, &group, &subkey)) return true;
    // A value that is undefined or null is stored as empty text; one that fails to convert stores
    // nothing.
    if (Given(args, 1) && !Arg(cx, args, 1, &value)) return true;
    args.rval().setBoolean(g_Pref->PutString(name.c_str(), value.c_str(), subkey) != 0);
    return true;
}

bool SetInt(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name, group;
    const char* subkey;
    if (!g_Pref || !NameAndGroup(cx, args, 2, &name, &group, &subkey)) return true;
    int value = 0;
    // With the name alone, 0 is stored.
    if (args.length() >= 2 && !ZyScriptArgs::ToInt(cx, args[1], &value)) return true;
    args.rval().setBoolean(g_Pref->PutInt(name.c_str(), value, subkey) != 0);
    return true;
}

bool Field(JSContext* cx, unsigned argc, JS::Value* vp, int index) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
    // The index selects an entry of the application info; the wrappers below differ only in this
    // number.
    ZyScriptArgs::SetString(cx, args.rval(), g_Pref->GetAppInfo().Field(index).GetString());
    return true;
}

bool GetProductName(JSContext* cx, unsigned argc, JS::Value* vp) { return Field(cx, argc, vp, 7); }
bool GetCompanyName(JSContext* cx, unsigned argc, JS::Value* vp) { return Field(cx, argc, vp, 1); }
bool GetSupportEmail(JSContext* cx, unsigned argc, JS::Value* vp) { return Field(cx, argc, vp, 15); }
bool GetCopyRight(JSContext* cx, unsigned argc, JS::Value* vp) { return Field(cx, argc, vp, 17); }

bool GetVersion(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
    std::string version = g_Pref->GetString("version").GetString();
    if (!version.empty()) {
        size_t dot = version.rfind('.');
        if (dot == std::string::npos)
            version.clear();
        else
            version = version.substr(0, dot) + "  build-" + version.substr(dot + 1);
    }
    // Reached with empty text both when the preference is missing or empty and when it had no dot.
    if (version.empty()) version = g_Pref->GetAppInfo().Field(18).GetString();
    ZyScriptArgs::SetString(cx, args.rval(), version);
    return true;
}

bool GetDefaultLanguage(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
    ZyScriptArgs::SetString(cx, args.rval(), sarvo::UserLanguageName());
    return true;
}

bool GetCountry(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
    ZyScriptArgs::SetString(cx, args.rval(), sarvo::UserCountryName());
    return true;
}

}  // namespace

JSClass JSRegister::jsClass = {"JSRegister", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                               &register_ops, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

// The zeros only set the length property scripts see on each function; they do not limit the
// arguments.
JSFunctionSpec JSRegister::methods[] = {
    JS_FN("GetString", GetString, 0, 0),
    JS_FN("GetInt", GetInt, 0, 0),
    JS_FN("SetString", SetString, 0, 0),
    JS_FN("SetInt", SetInt, 0, 0),
    JS_FN("GetProductName", GetProductName, 0, 0),
    JS_FN("GetCompanyName", GetCompanyName, 0, 0),
    JS_FN("GetSupportEmail", GetSupportEmail, 0, 0),
    JS_FN("GetCopyRight", GetCopyRight, 0, 0),
    JS_FN("GetVersion", GetVersion, 0, 0),
    JS_FN("GetDefaultLanguage", GetDefaultLanguage, 0, 0),
    JS_FN("GetCountry", GetCountry, 0, 0),
    JS_FS_END,
};

JSObject* JSRegister::Register(CJavaScript& js) {
    return js.AddClass(nullptr, nullptr, &jsClass, Construct, 0, nullptr, methods, nullptr, nullptr);
}

JSObject* JSRegister::BindProduct(CZyWidget* root) {
    if (!g_JavaScript || !g_JavaScript->IsRunning()) return nullptr;
    JSObject* obj = g_JavaScript->AddObject(nullptr, "Product", &jsClass, nullptr, 0, methods, nullptr);
    // Without a root the object is still created and returned, just not tied to a widget.
    if (root) {
        root->setScriptObject(obj);
        g_JavaScript->LinkWidget(root, obj);
    }
    return obj;
}
