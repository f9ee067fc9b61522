/*
 * Lets scripts point a CZyListCtrl_ImageView at a directory, load it and clear the view. Construct
 * creates the widget, and each method finds it again from `this` and passes the call on. The
 * methods answer true in every case, so a script cannot learn from the result whether anything
 * happened.
 */
#include "script/JSListCtrl_ImageView.h"

#include "controls/CZyListCtrl_ImageView.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSListCtrl_ImageView::jsClass = {"JSListCtrl_ImageView", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSListCtrl_ImageView::jsClass, &JSWidget::Make<CZyListCtrl_ImageView>);
}

// The view behind `this`, or null when the object has none.
CZyListCtrl_ImageView* ThisView(JSContext* cx, const JS::CallArgs& args) {
    // The checked cast also gives null when `this` stands for another kind of widget, so a method
    // borrowed by another object does nothing.
    return dynamic_cast<CZyListCtrl_ImageView*>(ZyScriptArgs::ThisWidget(cx, args));
}

bool SetDir(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl_ImageView* view = ThisView(cx, args);
    std::string dir;
    // Without one usable text argument the directory stays as it was, though the script still gets
    // true.
    if (view && ZyScriptArgs::OneText(cx, args, &dir)) view->SetDirectory(dir);
    args.rval().setBoolean(true);
    return true;
}

bool Refresh(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Takes no directory itself: it loads whichever one the view currently holds.
    if (CZyListCtrl_ImageView* view = ThisView(cx, args)) view->LoadDirectory();
    args.rval().setBoolean(true);
    return true;
}

bool ClearAll(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyListCtrl_ImageView* view = ThisView(cx, args)) view->ClearAll();
    args.rval().setBoolean(true);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("SetDir", SetDir, 1, 0),
    JS_FN("Refresh", Refresh, 0, 0),
    JS_FN("ClearAll", ClearAll, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSListCtrl_ImageView::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
