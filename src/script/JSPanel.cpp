/*
 * Lets scripts create CZyPanel widgets that add no methods to those inherited from JSWidget.
 */
#include "script/JSPanel.h"

#include "window/CZyPanel.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"

JSClass JSPanel::jsClass = {"JSPanel", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSPanel::jsClass, &JSWidget::Make<CZyPanel>);
}

// The engine reads entries up to JS_FS_END, so a table without methods still needs it.
const JSFunctionSpec methods[] = {
    JS_FS_END,
};

}  // namespace

JSObject* JSPanel::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
