/*
 * Lets scripts build and show a CZyMenu. Construct creates the menu, InsertMenu adds a CZyMenuItem
 * taken from its script object, RemoveMenu takes entries out by position and Popup shows the menu.
 * Each method finds the menu from `this` and returns true without acting when the menu or its
 * arguments do not fit.
 */
#include "script/JSMenu.h"

#include "controls/CZyMenu.h"
#include "controls/CZyMenuItem.h"
#include "script/CJavaScript.h"
#include "script/JSMenuItem.h"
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
    // Arguments from the script are ignored; the same fixed values are passed each time.
    if (CZyMenu* menu = ThisMenu(cx, args)) menu->Popup(nullptr, -1, -1);
    return true;
}

bool ClearMenu(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyMenu* menu = ThisMenu(cx, args)) menu->Clear();
    return true;
}

// The position of a method taking exactly (object, position); false when the
// arguments are not that.
bool Position(JSContext* cx, const JS::CallArgs& args, int* position) {
    return args.length() == 2 && args[0].isObject() && ZyScriptArgs::ToInt(cx, args[1], position);
}

bool InsertMenu(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyMenu* menu = ThisMenu(cx, args);
    int position = 0;
    if (!menu || !g_JavaScript || !Position(cx, args, &position)) return true;
    JSObject* obj = &args[0].toObject();
    // Only objects of exactly the JSMenuItem class go further, so GetWidget is not asked about
    // unrelated script objects.
    if (JS::GetClass(obj) != &JSMenuItem::jsClass) return true;
    // The cast gives null if the object has no menu item behind it, and nothing is inserted then.
    // The position goes to the menu as given.
    if (auto* item = dynamic_cast<CZyMenuItem*>(g_JavaScript->GetWidget(obj))) menu->Insert(*item, position);
    return true;
}

bool RemoveMenu(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyMenu* menu = ThisMenu(cx, args);
    int position = 0;
    // The first argument must be an object for the call to count, but only the position decides
    // which entry goes; the object is not compared with it.
    if (menu && Position(cx, args, &position)) menu->Remove(position);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("Popup", Popup, 0, 0),
    JS_FN("InsertMenu", InsertMenu, 2, 0),
    JS_FN("RemoveMenu", RemoveMenu, 2, 0),
    JS_FN("ClearMenu", ClearMenu, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSMenu::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
