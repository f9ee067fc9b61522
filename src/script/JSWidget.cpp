/*
 * Provides the base script class for widgets: window control, message sending and the geometry
 * properties, plus the helpers other widget classes use to register and construct themselves. A
 * derived class gets a parent from NewPrototypeParent, passes it to RegisterDerived, and routes
 * its constructor through Construct, which ties script object and widget to each other. Most
 * natives here go through LiveWindow first, so they do nothing once the native window is gone.
 * Finalize, reached through the shared classOps, hands a collected object back to CJavaScript.
 */
#include "script/JSWidget.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/CWnd.h"
#include "platform/core/MessageParams.h"
#include "platform/core/WinApi.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "xul/CZyWidget.h"

const JSClassOps JSWidget::classOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, JSWidget::Finalize, nullptr, nullptr, nullptr,
};

// The derived classes repeat these flags and class ops with their own name, so their objects are
// finalized the same way.
JSClass widget_class = {"JSWidget", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                        &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

void JSWidget::Finalize(JS::GCContext* gcx, JSObject* obj) {
    (void)gcx;
    CJavaScript::FinalizeWidgetObject(obj);
}

namespace {

// The widget behind `this` and its live native window, or nothing.
bool LiveWindow(JSContext* cx, const JS::CallArgs& args, CZyWidget** widget, HWND* hwnd) {
    // The outputs are written only on success. Callers leave their variables uninitialized and
    // must test the result before using them.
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
    // A widget without a live window still gives a number, the one IndexFromHandle returns for a
    // null handle.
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
    // The widget's own flag is updated along with the window, so the two agree afterwards.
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

// One parameter of a script's message: a number, or text handed over in a
// buffer of ours.
struct MessageArg {
    uint32_t number = 0;
    bool isText = false;
    std::string text;
};

// A script holds numbers, not addresses. A parameter that the window reads as
// text takes the script's string; any other address parameter is refused (0
// only where the window takes 0 as "not wanted").
bool ConvertMessageArg(JSContext* cx, JS::HandleValue v, sarvo::ParamKind kind, MessageArg* out) {
    // A false result makes the caller drop the whole message, so nothing is sent with one
    // parameter missing.
    switch (kind) {
        case sarvo::ParamKind::TextIn:
            out->isText = true;
            // A number is not turned into text: only a real string is accepted for a parameter
            // read as text.
            return v.isString() && ZyScriptArgs::ToUtf8(cx, v, &out->text);
        case sarvo::ParamKind::TextOut:
            out->isText = true;  // filled by the window
            return true;
        case sarvo::ParamKind::Pointer:
            return false;
        case sarvo::ParamKind::PointerOrNull:
            // Converting is not enough here: 0 passes, while 4096 would be taken as an address and
            // is refused.
            return ZyScriptArgs::ToUint32(cx, v, &out->number) && out->number == 0;
        case sarvo::ParamKind::Value:
            break;
    }
    return ZyScriptArgs::ToUint32(cx, v, &out->number);
}

// Room for a text the window writes: what it says its text needs, at most
// what the script asked for.
uint32_t TextRoom(HWND h, uint32_t asked) {
    constexpr LRESULT kMost = 1 << 28;
    // The clamp keeps a negative or huge answer from becoming the buffer size, and leaves room for
    // adding 1.
    LRESULT length = std::clamp<LRESULT>(SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 0, kMost);
    // The extra place is for the terminating zero. With a text of 5 characters, asking for 256
    // gives 6 and asking for 3 gives 3.
    return std::min<uint32_t>(asked, static_cast<uint32_t>(length + 1));
}

bool SetMessageArg(JSContext* cx, const MessageArg& arg, JS::MutableHandleValue v) {
    if (!arg.isText) {
        v.setNumber(arg.number);
        return true;
    }
    JSString* s = ZyScriptArgs::NewString(cx, arg.text);
    if (!s) return false;
    v.setString(s);
    return true;
}

// Result: [message result, wParam, lParam], a text parameter as its string;
// undefined when the message was refused or could not be sent.
bool SendMessageMethod(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (args.length() != 3 || !LiveWindow(cx, args, &w, &h)) return true;
    uint32_t msg;
    if (!ZyScriptArgs::ToUint32(cx, args[0], &msg)) return true;
    const sarvo::MessageParams params = sarvo::ParamsOf(msg);
    MessageArg wArg, lArg;
    // Both parameters are checked and converted before any address is taken or anything is sent.
    if (params.systemOnly || !ConvertMessageArg(cx, args[1], params.wParam, &wArg) ||
        !ConvertMessageArg(cx, args[2], params.lParam, &lArg))
        return true;
    MessageArg* margs[2] = {&wArg, &lArg};
    const sarvo::ParamKind kinds[2] = {params.wParam, params.lParam};
    // These are the values the window gets. The numbers in wArg and lArg stay as the script gave
    // them and are what it gets back.
    uintptr_t raw[2] = {wArg.number, lArg.number};
    std::vector<char> buffer;
    int textOut = -1;
    for (int i = 0; i < 2; ++i) {
        // The address stays valid because wArg and lArg outlive the SendMessage call, which
        // returns only after the message is handled.
        if (kinds[i] == sarvo::ParamKind::TextIn) raw[i] = reinterpret_cast<uintptr_t>(margs[i]->text.c_str());
        if (kinds[i] == sarvo::ParamKind::TextOut) {
            // The window is told the size of our buffer, not the script's number.
            textOut = i;
            // The other parameter holds the size the script asked for. If lParam is the text,
            // wParam is 256 and the window's text has 5 characters, the window is told 6 and gets
            // a buffer of 6.
            buffer.assign(TextRoom(h, margs[1 - i]->number), '\0');
            raw[1 - i] = buffer.size();
            // Asking for size 0 leaves the buffer empty, and the window then gets a null address.
            raw[i] = buffer.empty() ? 0 : reinterpret_cast<uintptr_t>(buffer.data());
        }
    }
    LRESULT result = SendMessage(h, msg, raw[0], static_cast<LPARAM>(raw[1]));
    // The zero-filled buffer reads as empty text if the window wrote nothing, and strnlen stops at
    // its end if the text has no terminator.
    if (textOut >= 0 && !buffer.empty()) margs[textOut]->text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
    // The values are rooted because creating the strings and the array can trigger garbage
    // collection.
    JS::RootedValueArray<3> values(cx);
    values[0].setNumber(static_cast<double>(result));
    if (!SetMessageArg(cx, wArg, values[1]) || !SetMessageArg(cx, lArg, values[2])) {
        JS_ClearPendingException(cx);
        return true;
    }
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
    // Both steps are needed in this order: calculate, then apply.
    w->CalculateLayout();
    w->DoLayout();
    return true;
}

bool Refresh(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* w;
    HWND h;
    if (!LiveWindow(cx, args, &w, &h)) return true;
    // Resends the size message without a real resize. It carries 0 for width and height, so a
    // handler must not take the size from it.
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

// Returns a reference so that the getter and the setter share one mapping from property to member.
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
    // This reads the widget's stored value and does not ask the window for its rectangle.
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
    // Stored before the move, because MoveWindow takes all four members. Setting left to 10 on a
    // widget at top 20, width 100, height 50 calls it with 10, 20, 100, 50.
    FieldOf(w, F) = value;
    MoveWindow(h, w->left, w->top, w->width, w->height, TRUE);
    return true;
}

// The counts only set each function's length property. SendMessage is listed with 1, yet its
// native insists on three arguments.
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
    // A handle can outlast its window, so it is checked with IsWindow; a destroyed window counts
    // as none.
    return h && IsWindow(h) ? h : nullptr;
}

JSObject* JSWidget::Register(CJavaScript& js) {
    return js.AddClass(nullptr, nullptr, &widget_class, nullptr, 0, widget_props, widget_methods, nullptr, nullptr);
}

JSObject* JSWidget::NewPrototypeParent(CJavaScript& js) { return js.NewObject(nullptr, &widget_class, nullptr); }

JSObject* JSWidget::RegisterDerived(CJavaScript& js, JSObject* parentObject, const JSClass* clasp, JSNativeCtor ctor,
                                    const JSPropertySpec* ps, const JSFunctionSpec* fs) {
    // If the parent object could not be made, the derived class is not registered at all, rather
    // than without its JSWidget methods.
    if (!parentObject) return nullptr;
    return js.AddClass(nullptr, parentObject, clasp, ctor, 0, ps, fs, nullptr, nullptr);
}

bool JSWidget::Construct(JSContext* cx, unsigned argc, JS::Value* vp, const JSClass* clasp, CZyWidget* (*make)()) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    JS::RootedObject obj(cx);
    if (args.isConstructing()) {
        // With new, the prototype comes from the constructor call; the other branch serves a plain
        // function call.
        obj = JS_NewObjectForConstructor(cx, clasp, args);
    } else {
        obj = g_JavaScript ? g_JavaScript->NewObject(nullptr, clasp, nullptr) : nullptr;
    }
    if (!obj) {
        // A native that returns false should have an exception pending, so out of memory is
        // reported when there is none.
        if (!JS_IsExceptionPending(cx)) JS_ReportOutOfMemory(cx);
        return false;
    }
    // The widget is made only once the script object exists, so a failure above leaves no widget
    // behind.
    CZyWidget* widget = make();
    widget->ownedByScript = true;
    // The link goes both ways: natives find the widget from `this`, and the widget knows its
    // script object.
    g_JavaScript->SetPrivate(obj, widget);
    widget->setScriptObject(obj);
    args.rval().setObject(*obj);
    return true;
}
