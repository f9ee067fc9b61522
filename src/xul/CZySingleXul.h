#pragma once
// One loaded xul file: its parsed XML, its document-level instructions
// (stylesheets, scripts, includes, control libraries), its stylesheet and the
// windows built from its top-level window elements. Building needs no native
// window; CreateControl makes them.

#include <map>
#include <string>
#include <vector>

#include "style/ZyKeyLess.h"
#include "xul/CZyWidget.h"

class TiXmlDocument;
class TiXmlElement;
class UCss;

class CZySingleXul : public CZyWidget {
public:
    CZySingleXul();
    // Stores the path and parses the file.
    explicit CZySingleXul(const char* path);
    ~CZySingleXul() override;

    // Parses path into doc; a parse error is shown in a message box and leaves doc null.
    void load();
    // Reads and parses a document file as load does, with the same limits.
    // Null when it parsed, else the reason with its 1-based line and column.
    static const char* Parse(const std::string& nativePath, TiXmlDocument& doc, int& row, int& column);

    // Parses path, appends the document to parent (which must not be null)
    // and builds it. Returns the document, which parent owns.
    static CZySingleXul* LoadXul(std::string path, CZyWidget* parent);
    // Loads a control library into parent (which must not be null); returns
    // the handle, which parent owns, also when loading failed.
    static CZyWidget* LoadLib(std::string path, CZyWidget* parent);

    int preCreateControl() override;
    int CreateControl() override;
    int LoadScript() override;
    int CreateScriptObject() override;
    // Runs the first window modally; 0 at once without windows.
    int DoModal();

    // The widget with that element id, or null.
    CZyWidget* GetNode(const std::string& id);
    // The first widget, in id order, whose numeric id is n; or null.
    CZyWidget* GetNode(unsigned int n);
    // The parsed XML while the document is being built; it is released once
    // the windows are built (nothing reads it later), and null after an error.
    TiXmlDocument* GetDoc() { return doc; }
    // True when the file could not be read or parsed.
    bool LoadFailed() const { return loadFailed; }
    UCss* GetCss() { return css; }

    // Drops every entry that names the widget (it is being destroyed).
    void ForgetNode(CZyWidget* widget);

    // The element names of the element table, in table order.
    static std::vector<std::string> ElementNames();

    const std::string& getPath() const { return path; }
    const std::vector<std::string>& getIncludes() const { return includes; }
    const std::vector<std::string>& getScripts() const { return scripts; }
    const std::vector<std::string>& getStylesheets() const { return stylesheets; }
    const std::vector<std::string>& getLibraries() const { return libraries; }
    const std::map<std::string, CZyWidget*, ZyKeyLess>& getNodes() const { return nodes; }

protected:
    void genericXul();

    // Element builders: the element and the widget already made and linked for it.
    void genericWidget(TiXmlElement* element, CZyWidget* widget);
    void genericChildren(TiXmlElement* element, CZyWidget* widget);
    void genericBox(TiXmlElement* element, CZyWidget* widget);
    void genericgif(TiXmlElement* element, CZyWidget* widget);
    void genericWindow(TiXmlElement* element, CZyWidget* widget);
    void genericListCtrl(TiXmlElement* element, CZyWidget* widget);
    void genericGroup(TiXmlElement* element, CZyWidget* widget);
    void genericTabCtrl(TiXmlElement* element, CZyWidget* widget);
    void genericMenuBar(TiXmlElement* element, CZyWidget* widget);
    void genericMenu(TiXmlElement* element, CZyWidget* widget);
    void genericMenuItem(TiXmlElement* element, CZyWidget* widget);
    void genericWebWnd(TiXmlElement* element, CZyWidget* widget);
    // Panels, title bars and library elements: copy, prepare, then children.
    void genericContainer(TiXmlElement* element, CZyWidget* widget);
    CZyWidget* MakeLibExtWidget(std::string name);

    // Other names of the plain and box builders.
    void genericButton(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericCheckBox(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericCombobox(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericEdit(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericEditSpin(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericHtml(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericLink(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericListCtrl_ImageView(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericProgress(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericSlide(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericStatic(TiXmlElement* e, CZyWidget* w) { genericgif(e, w); }
    void genericStatus(TiXmlElement* e, CZyWidget* w) { genericBox(e, w); }
    void genericTitleBar(TiXmlElement* e, CZyWidget* w) { genericWindow(e, w); }

private:
    // One row of the element table: the class an element name makes and its builder.
    struct ElementKind;
    static const ElementKind* Elements(size_t& count);
    static const ElementKind* FindElement(const std::string& lowerName);
    // Links a new widget under parent: parent first, then the child list.
    static void Link(CZyWidget* widget, CZyWidget* parent);
    void RegisterNode(const std::string& key, CZyWidget* widget);

    std::string path;
    TiXmlDocument* doc = nullptr;
    std::vector<std::string> includes;
    std::vector<std::string> scripts;
    std::vector<std::string> stylesheets;
    std::vector<std::string> libraries;
    std::map<std::string, CZyWidget*, ZyKeyLess> nodes;
    UCss* css = nullptr;
    bool loadFailed = false;
};
