#pragma once
// Path helpers. Paths given to the library may use '\' or '/' as separator;
// the library itself joins with '/'.

#include <string>
#include <string_view>

namespace sarvo {

// The path with every '\' turned into '/'.
std::string ToNativePath(std::string_view path);
// dir + '/' + name, as plain text (nothing is normalised or checked).
std::string JoinPath(std::string_view dir, std::string_view name);
// True when the path holds a colon or starts with a separator.
bool IsAbsolutePath(std::string_view path);
// True when the last part of the path holds '*' or '?'.
bool HasWildcard(std::string_view path);
// True when the file system has an entry at the path (files, directories and
// anything else), or, for a wildcard pattern, at least one matching entry.
// A path that ends with a separator never exists.
bool FileExist(std::string_view path);
// Text after the last separator ('\' or '/'); the whole path if there is none.
std::string PathFileName(std::string_view path);
// Text before the last separator, without it; empty if there is none.
std::string PathDirectory(std::string_view path);
// $HOME, else the home directory of the user's account, else "/tmp".
std::string UserHomeDirectory();

}  // namespace sarvo
