#include "script/JSEdit.h"

#include "controls/CZyEdit.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"

JSClass JSEdit::jsClass = {"JSEdit", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSEdit::jsClass, &JSWidget::Make<CZyEdit>);
}

const JSFunctionSpec methods[] = {
    JS_FS_END,
};

}  // namespace

JSObject* JSEdit::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
