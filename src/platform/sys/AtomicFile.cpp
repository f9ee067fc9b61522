/*
 * Replaces a file's content so that readers see either the old file or the new one, never a
 * half-written mix. The content goes to a temporary file beside the target, is flushed to disk and
 * then renamed over it; a failure before or at the rename removes the temporary file and leaves
 * the target as it was.
 */
#include "platform/sys/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sys/Path.h"

namespace sarvo {

namespace {

// The process umask without changing it (umask() itself is not thread-safe).
mode_t CurrentUmask()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    // Used when the status file cannot be opened or has no Umask line.
    mode_t mask = 022;
    if (!f)
        return mask;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "Umask:", 6) == 0) {
            mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
            break;
        }
    }
    std::fclose(f);
    return mask;
}

bool WriteAll(int fd, std::string_view content)
{
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may accept only part of the data, so the loop continues after it.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(std::string_view pathIn, std::string_view content)
{
    std::string path = ToNativePath(pathIn);
    if (path.empty() || path.back() == '/')
        return false;

    struct stat st {};
    // Follows a link to its target, because rename would otherwise replace the link itself.
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved))
            path = resolved;
    }

    // A umask of 022 gives a new file 0644; an existing file's own mode replaces this below.
    mode_t mode = 0666 & ~CurrentUmask();
    if (stat(path.c_str(), &st) == 0) {
        // A file nobody may write is read-only even for the superuser, like
        // the read-only attribute elsewhere.
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0)
            return false;
        mode = st.st_mode & 07777;
    }

    std::string dir = PathDirectory(path);
    if (dir.empty() && !path.empty() && path[0] == '/')
        dir = "/";
    // The same directory keeps both names on one file system, which rename requires.
    std::string temp = (dir.empty() ? std::string(".") : dir) + "/." + PathFileName(path) + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;

    // The flush precedes the rename, so that after a crash the name does not lead to unwritten
    // content.
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, content) && fsync(fd) == 0;
    // close stands first so that it runs even after a failure.
    ok = (close(fd) == 0) && ok;
    if (ok)
        ok = rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }

    // Make the rename itself durable.
    const int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

}  // namespace sarvo
