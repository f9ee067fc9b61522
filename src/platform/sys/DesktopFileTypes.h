#pragma once
// An application's document types for the desktop: a MIME package in
// $XDG_DATA_HOME/mime/packages/APP.xml and a desktop entry in
// $XDG_DATA_HOME/applications/APP.desktop that opens them, each written
// atomically, then the desktop's caches brought up to date
// (update-mime-database, update-desktop-database, when installed; started
// with argument vectors, never through a shell; their failures are ignored).

#include <string>
#include <vector>

namespace sarvo {

struct DesktopFileType {
    std::string typeId;                   // becomes application/x-<type id, lower-cased>
    std::string typeName;                 // the type's comment
    std::vector<std::string> extensions;  // "txt", ".txt" or "*.txt"
};

struct DesktopApplication {
    std::string name;               // the application's name; its files are named after it
    std::vector<std::string> exec;  // the program and its arguments; "%f" (the file) follows them
    std::vector<DesktopFileType> types;
};

// $XDG_DATA_HOME when absolute, else ~/.local/share (the home as UserHomeDirectory gives it).
std::string XdgDataHome();
// "application/x-" and the type id lower-cased, other bytes than a-z 0-9 . + - as "-".
std::string MimeTypeForFileType(const std::string& typeId);
// The base name of the application's files.
std::string DesktopFileStem(const std::string& applicationName);
// One argument of an Exec line: quoted by the desktop entry rules when it
// needs to be, "%" doubled, then escaped as a desktop entry string.
std::string QuoteExecArgument(const std::string& argument);
std::string EscapeXml(const std::string& text);

// Writes both files (types without an extension are left out; with none
// left, the application's files are removed instead). False when a file
// could not be written; the message went to standard error.
bool RegisterDesktopFileTypes(const DesktopApplication& application);
// Removes both files and updates the caches again.
void UnregisterDesktopFileTypes(const std::string& applicationName);

}  // namespace sarvo
