/*
 * Sorts an address into a blank page, a local file, a web address, another scheme or a place in
 * the current page. The address is trimmed, then tested for a lone fragment and for a scheme; what
 * is left is treated as a file name. Fragment and query are cut off before percent escapes are
 * decoded, and the path is made absolute last. A separate helper escapes text for HTML.
 */
#include "platform/sys/WebAddress.h"

#include <cctype>

#include "platform/sys/Path.h"

namespace sarvo {
namespace {

// The length of a "scheme:" prefix (RFC 3986 letters), 0 when there is none.
size_t SchemeLength(const std::string& a)
{
    if (a.empty() || !std::isalpha(static_cast<unsigned char>(a[0])))
        return 0;
    for (size_t i = 1; i < a.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a[i]);
        // The index of the colon is the length: "http:" gives 4. A colon in first place was
        // refused above, so 0 can stand for no scheme.
        if (c == ':')
            return i;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must be present, so "%4" at the end stays as written while "%41" becomes
        // "A". Decoded bytes are not looked at again: "%2541" gives "%41".
        if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            const char byte = static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            // A decoded NUL would cut the path short: keep it written out.
            if (byte != '\0') {
                out += byte;
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

}  // namespace

WebAddress ParseWebAddress(const std::string& address, const std::string& baseDir)
{
    WebAddress result;
    std::string a = address;
    while (!a.empty() && std::isspace(static_cast<unsigned char>(a.front())))
        a.erase(a.begin());
    while (!a.empty() && std::isspace(static_cast<unsigned char>(a.back())))
        a.pop_back();
    if (a.empty())
        return result;
    if (a[0] == '#') {
        result.kind = WebAddress::Kind::Anchor;
        result.fragment = PercentDecoded(a.substr(1));
        return result;
    }

    bool fileUrl = false;
    if (const size_t scheme = SchemeLength(a); scheme > 0) {
        const std::string name = Lower(a.substr(0, scheme));
        if (name != "file") {
            result.kind = (name == "http" || name == "https" || name == "mailto") ? WebAddress::Kind::Web
                                                                                  : WebAddress::Kind::Other;
            // The whole trimmed address is passed on, any '#' part included, and fragment stays
            // empty.
            result.path = a;
            return result;
        }
        a = a.substr(scheme + 1);
        // file://host/path: only the local host has files here.
        if (a.rfind("//", 0) == 0) {
            const size_t slash = a.find('/', 2);
            a = slash == std::string::npos ? std::string("/") : a.substr(slash);
        }
        fileUrl = true;
    }

    if (const size_t hash = a.find('#'); hash != std::string::npos) {
        result.fragment = PercentDecoded(a.substr(hash + 1));
        a.erase(hash);
    }
    if (fileUrl) {
        // Only a file URL has a query to drop; in a plain file name '?' is an ordinary character.
        // Decoding follows the cuts, so "%23" and "%3F" stay part of the name.
        const size_t query = a.find('?');
        if (query != std::string::npos)
            a.erase(query);
        a = PercentDecoded(a);
    }
    a = ToNativePath(a);
    result.kind = WebAddress::Kind::File;
    if (a.empty()) {
        // "#name" after a file name that is empty: the base's own page is meant
        // by the caller; an empty name alone is nothing.
        result.kind = result.fragment.empty() ? WebAddress::Kind::Empty : WebAddress::Kind::Anchor;
        return result;
    }
    result.path = a[0] == '/' ? a : JoinPath(baseDir, a);
    return result;
}

std::string HtmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the '&' of a reference just written is not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace sarvo
