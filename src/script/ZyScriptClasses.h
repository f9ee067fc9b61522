#pragma once
// Registers every script class in the one order the engine needs: JSWidget
// first, since every widget class's prototype is made from it.

class CJavaScript;

class ZyScriptClasses {
public:
    static void RegisterAll(CJavaScript& js);
};
