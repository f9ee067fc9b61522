/*
 * Converts between script values and C++ types for the native methods, and finds the C++ object
 * behind `this`. Conversions that can run script or allocate clear the exception when they fail
 * and report it through their return value. The lookups go through g_JavaScript and give null
 * while there is no engine object.
 */
#include "script/ZyScriptArgs.h"

#include <cmath>
#include <cstring>

#include "script/CJavaScript.h"

bool ZyScriptArgs::ToInt(JSContext* cx, JS::HandleValue v, int* out) {
    if (v.isInt32()) {
        *out = v.toInt32();
        return true;
    }
    // ToNumber can run script, such as an object's valueOf, and that may throw.
    double d = 0;
    if (!JS::ToNumber(cx, v, &d)) {
        JS_ClearPendingException(cx);
        return false;
    }
    // Undefined and non-numeric text become NaN and are refused here, while null becomes 0 and
    // passes.
    if (std::isnan(d) || d <= -2147483649.0 || d >= 2147483648.0) return false;
    // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    double r = std::floor(d + 0.5);
    // 2147483647.6 passes the range test but rounds to 2147483648, which does not fit an int, so
    // it is capped.
    if (r > 2147483647.0) r = 2147483647.0;
    *out = static_cast<int>(r);
    return true;
}

bool ZyScriptArgs::ToUint32(JSContext* cx, JS::HandleValue v, uint32_t* out) {
    if (!JS::ToUint32(cx, v, out)) {
        JS_ClearPendingException(cx);
        return false;
    }
    return true;
}

bool ZyScriptArgs::ToBool(JSContext* cx, JS::HandleValue v) {
    if (v.isBoolean()) return v.toBoolean();
    // There is no general truthiness: the number 1 and the text "TRUE" both give false.
    if (!v.isString()) return false;
    bool match = false;
    return JS_StringEqualsLiteral(cx, v.toString(), "true", &match) && match;
}

bool ZyScriptArgs::ToUtf8(JSContext* cx, JS::HandleValue v, std::string* out) {
    // Rooted because the encoding below allocates and may start a collection.
    JS::RootedString str(cx, JS::ToString(cx, v));
    if (!str) {
        JS_ClearPendingException(cx);
        return false;
    }
    JS::UniqueChars bytes = JS_EncodeStringToUTF8(cx, str);
    if (!bytes) {
        JS_ClearPendingException(cx);
        return false;
    }
    out->assign(bytes.get());
    return true;
}

JSString* ZyScriptArgs::NewString(JSContext* cx, const char* text) {
    if (!text) text = "";
    JSString* s = JS_NewStringCopyUTF8Z(cx, JS::ConstUTF8CharsZ(text, std::strlen(text)));
    if (!s) {
        JS_ClearPendingException(cx);
        // The fallback widens each byte to one character, so a lone byte 0xE9 becomes U+00E9.
        s = JS_NewStringCopyZ(cx, text);
        if (!s) JS_ClearPendingException(cx);
    }
    return s;
}

JSString* ZyScriptArgs::NewString(JSContext* cx, const std::string& text) { return NewString(cx, text.c_str()); }

bool ZyScriptArgs::SetString(JSContext* cx, JS::MutableHandleValue rval, const std::string& text) {
    JSString* s = NewString(cx, text);
    if (!s) return false;
    rval.setString(s);
    return true;
}

CZyWidget* ZyScriptArgs::ThisWidget(JSContext* cx, const JS::CallArgs& args) {
    if (!args.thisv().isObject() || !g_JavaScript) return nullptr;
    return g_JavaScript->GetWidget(&args.thisv().toObject());
}

void* ZyScriptArgs::ThisPrivate(JSContext* cx, const JS::CallArgs& args, const JSClass* clasp) {
    if (!args.thisv().isObject() || !g_JavaScript) return nullptr;
    JSObject* obj = &args.thisv().toObject();
    // The class must match exactly; an object of a derived class gives null.
    if (JS::GetClass(obj) != clasp) return nullptr;
    return g_JavaScript->GetPrivate(obj);
}
