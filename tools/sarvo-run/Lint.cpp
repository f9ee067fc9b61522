/*
 * Checks an application directory and reports findings without opening any of its windows. Lint
 * prints what LintDirectory collects; LintDirectory runs one Linter over the directory and sorts
 * its findings. The Linter starts at main.xul and follows its includes, gathering pictures,
 * language keys, classes and stylesheets into its members. Stylesheets, scripts, skins and
 * language files come after that, in this order, because each pass uses what the earlier ones
 * gathered. A problem in the application's files becomes an entry in the shared findings list and
 * the run goes on.
 */
#include "Lint.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "controls/CZyListCtrl_ImageView.h"
#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "window/CxImage.h"
#include "window/CZyTools.h"
#include "xul/CZySingleXul.h"

namespace fs = std::filesystem;

namespace sarvo::run {

namespace {

// What the readers keep: longer stylesheet values end the sheet, longer
// language texts are cut.
constexpr size_t kMaxCssValue = 63;
// Counted in bytes after the blanks around the text are trimmed; a longer text gives a warning and
// is still accepted as holding its key.
constexpr size_t kMaxLanguageText = 1023;
// 64 * 2^20 = 67108864 bytes, the limit ReadText hands to the file reader for stylesheets, scripts
// and language files.
constexpr size_t kMaxFileBytes = size_t(64) << 20;
// The loader numbers elements from the first and menu items from the second:
// that many elements make the two ranges meet.
constexpr long kFirstControlId = 401;
// With 401 for the first element, the element counted as number 7601 gets 401 + 7600 = 8001, which
// is this number.
constexpr long kFirstMenuItemId = 8001;

// Folds only A to Z, whatever the locale, and leaves other bytes alone, so UTF-8 text stays intact
// but accented letters that differ in case stay different.
std::string Lower(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Narrows the view from both ends and copies once at the end, so the result does not depend on the
// argument's lifetime. Text made of blanks alone gives "".
std::string Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Edit distance between two names: the fewest single-character insertions, deletions and
// replacements that turn one into the other. One row of the usual table is enough: after round i,
// row[j] is the distance from the first i characters of a to the first j of b. "tilx" and "tilex"
// are 1 apart; an empty a gives b's length.
size_t Distance(std::string_view a, std::string_view b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous round's value at j - 1, which the writes to row would otherwise
        // destroy before the replacement case needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            // row[j] still belongs to the previous round and row[j - 1] already to this one, so
            // the three choices are dropping a[i - 1], inserting b[j - 1], and replacing or
            // matching. The order of the loop matters for this.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// ", did you mean NAME?" for a close enough known name, else "".
std::string Nearest(std::string_view name, const std::vector<std::string_view>& known)
{
    // The distance costs the product of both lengths for each known name, so a very long name gets
    // no suggestion.
    if (name.size() > 64)
        return {};
    const std::string lower = Lower(name);
    std::string_view best;
    // One more than the largest distance accepted, since the test below is strict. A name of 5
    // characters accepts up to 2 changes, one of 12 up to 12 / 3 = 4. Of equally close names the
    // first in the list wins.
    size_t bestDistance = std::max<size_t>(2, lower.size() / 3) + 1;
    for (std::string_view candidate : known) {
        const size_t d = Distance(lower, Lower(candidate));
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best.empty() ? std::string() : " (did you mean \"" + std::string(best) + "\"?)";
}

// Never throws: a name too long or a directory that cannot be searched is no file.
bool IsFile(const fs::path& path)
{
    std::error_code ec;
    // The overload with an error code reports failure as false instead of throwing. Symbolic links
    // are followed, so a link to a regular file counts as one.
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadText(const fs::path& path)
{
    // Whatever the reader throws becomes an empty optional, so one unreadable file costs one
    // finding and not the whole run.
    try {
        return sarvo::ReadRegularFile(path.string(), kMaxFileBytes);
    } catch (...) {
        return std::nullopt;
    }
}

// Splits at line feeds and drops one carriage return at a line's end, so files with either line
// ending give the same text. Element i is line i + 1 of the file, which the callers rely on for
// their row numbers; blank lines are therefore kept.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Tells whether an attribute or property names a skin picture: a fixed list, or any longer name
// that ends in "-image". The length test keeps the subtraction from wrapping and leaves out a bare
// "-image".
bool IsPictureAttribute(std::string_view name)
{
    const std::string lower = Lower(name);
    return lower == "image" || lower == "headimage" || lower == "defimage" || lower == "nullimage" || lower == "grip" ||
           lower == "scroll-up" || lower == "scroll-down" || lower == "scroll-track" || lower == "scroll-background" ||
           (lower.size() > 6 && lower.compare(lower.size() - 6, 6, "-image") == 0);
}

// These name a file of the application directory, not of the skin.
bool IsApplicationPicture(const std::string& element, const std::string& attribute)
{
    // The element name is compared as given, so callers must pass it in lower case; the attribute
    // is folded here.
    const std::string lower = Lower(attribute);
    return ((element == "gif" || element == "static") && lower == "image") ||
           (element == "column" && (lower == "defimage" || lower == "nullimage"));
}

bool IsColourAttribute(std::string_view name)
{
    const std::string lower = Lower(name);
    return lower.find("color") != std::string::npos || lower == "colorkey";
}

// "rgb(R,G,B)" with numbers of one to three digits; blanks around the parts.
bool ColourParses(std::string value)
{
    value = Lower(Trim(value));
    if (!value.empty() && value.back() == ';')
        value = Trim(value.substr(0, value.size() - 1));
    // The shortest value that can pass is "rgb(0,0,0)", which has 10 characters.
    if (value.size() < 10 || value.size() > 40 || value.compare(0, 4, "rgb(") != 0 || value.back() != ')')
        return false;
    // Drops the four characters "rgb(" and the closing parenthesis: for "rgb(1,2,3)" that is 10 -
    // 5 = 5 characters from position 4, "1,2,3".
    std::istringstream parts(value.substr(4, value.size() - 5));
    int count = 0;
    for (std::string part; std::getline(parts, part, ',');) {
        part = Trim(part);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        ++count;
    }
    return count == 3;
}

// A message quotes names, values and lines from the files: a quoted part or
// a word too long to read is cut in its middle.
std::string Shortened(const std::string& message)
{
    // A piece of more than 80 characters shrinks to 36 + 3 + 36 = 75. The text kept at both ends
    // usually still shows which name or line is meant.
    constexpr size_t kLongest = 80, kKept = 36;
    std::string out;
    size_t i = 0;
    while (i < message.size()) {
        const bool quoted = message[i] == '"';
        // A piece is either a quoted part including both quotes, so that blanks inside it do not
        // split it, or a run up to the next blank or quote. A quote without a partner takes the
        // rest of the message.
        size_t end = quoted ? message.find('"', i + 1) : message.find_first_of(" \"", i);
        if (end == std::string::npos)
            end = message.size();
        else if (quoted)
            ++end;
        // At a blank the search stops where it started. Taking the blank as a piece of one
        // character moves i forward; otherwise the loop would not end.
        if (end == i)
            end = i + 1;
        const size_t n = end - i;
        if (n > kLongest)
            out += message.substr(i, kKept) + "..." + message.substr(end - kKept, kKept);
        else
            out += message.substr(i, n);
        i = end;
    }
    // One finding, one line.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    return out;
}

// Empty pieces between two separators are kept, while empty text gives no pieces and a separator
// at the very end adds none.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::istringstream in(text);
    for (std::string piece; std::getline(in, piece, separator);)
        pieces.push_back(piece);
    return pieces;
}

// The files with that extension in a directory (or its tree), sorted; a
// directory that cannot be read holds none.
template <class Iterator>
std::vector<fs::path> FilesIn(const fs::path& directory, const std::string& extension)
{
    // The caller's iterator type decides the depth: directory_iterator stays in the directory,
    // recursive_directory_iterator goes down its tree. The extension is compared with its letter
    // case, so ".JS" is not ".js".
    std::vector<fs::path> files;
    std::error_code ec;
    // increment(ec) takes the place of ++, which could throw. An error ends the walk and keeps the
    // files found up to then.
    for (Iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == extension)
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes two runs over the same files report in the
    // same order.
    std::sort(files.begin(), files.end());
    return files;
}

// The file under base whose name differs from name only in letter case, as
// a path relative to base; "" when there is none.
std::string OtherCase(const fs::path& base, const std::string& name)
{
    // Walks the name one component at a time and takes the first directory entry that matches when
    // folded, so "Icons/OK.png" can find "icons/ok.png". A component without a match, such as a
    // leading "..", which directory iteration does not list, ends the search with "".
    fs::path found = base;
    for (const fs::path& part : fs::path(name).lexically_normal()) {
        const std::string wanted = Lower(part.string());
        std::error_code ec;
        fs::path next;
        for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec))
            if (Lower(it->path().filename().string()) == wanted) {
                next = it->path();
                break;
            }
        if (next.empty())
            return {};
        found = next;
    }
    return IsFile(found) ? found.lexically_relative(base).generic_string() : std::string();
}

// A number as the widgets read it (leading digits), kept within what a picture can be.
int Number(const std::string& text)
{
    // Text without leading digits gives 0 and "12px" gives 12. The clamp makes the cast to int
    // lossless and keeps the later sum with a picture's width or height small.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(value, -1000000L, 1000000L));
}

// The string literals given first to call(...) on a line of script.
std::vector<std::string> LiteralArguments(const std::string& line, std::string_view call)
{
    std::vector<std::string> found;
    for (size_t at = line.find(call); at != std::string::npos; at = line.find(call, at + call.size())) {
        // The character before the match must not belong to a name: "w.SetImage(" counts,
        // "MySetImage(" does not. A longer name such as "SetImages(" fails at the test for the
        // parenthesis.
        const bool word = at == 0 || !(std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_');
        size_t i = line.find_first_not_of(" \t", at + call.size());
        if (!word || i == std::string::npos || line[i] != '(')
            continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || (line[i] != '"' && line[i] != '\''))
            continue;
        // The literal ends at the next quote of the kind that opened it; backslashes get no
        // special treatment.
        const size_t end = line.find(line[i], i + 1);
        if (end != std::string::npos && end > i + 1)
            found.push_back(line.substr(i + 1, end - i - 1));
    }
    return found;
}

// String literals of a line that look like language keys: the prefix "_" and name characters.
std::vector<std::string> KeyLiterals(const std::string& line)
{
    std::vector<std::string> found;
    // The bound leaves room for the quote, the "_" and one more character, so line[i + 1] and
    // line[i + 2] exist in the body.
    for (size_t i = 0; i + 2 < line.size(); ++i) {
        const char quote = line[i];
        if ((quote != '"' && quote != '\'') || line[i + 1] != '_')
            continue;
        size_t j = i + 2;
        while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '_' || line[j] == '.' || line[j] == '-'))
            ++j;
        // The run of name characters must stop exactly at the matching quote: "_OK" is a key, "_OK
        // now" is not.
        if (j < line.size() && line[j] == quote) {
            found.push_back(line.substr(i + 1, j - i - 1));
            // Continues after the closing quote, which would otherwise be tried as the opening
            // quote of another literal.
            i = j;
        }
    }
    return found;
}

// A picture some file names, and how it will be cut.
struct PictureUse {
    std::string file;
    int line = 0;
    std::string name;
    // For a picture from a stylesheet this holds the rule's selector, until Skins turns a ".class"
    // selector into an element type.
    std::string kind;  // the element type using it ("" when unknown)
    std::string attribute;  // the attribute or property naming it ("" in a script)
    // Both are set or neither is. A negative value counts from the right or bottom edge of the
    // picture.
    std::optional<int> tileX, tileY;  // a nine-part picture's split point
};

// Pictures of four equal bands from the top, one per state.
bool IsFourBands(const PictureUse& use)
{
    // The arrow pictures count as banded for combobox and editspin only. A use without a kind,
    // such as one from a script, matches none of the cases below, so its height is not checked.
    const bool arrows = use.attribute == "scroll-up" || use.attribute == "scroll-down";
    return ((use.kind == "button" || use.kind == "tabctrl") && use.attribute == "image") ||
           (use.kind == "combobox" && (use.attribute == "image" || arrows)) || (use.kind == "editspin" && arrows);
}

// A language key some file uses.
struct KeyUse {
    std::string file;
    int line = 0;
    std::string key;
    // Decides the severity when a language file lacks the key: an error when true, a warning when
    // false.
    bool certain = true;  // false for a script text that merely looks like a key
};

// One object serves one run: its members are filled as the passes go and are not reset, so Run is
// meant to be called once.
class Linter {
public:
    Linter(fs::path dir, std::vector<LintFinding>& findings) : dir(std::move(dir)), findings(findings) {}

    void Run()
    {
        // Collects the attributes that any element reads, its own and those it reads on its
        // children, since a stylesheet property may be meant for any of them. FindLintElement must
        // know each name that LintElementNames lists, as the result is used without a null test.
        for (std::string_view name : LintElementNames())
            for (const auto* list : {&FindLintElement(name)->attributes, &FindLintElement(name)->childAttributes})
                allAttributes.insert(allAttributes.end(), list->begin(), list->end());
        for (std::string_view a : LintCommonAttributes())
            allAttributes.push_back(a);
        Document("main.xul");
        // Tested once all documents are read, because the first menu item may come after the
        // crowded element or in an included document. Without menu items the numbers cannot meet.
        if (crowded && menuItems > 0)
            Add(crowded->first, crowded->second, true,
                "this element's CONTROL_ID " + std::to_string(kFirstMenuItemId) +
                    " is also the first menu item's: the application has too many elements for the numbering; use "
                    "fewer elements");
        // Comes after the last document because a class rule is judged by the classes of all of
        // them. The set holds a sheet once even when several documents name it by the same path.
        for (const std::string& sheet : documentSheets)
            Stylesheet(sheet, false);
        // Must precede Skins and Languages, since scripts add pictures that the skins must hold
        // and keys that the language files must hold.
        Scripts();
        Skins();
        Languages();
    }

private:
    // The path a finding shows: relative to the application directory with forward slashes, or the
    // full path when no relative one can be made.
    std::string Relative(const fs::path& path) const
    {
        std::error_code ec;
        fs::path r = fs::relative(path, dir, ec);
        return ec || r.empty() ? path.string() : r.generic_string();
    }

    void Add(const std::string& file, int line, bool error, const std::string& message)
    {
        findings.push_back({Shortened(file), line, error, Shortened(message)});
    }

    // ---- documents ----

    void Document(const std::string& relative)
    {
        // An included name is resolved against the application directory, not against the
        // directory of the document that includes it.
        const fs::path path = dir / relative;
        const std::string file = Relative(path);
        std::error_code ec;
        // The canonical path makes "a.xul" and "sub/../a.xul" the same entry. It is recorded
        // before parsing, so documents that include each other, or themselves, end here on the
        // second visit.
        const fs::path canonical = fs::weakly_canonical(path, ec);
        if (!visited.insert(ec ? path.string() : canonical.string()).second)
            return;
        TiXmlDocument doc;
        int row = 0, column = 0;
        // A null result means the document parsed. After an error nothing more of this document is
        // looked at, its includes among them.
        if (const char* error = CZySingleXul::Parse(path.string(), doc, row, column)) {
            Add(file, row, true, std::string("XML error: ") + error + "; the document is not loaded until it is fixed");
            return;
        }
        std::vector<std::string> includes;
        for (TiXmlNode* node = doc.FirstChild(); node; node = node->NextSibling()) {
            // The instructions arrive from the XML reader as unknown nodes. Only those beside the
            // top-level elements are taken; ones nested in an element are not visited.
            if (node->Type() != TiXmlNode::TINYXML_UNKNOWN)
                continue;
            Instruction(file, node->Row(), node->ValueStr(), includes);
        }
        for (TiXmlElement* e = doc.FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (Lower(e->ValueStr()) != "window") {
                Add(file, e->Row(), false,
                    "top-level <" + e->ValueStr() + "> is not a window and is not loaded; put it inside a <window>");
                continue;
            }
            // A new map for each window, so the same id in two windows is no finding. The "_"
            // passed along is the language prefix until the window sets its own.
            std::map<std::string, int> ids;
            Element(file, e, "window", "_", ids);
        }
        // Included documents wait until this one's windows are done, so a class or id list grows
        // in the order in which the documents are read.
        for (const std::string& include : includes)
            Document(include);
    }

    void Instruction(const std::string& file, int line, const std::string& text, std::vector<std::string>& includes)
    {
        // "?NAME href="VALUE"?": what the loader takes from it.
        const size_t space = text.find(' ');
        // For the text ?script href="a.js"? the blank is at position 7, and the 6 characters from
        // position 1 are "script". Instructions with other names are left without a finding.
        const std::string name = text.size() < 2 ? "" : text.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        if (name != "script" && name != "stylesheet" && name != "include" && name != "library")
            return;
        // Only double quotes are recognised, so href='a.js' is reported below. The 6 skipped after
        // the match is the length of href=" itself.
        const size_t at = text.find("href=\"");
        const size_t end = at == std::string::npos ? at : text.find('"', at + 6);
        if (space == std::string::npos || at == std::string::npos || end == std::string::npos) {
            Add(file, line, true, "<" + text + "> is not read as written; write <?" + name + " href=\"FILE\"?>");
            return;
        }
        const std::string href = text.substr(at + 6, end - at - 6);
        if (name == "include") {
            // Tested here so that the finding stands at the line of the include; Document is then
            // called for existing files only.
            if (!IsFile(dir / href))
                Add(file, line, true, "included document " + href + " does not exist; the include is skipped");
            else
                includes.push_back(href);
        } else if (name == "script") {
            if (!IsFile(dir / "script" / href))
                Add(file, line, true, "script " + href + " does not exist in script/; it is not run");
        } else if (name == "stylesheet") {
            if (!IsFile(dir / href))
                Add(file, line, true, "stylesheet " + href + " does not exist; it is not read");
            else
                documentSheets.insert(href);
        } else if (name == "library") {
            // The library is not opened. Naming an existing one only stops the findings about
            // unknown elements, whose contents are passed over all the same.
            if (!IsFile(dir / href))
                Add(file, line, true, "control library " + href + " does not exist; its elements are not known");
            else
                libraries = true;
        }
    }

    // An image view with translated captions looks up the names of the
    // pictures in its directory (as the application has them now).
    void CaptionKeys(const std::string& file, TiXmlElement* e)
    {
        const char* translate = e->Attribute("multilang_comment");
        const char* directory = e->Attribute("dir");
        if (!translate || std::string(translate) != "true" || !directory || std::string(directory) == "NULL")
            return;
        const std::string path = sarvo::IsAbsolutePath(directory) ? std::string(directory) : (dir / directory).string();
        // A relative directory is taken from the application directory. The keys are marked
        // uncertain because the pictures there can change, so a missing one is a warning.
        for (const CZyListCtrl_ImageView::PictureFile& picture : CZyListCtrl_ImageView::ListPictures(path))
            keys.push_back({file, e->Row(), CZyTools::GetFileNameNoExt(picture.key.c_str()), false});
    }

    // Checks one element and then its children by recursion. The name must be in lower case and
    // known to FindLintElement, whose result is used without a null test. The prefix is a copy, so
    // a window's own prefix reaches its descendants only; ids is shared by the whole window. The
    // parent is given because some attributes are read by the parent and not by the element
    // itself.
    void Element(const std::string& file, TiXmlElement* e, const std::string& name, std::string prefix,
                 std::map<std::string, int>& ids, const LintElement* parent = nullptr)
    {
        const LintElement* kind = FindLintElement(name);
        if (name == "item") {
            ++menuItems;
        } else if (kFirstControlId + controls++ == kFirstMenuItemId) {
            crowded = {file, e->Row()};
        }
        // An empty language-prefix is taken as well and switches off the collection of keys from
        // this window's attributes.
        if (name == "window")
            if (const char* p = e->Attribute("language-prefix"))
                prefix = p;
        std::string tileX, tileY;
        bool nine = false;
        // Marks where this element's own pictures begin, because fillmode, tilex and tiley may
        // follow the picture attribute they apply to.
        const size_t firstPicture = pictures.size();
        for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            const std::string attribute = a->NameTStr();
            const std::string& value = a->ValueStr();
            const std::string lower = Lower(attribute);
            // Names are compared without regard to case, in three lists: common to all elements,
            // this element's own, and those its parent reads on children.
            const auto reads = [&](const std::vector<std::string_view>& list) {
                return std::any_of(list.begin(), list.end(), [&](std::string_view n) { return Lower(n) == lower; });
            };
            if (!reads(LintCommonAttributes()) && !reads(kind->attributes) && !(parent && reads(parent->childAttributes))) {
                std::vector<std::string_view> known = LintCommonAttributes();
                known.insert(known.end(), kind->attributes.begin(), kind->attributes.end());
                Add(file, a->Row(), false,
                    "<" + name + "> does not read attribute \"" + attribute + "\"" + Nearest(attribute, known) +
                        "; it has no effect");
            }
            if (lower == "id" && !value.empty()) {
                // emplace keeps the first use, so a third element with the same id is also
                // reported against the first one's line.
                auto [it, fresh] = ids.emplace(value, a->Row());
                if (!fresh)
                    Add(file, a->Row(), true,
                        "id \"" + value + "\" is already used on line " + std::to_string(it->second) +
                            " in this window; scripts and GetNode reach only one of them, rename one");
            } else if (lower == "control_id") {
                // The loader numbers every element itself and replaces a written value.
                auto [it, fresh] = controlIds.emplace(value, file + ":" + std::to_string(a->Row()));
                Add(file, a->Row(), false,
                    "CONTROL_ID " + value + " is replaced by the loader's own number (every element gets the next one from " +
                        std::to_string(kFirstControlId) + ")" +
                        (fresh ? std::string() : "; it is also written at " + it->second) + "; remove the attribute");
            } else if (lower == "class") {
                // Selector uses this to tell whether a class occurs at all, Skins to learn which
                // kind of element shows a class rule's picture. The value is kept whole, so "a b"
                // is one class.
                classKinds[value].insert(name);
            } else if (IsApplicationPicture(name, lower) && !value.empty()) {
                // This branch must stand before the test for skin pictures: the "image" of a gif
                // passes both, and would otherwise be looked for in each skin.
                ApplicationPicture(file, a->Row(), value);
            } else if (IsPictureAttribute(lower) && !value.empty()) {
                pictures.push_back({file, a->Row(), value, name, lower, {}, {}});
            } else if (IsColourAttribute(lower) && !value.empty() && !ColourParses(value)) {
                Add(file, a->Row(), false,
                    "colour \"" + value + "\" does not parse (it reads as white); write rgb(R,G,B)");
            }
            if (lower == "fillmode")
                nine = value == "1";
            if (lower == "tilex")
                tileX = value;
            if (lower == "tiley")
                tileY = value;
            // Identifiers, event handlers (names that begin with "on") and pictures hold no text
            // to translate. Of the rest, a value counts as a key when it is longer than the prefix
            // and begins with it: with "_", the text "_OK" is a key and "_" alone is not. A
            // downlist of "_A,_B" gives two keys.
            const bool textual = lower != "id" && lower != "class" && lower != "control_id" && lower.rfind("on", 0) != 0 &&
                                 !IsPictureAttribute(lower);
            // A list's items are keys each.
            for (const std::string& piece : lower == "downlist" ? Split(value, ',') : std::vector<std::string>{value})
                if (textual && !prefix.empty() && piece.size() > prefix.size() && piece.compare(0, prefix.size(), prefix) == 0)
                    keys.push_back({file, a->Row(), piece});
        }
        if (name == "imageview")
            CaptionKeys(file, e);
        if (nine)
            for (size_t i = firstPicture; i < pictures.size(); ++i) {
                // Each skin picture of this element gets the same split point, 10 where an
                // attribute is absent or empty. The children's pictures are not in the list yet at
                // this point.
                pictures[i].tileX = tileX.empty() ? 10 : Number(tileX);
                pictures[i].tileY = tileY.empty() ? 10 : Number(tileY);
            }
        for (TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
            const std::string childName = Lower(child->ValueStr());
            // An element with a list of children takes only those; one without a list takes the
            // elements the loader's table knows. A refused child is not descended into, so its
            // ids, pictures and keys do not count.
            if (!kind->children.empty()) {
                if (std::find(kind->children.begin(), kind->children.end(), childName) == kind->children.end()) {
                    std::string allowed;
                    for (std::string_view c : kind->children)
                        allowed += (allowed.empty() ? "<" : ", <") + std::string(c) + ">";
                    Add(file, child->Row(), false,
                        "<" + name + "> skips its child <" + child->ValueStr() + ">; it reads only " + allowed +
                            Nearest(childName, kind->children));
                    continue;
                }
            } else if (!IsTableElement(childName)) {
                // The flag is already set when the library stands in the same document, since
                // Document handles instructions before elements.
                if (!libraries)
                    Add(file, child->Row(), true,
                        "unknown element <" + child->ValueStr() + ">" + Nearest(childName, TableNames()) +
                            "; the loader skips it and everything inside it");
                continue;
            }
            Element(file, child, childName, prefix, ids, kind);
        }
    }

    static const std::vector<std::string_view>& TableNames()
    {
        // Built on the first call and kept. The views refer to the lint table's own names and not
        // to the loop's n, so they do not depend on how long the list from ElementNames lives.
        static const std::vector<std::string_view> names = [] {
            std::vector<std::string_view> all;
            for (const std::string& n : CZySingleXul::ElementNames())
                if (const LintElement* e = FindLintElement(n))
                    all.push_back(e->name);
            return all;
        }();
        return names;
    }

    static bool IsTableElement(const std::string& name)
    {
        const auto& names = TableNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // ---- stylesheets ----

    void Stylesheet(const std::string& relative, bool skin)
    {
        const fs::path path = dir / relative;
        const std::string file = Relative(path);
        const std::optional<std::string> text = ReadText(path);
        if (!text) {
            Add(file, 0, true, "the stylesheet cannot be read");
            return;
        }
        // The sheet is read twice: by the real parser here and line by line below. The lines give
        // the rows and the reasons; the parser's result is compared at the end to catch
        // differences the line checks did not explain.
        UCss parsed(path.string());
        const std::vector<std::string> lines = Lines(*text);
        std::string selector;  // the block being read, as it looks
        bool inBlock = false, ended = false, comment = false;
        bool skipped = false;  // the parser does not read the block under way
        // The parser keeps a selector's last block only: lines are compared
        // with what it kept once the whole sheet is known.
        struct Read {
            std::string selector;
            // The block number ties a property to its block, so that properties of a block
            // replaced later can be told from those that count.
            int block, row;
            std::string name, value;
        };
        std::vector<Read> reads;
        std::map<std::string, std::pair<int, int>> lastBlock;  // selector -> block number, row
        int block = 0;
        for (size_t i = 0; i < lines.size() && !ended; ++i) {
            const int row = static_cast<int>(i + 1);
            const std::string line = Trim(lines[i]);
            // Comments stand where a selector or a property would.
            if (comment || line.rfind("/*", 0) == 0) {
                comment = line.find("*/", comment ? 0 : 2) == std::string::npos;
                continue;
            }
            if (line.empty())
                continue;
            if (!inBlock) {
                const size_t brace = line.find('{');
                if (brace == std::string::npos) {
                    Add(file, row, false, "\"" + line + "\" is not a rule: a selector needs \" {\" after it");
                    continue;
                }
                selector = Lower(Trim(line.substr(0, brace)));
                inBlock = true;
                ++block;
                // Such a block is still followed to its "}", so the lines after it are judged
                // correctly, but it is kept out of the comparison with the parser.
                skipped = brace > 0 && line[brace - 1] != ' ' && line[brace - 1] != '\t';
                if (skipped) {
                    Add(file, row, true,
                        "\"" + line.substr(0, brace + 1) + "\" needs a blank before \"{\": the parser reads \"" +
                            line.substr(0, brace + 1) + "\" as the selector and skips the rule");
                }
                const std::string rest = Trim(line.substr(brace + 1));
                if (!rest.empty()) {
                    Add(file, row, true,
                        "block on one line: the parser reads \"" + rest +
                            "\" as one property value, so the block does not end here; put each property and the "
                            "closing \"}\" on lines of their own");
                    // For "button { color: rgb(0,0,0); }" the rest holds a "}", so the writer
                    // thinks the block closed while the parser stays in it. The checks stop there,
                    // as later lines would be judged by the wrong state.
                    inBlock = rest.find('}') == std::string::npos;
                    if (!inBlock)
                        ended = true;  // the next rules are read as this one's properties
                }
                if (!inBlock)
                    continue;
                if (!skipped) {
                    const auto [it, fresh] = lastBlock.try_emplace(selector, block, row);
                    if (!fresh) {
                        Add(file, it->second.second, false,
                            "selector \"" + selector + "\" has another block on line " + std::to_string(row) +
                                ", which replaces this one entirely; put its properties in one block");
                        it->second = {block, row};
                    }
                }
                Selector(file, row, selector, skin);
                continue;
            }
            if (line == "}") {
                inBlock = false;
                continue;
            }
            const size_t colon = line.find(':');
            if (colon == std::string::npos) {
                Add(file, row, false, "\"" + line + "\" is not a property (write \"name: value\"); it is skipped");
                continue;
            }
            const std::string name = Lower(Trim(line.substr(0, colon)));
            std::string value = line.substr(colon + 1);
            if (colon + 1 < line.size() && line[colon + 1] != ' ' && line[colon + 1] != '\t') {
                Add(file, row, true,
                    "\"" + line + "\" needs a blank after \":\"; the parser skips the property");
                continue;
            }
            // Without a blank, find gives npos, which is greater than any position, so the test
            // fails as wanted. The line is already trimmed, so indentation does not count.
            if (line.find(' ') < colon) {
                Add(file, row, true, "\"" + line + "\": the property name may hold no blank; it is skipped");
                continue;
            }
            value = Trim(value);
            // The length still includes a closing ";", which is removed further down: 63
            // characters and a ";" make 64 and are too long.
            if (value.size() > kMaxCssValue) {
                Add(file, row, true,
                    "the value is " + std::to_string(value.size()) + " characters long, more than the " +
                        std::to_string(kMaxCssValue) + " the parser keeps: the rest of the stylesheet is not read");
                ended = true;
                continue;
            }
            if (value.find('}') != std::string::npos)
                Add(file, row, true,
                    "\"}\" after a value is read as part of the value and does not close the block; put it on a line of its own");
            if (!value.empty() && value.back() == ';')
                value.pop_back();
            // One finding at most from this chain: an unknown name first, then a colour that does
            // not parse; a known picture property is queued for Skins with the selector as its
            // kind.
            if (std::none_of(allAttributes.begin(), allAttributes.end(),
                             [&](std::string_view a) { return Lower(a) == name; }))
                Add(file, row, false, "no element reads property \"" + name + "\"" + Nearest(name, allAttributes));
            else if (IsColourAttribute(name) && !ColourParses(value))
                Add(file, row, false, "colour \"" + value + "\" does not parse (it reads as white); write rgb(R,G,B)");
            else if (IsPictureAttribute(name) && !value.empty())
                cssPictures.push_back({file, row, Lower(value), selector, name, {}, {}});
            // Name and value are stored folded and without the ";", the form in which they are
            // compared with the parser's properties.
            if (!ended && !skipped)
                reads.push_back({selector, block, row, name, Lower(value)});
        }
        // What the parser kept must be what the lines say.
        for (const Read& read : reads) {
            // Properties of a replaced block are left out; the finding about the second block
            // already covers them.
            if (lastBlock[read.selector].first != read.block)
                continue;
            // A null result means the parser holds nothing for the selector; the empty map then
            // makes each of its lines a finding.
            const UStyleHints* hints = parsed.getStyleHints(read.selector);
            const UStyleHints::PropertyMap empty;
            const auto& props = hints ? hints->getProperties() : empty;
            const auto found = props.find(read.name);
            if (found == props.end() || found->second != read.value)
                Add(file, read.row, false,
                    "the parser does not read this line as " + read.name + ": " + read.value +
                        (found == props.end() ? "" : " (it keeps \"" + found->second + "\")") +
                        "; check the lines before it");
        }
    }

    void Selector(const std::string& file, int row, const std::string& selector, bool skin)
    {
        if (selector.empty())
            return;
        // A class without elements is reported for the documents' own sheets only. A skin's sheet
        // may hold rules for classes this application does not use.
        if (selector[0] == '.') {
            if (!skin && !classKinds.count(selector.substr(1)))
                Add(file, row, false,
                    "no element has class \"" + selector.substr(1) + "\"; the rule is never used");
        } else if (!FindLintElement(selector)) {
            Add(file, row, false,
                "selector \"" + selector + "\" is no element type or .class" + Nearest(selector, LintElementNames()) +
                    "; the rule is never used");
        }
    }

    // ---- skins and pictures ----

    void Skins()
    {
        std::vector<fs::path> skins;
        std::error_code ec;
        for (fs::directory_iterator it(dir / "skin", ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_directory(typeError))
                skins.push_back(it->path());
        }
        std::sort(skins.begin(), skins.end());
        // The entries up to this count come from the documents' sheets and apply to each skin.
        // Cutting the list back to it removes the previous skin's own pictures.
        const size_t documentCount = cssPictures.size();
        for (const fs::path& skin : skins) {
            cssPictures.resize(documentCount);
            if (IsFile(skin / "gui.css"))
                Stylesheet(Relative(skin / "gui.css"), true);
            std::vector<PictureUse> uses = pictures;
            for (PictureUse use : cssPictures) {
                // A class rule's picture is cut as the elements with that class cut it.
                if (!use.kind.empty() && use.kind[0] == '.') {
                    // A class used by one type of element gets that type, so ".big" on buttons
                    // alone is checked as a button picture. With several types, or none, the kind
                    // is left empty and the checks that depend on it are skipped.
                    const auto it = classKinds.find(use.kind.substr(1));
                    use.kind = it != classKinds.end() && it->second.size() == 1 ? *it->second.begin() : "";
                }
                uses.push_back(use);
            }
            // A picture named twice on the same line of a file is checked once per skin, with the
            // first of the uses; pictures from documents and scripts come first.
            std::set<std::string> seen;
            for (const PictureUse& use : uses)
                if (seen.insert(use.file + ":" + std::to_string(use.line) + ":" + use.name).second)
                    Picture(skin, use);
        }
        if (skins.empty())
            for (const PictureUse& use : pictures)
                Add(use.file, use.line, true,
                    "picture " + use.name + " is named but there is no skin directory (skin/NAME/) to hold it");
    }

    void ApplicationPicture(const std::string& file, int line, const std::string& name)
    {
        // An absolute name is used as it is, and then no spelling in other letter case is
        // searched, since that search starts from the application directory.
        const fs::path path = fs::path(name).is_absolute() ? fs::path(name) : dir / name;
        if (!IsFile(path)) {
            const std::string other = fs::path(name).is_absolute() ? std::string() : OtherCase(dir, name);
            Add(file, line, true,
                "picture " + name + " does not exist (it is looked up in the application directory)" +
                    (other.empty() ? std::string() : "; there is " + other + ": names differ in letter case here, rename the file or the reference"));
            return;
        }
        // Loading the picture is the test: a file can exist under the right name and still hold
        // data that does not decode.
        CxImage image;
        if (!image.Load(path.string().c_str()))
            Add(file, line, true, "picture " + name + " does not decode; save it again as PNG, BMP, GIF or JPEG");
    }

    void Picture(const fs::path& skin, const PictureUse& use)
    {
        const std::string skinName = skin.filename().string();
        const fs::path path = skin / use.name;
        if (!IsFile(path)) {
            const std::string other = OtherCase(skin, use.name);
            if (!other.empty())
                Add(use.file, use.line, true,
                    "picture " + use.name + " is missing from skin " + skinName + ", which has " + other +
                        ": names differ in letter case here; rename the file or the reference");
            else
                Add(use.file, use.line, true, "picture " + use.name + " is missing from skin " + skinName);
            return;
        }
        CxImage image;
        if (!image.Load(path.string().c_str())) {
            Add(use.file, use.line, true,
                "picture " + Relative(path) + " does not decode; save it again as PNG, BMP, GIF or JPEG");
            return;
        }
        const long w = image.GetWidth(), h = image.GetHeight();
        // The proposals are the multiples of four on either side: for 30 rows, 30 / 4 * 4 = 28 and
        // 28 + 4 = 32.
        if (IsFourBands(use) && h % 4 != 0)
            Add(use.file, use.line, false,
                use.kind + " picture " + Relative(path) + " is " + std::to_string(h) +
                    " pixels high, not a multiple of four: its four bands lose the last rows; make it " +
                    std::to_string(h / 4 * 4 + 4) + " or " + std::to_string(h / 4 * 4) + " pixels high");
        if ((use.kind == "checkbox" || use.kind == "radio") && w % 2 != 0)
            Add(use.file, use.line, false,
                "check-box picture " + Relative(path) + " is " + std::to_string(w) +
                    " pixels wide and cannot be halved into its two states; make its width even");
        if (use.tileX && use.tileY) {
            // Negative values are turned into positions from the left and top: -10 in a picture 32
            // wide is 22. The point must lie strictly inside, from 1 to w - 1 and from 1 to h - 1,
            // so that the parts on both sides have at least one pixel.
            const long x = *use.tileX < 0 ? w + *use.tileX : *use.tileX;
            const long y = *use.tileY < 0 ? h + *use.tileY : *use.tileY;
            if (x <= 0 || x >= w || y <= 0 || y >= h)
                Add(use.file, use.line, true,
                    "nine-part split point (" + std::to_string(*use.tileX) + ", " + std::to_string(*use.tileY) +
                        ") lies outside picture " + Relative(path) + " (" + std::to_string(w) + " x " +
                        std::to_string(h) + "); give tilex and tiley inside it");
        }
    }

    // ---- scripts ----

    void Scripts()
    {
        // Takes each .js file under script/, whether or not a document names it.
        for (const fs::path& path : FilesIn<fs::recursive_directory_iterator>(dir / "script", ".js")) {
            const std::string file = Relative(path);
            const std::optional<std::string> text = ReadText(path);
            if (!text) {
                Add(file, 0, true, "the script cannot be read");
                continue;
            }
            int line = 0;
            std::string message;
            // The script is compiled, and its lines are searched even when that fails, so a syntax
            // error does not also make its keys look unused.
            if (!LintCompileScript(file, *text, line, message))
                Add(file, line, true, message + "; the script does not run until it is fixed");
            const std::vector<std::string> lines = Lines(*text);
            for (size_t i = 0; i < lines.size(); ++i) {
                const int row = static_cast<int>(i + 1);
                // Kind and attribute stay empty, so these pictures are checked for existence and
                // decoding in each skin but not for their size.
                for (const char* call : {"SetImage", "LoadPicture"})
                    for (const std::string& name : LiteralArguments(lines[i], call))
                        pictures.push_back({file, row, name, "", "", {}, {}});
                // A key given straight to LanguageStr is certain. The loop below skips these, so
                // one literal is not entered both as certain and as a guess.
                const std::vector<std::string> direct = LiteralArguments(lines[i], "LanguageStr");
                for (const std::string& key : direct)
                    keys.push_back({file, row, key, true});
                // Texts a script hands to a widget are looked up too when they carry the prefix.
                for (const std::string& key : KeyLiterals(lines[i]))
                    if (std::find(direct.begin(), direct.end(), key) == direct.end())
                        keys.push_back({file, row, key, false});
            }
        }
    }

    // ---- languages ----

    void Languages()
    {
        const std::vector<fs::path> files = FilesIn<fs::directory_iterator>(dir / "lang", ".lang");
        // Complete only when documents and scripts have been read, which is why this pass comes
        // last. Keys are folded here and in the files, so letter case does not matter.
        std::set<std::string> used;
        for (const KeyUse& use : keys)
            used.insert(Lower(use.key));
        for (const fs::path& path : files) {
            const std::string file = Relative(path);
            const std::optional<std::string> text = ReadText(path);
            if (!text) {
                Add(file, 0, true, "the language file cannot be read");
                continue;
            }
            std::map<std::string, int> held;  // folded key -> line
            std::string section;
            const std::vector<std::string> lines = Lines(*text);
            for (size_t i = 0; i < lines.size(); ++i) {
                const int row = static_cast<int>(i + 1);
                std::string line = Trim(lines[i]);
                // A UTF-8 byte order mark would otherwise hide the first section header or
                // comment. The blanks after it are trimmed again.
                if (i == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                    line = Trim(line.substr(3));
                if (line.empty() || line[0] == ';')
                    continue;
                if (line[0] == '[') {
                    if (line.find(']') == std::string::npos)
                        Add(file, row, false, "section header \"" + line + "\" lacks \"]\"");
                    // For "[language]" the "]" is at position 9, so 8 characters from position 1
                    // are taken. Without a "]" the rest of the line is the name.
                    section = Lower(Trim(line.substr(1, line.find(']') - 1)));
                    continue;
                }
                const size_t eq = line.find('=');
                if (eq == std::string::npos) {
                    Add(file, row, false, "the language reader skips \"" + line + "\": a text line is KEY=TEXT");
                    continue;
                }
                if (section.empty()) {
                    Add(file, row, false, "\"" + line + "\" stands before any section; put it under [language]");
                    continue;
                }
                // Lines of other sections count neither as held nor as unused keys.
                if (section != "language")
                    continue;
                const std::string key = Lower(Trim(line.substr(0, eq)));
                if (key.empty()) {
                    Add(file, row, false, "\"" + line + "\" has no key before \"=\"; it is never read");
                    continue;
                }
                const std::string value = Trim(line.substr(eq + 1));
                if (value.size() > kMaxLanguageText)
                    Add(file, row, false,
                        "the text of " + key + " is " + std::to_string(value.size()) + " characters long; the reader keeps " +
                            std::to_string(kMaxLanguageText));
                // The first line keeps the entry, as the reader takes that one. A repeated key
                // gets the finding about its repetition and not a second one about being unused.
                auto [it, fresh] = held.emplace(key, row);
                if (!fresh)
                    Add(file, row, false,
                        "key " + key + " is also on line " + std::to_string(it->second) + "; only the first is read");
                else if (!used.count(key))
                    Add(file, row, false, "key " + key + " is used by no document or script; remove it or use it");
            }
            // One finding for each use and each language file that lacks the key, placed at the
            // use. With no .lang files this loop is not reached, so an application without
            // translations gets no key findings.
            for (const KeyUse& use : keys)
                if (!held.count(Lower(use.key)))
                    Add(use.file, use.line, use.certain,
                        "language key " + use.key + " is missing from " + file + "; add " + use.key + "=TEXT to its [language] section");
        }
    }

    fs::path dir;
    // The caller's list, which must outlive this object.
    std::vector<LintFinding>& findings;
    std::set<std::string> visited;
    std::set<std::string> documentSheets;
    std::map<std::string, std::string> controlIds;
    std::map<std::string, std::set<std::string>> classKinds;
    // The first holds pictures from documents and scripts, the second those from stylesheets,
    // whose tail Skins replaces for each skin.
    std::vector<PictureUse> pictures, cssPictures;
    std::vector<KeyUse> keys;
    // Views into the lint tables, which must stay in place during the run. A name may occur more
    // than once.
    std::vector<std::string_view> allAttributes;
    bool libraries = false;
    long controls = 0, menuItems = 0;
    std::optional<std::pair<std::string, int>> crowded;  // the element numbered like the first menu item
};

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

bool LintDirectory(const std::string& target, std::vector<LintFinding>& findings)
{
    fs::path dir = target;
    // The path of main.xul itself is accepted too. A bare "main.xul" has an empty parent, which
    // the next step turns into the current directory.
    if (IsFile(dir) && dir.filename() == "main.xul")
        dir = dir.parent_path();
    if (dir.empty())
        dir = ".";
    if (!IsFile(dir / "main.xul"))
        return false;
    Linter(dir, findings).Run();
    // A stable sort keeps findings on the same line in the order in which the passes made them.
    // The list is not cleared first, so entries the caller already had are sorted in with the new
    // ones.
    std::stable_sort(findings.begin(), findings.end(), [](const LintFinding& a, const LintFinding& b) {
        return a.path != b.path ? a.path < b.path : a.line < b.line;
    });
    return true;
}

// Returns 2 when there is no application to check, 1 when at least one finding is an error, and 0
// otherwise, so warnings alone do not fail.
int Lint(const std::string& target, bool json)
{
    std::vector<LintFinding> findings;
    // This message goes to standard error before anything is printed, so standard output stays
    // empty even when JSON was asked for.
    if (!LintDirectory(target, findings)) {
        std::fprintf(stderr, "sarvo-run: %s is not an application directory (it holds no main.xul)\n", target.c_str());
        return 2;
    }
    bool error = false;
    if (json)
        std::fputs("[", stdout);
    for (size_t i = 0; i < findings.size(); ++i) {
        const LintFinding& f = findings[i];
        error = error || f.error;
        const char* severity = f.error ? "error" : "warning";
        // The comma comes before each entry except the first, so none trails after the last. Path
        // and message go through JsonString, which adds the quotes.
        if (json)
            std::printf("%s\n  {\"path\": %s, \"line\": %d, \"severity\": \"%s\", \"message\": %s}", i ? "," : "",
                        JsonString(f.path).c_str(), f.line, severity, JsonString(f.message).c_str());
        else
            std::printf("%s:%d: %s: %s\n", f.path.c_str(), f.line, severity, f.message.c_str());
    }
    // With no findings the output is "[]" on one line; otherwise the bracket closes on a line of
    // its own.
    if (json)
        std::fputs(findings.empty() ? "]\n" : "\n]\n", stdout);
    return error ? 1 : 0;
}

}  // namespace sarvo::run
