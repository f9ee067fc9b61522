#pragma once
// Script class of CZyTabItem: its objects stand for CZyTabItem widgets and inherit
// JSWidget. Its own methods live in the table in JSTabItem.cpp.

#include "script/CJavaScript.h"

class JSTabItem {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
