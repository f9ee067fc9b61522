#pragma once
// Script class of CZyPanel: its objects stand for CZyPanel widgets and inherit
// JSWidget. Its own methods live in the table in JSPanel.cpp.

#include "script/CJavaScript.h"

class JSPanel {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
