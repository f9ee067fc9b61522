#include "platform/sys/ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace sarvo {
namespace {

pid_t Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return pid;
}

bool Succeeded(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One $BROWSER entry split at blanks; "%s" is replaced, "%%" is a percent sign.
std::vector<std::string> BrowserCommand(const std::string& entry, const std::string& target) {
    std::vector<std::string> argv;
    std::istringstream words(entry);
    std::string word;
    bool placed = false;
    while (words >> word) {
        std::string out;
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 's') {
                out += target;
                placed = true;
                ++i;
            } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
                out += '%';
                ++i;
            } else {
                out += word[i];
            }
        }
        argv.push_back(out);
    }
    if (!argv.empty() && !placed) argv.push_back(target);
    return argv;
}

bool TryBrowsers(const std::string& target) {
    const char* browsers = std::getenv("BROWSER");
    if (!browsers) return false;
    std::string list = browsers;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::vector<std::string> argv = BrowserCommand(list.substr(start, end - start), target);
        pid_t pid = Spawn(argv);
        if (pid > 0 && Succeeded(pid)) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool ShellOpen(const std::string& target) {
    // A target that looks like an option would be read as one.
    if (target.empty() || target[0] == '-') return false;
    pid_t pid = Spawn({"xdg-open", target});
    if (pid < 0) {
        if (!std::getenv("BROWSER")) return false;
        std::thread([target] { TryBrowsers(target); }).detach();
        return true;
    }
    std::thread([pid, target] {
        if (!Succeeded(pid)) TryBrowsers(target);
    }).detach();
    return true;
}

}  // namespace sarvo
