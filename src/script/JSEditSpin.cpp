/*
 * Gives scripts a spin edit with a value and two limits. The setters take exactly one integer
 * through OneInt and forward it. The control sets both limits in one SetRange call, so the two
 * limit methods each replace one end and pass the other back as it stands.
 */
#include "script/JSEditSpin.h"

#include "controls/CZyEditSpin.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSEditSpin::jsClass = {"JSEditSpin", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSEditSpin::jsClass, &JSWidget::Make<CZyEditSpin>);
}

// The spin edit behind `this` when it has its native window; every method
// does nothing otherwise.
CZyEditSpin* ThisSpin(JSContext* cx, const JS::CallArgs& args) {
    // Two conditions are joined here: the widget must be a spin edit, and its window must exist.
    auto* spin = dynamic_cast<CZyEditSpin*>(ZyScriptArgs::ThisWidget(cx, args));
    return spin && spin->HasWindow() ? spin : nullptr;
}

// The single integer argument of a method that takes exactly one.
bool OneInt(JSContext* cx, const JS::CallArgs& args, int* value) {
    return args.length() == 1 && ZyScriptArgs::ToInt(cx, args[0], value);
}

bool SetValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyEditSpin* spin = ThisSpin(cx, args);
    int value = 0;
    // No clamping happens at this level; the value goes to the control as the script gave it.
    if (spin && OneInt(cx, args, &value)) spin->SetValue(value);
    return true;
}

bool GetValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Reads the stored value directly, without parsing the edit's text here.
    if (CZyEditSpin* spin = ThisSpin(cx, args)) args.rval().setInt32(spin->value);
    return true;
}

bool SetMaxValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyEditSpin* spin = ThisSpin(cx, args);
    int value = 0;
    // The current minimum is read from the control and kept. With a range of 0 to 10,
    // SetMaxValue(50) calls SetRange(0, 50).
    if (spin && OneInt(cx, args, &value)) spin->SetRange(spin->minimum, value);
    return true;
}

bool SetMinValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyEditSpin* spin = ThisSpin(cx, args);
    int value = 0;
    // The mirror case: with a range of 0 to 10, SetMinValue(5) calls SetRange(5, 10).
    if (spin && OneInt(cx, args, &value)) spin->SetRange(value, spin->maximum);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("SetValue", SetValue, 1, 0),
    JS_FN("GetValue", GetValue, 0, 0),
    JS_FN("SetMaxValue", SetMaxValue, 1, 0),
    JS_FN("SetMinValue", SetMinValue, 1, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSEditSpin::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
