#include "xul/ZyScriptBinding.h"

#include "xul/CZyWidget.h"

int ZyScriptBinding::Bind(CZyWidget* widget, ZyScriptClass cls, Rule rule)
{
    if (!widget || (widget->name.empty() && !rule.unnamed))
        return 0;
    JSObject* obj = nullptr;
    if (g_ScriptLink) {
        JSObject* parentObject = rule.onGlobal || !widget->parent ? nullptr : widget->parent->getScriptObject();
        obj = g_ScriptLink->NewWidgetObject(widget, cls, parentObject);
    }
    widget->setScriptObject(obj);
    if (rule.children)
        widget->CZyWidget::CreateScriptObject();
    return 0;
}
