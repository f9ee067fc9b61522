#include "script/JSListCtrl.h"

#include "controls/CZyListCtrl.h"
#include "script/JSListCtrlColumn.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"

JSClass JSListCtrl::jsClass = {"JSListCtrl", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                               &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSListCtrl::jsClass, &JSWidget::Make<CZyListCtrl>);
}

const JSFunctionSpec methods[] = {
    JS_FS_END,
};

}  // namespace

JSObject* JSListCtrl::Register(CJavaScript& js) {
    JS::RootedObject parent(js.GetJsContext(), JSWidget::NewPrototypeParent(js));
    JSListCtrlColumn::Register(js, parent);
    return JSWidget::RegisterDerived(js, parent, &jsClass, Construct, nullptr, methods);
}
