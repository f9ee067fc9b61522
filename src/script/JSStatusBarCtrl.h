#pragma once
// Script class of CZyStatusBarCtrl: its objects stand for CZyStatusBarCtrl widgets and inherit
// JSWidget. Its own methods live in the table in JSStatusBarCtrl.cpp.

#include "script/CJavaScript.h"

class JSStatusBarCtrl {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
