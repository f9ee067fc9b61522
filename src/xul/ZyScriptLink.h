#pragma once
// The one way from the widget tree to the script engine, which lives above
// every widget. The engine installs its link when it starts (InitSarvo starts
// it) and removes it when it shuts down: a null g_ScriptLink means no engine
// runs, and every caller then does nothing.

#include <string>
#include <variant>
#include <vector>

struct JSContext;
class JSObject;
class CZyWidget;

// One value of an event's array after its count and null: null, an integer,
// a number, UTF-8 text, a widget (its script object, null when it has none
// by the time the call runs) or an engine object (null when carried over
// from a worker thread, whose object pointers may be stale by then).
using ZyScriptValue = std::variant<std::monostate, int, double, std::string, CZyWidget*, JSObject*>;

// The script class of a widget's object; each widget class names its own.
enum class ZyScriptClass {
    Window,
    Button,
    CheckBox,
    Combobox,
    Edit,
    EditSpin,
    Gif,
    HyperLink,
    Static,
    Progress,
    SlideCtrl,
    ListCtrlImageView,
    Panel,  // also the title bar's
    Group,
    StatusBarCtrl,
    TabCtrl,
    TabItem,
    Menu,
    MenuBar,
    ListCtrl,
    WebWnd,
    ListColumn,
    MenuItem,
};

class ZyScriptLink {
public:
    virtual ~ZyScriptLink() = default;

    // The event call: handler (a global function's name, or script text
    // holding "(", which is run instead and gets no values) receives one
    // array [count, null, values...]; a failed call shows "Call Function
    // Error" with the handler's name. From a worker thread the call is
    // carried to the user-interface thread and awaited. False when nothing
    // was called.
    virtual bool CallEvent(const std::string& handler, std::vector<ZyScriptValue> values) = 0;

    // A new object of the class bound under the widget's name on parent (the
    // global object when null) and linked to the widget; null on failure.
    virtual JSObject* NewWidgetObject(CZyWidget* widget, ZyScriptClass cls, JSObject* parent) = 0;
    // The document root's "Product" object, made its script object.
    virtual void BindProduct(CZyWidget* root) = 0;
    // The widget bound to obj is being destroyed: later calls on obj must do nothing.
    virtual void DetachWidget(JSObject* obj, CZyWidget* widget) = 0;
    // *slot stays alive, and right, across collections until RemoveRoot.
    virtual void AddRoot(JSObject** slot) = 0;
    virtual void RemoveRoot(JSObject** slot) = 0;

    // Compiles and runs a script file in the global scope.
    virtual void RunFile(const std::string& path) = 0;
    // What control libraries get for their own script classes.
    virtual JSContext* Context() = 0;
    virtual JSObject* Global() = 0;
};

extern ZyScriptLink* g_ScriptLink;
