#pragma once
// What the widget tree needs from the script engine, without including it.
// The engine host installs itself here when it starts and removes itself when
// it shuts down; a null link means no engine is running.

class JSObject;
class CZyWidget;

class ZyScriptLink {
public:
    virtual ~ZyScriptLink() = default;
    // The widget bound to obj is being destroyed: later calls on obj must do nothing.
    virtual void DetachWidget(JSObject* obj, CZyWidget* widget) = 0;
};

extern ZyScriptLink* g_ScriptLink;
