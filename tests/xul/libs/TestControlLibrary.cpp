// A control library for the tests: serves "gauge" (lower case) and
// "BigGauge" (which the builders can never ask for), counts the calls the
// library handle makes, and tags its widgets with LIBRARY_TAG.

#include <cstring>

#include "TestLibraryCalls.h"
#include "xul/CZyLibrary.h"
#include "xul/CZyWidget.h"

namespace {

TestLibraryCalls g_calls;

class TestGauge : public CZyWidget {
public:
    int preCreateControl() override
    {
        CZyWidget::preCreateControl();
        Put("made-by", LIBRARY_TAG);
        return 0;
    }
};

const char* const kNames[] = {"gauge", "BigGauge", ""};

bool InitScript(void*, JSContext*, JSObject*)
{
    ++g_calls.initScript;
    return g_calls.initScriptResult;
}
void ExitScript(void*, JSContext*, JSObject*) { ++g_calls.exitScript; }
void LoadSkin(bool reload, bool skinned)
{
    ++g_calls.loadSkin;
    g_calls.lastSkinFlags[0] = reload;
    g_calls.lastSkinFlags[1] = skinned;
}
void RefreshLanguage() { ++g_calls.refreshLanguage; }
int GetControlCount() { return 3; }
const char* GetControlName(int index) { return index >= 0 && index < 3 ? kNames[index] : nullptr; }
CZyWidget* CreateControl(const char* name)
{
    if (std::strcmp(name, "gauge") == 0 || std::strcmp(name, "biggauge") == 0)
        return new TestGauge;
    return nullptr;
}

DevOps g_ops = {nullptr, nullptr, InitScript, ExitScript, LoadSkin, RefreshLanguage,
                GetControlCount, GetControlName, CreateControl};

}  // namespace

extern "C" __attribute__((visibility("default"))) DevOps* getdevops()
{
    ++g_calls.getdevops;
    return &g_ops;
}

// For the tests to read the counters and steer InitScript.
extern "C" __attribute__((visibility("default"))) void* testlib_calls() { return &g_calls; }
