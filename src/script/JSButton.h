#pragma once
// Script class of CZyButton: its objects stand for CZyButton widgets and inherit
// JSWidget. Its own methods live in the table in JSButton.cpp.

#include "script/CJavaScript.h"

class JSButton {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
