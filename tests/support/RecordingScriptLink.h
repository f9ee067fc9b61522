#pragma once
// A script link in place of the engine for as long as it lives: it records
// the events and detached objects the widgets hand it and makes no objects.

#include <string>
#include <utility>
#include <vector>

#include "xul/ZyScriptLink.h"

namespace sarvo::test {

struct RecordingScriptLink : ZyScriptLink {
    RecordingScriptLink() : saved(g_ScriptLink) { g_ScriptLink = this; }
    ~RecordingScriptLink() override { g_ScriptLink = saved; }
    RecordingScriptLink(const RecordingScriptLink&) = delete;
    RecordingScriptLink& operator=(const RecordingScriptLink&) = delete;

    bool CallEvent(const std::string& handler, std::vector<ZyScriptValue> values) override
    {
        events.emplace_back(handler, std::move(values));
        return true;
    }
    JSObject* NewWidgetObject(CZyWidget*, ZyScriptClass, JSObject*) override { return nullptr; }
    void BindProduct(CZyWidget*) override {}
    void DetachWidget(JSObject* obj, CZyWidget* widget) override { detached.emplace_back(obj, widget); }
    void AddRoot(JSObject**) override {}
    void RemoveRoot(JSObject**) override {}
    void RunFile(const std::string&) override {}
    JSContext* Context() override { return nullptr; }
    JSObject* Global() override { return nullptr; }

    std::vector<std::pair<std::string, std::vector<ZyScriptValue>>> events;
    std::vector<std::pair<JSObject*, CZyWidget*>> detached;

private:
    ZyScriptLink* saved;
};

}  // namespace sarvo::test
