#include "xul/ZyScriptBinding.h"

#include "xul/CZyWidget.h"

int ZyScriptBinding::Bind(CZyWidget* widget, ZyScriptClass cls, Rule rule)
{
    if (!widget || (widget->name.empty() && !rule.unnamed))
        return 0;
    JSObject* obj = nullptr;
    if (g_ScriptLink) {
        // Under the nearest ancestor that has an object: a nameless container may have none.
        JSObject* parentObject = nullptr;
        for (CZyWidget* up = rule.onGlobal ? nullptr : widget->parent; up && !parentObject; up = up->parent)
            parentObject = up->getScriptObject();
        obj = g_ScriptLink->NewWidgetObject(widget, cls, parentObject);
    }
    widget->setScriptObject(obj);
    if (rule.children)
        widget->CZyWidget::CreateScriptObject();
    return 0;
}
