#pragma once
// Script class of CZyEdit: its objects stand for CZyEdit widgets and inherit
// JSWidget. Its own methods live in the table in JSEdit.cpp.

#include "script/CJavaScript.h"

class JSEdit {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
