#pragma once
// A loaded control library: a shared library exporting "getdevops", which
// returns its operation table. Loading registers every element name the
// library serves; the builders then ask it for widgets by name.

#include <string>

#include "platform/core/WinTypes.h"
#include "xul/CZyWidget.h"

struct JSContext;
class JSObject;

// The operation table of a control library. Any pointer may be null.
struct DevOps {
    void (*reserved0)();
    void (*reserved1)();
    bool (*InitScript)(void* reserved, JSContext* cx, JSObject* global);
    void (*ExitScript)(void* reserved, JSContext* cx, JSObject* global);
    void (*LoadSkin)(bool reloadSkinImages, bool skinnedDraw);
    void (*RefreshLanguage)();
    int (*GetControlCount)();
    const char* (*GetControlName)(int index);
    CZyWidget* (*CreateControl)(const char* name);
};

using GetDevOpsFunc = DevOps* (*)();

class CZyLibrary : public CZyWidget {
public:
    explicit CZyLibrary(const char* path);
    // Calls the library's ExitScript; the file itself stays loaded.
    ~CZyLibrary() override;

    // Loads the file and registers its names: 1 on success, 0 after a failure
    // (which has been shown in a message box).
    int preCreateControl() override;
    int CreateScriptObject() override;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    using CZyWidget::LoadSkin;
    using CZyWidget::RefreshLanguage;

    // A new widget for a lower-cased element name, or null.
    CZyWidget* MakeWidget(const char* name);

    const std::string& getPath() const { return path; }
    bool isLoaded() const { return getdevops != nullptr; }

private:
    // The table as the library returns it now (asked before every use).
    DevOps* Ops();

    std::string path;
    GetDevOpsFunc getdevops = nullptr;
    HMODULE module = nullptr;
};
