#include "script/JSListCtrl_ImageView.h"

#include "controls/CZyListCtrl_ImageView.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"

JSClass JSListCtrl_ImageView::jsClass = {"JSListCtrl_ImageView", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSListCtrl_ImageView::jsClass, &JSWidget::Make<CZyListCtrl_ImageView>);
}

const JSFunctionSpec methods[] = {
    JS_FS_END,
};

}  // namespace

JSObject* JSListCtrl_ImageView::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
