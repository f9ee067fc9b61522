#pragma once
// Runs the built sarvo-run as a child process and collects what it printed.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace sarvo::test {

struct RunResult {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs sarvo-run with the arguments (already quoted) against a private preferences file.
inline RunResult SarvoRun(const std::string& args, const std::filesystem::path& scratch,
                          const std::string& environment = "")
{
    // A run that hangs ends after two minutes with status 124.
    std::string command = environment + " SARVO_REGISTRY='" + (scratch / "registry.sqlite").string() +
                          "' timeout 120 '" SARVO_RUN_EXE "' " + args + " 2>'" + (scratch / "stderr.txt").string() +
                          "'";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(scratch / "stderr.txt");
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// The lines of a program's output, without their line ends.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace sarvo::test
