#pragma once
// Script class of CZyTabCtrl: its objects stand for CZyTabCtrl widgets and inherit
// JSWidget. Its own methods live in the table in JSTabCtrl.cpp.

#include "script/CJavaScript.h"

class JSTabCtrl {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
