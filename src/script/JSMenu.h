#pragma once
// Script class of CZyMenu: its objects stand for CZyMenu widgets and inherit
// JSWidget. Its own methods live in the table in JSMenu.cpp.

#include "script/CJavaScript.h"

class JSMenu {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
