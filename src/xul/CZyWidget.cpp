/*
 * Implements the widget tree that documents, windows and controls share. Attributes land in a
 * property map, preCreateControl turns them into fields, and the walk functions carry creation,
 * layout, skin, language and script binding down to the children. A lookup tries the widget's own
 * attributes first, then the style hints of its window's document. A parent must go through
 * preCreateControl before its children, because they take its visibility and enabled state. A
 * widget owns its children and its layout manager, and its destructor unhooks it from the script
 * link and the owning document.
 */
#include "xul/CZyWidget.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <strings.h>

#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "style/CAutoFont.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "style/ZyFontDescription.h"
#include "style/ZyStyleValues.h"
#include "xul/CZyBoxLayout.h"
#include "xul/CZyLayoutManager.h"
#include "xul/CZySingleXul.h"
#include "xul/ZyScriptLink.h"

// Copied into each widget by preCreateControl, so a later change does not reach widgets that were
// prepared before it.
std::string g_LanguagePrefix;
unsigned int g_NextControlId = 401;
unsigned int g_NextMenuItemId = 8001;
ZyScriptLink* g_ScriptLink = nullptr;

namespace {

// atoi without its undefined behaviour on overflow: leading blanks, a sign,
// then decimal digits; 0 when there are none; clamped to the int range.
int ReadInt(const std::string& text)
{
    errno = 0;
    // strtoll saturates on overflow, so the clamp sees a huge value with the right sign, not a
    // wrapped one: "99999999999" gives 2147483647. Trailing text is ignored, so "120px" gives 120.
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

bool EqualsNoCase(const std::string& a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), b.size()) == 0;
}

// The document a widget belongs to: the nearest document among its ancestors.
CZySingleXul* OwningDocument(CZyWidget* w)
{
    // The search starts at the parent, so a document does not count as its own owner.
    for (CZyWidget* p = w->parent; p; p = p->parent)
        if (auto* doc = dynamic_cast<CZySingleXul*>(p))
            return doc;
    return nullptr;
}

void DestroyChild(CZyWidget* child)
{
    // The parent owns it now, whoever made it: the script object must not free it again.
    child->ownedByScript = false;
    delete child;
}

// A CAutoFont re-creates its platform font at each setter; a description
// takes the same calls.
template <class Font>
void ApplyFontProperties(CZyWidget& w, Font& font)
{
    const std::string* value = nullptr;
    if ((value = w.FindValue("font-size", false)))
        font.SetHeight(ReadInt(*value));
    if (w.Get("font-bold", false) == "true")
        font.SetWeight(700);
    if (w.Get("font-italic", false) == "true")
        font.SetItalic(TRUE);
    if ((value = w.FindValue("font-orientation", false))) {
        int angle = ReadInt(*value);
        font.SetEscapement(angle);
        font.SetOrientation(angle);
    }
    if (w.Get("font-underline", false) == "true")
        font.SetUnderline(TRUE);
    if ((value = w.FindValue("font-color", false)))
        font.SetFontColor(sarvo::ColorStrToRGB(*value));
    if ((value = w.FindValue("font-width", false)))
        font.SetWidth(ReadInt(*value));
    // This comes after font-bold on purpose of order: with font-bold="true" and font-weight="300"
    // the weight is first 700 and ends as 300.
    if ((value = w.FindValue("font-weight", false)))
        font.SetWeight(ReadInt(*value));
    if (w.Get("font-strikeout", false) == "true")
        font.SetStrikeOut(TRUE);
}

}  // namespace

CZyWidget::CZyWidget() = default;

CZyWidget::~CZyWidget()
{
    // Take the list first: a child's destructor may look at its parent's children.
    std::vector<CZyWidget*> owned;
    owned.swap(children);
    for (CZyWidget* child : owned)
        DestroyChild(child);
    delete layout;
    layout = nullptr;
    if (scriptObject && g_ScriptLink)
        g_ScriptLink->DetachWidget(scriptObject, this);
    scriptObject = nullptr;
    // Once a document has reached this base destructor, dynamic_cast no longer finds a
    // CZySingleXul in it, so children dying then do not touch its node map, which is already
    // destroyed.
    if (CZySingleXul* doc = OwningDocument(this))
        doc->ForgetNode(this);
}

void* CZyWidget::getwindow() { return nullptr; }

CZyWidget* CZyWidget::getContainWindow() { return parent ? parent->getContainWindow() : nullptr; }

CZyWidget* CZyWidget::getRootWindow() { return parent ? parent->getRootWindow() : nullptr; }

int CZyWidget::preCreateControl()
{
    name = Get("id", false);

    // A window is its own container and names itself from the start; the
    // others take their container's.
    CZyWidget* container = getContainWindow();
    containWindow = container ? container->containWindow : nullptr;

    const std::string& cls = Get("class", false);
    if (!cls.empty())
        styleSelector = "." + cls;
    // Hints need a container whose direct parent is the document; otherwise styleHints becomes
    // null. containWindow is non-null only if container was, so container needs no test of its
    // own.
    if (!styleSelector.empty()) {
        // A widget outside any window (made by a script, say) has no hints;
        // the others take them from their window's document.
        auto* document = containWindow ? dynamic_cast<CZySingleXul*>(container->parent) : nullptr;
        UCss* css = document ? document->GetCss() : nullptr;
        styleHints = css ? css->getStyleHints(styleSelector) : nullptr;
    }

    // Read after styleHints is set, so the stylesheet can supply a size that the element does not
    // give. A missing value becomes 0.
    width = ReadInt(Get("width", false));
    height = ReadInt(Get("height", false));
    left = ReadInt(Get("left", false));
    top = ReadInt(Get("top", false));
    curWidth = width;
    curHeight = height;

    const std::string& orientation = Get("orient", false);
    if (EqualsNoCase(orientation, "vertical"))
        orient = 2;
    else if (EqualsNoCase(orientation, "horizontal"))
        orient = 1;

    align = Get("align", false);
    if (EqualsNoCase(align, "stretch"))
        alignMode = 4;
    else if (EqualsNoCase(align, "top") || EqualsNoCase(align, "left"))
        alignMode = 1;
    else if (EqualsNoCase(align, "bottom") || EqualsNoCase(align, "right"))
        alignMode = 2;
    else if (EqualsNoCase(align, "center"))
        alignMode = 3;
    else
        alignMode = 1;

    // FindValue tells a missing margin from a zero one: no hMargin gives 2, while hMargin="0"
    // gives 0.
    const std::string* value = FindValue("hMargin", false);
    int hMargin = value ? ReadInt(*value) : 2;
    value = FindValue("vMargin", false);
    int vMargin = value ? ReadInt(*value) : 2;
    // A widget that names a layout keeps the manager it has; the others get a box layout. It needs
    // orient and both margins, so it is built after them.
    if (!find_Properties("layout"))
        setLayout(new CZyBoxLayout(orient, hMargin, vMargin));

    // The widget's prefix is empty by default, so on a first run the non-empty attributes read
    // above come back untranslated. Reads from here on can be translated.
    languagePrefix = g_LanguagePrefix;

    // The parent's state is only the starting value. A child with visible="true" under a hidden
    // parent ends with visible set, and any text other than exactly "false", such as "False", also
    // counts as true.
    if (parent)
        visible = parent->visible;
    if ((value = FindValue("visible", false)))
        visible = *value != "false";
    if (parent)
        enabled = parent->enabled;
    if ((value = FindValue("enable", false)))
        enabled = *value != "false";
    return 0;
}

int CZyWidget::CreateControl()
{
    id = static_cast<unsigned int>(ReadInt(Get("CONTROL_ID", true)));
    return 0;
}

int CZyWidget::CreateChildControl()
{
    if (layout)
        layout->Arrange();
    // The size is read again on each turn and no iterator is held, so a child appended during a
    // CreateControl call is created as well. The other walks below work the same way.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->CreateControl();
    return 0;
}

int CZyWidget::DoLayout()
{
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->DoLayout();
    return 0;
}

int CZyWidget::CalculateLayout()
{
    // Parents go first: this widget's Arrange has finished before any child runs its own.
    if (layout)
        layout->Arrange();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->CalculateLayout();
    return 0;
}

int CZyWidget::LoadScript() { return 0; }

int CZyWidget::LoadSkin() { return 0; }

int CZyWidget::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->LoadSkin(reloadSkinImages, skinnedDraw);
    return 0;
}

int CZyWidget::RefreshLanguage()
{
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->RefreshLanguage();
    return 0;
}

int CZyWidget::CreateScriptObject()
{
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->CreateScriptObject();
    return 0;
}

void CZyWidget::setScriptObject(JSObject* obj) { scriptObject = obj; }

// Answers with the nearest object up the tree, so a widget without one shares its ancestor's.
// CZyXul2 overrides this to end the climb with null.
JSObject* CZyWidget::getScriptObject()
{
    if (scriptObject)
        return scriptObject;
    return parent ? parent->getScriptObject() : nullptr;
}

void* CZyWidget::getInvalidateRgn() { return invalidateRgn; }

void* CZyWidget::getBackDC() { return backDC; }

void CZyWidget::Put(const std::string& key, const std::string& value) { properties.insert_or_assign(key, value); }

std::string& CZyWidget::Get(std::string_view key, bool raw)
{
    auto it = properties.find(key);
    // A stored attribute wins even when its text is empty; the stylesheet is not asked then.
    if (it != properties.end())
        return Stored(it->second, raw);
    if (styleHints)
        return styleHints->getStyle(key);
    // All misses share this one string. Callers receive it writable, so it is cleared each time to
    // keep one caller's text from showing up in another's lookup.
    static std::string empty;
    empty.clear();
    return empty;
}

bool CZyWidget::find_Properties(std::string_view key)
{
    if (properties.find(key) != properties.end())
        return true;
    // A stored key counts as found even with an empty value, but a style counts only when its text
    // is not empty.
    return styleHints && !styleHints->getStyle(key).empty();
}

const std::string* CZyWidget::FindValue(std::string_view key, bool raw)
{
    auto it = properties.find(key);
    if (it != properties.end())
        return &Stored(it->second, raw);
    if (!styleHints)
        return nullptr;
    const std::string& style = styleHints->getStyle(key);
    return style.empty() ? nullptr : &style;
}

std::string& CZyWidget::Stored(std::string& value, bool raw)
{
    // Compare with the terminators included: an empty value is a key
    // exactly when the prefix is empty too.
    if (!raw && value.c_str()[0] == languagePrefix.c_str()[0] && g_Language)
        return g_Language->GetString(value);
    return value;
}

// The list takes ownership: the child is later freed with delete, so it must come from new and be
// in one list only.
void CZyWidget::AddChild(CZyWidget* child) { children.push_back(child); }

void CZyWidget::AddChild_first(CZyWidget* child) { children.insert(children.begin(), child); }

int CZyWidget::GetChildCount() const { return static_cast<int>(children.size()); }

CZyWidget* CZyWidget::GetChild(int index)
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return children[index];
}

CZyWidget* CZyWidget::GetChild(const std::string& childName)
{
    // Names are filled in by preCreateControl, so a child cannot be found by its id attribute
    // before that. The first match wins.
    for (CZyWidget* child : children)
        if (child->name == childName)
            return child;
    return nullptr;
}

int CZyWidget::DeleteChild(const std::string& childName)
{
    auto it = std::find_if(children.begin(), children.end(),
                           [&](CZyWidget* child) { return child->name == childName; });
    if (it != children.end()) {
        CZyWidget* child = *it;
        // Erased before it is destroyed, so the child's destructor does not find itself in the
        // parent's list. The result is 0 whether or not a child matched, unlike the index form.
        children.erase(it);
        DestroyChild(child);
    }
    return 0;
}

int CZyWidget::DeleteChild(int index)
{
    if (index < 0 || index >= GetChildCount())
        return 0;
    CZyWidget* child = children[index];
    children.erase(children.begin() + index);
    DestroyChild(child);
    return 1;
}

int CZyWidget::DeleteAllChildren()
{
    std::vector<CZyWidget*> owned;
    owned.swap(children);
    for (CZyWidget* child : owned)
        DestroyChild(child);
    return 1;
}

void CZyWidget::setLayout(CZyLayoutManager* manager)
{
    // Takes ownership of the manager. Without this test, passing the current one again would
    // delete it and then store the dangling pointer.
    if (manager == layout)
        return;
    delete layout;
    layout = manager;
    if (layout)
        layout->owner = this;
}

void CZyWidget::InitFontObject(CAutoFont* font)
{
    if (font)
        ApplyFontProperties(*this, *font);
}

void CZyWidget::InitFontObject(ZyFontDescription& description) { ApplyFontProperties(*this, description); }
