#pragma once
// Script class of CZyCombobox: its objects stand for CZyCombobox widgets and inherit
// JSWidget. Its own methods live in the table in JSCombobox.cpp.

#include "script/CJavaScript.h"

class JSCombobox {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
