#include "script/JSMenu.h"

#include "controls/CZyMenu.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSMenu::jsClass = {"JSMenu", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSMenu::jsClass, &JSWidget::Make<CZyMenu>);
}

CZyMenu* ThisMenu(JSContext* cx, const JS::CallArgs& args) {
    return dynamic_cast<CZyMenu*>(ZyScriptArgs::ThisWidget(cx, args));
}

bool Popup(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyMenu* menu = ThisMenu(cx, args)) menu->Popup(nullptr, -1, -1);
    return true;
}

bool ClearMenu(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyMenu* menu = ThisMenu(cx, args)) menu->Clear();
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("Popup", Popup, 0, 0),
    JS_FN("ClearMenu", ClearMenu, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSMenu::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
