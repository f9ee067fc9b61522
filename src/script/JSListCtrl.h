#pragma once
// Script class of CZyListCtrl. Its registration also registers
// JSListCtrlColumn; both share one JSWidget object as prototype parent.

#include "script/CJavaScript.h"

class JSListCtrl {
public:
    static JSClass jsClass;
    static JSObject* Register(CJavaScript& js);
};
