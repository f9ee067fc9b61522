#pragma once
// Opens a URL or file with the desktop's handler: xdg-open, started with an
// argument vector (never through a shell); when that cannot run or fails,
// each command of $BROWSER in turn ("%s" in it stands for the target,
// otherwise the target is appended).

#include <string>

namespace sarvo {

// False when nothing could be started. Runs in the background: the caller
// does not wait for the handler.
bool ShellOpen(const std::string& target);

}  // namespace sarvo
