#pragma once
// Script class of CZyTitleBar: its objects stand for CZyTitleBar widgets and inherit
// JSWidget. Its own methods live in the table in JSTitleBar.cpp.

#include "script/CJavaScript.h"

class JSTitleBar {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
