#pragma once
// Script class over an INI file object (CIniFile), owned by its script object.

#include "script/CJavaScript.h"

class JSIniFile {
public:
    static JSClass jsClass;
    static JSObject* Register(CJavaScript& js);
};
