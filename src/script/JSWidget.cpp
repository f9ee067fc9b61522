#include "script/JSWidget.h"

#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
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

// The widget behind `this` and its live native window, or nothing.
bool LiveWindow(JSContext* cx, const JS::CallArgs& args, CZyWidget** widget, HWND* hwnd) {
    CZyWidget* w = ZyScriptArgs::ThisWidget(cx, args);
    if (!w) return false;
    HWND h = JSWidget::WindowOf(w);
    if (!h) return false;
    *widget = w;
    *hwnd = h;
    return true;
}

bool GetHandle(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w = ZyScriptArgs::ThisWidget(cx, args);
    if (!w) return true;
    args.rval().setNumber(static_cast<double>(IndexFromHandle(JSWidget::WindowOf(w))));
    return true;
}

bool SetEnable(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (args.length() != 1 || !LiveWindow(cx, args, &w, &h)) return true;
    bool enable = ZyScriptArgs::ToBool(cx, args[0]);
    EnableWindow(h, enable ? TRUE : FALSE);
    InvalidateRect(h, nullptr, TRUE);
    w->enabled = enable;
    return true;
}

bool SetVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (args.length() != 1 || !LiveWindow(cx, args, &w, &h)) return true;
    bool show = ZyScriptArgs::ToBool(cx, args[0]);
    ShowWindow(h, show ? SW_SHOW : SW_HIDE);
    w->visible = show;
    return true;
}

bool SendMessageMethod(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (args.length() != 3 || !LiveWindow(cx, args, &w, &h)) return true;
    uint32_t msg, wParam, lParam;
    if (!ZyScriptArgs::ToUint32(cx, args[0], &msg) || !ZyScriptArgs::ToUint32(cx, args[1], &wParam) ||
        !ZyScriptArgs::ToUint32(cx, args[2], &lParam))
        return true;
    LRESULT result = SendMessage(h, msg, wParam, lParam);
    JS::RootedValueArray<3> values(cx);
    values[0].setNumber(static_cast<double>(result));
    values[1].setNumber(wParam);
    values[2].setNumber(lParam);
    JSObject* array = JS::NewArrayObject(cx, values);
    if (!array) {
        JS_ClearPendingException(cx);
        return true;
    }
    args.rval().setObject(*array);
    return true;
}

bool Layout(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (!LiveWindow(cx, args, &w, &h)) return true;
    w->CalculateLayout();
    w->DoLayout();
    return true;
}

bool Refresh(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (!LiveWindow(cx, args, &w, &h)) return true;
    SendMessage(h, WM_SIZE, 0, 0);
    return true;
}

bool Focus(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (!LiveWindow(cx, args, &w, &h)) return true;
    SetFocus(h);
    return true;
}

// The four geometry properties: read while the window lives; a write moves it.
enum Field { Left, Top, Height, Width };

int& FieldOf(CZyWidget* w, Field f) {
    switch (f) {
        case Left: return w->left;
        case Top: return w->top;
        case Height: return w->height;
        default: return w->width;
    }
}

template <Field F>
bool GetField(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (LiveWindow(cx, args, &w, &h)) args.rval().setInt32(FieldOf(w, F));
    return true;
}

template <Field F>
bool SetField(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    int value;
    if (!LiveWindow(cx, args, &w, &h) || !ZyScriptArgs::ToInt(cx, args.get(0), &value)) return true;
    FieldOf(w, F) = value;
    MoveWindow(h, w->left, w->top, w->width, w->height, TRUE);
    return true;
}

const JSFunctionSpec widget_methods[] = {
    JS_FN("GetHandle", GetHandle, 0, 0),
    JS_FN("SetEnable", SetEnable, 1, 0),
    JS_FN("SetVisible", SetVisible, 1, 0),
    JS_FN("SendMessage", SendMessageMethod, 1, 0),
    JS_FN("Layout", Layout, 1, 0),
    JS_FN("Refresh", Refresh, 1, 0),
    JS_FN("Focus", Focus, 1, 0),
    JS_FS_END,
};

const JSPropertySpec widget_props[] = {
    JS_PSGS("left", GetField<Left>, SetField<Left>, JSPROP_ENUMERATE),
    JS_PSGS("top", GetField<Top>, SetField<Top>, JSPROP_ENUMERATE),
    JS_PSGS("height", GetField<Height>, SetField<Height>, JSPROP_ENUMERATE),
    JS_PSGS("width", GetField<Width>, SetField<Width>, JSPROP_ENUMERATE),
    JS_PS_END,
};

}  // namespace

HWND JSWidget::WindowOf(CZyWidget* widget) {
    if (!widget) return nullptr;
    auto* wnd = static_cast<CWnd*>(widget->getwindow());
    HWND h = CWnd::SafeHwnd(wnd);
    return h && IsWindow(h) ? h : nullptr;
}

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
