#pragma once
// Script class of CZyListCtrl_ImageView: its objects stand for CZyListCtrl_ImageView widgets and inherit
// JSWidget. Its own methods live in the table in JSListCtrl_ImageView.cpp.

#include "script/CJavaScript.h"

class JSListCtrl_ImageView {
public:
    static JSClass jsClass;
    // Registers the class under a fresh JSWidget object; returns the prototype.
    static JSObject* Register(CJavaScript& js);
};
