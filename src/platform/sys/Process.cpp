/*
 * Answers process and thread questions from the kernel, sleeps, beeps through a running backend,
 * and starts and awaits other programs. A pid from SpawnProgram is meant for WaitProgram, which
 * also reaps the child.
 */
#include "platform/sys/Process.h"

#include "platform/backend/Backend.h"

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

extern char** environ;

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

void Sleep(DWORD ms)
{
    // For example, 1500 ms becomes 1 s and 500000000 ns. When a signal interrupts the sleep,
    // nanosleep writes the remaining time back into left, so the loop waits only for the rest.
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

BOOL MessageBeep(UINT)
{
    // Only a running display can ring; a beep is never worth starting one.
    if (sarvo::HasBackend())
        sarvo::GetBackend().Beep();
    return TRUE;
}

namespace sarvo {

std::string ExecutablePath()
{
    // readlink does not say how long the target is, so grow until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        // A completely filled buffer may hold a cut path, so only a shorter result is accepted;
        // otherwise the size doubles, 256 to 512 and so on.
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExecutableDirectory()
{
    const std::string path = ExecutablePath();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int SpawnProgram(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv[0].empty())
        return -1;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer; the other entries point into argv's
    // strings, which outlive the call.
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    return pid;
}

bool WaitProgram(int pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // True only for a normal exit with code 0; an exit code of 3 or death by a signal gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace sarvo
