#pragma once
// Base of every element of a loaded document: property bag, style hints, laid-out
// rectangle, owned children and the virtual operations the tree is walked with.
// Works without any native window.

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "style/ZyKeyLess.h"

class CZyWidget;
class CZyWindow;
class CZyLayoutManager;
class UStyleHints;
class CAutoFont;
class ZyFontDescription;
class JSObject;

extern std::string g_LanguagePrefix;
extern unsigned int g_NextControlId;   // starts at 401
extern unsigned int g_NextMenuItemId;  // starts at 8001

class CZyWidget {
public:
    CZyWidget();
    virtual ~CZyWidget();
    CZyWidget(const CZyWidget&) = delete;
    CZyWidget& operator=(const CZyWidget&) = delete;

    // Virtual operations, in slot order.
    virtual void* getwindow();
    virtual CZyWidget* getContainWindow();
    virtual CZyWidget* getRootWindow();
    virtual int preCreateControl();
    virtual int CreateControl();
    virtual int CreateChildControl();
    virtual int DoLayout();
    virtual int CalculateLayout();
    virtual int LoadScript();
    virtual int LoadSkin();
    virtual int LoadSkin(bool reloadSkinImages, bool skinnedDraw);
    virtual int RefreshLanguage();
    virtual int CreateScriptObject();
    virtual void setScriptObject(JSObject* obj);
    virtual JSObject* getScriptObject();
    virtual void* getInvalidateRgn();
    virtual void* getBackDC();

    using PropertyMap = std::map<std::string, std::string, ZyKeyLess>;

    // Property bag. Get returns the stored text itself (or the language table's
    // or stylesheet's), valid until that source changes.
    void Put(const std::string& key, const std::string& value);
    std::string& Get(std::string_view key, bool raw);
    // The character data of the same lookup. Only a char* key selects it, so a
    // string literal key always reaches the string form.
    template <class Key>
        requires std::is_same_v<Key, char*>
    const char* Get(Key key, bool raw)
    {
        return Get(std::string_view(key ? key : ""), raw).c_str();
    }
    bool find_Properties(std::string_view key);
    // Both in one lookup: what Get(key, raw) returns, or null where
    // find_Properties(key) is false.
    const std::string* FindValue(std::string_view key, bool raw);
    const PropertyMap& getProperties() const { return properties; }

    // Children and links. AddChild does not set the child's parent.
    void AddChild(CZyWidget* child);
    void AddChild_first(CZyWidget* child);
    int GetChildCount() const;
    CZyWidget* GetChild(int index);
    CZyWidget* GetChild(const std::string& name);
    int DeleteChild(const std::string& name);
    int DeleteChild(int index);
    int DeleteAllChildren();
    void setLayout(CZyLayoutManager* manager);
    CZyLayoutManager* getLayout() { return layout; }

    std::string getName() const { return name; }
    unsigned int getID() const { return id; }
    int getTop() const { return top; }
    void SetTop(int value) { top = value; }
    int getWidth() const { return width; }
    void SetHeight(int value) { height = value; }

    void InitFontObject(CAutoFont* font);
    // The same properties, in the same order, applied to a description only.
    void InitFontObject(ZyFontDescription& description);

    // Members, in declaration order; public because layout, builders and the
    // script classes work on them directly.
    unsigned int id = 0;
    std::string name;
    std::string languagePrefix;
    std::string align;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int curWidth = 0;
    int curHeight = 0;
    int orient = 2;     // 1 horizontal, 2 vertical
    int alignMode = 0;  // 0 none, 1 start, 2 end, 3 centre, 4 stretch
    CZyWindow* containWindow = nullptr;
    CZyLayoutManager* layout = nullptr;
    std::vector<CZyWidget*> children;
    std::string styleSelector;
    UStyleHints* styleHints = nullptr;
    PropertyMap properties;
    JSObject* scriptObject = nullptr;
    CZyWidget* parent = nullptr;
    bool ownedByScript = false;
    bool visible = true;
    bool enabled = true;
    int itemKind = -1;
    void* invalidateRgn = nullptr;
    void* backDC = nullptr;

private:
    // A stored property value as Get answers with it: translated unless raw
    // when it starts with the language prefix.
    std::string& Stored(std::string& value, bool raw);
};
