// A control library whose widgets have a script class of their own, derived
// from widget_class the way a third-party library does it: it serves the
// element "gauge", registers "JSGauge" (with a method "Level") only when the
// library handle calls InitScript, binds its widgets under their ids, and
// counts the skin and language calls it gets (gauge_calls()).

#include <cstring>

#include "script/CJavaScript.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "xul/CZyLibrary.h"
#include "xul/CZyWidget.h"

namespace {

JSClass g_gaugeClass;
bool g_registered = false;
// Skin calls, then language calls.
int g_calls[2] = {0, 0};

class Gauge : public CZyWidget {
public:
    int CreateScriptObject() override;
};

bool Level(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyWidget* w = ZyScriptArgs::ThisWidget(cx, args)) ZyScriptArgs::SetString(cx, args.rval(), w->Get("level", true));
    return true;
}

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &g_gaugeClass, [] { return static_cast<CZyWidget*>(new Gauge); });
}

bool RegisterClass() {
    if (g_registered) return true;
    if (!g_JavaScript || !g_JavaScript->IsRunning()) return false;
    g_gaugeClass = widget_class;
    g_gaugeClass.name = "JSGauge";
    static const JSFunctionSpec methods[] = {JS_FN("Level", Level, 0, 0), JS_FS_END};
    JS::RootedObject parent(g_JavaScript->GetJsContext(), g_JavaScript->NewObject(nullptr, &widget_class, nullptr));
    g_registered = parent && g_JavaScript->AddClass(nullptr, parent, &g_gaugeClass, Construct, 0, nullptr, methods,
                                                     nullptr, nullptr) != nullptr;
    return g_registered;
}

int Gauge::CreateScriptObject() {
    JSObject* obj = nullptr;
    // Without InitScript there is no class to bind with.
    if (!name.empty() && g_registered) {
        obj = g_JavaScript->AddObject(parent ? parent->getScriptObject() : nullptr, name.c_str(), &g_gaugeClass,
                                      nullptr, 0, nullptr, nullptr);
        if (obj) g_JavaScript->SetPrivate(obj, this);
    }
    setScriptObject(obj);
    return 0;
}

bool InitScript(void*, JSContext*, JSObject*) { return RegisterClass(); }
void LoadSkin(bool, bool) { ++g_calls[0]; }
void RefreshLanguage() { ++g_calls[1]; }
int GetControlCount() { return 1; }
const char* GetControlName(int index) { return index == 0 ? "gauge" : nullptr; }
CZyWidget* CreateControl(const char* name) { return std::strcmp(name, "gauge") == 0 ? new Gauge : nullptr; }

DevOps g_ops = {nullptr, nullptr, InitScript, nullptr, LoadSkin, RefreshLanguage, GetControlCount, GetControlName, CreateControl};

}  // namespace

extern "C" __attribute__((visibility("default"))) DevOps* getdevops() { return &g_ops; }
// Skin and language calls so far, for the tests: {loadSkin, refreshLanguage}.
extern "C" __attribute__((visibility("default"))) const int* gauge_calls() { return g_calls; }
