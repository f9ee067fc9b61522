#pragma once
// Script class of CZyStatic: its objects stand for CZyStatic widgets and inherit
// JSWidget. Its own methods live in the table in JSStatic.cpp.

#include "script/CJavaScript.h"

class JSStatic {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
