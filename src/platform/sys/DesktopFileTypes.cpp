/*
 * Registers an application's document types for the current user by generating two text files and
 * running the desktop's update tools. RegisterDesktopFileTypes collects the MIME package and the
 * list of MIME types in one pass, then builds the desktop entry from that list, so both files name
 * the same types. Each text goes through the escape of its format: EscapeXml for the package,
 * EscapeEntryValue and QuoteExecArgument for the entry. PathsFor derives the file names from the
 * application name alone, which is how Unregister finds them again.
 */
#include "platform/sys/DesktopFileTypes.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/sys/AtomicFile.h"
#include "platform/sys/Path.h"
#include "platform/sys/Process.h"
#include "platform/sys/WebAddress.h"

namespace fs = std::filesystem;

namespace sarvo {
namespace {

struct Paths {
    std::string mimeDir, package, applicationsDir, entry;
};

Paths PathsFor(const std::string& applicationName)
{
    std::string data = XdgDataHome(), stem = DesktopFileStem(applicationName);
    return {data + "/mime", data + "/mime/packages/" + stem + ".xml", data + "/applications",
            data + "/applications/" + stem + ".desktop"};
}

// A desktop entry's string value: backslash and control characters escaped.
std::string EscapeEntryValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// "txt", ".txt" and "*.txt" all become "*.txt".
std::string Glob(std::string extension)
{
    if (extension.rfind("*.", 0) == 0)
        return extension;
    if (!extension.empty() && extension[0] == '.')
        return "*" + extension;
    return "*." + extension;
}

// Each tool is waited for before the next starts, and one that could not be started is skipped.
// The files must already be written or removed, since the tools read these directories.
void RunUpdates(const Paths& paths)
{
    for (std::vector<std::string> argv : {std::vector<std::string>{"update-mime-database", paths.mimeDir},
                                          std::vector<std::string>{"update-desktop-database", paths.applicationsDir}}) {
        int pid = SpawnProgram(argv);
        if (pid > 0)
            WaitProgram(pid);
    }
}

bool Write(const std::string& path, const std::string& content)
{
    std::error_code ec;
    // The error code is not looked at here: if the directory could not be made, the write below
    // fails and reports it.
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ReplaceFileAtomically(path, content))
        return true;
    std::fprintf(stderr, "sarvo: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

std::string XdgDataHome()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return data;
    return UserHomeDirectory() + "/.local/share";
}

std::string MimeTypeForFileType(const std::string& typeId)
{
    std::string out = "application/x-";
    for (unsigned char c : typeId) {
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-')
            out += static_cast<char>(c);
        else
            out += '-';
    }
    return out;
}

std::string DesktopFileStem(const std::string& applicationName)
{
    std::string out;
    for (unsigned char c : applicationName) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        out += plain ? static_cast<char>(c) : '_';
    }
    // A leading dot would make the files hidden, so ".app" becomes "sarvo-.app"; an empty name
    // becomes "sarvo-".
    if (out.empty() || out[0] == '.')
        out = "sarvo-" + out;
    return out;
}

std::string QuoteExecArgument(const std::string& argument)
{
    // One of these characters forces quotes around the whole argument; an empty argument needs
    // them too, or it would vanish from the line.
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string text;
    bool quote = argument.empty();
    for (char c : argument) {
        if (reserved.find(c) != std::string::npos)
            quote = true;
        // A single '%' starts a field code in an Exec line, so "50%" is written as "50%%".
        if (c == '%')
            text += '%';
        text += c;
    }
    if (quote) {
        std::string quoted = "\"";
        for (char c : text) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        text = quoted + "\"";
    }
    // Two layers of escaping add up. The argument a\b is first quoted as "a\\b", then each
    // backslash is doubled again for the entry's string value, giving "a\\\\b". The order matters,
    // because a reader undoes the string escape first and the quoting second.
    return EscapeEntryValue(text);
}

std::string EscapeXml(const std::string& text)
{
    // The page escape leaves apostrophes alone; XML attributes may be quoted with them.
    std::string out;
    for (char c : HtmlEscape(text)) {
        if (c == '\'')
            out += "&apos;";
        else
            out += c;
    }
    return out;
}

bool RegisterDesktopFileTypes(const DesktopApplication& application)
{
    std::string package, mimeTypes;
    for (const DesktopFileType& type : application.types) {
        if (type.typeId.empty() || type.extensions.empty())
            continue;
        std::string mime = MimeTypeForFileType(type.typeId);
        package += "  <mime-type type=\"" + EscapeXml(mime) + "\">\n";
        if (!type.typeName.empty())
            package += "    <comment>" + EscapeXml(type.typeName) + "</comment>\n";
        for (const std::string& extension : type.extensions)
            if (!extension.empty())
                package += "    <glob pattern=\"" + EscapeXml(Glob(extension)) + "\"/>\n";
        package += "  </mime-type>\n";
        mimeTypes += mime + ";";
    }
    // An entry without types would be useless, and files from an earlier registration would still
    // claim the old ones, so both are removed.
    if (mimeTypes.empty()) {
        UnregisterDesktopFileTypes(application.name);
        return true;
    }
    Paths paths = PathsFor(application.name);
    std::string exec;
    for (const std::string& argument : application.exec)
        exec += QuoteExecArgument(argument) + " ";
    // The "%f" is added after the quoting, so its percent sign stays single and remains a field
    // code.
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EscapeEntryValue(application.name) +
                        "\nExec=" + exec + "%f\nMimeType=" + mimeTypes + "\nTerminal=false\n";
    bool ok = Write(paths.package, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n" +
                                       package + "</mime-info>\n");
    // Write stands before "&& ok" so that the entry is attempted even when the package failed.
    ok = Write(paths.entry, entry) && ok;
    RunUpdates(paths);
    return ok;
}

void UnregisterDesktopFileTypes(const std::string& applicationName)
{
    Paths paths = PathsFor(applicationName);
    std::error_code ec;
    // With an error code passed, a missing file or a failed removal does not throw, so the second
    // file and the updates still get their turn.
    fs::remove(paths.package, ec);
    fs::remove(paths.entry, ec);
    RunUpdates(paths);
}

}  // namespace sarvo
