#pragma once
// Script class of CZyGif: its objects stand for CZyGif widgets and inherit
// JSWidget. Its own methods live in the table in JSGif.cpp.

#include "script/CJavaScript.h"

class JSGif {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
