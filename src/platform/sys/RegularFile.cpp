/*
 * Opens and reads regular files while refusing pipes, devices and directories. The open is made
 * non-blocking, the type is checked on the descriptor, and blocking mode is restored before the
 * descriptor is handed out. The reader builds on that open and gathers the content in chunks up to
 * a byte bound. Failures leave their reason in errno.
 */
#include "platform/sys/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace sarvo {

namespace {

// Closes the descriptor on every way out, keeping errno as it was.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        const int error = errno;
        close(m_fd);
        errno = error;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

int OpenRegularFile(const std::string& path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st {};
    // Testing the open descriptor instead of the path means that the entry checked is the entry
    // later read, even when the path is replaced meanwhile.
    const bool known = fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        const int error = known ? EINVAL : errno;
        close(fd);
        errno = error;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, struct stat* info)
{
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    Descriptor file(fd);
    std::string content;
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return std::nullopt;
    if (info)
        *info = st;
    if (st.st_size > 0)
        content.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maxBytes));
    char buffer[65536];
    for (;;) {
        // Asking for one byte past the bound tells a file that is too large.
        const std::size_t left = maxBytes - content.size();
        // With maxBytes 10 and 8 bytes held, left is 2 and room is 3: a read of 2 is kept, a read
        // of 3 ends in EFBIG.
        const std::size_t room = left < sizeof buffer ? left + 1 : sizeof buffer;
        const ssize_t n = read(fd, buffer, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return content;
        if (static_cast<std::size_t>(n) > maxBytes - content.size()) {
            errno = EFBIG;
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace sarvo
