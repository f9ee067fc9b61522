#pragma once
// Script class of CZyProgress: its objects stand for CZyProgress widgets and inherit
// JSWidget. Its own methods live in the table in JSProgress.cpp.

#include "script/CJavaScript.h"

class JSProgress {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
