#pragma once
// Replacing a file's whole content so that a crash leaves either the old or the
// new file, never a mix: the content goes to a temporary file beside it, which
// is flushed to disk and renamed over the old one.

#include <string>
#include <string_view>

namespace sarvo {

// Fails (false) when the directory does not exist or cannot be written, or
// when an existing file is not writable by us or by anybody (a read-only file
// stays as it is, even for the superuser). The new file keeps the old file's permissions; a symbolic link keeps
// pointing at the replaced file.
bool ReplaceFileAtomically(std::string_view path, std::string_view content);

}  // namespace sarvo
