#pragma once
// Script class of CZyGroup: its objects stand for CZyGroup widgets and inherit
// JSWidget. Its own methods live in the table in JSGroup.cpp.

#include "script/CJavaScript.h"

class JSGroup {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
