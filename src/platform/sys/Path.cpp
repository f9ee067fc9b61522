/*
 * Works on paths as plain text, taking both slashes as separators; only the existence check and
 * the home directory lookup ask the system.
 */
#include "platform/sys/Path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/sys/CFileFind.h"

namespace sarvo {

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }
}

std::string ToNativePath(std::string_view path)
{
    std::string result(path);
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

std::string JoinPath(std::string_view dir, std::string_view name)
{
    std::string result;
    result.reserve(dir.size() + 1 + name.size());
    result.append(dir);
    result += '/';
    result.append(name);
    return result;
}

bool IsAbsolutePath(std::string_view path)
{
    return !path.empty() && (IsSeparator(path.front()) || path.find(':') != std::string_view::npos);
}

bool HasWildcard(std::string_view path)
{
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i]))
            start = i + 1;
    return path.find_first_of("*?", start) != std::string_view::npos;
}

bool FileExist(std::string_view path)
{
    if (path.empty() || IsSeparator(path.back()))
        return false;
    if (HasWildcard(path))
        return !FindEntries(std::string(path)).empty();
    struct stat st {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing.
    return lstat(ToNativePath(path).c_str(), &st) == 0;
}

std::string PathFileName(std::string_view path)
{
    const auto pos = path.find_last_of("/\\");
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string PathDirectory(std::string_view path)
{
    const auto pos = path.find_last_of("/\\");
    // A file directly under the root, such as "/a", gives an empty string, just as "a" does.
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos));
}

std::string UserHomeDirectory()
{
    // An empty HOME counts as unset. The account lookup may find no entry for the user, hence the
    // null checks before the last fallback.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "/tmp";
}

}  // namespace sarvo
