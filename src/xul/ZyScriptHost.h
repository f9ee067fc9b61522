#pragma once
// The few calls documents and library handles make into the script engine,
// null-safe: without a running engine scripts are not run and libraries get
// null context and global object.

#include <string>

struct JSContext;
class JSObject;
class CZyWidget;

namespace sarvo {

// Compiles and runs a script file in the engine's global scope.
void RunScriptFile(const std::string& path);
JSContext* ScriptContext();
// Binds the document root's "Product" object and makes it the root's script object.
void BindProductObject(CZyWidget* root);
JSObject* ScriptGlobal();
// Shows a document's window modally (no owner) until it closes.
void RunWindowModal(CZyWidget* window);

}  // namespace sarvo
