#pragma once
// Script class of CZyHyperLink: its objects stand for CZyHyperLink widgets and inherit
// JSWidget. Its own methods live in the table in JSHyperLink.cpp.

#include "script/CJavaScript.h"

class JSHyperLink {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
