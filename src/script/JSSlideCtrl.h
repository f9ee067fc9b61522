#pragma once
// Script class of CZySlideCtrl: its objects stand for CZySlideCtrl widgets and inherit
// JSWidget. Its own methods live in the table in JSSlideCtrl.cpp.

#include "script/CJavaScript.h"

class JSSlideCtrl {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
