#pragma once
// The document root an application opens: loads the main xul file with
// everything it includes, creates the windows, binds the script objects, runs
// the document scripts, shows the main window; switches skin and language for
// everything below it. Also holds the process-wide control registry.

#include <map>
#include <string>

#include "xul/CZyWidget.h"

class CZySingleXul;
class CZyLibrary;

class CZyXul2 : public CZyWidget {
public:
    explicit CZyXul2(const char* path);
    ~CZyXul2() override;

    // Load, build, create, then bind scripts; makes this the current root.
    int CreateMe();
    int preCreateControl() override;
    int CreateControl() override;
    int SetRoot(std::string ignored);
    int CreateScriptObject() override;
    JSObject* getScriptObject() override;
    CZyWidget* getRootWindow() override;
    int DoModal();

    // Brings up children[first...], which a run-time load just added: creates
    // them, binds their objects (libraries first, so their classes exist when
    // the documents bind), skins them and gives them their texts.
    void BringUp(int first);
    // Removes the loaded document that holds widget; false (nothing removed)
    // for the main document's widgets and for widgets of no document.
    bool UnloadDocumentOf(CZyWidget* widget);

    // Switches the skin: its name, g_SkinCss from skin/<name>/gui.css, then the tree.
    int LoadSkin(std::string name, bool reloadSkinImages, bool skinnedDraw);
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    using CZyWidget::LoadSkin;
    int RefreshLanguage(std::string name);
    int RefreshLanguage() override;

    CZySingleXul* getRoot() { return root; }
    const std::string& getPath() const { return path; }

    // Control registry: element name (exact) to the library that serves it.
    // An empty name is never registered and never found.
    static void RegisterControl(const char* name, CZyLibrary* lib);
    static CZyLibrary* GetRegisterLib(const char* name);
    // Removes the names that still resolve to lib (it is being destroyed).
    static void UnregisterLibrary(CZyLibrary* lib);

private:
    void BindChildren(int first);

    CZySingleXul* root = nullptr;
    std::string path;
};

// The root most recently started with CreateMe; null again once it is destroyed.
extern CZyXul2* g_RootXul;
// The control registry itself.
extern std::map<std::string, CZyLibrary*> g_ControlRegistry;
