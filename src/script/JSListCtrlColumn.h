#pragma once
// Script class of CZyListCol, a list control's column. It has no script
// constructor; JSListCtrl registers it together with itself.

#include "script/CJavaScript.h"

class JSListCtrlColumn {
public:
    static JSClass jsClass;
    static JSObject* Register(CJavaScript& js, JSObject* parentObject);
};
