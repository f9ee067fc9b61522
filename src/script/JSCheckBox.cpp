/*
 * Lets scripts create check boxes and read or set their state. Both methods go through ThisBox,
 * convert between script values and the control's state, and report success to the engine in
 * either case.
 */
#include "script/JSCheckBox.h"

#include "controls/CZyCheckBox.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSCheckBox::jsClass = {"JSCheckBox", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSCheckBox::jsClass, &JSWidget::Make<CZyCheckBox>);
}

// The box behind `this` when it has its native window; every method does
// nothing otherwise.
CZyCheckBox* ThisBox(JSContext* cx, const JS::CallArgs& args) {
    // The cast rejects `this` objects that stand for another kind of widget, and passes a null
    // widget through.
    auto* box = dynamic_cast<CZyCheckBox*>(ZyScriptArgs::ThisWidget(cx, args));
    return box && box->HasWindow() ? box : nullptr;
}

bool GetCheck(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Any nonzero state reads as true, so a state of 2 would too. Without a box the return value
    // stays as Begin left it.
    if (CZyCheckBox* box = ThisBox(cx, args)) args.rval().setBoolean(box->GetCheckState() != 0);
    return true;
}

// Exactly one boolean, or a string of which only "true" checks.
bool SetCheck(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyCheckBox* box = ThisBox(cx, args);
    // Numbers are not accepted: SetCheck(1) leaves the box alone, while SetCheck(true) and
    // SetCheck("true") check it.
    if (box && args.length() == 1 && (args[0].isBoolean() || args[0].isString()))
        box->SetChecked(ZyScriptArgs::ToBool(cx, args[0]));
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("GetCheck", GetCheck, 0, 0),
    JS_FN("SetCheck", SetCheck, 1, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSCheckBox::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
