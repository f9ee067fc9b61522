#include "script/JSMenu.h"

#include "controls/CZyMenu.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"

JSClass JSMenu::jsClass = {"JSMenu", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSMenu::jsClass, &JSWidget::Make<CZyMenu>);
}

const JSFunctionSpec methods[] = {
    JS_FS_END,
};

}  // namespace

JSObject* JSMenu::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
