#pragma once
// Script class of CZyCheckBox: its objects stand for CZyCheckBox widgets and inherit
// JSWidget. Its own methods live in the table in JSCheckBox.cpp.

#include "script/CJavaScript.h"

class JSCheckBox {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
