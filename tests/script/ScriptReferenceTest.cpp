// The scripting reference may not drift from the engine: every registered
// class, each method and property on its prototype and every global function
// has a line in docs/scripting.md, and the page names nothing the engine lacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "../support/ReferenceDoc.h"
#include "ScriptTestSupport.h"
#include "script/CJavaScript.h"
#include "script/JSGlobalFunctions.h"
#include "script/ZyJsapi.h"

using namespace scripttest;

namespace {

// The macro must expand to a string literal, because adjacent literals are joined at compile time.
// The path then climbs two folders from the test sources.
const char* const kPage = SARVO_TEST_SOURCE_DIR "/../../docs/scripting.md";

// Both engine and page are reduced to this form so they can be compared. The sets drop duplicates
// and stay sorted, which Missing needs.
struct Members {
    std::set<std::string> methods, properties;
};

// What the page documents: per class its method and property tables, and
// the table of global functions under "Global functions".
struct Documented {
    std::map<std::string, Members> classes;
    std::set<std::string> functions;
};

// Collects the identifiers in the code spans of each table and files them by the table's header. A
// section whose heading names several classes gives its tables to each of them.
Documented ReadPage()
{
    Documented doc;
    for (const reference::Section& section : reference::ReadSections(kPage)) {
        for (const reference::Table& table : section.tables) {
            std::set<std::string> names;
            for (const std::string& cell : table.cells)
                for (const std::string& span : reference::CodeSpans(cell))
                    names.insert(reference::Identifier(span));
            // Both title and header must match, so another table in that section adds no function
            // names.
            if (section.title == "Global functions" && table.header == "Function")
                doc.functions.insert(names.begin(), names.end());
            for (const std::string& cls : section.names) {
                Members& m = doc.classes[cls];
                if (table.header == "Method")
                    m.methods.insert(names.begin(), names.end());
                else if (table.header == "Property")
                    m.properties.insert(names.begin(), names.end());
            }
        }
        // Indexing the map creates an entry when there is none. A class section without tables
        // therefore still counts as documented, with empty member sets.
        for (const std::string& cls : section.names)
            doc.classes[cls];
    }
    return doc;
}

// The prototype's own members (and any function on the constructor itself),
// as the engine holds them. A class without a constructor is its prototype.
Members Actual(const std::string& cls)
{
    // The script returns one member per line, marked "m " for a function and "p " for the rest. It
    // reads the property descriptor instead of the value, so an accessor counts as a property and
    // its getter is not run on the bare prototype.
    const std::string code = "(function (n) {"
                             "  var c = globalThis[n], p = typeof c === 'function' ? c.prototype : c, out = [];"
                             "  Object.getOwnPropertyNames(p).forEach(function (k) {"
                             "    if (k === 'constructor') return;"
                             "    var d = Object.getOwnPropertyDescriptor(p, k);"
                             "    out.push((typeof d.value === 'function' ? 'm ' : 'p ') + k);"
                             "  });"
                             "  if (typeof c === 'function') Object.getOwnPropertyNames(c).forEach(function (k) {"
                             "    if (typeof c[k] === 'function') out.push('m ' + k);"
                             "  });"
                             "  return out.join('\\n');"
                             "})('" + cls + "')";
    Members m;
    std::istringstream lines(Eval(code));
    // A line "m GetValue" goes into methods as "GetValue": the first character picks the set and
    // substr(2) drops the mark and the space. A class without members gives empty text and no
    // lines.
    for (std::string line; std::getline(lines, line);)
        (line[0] == 'm' ? m.methods : m.properties).insert(line.substr(2));
    return m;
}

// Names in a but not in b.
std::vector<std::string> Missing(const std::set<std::string>& a, const std::set<std::string>& b)
{
    std::vector<std::string> out;
    // set_difference needs both inputs in the same sorted order, which std::set provides.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

class ScriptReferenceTest : public ScriptTest {};

TEST_F(ScriptReferenceTest, EveryClassMemberIsDocumentedAndNothingElse)
{
    const Documented doc = ReadPage();
    // If the page yields no classes, the test stops here with one message instead of one failure
    // per class.
    ASSERT_FALSE(doc.classes.empty()) << "no class section in " << kPage;
    const std::vector<std::string> classes = g_JavaScript->ClassNames();
    // An empty or very short class list would let the loop pass with little checked.
    ASSERT_GT(classes.size(), 20u);
    for (const std::string& cls : classes) {
        // The environment registers JSTestWidget before the tests run, so the engine lists it like
        // a library class.
        if (cls == TestWidgetClass()->name)  // this test program's own class
            continue;
        const Members actual = Actual(cls);
        const auto it = doc.classes.find(cls);
        if (it == doc.classes.end()) {
            // ADD_FAILURE does not end the test, so one run reports the gaps of all classes. The
            // continue is needed because the iterator has no entry to read.
            ADD_FAILURE() << "script class " << cls << " has no section \"## `" << cls << "`\" in docs/scripting.md";
            continue;
        }
        EXPECT_NE(Eval("typeof " + cls), "undefined") << cls << " is not on the global object";
        // Each kind is compared in both directions, first for members without a row, then for rows
        // without a member. A property listed in the Method table thus fails twice: as an
        // undocumented property and as a method the class lacks.
        for (const std::string& name : Missing(actual.methods, it->second.methods))
            ADD_FAILURE() << cls << "." << name << "() is not documented: add a row to the Method table of `" << cls
                          << "` in docs/scripting.md";
        for (const std::string& name : Missing(it->second.methods, actual.methods))
            ADD_FAILURE() << "docs/scripting.md documents " << cls << "." << name << "(), which the class lacks";
        for (const std::string& name : Missing(actual.properties, it->second.properties))
            ADD_FAILURE() << cls << "." << name << " is not documented: add a row to the Property table of `" << cls
                          << "` in docs/scripting.md";
        for (const std::string& name : Missing(it->second.properties, actual.properties))
            ADD_FAILURE() << "docs/scripting.md documents the property " << cls << "." << name
                          << ", which the class lacks";
    }
    // The loop above starts from the engine's classes, so a section for an unknown class shows up
    // only in this reverse pass.
    for (const auto& entry : doc.classes) {
        const std::string& cls = entry.first;
        EXPECT_NE(std::find(classes.begin(), classes.end(), cls), classes.end())
            << "docs/scripting.md has a section for " << cls << ", which is no script class";
    }
}

TEST_F(ScriptReferenceTest, EveryGlobalFunctionIsDocumentedAndNothingElse)
{
    const Documented doc = ReadPage();
    std::set<std::string> actual;
    // The function table has no length; an entry with a null name ends it.
    for (const JSFunctionSpec* f = JSGlobalFunctions::Table(); f->name.string(); ++f)
        actual.insert(f->name.string());
    ASSERT_FALSE(actual.empty());
    for (const std::string& name : actual) {
        EXPECT_EQ(Eval("typeof " + name), "function") << name;
        EXPECT_TRUE(doc.functions.count(name))
            << "global function " << name << "() is not documented: add a row to \"## Global functions\" in docs/scripting.md";
    }
    // The reverse pass catches rows left behind when a function is removed or renamed.
    for (const std::string& name : doc.functions)
        EXPECT_TRUE(actual.count(name)) << "docs/scripting.md documents the global function " << name
                                        << "(), which the engine lacks";
}

}  // namespace
