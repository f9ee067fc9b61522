/*
 * Lets scripts create CZyStatic widgets and set their text, image and background colour. All three
 * methods are instances of WithOneText, which finds the control behind `this`, converts the single
 * argument and passes it to the member named in the table.
 */
#include "script/JSStatic.h"

#include <string>

#include "controls/CZyStatic.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSStatic::jsClass = {"JSStatic", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSStatic::jsClass, &JSWidget::Make<CZyStatic>);
}

// Each method takes exactly one text: the static's method is called with it.
template <void (CZyStatic::*Method)(const std::string&)>
bool WithOneText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyStatic* text = ZyScriptArgs::ThisControl<CZyStatic>(cx, args);
    std::string value;
    // Without a control the argument is not even converted. To expose another setter that takes
    // one string, a table entry is enough.
    if (text && ZyScriptArgs::OneText(cx, args, &value)) (text->*Method)(value);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("SetText", WithOneText<&CZyStatic::SetText>, 1, 0),
    JS_FN("SetImage", WithOneText<&CZyStatic::SetImage>, 1, 0),
    JS_FN("SetBKColor", WithOneText<&CZyStatic::SetBKColor>, 1, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSStatic::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
