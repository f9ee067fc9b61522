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

void FinalizeNothing(JS::GCContext*, JSObject*) {}

const JSClassOps register_ops = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FinalizeNothing, nullptr, nullptr, nullptr,
};

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    JS::RootedObject obj(cx);
    if (args.isConstructing())
        obj = JS_NewObjectForConstructor(cx, &JSRegister::jsClass, args);
    else
        obj = g_JavaScript->NewObject(nullptr, &JSRegister::jsClass, nullptr);
    if (!obj) {
        if (!JS_IsExceptionPending(cx)) JS_ReportOutOfMemory(cx);
        return false;
    }
    args.rval().setObject(*obj);
    return true;
}

bool Arg(JSContext* cx, const JS::CallArgs& args, unsigned i, std::string* out) {
    return ZyScriptArgs::ToUtf8(cx, args.get(i), out);
}

bool GetString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
    std::string name;
    if (!Arg(cx, args, 0, &name)) return true;
    CString value;
    if (args.length() >= 2) {
        std::string group, def;
        if (!Arg(cx, args, 1, &group)) return true;
        // A default that was not passed is none, not the text "undefined".
        if (!args.get(2).isUndefined() && !Arg(cx, args, 2, &def)) return true;
        value = g_Pref->GetString(name.c_str(), group.c_str(), def.c_str());
    } else {
        value = g_Pref->GetString(name.c_str());
    }
    ZyScriptArgs::SetString(cx, args.rval(), value.GetString());
    return true;
}

bool GetInt(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
    std::string name;
    if (!Arg(cx, args, 0, &name)) return true;
    int value;
    if (args.length() >= 2) {
        std::string group;
        if (!Arg(cx, args, 1, &group)) return true;
        int def = 0;
        if (!ZyScriptArgs::ToInt(cx, args.get(2), &def)) def = 0;
        value = g_Pref->GetInt(name.c_str(), group.c_str(), def);
    } else {
        value = g_Pref->GetInt(name.c_str());
    }
    args.rval().setInt32(value);
    return true;
}

bool SetString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
    std::string name, value, group;
    if (args.length() >= 1 && !Arg(cx, args, 0, &name)) return true;
    if (args.length() >= 2 && !Arg(cx, args, 1, &value)) return true;
    if (args.length() >= 3 && !Arg(cx, args, 2, &group)) return true;
    int ok = g_Pref->PutString(name.c_str(), value.c_str(), args.length() >= 3 ? group.c_str() : nullptr);
    args.rval().setBoolean(ok != 0);
    return true;
}

bool SetInt(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
    std::string name, group;
    if (args.length() >= 1 && !Arg(cx, args, 0, &name)) return true;
    int value = 0;
    if (args.length() >= 2 && !ZyScriptArgs::ToInt(cx, args[1], &value)) return true;
    if (args.length() >= 3 && !Arg(cx, args, 2, &group)) return true;
    int ok = g_Pref->PutInt(name.c_str(), value, args.length() >= 3 ? group.c_str() : nullptr);
    args.rval().setBoolean(ok != 0);
    return true;
}

bool Field(JSContext* cx, unsigned argc, JS::Value* vp, int index) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!g_Pref) return true;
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
    if (root) {
        root->setScriptObject(obj);
        g_JavaScript->LinkWidget(root, obj);
    }
    return obj;
}
