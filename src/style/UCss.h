#pragma once
// A stylesheet: lower-cased selectors mapped to the hints it owns. The format is
// line- and word-oriented: a selector is one word followed by '{', each
// declaration is "name:" and the rest of its line (at most 63 characters), and a
// lone "}" closes the block. Malformed text is skipped, never reported.

#include <iosfwd>
#include <map>
#include <string>

class UStyleHints;

class UCss {
public:
    UCss();
    explicit UCss(const std::string& path);
    virtual ~UCss();
    // The stylesheet owns its hints; a copy would free them twice.
    UCss(const UCss&) = delete;
    UCss& operator=(const UCss&) = delete;

    // Reads a file (CR LF read as LF); a file that cannot be opened changes nothing.
    void load(const std::string& path);
    // Parses the whole stream; a selector read again replaces its earlier block.
    void load(std::istream& in);
    // Parses one block body up to and including its closing "}". With a null
    // target a new UStyleHints is allocated and owned by the caller.
    static UStyleHints* parseBlock(std::istream& in, UStyleHints* into);

    bool find_Properties(const std::string& selector) const;
    // The selector's hints, or null; valid until the selector is replaced or
    // the stylesheet destroyed.
    UStyleHints* getStyleHints(const std::string& selector) const;
    // A copy of the selector map; the hints stay owned by this stylesheet.
    std::map<std::string, UStyleHints*> getStyleHints() const;

    void OUTPUT();

private:
    std::map<std::string, UStyleHints*> styles;
};

// The current skin's gui.css; null until the first skin load.
extern UCss* g_SkinCss;
