#pragma once
// One running instance per name, and the hand-over of a request to it: a
// lock file held with flock for the life of the process (a crashed holder
// frees the name) and a unix-domain socket beside it that the holder listens
// on. Both live in a directory only this user can enter.

#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

namespace sarvo {

// The longest hand-over body accepted (file name and parameter).
constexpr size_t kMaxInstanceMessage = 64 * 1024;

// "$XDG_RUNTIME_DIR/sarvo" when that variable names an absolute directory of
// ours closed to others, else "/tmp/sarvo-<uid>".
std::string InstanceDirectoryPath();
// Opens dir (made with mode 0700 when missing) as a directory descriptor;
// -1 with a reason when it is a symbolic link, no directory, someone else's
// or open to group or others.
int OpenPrivateDirectory(const std::string& dir, std::string& error);
// name as a file name: bytes outside A-Za-z0-9._- become %XX; when that is
// longer than 64 bytes, its first 64 bytes (never half an escape), "-" and a
// hash of the whole name. Empty for an empty name.
std::string InstanceFileName(std::string_view name);

enum class InstanceClaim {
    Ours,         // this process holds the name (now or from before)
    Taken,        // another process holds it
    Unavailable,  // the lock cannot be made; the reason was logged
};

// Takes name's lock for the life of the process. When it becomes ours, the
// channel listens on a thread of its own: each hand-over from a process of
// this user puts its file name (when it has one) into the global atoms and
// posts message with that atom (or 0) and its parameter to thread. Anything
// else on the channel is dropped and logged.
InstanceClaim ClaimInstance(const std::string& name, UINT message, DWORD thread);

// Hands (file, param) to the process listening on name's channel, retrying
// the connection every 100 ms for 2 s. True once the listener took it.
bool SendToInstance(const std::string& name, const std::string& file, LPARAM param);

// A hand-over as written on the channel: its length (4 bytes, little-endian),
// then the body.
std::string EncodeInstanceMessage(const std::string& file, LPARAM param);

}  // namespace sarvo
