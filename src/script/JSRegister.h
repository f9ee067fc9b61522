#pragma once
// Script class over the application's description and preferences (g_Pref).
// The document root's "Product" object is one of these.

#include "script/CJavaScript.h"

class JSRegister {
public:
    static JSClass jsClass;
    static JSFunctionSpec methods[];
    static JSObject* Register(CJavaScript& js);
    // Binds "Product" on the global object for a document root and links it
    // to the root. Returns the object or null.
    static JSObject* BindProduct(CZyWidget* root);
};
