#pragma once
// The page a web window makes from its template: every line of the template
// with the value map's placeholders replaced, written to the application
// directory's "temp.html", or, where that cannot be written (an installed,
// read-only application) or another web window holds it, to a private file
// (mode 0600) in the user's runtime or temporary directory. The file goes
// with the object.

#include <map>
#include <string>

class ZyWebPage {
public:
    // Placeholder to replacement, in byte-wise key order.
    using ValueMap = std::map<std::string, std::string>;

    ZyWebPage() = default;
    ~ZyWebPage();
    ZyWebPage(const ZyWebPage&) = delete;
    ZyWebPage& operator=(const ZyWebPage&) = delete;

    // Makes the page file and writes templatePath into it through map. False
    // when no page file could be made; a template that cannot be read leaves
    // the page empty (and still made).
    bool Make(const std::string& appDir, const std::string& templatePath, const ValueMap& map);
    // The page file; empty before Make or when it failed.
    const std::string& Path() const { return m_path; }
    // Deletes the page file.
    void Remove();

    // Replaces, for each entry in key order, every occurrence of its key in
    // line; the scan of one entry goes on after its replacement (so a
    // replacement holding its own key ends), later entries see earlier
    // output. Empty keys are skipped.
    static void Replace(std::string& line, const ValueMap& map);
    // The replacement of a "link" value map: an anchor to http://value with
    // value as its text, the value HTML-escaped in both places.
    static std::string LinkReplacement(const std::string& value);

private:
    std::string m_path;
};
