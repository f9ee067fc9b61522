/*
 * Exposes CZyButton to scripts through a constructor, a table of native methods and the prototype
 * that carries them. Each method resolves `this` to a native button, reads its argument through
 * ZyScriptArgs and forwards it to the control. The methods return true even when a check fails, so
 * a wrong call does nothing in the script instead of raising an exception. PopUpMenu and PopWindow
 * also need a second widget, which ArgumentOf finds from the script object passed in.
 */
#include "script/JSButton.h"

#include <string>

#include "controls/CZyButton.h"
#include "controls/ZyControl.h"
#include "controls/CZyMenu.h"
#include "script/JSMenu.h"
#include "script/JSWidget.h"
#include "script/JSWindow.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "window/CZyWindow.h"

// Foreground finalization keeps finalizer work for these objects on the engine's main thread, off
// its background sweeping.
JSClass JSButton::jsClass = {"JSButton", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSButton::jsClass, &JSWidget::Make<CZyButton>);
}

CZyButton* ThisButton(JSContext* cx, const JS::CallArgs& args) {
    return ZyScriptArgs::ThisControl<CZyButton>(cx, args);
}

// The widget behind an object argument of the given class, or null.
template <class W>
W* ArgumentOf(const JS::CallArgs& args, const JSClass* clasp) {
    // The length test must come first, because args[0] may not be read past the end, and
    // toObject() below is valid only for an object.
    if (args.length() < 1 || !args[0].isObject() || !g_JavaScript) return nullptr;
    JSObject* obj = &args[0].toObject();
    // Compares class pointers, so an object of another script class is turned down before its
    // widget is looked up.
    if (JS::GetClass(obj) != clasp) return nullptr;
    // The cast also covers a failed lookup: a null widget stays null, and so does one that is not
    // a W.
    return dynamic_cast<W*>(g_JavaScript->GetWidget(obj));
}

bool SetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyButton* button = ThisButton(cx, args);
    std::string text;
    // The argument is read only once the button is known, and the text is used only if reading it
    // succeeded.
    if (button && ZyScriptArgs::OneText(cx, args, &text)) button->SetText(text);
    return true;
}

bool SetTipText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyButton* button = ThisButton(cx, args);
    std::string text;
    if (button && ZyScriptArgs::OneText(cx, args, &text)) button->SetTipText(text);
    return true;
}

bool SetImage(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyButton* button = ThisButton(cx, args);
    std::string file;
    if (button && ZyScriptArgs::OneText(cx, args, &file)) button->SetImage(file);
    return true;
}

bool SetClickEvent(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyButton* button = ThisButton(cx, args);
    std::string function;
    // The handler reaches the button as text, not as a script function object.
    if (button && ZyScriptArgs::OneText(cx, args, &function)) button->SetClickEvent(function);
    return true;
}

bool PopUpMenu(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyButton* button = ThisButton(cx, args);
    CZyMenu* menu = ArgumentOf<CZyMenu>(args, &JSMenu::jsClass);
    if (!button || !menu) return true;
    // The button's left and top are in the window that holds it (a panel, say), so the point is too.
    CPoint at = button->MenuPoint();
    // The parent window and the point belong together: pairing the point with another window would
    // put the menu elsewhere.
    menu->Popup(ZyControl::ParentWindow(*button), at.x, at.y);
    return true;
}

bool PopWindow(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyButton* button = ThisButton(cx, args);
    CZyWindow* window = ArgumentOf<CZyWindow>(args, &JSWindow::jsClass);
    // PopWindow takes a reference, so the window must be tested for null before it is
    // dereferenced.
    if (button && window) button->PopWindow(*window);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("SetText", SetText, 1, 0),
    JS_FN("SetTipText", SetTipText, 1, 0),
    JS_FN("SetImage", SetImage, 1, 0),
    JS_FN("SetClickEvent", SetClickEvent, 1, 0),
    JS_FN("PopUpMenu", PopUpMenu, 1, 0),
    JS_FN("PopWindow", PopWindow, 1, 0),
    JS_FS_END,
};

// Plain slots: they hide the widget's "height" and "width" on buttons and
// hold whatever a script stores in them.
const char* const ownProperties[] = {"textcolor", "height", "width"};

}  // namespace

JSObject* JSButton::Register(CJavaScript& js) {
    JSObject* proto = JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
    JSContext* cx = js.GetJsContext();
    if (!proto || !cx) return proto;
    // Defining properties can allocate and so start a collection. The root keeps the prototype
    // alive and up to date, which is why the rooted handle is returned below and not the raw
    // pointer.
    JS::RootedObject rooted(cx, proto);
    // A failed definition has its exception cleared and the loop goes on, so one bad name neither
    // stops the others nor leaves an error pending for later script calls.
    for (const char* name : ownProperties)
        if (!JS_DefineProperty(cx, rooted, name, JS::UndefinedHandleValue, JSPROP_ENUMERATE))
            JS_ClearPendingException(cx);
    return rooted;
}
