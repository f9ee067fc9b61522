#pragma once
// The seventeen native functions every script can call unqualified.

struct JSFunctionSpec;

class JSGlobalFunctions {
public:
    // The table, in its fixed order, for JS_DefineFunctions on the global object.
    static JSFunctionSpec* Table();
};
