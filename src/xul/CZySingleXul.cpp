/*
 * Turns an XML window description into a tree of widgets. The constructor reads the document and
 * refuses it when its markup nests too deeply or an element has too many attributes. genericXul
 * then collects the instructions, loads stylesheets and libraries, builds each window element and
 * finally loads the included documents. The builders link a new widget to its parent, copy the
 * attributes into it, call preCreateControl and handle child elements, in an order that depends on
 * the kind of element. Widgets with an id are entered in nodes, where GetNode finds them. One load
 * record shared by all documents keeps nested includes finite.
 */
#include "xul/CZySingleXul.h"

#include <malloc.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "controls/CZyButton.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyCombobox.h"
#include "controls/CZyEdit.h"
#include "controls/CZyEditSpin.h"
#include "controls/CZyGif.h"
#include "controls/CZyGroup.h"
#include "controls/CZyHyperLink.h"
#include "controls/CZyListCol.h"
#include "controls/CZyListCtrl.h"
#include "controls/CZyListCtrl_ImageView.h"
#include "controls/CZyMenu.h"
#include "controls/CZyMenuBar.h"
#include "controls/CZyMenuItem.h"
#include "controls/CZyProgress.h"
#include "controls/CZySlideCtrl.h"
#include "controls/CZyStatic.h"
#include "controls/CZyStatusBarCtrl.h"
#include "controls/CZyTabCtrl.h"
#include "controls/CZyTabItem.h"
#include "controls/CZyWebWnd.h"
#include "controls/CZyWebWndItem.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "layout/CZyBox.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"
#include "style/UCss.h"
#include "style/ZyStyleValues.h"
#include "window/CZyPanel.h"
#include "window/CZyTitleBar.h"
#include "window/CZyWindow.h"
#include "xul/CZyLibrary.h"
#include "xul/CZyXul2.h"
#include "xul/ZyScriptLink.h"

// ---------------------------------------------------------------------------
// The element table: which element name makes which class, built how.
// Names are matched after lower-casing, in table order.

struct CZySingleXul::ElementKind {
    // Must be written in lower case, because FindElement compares it exactly with a name that was
    // lower-cased before.
    std::string_view name;
    CZyWidget* (*make)();
    // Called on the document that is being built, after the new widget has been linked to its
    // parent.
    void (CZySingleXul::*build)(TiXmlElement*, CZyWidget*);
};

namespace {
template <class T>
CZyWidget* Make() { return new T; }
CZyWidget* MakeHBox() { return new CZyBox(1); }
CZyWidget* MakeVBox() { return new CZyBox(2); }
}  // namespace

const CZySingleXul::ElementKind* CZySingleXul::Elements(size_t& count)
{
    // The table is static, so pointers into it stay valid after the call. A new element kind needs
    // one row here; its name then takes precedence over the same name in a library, because
    // genericChildren asks this table first.
    static const ElementKind table[] = {
        {"spacer", MakeHBox, &CZySingleXul::genericBox},
        {"box", MakeVBox, &CZySingleXul::genericBox},
        {"hbox", MakeHBox, &CZySingleXul::genericBox},
        {"vbox", MakeVBox, &CZySingleXul::genericBox},
        {"button", Make<CZyButton>, &CZySingleXul::genericButton},
        {"edit", Make<CZyEdit>, &CZySingleXul::genericEdit},
        {"static", Make<CZyStatic>, &CZySingleXul::genericStatic},
        {"listctrl", Make<CZyListCtrl>, &CZySingleXul::genericListCtrl},
        {"imageview", Make<CZyListCtrl_ImageView>, &CZySingleXul::genericListCtrl_ImageView},
        {"tabctrl", Make<CZyTabCtrl>, &CZySingleXul::genericTabCtrl},
        {"combobox", Make<CZyCombobox>, &CZySingleXul::genericCombobox},
        {"checkbox", Make<CZyCheckBox>, &CZySingleXul::genericCheckBox},
        {"group", Make<CZyGroup>, &CZySingleXul::genericGroup},
        {"slider", Make<CZySlideCtrl>, &CZySingleXul::genericSlide},
        {"progress", Make<CZyProgress>, &CZySingleXul::genericProgress},
        {"menu", Make<CZyMenu>, &CZySingleXul::genericMenu},
        {"menubar", Make<CZyMenuBar>, &CZySingleXul::genericMenuBar},
        {"status", Make<CZyStatusBarCtrl>, &CZySingleXul::genericStatus},
        {"panel", Make<CZyPanel>, &CZySingleXul::genericContainer},
        {"editspin", Make<CZyEditSpin>, &CZySingleXul::genericEditSpin},
        {"titlebar", Make<CZyTitleBar>, &CZySingleXul::genericContainer},
        {"webwnd", Make<CZyWebWnd>, &CZySingleXul::genericWebWnd},
        {"link", Make<CZyHyperLink>, &CZySingleXul::genericLink},
        {"gif", Make<CZyGif>, &CZySingleXul::genericgif},
    };
    count = std::size(table);
    return table;
}

const CZySingleXul::ElementKind* CZySingleXul::FindElement(const std::string& lowerName)
{
    size_t count = 0;
    const ElementKind* table = Elements(count);
    for (size_t i = 0; i < count; ++i)
        if (lowerName == table[i].name)
            return &table[i];
    return nullptr;
}

std::vector<std::string> CZySingleXul::ElementNames()
{
    size_t count = 0;
    const ElementKind* table = Elements(count);
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i)
        names.emplace_back(table[i].name);
    return names;
}

// ---------------------------------------------------------------------------

namespace {

std::string SettingsDir(std::string CZySetting::*member)
{
    // The member pointer lets one helper serve both xulPath and scriptPath. Without settings the
    // result is empty, and callers test g_Setting themselves before they use a file.
    return g_Setting ? g_Setting->*member : std::string();
}

std::string LowerName(const char* value)
{
    std::string name = value ? value : "";
    sarvo::LowCase(name);
    return name;
}

// NAME is the text from the second character up to the first space; VALUE
// starts two characters after the first '=' that directly follows "href"
// and ends before the next double quote.
void ParseInstruction(const std::string& text, std::string& name, std::string& value)
{
    name.clear();
    value.clear();
    // The first character is the '?' that TinyXML leaves in the text of an unknown node. For
    // ?include href="a.xml"? the space is at 8, so the name is the 7 characters from 1, "include";
    // the '=' is at 13, so the value starts at 15 and is a.xml.
    if (text.size() < 2)
        return;
    size_t space = text.find(' ', 1);
    name = text.substr(1, space == std::string::npos ? std::string::npos : space - 1);
    if (space == std::string::npos)
        return;
    for (size_t eq = text.find('=', space + 1); eq != std::string::npos; eq = text.find('=', eq + 1)) {
        // The test for eq < 4 keeps eq - 4 from wrapping round to a huge unsigned position. Other
        // attributes before href are passed over by going on to the next '='.
        if (eq < 4 || text.compare(eq - 4, 4, "href") != 0)
            continue;
        size_t start = eq + 2;
        if (start >= text.size())
            return;
        size_t end = text.find('"', start);
        value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        return;
    }
}

// The load under way: the documents whose includes are being loaded,
// outermost first (a document that includes itself, directly or through
// others, would never finish), and how many documents it has brought in.
struct IncludeLoad {
    // Holds comparable paths. An empty chain means that no document is loading its includes, which
    // is how genericXul recognises the outermost one.
    std::vector<std::string> chain;
    size_t documents = 0;
    // Set once the message about too many documents has been shown, so that a load shows it a
    // single time.
    bool reported = false;
};

IncludeLoad& CurrentLoad()
{
    static IncludeLoad load;
    return load;
}

std::string ComparablePath(const std::string& path)
{
    // Canonical form makes different spellings of one file equal, for example a/../b.xml and
    // b.xml, which the search for cycles in the include chain relies on. When the path cannot be
    // resolved, its native spelling is used instead of giving up.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(sarvo::ToNativePath(path), ec);
    return ec ? sarvo::ToNativePath(path) : p.string();
}

// Counts the documents in the chain, the outermost included: the 64th nested document is still
// built, but its own includes are skipped.
constexpr size_t kMaxIncludeDepth = 64;
// Includes branch: ten documents that each include ten others, eight levels
// deep, are 10^8 loads without any cycle.
constexpr size_t kMaxDocumentsPerLoad = 1000;

// TinyXML parses nested elements recursively and runs out of stack some
// 30,000 levels down; no window nests anywhere near this.
constexpr int kMaxNesting = 1000;
constexpr const char* kTooDeep = "Elements nested too deeply.";
// TinyXML compares each attribute's name with every earlier one of its
// element: 100,000 attributes would take minutes.
constexpr int kMaxAttributes = 1000;
constexpr const char* kTooManyAttributes = "Too many attributes on one element.";
constexpr size_t kMaxDocumentBytes = size_t(64) << 20;
// TinyXML steps over a whole UTF-8 sequence at once, also over the end of the
// text when the file ends inside one.
constexpr size_t kPadding = 8;

// The 1-based line and column of the byte at offset.
void LineAndColumn(std::string_view text, size_t offset, int& row, int& column)
{
    // For the text "a", line break, "<b" and offset 2, the last break is at 1, giving row 2 and
    // column 1 + 2 - 1 - 1 = 1. Without an earlier break the column is simply offset + 1.
    const std::string_view before = text.substr(0, offset);
    const size_t lastBreak = before.rfind('\n');
    row = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    column = 1 + static_cast<int>(lastBreak == std::string_view::npos ? offset : offset - lastBreak - 1);
}

// Follows XML markup just far enough to count element nesting and the
// attributes of each start tag as TinyXML would (a stray quote can at worst
// halve the count). Returns the reason to refuse the text, with the 1-based
// line and column of the '<' of the element at fault, or null.
const char* FindRefusedElement(std::string_view text, int& row, int& column)
{
    // Skip passes over declarations and instructions up to '>', and Quoted passes over an
    // attribute value, where '>' and '=' have no meaning. The other states follow the markup they
    // are named after.
    enum State { Text, Open, Bang, BangDash, Comment, CData, Skip, EndTag, StartTag, Quoted };
    static const char kCData[] = "[CDATA[";
    State state = Text;
    int depth = 0, matched = 0, attributes = 0;
    size_t tagOffset = 0;
    char prev = 0, quote = 0;
    const char* refused = nullptr;
    const size_t n = text.size();
    for (size_t i = 0; i < n && !refused; ++i) {
        const char c = text[i];
        switch (state) {
        case Text:
            // Jumps straight to the next '<' and remembers it for the error position. With none
            // left, i becomes n and the loop ends.
            i = std::min(text.find('<', i), n);
            tagOffset = i;
            state = Open;
            break;
        case Open:
            // Like TinyXML, "<?" and "<!" (other than comments and CDATA) end at the first '>'.
            state = c == '/' ? EndTag : c == '?' ? Skip : c == '!' ? Bang : StartTag;
            // Each tag starts with fresh counters, so the attribute limit applies to one element
            // and not to the whole document, whereas depth carries on from tag to tag.
            matched = 0;
            attributes = 0;
            prev = c;
            break;
        case Bang:
            if (matched == 0 && c == '-')
                state = BangDash;
            else if (c == kCData[matched])
                state = ++matched == 7 ? CData : Bang;
            else
                state = c == '>' ? Text : Skip;
            // In Bang, matched counts the characters of "[CDATA[" seen so far; inside the section
            // it counts closing brackets instead, so it has to start again from 0.
            matched = state == CData ? 0 : matched;
            break;
        case BangDash:
            state = c == '-' ? Comment : c == '>' ? Text : Skip;
            break;
        case Comment:
        case CData:
            // matched counts the '-' or ']' just before.
            if (c == (state == Comment ? '-' : ']'))
                ++matched;
            else if (c == '>' && matched >= 2)
                state = Text;
            else
                matched = 0;
            break;
        case Skip:
        case EndTag:
            if (c == '>') {
                // An end tag with no open element leaves depth at 0; a negative depth would let
                // later elements nest beyond the limit.
                if (state == EndTag && depth > 0)
                    --depth;
                state = Text;
            }
            break;
        case StartTag: {
            // Jumps to the next character that matters. In <a b="c"/> it stops at '=' (one
            // attribute), at the opening quote, and after the quoted value at '>' with prev '/',
            // so the element closes itself and depth stays the same. In <a> prev is 'a', so depth
            // grows by one.
            size_t j = std::min(text.find_first_of(">\"'=", i), n);
            if (j > i)
                prev = text[j - 1];
            i = j;
            if (j == n)
                break;
            if (text[j] == '=') {
                // The 1000th '=' outside quotes still passes and the 1001st refuses the document.
                if (++attributes > kMaxAttributes)
                    refused = kTooManyAttributes;
            } else if (text[j] != '>') {
                quote = text[j];
                state = Quoted;
            } else if (prev != '/' && ++depth > kMaxNesting) {
                // The condition above has already counted the element, so this is reached at level
                // 1001; up to level 1000 the branch below returns to plain text.
                refused = kTooDeep;
            } else {
                state = Text;
            }
            prev = text[j];
            break;
        }
        case Quoted:
            // Only the same kind of quote ends the value, so "it's" is one value. Without a
            // closing quote the scan runs to the end of the text.
            i = std::min(text.find(quote, i), n);
            prev = quote;
            state = StartTag;
            break;
        }
    }
    if (refused)
        LineAndColumn(text, tagOffset, row, column);
    return refused;
}

// The file's text as TinyXML's own file reader hands it to its parser: up to
// the first NUL, with CR LF and lone CR read as LF, followed by NULs.
void PrepareText(std::string& text)
{
    // When there is no NUL, find returns npos and the minimum keeps the whole text.
    text.resize(std::min(text.find('\0'), text.size()));
    // Rewrites in place: out never passes in, because each step reads at least as many characters
    // as it writes. "a", CR, LF, "b", CR, "c" becomes "a", LF, "b", LF, "c".
    size_t out = 0;
    for (size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r') {
            text[out++] = '\n';
            if (in + 1 < text.size() && text[in + 1] == '\n')
                ++in;
        } else {
            text[out++] = text[in];
        }
    }
    text.resize(out);
    // Must come last, since the resize before it would cut the padding off again.
    // FindRefusedElement also sees these NULs, but to it they are plain text.
    text.append(kPadding, '\0');
}

}  // namespace

CZySingleXul::CZySingleXul() = default;

// Only reads and parses the file; no widget exists until genericXul runs, which LoadXul calls once
// the object has its parent.
CZySingleXul::CZySingleXul(const char* file) : path(file ? file : "") { load(); }

CZySingleXul::~CZySingleXul()
{
    // Windows go first: their widgets may still look at the stylesheet's hints.
    nodes.clear();
    // The stylesheet is deleted after this, not before, for the reason given above.
    DeleteAllChildren();
    delete doc;
    doc = nullptr;
    delete css;
    css = nullptr;
    includes.clear();
    scripts.clear();
    stylesheets.clear();
    libraries.clear();
}

// Returns null on success, otherwise the reason as text. After a TinyXML error that text belongs
// to doc, so the caller has to use it before deleting doc.
const char* CZySingleXul::Parse(const std::string& file, TiXmlDocument& doc, int& row, int& column)
{
    // Set when the document is refused before TinyXML parses it.
    const char* refused = nullptr;
    row = column = 0;
    try {
        // A directory, a pipe or a device is a file that does not open.
        std::optional<std::string> text = sarvo::ReadRegularFile(file, kMaxDocumentBytes);
        if (!text) {
            doc.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        } else {
            PrepareText(*text);
            // Has to run before doc.Parse, because the limits protect that call's stack and
            // running time; checking the finished tree would be too late.
            refused = FindRefusedElement(*text, row, column);
            if (!refused)
                doc.Parse(text->c_str(), nullptr, TIXML_DEFAULT_ENCODING);
        }
    } catch (const std::exception&) {
        refused = "Out of memory.";
    }
    // A refusal already has its position from the scan, or 0 and 0 when memory ran out. It must
    // not be replaced by the document's own error state.
    if (refused || !doc.Error())
        return refused;
    // TinyXML's rows and columns are already counted from 1.
    row = doc.ErrorRow();
    column = doc.ErrorCol();
    return doc.ErrorDesc();
}

void CZySingleXul::load()
{
    // Allows a repeated load: the earlier tree is freed first, and deleting null does nothing.
    delete doc;
    const std::string file = sarvo::ToNativePath(path);
    doc = new TiXmlDocument(file.c_str());
    int row = 0, column = 0;
    const char* refused = Parse(file, *doc, row, column);
    loadFailed = refused != nullptr;
    if (!loadFailed)
        return;
    char text[1024];
    // Has to be formatted while doc still exists, since refused may point into it. snprintf cuts a
    // long path to fit the buffer.
    std::snprintf(text, sizeof text, "%s: %s \n line %d %d", path.c_str(), refused, row, column);
    MessageBox(nullptr, text, "", MB_OK);
    delete doc;
    // A null doc makes genericXul return at once, so a document that failed to load stays in the
    // tree without windows.
    doc = nullptr;
}

CZySingleXul* CZySingleXul::LoadXul(std::string file, CZyWidget* parent)
{
    auto* xul = new CZySingleXul(file.c_str());
    // The parent has to be set before genericXul, which attaches included documents and libraries
    // to it. The object is returned even when its file failed to load; loadFailed tells the
    // difference.
    Link(xul, parent);
    xul->genericXul();
    return xul;
}

CZyWidget* CZySingleXul::LoadLib(std::string file, CZyWidget* parent)
{
    auto* lib = new CZyLibrary(file.c_str());
    Link(lib, parent);
    // The result is not passed on: a library that failed to load is returned as well and stays
    // linked, and its isLoaded is then false.
    lib->preCreateControl();
    return lib;
}

void CZySingleXul::Link(CZyWidget* widget, CZyWidget* parent)
{
    // A null parent is allowed and leaves the widget as the root of its own tree.
    widget->parent = parent;
    if (parent)
        parent->AddChild(widget);
}

void CZySingleXul::genericXul()
{
    if (!doc)
        return;
    // The first node, normally the XML declaration, is passed over; instructions are read from the
    // second node on.
    TiXmlNode* first = doc->FirstChild();
    for (TiXmlNode* node = first ? first->NextSibling() : nullptr; node; node = node->NextSibling()) {
        if (node->Type() != TiXmlNode::TINYXML_UNKNOWN)
            continue;
        std::string name, value;
        ParseInstruction(node->ValueStr(), name, value);
        if (name == "script")
            scripts.push_back(value);
        else if (name == "stylesheet")
            stylesheets.push_back(value);
        else if (name == "include")
            includes.push_back(value);
        else if (name == "library")
            libraries.push_back(value);
    }

    // Has to run before the windows are built: the libraries register their element names here,
    // and genericChildren skips an element whose name is unknown at that moment.
    preCreateControl();

    // Looks at top-level elements only and compares the name exactly, whereas element names inside
    // a window are lower-cased first.
    for (TiXmlElement* element = doc->FirstChildElement("window"); element;
         element = element->NextSiblingElement("window")) {
        CZyWidget* window = new CZyWindow;
        Link(window, this);
        genericWindow(element, window);
    }
    // The widgets hold everything the XML said; the tree would only double the memory.
    delete doc;
    doc = nullptr;

    IncludeLoad& load = CurrentLoad();
    std::vector<std::string>& chain = load.chain;
    if (!includes.empty()) {
        // The outermost document starts a fresh record and counts itself as the first document.
        // Nested ones find the chain filled and add to the same count.
        if (chain.empty())
            load = IncludeLoad{{}, 1, false};
        chain.push_back(ComparablePath(path));
        for (const std::string& href : includes) {
            std::string file = sarvo::JoinPath(SettingsDir(&CZySetting::xulPath), href);
            if (!g_Setting || !sarvo::FileExist(file))
                continue;
            std::string key = ComparablePath(file);
            // Checks the current chain, not everything loaded so far: a file that includes itself
            // through others is skipped, but two documents side by side may include the same file,
            // and each gets its own copy.
            if (chain.size() >= kMaxIncludeDepth || std::find(chain.begin(), chain.end(), key) != chain.end())
                continue;
            if (load.documents >= kMaxDocumentsPerLoad) {
                if (!load.reported) {
                    load.reported = true;
                    const std::string text = chain.front() + ": More than " + std::to_string(kMaxDocumentsPerLoad) +
                                             " documents included. \n " + file + " and later includes are not loaded.";
                    MessageBox(nullptr, text.c_str(), "", MB_OK);
                }
                continue;
            }
            ++load.documents;
            // With a parent, included documents become siblings of this one, so even deeply nested
            // includes end up in one flat list under the same parent.
            LoadXul(file, parent ? parent : this);
        }
        // Takes this document off again, so that documents loaded after it may include it too, and
        // so that the chain is empty once the outermost one is done.
        chain.pop_back();
    }
    // The parsed trees' pages lie below the widgets' in the heap: hand them
    // back once, when the outermost document is built.
    if (chain.empty())
        malloc_trim(0);
}

int CZySingleXul::preCreateControl()
{
    // Created once and kept if this runs again. It exists even without settings or stylesheets.
    if (!css)
        css = new UCss;
    if (!g_Setting)
        return 0;
    const std::string exeDir = g_Setting->getExePath();
    // Stylesheets and libraries are looked up from the program's directory, while includes use
    // xulPath and scripts use scriptPath. Missing files are skipped without a message.
    for (const std::string& href : stylesheets) {
        std::string file = sarvo::JoinPath(exeDir, href);
        if (sarvo::FileExist(file))
            css->load(sarvo::ToNativePath(file));
    }
    for (const std::string& href : libraries) {
        std::string file = sarvo::JoinPath(exeDir, href);
        if (sarvo::FileExist(file))
            LoadLib(file, parent ? parent : this);
    }
    return 0;
}

int CZySingleXul::CreateControl()
{
    CZyWidget::CreateControl();
    CreateChildControl();
    return 0;
}

int CZySingleXul::LoadScript()
{
    const std::string dir = SettingsDir(&CZySetting::scriptPath);
    // Scripts run in the order in which the document names them, so a later one can use what an
    // earlier one defined. Without a script engine nothing runs.
    for (const std::string& href : scripts) {
        std::string file = sarvo::JoinPath(dir, href);
        if (g_Setting && sarvo::FileExist(file) && g_ScriptLink)
            g_ScriptLink->RunFile(sarvo::ToNativePath(file));
    }
    return 0;
}

int CZySingleXul::CreateScriptObject()
{
    // Counts by index and reads the size anew each time, which stays valid even if a call adds to
    // children; an iterator could be left dangling.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->CreateScriptObject();
    return 0;
}

int CZySingleXul::DoModal()
{
    if (children.empty())
        return 0;
    // Looks at the first child alone; if that is not a window, nothing is shown. The result is 0
    // either way.
    if (auto* window = dynamic_cast<CZyWindow*>(children.front()))
        window->ShowModal(nullptr);
    return 0;
}

CZyWidget* CZySingleXul::GetNode(const std::string& key)
{
    auto it = nodes.find(key);
    return it == nodes.end() ? nullptr : it->second;
}

CZyWidget* CZySingleXul::GetNode(unsigned int n)
{
    // Searches the whole map, so it costs more than a lookup by key, and it finds registered
    // widgets only.
    for (const auto& [key, widget] : nodes)
        if (widget->getID() == n)
            return widget;
    return nullptr;
}

void CZySingleXul::ForgetNode(CZyWidget* widget)
{
    // Goes by the widget and not by its key, so all entries that point to it disappear, whatever
    // names they have.
    std::erase_if(nodes, [widget](const auto& entry) { return entry.second == widget; });
}

// A key used twice keeps the later widget; the earlier one stays in the tree but can no longer be
// found by that key.
void CZySingleXul::RegisterNode(const std::string& key, CZyWidget* widget) { nodes[key] = widget; }

// ---------------------------------------------------------------------------
// Builders

void CZySingleXul::genericWidget(TiXmlElement* element, CZyWidget* widget)
{
    for (TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        widget->Put(a->NameTStr(), a->ValueStr());
    // The number comes from a global counter, so it keeps rising across documents.
    widget->Put("CONTROL_ID", std::to_string(g_NextControlId++));
    // Comes after the attributes have been copied, since id is one of them. A widget without an id
    // gets no entry in nodes.
    if (const std::string* id = widget->FindValue("id", false); id && !id->empty())
        RegisterNode(*id, widget);
}

void CZySingleXul::genericChildren(TiXmlElement* element, CZyWidget* widget)
{
    // Reserves room once for the children there already and one per child element: 2 existing and
    // 3 elements give 5. Elements that are skipped later are counted too, so this is an upper
    // estimate.
    size_t count = widget->children.size();
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        ++count;
    widget->children.reserve(count);
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string name = LowerName(child->Value());
        if (const ElementKind* kind = FindElement(name)) {
            CZyWidget* made = kind->make();
            // Linked before it is built, so the widget can already reach its parent when its
            // attributes arrive and preCreateControl runs.
            Link(made, widget);
            (this->*kind->build)(child, made);
        } else if (CZyWidget* made = MakeLibExtWidget(name)) {
            Link(made, widget);
            // Library widgets are built as containers, so they may hold child elements of any
            // known kind. An element that neither the table nor a library knows is skipped
            // together with everything inside it.
            genericContainer(child, made);
        }
    }
}

void CZySingleXul::genericBox(TiXmlElement* element, CZyWidget* widget)
{
    genericWidget(element, widget);
    // Unlike in genericWindow, the children are built first, so a box already has them when its
    // preCreateControl runs.
    genericChildren(element, widget);
    widget->preCreateControl();
}

void CZySingleXul::genericgif(TiXmlElement* element, CZyWidget* widget)
{
    // For elements without content: child elements are ignored. List columns and the boxes of a
    // group are built this way too.
    genericWidget(element, widget);
    widget->preCreateControl();
}

void CZySingleXul::genericWindow(TiXmlElement* element, CZyWidget* widget)
{
    genericWidget(element, widget);
    // Runs before the children exist, so it cannot count on them; each child in turn finds a
    // parent that has been through this step.
    widget->preCreateControl();
    genericChildren(element, widget);
}

void CZySingleXul::genericContainer(TiXmlElement* element, CZyWidget* widget) { genericWindow(element, widget); }

void CZySingleXul::genericListCtrl(TiXmlElement* element, CZyWidget* widget)
{
    genericWidget(element, widget);
    widget->preCreateControl();
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (LowerName(child->Value()) != "column")
            continue;
        CZyWidget* column = new CZyListCol;
        Link(column, widget);
        genericgif(child, column);
    }
}

void CZySingleXul::genericGroup(TiXmlElement* element, CZyWidget* widget)
{
    genericWidget(element, widget);
    widget->preCreateControl();
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string name = LowerName(child->Value());
        // The name "radio" is known here only; elsewhere it is not in the element table. Both
        // names make the same class and differ in groupMode, which is set before the attributes
        // are read.
        if (name != "checkbox" && name != "radio")
            continue;
        auto* box = new CZyCheckBox;
        box->groupMode = name == "radio";
        Link(box, widget);
        genericgif(child, box);
    }
}

void CZySingleXul::genericTabCtrl(TiXmlElement* element, CZyWidget* widget)
{
    genericWidget(element, widget);
    widget->preCreateControl();
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (LowerName(child->Value()) != "page")
            continue;
        CZyWidget* page = new CZyTabItem;
        Link(page, widget);
        // A page is built like a window, so it can hold elements of any known kind, further tab
        // controls included.
        genericWindow(child, page);
    }
}

void CZySingleXul::genericMenuBar(TiXmlElement* element, CZyWidget* widget)
{
    genericWidget(element, widget);
    widget->preCreateControl();
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (LowerName(child->Value()) != "menu")
            continue;
        CZyWidget* menu = new CZyMenu;
        // Menus get 1 and plain items 0, set before the builder runs so that the value is in place
        // when preCreateControl is called.
        menu->itemKind = 1;
        Link(menu, widget);
        genericMenu(child, menu);
    }
}

void CZySingleXul::genericMenu(TiXmlElement* element, CZyWidget* widget)
{
    genericWidget(element, widget);
    widget->preCreateControl();
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string name = LowerName(child->Value());
        if (name == "item") {
            CZyWidget* item = new CZyMenuItem;
            item->itemKind = 0;
            Link(item, widget);
            genericMenuItem(child, item);
        } else if (name == "menu") {
            CZyWidget* submenu = new CZyMenu;
            submenu->itemKind = 1;
            Link(submenu, widget);
            // Recurses once per submenu level; the nesting limit checked in Parse bounds the
            // depth.
            genericMenu(child, submenu);
        }
    }
}

void CZySingleXul::genericMenuItem(TiXmlElement* element, CZyWidget* widget)
{
    for (TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        widget->Put(a->NameTStr(), a->ValueStr());
    // Menu items draw from a counter of their own, separate from that of the other widgets.
    std::string number = std::to_string(g_NextMenuItemId++);
    widget->Put("CONTROL_ID", number);
    const std::string& id = widget->Get("id", false);
    // Unlike other widgets, an item without an id is registered as well, under its number: item 7
    // gets the key "7".
    RegisterNode(id.empty() ? number : id, widget);
    widget->preCreateControl();
}

void CZySingleXul::genericWebWnd(TiXmlElement* element, CZyWidget* widget)
{
    genericWidget(element, widget);
    widget->preCreateControl();
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (LowerName(child->Value()) != "valuemap")
            continue;
        CZyWidget* item = new CZyWebWndItem;
        item->itemKind = 0;
        Link(item, widget);
        // Copies the attributes and registers the id, but does not call preCreateControl for the
        // entry.
        genericWidget(child, item);
    }
}

CZyWidget* CZySingleXul::MakeLibExtWidget(std::string name)
{
    CZyLibrary* lib = CZyXul2::GetRegisterLib(name.c_str());
    // Null when no library has registered the name or when the library makes no widget for it; the
    // caller then skips the element.
    return lib ? lib->MakeWidget(name.c_str()) : nullptr;
}
