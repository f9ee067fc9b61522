#pragma once
// Argument and result conversions shared by every native script method.
// None of them leaves an exception pending: a failed conversion returns
// false and the method is expected to return at once.

#include <string>

#include "script/ZyJsapi.h"

class CZyWidget;

class ZyScriptArgs {
public:
    // The arguments of a native call with the result set to undefined (the
    // engine starts it out as the callee).
    static JS::CallArgs Begin(unsigned argc, JS::Value* vp) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        args.rval().setUndefined();
        return args;
    }

    // An integer the classic way: a number rounded to the nearest integer;
    // NaN or a value outside the 32-bit range does not convert.
    static bool ToInt(JSContext* cx, JS::HandleValue v, int* out);
    // Modulo 2^32, as message parameters are taken.
    static bool ToUint32(JSContext* cx, JS::HandleValue v, uint32_t* out);
    // A boolean, or a string whose text is exactly "true".
    static bool ToBool(JSContext* cx, JS::HandleValue v);
    // The string form of any value, as UTF-8.
    static bool ToUtf8(JSContext* cx, JS::HandleValue v, std::string* out);
    // A new string from UTF-8 text; text that is not valid UTF-8 is taken
    // byte by byte so nothing is lost. Null on out-of-memory.
    static JSString* NewString(JSContext* cx, const char* text);
    static JSString* NewString(JSContext* cx, const std::string& text);
    static bool SetString(JSContext* cx, JS::MutableHandleValue rval, const std::string& text);
    // The widget behind `this`, or null when it is detached or not a widget.
    static CZyWidget* ThisWidget(JSContext* cx, const JS::CallArgs& args);
    // The control of type Control behind `this` while its native window
    // exists, or null: a control a script made has no window, and its
    // methods then do nothing.
    template <class Control>
    static Control* ThisControl(JSContext* cx, const JS::CallArgs& args) {
        auto* control = dynamic_cast<Control*>(ThisWidget(cx, args));
        return control && control->HasWindow() ? control : nullptr;
    }
    // The text of the one argument of a method that takes exactly one.
    static bool OneText(JSContext* cx, const JS::CallArgs& args, std::string* out) {
        return args.length() == 1 && ToUtf8(cx, args[0], out);
    }
    // The private pointer of `this` when it is an object of clasp, or null.
    static void* ThisPrivate(JSContext* cx, const JS::CallArgs& args, const JSClass* clasp);
};
