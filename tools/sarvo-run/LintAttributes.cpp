// What each element of the loader reads. The element names are those of the
// loader's element table (a test fails when one has no entry here); the
// attribute lists follow the elements reference (a test fails when it
// documents an attribute missing here).

#include "Lint.h"

#include <algorithm>

namespace sarvo::run {

namespace {

using Names = std::vector<std::string_view>;

// Shared by every element through LintCommonAttributes, so a name added here is accepted on all of
// them. The views point at string literals, which live as long as the program, so copying these
// lists never leaves a view dangling.
const Names kFont = {"font-family", "font-size", "font-bold", "font-italic", "font-underline", "font-strikeout",
                     "font-weight", "font-width", "font-orientation", "font-color"};

// Concatenates the parts in the order given and keeps duplicates. For page, the 17 names of kPanel
// plus "label" give 18 entries with "label" in twice; a membership test is unaffected, but code
// that counts or prints the list would see both.
Names Join(std::initializer_list<Names> parts)
{
    Names all;
    // Elements of an initializer_list are const, so the names have to be copied out; the reference
    // avoids copying each whole vector as well.
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Base list for panel, titlebar, page and group: an attribute added here becomes known for all
// four, so one that belongs to a single element goes into that element's own row through Join.
const Names kPanel = {"background-color", "transparent", "image", "fillmode", "tilex", "tiley", "border",
                      "roundx", "roundy", "style", "label", "title-color", "client-color", "title-align",
                      "title-height", "onrightclick", "onmessage"};
// checkbox and radio use the same list, so a change here reaches both.
const Names kCheck = {"label", "checked", "image", "onclick"};
const Names kMenu = {"label", "bar-text", "background-color", "disabletext-color", "selbar-color", "seltext-color", "sidebar",
                     "text-color"};

// Rows are filled by position: name, attributes, children, then optionally childAttributes, which
// only status sets. An empty children list means any known element may appear inside, not that
// none may; spacer and box are such rows. group, by contrast, admits only checkbox and radio, and
// menu lists itself so that submenus can nest.
const std::vector<LintElement>& Table()
{
    // Built once, on the first call, by copying kPanel, kCheck and kMenu. That call must come
    // after this file's namespace-scope constants are initialised; made from another file's static
    // initialiser, it could copy lists that are still empty and keep them so.
    static const std::vector<LintElement> table = {
        {"spacer", {}, {}},
        {"box", {}, {}},
        {"hbox", {}, {}},
        {"vbox", {}, {}},
        {"window",
         {"center", "title", "language-prefix", "background-color", "background-image", "tilemode", "round",
          "roundx", "roundy", "systitle", "resize", "movewindow", "min-width", "min-height", "max-width",
          "max-height", "IsTop", "alpha", "colorkey", "devonvista", "onrightclick", "onmove", "onkillfocus",
          "ondevchange", "onmessage"},
         {}},
        {"panel", kPanel, {}},
        {"titlebar", kPanel, {}},
        {"page", Join({kPanel, {"label"}}), {}},
        {"button", {"label", "tooltip-text", "image", "sizetoimage", "textposx", "textposy", "onclick"}, {}},
        {"checkbox", kCheck, {}},
        {"radio", kCheck, {}},
        {"group", Join({kPanel, {"onchange"}}), {"checkbox", "radio"}},
        {"static",
         {"image", "background-image", "sizetoimage", "transparent", "background-color", "border", "label",
          "text-align", "multiline", "sizetocontent", "drawmethod", "color1", "color2", "color3", "granularity",
          "coloring"},
         {}},
        {"link",
         {"text", "url", "link-color", "visited-color", "hover-color", "background-color", "transparent",
          "text-align"},
         {}},
        {"gif", {"image"}, {}},
        {"edit",
         {"background-color", "border", "border-color", "image", "readonly", "transparent", "text", "maxchar",
          "leftmargin", "rightmargin", "topmargin", "bottommargin", "onchange"},
         {}},
        {"editspin",
         {"max", "min", "step", "value", "background-color", "border-color", "readonly", "showtip", "tiptext",
          "tiptitle", "scroll-up", "scroll-down", "onchange"},
         {}},
        {"combobox",
         {"background-enabled", "background-selected", "border", "border-color", "border-disabled", "data",
          "downlist", "leftmargin", "list-background", "list-normal", "list-selected",
          "list-selected-disabled", "list-text-disabled", "list-text-enabled", "list-text-hilight",
          "style", "text-disabled", "text-enabled", "topmargin", "index", "image", "background-image", "grip",
          "scroll-up", "scroll-down", "scroll-track", "scroll-background", "onchange"},
         {}},
        {"listctrl",
         {"background-color", "border", "headHeight", "highlight", "highlight-text", "itemHeight", "itemWidth",
          "listctrl-font-color", "drawmethod", "color1", "color2", "color3", "granularity", "coloring", "image",
          "emptyimage", "onitemclick", "oncolumnclick", "onrightclick", "ondropfile"},
         {"column"}},
        {"column",
         {"label", "type", "image", "headimage", "defimage", "nullimage", "defindex", "imagewidth", "imageheight",
          "drawmethod", "color1", "color2", "color3", "granularity", "coloring", "bdrawmethod", "bcolor1", "bcolor2",
          "bcolor3", "bgranularity", "bcoloring", "comboheight", "comment", "list", "check"},
         {}},
        {"imageview",
         {"background-color", "background-image", "border", "dir", "style", "imageHeight", "imageWidth",
          "multilang_comment", "onclick"},
         {}},
        {"tabctrl", {"background-color", "transparent", "image"}, {"page"}},
        {"slider",
         {"arrange", "channel-height", "gone-color", "pos", "selection-color", "thumb-color", "label", "min", "max",
          "selection-min", "selection-max", "ticfreq", "thumb-image", "channel-image", "selection-image",
          "gone-image", "start-image", "end-image", "onchange", "onbegindrag", "onenddrag"},
         {}},
        {"progress",
         {"background-color", "border", "decorate-pos", "foreground-color", "pos", "show-progress", "style",
          "text", "text-align", "transparent", "foreground-image", "background-image", "decorate-image"},
         {}},
        {"menubar", {"background-image", "font-color"}, {"menu"}},
        {"menu", kMenu, {"item", "menu"}},
        {"item", {"label", "checked", "codepage", "type", "unicode", "onclick"}, {}},
        {"status", {"transparent", "background-image"}, {}, {"style"}},
        {"webwnd", {"center", "template", "link"}, {"valuemap"}},
        {"valuemap", {"value", "mapvalue", "type"}, {}},
    };
    return table;
}

}  // namespace

// Names keep their mixed case, as in "hMargin" and "CONTROL_ID", so a caller that ignores case has
// to fold both sides.
const std::vector<std::string_view>& LintCommonAttributes()
{
    // 14 general names followed by the 10 of kFont, 24 in all, joined on the first call and then
    // shared by reference.
    static const Names common = Join({{"id", "class", "width", "height", "left", "top", "orient", "align", "hMargin",
                                       "vMargin", "layout", "visible", "enable", "CONTROL_ID"},
                                      kFont});
    return common;
}

// The comparison is exact and the table's names are all lower case, so the caller must fold the
// name first: "menu" finds its row, "Menu" gives null.
const LintElement* FindLintElement(std::string_view lowerName)
{
    for (const LintElement& element : Table())
        if (element.name == lowerName)
            return &element;
    return nullptr;
}

// Returns a new vector in table order, not alphabetical; the caller may sort or trim it without
// touching the table.
std::vector<std::string_view> LintElementNames()
{
    std::vector<std::string_view> names;
    for (const LintElement& element : Table())
        names.push_back(element.name);
    return names;
}

}  // namespace sarvo::run
