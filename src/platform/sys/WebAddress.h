#pragma once
// What an address given to the HTML view stands for. Web addresses are never
// fetched here: the view only tells them apart from local files.

#include <string>

namespace sarvo {

struct WebAddress {
    enum class Kind {
        Empty,  // nothing: a blank page
        File,   // a local file: path (absolute) and fragment
        Web,    // http, https or mailto: the desktop's handler opens it
        Other,  // any other scheme
        Anchor, // only "#name": a place in the current page
    };
    Kind kind = Kind::Empty;
    std::string path;      // File: the file's absolute path
    std::string fragment;  // File, Anchor: the part after '#', decoded
};

// Reads address against baseDir (relative file names are taken under it):
// "/..." and "\..." are absolute paths, "file:" addresses are local
// (percent escapes decoded), a "scheme:" prefix makes it Web or Other,
// anything else is a relative file name.
WebAddress ParseWebAddress(const std::string& address, const std::string& baseDir);

// Text with &, <, > and " written as character references.
std::string HtmlEscape(const std::string& text);

}  // namespace sarvo
