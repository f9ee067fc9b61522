#include "script/JSListCtrlColumn.h"

#include "script/JSWidget.h"
#include "script/ZyJsapi.h"

JSClass JSListCtrlColumn::jsClass = {"JSListCtrlColumn", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                                     &JSWidget::classOps};

namespace {

const JSFunctionSpec methods[] = {
    JS_FS_END,
};

}  // namespace

JSObject* JSListCtrlColumn::Register(CJavaScript& js, JSObject* parentObject) {
    return JSWidget::RegisterDerived(js, parentObject, &jsClass, nullptr, nullptr, methods);
}
