#pragma once
// The engine's class for each script class a widget names (ZyScriptClass).

#include "xul/ZyScriptLink.h"

struct JSClass;

class ZyScriptClassTable {
public:
    // Null for a value outside the enumeration.
    static const JSClass* Find(ZyScriptClass cls);
};
