/*
 * Registers the script class for list columns under a parent object supplied by the caller; its
 * method table is empty, so it adds no methods to the inherited ones.
 */
#include "script/JSListCtrlColumn.h"

#include "script/JSWidget.h"
#include "script/ZyJsapi.h"

JSClass JSListCtrlColumn::jsClass = {"JSListCtrlColumn", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                                     &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

const JSFunctionSpec methods[] = {
    JS_FS_END,
};

}  // namespace

JSObject* JSListCtrlColumn::Register(CJavaScript& js, JSObject* parentObject) {
    return JSWidget::RegisterDerived(js, parentObject, &jsClass, nullptr, nullptr, methods);
}
