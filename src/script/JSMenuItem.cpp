/*
 * Lets scripts create CZyMenuItem widgets and change their enabled state, check mark and label.
 * Register puts the method table on a prototype that inherits from a JSWidget object, and
 * Construct leaves creation to JSWidget::Construct. The natives find their widget from `this`
 * through ThisItem and change nothing when it gives null.
 */
#include "script/JSMenuItem.h"

#include "controls/CZyMenuItem.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSMenuItem::jsClass = {"JSMenuItem", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSMenuItem::jsClass, &JSWidget::Make<CZyMenuItem>);
}

CZyMenuItem* ThisItem(JSContext* cx, const JS::CallArgs& args) {
    // The cast gives null both for no widget and for a widget of another type, so a method
    // borrowed by another kind of object has no effect.
    return dynamic_cast<CZyMenuItem*>(ZyScriptArgs::ThisWidget(cx, args));
}

bool SetEnable(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyMenuItem* item = ThisItem(cx, args);
    // This hides the SetEnable inherited from JSWidget, which needs a live window; here the item
    // itself is told, window or not.
    if (item && args.length() == 1) item->SetEnabled(ZyScriptArgs::ToBool(cx, args[0]));
    return true;
}

bool SetCheck(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyMenuItem* item = ThisItem(cx, args);
    if (item && args.length() == 1) item->SetChecked(ZyScriptArgs::ToBool(cx, args[0]));
    return true;
}

bool GetCheck(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyMenuItem* item = ThisItem(cx, args)) args.rval().setBoolean(item->checked);
    return true;
}

bool SetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyMenuItem* item = ThisItem(cx, args);
    std::string text;
    if (item && ZyScriptArgs::OneText(cx, args, &text)) item->SetLabel(text);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("SetEnable", SetEnable, 1, 0),
    JS_FN("SetCheck", SetCheck, 1, 0),
    JS_FN("GetCheck", GetCheck, 0, 0),
    JS_FN("SetText", SetText, 1, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSMenuItem::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
