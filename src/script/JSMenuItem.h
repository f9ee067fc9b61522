#pragma once
// Script class of CZyMenuItem: its objects stand for CZyMenuItem widgets and inherit
// JSWidget. Its own methods live in the table in JSMenuItem.cpp.

#include "script/CJavaScript.h"

class JSMenuItem {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
