#pragma once
// Script class of CZyMenuBar: its objects stand for CZyMenuBar widgets and inherit
// JSWidget. Its own methods live in the table in JSMenuBar.cpp.

#include "script/CJavaScript.h"

class JSMenuBar {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
