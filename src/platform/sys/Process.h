#pragma once
// Process and thread identity, blocking sleep and the beep.

#include <string>

#include "platform/core/WinTypes.h"

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
// Blocks the calling thread for ms milliseconds; no messages are processed.
void Sleep(DWORD ms);
// Sound is not played; the call only succeeds.
BOOL MessageBeep(UINT type);

namespace sarvo {

// Full path of the running executable (from /proc/self/exe, any length);
// empty when the system cannot tell.
std::string ExecutablePath();
// The executable's directory without a trailing separator.
std::string ExecutableDirectory();

}  // namespace sarvo
