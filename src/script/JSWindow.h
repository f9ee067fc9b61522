#pragma once
// Script class of CZyWindow: its objects stand for CZyWindow widgets and inherit
// JSWidget. Its own methods live in the table in JSWindow.cpp.

#include "script/CJavaScript.h"

class JSWindow {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
