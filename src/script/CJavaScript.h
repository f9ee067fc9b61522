#pragma once
// The script engine host: one SpiderMonkey context on the user-interface
// thread, the global object, class registration, running files and text,
// calling handlers for events, and the error boxes. While it runs it is the
// widgets' link to scripts (g_ScriptLink, xul/ZyScriptLink.h), the only way
// they reach it. This header includes no engine header.

#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

struct JSContext;
struct JSRuntime;
struct JSClass;
struct JSFunctionSpec;
struct JSPropertySpec;
class JSObject;
class JSErrorReport;
class CZyWidget;
namespace JS {
class Value;
}

// Native constructor signature of the engine: (context, argument count, values).
using JSNativeCtor = bool (*)(JSContext*, unsigned, JS::Value*);

class CJavaScript {
public:
    CJavaScript();
    // The library's one host, which InitSarvo starts and DestorySarvo shuts down.
    static CJavaScript& LibraryHost();
    CJavaScript(const CJavaScript& other);             // shares the same engine
    CJavaScript& operator=(const CJavaScript& other);  // likewise
    virtual ~CJavaScript();                            // leaves the engine alone

    // Start-up of the library: runtime, context, global object with the
    // standard classes and global functions, then every script class. Always 0.
    int InitializeEngine();
    // Start-up for a host that sizes the engine itself (0 ok, 1 failure).
    int InitializeRuntime_local(long heapLimitBytes, int stackChunkSize);
    int CreateGlobalClass(const JSClass* globalClass, int standardClasses);

    JSContext* GetJsContext() const { return context; }
    JSObject* GetGlobalObject() const;

    // 0 when defined, 1 when the engine refused. A null target is the global object.
    int AddFunction(JSObject* target, const JSFunctionSpec* functions);
    // Registers a class; returns its prototype (null on failure).
    JSObject* AddClass(JSObject* target, JSObject* parentProto, const JSClass* clasp, JSNativeCtor ctor,
                       unsigned nargs, const JSPropertySpec* ps, const JSFunctionSpec* fs, const JSPropertySpec* staticPs,
                       const JSFunctionSpec* staticFs);
    // Makes an object of the class (its registered prototype when proto is
    // null) and binds it under name on parent (the global object when null).
    JSObject* AddObject(JSObject* parent, const char* name, const JSClass* clasp, JSObject* proto, unsigned attrs,
                        const JSFunctionSpec* fs, const JSPropertySpec* ps);
    JSObject* NewObject(JSObject* parent, const JSClass* clasp, JSObject* proto);

    // Private pointer of an object of a registered class. For widget classes
    // pass the widget: the link between the two then stays right across
    // every collection, and the widget's destructor detaches the object.
    bool SetPrivate(JSObject* obj, void* data);
    bool SetPrivate(JSObject* obj, CZyWidget* widget);
    void* GetPrivate(JSObject* obj);
    // The widget behind an object of a widget class, or null.
    CZyWidget* GetWidget(JSObject* obj);
    // Keeps widget->scriptObject right across collections without setting a
    // private pointer (the document root's "Product" object).
    void LinkWidget(CZyWidget* widget, JSObject* obj);
    // A root: the object *slot names stays alive, and *slot right, across
    // every collection until RemoveRoot (or the engine's shut-down). The slot
    // must outlive the root, and only the engine changes it meanwhile.
    // Adding a slot twice adds it once.
    void AddRoot(JSObject** slot);
    void RemoveRoot(JSObject** slot);
    bool HasRoot(JSObject** slot) const;

    // Runs text. Errors show nothing. result may be null.
    bool RunScript(const char* text, JSObject* scope, JS::Value* result);
    bool RunScript(const char* text);
    // Compiles and runs a file on the main context; errors show "Script Error".
    bool LoadFile(const char* path);
    // Calls a function by name on obj (the global object when null) on the
    // main context; errors show "Script Error".
    bool CallFunction(const char* name, JSObject* obj, unsigned argc, JS::Value* argv, JS::Value* result);
    // The event call: the handler gets one array [count, null, values...]
    // built from format ("i" int, "s" const char* UTF-8, "o" JSObject*,
    // "f" double, other letters null and consume nothing), the same call
    // the widgets make through their link. A name holding "(" is run as
    // text. result may be null, and is not set for a worker's call.
    // Callable from any thread: a worker's call is carried to the
    // user-interface thread and awaited.
    bool CallFunction(const char* name, JSObject* obj, JS::Value* result, const char* format, ...);
    bool CallFunctionV(const char* name, JSObject* obj, JS::Value* result, const char* format, va_list args);

    void GCObject();
    bool DestoryEngine();

    static void my_ErrorReporter(JSContext* cx, const char* message, JSErrorReport* report);

    // The names of the classes registered so far (AddClass), in no order.
    std::vector<std::string> ClassNames() const;

    // True while the engine has been started and not yet shut down.
    bool IsRunning() const;
    // True when script code running now was entered through the main
    // context (a file being loaded), whose errors are shown.
    bool ReportsErrors() const;
    // Shows or drops the engine's pending exception after a failed call,
    // according to ReportsErrors(); natives use it so no exception escapes.
    void HandlePendingException(JSContext* cx);
    // True inside a call carried over from a worker thread.
    bool InWorkerCall() const;
    // Deletes script-owned widgets whose objects were finalized, once no
    // script runs (finalizers never delete during a collection).
    void FlushFinalizedWidgets();
    // Finalizer of every widget class: a script-owned widget without parent
    // is deleted (after the collection), any other widget just forgets obj.
    static void FinalizeWidgetObject(JSObject* obj);

    class Impl;

private:
    JSRuntime* runtime = nullptr;
    JSContext* context = nullptr;
    JSObject* global = nullptr;
    std::shared_ptr<Impl> impl;
};

extern CJavaScript* g_JavaScript;
