#pragma once
// Starts a program with its standard output and error going to the given
// descriptors or files, optionally in another working directory.

#include <fcntl.h>
#include <spawn.h>

#include <string>
#include <vector>

extern char** environ;

namespace sarvo::test {

struct SpawnOutput {
    int outFd = -1;        // a descriptor for standard output, or
    std::string outFile;   // a file made for it (else inherited)
    std::string errFile = "/dev/null";
    std::string workDir;   // empty: this one
};

// The child's id, or -1.
inline pid_t SpawnWithOutput(std::vector<std::string> arguments, const SpawnOutput& output)
{
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output.outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, output.outFd, 1);
    else if (!output.outFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, output.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, output.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!output.workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, output.workDir.c_str());
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace sarvo::test
