#pragma once
// Opening and reading the files an application names (documents, stylesheets,
// scripts, pictures, language, INI and log files). Only regular files are
// taken: a named pipe without writer would block the open or the read for
// ever, and a device such as /dev/zero never ends.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace sarvo {

// open(2) of path with flags (O_CLOEXEC is added) when it names a regular
// file, links followed; the open never waits on a pipe or device, and the
// descriptor it returns blocks as usual. -1 otherwise, with errno set
// (EINVAL for an entry that is no regular file).
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0);

// The whole content of the regular file at path, or nothing when it cannot
// be opened or read or holds more than maxBytes (errno EFBIG). info, when
// given, receives the status of the file that was read, taken before reading.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           struct stat* info = nullptr);

}  // namespace sarvo
