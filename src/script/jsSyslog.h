#pragma once
// Script class Syslog: a logger (CLogger) owned by its script object, with
// file handlers that live for the rest of the process.

#include "script/CJavaScript.h"

class Syslog {
public:
    static JSClass jsClass;
    static JSObject* Register(CJavaScript& js);
};
