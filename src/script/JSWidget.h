#pragma once
// JSWidget: the script class every widget's script class derives from, and
// the shared pieces of those classes (constructor, finalizer, registration).

#include "platform/core/WinTypes.h"
#include "script/CJavaScript.h"

struct JSClassOps;
namespace JS {
class GCContext;
}

// The class record of JSWidget. A control library derives its own class by
// copying it under another name and registering that with a prototype made
// from it: NewObject(nullptr, &widget_class, nullptr) as the parent prototype
// of AddClass.
extern JSClass widget_class;

class JSWidget {
public:
    // Hooks of every widget class (only the finalizer is set). A class record
    // has JSCLASS_HAS_RESERVED_SLOTS(1): slot 0 holds the private pointer.
    static const JSClassOps classOps;

    static JSObject* Register(CJavaScript& js);
    // A fresh JSWidget object, the parent prototype of a widget class.
    static JSObject* NewPrototypeParent(CJavaScript& js);
    // Registers a widget class with parentObject (a JSWidget object) as its
    // prototype's parent. Returns the class's prototype.
    static JSObject* RegisterDerived(CJavaScript& js, JSObject* parentObject, const JSClass* clasp, JSNativeCtor ctor,
                                     const JSPropertySpec* ps, const JSFunctionSpec* fs);

    // The shared constructor: the object (with or without new) gets a new,
    // script-owned widget made by make(), which has no native window.
    static bool Construct(JSContext* cx, unsigned argc, JS::Value* vp, const JSClass* clasp, CZyWidget* (*make)());
    template <typename W>
    static CZyWidget* Make() {
        return new W();
    }

    static void Finalize(JS::GCContext* gcx, JSObject* obj);

    // The widget's live native window: getwindow() gives its CWnd; null
    // when it has none or it was destroyed.
    static HWND WindowOf(CZyWidget* widget);
};
