/*
 * Lets scripts create CZyWebWnd widgets that offer just the methods and properties inherited from
 * JSWidget.
 */
#include "script/JSWebWnd.h"

#include "controls/CZyWebWnd.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"

JSClass JSWebWnd::jsClass = {"JSWebWnd", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The class and the Make function are what tells the shared constructor which type to create.
    return JSWidget::Construct(cx, argc, vp, &JSWebWnd::jsClass, &JSWidget::Make<CZyWebWnd>);
}

const JSFunctionSpec methods[] = {
    JS_FS_END,
};

}  // namespace

JSObject* JSWebWnd::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
