#pragma once
// Script class of CZyEditSpin: its objects stand for CZyEditSpin widgets and inherit
// JSWidget. Its own methods live in the table in JSEditSpin.cpp.

#include "script/CJavaScript.h"

class JSEditSpin {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
