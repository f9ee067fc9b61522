#pragma once
// Script class of CZyWebWnd: its objects stand for CZyWebWnd widgets and inherit
// JSWidget. Its own methods live in the table in JSWebWnd.cpp.

#include "script/CJavaScript.h"

class JSWebWnd {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
