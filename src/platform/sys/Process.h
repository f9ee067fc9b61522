#pragma once
// Process and thread identity, blocking sleep and the beep.

#include <string>
#include <vector>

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

// Starts argv[0] (looked up on PATH) with the arguments, never through a
// shell; the child's id, or -1 when it cannot start.
int SpawnProgram(const std::vector<std::string>& argv);
// Waits for a started child; true when it exited with status 0.
bool WaitProgram(int pid);

}  // namespace sarvo
