#include "script/JSWidget.h"

#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "xul/CZyWidget.h"

const JSClassOps JSWidget::classOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, JSWidget::Finalize, nullptr, nullptr, nullptr,
};

JSClass widget_class = {"JSWidget", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                        &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

void JSWidget::Finalize(JS::GCContext* gcx, JSObject* obj) {
    (void)gcx;
    CJavaScript::FinalizeWidgetObject(obj);
}

namespace {

const JSFunctionSpec widget_methods[] = {
    JS_FS_END,
};

const JSPropertySpec widget_props[] = {
    JS_PS_END,
};

}  // namespace

JSObject* JSWidget::Register(CJavaScript& js) {
    return js.AddClass(nullptr, nullptr, &widget_class, nullptr, 0, widget_props, widget_methods, nullptr, nullptr);
}

JSObject* JSWidget::NewPrototypeParent(CJavaScript& js) { return js.NewObject(nullptr, &widget_class, nullptr); }

JSObject* JSWidget::RegisterDerived(CJavaScript& js, JSObject* parentObject, const JSClass* clasp, JSNativeCtor ctor,
                                    const JSPropertySpec* ps, const JSFunctionSpec* fs) {
    if (!parentObject) return nullptr;
    return js.AddClass(nullptr, parentObject, clasp, ctor, 0, ps, fs, nullptr, nullptr);
}

bool JSWidget::Construct(JSContext* cx, unsigned argc, JS::Value* vp, const JSClass* clasp, CZyWidget* (*make)()) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    JS::RootedObject obj(cx);
    if (args.isConstructing()) {
        obj = JS_NewObjectForConstructor(cx, clasp, args);
    } else {
        obj = g_JavaScript ? g_JavaScript->NewObject(nullptr, clasp, nullptr) : nullptr;
    }
    if (!obj) {
        if (!JS_IsExceptionPending(cx)) JS_ReportOutOfMemory(cx);
        return false;
    }
    CZyWidget* widget = make();
    widget->ownedByScript = true;
    g_JavaScript->SetPrivate(obj, widget);
    widget->setScriptObject(obj);
    args.rval().setObject(*obj);
    return true;
}
