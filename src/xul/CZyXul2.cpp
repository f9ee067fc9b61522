/*
 * Drives a whole application document from loading to scripts. CreateMe loads the main file as a
 * child, creates the controls, binds script objects and finally runs the document scripts; BringUp
 * does the creating and binding for children added later, then skins them and refreshes their
 * texts. Skin and language switches change the shared state first and then walk the children,
 * which read from it. The control registry maps names to libraries without owning them.
 */
#include "xul/CZyXul2.h"

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/sys/Path.h"
#include "style/UCss.h"
#include "xul/CZyLibrary.h"
#include "xul/CZySingleXul.h"
#include "xul/ZyScriptLink.h"

CZyXul2* g_RootXul = nullptr;
std::map<std::string, CZyLibrary*> g_ControlRegistry;

CZyXul2::CZyXul2(const char* file) : path(file ? file : "") {}

CZyXul2::~CZyXul2()
{
    // Scripts reach the current root through g_RootXul; it must not outlive us.
    if (g_RootXul == this)
        g_RootXul = nullptr;
    // Done here and not left to the base destructor, so that virtual calls children make through
    // their parent links still reach this class.
    DeleteAllChildren();
    root = nullptr;
}

int CZyXul2::CreateMe()
{
    // Set before loading, so code that runs during the load or the creation already finds this
    // root.
    g_RootXul = this;
    preCreateControl();
    CreateControl();
    CreateScriptObject();
    return 0;
}

int CZyXul2::preCreateControl()
{
    CZySingleXul::LoadXul(path, this);
    return 0;
}

int CZyXul2::CreateControl()
{
    // The root must be known before the windows are created, because getRootWindow answers through
    // it.
    SetRoot("");
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->CreateControl();
    return 0;
}

int CZyXul2::SetRoot(std::string)
{
    // The root's first window is the main window (it finds out itself when it is created).
    root = children.empty() ? nullptr : dynamic_cast<CZySingleXul*>(children.front());
    return 0;
}

int CZyXul2::CreateScriptObject()
{
    if (g_ScriptLink)
        g_ScriptLink->BindProduct(this);
    BindChildren(0);
    // Scripts start after every child has been bound, so a script in the first document can use
    // objects of a later one.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->LoadScript();
    return 0;
}

void CZyXul2::BindChildren(int first)
{
    // A library's InitScript registers the classes its widgets bind with.
    const std::vector<CZyWidget*> added(children.begin() + first, children.end());
    for (CZyWidget* child : added)
        if (dynamic_cast<CZyLibrary*>(child))
            child->CreateScriptObject();
    for (CZyWidget* child : added)
        if (!dynamic_cast<CZyLibrary*>(child))
            child->CreateScriptObject();
}

void CZyXul2::BringUp(int first)
{
    if (first < 0 || first >= GetChildCount())
        return;
    const std::vector<CZyWidget*> added(children.begin() + first, children.end());
    for (CZyWidget* child : added)
        child->CreateControl();
    BindChildren(first);
    const bool reload = g_Setting ? g_Setting->reloadSkinImages : true;
    const bool skinned = g_Setting ? g_Setting->skinnedDraw : true;
    for (CZyWidget* child : added) {
        child->LoadSkin(reload, skinned);
        child->RefreshLanguage();
    }
}

bool CZyXul2::UnloadDocumentOf(CZyWidget* widget)
{
    // Climbs to the ancestor directly below this root, or to null if the widget is not in this
    // tree. On success the widget itself is destroyed with its document.
    CZyWidget* doc = widget;
    while (doc && doc->parent != this)
        doc = doc->parent;
    if (!doc || doc == root || !dynamic_cast<CZySingleXul*>(doc))
        return false;
    for (int i = 0; i < GetChildCount(); ++i)
        if (children[i] == doc)
            return DeleteChild(i) == 1;
    return false;
}

JSObject* CZyXul2::getScriptObject() { return nullptr; }

CZyWidget* CZyXul2::getRootWindow() { return root ? root->GetChild(0) : nullptr; }

int CZyXul2::DoModal() { return root ? root->DoModal() : 0; }

int CZyXul2::LoadSkin(std::string name, bool reloadSkinImages, bool skinnedDraw)
{
    if (g_Setting)
        g_Setting->setSkinName(name);
    delete g_SkinCss;
    // The sheet is replaced even if the new skin has no gui.css, so colours of the previous skin
    // do not linger.
    g_SkinCss = new UCss;
    if (g_Setting) {
        std::string file = sarvo::JoinPath(sarvo::JoinPath(g_Setting->getSkinPath(), name), "gui.css");
        if (sarvo::FileExist(file))
            g_SkinCss->load(sarvo::ToNativePath(file));
    }
    LoadSkin(reloadSkinImages, skinnedDraw);
    return 0;
}

int CZyXul2::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->LoadSkin(reloadSkinImages, skinnedDraw);
    return 0;
}

int CZyXul2::RefreshLanguage(std::string name)
{
    if (g_Setting)
        g_Setting->setLanguageName(name);
    // The table must switch before the walk, or the widgets would fetch the old texts again.
    if (g_Language)
        g_Language->SetLanguage(name);
    RefreshLanguage();
    return 0;
}

int CZyXul2::RefreshLanguage()
{
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->RefreshLanguage();
    return 0;
}

void CZyXul2::RegisterControl(const char* name, CZyLibrary* lib)
{
    if (!name || !*name)
        return;
    // A later registration of the same name replaces the earlier one.
    g_ControlRegistry[name] = lib;
}

CZyLibrary* CZyXul2::GetRegisterLib(const char* name)
{
    if (!name || !*name)
        return nullptr;
    auto it = g_ControlRegistry.find(name);
    return it == g_ControlRegistry.end() ? nullptr : it->second;
}

void CZyXul2::UnregisterLibrary(CZyLibrary* lib)
{
    // Matches by library, not by name, so a name that another library has since taken over stays
    // registered.
    std::erase_if(g_ControlRegistry, [lib](const auto& entry) { return entry.second == lib; });
}
