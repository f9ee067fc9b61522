/*
 * Gives scripts the methods of a window, from showing it to running its timers. Each native calls
 * Begin, which presets the result to undefined, then LiveWindow, which turns `this` into a
 * CZyWindow whose native window still exists. When that or an argument conversion fails, the
 * native does nothing and still returns true, so the script sees undefined and no exception. Only
 * Msg sets a result of its own. Register hands the method table, the class record and the
 * constructor to JSWidget::RegisterDerived.
 */
#include "script/JSWindow.h"

#include <string>

#include "platform/core/WinApi.h"
#include "platform/sys/MessageBox.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "window/CZyWindow.h"

// The one reserved slot is where JSWidget keeps the private pointer, so the count must not drop.
// Foreground finalizing keeps the shared finalizer on the engine's main thread instead of a helper
// thread.
JSClass JSWindow::jsClass = {"JSWindow", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSWindow::jsClass, &JSWidget::Make<CZyWindow>);
}

// The window behind `this` while its native window lives, else null.
CZyWindow* LiveWindow(JSContext* cx, const JS::CallArgs& args) {
    // A script can call these methods on any object, so the cast gives null for a widget of
    // another type as well as for no widget. IsWindow then catches a stored handle whose window is
    // already destroyed.
    auto* window = dynamic_cast<CZyWindow*>(ZyScriptArgs::ThisWidget(cx, args));
    if (!window || !window->m_hWnd || !IsWindow(window->m_hWnd)) return nullptr;
    return window;
}

// The widget an argument object stands for, or null.
CZyWidget* WidgetArgument(JS::HandleValue v) {
    if (!v.isObject() || !g_JavaScript) return nullptr;
    return g_JavaScript->GetWidget(&v.toObject());
}

bool ShowModal(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWindow* window = LiveWindow(cx, args);
    if (!window) return true;
    CWnd* parent = nullptr;
    // The parent is optional: a missing argument reads as undefined, WidgetArgument gives null for
    // it, and ShowModal gets a null parent.
    if (CZyWidget* widget = WidgetArgument(args.get(0))) parent = static_cast<CWnd*>(widget->getwindow());
    window->ShowModal(parent);
    return true;
}

bool ShowModalLess(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyWindow* window = LiveWindow(cx, args)) window->ShowModalLess();
    return true;
}

bool ShowAnimate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyWindow* window = LiveWindow(cx, args)) window->ShowAnimate();
    return true;
}

bool Close(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // SendMessage returns only after the window has handled WM_CLOSE, which may destroy it, so the
    // window must not be used after this call.
    if (CZyWindow* window = LiveWindow(cx, args)) window->SendMessage(WM_CLOSE, 0, 0);
    return true;
}

bool Minimize(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyWindow* window = LiveWindow(cx, args)) window->ShowWindow(SW_MINIMIZE);
    return true;
}

bool Maximize(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWindow* window = LiveWindow(cx, args);
    if (!window) return true;
    WINDOWPLACEMENT placement;
    window->GetWindowPlacement(&placement);
    // Works as a toggle: a maximized window is restored, and one in another state, minimized
    // included, is maximized.
    window->ShowWindow(placement.showCmd == SW_SHOWMAXIMIZED ? SW_RESTORE : SW_MAXIMIZE);
    return true;
}

bool Msg(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWindow* window = LiveWindow(cx, args);
    if (!window || args.length() < 1 || args[0].isUndefined()) return true;
    std::string text;
    std::string caption = "Confirm";
    int type = 0;
    if (!ZyScriptArgs::ToUtf8(cx, args[0], &text)) return true;
    // An omitted or undefined caption keeps "Confirm", and an omitted type keeps 0. An argument
    // that is given but fails to convert cancels the box.
    if (args.length() >= 2 && !args[1].isUndefined() && !ZyScriptArgs::ToUtf8(cx, args[1], &caption)) return true;
    if (args.length() >= 3 && !args[2].isUndefined() && !ZyScriptArgs::ToInt(cx, args[2], &type)) return true;
    HWND owner = window->m_hWnd;
    args.rval().setInt32(MessageBox(owner, text.c_str(), caption.c_str(), static_cast<UINT>(type)));
    return true;
}

bool SetBuddy(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWindow* window = LiveWindow(cx, args);
    if (!window) return true;
    // With no argument, or with two or more, the buddy passed is null, just as for an argument
    // that is no widget's object.
    window->SetBuddy(args.length() == 1 ? WidgetArgument(args[0]) : nullptr);
    return true;
}

bool HideWindow(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyWindow* window = LiveWindow(cx, args)) window->ShowWindow(SW_HIDE);
    return true;
}

bool SetTimer(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWindow* window = LiveWindow(cx, args);
    int id = 0;
    int interval = 0;
    std::string function;
    // get() yields undefined past the last argument, and ToInt refuses undefined, so a call
    // without both an id and an interval starts no timer.
    if (!window || !ZyScriptArgs::ToInt(cx, args.get(0), &id) || !ZyScriptArgs::ToInt(cx, args.get(1), &interval) ||
        !ZyScriptArgs::ToUtf8(cx, args.get(2), &function))
        return true;
    // A missing function name arrives as "undefined", which names nothing.
    if (args.get(2).isUndefined()) function.clear();
    // The id goes through unsigned int so that a negative one is not sign-extended: -1 becomes
    // 0xFFFFFFFF on 64-bit builds too. KillTimer must convert the same way to hit the same timer.
    // SetTimerFunction is static and gets only the id and the name, not the window.
    CZyWindow::SetTimerFunction(static_cast<UINT_PTR>(static_cast<unsigned int>(id)), function);
    // A negative interval becomes 0, since -5 cast straight to UINT would be 4294967291 ms. The
    // null callback makes ticks arrive as WM_TIMER messages.
    window->CWnd::SetTimer(static_cast<UINT_PTR>(static_cast<unsigned int>(id)),
                           static_cast<UINT>(interval < 0 ? 0 : interval), nullptr);
    return true;
}

bool KillTimer(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWindow* window = LiveWindow(cx, args);
    int id = 0;
    if (!window || !ZyScriptArgs::ToInt(cx, args.get(0), &id)) return true;
    window->CWnd::KillTimer(static_cast<UINT_PTR>(static_cast<unsigned int>(id)));
    return true;
}

// The number in each entry is only the function's `length` as scripts see it. It checks nothing:
// ShowModal says 0 yet reads an optional parent.
const JSFunctionSpec methods[] = {
    JS_FN("ShowModal", ShowModal, 0, 0),
    JS_FN("ShowModalLess", ShowModalLess, 0, 0),
    JS_FN("ShowAnimate", ShowAnimate, 1, 0),
    JS_FN("Close", Close, 0, 0),
    JS_FN("Minimize", Minimize, 0, 0),
    JS_FN("Maximize", Maximize, 0, 0),
    JS_FN("Msg", Msg, 3, 0),
    JS_FN("SetBuddy", SetBuddy, 1, 0),
    JS_FN("HideWindow", HideWindow, 1, 0),
    JS_FN("SetTimer", SetTimer, 3, 0),
    JS_FN("KillTimer", KillTimer, 1, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSWindow::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
